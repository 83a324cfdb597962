#include "WorldSystem/WS_System.h"

WS_System* WS_System::GetInstance()
{
    return nullptr;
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
