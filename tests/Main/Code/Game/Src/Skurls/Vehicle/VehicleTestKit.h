// A vehicle for the tests of what meets one: the vehicle base itself, of the type given, alive
// once revived; its parts are made the way the vehicle makes them (by class id, as its child
// tasks), its occupant is the base's own (the creature tells it when it gets in).
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace VehicleTesting
{
class PartsVehicle : public BaseVehicle
{
public:
    // A static machine gun unless the test says otherwise; alive.
    // Counted objects: the last reference's release takes it out of its class's live list.
    template <class T = PartsVehicle, class... Args> static HuxPtr<T> Make(Args... args)
    {
        return HuxPtr<T>(new T(args...));
    }

    explicit PartsVehicle(uint32_t type = 4, int32_t simulation = -1)
    {
        SetVehicleType(type);
        SetSimulationIndex(simulation);
        Revive();
    }
    void Revive() { DestructibleEntity::ResetDamageState(); }
    // Dying, as the pool marks a free vehicle, without touching its parts.
    void MarkDying() { DestructibleEntity::Kill(); }
    // A plain part in the group with the mask, at the landscape position.
    VehiclePart* AddPart(int32_t group, uint32_t mask, const XVector2f& landscape)
    {
        VehiclePart* part = CreatePart(CLSID_VehiclePart, group, mask, 0.0f, 0.0f);
        if (part != nullptr)
        {
            part->SetPosition(landscape);
            part->SetCollidable(true);
        }
        return part;
    }
    // Placed as the pool places a vehicle, from the definition given.
    void Place(const HuxScript::Datum* definition, const XVector2f& worldPosition, int32_t facing)
    {
        SetDefinition(definition);
        LoadDefinition(worldPosition, facing, 0, 0);
    }
    void SetVelocity(const XVector2f& velocity)
    {
        Block().velocity[0] = velocity.x;
        Block().velocity[1] = velocity.y;
    }
};
} // namespace VehicleTesting
