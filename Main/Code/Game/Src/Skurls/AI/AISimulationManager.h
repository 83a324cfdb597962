// AISimulationManager: the computer players' simulation worlds. Here so far: the physics manager,
// the gadget manager and the vehicle copies of each world, which a simulation state sets when it
// makes its own and a body's simulation copy asks for.
#pragma once

#include <cstdint>

class BaseVehicle;
class GadgetMan;
class PhysicsMan;

namespace AISimulationManager
{
constexpr int32_t kMaxSimulations = 16;
// Null for the real world (-1), an index outside the worlds, or a world without one.
PhysicsMan* GetPhysicsMan(int32_t simulationIndex);
void SetPhysicsMan(int32_t simulationIndex, PhysicsMan* manager);
// The gadget manager of the world, the same way.
GadgetMan* GetGadgetMan(int32_t simulationIndex);
void SetGadgetMan(int32_t simulationIndex, GadgetMan* manager);
// The world's copy of the vehicle of that index (0..35), the same way; a world sets its copies
// as it makes them.
constexpr uint32_t kVehicleSlots = 36;
BaseVehicle* FindVehicle(int32_t simulationIndex, uint32_t vehicleIndex);
void SetVehicle(int32_t simulationIndex, uint32_t vehicleIndex, BaseVehicle* vehicle);
} // namespace AISimulationManager
