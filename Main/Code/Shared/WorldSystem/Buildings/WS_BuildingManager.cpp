#include "WorldSystem/Buildings/WS_BuildingManager.h"

#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"

WS_BuildingManager::~WS_BuildingManager()
{
    Clear();
    m_initialised = false;
}

bool WS_BuildingManager::Initialise(uint32_t capacity)
{
    if (m_initialised)
        return true;
    const uint32_t size = capacity + 2;
    if (m_uid.Initialise(size, false) == 0)
    {
        WSRM_Printf("WS_BuildingManager::Initialise --> Cannot initialise XUID System");
        return false;
    }
    m_slots.reset(new (std::nothrow) std::unique_ptr<WS_Building>[size]);
    if (!m_slots)
    {
        m_uid.Shutdown();
        WSRM_Printf("WS_BuildingManager::Initialise --> Cannot initialise XUID System");
        return false;
    }
    m_slotCount = size;
    m_initialised = true;
    Clear();
    return true;
}

void WS_BuildingManager::Clear()
{
    for (uint32_t i = 0; i < m_slotCount; ++i)
        m_slots[i].reset();
    if (m_uid.IsInitialised())
        m_uid.Reset();
}

uint32_t WS_BuildingManager::Add(uint32_t id)
{
    if (!m_initialised)
        return kNoBuilding;
    if (id == 0)
    {
        id = m_uid.AllocateID();
        if (id == 0 || id == XUID::kLockedID)
        {
            WSRM_Printf("WS_BuildingManager::Add --> Cannot Add another Building");
            return kNoBuilding;
        }
    }
    else
    {
        // The allocator refuses an id beyond its capacity, and nothing is kept for it.
        if (id > m_slotCount)
            return kNoBuilding;
        m_uid.ReserveID(id);
    }
    if (id > m_slotCount)
        return kNoBuilding;
    auto building = std::unique_ptr<WS_Building>(new (std::nothrow) WS_Building);
    if (!building)
        return kNoBuilding;
    building->m_ID = id;
    m_slots[id - 1] = std::move(building);
    return id;
}

WS_Building* WS_BuildingManager::GetBuilding(uint32_t id) const
{
    if (id == 0 || !m_initialised || id > m_uid.GetHighestID() || id > m_slotCount)
        return nullptr;
    return m_slots[id - 1].get();
}

WS_Building* WS_BuildingManager::GetBuildingAt(uint32_t index) const
{
    if (!m_initialised || index >= m_uid.GetHighestID() || index >= m_slotCount)
        return nullptr;
    return m_slots[index].get();
}

float WS_BuildingManager::GetFade(uint32_t id) const
{
    const WS_Building* building = GetBuilding(id);
    return building != nullptr ? building->m_Fade : 1.0f;
}

bool WS_BuildingManager::SetFadingOut(uint32_t id, uint8_t fadingOut)
{
    WS_Building* building = GetBuilding(id);
    if (building == nullptr)
        return false;
    const bool before = building->m_bFadingOut != 0;
    building->m_bFadingOut = fadingOut;
    return before;
}

void WS_BuildingManager::SetVehicleSpawns(WS_Building* building, uint8_t value)
{
    building->m_VehicleSpawns = value;
    building->m_bSpawnFlagSet = 1;
}

bool WS_BuildingManager::MarkLoaded(WS_Building* building)
{
    building->m_VehicleSpawns = 0;
    building->m_bSpawnFlagSet = 1;
    return true;
}
