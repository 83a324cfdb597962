// The handler table of the Metal draw action. Classes without an entry take the default traversal.
#include "XCtr/XActionMethods.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XLightingEnable.h"
#include "XS/attributes/XMaterial.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XShadeMode.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/environment/XCubeTextureMap.h"
#include "XS/gamegeometry/XDRBloodSet.h"
#include "XS/gamegeometry/XDRLightOverdrawSet.h"
#include "XS/gamegeometry/XDRLightSet.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XParticleSet.h"
#include "XS/geometry/XScreenText.h"
#include "XS/images/XImage.h"
#include "XS/images/XImage3D.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/lights/XLightScope.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XPsVertProg.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XTexFont.h"
#include "XS/sprites/XBillboardSpriteSet.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/sprites/XSpriteSet.h"
#include "XS/textures/XGenericTextureGen.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XSLCubeTexture.h"
#include "XS/textures/XScreenCopy.h"
#include "XS/textures/XSlTextureMap.h"
#include "XS/textures/XTextureGen.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureMatrix.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/textures/XTextureStage.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"
#include "XS/uniforms/XUniformDRMarker.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformGameTime.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformLightData.h"
#include "XS/uniforms/XUniformMatrix4f.h"
#include "XS/uniforms/XUniformMatrixArray.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/uniforms/XUniformShadowMatrix.h"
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
// The method kind given in every row that names a class. The short name keeps the table to one
// line a class; the closing row uses a literal 0 instead, as it describes no method.
constexpr uint32_t kPlain = kXActionMethod_Plain;

