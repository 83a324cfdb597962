// The node handlers of the threaded Metal draw action, by what they handle: its own walk
// (matrices, groups, shapes queued into the bins, shader instances, the full-screen quad;
// XThreadedWalkHandlers.cpp), the render-state attributes that set a record's state word
// (XThreadedStateHandlers.cpp), buffers and textures (XThreadedResourceHandlers.cpp) and the
// uniforms written into the drawn shape's uniform buffer (XThreadedUniformHandlers.cpp), and the
// geometry that draws itself (XThreadedWorldHandlers.cpp). Each
// takes the action's base part and the node and answers a status; XThreadedDrawMethods.cpp lists
// which class gets which, and classes without an entry take the default traversal.
#pragma once

#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxTypes.h"

class XActionBase;
class XContainer;

// The action's "_Methods" record.
HuxComponentRecord* XThreadedDrawActionMethods();

// ---- the walk ----
HRESULT XThreadedHandleWorldEntry(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleProjectionEntry(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleViewEntry(XActionBase* action, XContainer* node);
// Queues the shape with world x view x projection of the action's matrices.
HRESULT XThreadedHandlePsShape(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleShaderInstance(XActionBase* action, XContainer* node);
// Binds the shared six-vertex quad and its pipeline on the encoder and draws it.
HRESULT XThreadedHandleFullScreenQuad(XActionBase* action, XContainer* node);

// ---- the record's state word (nothing without a current record) ----
HRESULT XThreadedHandleCullFace(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleStencilTest(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleDepthTest(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleDepthWrite(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleBlendMode(XActionBase* action, XContainer* node);

// ---- buffers and textures ----
HRESULT XThreadedHandleIndexSet(XActionBase* action, XContainer* node);
// Answers 1 once the set's buffer and descriptor are in the record and the encoder.
HRESULT XThreadedHandleGeoSet(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleTextureMap(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleImage(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleProxyTexture(XActionBase* action, XContainer* node);

// ---- uniforms (1 when the drawn shape has no uniform buffer) ----
HRESULT XThreadedHandleUniformValue(XActionBase* action, XContainer* node);
HRESULT XThreadedHandleTextureSize(XActionBase* action, XContainer* node);

// ---- geometry that draws itself (landscape, damage, water, girders, particle sets) ----
// While the record is prepared, gives it the set's vertex buffer; while it is drawn, draws the
// set on the encoder (particle sets: into the transparent-effects batch). 0x80004005 without a
// current record.
HRESULT XThreadedHandleWorldSet(XActionBase* action, XContainer* node);
