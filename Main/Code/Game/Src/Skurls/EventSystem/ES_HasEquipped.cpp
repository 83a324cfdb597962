/*
 * Compares the equipment in the creature's hands with the script's choice; an id with no creature
 * reads 0.
 */
#include "Skurls/EventSystem/ES_HasEquipped.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/EventSystem/ScriptMeasures.h"

ES_HasEquipped::ES_HasEquipped()
{
    SetFunctionName("Check Equipped Weapon");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("Equip", "EquipEnum", &m_equip, 4, true);
}

float ES_HasEquipped::GetValue()
{
    const Skurl* creature = ScriptMeasures::FindSkurl(m_id);
    // Equip 1 matches current equipment 0. The subtraction is done in 64 bits, so the lowest int32
    // value cannot overflow.
    return creature != nullptr && int64_t(creature->GetCurrentEquip()) == int64_t(m_equip) - 1 ? 1.0f : 0.0f;
}

float ES_HasEquipped::GetCompareValue()
{
    return 1.0f;
}
