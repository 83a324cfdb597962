#include "ui/Widgets/cIP2_2DMovie.h"

cIP2_2DP* cIP2_2DMovie::Clone() const
{
    cIP2_2DMovie* copy = new cIP2_2DMovie();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_SubtitleFile = m_SubtitleFile;
    return copy;
}

void cIP2_2DMovie::Reset()
{
    cIP2_2DP::Reset();
    m_nVideoState = kVideo_Idle;
    m_fVideoTime = 0.0f;
    m_SubtitleFile.Clear();
}

void cIP2_2DMovie::SetResID(uint32_t id)
{
    if (id == GetResID())
        return;
    cIP2_2DP::SetResID(id);
    m_nVideoState = id != 0 ? kVideo_Playing : kVideo_Idle;
    m_fVideoTime = 0.0f;
}

bool cIP2_2DMovie::UpdateVideo()
{
    return GetResID() != 0 && m_nVideoState == kVideo_Playing;
}
