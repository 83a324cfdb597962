// IXAction: a visitor over graphs of containers. Applying it to a node runs the handler its
// dispatch table holds for the node's class; handlers reach children through the same array.
// Implemented by HuxActionImpl for every action class.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXActionDispatchTable;
class XContainer;

extern const IID IID_IXAction;

// A walk met a node that leads back to itself (the graph has a cycle through it).
constexpr HRESULT E_ACTION_CYCLE = static_cast<HRESULT>(0x90000101u);
// A walk went deeper than an action's path allows.
constexpr HRESULT E_ACTION_TOO_DEEP = static_cast<HRESULT>(0x90000102u);

class IXAction : public IXTypedObject
{
public:
    // PreApply, the node's handler, PostApply; the handler's status, PreApply's failure, or
    // E_FAIL for a null node. A walk that refused a node on a cycle or past the deepest path
    // answers that refusal even where the handler that met it went on.
    virtual HRESULT Apply(XContainer* node) = 0;
    // Hooks around the handler; the base ones answer 0.
    virtual HRESULT PreApply(XContainer* node) = 0;
    virtual HRESULT PostApply(XContainer* node) = 0;
    // Bit (bit mod 32) of the action's option word; answers 0.
    virtual HRESULT SetFlag(uint32_t bit, bool on) = 0;
    // That bit, 0 or 1.
    virtual uint32_t GetFlag(uint32_t bit) = 0;
    // The action's own table (no reference added).
    virtual IXActionDispatchTable* GetDispatchTable() = 0;
};
