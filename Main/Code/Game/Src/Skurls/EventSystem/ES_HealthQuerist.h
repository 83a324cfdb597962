// ES_HealthQuerist: the "Check Health" script condition: the health of the id's creature, vehicle, crate or team, against Health. An id naming
// nothing reads 1 when Health is 0 and 0 otherwise.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_HealthQuerist : public ES_QueristFunction
{
public:
    ES_HealthQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_HealthQuerist; }

private:
    XID m_id;
    float m_health = 0.0f;
};
