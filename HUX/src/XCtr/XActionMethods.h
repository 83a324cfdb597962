// The "<Action>_Methods" records: static handler tables, one per action class with handlers,
// queued in the component registry (kind 5) and read by the class's dispatch table at every
// build. An entry names a container class by id; a null id ends the table. Kind 1 is an
// ordinary handler, kind 2 a protected one (kinds 0 to 4 are known; others are ignored).
#pragma once

#include <cstdint>

#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XActionHandler.h"

// Kinds of an entry.
constexpr uint32_t kXActionMethod_Plain = 1;
constexpr uint32_t kXActionMethod_Protected = 2;

struct XActionMethodEntry
{
    const CLSID* classId; // null ends the table
    XActionHandler handler;
    uint32_t kind;
    uint8_t skip; // non-zero: the entry is ignored
};

// The record of an action's table: actionId is the action class's id, name
// "<Action>_Methods"; it has no start operation.
constexpr HuxComponentRecord XActionMethodsRecord(const CLSID* actionId, const char* name,
                                                  const XActionMethodEntry* entries)
{
    return {nullptr, kHuxComponent_ActionMethods, 0, actionId, name, nullptr, entries, 0};
}
