#include "WorldSystem/Driver/WS_System.h"

#include "WorldSystem/Files/WSRM_Printf.h"
#include "XApp/HuxTaskAppBase.h"

WS_System* WS_System::GetInstance()
{
    // Never destroyed: the task tree and the displays may still ask for it from the exit path,
    // and nodes give their render ids back as they go, also when the program ends.
    static WS_System* const s_instance = new WS_System;
    return s_instance;
}

uint32_t WS_System::GetTierRenderLayer(int32_t tier)
{
    if (tier < 1 || tier > 3)
        return GetInstance()->m_otherTierLayer;
    return GetInstance()->m_renderLayers[tier - 1];
}

void WS_System::SetRenderLayer(uint32_t entry, uint32_t layer)
{
    if (entry < kRenderLayerCount)
        m_renderLayers[entry] = layer;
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

bool WS_System::Initialise(const char* root, int32_t runMode)
{
    m_runMode = runMode;
    if (m_initialised != 0)
        return true;
    m_root = root != nullptr ? root : "";
    // Nodes take their render ids from this pool as they first draw; a pool already made keeps
    // the ids it handed out.
    if (!m_mouseSelectionUID.IsInitialised() && m_mouseSelectionUID.Initialise(kMouseSelectionIds, false) == 0)
    {
        WSRM_PrintError("Cannot initialise the World System --> Mouse Selection UID Issue");
        return false;
    }
    if (!m_buildingManager.Initialise(WS_BuildingManager::kDefaultCapacity))
    {
        WSRM_PrintError("Cannot initialise the World System --> Building Manager Issue");
        return false;
    }
    m_initialised = 1;
    return true;
}

void WS_System::Reset()
{
    m_logicFrame = 0;
    m_pendingDestruction = 0;
    m_resized = 0;
    m_bounds = WS_Rect{-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    m_floorDepth = 0.0f;
    SetWaterLevel(kInitialWaterLevel);
    m_wind = 0.0f;
}

float WS_System::GetGlobalScale()
{
    const HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
    return application != nullptr && application->IsReducedScale() ? 0.5f : 1.0f;
}
