/*
 * Supplies the table that tells an action which function handles a node of each scene class when
 * the action has no handler of its own, and gets it registered during start-up. The table is plain
 * constant data, a record in this file points at it, and a registrar object announces that record.
 * The handlers themselves are defined elsewhere and reached through the header. A new scene class
 * needs its row here and a higher kXActionMethodCount, since the array is sized from that constant
 * plus one for the closing null row: with 58 rows it has 59 elements. An extra row without the
 * higher count does not compile.
 */
#include "XS/actions/traversal/XSDefaultTraversal.h"

#include "XCtr/XAction.h"
#include "XS/environment/XEnvironmentMapShader.h"
#include "XS/gamegeometry/XDRBloodSet.h"
#include "XS/gamegeometry/XDRLightOverdrawSet.h"
#include "XS/gamegeometry/XDRLightSet.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XSceneFunc.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XBinModifier.h"
#include "XS/selectors/XBinSelector.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XSwitch.h"
#include "XS/selectors/XTraversalMask.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaderlibrary/XPsShaderLibraryRedirect.h"
#include "XS/shaderlibrary/XPsShaderLibraryShader.h"
#include "XS/shaderlibrary/XShaderLibraryFolder.h"
#include "XS/shaderlibrary/XShaderLibraryRedirect.h"
#include "XS/shaderlibrary/XShaderLibraryShader.h"
#include "XS/shaders/XMultiShader.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XMultiTexFontPage.h"
#include "XS/shaders/XMultiTexShader.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/skinning/XSkin.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureStage.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XPivotTransform.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformProxy.h"
#include "XS/vertexsets/XMultiTexCoordSet.h"

namespace
{
// The record takes the address of a table defined further down, which works because the header
// declares that table extern. The same declaration gives the const array external linkage; without
// it, a const object at namespace scope would be private to this source file. constinit makes the
// compiler reject the record if it would need code at run time, so it is complete before any
// constructor of a static object runs. That matters because the order in which source files run
// their static constructors is not fixed, and one of them may ask for this record early.
constinit HuxComponentRecord g_record =
    XActionMethodsRecord(&CLSID_XAction, "XAction_Methods", g_XAction_Methods);
// Defined after the record it announces and never named again: its constructor is its whole
// purpose, so it is not an unused variable to be tidied away. It runs with the other static
// constructors, in no fixed order relative to those of other source files, so no code should count
// on the default handlers being registered before or after an action's own table. If this code is
// linked from a static library, the linker takes in the object file only when something refers to
// one of its symbols, and without that the registration does not happen either.
const HuxComponentRegistrar s_registrar(&g_record);
} // namespace

