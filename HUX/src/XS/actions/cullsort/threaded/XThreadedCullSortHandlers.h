// The threaded cull-sort action's own handlers in "XThreadedCullSortAction_Methods": a
// programmable shape is handed on at once (a plain shape is met but never handed on); the
// other entries are the shared cull-sort handlers.
#pragma once

#include "XCtr/XActionHandler.h"

HRESULT XThreadedCullSortPsShape(XActionBase* action, XContainer* node);
HRESULT XThreadedCullSortShape(XActionBase* action, XContainer* node);