// Each row pairs the address of a class identifier with its handler, and the row of nulls marks
// the end, so new rows go above it. Several classes may share a handler: XPsShape and
// XPsMultiShape both go to XMetalHandlePsShape, and the three texture map classes to
// XMetalHandleTextureMap. Such a handler must cope with every class listed for it. A row with
// XMetalHandleNothing is not the same as no row: it puts a handler that returns at once in place
// of the default traversal, so removing the row would change how nodes of that class are treated.
const XActionMethodEntry kMethods[] = {
    // The display list's matrices, which the draw path reads.
    {&CLSID_XMatrixEntry, &XMetalHandleWorldEntry, kPlain, 0},
    {&CLSID_XViewMatrixEntry, &XMetalHandleViewEntry, kPlain, 0},
    {&CLSID_XProjectionMatrixEntry, &XMetalHandleProjectionEntry, kPlain, 0},

    {&CLSID_XShape, &XMetalHandleShape, kPlain, 0},
    {&CLSID_XGroup, &XMetalHandleGroup, kPlain, 0},
    {&CLSID_XPsShape, &XMetalHandlePsShape, kPlain, 0},
    {&CLSID_XPsMultiShape, &XMetalHandlePsShape, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XMetalHandleShaderInstance, kPlain, 0},
    {&CLSID_XPsShaderPrototype, &XMetalHandlePrototype, kPlain, 0},
    {&CLSID_XPsProgReference, &XMetalHandleProgramReference, kPlain, 0},

    {&CLSID_XStencilTest, &XMetalHandleStencilTest, kPlain, 0},
    {&CLSID_XDepthTest, &XMetalHandleDepthTest, kPlain, 0},
    {&CLSID_XZBufferWriteEnable, &XMetalHandleDepthWrite, kPlain, 0},
    {&CLSID_XBlendModeGL, &XMetalHandleBlendMode, kPlain, 0},
    {&CLSID_XPolygonOffset, &XMetalHandlePolygonOffset, kPlain, 0},
    {&CLSID_XCullFace, &XMetalHandleCullFace, kPlain, 0},
    {&CLSID_XFillMode, &XMetalHandleFillMode, kPlain, 0},

    {&CLSID_XTexFont, &XMetalHandleFont, kPlain, 0},
    {&CLSID_XPsTexFont, &XMetalHandleFont, kPlain, 0},
    {&CLSID_XPsMultiTexFont, &XMetalHandlePsMultiTexFont, kPlain, 0},
    {&CLSID_XMultiTexFont, &XMetalHandleMultiTexFont, kPlain, 0},
    {&CLSID_XLightScope, &XMetalHandleLightScope, kPlain, 0},

    {&CLSID_XIndexSet, &XMetalHandleIndexSet, kPlain, 0},
    {&CLSID_XPsGeoSet, &XMetalHandleGeoSet, kPlain, 0},
    {&CLSID_XTextureMap, &XMetalHandleTextureMap, kPlain, 0},
    {&CLSID_XOglTextureMap, &XMetalHandleTextureMap, kPlain, 0},
    {&CLSID_XSlTextureMap, &XMetalHandleTextureMap, kPlain, 0},
    {&CLSID_XImage, &XMetalHandleImage, kPlain, 0},
    {&CLSID_XTextureStage, &XMetalHandleTextureStage, kPlain, 0},
    {&CLSID_XMultiTextureStage, &XMetalHandleMultiTextureStage, kPlain, 0},
    {&CLSID_XPsTextureReference, &XMetalHandleTextureReference, kPlain, 0},
    {&CLSID_XPsProxyTexture, &XMetalHandleProxyTexture, kPlain, 0},

    {&CLSID_XUniformInstance, &XMetalHandleUniformInstance, kPlain, 0},
    {&CLSID_XUniformProxy, &XMetalHandleUniformProxy, kPlain, 0},
    {&CLSID_XUniformShadowMatrix, &XMetalHandleShadowMatrix, kPlain, 0},
    {&CLSID_XUniformTextureSize, &XMetalHandleTextureSize, kPlain, 0},

    {&CLSID_XTexturePlacement2D, &XMetalHandleTexturePlacement, kPlain, 0},
    {&CLSID_XImage3D, &XMetalHandleNotDrawn, kPlain, 0},
    {&CLSID_XShadeMode, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XMaterial, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XAlphaTest, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XLightingEnable, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XCubeTextureMap, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XTextureGen, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XGenericTextureGen, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XTextureMatrix, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XSLCubeTexture, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XFullScreenQuad, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XScreenText, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XScreenCopy, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XSpriteSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XBillboardSpriteSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPlaneAlignedSpriteSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XMultiPageSpriteSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XParticleSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPsParticleSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPsFragProg, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPsVertProg, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPsSkinnedVertProg, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XPsVertexDataSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XDRLightSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XDRLightOverdrawSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XDRBloodSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XLandscapeGeomSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XDamageGeomSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XWaterGeomSet, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XGirderGeomSet, &XMetalHandleNothing, kPlain, 0},

    // The value uniforms write what they hold (or what the draw supplies) into the shape's
    // uniform buffer; light data and the deferred-rendering marker carry nothing to write.
    {&CLSID_XUniformMatrix4f, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformFloat, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformVector4f, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformVector2f, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformLightData, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XUniformTime, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformGameTime, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformMatrixArray, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformWorldViewMatrix, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformWorldViewProjectionMatrix, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformViewMatrixInverse, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformViewMatrix, &XMetalHandleUniformValue, kPlain, 0},
    {&CLSID_XUniformDRMarker, &XMetalHandleNothing, kPlain, 0},
    {&CLSID_XUniformWorldSpaceDims, &XMetalHandleUniformValue, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// constinit makes the compiler reject any initialiser that would have to run at start-up, so the
// record is complete before dynamic initialisation begins and does not depend on the order in
// which source files are initialised. XActionMethodsRecord and its arguments must therefore stay
// usable in constant expressions; a row computed at run time would no longer build. The record
// itself is not const, because it is handed out through a non-const pointer, and it ties the table
// to the action by CLSID_XMetalDrawAction.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XMetalDrawAction, "XMetalDrawAction_Methods", kMethods);
} // namespace

// The record has internal linkage, so this function is the way other source files reach it. Each
// call gives the address of the same static object: nothing is allocated, the pointer stays valid
// for the life of the program, and the caller must not free it.
HuxComponentRecord* XMetalDrawActionMethods()
{
    return &g_methods;
}

// Neither parameter is named because neither is looked at, so this handler can serve any class and
// has no precondition on the action or the node. It visits no children either: whatever hangs
// below such a node is not reached through this handler. A class that should start to draw needs
// its own handler in the table, not a change here, since many classes share this one.
HRESULT XMetalHandleNothing(XActionBase*, XContainer*)
{
    // S_OK is 0, so a node passed over in this way reports the same status as one handled with
    // full success.
    return S_OK;
}

// Kept apart from XMetalHandleNothing only by its status, so a caller that looks at the exact
// value can tell an image that was not drawn from a node that needed no work. XImage3D is the one
// class in the table that uses it.
HRESULT XMetalHandleNotDrawn(XActionBase*, XContainer*)
{
    // S_FALSE is 1 and counts as a success code: SUCCEEDED is true for it and FAILED is false.
    // Only a comparison with S_OK or S_FALSE itself shows the difference, and a caller that tests
    // for failure alone carries on as if the node had been handled.
    return S_FALSE;
}
