#include "WorldSystem/WS_System.h"

WS_System* WS_System::GetInstance()
{
    // Nodes give their render ids back as they go, also when the program ends: the system must
    // outlive every node, so it is never destroyed.
    static WS_System* const s_instance = new WS_System;
    return s_instance;
}

uint32_t WS_System::GetTierRenderLayer(int32_t tier)
{
    if (tier < 1 || tier > 3)
        return kOtherTierLayer;
    return GetInstance()->m_renderLayers[tier - 1];
}

void WS_System::SetRenderLayer(uint32_t entry, uint32_t layer)
{
    if (entry < kRenderLayerCount)
        m_renderLayers[entry] = layer;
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
