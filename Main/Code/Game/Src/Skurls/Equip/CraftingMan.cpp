/*
 * Builds the recipe table from the equipment definitions, answers as a word of bits whether a team
 * can craft or dismantle, and ticks the team tasks as turns pass. Initialise has to come before
 * the status queries, because until then the table holds default recipes. The open flag and the
 * tasks lie in m_block, the part given to snapshots, while recipes, queue and prediction stay
 * outside it. Status queries combine the block with recipes and team logic; busy queries combine
 * it with the prediction.
 */
#include "Skurls/Equip/CraftingMan.h"

#include "HuxScript/Datum.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CraftingMan = {
    0xA853840C, 0x16B3, 0x42C1, {0xAA, 0x7E, 0xA6, 0x63, 0xED, 0x41, 0x17, 0x13}};

HUX_GAME_CLASS_RECORD(CraftingMan, XEntityClass, BaseManager)

HUX_SNAPSHOT_BLOCK_DEFINE(CraftingMan, BaseManager, &m_block)

IXUnknown* CraftingMan::Create()
{
    return static_cast<IXSerializable*>(new CraftingMan);
}

// The allocator leaves its fill in new memory: every byte that is hashed or sent is set here.
CraftingMan::CraftingMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass()), m_block{}, m_recipes(), m_queued(0), m_queue{},
      m_prediction(), m_requestCounter(0)
{
    // The zeroed block gives no task its own team, so each slot is told its index here.
    for (uint32_t t = 0; t < kTeams; ++t)
        ResetTask(t);
}

void CraftingMan::ResetTask(uint32_t team)
{
    m_block.tasks[team].Reset();
    // The team is written after the reset, so that whatever Reset leaves there is replaced by the
    // slot's index.
    m_block.tasks[team].SetTeam(team);
}

// ---- set-up ----

void CraftingMan::Initialise()
{
    BaseManager::Initialise();
    m_block.open = 0;
    for (uint32_t t = 0; t < kTeams; ++t)
        ResetTask(t);
    InitialiseRecipes();
    m_prediction.Reset();
    m_requestCounter = 0;
    m_queued = 0;
}

// Every row gets its recipe before any is linked: a variation listed under a later row would
// be wiped by that row's fresh recipe.
void CraftingMan::InitialiseRecipes()
{
    // Remembers which rows have an "Ingredients" section, as the second pass links those alone.
    bool defined[kEquipCount] = {};
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        // The fresh recipe also drops variations linked by an earlier Initialise, so running it
        // again does not list them twice.
        m_recipes[e] = CraftingRecipe();
        m_recipes[e].SetEquipment(e);
        const HuxScript::Datum* definition = GetEquipRowDatum(e);
        const HuxScript::Datum* section = definition != nullptr ? definition->Find("Ingredients") : nullptr;
        if (section == nullptr)
            continue;
        defined[e] = true;
        if (!m_recipes[e].IsLoaded())
            m_recipes[e].Load(section);
    }
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        // Linked by the row the recipe names, not the variant a switch shows now.
        const uint32_t base = m_recipes[e].GetBaseRow();
        if (!defined[e] || base >= kEquipCount || base == kEquip_Nothing)
            continue;
        m_recipes[base].AddVariation(e);
        // A row is listed under its base and under the base's reward variant. If row 7 names base
        // 3 and 3 maps to 5, both 3 and 5 list 7; if 3 maps to itself, the test below keeps 7 from
        // being listed twice.
        const uint32_t reward = ToRewardVariant(base);
        if (reward != base)
            m_recipes[reward].AddVariation(e);
    }
}

const CraftingRecipe* CraftingMan::GetRecipe(uint32_t equipment) const
{
    // The range check is on the mapped row, since that is the one used as the index.
    const uint32_t row = GetEquipVariant(equipment);
    return row < kEquipCount ? &m_recipes[row] : nullptr;
}

// ---- status words ----

uint16_t CraftingMan::GetClosedFlag() const
{
    return MatchSpec::IsNetworkGame() && m_block.open == 0 ? kStatus_Closed : 0;
}

bool CraftingMan::IsCraftingAvailable(uint32_t team) const
{
    const uint32_t type = MatchSpec::GetMatchType();
    return (type == 3 || type == 4) && team < kTeams && !MatchSpec::IsTeamComputer(team);
}

// The bits both actions share: the side's flag, the task's business, the match type, the close.
uint16_t CraftingMan::CommonStatus(uint32_t team, uint32_t equipment) const
{
    // Both indices are used unchecked below, so callers test InRange first.
    uint16_t status = GetClosedFlag();
    if (!m_recipes[equipment].IsCraftableByTeam(team))
        status |= kStatus_NotCraftable;
    const CraftingTask& task = m_block.tasks[team];
    // A team has one task, so an active one blocks both actions, whatever equipment it is for.
    if (task.IsActive())
        status |= task.GetMode() == CraftingTask::kMode_Dismantle ? kStatus_BusyDismantling : kStatus_BusyCrafting;
    const uint32_t type = MatchSpec::GetMatchType();
    if (type == 1 || type == 2)
        status |= kStatus_MatchType;
    return status;
}

