/*
 * Runs one Apply of an action over a container graph and turns refused nodes into a failure
 * status. ApplyTo caches the action's class and handler array, calls PreApply, dispatches the node
 * and calls PostApply. Handlers reach children through Dispatch, which calls Refuse when the path
 * rejects a node. Refuse records the first refusal, and ApplyTo reads that record once the
 * dispatch returns.
 */
#include "XCtr/XActionBase.h"

#include <mutex>

#include "XBase/HuxClass.h"
#include "XCtr/IXAction.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XCtrModule.h"

const IID IID_IXAction = {0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x12, 0x10, 0x01}};

XActionBase::XActionBase() : m_pHandlers(XDefaultActionHandlers())
{
    m_pDispatchTable = XActionDispatchTable::Create();
    if (m_pDispatchTable != nullptr)
        m_pDispatchTable->AddRef();
}

XActionBase::~XActionBase()
{
    if (m_pDispatchTable != nullptr)
        m_pDispatchTable->Release();
}

void XActionBase::RefreshHandlers()
{
    const XActionHandler* handlers = m_pDispatchTable != nullptr ? m_pDispatchTable->GetHandlers() : nullptr;
    // Dispatch indexes m_pHandlers without a null test, so a missing own table falls back to
    // handlers that do nothing.
    m_pHandlers = handlers != nullptr ? handlers : XDefaultActionHandlers();
}

namespace
{
const char* ClassName(XContainer* object)
{
    const HuxClassDescriptor* descriptor = object->GetClass()->GetDescriptor();
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "?";
}

// Walks on the cull-sort pool's workers may log at the same time; the log streams take one
// writer at a time.
std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

HRESULT XActionBase::ApplyTo(IXAction* self, XContainer* node)
{
    m_pActionClass = self->GetClass();
    // Refreshed on each Apply, so handlers added since the last one take effect now.
    RefreshHandlers();
    if (node == nullptr)
        return E_FAIL;
    // An Apply made from inside a walk of this action keeps the outer walk's first refusal.
    const Refusals outer = m_refusals;
    m_refusals = {};
    const HRESULT pre = self->PreApply(node);
    if (FAILED(pre))
        return pre;
    HRESULT hr = Dispatch(node);
    self->PostApply(node);
    // A handler that ignores its children's statuses still has the walk fail.
    if (SUCCEEDED(hr) && m_refusals.count != 0)
        hr = m_refusals.status;
    // If the outer walk had refused nothing so far, an inner refusal stays recorded and can make
    // the outer walk fail too.
    if (outer.count != 0)
        m_refusals = outer;
    return hr;
}

HRESULT XActionBase::Refuse(XContainer* node, XActionPath::Entry entry)
{
    const HRESULT status = entry == XActionPath::Entry::Cycle ? E_ACTION_CYCLE : E_ACTION_TOO_DEEP;
    // Three refusals in one walk leave a count of 3, but the recorded node, the status and the log
    // message come from the first.
    if (m_refusals.count++ == 0)
    {
        m_refusals.first = node;
        m_refusals.status = status;
        const HuxClassDescriptor* action =
            m_pActionClass != nullptr ? m_pActionClass->GetDescriptor() : nullptr;
        const char* actionName = action != nullptr && action->name != nullptr ? action->name : "action";
        std::lock_guard<std::mutex> guard(LogLock());
        if (status == E_ACTION_CYCLE)
            XCtrLogError("%s: the %s container @ %p leads back to itself; the walk does not go round again",
                         actionName, ClassName(node), static_cast<void*>(node));
        else
            XCtrLogError("%s: the graph is deeper than %u nodes at the %s container @ %p; the walk goes no deeper",
                         actionName, XActionPath::kMaxDepth, ClassName(node), static_cast<void*>(node));
    }
    return status;
}

HRESULT XActionBase::SetActionFlag(uint32_t bit, bool on)
{
    // Bit 33 wraps to bit 1, which keeps the shift below 32.
    const uint32_t mask = 1u << (bit & 31);
    m_actionFlags = on ? (m_actionFlags | mask) : (m_actionFlags & ~mask);
    return S_OK;
}
