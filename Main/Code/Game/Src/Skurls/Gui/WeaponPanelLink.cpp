/*
 * Answers the weapon-panel items' questions by asking the live game managers afresh at every call;
 * the link keeps no state of its own, so nothing here can go stale between frames. Most answers
 * have a neutral value for a missing manager: zero, false, -1, kNothing or a status that refuses
 * crafting. CanActorUse and CanGadgetChainTo go the other way and answer true, so a missing actor
 * or gadget manager rules no weapon out. Requests such as RequestItem, StartCraft or MarkReplay
 * are dropped when their manager is absent. InstallForProcess has to run before the items can
 * reach these answers.
 */
#include "Skurls/Gui/WeaponPanelLink.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/CraftingRecipe.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Sound/SoundMan.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
// Team numbers arrive unsigned, so a -1 for "no team" cast on the way in becomes 4294967295 and
// fails this one comparison too.
bool IsTeam(uint32_t team)
{
    return team < TeamLogic::kMaxTeams;
}

// Keeps an equipment number out of the team logic's lookups unless it is below kEquipCount.
bool IsEquip(uint32_t equip)
{
    return equip < kEquipCount;
}

// A creature manager that keeps no creatures of its own (a stand-in) leaves the current one to
// the turn's creature id.
Skurl* CurrentSkurl()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    // The cast gives null both for no creature and for an object that is not a Skurl; either way
    // the search goes on to the turn's creature id.
    if (Skurl* current = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentSkurl(-1)) : nullptr)
        return current;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? Skurl::FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
}

// Falls back to the current creature, so HasCurrentActor is true whenever HasCurrentCreature is.
Skurl* CurrentActor()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (Skurl* actor = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentActor(-1)) : nullptr)
        return actor;
    return CurrentSkurl();
}

// The out array must have room for four counts, one for each ingredient index from 0 to 3.
void CopyIngredients(const CraftingIngredients& from, uint32_t out[4])
{
    for (uint32_t i = 0; i < 4; ++i)
        out[i] = from.Get(i);
}
} // namespace

void WeaponPanelLink::InstallForProcess()
{
    // Built on the first call and kept until the process ends, so the installed pointer stays
    // valid; a later call installs the same address again.
    static WeaponPanelLink link;
    cIP2_WP_GameLink::Install(&link);
}

// Builds a bit mask of the managers alive right now. With only the team logic and the sound
// manager up, the result is kMan_Teams | kMan_Sound. Callers can use it to tell a real zero, such
// as no ammo, from the zero given for a missing manager.
uint32_t WeaponPanelLink::GetManagers()
{
    uint32_t managers = 0;
    managers |= TeamLogic::Get() != nullptr ? uint32_t(kMan_Teams) : 0u;
    managers |= BaseTurnStats::GetInstance() != nullptr ? uint32_t(kMan_Turn) : 0u;
    managers |= BaseRoundStats::GetInstance() != nullptr ? uint32_t(kMan_Round) : 0u;
    managers |= SkurlMan::GetInstance() != nullptr ? uint32_t(kMan_Creatures) : 0u;
    managers |= GadgetMan::Get() != nullptr ? uint32_t(kMan_Gadgets) : 0u;
    managers |= LegacyWeapons::GetInstance() != nullptr ? uint32_t(kMan_Legacy) : 0u;
    managers |= CraftingMan::Get() != nullptr ? uint32_t(kMan_Crafting) : 0u;
    managers |= LandscapeMan::Get() != nullptr ? uint32_t(kMan_Landscape) : 0u;
    managers |= SoundMan::Get() != nullptr ? uint32_t(kMan_Sound) : 0u;
    managers |= CommentaryMan::GetInstance() != nullptr ? uint32_t(kMan_Commentary) : 0u;
    return managers;
}

int32_t WeaponPanelLink::GetPanelTeam()
{
    return GetWeaponPanelTeam();
}

int32_t WeaponPanelLink::GetCurrentTeam()
{
    // The instance is tested although the getter is static, so that -1 comes back when there are
    // no turn statistics; IsCurrentTeamComputer relies on that negative value.
    return BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetCurrentTeam() : -1;
}

uint8_t WeaponPanelLink::GetAmmo(uint32_t team, uint32_t equip)
{
    const TeamLogic* teams = TeamLogic::Get();
    // The manager and both ranges are tested before the lookup; a failed test reads as no ammo.
    return teams != nullptr && IsTeam(team) && IsEquip(equip) ? teams->GetAmmo(team, equip) : 0;
}

