#include "ui/Widgets/cIP2_2DHux.h"

cIP2_2DP* cIP2_2DHux::Clone() const
{
    cIP2_2DHux* copy = new cIP2_2DHux();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bLooping = m_bLooping;
    return copy;
}

void cIP2_2DHux::Reset()
{
    cIP2_2DP::Reset();
    m_bLooping = true;
    m_AnimID = 0;
    m_bFinished = false;
    m_requests = 0;
}

void cIP2_2DHux::PlayAnimation(uint32_t id)
{
    m_AnimID = id;
    m_bFinished = false;
    ++m_requests;
}
