// ES_InVehicleQuerist: the "Is in Vehicle" script condition: 1 when the id's creature sits in a vehicle.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_InVehicleQuerist : public ES_QueristFunction
{
public:
    ES_InVehicleQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_InVehicleQuerist; }

private:
    XID m_id;
};