uint8_t WeaponPanelLink::GetDelay(uint32_t team, uint32_t equip)
{
    const TeamLogic* teams = TeamLogic::Get();
    // Zero also covers a bad team or equipment number, so those look the same as a weapon without
    // delay.
    return teams != nullptr && IsTeam(team) && IsEquip(equip) ? teams->GetDelay(team, equip) : 0;
}

bool WeaponPanelLink::HasHadTurn(uint32_t team)
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    // A count above zero is enough, so this turns true with the team's first counted turn.
    return round != nullptr && round->GetTeamTurnCount(team) > 0;
}

bool WeaponPanelLink::HasUsedWeapon()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && turn->HasUsedWeapon();
}

bool WeaponPanelLink::MaySelect(uint32_t team, uint32_t equip)
{
    const TeamLogic* teams = TeamLogic::Get();
    // Unlike the ammo and delay readers, a failed test here is a refusal: without team logic
    // nothing can be selected.
    return teams != nullptr && IsTeam(team) && IsEquip(equip) && teams->IsEquipAvailable(team, equip, true);
}

bool WeaponPanelLink::HasCurrentCreature()
{
    return CurrentSkurl() != nullptr;
}

bool WeaponPanelLink::IsCurrentCreatureActive()
{
    const Skurl* creature = CurrentSkurl();
    return creature != nullptr && creature->IsActiveSkurl();
}

bool WeaponPanelLink::IsCurrentCreatureInVehicle()
{
    const Skurl* creature = CurrentSkurl();
    return creature != nullptr && creature->IsInVehicle();
}

bool WeaponPanelLink::HasCurrentActor()
{
    return CurrentActor() != nullptr;
}

bool WeaponPanelLink::CanActorUse(uint32_t equip)
{
    Skurl* actor = CurrentActor();
    // With no actor there is nobody to forbid the weapon, so the answer is true; a caller that
    // needs an actor must ask HasCurrentActor as well.
    return actor == nullptr || actor->CanUseEquip(int32_t(equip));
}

uint32_t WeaponPanelLink::GetCurrentGadgetKind()
{
    const GadgetMan* gadgets = GadgetMan::Get();
    // The kind is read only while a gadget is current; otherwise 0 stands for none.
    return gadgets != nullptr && gadgets->GetCurrentGadget() != nullptr ? gadgets->GetCurrentGadgetKind() : 0;
}

int32_t WeaponPanelLink::GetCurrentGadgetEquip()
{
    const GadgetMan* gadgets = GadgetMan::Get();
    return gadgets != nullptr ? gadgets->GetCurrentEquip() : kNothing;
}

bool WeaponPanelLink::CanGadgetChainTo(uint32_t equip)
{
    const GadgetMan* gadgets = GadgetMan::Get();
    // A missing gadget manager does not block the choice; with one present, the decision is the
    // manager's.
    return gadgets == nullptr || gadgets->CanCurrentGadgetChainTo(int32_t(equip));
}

// Only leaves the wanted item with LegacyWeapons; nothing is equipped in this call.
void WeaponPanelLink::RequestItem(uint32_t equip)
{
    if (LegacyWeapons* keys = LegacyWeapons::GetInstance())
        keys->SetRequestedItem(int32_t(equip));
}

bool WeaponPanelLink::IsCavern()
{
    const LandscapeMan* landscape = LandscapeMan::Get();
    return landscape != nullptr && landscape->IsCavern();
}

bool WeaponPanelLink::IsAllowedInCaverns(uint32_t equip)
{
    return IsEquipEnabledInCaverns(equip);
}

uint16_t WeaponPanelLink::GetSortKey(uint32_t equip)
{
    return GetEquipPanelSortKey(equip);
}

uint16_t WeaponPanelLink::GetPanelRow(uint32_t equip)
{
    return GetEquipPanelRow(equip);
}

// An unknown icon value shares the default branch with kIcon_Available and so gets the ordinary
// icon.
uint32_t WeaponPanelLink::GetIcon(uint32_t equip, Icon which)
{
    switch (which)
    {
    case kIcon_Delayed:
        return GetEquipPanelIconDelayed(equip);
    case kIcon_Unavailable:
        return GetEquipPanelIconUnavailable(equip);
    case kIcon_Available:
    default:
        return GetEquipPanelIcon(equip);
    }
}

