// ES_IsGoingToDieQuerist: the "Is Going To Die" script condition: 1 when the id's object will die of the damage pending on it; an id naming
// nothing counts as going to die.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_IsGoingToDieQuerist : public ES_QueristFunction
{
public:
    ES_IsGoingToDieQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsGoingToDieQuerist; }

private:
    XID m_id;
};
