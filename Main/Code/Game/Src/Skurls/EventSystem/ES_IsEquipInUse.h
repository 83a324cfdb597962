// ES_IsEquipInUse: the "Is Equip In Use" script condition: 1 once the turn's weapon has been used and the current gadget is of the kind
// of Equip (counted from 1; 51 any equipment; outside the table 0).
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_QueristFunction.h"

class ES_IsEquipInUse : public ES_QueristFunction
{
public:
    ES_IsEquipInUse();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_IsEquipInUse; }

private:
    int32_t m_equip = 50;
};