uint32_t WeaponPanelLink::GetCellIdType()
{
    return cIP2_2DWeaponPanel::kType;
}

std::string WeaponPanelLink::GetPromptKey(uint32_t equip)
{
    // The buffer is local, but the returned std::string takes its own copy before it goes out of
    // scope. The size is passed along so the formatter knows its limit.
    char key[96];
    FormatEquipPromptKey(equip, key, sizeof(key));
    return key;
}

std::string WeaponPanelLink::GetDescription(uint32_t equip)
{
    // The text is copied into the returned string, so the caller does not depend on the table's
    // storage.
    return static_cast<const char*>(GetEquipDescription(equip));
}

int32_t WeaponPanelLink::GetInventorySlotEquip(uint32_t team, uint32_t slot)
{
    const TeamLogic* teams = TeamLogic::Get();
    // Slots are accepted up to kEquipCount here, while GetCraftedCount looks at the first
    // kCraftedSlots only.
    if (teams == nullptr || team >= kTeams || slot >= kEquipCount)
        return kNothing;
    return int32_t(teams->GetCraftSlotEquip(team, slot));
}

std::string WeaponPanelLink::GetDisplayName(uint32_t equip)
{
    return static_cast<const char*>(GetEquipDisplayName(equip));
}

bool WeaponPanelLink::IsCraftingAllowed()
{
    return MatchSpec::IsCraftingEnabled();
}

void WeaponPanelLink::GetIngredients(uint32_t team, uint32_t out[4])
{
    const TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || !IsTeam(team))
    {
        // All four counts are written on this path too, so callers may pass an uninitialised
        // array.
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    CopyIngredients(teams->GetIngredients(team), out);
}

// The team logic's four flags are its ingredient changes: the frame shows each once.
bool WeaponPanelLink::TakeSlotFlag(uint32_t team, uint32_t slot)
{
    TeamLogic* teams = TeamLogic::Get();
    // The range tests come first, so the flag is never looked up for a bad team or slot. False
    // means there is nothing to show and leaves the flag as it was.
    if (teams == nullptr || !IsTeam(team) || slot >= CraftingIngredients::kCount ||
        !teams->IsIngredientChanged(team, slot))
        return false;
    // Reading uses the change up: a second call for the same slot returns false until the team
    // logic marks it again. Two readers of one slot would therefore steal changes from each other.
    teams->ClearIngredientChanged(team, slot);
    return true;
}

int32_t WeaponPanelLink::GetCraftedCount(uint32_t team)
{
    const TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || !IsTeam(team))
        return 0;
    // The index of the first empty slot serves as the count: with slots 0 and 1 filled and slot 2
    // empty the result is 2. An item behind a gap is not counted.
    for (uint32_t slot = 0; slot < kCraftedSlots; ++slot)
        if (teams->GetCraftSlotEquip(team, slot) == uint32_t(kNothing))
            return int32_t(slot);
    // No slot was empty. Callers must treat -1 as "full" and not as a number of items.
    return -1;
}

uint16_t WeaponPanelLink::GetCraftStatus(uint32_t team, uint32_t equip)
{
    const CraftingMan* crafting = CraftingMan::Get();
    // Without a crafting manager the item counts as not craftable, so no separate test is needed
    // before reading the status.
    return crafting != nullptr ? crafting->GetCraftStatus(team, equip) : CraftingMan::kStatus_NotCraftable;
}

uint16_t WeaponPanelLink::GetDismantleStatus(uint32_t team, uint32_t equip)
{
    const CraftingMan* crafting = CraftingMan::Get();
    return crafting != nullptr ? crafting->GetDismantleStatus(team, equip) : CraftingMan::kStatus_NotCraftable;
}

// The closed flag belongs to the crafting manager as a whole, so the answer is the same for every
// team.
uint16_t WeaponPanelLink::GetCancelStatus(uint32_t team)
{
    (void)team;
    const CraftingMan* crafting = CraftingMan::Get();
    return crafting != nullptr ? crafting->GetClosedFlag() : CraftingMan::kStatus_Closed;
}

bool WeaponPanelLink::IsTeamBusy(uint32_t team)
{
    const CraftingMan* crafting = CraftingMan::Get();
    // Crafting and dismantling both count as busy; without a manager no team is.
    return crafting != nullptr && (crafting->IsTeamCrafting(team) || crafting->IsTeamDismantling(team));
}

