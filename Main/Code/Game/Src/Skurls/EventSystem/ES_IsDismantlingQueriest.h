// ES_IsDismantlingQueriest: the "Is Dismantling" script condition: 1 while the team of the id dismantles WeaponID (counted from 1; 51 any
// equipment). A team outside the match or equipment outside the table reads 0.
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_IsDismantlingQueriest : public ES_QueristFunction
{
public:
    ES_IsDismantlingQueriest();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsDismantlingQueriest; }

private:
    XID m_id;
    int32_t m_weaponId = 50;
};
