#include "XCtr/XActionBase.h"

#include "XCtr/IXAction.h"
#include "XCtr/XActionDispatchTable.h"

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
    m_pHandlers = handlers != nullptr ? handlers : XDefaultActionHandlers();
}

HRESULT XActionBase::ApplyTo(IXAction* self, XContainer* node)
{
    m_pActionClass = self->GetClass();
    RefreshHandlers();
    if (node == nullptr)
        return E_FAIL;
    const HRESULT pre = self->PreApply(node);
    if (FAILED(pre))
        return pre;
    const HRESULT hr = Dispatch(node);
    self->PostApply(node);
    return hr;
}

HRESULT XActionBase::SetActionFlag(uint32_t bit, bool on)
{
    const uint32_t mask = 1u << (bit & 31);
    m_actionFlags = on ? (m_actionFlags | mask) : (m_actionFlags & ~mask);
    return S_OK;
}