// The five transform entries are protected: an action that registers its own XMatrix handler
// still has its transform cores brought up to date first.
const XActionMethodEntry g_XAction_Methods[kXActionMethodCount + 1] = {
    {&CLSID_XSceneFunc, &XSTraverseSceneFunc, kXActionMethod_Plain, 0},
    {&CLSID_XInteriorNode, &XSTraverseInteriorNode, kXActionMethod_Plain, 0},
    {&CLSID_XGroup, &XSTraverseGroup, kXActionMethod_Plain, 0},
    {&CLSID_XCore, &XSTraverseCore, kXActionMethod_Plain, 0},
    {&CLSID_XSwitch, &XSTraverseSwitch, kXActionMethod_Plain, 0},
    {&CLSID_XDetail, &XSTraverseDetail, kXActionMethod_Plain, 0},
    {&CLSID_XTraversalMask, &XSTraverseTraversalMask, kXActionMethod_Plain, 0},
    {&CLSID_XShape, &XSTraverseShape, kXActionMethod_Plain, 0},
    {&CLSID_XSkin, &XSTraverseSkin, kXActionMethod_Plain, 0},
    {&CLSID_XSimpleShader, &XSTraverseSimpleShader, kXActionMethod_Plain, 0},
    {&CLSID_XMultiShader, &XSTraverseMultiShader, kXActionMethod_Plain, 0},
    {&CLSID_XEnvironmentMapShader, &XSTraverseEnvironmentMapShader, kXActionMethod_Plain, 0},
    {&CLSID_XMultiTexShader, &XSTraverseMultiTexShader, kXActionMethod_Plain, 0},
    {&CLSID_XSlShaderInstance, &XSTraverseSlShaderInstance, kXActionMethod_Plain, 0},
    {&CLSID_XNamedAttribute, &XSTraverseNamedAttribute, kXActionMethod_Plain, 0},
    {&CLSID_XShaderLibraryFolder, &XSTraverseShaderLibraryFolder, kXActionMethod_Plain, 0},
    {&CLSID_XShaderLibraryShader, &XSTraverseShaderLibraryShader, kXActionMethod_Plain, 0},
    {&CLSID_XShaderLibraryRedirect, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XPsShaderLibraryShader, &XSTraversePsShaderLibraryShader, kXActionMethod_Plain, 0},
    {&CLSID_XPsShaderLibraryRedirect, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XMultiTexFont, &XSTraverseMultiTexFont, kXActionMethod_Plain, 0},
    {&CLSID_XMultiTexFontPage, &XSTraverseMultiTexFontPage, kXActionMethod_Plain, 0},
    {&CLSID_XTextureMap, &XSTraverseTextureMap, kXActionMethod_Plain, 0},
    {&CLSID_XGeoSet, &XSTraverseGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XIndexedGeoSet, &XSTraverseIndexedGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XSlGeoSet, &XSTraverseSlGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XFullScreenQuad, &XSTraverseFullScreenQuad, kXActionMethod_Plain, 0},
    {&CLSID_XMultiTextureStage, &XSTraverseMultiTextureStage, kXActionMethod_Plain, 0},
    {&CLSID_XTextureStage, &XSTraverseTextureStage, kXActionMethod_Plain, 0},
    {&CLSID_XMultiTexCoordSet, &XSTraverseMultiTexCoordSet, kXActionMethod_Plain, 0},
    {&CLSID_XDisplayList, &XSTraverseDisplayList, kXActionMethod_Plain, 0},
    {&CLSID_XExternalReference, &XSTraverseExternalReference, kXActionMethod_Plain, 0},
    {&CLSID_XBinSelector, &XSTraverseBinSelector, kXActionMethod_Plain, 0},
    {&CLSID_XBinModifier, &XSTraverseBinModifier, kXActionMethod_Plain, 0},
    {&CLSID_XPlatformSelector, &XSTraversePlatformSelector, kXActionMethod_Plain, 0},
    {&CLSID_XContainerSelector, &XSTraverseContainerSelector, kXActionMethod_Plain, 0},
    {&CLSID_XPsShape, &XSTraversePsShape, kXActionMethod_Plain, 0},
    {&CLSID_XPsMultiShape, &XSTraversePsMultiShape, kXActionMethod_Plain, 0},
    {&CLSID_XUniformProxy, &XSTraverseUniformProxy, kXActionMethod_Plain, 0},
    {&CLSID_XUniformInstance, &XSTraverseUniformInstance, kXActionMethod_Plain, 0},
    {&CLSID_XPsGeoSet, &XSTraversePsGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XPsGeoBatch, &XSTraversePsGeoBatch, kXActionMethod_Plain, 0},
    {&CLSID_XPsMultiGeoSet, &XSTraversePsMultiGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XPsShaderPrototype, &XSTraversePsShaderPrototype, kXActionMethod_Plain, 0},
    {&CLSID_XPsShaderInstance, &XSTraversePsShaderInstance, kXActionMethod_Plain, 0},
    {&CLSID_XPsTextureReference, &XSTraversePsTextureReference, kXActionMethod_Plain, 0},
    {&CLSID_XDRLightSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XDRBloodSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XDRLightOverdrawSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XLandscapeGeomSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XDamageGeomSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XWaterGeomSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XGirderGeomSet, &XSTraverseNothing, kXActionMethod_Plain, 0},
    {&CLSID_XTransform, &XSTraverseTransform, kXActionMethod_Protected, 0},
    {&CLSID_XPivotTransform, &XSTraversePivotTransform, kXActionMethod_Protected, 0},
    {&CLSID_XFullPivotTransform, &XSTraverseFullPivotTransform, kXActionMethod_Protected, 0},
    {&CLSID_XJointTransform, &XSTraverseJointTransform, kXActionMethod_Protected, 0},
    {&CLSID_XViewPlaneAlignTransform, &XSTraverseViewPlaneAlignTransform, kXActionMethod_Protected, 0},
    {nullptr, nullptr, 0, 0},
};

// The way to reach the record from other source files, since g_record sits in an unnamed
// namespace. It returns the same object that s_registrar announces, not a copy, so a change made
// through the pointer changes the registered record. The pointer is never null, stays valid for
// the life of the program and must not be deleted. The call does no work of its own and needs no
// earlier set-up, so it can also be made from another file's static constructor.
HuxComponentRecord* XSDefaultTraversalRecord()
{
    return &g_record;
}