bool WeaponPanelLink::GetRecipe(uint32_t equip, Recipe* out)
{
    const CraftingMan* crafting = CraftingMan::Get();
    const CraftingRecipe* recipe = crafting != nullptr ? crafting->GetRecipe(equip) : nullptr;
    // On false, out is left untouched, so its contents may be used only after a true result.
    if (recipe == nullptr)
        return false;
    // One buffer serves both queries, so the cost must be copied out before the dismantle yield is
    // read into it.
    CraftingIngredients counts;
    recipe->GetIngredients(&counts);
    CopyIngredients(counts, out->cost);
    recipe->GetDismantleYield(&counts);
    CopyIngredients(counts, out->yield);
    out->resultCount = recipe->GetResultCount();
    // All five results are copied whatever resultCount says; readers should use resultCount to
    // know how many apply.
    for (uint32_t n = 0; n < 5; ++n)
        out->results[n] = int32_t(recipe->GetResult(n));
    out->description = static_cast<const char*>(recipe->GetDescription());
    return true;
}

void WeaponPanelLink::StartCraft(uint32_t team, uint32_t equip)
{
    if (CraftingMan* crafting = CraftingMan::Get())
        crafting->Craft(team, equip, false);
}

void WeaponPanelLink::StartDismantle(uint32_t team, uint32_t equip)
{
    if (CraftingMan* crafting = CraftingMan::Get())
        crafting->Dismantle(team, equip, false);
}

void WeaponPanelLink::CancelTask(uint32_t team)
{
    if (CraftingMan* crafting = CraftingMan::Get())
        crafting->CancelTask(team, false);
}

void WeaponPanelLink::SetInputLock(uint32_t reason, bool set, bool shared)
{
    NetGame::SetInputLockFlag(reason, set, shared);
}

void WeaponPanelLink::MarkReplay(uint32_t value)
{
    if (ReplayMan* replays = ReplayMan::GetInstance())
        replays->RecordPanelEvent(value);
}

void WeaponPanelLink::NoteWeaponPanel()
{
    // The peers hear of the panel through the match channel, which does not exist yet: offline
    // there is nobody to tell.
}

void WeaponPanelLink::PlaySound(const char* event)
{
    // PlaySound is static, so the instance is tested first and the event is dropped when there is
    // no sound manager.
    if (SoundMan::Get() != nullptr)
        SoundMan::PlaySound(event);
}

void WeaponPanelLink::QueueCommentary(uint32_t kind)
{
    // The manager picks one text at random from the given kind, so repeated calls may queue
    // different lines.
    if (CommentaryMan* commentary = CommentaryMan::GetInstance())
        commentary->AddMessage(commentary->GetRandomText(kind), false);
}

uint32_t WeaponPanelLink::GetLastInputMethod()
{
    return RawInputTranslator::GetLastInputMethod();
}

std::string WeaponPanelLink::Translate(const std::string& id)
{
    return static_cast<const char*>(Gui::Translate(id.c_str()));
}

bool WeaponPanelLink::HasTurnStatistics()
{
    return BaseTurnStats::GetInstance() != nullptr;
}

bool WeaponPanelLink::IsNetworkGame()
{
    return MatchSpec::IsNetworkGame();
}

bool WeaponPanelLink::IsLocalTurn()
{
    return NetGame::IsLocalTurn();
}

bool WeaponPanelLink::IsCurrentTeamComputer()
{
    const int32_t team = GetCurrentTeam();
    // The sign is tested before the cast, because -1 would turn into a huge team number.
    return team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team));
}

bool WeaponPanelLink::IsTurnUnderway()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Any one of the four states is enough: a used weapon keeps the turn underway even if it is no
    // longer reported as in progress.
    return turn != nullptr &&
           (turn->IsTurnInProgress() || turn->IsInHotSeat() || turn->IsRetreating() || turn->HasUsedWeapon());
}

uint32_t WeaponPanelLink::GetMatchType()
{
    return MatchSpec::GetMatchType();
}

bool WeaponPanelLink::IsRetreatTimeUp()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && turn->IsRetreatOver();
}

bool WeaponPanelLink::IsActivityRunning()
{
    const ActivityMan* activities = ActivityMan::GetInstance();
    return activities != nullptr && activities->IsAnyActive();
}

int32_t WeaponPanelLink::GetHudSceneState()
{
    return GetHudState();
}
