#include "Skurls/AI/AISimulationManager.h"

#include <atomic>

#include "Skurls/Physics/PhysicsMan.h"

namespace
{

std::atomic<PhysicsMan*> s_physics[AISimulationManager::kMaxSimulations] = {};
std::atomic<GadgetMan*> s_gadgets[AISimulationManager::kMaxSimulations] = {};
std::atomic<BaseVehicle*> s_vehicles[AISimulationManager::kMaxSimulations][AISimulationManager::kVehicleSlots] = {};
}

PhysicsMan* AISimulationManager::GetPhysicsMan(int32_t simulationIndex)
{
    if (simulationIndex < 0 || simulationIndex >= kMaxSimulations)
        return nullptr;
    return s_physics[simulationIndex].load(std::memory_order_acquire);
}

void AISimulationManager::SetPhysicsMan(int32_t simulationIndex, PhysicsMan* manager)
{
    if (simulationIndex >= 0 && simulationIndex < kMaxSimulations)
        s_physics[simulationIndex].store(manager, std::memory_order_release);
}

GadgetMan* AISimulationManager::GetGadgetMan(int32_t simulationIndex)
{
    if (simulationIndex < 0 || simulationIndex >= kMaxSimulations)
        return nullptr;
    return s_gadgets[simulationIndex].load(std::memory_order_acquire);
}

void AISimulationManager::SetGadgetMan(int32_t simulationIndex, GadgetMan* manager)
{
    if (simulationIndex >= 0 && simulationIndex < kMaxSimulations)
        s_gadgets[simulationIndex].store(manager, std::memory_order_release);
}

BaseVehicle* AISimulationManager::FindVehicle(int32_t simulationIndex, uint32_t vehicleIndex)
{
    if (simulationIndex < 0 || simulationIndex >= kMaxSimulations || vehicleIndex >= kVehicleSlots)
        return nullptr;
    return s_vehicles[simulationIndex][vehicleIndex].load(std::memory_order_acquire);
}

void AISimulationManager::SetVehicle(int32_t simulationIndex, uint32_t vehicleIndex, BaseVehicle* vehicle)
{
    if (simulationIndex >= 0 && simulationIndex < kMaxSimulations && vehicleIndex < kVehicleSlots)
        s_vehicles[simulationIndex][vehicleIndex].store(vehicle, std::memory_order_release);
}

void AISimulationManager::SelectKind(SimulationKind kind)
{
    if (kind == kSimulationKind_None)
        return;
    m_kind = kind;
}

void AISimulationManager::ReleaseKind(bool keepTables)
{
    (void)keepTables;
    if (m_kind == kSimulationKind_None)
        return;
    m_kind = kSimulationKind_None;
}

void AISimulationManager::BeginAllWorlds()
{
    if (m_kind == kSimulationKind_None || m_allWorldsScope)
        return;
    m_allWorldsScope.emplace();
}

void AISimulationManager::EndAllWorlds()
{
    m_allWorldsScope.reset();
}

void AISimulationManager::Finish()
{
    EndAllWorlds();
    ReleaseKind(true);
}

void AISimulationManager::RaiseEvent(uint32_t bit)
{
    if (bit < 32)
        m_events |= 1u << bit;
}

uint32_t AISimulationManager::TakeEvents()
{
    const uint32_t events = m_events;
    m_events = 0;
    return events;
}

void AISimulationManager::LockWorldPhysicsTables()
{
    for (int32_t world = 0; world < kMaxSimulations; ++world)
        if (PhysicsMan* physics = GetPhysicsMan(world))
            physics->CloseTable();
}
