// ES_HasEquipped: the "Check Equipped Weapon" script condition: 1 when the id's creature holds Equip (counted from 1).
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_HasEquipped : public ES_QueristFunction
{
public:
    ES_HasEquipped();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_HasEquipped; }

private:
    XID m_id;
    int32_t m_equip = 50;
};