uint16_t CraftingMan::GetCraftStatus(uint32_t team, uint32_t equipment) const
{
    // Returns before any table is indexed; the other bits are not worked out.
    if (!InRange(team, equipment))
        return kStatus_NotCraftable;
    // Reasons add up instead of stopping at the first: a team that is busy crafting and short of
    // stock, with nothing else in the way, gets 0x20 | 0x10 = 0x30.
    uint16_t status = CommonStatus(team, equipment);
    CraftingIngredients cost;
    m_recipes[equipment].GetIngredients(&cost);
    const TeamLogic* teams = TeamLogic::Get();
    // Without team logic the stock is four zeros, which covers only a recipe that costs nothing.
    const CraftingIngredients stock = teams != nullptr ? teams->GetIngredients(team) : CraftingIngredients();
    if (!stock.Covers(cost))
        status |= kStatus_NoStock;
    const LandscapeMan* landscape = LandscapeMan::Get();
    if (landscape != nullptr && landscape->IsCavern() && !IsEquipEnabledInCaverns(equipment))
        status |= kStatus_NotInCaverns;
    if (teams != nullptr && teams->GetAmmo(team, equipment) == kAmmoLimit)
        status |= kStatus_AmmoFull;
    return status;
}

uint16_t CraftingMan::GetDismantleStatus(uint32_t team, uint32_t equipment) const
{
    if (!InRange(team, equipment))
        return kStatus_NotCraftable;
    uint16_t status = CommonStatus(team, equipment);
    const TeamLogic* teams = TeamLogic::Get();
    // Missing team logic counts as nothing held, so the dismantle is refused even though the delay
    // below then reads 0.
    if (teams == nullptr || teams->GetAmmo(team, equipment) == 0)
        status |= kStatus_NoneHeld;
    const uint8_t delay = teams != nullptr ? teams->GetDelay(team, equipment) : 0;
    // Both ends of the byte's range pass: 0 and 255 set no bit, 1 and 254 do.
    if (delay >= 1 && delay <= 254)
        status |= kStatus_OnDelay;
    return status;
}

// ---- turn hooks ----

void CraftingMan::OpenAndAdvance()
{
    m_block.open = 1;
    for (uint32_t t = 0; t < kTeams; ++t)
    {
        m_block.tasks[t].TurnTick();
        // Compacting follows the same team's tick; without team logic the tasks still advance.
        if (TeamLogic* teams = TeamLogic::Get())
            teams->CompactCraftSlots(t);
    }
}

void CraftingMan::Close()
{
    // Tasks are left as they are, so an active one carries on at the next OpenAndAdvance.
    m_block.open = 0;
}

void CraftingMan::ClearPrediction()
{
    m_prediction.Reset();
}

// ---- busy queries ----

bool CraftingMan::PredictionIs(uint32_t team, uint32_t mode) const
{
    // There is one prediction for all teams, so its team and mode must both match; an inactive one
    // matches nothing.
    return m_prediction.IsActive() && m_prediction.GetTeam() == team && m_prediction.GetMode() == mode;
}

bool CraftingMan::IsTeamCrafting(uint32_t team) const
{
    if (team >= kTeams)
        return false;
    const CraftingTask& task = m_block.tasks[team];
    // The prediction makes a team count as crafting before its task has started. CommonStatus
    // reads the task alone, so its busy bits can still be clear while this is true.
    return (task.IsActive() && task.GetMode() == CraftingTask::kMode_Craft) ||
           PredictionIs(team, CraftingTask::kMode_Craft);
}

bool CraftingMan::IsTeamDismantling(uint32_t team) const
{
    if (team >= kTeams)
        return false;
    const CraftingTask& task = m_block.tasks[team];
    return (task.IsActive() && task.GetMode() == CraftingTask::kMode_Dismantle) ||
           PredictionIs(team, CraftingTask::kMode_Dismantle);
}

bool CraftingMan::IsTeamCraftingEquip(uint32_t team, uint32_t equipment) const
{
    if (team >= kTeams)
        return false;
    const CraftingTask& task = m_block.tasks[team];
    // Equipment is compared by exact row, with no variant mapping, and separately for task and
    // prediction.
    return (task.IsActive() && task.GetMode() == CraftingTask::kMode_Craft &&
            task.GetRecipe().GetEquipment() == equipment) ||
           (PredictionIs(team, CraftingTask::kMode_Craft) && m_prediction.GetRecipe().GetEquipment() == equipment);
}

bool CraftingMan::IsTeamDismantlingEquip(uint32_t team, uint32_t equipment) const
{
    if (team >= kTeams)
        return false;
    const CraftingTask& task = m_block.tasks[team];
    return (task.IsActive() && task.GetMode() == CraftingTask::kMode_Dismantle &&
            task.GetRecipe().GetEquipment() == equipment) ||
           (PredictionIs(team, CraftingTask::kMode_Dismantle) &&
            m_prediction.GetRecipe().GetEquipment() == equipment);
}

void CraftingMan::OnCraftedWeaponFired(uint32_t)
{
    // The equipment is not passed on, and without a speech manager nothing happens.
    if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        speech->OnCraftedWeaponFired();
}

// ---- snapshots ----

// The block comes from a file or a peer: a task no team could hold would index the team logic
// with its team and the equipment table with its recipe.
void CraftingMan::PostSnapshotLoad()
{
    BaseManager::PostSnapshotLoad();
    for (uint32_t t = 0; t < kTeams; ++t)
    {
        const CraftingTask& task = m_block.tasks[t];
        if (task.IsWellFormed(t))
            continue;
        // Logged before the reset, which would wipe the values being reported.
        GameLogWarning("CraftingMan: the loaded task of team %u (mode %u, team %u, equipment %u) is not one a team "
                       "can hold; it is reset",
                       t, task.GetMode(), task.GetTeam(), task.GetRecipe().GetEquipment());
        // Only the failing slot is reset; the other teams' tasks and the open flag keep their
        // loaded values.
        ResetTask(t);
    }
}
