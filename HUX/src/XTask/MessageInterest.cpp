#include "XTask/MessageInterest.h"

#include "XTask/MessageInterestTables.h"

HRESULT MessageInterest::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_FAIL;
}

uint32_t MessageInterest::AddRef()
{
    return ++m_refCount;
}

uint32_t MessageInterest::Release()
{
    // A free interest has no reference to drop.
    if (m_refCount == 0)
        return 0;
    if (--m_refCount != 0)
        return m_refCount;
    // May free the whole pool, this interest with it.
    OnFinalRelease();
    return 0;
}

void MessageInterest::OnFinalRelease()
{
    if (m_pTables != nullptr)
        m_pTables->Return(this);
}

void MessageInterest::Reset()
{
    m_task = kTaskHandle_None;
    m_type = 0;
    m_refCount = 0;
    m_enabled = 1;
}
