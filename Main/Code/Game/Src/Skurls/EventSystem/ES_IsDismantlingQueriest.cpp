/*
 * A narrower form of ES_IsCraftingQueriest, sharing its team measure.
 */
#include "Skurls/EventSystem/ES_IsDismantlingQueriest.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_IsDismantlingQueriest::ES_IsDismantlingQueriest()
{
    SetFunctionName("Is Dismantling");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("WeaponID", "EquipEnum", &m_weaponId, 4, true);
}

float ES_IsDismantlingQueriest::GetValue()
{
    // Crafting is switched off and dismantling on; WeaponID goes through still counted from 1.
    return ScriptMeasures::IsTeamCrafting(m_id, m_weaponId, false, true) ? 1.0f : 0.0f;
}

float ES_IsDismantlingQueriest::GetCompareValue()
{
    return 1.0f;
}
