// The default traversal: the base action's handlers for the 58 scene classes, which visit each
// node's children and referenced parts in a fixed order and bring transform cores up to date.
// The scene module queues them as the record "XAction_Methods" (kind 5 of the component
// registry), so every action inherits them and replaces only what it needs; derived actions
// also register some of these handlers again in their own tables.
#pragma once

#include <cstdint>

#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XActionHandler.h"
#include "XCtr/XActionMethods.h"

class XSceneFunc;

// What an XSceneFunc node's "Function" points at: called with the action and the node.
typedef void (*XSceneFunction)(XActionBase* action, XSceneFunc* node);

// The 58 entries in registration order (their order decides what reaches the subclasses),
// then the terminating null entry.
constexpr uint32_t kXActionMethodCount = 58;
extern const XActionMethodEntry g_XAction_Methods[kXActionMethodCount + 1];
// The record queued before main.
HuxComponentRecord* XSDefaultTraversalRecord();

// Nodes, groups, cores and selectors. A core handler visits the children of the current group
// (the group handler records it before visiting the core); without one a core visits nothing.
HRESULT XSTraverseSceneFunc(XActionBase* action, XContainer* node);
HRESULT XSTraverseInteriorNode(XActionBase* action, XContainer* node);
HRESULT XSTraverseGroup(XActionBase* action, XContainer* node);
HRESULT XSTraverseCore(XActionBase* action, XContainer* node);
HRESULT XSTraverseSwitch(XActionBase* action, XContainer* node);
HRESULT XSTraverseDetail(XActionBase* action, XContainer* node);
HRESULT XSTraverseTraversalMask(XActionBase* action, XContainer* node);
HRESULT XSTraverseSkin(XActionBase* action, XContainer* node);
HRESULT XSTraverseDisplayList(XActionBase* action, XContainer* node);
HRESULT XSTraverseExternalReference(XActionBase* action, XContainer* node);
HRESULT XSTraverseBinSelector(XActionBase* action, XContainer* node);
HRESULT XSTraverseBinModifier(XActionBase* action, XContainer* node);
HRESULT XSTraversePlatformSelector(XActionBase* action, XContainer* node);
HRESULT XSTraverseContainerSelector(XActionBase* action, XContainer* node);
// Not in the base table: the cull-and-sort actions register it for XChildSelector.
HRESULT XSTraverseChildSelector(XActionBase* action, XContainer* node);

// Shaders, shader libraries, fonts, textures and uniforms.
HRESULT XSTraverseSimpleShader(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiShader(XActionBase* action, XContainer* node);
HRESULT XSTraverseEnvironmentMapShader(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiTexShader(XActionBase* action, XContainer* node);
HRESULT XSTraverseSlShaderInstance(XActionBase* action, XContainer* node);
HRESULT XSTraverseNamedAttribute(XActionBase* action, XContainer* node);
HRESULT XSTraverseShaderLibraryFolder(XActionBase* action, XContainer* node);
HRESULT XSTraverseShaderLibraryShader(XActionBase* action, XContainer* node);
HRESULT XSTraversePsShaderLibraryShader(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiTexFont(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiTexFontPage(XActionBase* action, XContainer* node);
HRESULT XSTraverseTextureMap(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiTextureStage(XActionBase* action, XContainer* node);
HRESULT XSTraverseTextureStage(XActionBase* action, XContainer* node);
HRESULT XSTraverseUniformProxy(XActionBase* action, XContainer* node);
HRESULT XSTraverseUniformInstance(XActionBase* action, XContainer* node);
HRESULT XSTraversePsShaderPrototype(XActionBase* action, XContainer* node);
HRESULT XSTraversePsShaderInstance(XActionBase* action, XContainer* node);
HRESULT XSTraversePsTextureReference(XActionBase* action, XContainer* node);

// Shapes and geometry.
HRESULT XSTraverseShape(XActionBase* action, XContainer* node);
HRESULT XSTraverseGeoSet(XActionBase* action, XContainer* node);
HRESULT XSTraverseIndexedGeoSet(XActionBase* action, XContainer* node);
HRESULT XSTraverseSlGeoSet(XActionBase* action, XContainer* node);
// A full-screen quad stops the default walk: 0x80004005, unless an action handles it itself.
HRESULT XSTraverseFullScreenQuad(XActionBase* action, XContainer* node);
HRESULT XSTraverseMultiTexCoordSet(XActionBase* action, XContainer* node);
HRESULT XSTraversePsShape(XActionBase* action, XContainer* node);
HRESULT XSTraversePsMultiShape(XActionBase* action, XContainer* node);
HRESULT XSTraversePsGeoSet(XActionBase* action, XContainer* node);
HRESULT XSTraversePsGeoBatch(XActionBase* action, XContainer* node);
HRESULT XSTraversePsMultiGeoSet(XActionBase* action, XContainer* node);

// Transform cores: the core's matrix is recomputed when its changed flag is set, then the
// node is handled as the action handles XMatrix.
HRESULT XSTraverseTransform(XActionBase* action, XContainer* node);
HRESULT XSTraversePivotTransform(XActionBase* action, XContainer* node);
HRESULT XSTraverseFullPivotTransform(XActionBase* action, XContainer* node);
HRESULT XSTraverseJointTransform(XActionBase* action, XContainer* node);
HRESULT XSTraverseViewPlaneAlignTransform(XActionBase* action, XContainer* node);

// Shader-library redirects and the game's geometry sets: nothing to visit; 0.
HRESULT XSTraverseNothing(XActionBase* action, XContainer* node);
