#include "ui/Flow/cIP2_CallbackRecord.h"

#include "ui/Flow/cIP2_CallbackRegistry.h"

cIP2_CallbackFunc cIP2_CallbackRecord::GetCallback() const
{
    if (m_Type == 0 || m_pOwner == nullptr)
        return nullptr;
    return m_pOwner->GetInterface().GetCallback(m_GlobalID & 0xFFFFu);
}

void cIP2_CallbackRecord::SetKind(uint32_t kind)
{
    // A refused move keeps the record where it is, so its kind keeps naming its table.
    if (m_Type != 0 && m_pOwner != nullptr)
    {
        m_pOwner->ChangeKind(this, kind);
        return;
    }
    m_Type = kind;
}
