// The handler table of the threaded Metal draw action. Classes without an entry take the
// default traversal. The game's own geometry sets and particle sets draw themselves, in place of
// the record's indexed draw.
#include "XCtr/XActionMethods.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/handlers/XThreadedHandlers.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XSlTextureMap.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformGameTime.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "XS/uniforms/XUniformTime.h"
#include "XS/uniforms/XUniformVector2f.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/uniforms/XUniformViewMatrix.h"
#include "XS/uniforms/XUniformViewMatrixInverse.h"
#include "XS/uniforms/XUniformWorldSpaceDims.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"

namespace
{
// The one flags value that the class rows use; the row that closes the table carries 0 instead.
constexpr uint32_t kPlain = kXActionMethod_Plain;

// Each row ties a class id to its handler. Handlers cast the node with an unchecked static_cast,
// so a class may share a row's handler only if it derives from the type cast to: XTextureMap for
// the three texture maps, XUniform for the uniforms, XMatrixEntry for all three matrix entries.
// XUniformTextureSize has a handler of its own because its size must be refreshed before the
// common uniform write. XPsShape's handler only queues the shape with its matrices; state, buffers
// and uniforms go to a record made current later. New rows belong above the null row, which stays
// last.
const XActionMethodEntry kMethods[] = {
    {&CLSID_XMatrixEntry, &XThreadedHandleWorldEntry, kPlain, 0},
    {&CLSID_XProjectionMatrixEntry, &XThreadedHandleProjectionEntry, kPlain, 0},
    {&CLSID_XViewMatrixEntry, &XThreadedHandleViewEntry, kPlain, 0},
    {&CLSID_XGroup, &XMetalHandleGroup, kPlain, 0},
    {&CLSID_XIndexSet, &XThreadedHandleIndexSet, kPlain, 0},
    {&CLSID_XFullScreenQuad, &XThreadedHandleFullScreenQuad, kPlain, 0},
    {&CLSID_XCullFace, &XThreadedHandleCullFace, kPlain, 0},
    {&CLSID_XStencilTest, &XThreadedHandleStencilTest, kPlain, 0},
    {&CLSID_XDepthTest, &XThreadedHandleDepthTest, kPlain, 0},
    {&CLSID_XZBufferWriteEnable, &XThreadedHandleDepthWrite, kPlain, 0},
    {&CLSID_XBlendModeGL, &XThreadedHandleBlendMode, kPlain, 0},
    {&CLSID_XImage, &XThreadedHandleImage, kPlain, 0},
    {&CLSID_XTextureMap, &XThreadedHandleTextureMap, kPlain, 0},
    {&CLSID_XOglTextureMap, &XThreadedHandleTextureMap, kPlain, 0},
    {&CLSID_XSlTextureMap, &XThreadedHandleTextureMap, kPlain, 0},
    {&CLSID_XUniformMatrix4f, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformFloat, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformWorldViewMatrix, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformWorldViewProjectionMatrix, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformViewMatrixInverse, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformViewMatrix, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformVector4f, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformVector2f, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformTime, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformGameTime, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformTextureSize, &XThreadedHandleTextureSize, kPlain, 0},
    {&CLSID_XUniformMatrixArray, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformWorldSpaceDims, &XThreadedHandleUniformValue, kPlain, 0},
    {&CLSID_XPsShape, &XThreadedHandlePsShape, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XThreadedHandleShaderInstance, kPlain, 0},
    {&CLSID_XPsGeoSet, &XThreadedHandleGeoSet, kPlain, 0},
    {&CLSID_XPsProxyTexture, &XThreadedHandleProxyTexture, kPlain, 0},
    {&CLSID_XPsParticleSet, &XThreadedHandleWorldSet, kPlain, 0},
    {&CLSID_XLandscapeGeomSet, &XThreadedHandleWorldSet, kPlain, 0},
    {&CLSID_XDamageGeomSet, &XThreadedHandleWorldSet, kPlain, 0},
    {&CLSID_XWaterGeomSet, &XThreadedHandleWorldSet, kPlain, 0},
    {&CLSID_XGirderGeomSet, &XThreadedHandleWorldSet, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// constinit makes the compiler reject any initialiser that is not constant, so the record is
// complete before dynamic initialisation starts and code that registers it from another static
// initialiser cannot find it half built. Its inputs must therefore stay constant expressions, such
// as the addresses of the class id and of the table. The record is not const, since the accessor
// below hands it out through a mutable pointer.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XMetalDrawAction_Threaded, "XMetalDrawAction_Threaded_Methods", kMethods);
} // namespace

// The record has internal linkage, so other source files reach it through this function. Every
// call answers the same address, and the record has static storage: the pointer is never null,
// stays good for the whole run and must not be freed by the caller.
HuxComponentRecord* XThreadedDrawActionMethods()
{
    return &g_methods;
}
