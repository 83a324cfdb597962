// The bound action's handlers, one per kind of node its table names ("XBoundAction_Methods").
// Each receives the action's base part and the node; XBoundAction::Of reaches the action.
#pragma once

#include "XCtr/XActionHandler.h"

// Nodes, groups and cores.
HRESULT XBoundShape(XActionBase* action, XContainer* node);
HRESULT XBoundInteriorNode(XActionBase* action, XContainer* node);
HRESULT XBoundGroup(XActionBase* action, XContainer* node);
HRESULT XBoundCore(XActionBase* action, XContainer* node);
HRESULT XBoundMatrixCore(XActionBase* action, XContainer* node);
HRESULT XBoundSkin(XActionBase* action, XContainer* node);
HRESULT XBoundSkeletonRoot(XActionBase* action, XContainer* node);

// Geometry.
HRESULT XBoundGeoSet(XActionBase* action, XContainer* node);
HRESULT XBoundInterleavedGeoSet(XActionBase* action, XContainer* node);
HRESULT XBoundCoord3sScaled(XActionBase* action, XContainer* node);
HRESULT XBoundCoord3sFractional(XActionBase* action, XContainer* node);
HRESULT XBoundCoord3f(XActionBase* action, XContainer* node);
HRESULT XBoundCoord4f(XActionBase* action, XContainer* node);
HRESULT XBoundDequantisationUniform(XActionBase* action, XContainer* node);
HRESULT XBoundPsShape(XActionBase* action, XContainer* node);
HRESULT XBoundPsMultiShape(XActionBase* action, XContainer* node);
HRESULT XBoundPsGeoSet(XActionBase* action, XContainer* node);
HRESULT XBoundPsGeoBatch(XActionBase* action, XContainer* node);
// Geometry without bounds of its own: the state is left alone; 0.
HRESULT XBoundNone(XActionBase* action, XContainer* node);
