// The node handlers of the Metal draw action, by what they handle: the walk and its shapes,
// shaders and programs (XMetalShapeHandlers.cpp), render-state attributes
// (XMetalStateHandlers.cpp), Metal buffers and textures (XMetalResourceHandlers.cpp) and uniforms
// (XMetalUniformHandlers.cpp). Each takes the action's base part and the node and answers a
// status; XMetalDrawActionMethods.cpp lists which class gets which.
#pragma once

#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxTypes.h"

class IXMetalRenderContext;
class XActionBase;
class XContainer;
class XTextureMap;

// The action's "_Methods" record.
HuxComponentRecord* XMetalDrawActionMethods();

// Does nothing; answers 0.
HRESULT XMetalHandleNothing(XActionBase* action, XContainer* node);
// Answers 1 and does nothing (three-dimensional images are not drawn).
HRESULT XMetalHandleNotDrawn(XActionBase* action, XContainer* node);

// ---- the walk, shapes, shaders, programs, fonts and light scopes ----
HRESULT XMetalHandleWorldEntry(XActionBase* action, XContainer* node);
HRESULT XMetalHandleViewEntry(XActionBase* action, XContainer* node);
HRESULT XMetalHandleProjectionEntry(XActionBase* action, XContainer* node);
HRESULT XMetalHandleShape(XActionBase* action, XContainer* node);
HRESULT XMetalHandleGroup(XActionBase* action, XContainer* node);
// Programmable shapes: states, textures, uniforms and geometry, then the draw.
HRESULT XMetalHandlePsShape(XActionBase* action, XContainer* node);
HRESULT XMetalHandleShaderInstance(XActionBase* action, XContainer* node);
HRESULT XMetalHandlePrototype(XActionBase* action, XContainer* node);
HRESULT XMetalHandleProgramReference(XActionBase* action, XContainer* node);
HRESULT XMetalHandleFont(XActionBase* action, XContainer* node);
HRESULT XMetalHandlePsMultiTexFont(XActionBase* action, XContainer* node);
HRESULT XMetalHandleMultiTexFont(XActionBase* action, XContainer* node);
HRESULT XMetalHandleLightScope(XActionBase* action, XContainer* node);
HRESULT XMetalHandleTexturePlacement(XActionBase* action, XContainer* node);

// ---- render-state attributes (nothing without a render encoder) ----
HRESULT XMetalHandleStencilTest(XActionBase* action, XContainer* node);
HRESULT XMetalHandleDepthTest(XActionBase* action, XContainer* node);
HRESULT XMetalHandleDepthWrite(XActionBase* action, XContainer* node);
HRESULT XMetalHandleBlendMode(XActionBase* action, XContainer* node);
HRESULT XMetalHandlePolygonOffset(XActionBase* action, XContainer* node);
HRESULT XMetalHandleCullFace(XActionBase* action, XContainer* node);
HRESULT XMetalHandleFillMode(XActionBase* action, XContainer* node);

// ---- Metal buffers and textures ----
HRESULT XMetalHandleIndexSet(XActionBase* action, XContainer* node);
HRESULT XMetalHandleGeoSet(XActionBase* action, XContainer* node);
HRESULT XMetalHandleTextureMap(XActionBase* action, XContainer* node);
HRESULT XMetalHandleImage(XActionBase* action, XContainer* node);
HRESULT XMetalHandleTextureStage(XActionBase* action, XContainer* node);
HRESULT XMetalHandleMultiTextureStage(XActionBase* action, XContainer* node);
HRESULT XMetalHandleTextureReference(XActionBase* action, XContainer* node);
HRESULT XMetalHandleProxyTexture(XActionBase* action, XContainer* node);

// Shared with the threaded action: a texture map with pixels gets its Metal texture and sampler
// (made from the map's filter, address and anisotropy settings and registered under the map)
// the first time, and the action's image handler uploads the pixels then and whenever the image
// is marked changed.
void XMetalPrepareTextureMap(XActionBase* action, XTextureMap* map, IXMetalRenderContext* context);

// ---- uniforms ----
HRESULT XMetalHandleUniformInstance(XActionBase* action, XContainer* node);
HRESULT XMetalHandleUniformProxy(XActionBase* action, XContainer* node);
HRESULT XMetalHandleShadowMatrix(XActionBase* action, XContainer* node);
HRESULT XMetalHandleTextureSize(XActionBase* action, XContainer* node);
// A uniform's value into the current shape's uniform buffer, at the slot of the uniform
// instance being visited.
HRESULT XMetalHandleUniformValue(XActionBase* action, XContainer* node);
