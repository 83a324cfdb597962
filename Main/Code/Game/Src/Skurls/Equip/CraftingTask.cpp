/*
 * Runs a team's job from payment to delivery. Start copies the recipe and, unless told to skip
 * effects, takes the cost or the equipment at once; TurnTick counts down and hands over to
 * Complete, while Cancel returns what was taken. Both ways out end in GoIdle, whose empty,
 * unloaded recipe marks the task as having nothing left to deliver or give back. The team has to
 * be set before Start, which does not touch it.
 */
#include "Skurls/Equip/CraftingTask.h"

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Sound/SoundMan.h"

namespace
{
// The team logic, when there is one and the team is one of its four.
TeamLogic* TeamsFor(uint32_t team)
{
    TeamLogic* teams = TeamLogic::Get();
    return teams != nullptr && team < TeamLogic::kMaxTeams ? teams : nullptr;
}
} // namespace

void CraftingTask::Reset()
{
    m_mode = kMode_Craft;
    m_team = 0;
    m_recipe = CraftingRecipe();
    m_turns = 0;
    m_requestId = 0;
}

void CraftingTask::Start(uint32_t mode, const CraftingRecipe& recipe, bool withoutEffects)
{
    // The team and request id are left as they were, so the manager can set them on its prediction
    // before starting it.
    m_mode = mode;
    m_recipe = recipe;
    m_turns = recipe.GetTurnsToCraft();
    if (withoutEffects)
        return;
    const uint32_t equipment = m_recipe.GetEquipment();
    if (TeamLogic* teams = TeamsFor(m_team))
    {
        if (m_mode == kMode_Dismantle)
        {
            // The equipment leaves the stock now and the yield arrives only in Complete, so it
            // cannot be used while it is being taken apart.
            teams->RemoveAmmo(m_team, equipment, 1);
            teams->StartCraftEntry(m_team, equipment);
            PostTally(kTally_DismantleStarted);
        }
        else
        {
            CraftingIngredients cost;
            m_recipe.GetIngredients(&cost);
            teams->RemoveIngredients(m_team, cost);
            teams->StartCraftEntry(m_team, equipment);
            PostTally(kTally_CraftStarted);
        }
    }
    SayStarted();
}

void CraftingTask::Cancel()
{
    // An unloaded recipe means there is nothing to return. GoIdle leaves one behind, so a second
    // cancel gives nothing back twice.
    if (!m_recipe.IsLoaded())
        return;
    // Has to come before GoIdle, which wipes the mode and recipe that say what to return.
    GiveBack();
    GoIdle();
}

// The team and request id stay: the task is still the team's.
void CraftingTask::GoIdle()
{
    m_mode = kMode_Craft;
    m_recipe = CraftingRecipe();
    m_turns = 0;
}

void CraftingTask::GiveBack()
{
    TeamLogic* teams = TeamsFor(m_team);
    if (teams == nullptr)
        return;
    const uint32_t equipment = m_recipe.GetEquipment();
    if (m_mode == kMode_Dismantle)
        teams->AddAmmo(m_team, equipment, 1);
    else
    {
        CraftingIngredients cost;
        m_recipe.GetIngredients(&cost);
        // The whole cost comes back however many turns have passed.
        teams->AddIngredients(m_team, cost);
    }
    teams->CancelCraftEntry(m_team, equipment);
}

void CraftingTask::TurnTick()
{
    // Keeps the unsigned count of an idle task from wrapping. A job of 2 turns goes to 1 on the
    // first tick, and on the second reaches 0 and completes within that same call.
    if (m_turns == 0)
        return;
    if (--m_turns == 0)
        Complete();
}

