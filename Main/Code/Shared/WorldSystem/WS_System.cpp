#include "WorldSystem/WS_System.h"

namespace
{
WS_System* s_pInstance = nullptr;
}

WS_System* WS_System::GetInstance()
{
    return s_pInstance;
}

WS_System::WS_System()
{
    s_pInstance = this;
}

WS_System::~WS_System()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

const std::vector<WS_FortObject>* WS_System::GetFortObjects(uint32_t side) const
{
    return side < kFortSideCount && m_hasFortObjects[side] ? &m_fortObjects[side] : nullptr;
}

void WS_System::SetFortObjects(uint32_t side, const std::vector<WS_FortObject>& objects)
{
    if (side >= kFortSideCount)
        return;
    m_fortObjects[side] = objects;
    m_hasFortObjects[side] = true;
}

void WS_System::ClearFortObjects()
{
    for (uint32_t side = 0; side < kFortSideCount; ++side)
    {
        m_fortObjects[side].clear();
        m_hasFortObjects[side] = false;
    }
}

bool WS_System::WriteState(StreamWriter*)
{
    return true;
}

bool WS_System::ReadState(StreamReader*)
{
    return true;
}

void WS_System::UpdateDestruction()
{
    m_pendingDestruction = 0;
}

void WS_System::RefreshRenderTargets()
{
    m_resized = 0;
}
