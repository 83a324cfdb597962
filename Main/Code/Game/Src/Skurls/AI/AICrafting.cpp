// The computer player's crafting steps. Crafting is offered only to teams no computer plays, so
// each step stops at its first test; the steps stay where the turn calls them so a team that
// could craft would be asked at the same moments.
#include "Skurls/AI/AIShotMan.h"

#include "Skurls/AI/AIMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
bool IsCraftingOpenTo(int32_t team)
{
    const CraftingMan* crafting = CraftingMan::Get();
    return team >= 0 && crafting != nullptr && crafting->IsCraftingAvailable(uint32_t(team));
}
} // namespace

void AIShotMan::PerformCrafting(int32_t team)
{
    if (IsCraftingOpenTo(team))
        return;
    if (IsDebugCrafting())
        AIMan::Trace("[AICrafting] PerformCrafting: disabled.\n");
}

void AIShotMan::ResetCrafting()
{
    // No token is ever taken, so there is nothing to give back.
    if (IsDebugCrafting())
        AIMan::Trace("[AICrafting] ResetCrafting! (consumed token: %s)\n", "false");
}

void AIShotMan::TryCraftForShot(AIShot& shot)
{
    (void)shot;
    // Without crafting the chosen shot keeps its equipment.
    if (!IsCraftingOpenTo(BaseTurnStats::GetCurrentTeam()))
        return;
}

void AIShotMan::CraftChosenWeapon()
{
    if (m_shotPhase != 0 || !IsCraftedWeaponsMode())
        return;
}
