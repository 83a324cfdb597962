#include "Skurls/AI/AISimulationManager.h"

#include <atomic>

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
