// XActionBase: the policy part of every action (the second base, after the action interface).
// It holds the count and flag word, the action's class record and the handler array that
// Apply caches, the current group that group handlers record, the action's own dispatch table,
// its option word and the path of the walk in progress. Handlers get this part and visit
// children through Dispatch, one indexed call per node; Dispatch refuses a node that would make
// the walk go round a cycle or run deeper than the path allows, and Apply then answers failure.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XCtr/XActionHandler.h"
#include "XCtr/XActionPath.h"
#include "XCtr/XContainer.h"

class IXAction;
class XActionDispatchTable;

class XActionBase : public Hux_ObjectRootBase
{
public:
    static constexpr HUX::ReleaseMode kMode = HUX::ReleaseMode::Delete;

    // The handler the cached array holds for the node's class, called on it while the node is
    // on the walk's path. A node already on the path (under the same current group) answers
    // E_ACTION_CYCLE, one past the deepest path E_ACTION_TOO_DEEP, without a visit.
    [[gnu::always_inline]] HRESULT Dispatch(XContainer* node)
    {
        const XActionPath::Entry entry = m_path.Enter(node, m_currentGroupLeft ? nullptr : m_pCurrentGroup);
        if (entry != XActionPath::Entry::Entered)
            return Refuse(node, entry);
        const HRESULT hr = m_pHandlers[node->GetClassIndex() & kXActionHandlerIndexMask](this, node);
        m_path.Leave();
        // The current group stays recorded after its visit, but no longer tells where the walk is.
        if (node == m_pCurrentGroup)
            m_currentGroupLeft = true;
        return hr;
    }

    const XActionHandler* GetHandlerArray() const { return m_pHandlers; }
    // The array of the action's own table (built when needed) becomes the cached one.
    void RefreshHandlers();
    // The class record the last Apply stored (null before the first).
    HuxClass* GetActionClass() const { return m_pActionClass; }
    XActionDispatchTable* GetOwnTable() const { return m_pDispatchTable; }
    uint32_t GetActionFlags() const { return m_actionFlags; }

    XContainer* GetCurrentGroup() const { return m_pCurrentGroup; }
    // Called by a group's handler for the group it is walking.
    void SetCurrentGroup(XContainer* group)
    {
        m_pCurrentGroup = group;
        m_currentGroupLeft = false;
    }

    // Nodes the current (or last) walk refused, and the first of them with its status
    // (E_ACTION_CYCLE or E_ACTION_TOO_DEEP); 0, null and 0 when it refused none.
    uint32_t GetRefusedCount() const { return m_refusals.count; }
    XContainer* GetFirstRefused() const { return m_refusals.first; }
    HRESULT GetFirstRefusal() const { return m_refusals.status; }

protected:
    // Makes the action's own table; the implementation template names its owner.
    XActionBase();
    ~XActionBase();
    XActionBase(const XActionBase&) = delete;
    XActionBase& operator=(const XActionBase&) = delete;

    // The Apply steps, for the interface part `self` of this action.
    HRESULT ApplyTo(IXAction* self, XContainer* node);
    HRESULT SetActionFlag(uint32_t bit, bool on);
    // For an action that records the objects it has walked and never walks one twice, meeting
    // a node again on purpose: Dispatch then only bounds the depth.
    void WalkEachObjectOnce() { m_path.SetFindsCycles(false); }
    // Counts the refusal, logs the first of a walk and answers its status.
    HRESULT Refuse(XContainer* node, XActionPath::Entry entry);
    uint32_t GetActionFlag(uint32_t bit) const { return (m_actionFlags >> (bit & 31)) & 1u; }

    HuxClass* m_pActionClass = nullptr;
    const XActionHandler* m_pHandlers;
    XContainer* m_pCurrentGroup = nullptr;
    XActionDispatchTable* m_pDispatchTable = nullptr;
    uint32_t m_actionFlags = 1;

private:
    struct Refusals
    {
        uint32_t count = 0;
        XContainer* first = nullptr;
        HRESULT status = S_OK;
    };
    XActionPath m_path;
    Refusals m_refusals;
    bool m_currentGroupLeft = false;
};
