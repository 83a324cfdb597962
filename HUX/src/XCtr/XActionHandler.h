// The handler of an action for one container class: called with the action's base part and the
// node, answering a status (negative stops the walk). Every dispatch array has a slot for every
// possible class index, so a stale array can never be indexed past its end; classes without a
// handler get the default one, which does nothing.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XActionBase;
class XContainer;

typedef HRESULT (*XActionHandler)(XActionBase* action, XContainer* node);

// Slots in every handler array: one per class index the container-class table can give.
constexpr uint32_t kXActionHandlerSlots = 1024;
constexpr uint32_t kXActionHandlerIndexMask = kXActionHandlerSlots - 1;

// Does nothing and answers 0.
HRESULT XDefaultActionHandler(XActionBase* action, XContainer* node);

// An array of kXActionHandlerSlots default handlers, and their modes (all "not assigned").
const XActionHandler* XDefaultActionHandlers();
const uint8_t* XDefaultActionModes();
