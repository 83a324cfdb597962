// ES_HealthCompare: the "Compare Health" script condition: the health of IDA's creature, crate or team against that of IDB's (a vehicle or an id
// naming nothing reads 0).
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_HealthCompare : public ES_QueristFunction
{
public:
    ES_HealthCompare();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_HealthCompare; }

private:
    XID m_idA;
    XID m_idB;
};
