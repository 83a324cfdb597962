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
    // A record filed in a table (an "UNKNOWN" one too) moves with its kind, so it is found under
    // it; a refused move keeps it where it is. A record not filed yet only takes the number.
    if (m_pOwner != nullptr && m_pOwner->FiledKind(this) < cIP2_CallbackRegistry::kKindCount)
    {
        m_pOwner->ChangeKind(this, kind);
        return;
    }
    m_Type = kind;
}
