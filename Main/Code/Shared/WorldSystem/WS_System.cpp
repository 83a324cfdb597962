/*
 * Creates the one world object on first use and changes its small status marks and bounds, which
 * other systems poll through the getters.
 */
#include "WorldSystem/WS_System.h"

#include "XApp/HuxTaskAppBase.h"

WS_System* WS_System::GetInstance()
{
    // Never destroyed: the task tree and the displays may still ask for it from the exit path.
    static WS_System* world = new WS_System;
    return world;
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

bool WS_System::Initialise(const char* root)
{
    m_root = root != nullptr ? root : "";
    m_initialised = 1;
    return true;
}

void WS_System::Reset()
{
    m_logicFrame = 0;
    m_pendingDestruction = 0;
    m_resized = 0;
    // Repeats the member initialisers in the header, so change both together; the area is 8192
    // wide and 4096 high.
    m_bounds = WS_Rect{-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    m_floorDepth = 0.0f;
}

float WS_System::GetGlobalScale()
{
    const HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
    // With no application yet the factor is 1.0; at reduced scale a distance of 100 becomes 50.
    return application != nullptr && application->IsReducedScale() ? 0.5f : 1.0f;
}
