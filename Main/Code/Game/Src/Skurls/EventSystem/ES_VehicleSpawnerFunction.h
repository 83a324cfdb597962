// ES_VehicleSpawnerFunction: the "Spawn Vehicle" script function. It has the crate manager bring
// in a vehicle of its type by delivery crate and maps its spawned-entity id to the vehicle, or to
// nothing when none came. Vehicle type 0 is no vehicle: the run fails and nothing is mapped.
#pragma once

#include "WorldSystem/Events/ES_SpawnerFunction.h"
#include "XMath/XVector.h"

class ES_VehicleSpawnerFunction : public ES_SpawnerFunction
{
public:
    ES_VehicleSpawnerFunction();
    void* Spawn() override;

    static ES_BaseFunction* Make() { return new ES_VehicleSpawnerFunction; }

private:
    int32_t m_vehicleType = 1;
    XVector2f m_position = {0.0f, 0.0f};
    bool m_parachute = true;
    int32_t m_facing = 1;
};
