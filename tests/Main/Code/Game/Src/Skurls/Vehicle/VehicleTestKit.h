// A vehicle for the tests of what meets one: alive, of the type given, with the parts the test
// hands it; its occupant is the vehicle base's own (the creature tells it when it gets in).
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Vehicle/BaseVehicle.h"

namespace VehicleTesting
{
class PartsVehicle : public BaseVehicle
{
public:
    uint32_t GetStateBits() const override { return 1u; }
    uint32_t GetPartCount() const override { return uint32_t(parts.size()); }
    PhysicsEntity* GetPart(uint32_t index) const override { return index < parts.size() ? parts[index] : nullptr; }
    uint32_t GetVehicleType() const override { return type; }
    int32_t GetSimulationIndex() const override { return simulation; }

    // A static machine gun unless the test says otherwise.
    uint32_t type = 4;
    int32_t simulation = -1;
    std::vector<PhysicsEntity*> parts;
};
} // namespace VehicleTesting
