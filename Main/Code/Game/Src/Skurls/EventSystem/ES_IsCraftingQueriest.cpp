/*
 * Asks ScriptMeasures whether the id's team is at work on WeaponID and gives 1 or 0.
 */
#include "Skurls/EventSystem/ES_IsCraftingQueriest.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_IsCraftingQueriest::ES_IsCraftingQueriest()
{
    SetFunctionName("Is Crafting");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("WeaponID", "EquipEnum", &m_weaponId, 4, true);
    AddArgument("CheckCrafting", "bool", &m_checkCrafting, 1);
    AddArgument("CheckDismantling", "bool", &m_checkDismantling, 1);
}

float ES_IsCraftingQueriest::GetValue()
{
    // The two flags go through as the script set them; ES_IsDismantlingQueriest makes the same
    // call with false and true fixed.
    return ScriptMeasures::IsTeamCrafting(m_id, m_weaponId, m_checkCrafting, m_checkDismantling) ? 1.0f : 0.0f;
}

float ES_IsCraftingQueriest::GetCompareValue()
{
    return 1.0f;
}
