// XActionBase: the policy part of every action (the second base, after the action interface).
// It holds the count and flag word, the action's class record and the handler array that
// Apply caches, the current group that group handlers record, the action's own dispatch table
// and its option word. Handlers get this part and visit children through Dispatch, one indexed
// call per node.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XCtr/XActionHandler.h"
#include "XCtr/XContainer.h"

class IXAction;
class XActionDispatchTable;

class XActionBase : public Hux_ObjectRootBase
{
public:
    static constexpr HUX::ReleaseMode kMode = HUX::ReleaseMode::Delete;

    // The handler the cached array holds for the node's class, called on it.
    HRESULT Dispatch(XContainer* node)
    {
        return m_pHandlers[node->GetClassIndex() & kXActionHandlerIndexMask](this, node);
    }

    const XActionHandler* GetHandlerArray() const { return m_pHandlers; }
    // The array of the action's own table (built when needed) becomes the cached one.
    void RefreshHandlers();
    // The class record the last Apply stored (null before the first).
    HuxClass* GetActionClass() const { return m_pActionClass; }
    XActionDispatchTable* GetOwnTable() const { return m_pDispatchTable; }
    uint32_t GetActionFlags() const { return m_actionFlags; }

    XContainer* GetCurrentGroup() const { return m_pCurrentGroup; }
    void SetCurrentGroup(XContainer* group) { m_pCurrentGroup = group; }

protected:
    // Makes the action's own table; the implementation template names its owner.
    XActionBase();
    ~XActionBase();
    XActionBase(const XActionBase&) = delete;
    XActionBase& operator=(const XActionBase&) = delete;

    // The Apply steps, for the interface part `self` of this action.
    HRESULT ApplyTo(IXAction* self, XContainer* node);
    HRESULT SetActionFlag(uint32_t bit, bool on);
    uint32_t GetActionFlag(uint32_t bit) const { return (m_actionFlags >> (bit & 31)) & 1u; }

    HuxClass* m_pActionClass = nullptr;
    const XActionHandler* m_pHandlers;
    XContainer* m_pCurrentGroup = nullptr;
    XActionDispatchTable* m_pDispatchTable = nullptr;
    uint32_t m_actionFlags = 1;
};
