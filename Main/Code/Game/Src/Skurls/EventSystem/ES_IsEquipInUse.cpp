/*
 * Takes no object id: the answer depends on Equip alone, which is passed on still counted from 1.
 */
#include "Skurls/EventSystem/ES_IsEquipInUse.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_IsEquipInUse::ES_IsEquipInUse()
{
    SetFunctionName("Is Equip In Use");
    AddArgument("Equip", "EquipEnum", &m_equip, 4, true);
}

float ES_IsEquipInUse::GetValue()
{
    return ScriptMeasures::IsEquipInUse(m_equip) ? 1.0f : 0.0f;
}

float ES_IsEquipInUse::GetCompareValue()
{
    return 1.0f;
}