// Whatever the start was (a prediction's has no effects), the completion always has them.
void CraftingTask::Complete()
{
    if (!m_recipe.IsLoaded())
        return;
    const uint32_t equipment = m_recipe.GetEquipment();
    const bool crafted = m_mode != kMode_Dismantle;
    if (TeamLogic* teams = TeamsFor(m_team))
    {
        if (crafted)
        {
            teams->AddAmmo(m_team, equipment, 1);
            teams->SetLastCraftedEquip(m_team, equipment);
        }
        else
        {
            CraftingIngredients yield;
            m_recipe.GetDismantleYield(&yield);
            teams->AddIngredients(m_team, yield);
        }
        teams->CompleteCraftEntry(m_team, equipment);
        teams->RemoveCraftedEntry(m_team, equipment);
    }
    if (crafted)
        if (ProfileMan* profiles = ProfileMan::GetInstance())
            profiles->OnWeaponCrafted(m_team, equipment);
    // Reads the equipment from the recipe, so it must run before GoIdle at the end.
    PostTally(crafted ? kTally_CraftCompleted : kTally_DismantleCompleted);
    Skurl* creature = nullptr;
    const XVector2f at = FindEffectsPosition(m_team, &creature);
    SoundMan::PlaySoundAt(crafted ? "Skurls/HUD/Crafting_Complete" : "Skurls/HUD/Crafting_Dismantle_Complete", at);
    if (creature != nullptr && creature->GetPoser() != nullptr)
        creature->GetPoser()->PlayCraftingClip();
    GoIdle();
}

void CraftingTask::PostTally(uint32_t action) const
{
    TallyMan* tally = TallyMan::GetInstance();
    if (tally == nullptr)
        return;
    TallyCraftEvent event;
    event.m_Kind = int32_t(action);
    event.m_EquipIndex = int32_t(m_recipe.GetEquipment());
    event.m_TeamIndex = int32_t(m_team);
    // The team whose turn it is, which need not be the team that owns the job.
    event.m_CurrentTeamIndex = BaseTurnStats::GetCurrentTeam();
    tally->PostCraftingEvent(event);
}

void CraftingTask::SayStarted() const
{
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    if (commentary == nullptr)
        return;
    Gui::Text line(commentary->GetRandomText(kCommentary_Crafting));
    line.ReplaceToken("TeamName", CommentaryTeamName(m_team));
    commentary->AddMessage(line.CStr(), false);
}

// A start always copies a loaded recipe with its turns: an active task without one would keep the
// team busy for its count and no cancel could end it.
bool CraftingTask::IsWellFormed(uint32_t team) const
{
    return (m_mode == kMode_Craft || m_mode == kMode_Dismantle) && m_team == team && m_recipe.IsWellFormed() &&
           (!IsActive() || m_recipe.IsLoaded());
}

Skurl* CraftingTask::FindEffectsCreature(uint32_t team)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls == nullptr)
        return nullptr;
    // The cast yields null when the current one is not a Skurl, and the search then goes on to the
    // team's next creature.
    Skurl* current = dynamic_cast<Skurl*>(skurls->GetCurrentSkurl());
    if (current != nullptr && current->GetTeamIndex() == int32_t(team))
        return current;
    const TeamLogic* teams = TeamsFor(team);
    // A negative index means no next creature; it is tested before the cast to unsigned, which
    // would turn -1 into a huge index.
    const int32_t next = teams != nullptr ? teams->GetNextSkurl(team) : -1;
    Skurl* nextCreature = next >= 0 ? dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(next))) : nullptr;
    return nextCreature != nullptr ? nextCreature : current;
}

XVector2f CraftingTask::FindEffectsPosition(uint32_t team, Skurl** creature)
{
    Skurl* chosen = FindEffectsCreature(team);
    if (creature != nullptr)
        *creature = chosen;
    SkurlMan* skurls = SkurlMan::GetInstance();
    // The caller may receive a creature and still get the origin: the team's next creature can be
    // found while nobody is current.
    const bool anyCurrent = skurls != nullptr && skurls->GetCurrentSkurl() != nullptr;
    return anyCurrent && chosen != nullptr ? chosen->GetWorldPosition() : XVector2f{0.0f, 0.0f};
}
