#include "WorldSystem/WS_System.h"

WS_System* WS_System::GetInstance()
{
    static WS_System* const instance = new WS_System;
    return instance;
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
