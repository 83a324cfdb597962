// The think family: what the turn does, in the order the computer player thinks it. The
// expensive work (the movement search, the shot tests) is stepped at most once a logic frame;
// every other command here is cheap and lets the think loop go on.
#include "Skurls/AI/AITurnCommands.h"

#include <algorithm>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIThinkSteps.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"

using namespace AIThinkSteps;

namespace
{
// What ForbidUtilities takes out of the draw: both jet packs and the rope.
constexpr uint32_t kForbiddenUtilities[] = {7, 39, 25};
// The longest a search may take, and a retreat's searches.
constexpr float kMostSearchSecs = 15.0f;
constexpr float kQuickRetreatSecs = 2.0f;
constexpr float kFullRetreatSecs = 8.5f;
// Passed with kBudget_Fixed, so unlike the two retreat limits it is not cut down by the time
// already spent searching.
constexpr float kDynamiteSecs = 5.0f;
// Time kept back from the turn for the shot itself.
constexpr float kShotReserveSecs = 1.5f;

// The plan below FindBestShot and RedoFindBestShot's first commands, bottom first.
void PushTests(AIPlanStack& plan)
{
    // Last pushed runs first: PickEquip, TestSkurlSelect, TestSkipGo, then ChooseShot. The choice
    // has to stay at the bottom, since it picks among the shots the other three have tested.
    Push(plan, kAICommand_Think_ChooseShot);
    Push(plan, kAICommand_Think_TestSkipGo);
    Push(plan, kAICommand_Think_TestSkurlSelect);
    Push(plan, kAICommand_Think_PickEquip);
}

AIMoveScoring ScoringFor(AIProcessor& processor)
{
    return AIMoveScoring(processor.GetMoveSearch(), processor.GetCurrentSkurl());
}

// The retreat and shot scorings keep away from where the chosen shot's blast comes to rest.
AIMoveScoring ScoringAwayFromShot(AIProcessor& processor)
{
    // With no chosen shot the scoring goes back without a planned shot, so callers need no check.
    // Otherwise the planned damage is the larger of the two terms, not their sum: 30 to enemies
    // and 45 to vehicles gives 45.
    AIMoveScoring scoring = ScoringFor(processor);
    AIShotMan* shots = AIShotMan::GetInstance();
    if (const AIShot* chosen = shots != nullptr ? shots->GetChosenShot() : nullptr)
        scoring.SetPlannedShot(chosen, std::max(chosen->terms.enemyDamage, chosen->terms.vehicleDamage));
    return scoring;
}

float MoveCharacterValue(AIProcessor& processor, AIMoveCharacterKey key)
{
    return processor.GetMoveSearch().GetCharacter().Get(key);
}
} // namespace

float AITurnCommands::GetFullSearchBudget(const AIProcessor& processor)
{
    // With a 60 second turn, a clock at 10 leaves 48.5 and is cut to 15, a clock at 50 gives 8.5,
    // and a clock at 59 gives -0.5, raised to 0.
    const float left =
        float(MatchSpec::GetTurnTimeSecs()) - processor.GetState().turnClock - kShotReserveSecs;
    return std::clamp(left, 0.0f, kMostSearchSecs);
}

// Runs the command on top of the plan. A finished command must be popped, here or in its helper,
// or it is dispatched again; sliced work relies on this by staying on top until it is done. Cases
// that push follow-ups pop themselves first, because Pop takes from the top.
void AITurnCommands::DoThink(AIProcessor& processor)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    AIShotMan* shots = AIShotMan::GetInstance();
    switch (plan.Peek(0))
    {
    case kAICommand_Think_Reset:
        ThinkReset(processor);
        break;
    case kAICommand_Think_Search:
        // Search returns true once, after popping its own command, so the nodes are scored a
        // single time and not on each slice. A search that ends on its start also returns true.
        if (Search(processor, kBudget_CountElapsed, GetFullSearchBudget(processor)))
            ScoringFor(processor).ScoreNodesForSafety();
        break;
    case kAICommand_Think_NoSearch:
        NoSearch(processor);
        break;
    case kAICommand_Think_PickEquip:
        PickEquip(processor);
        break;
    case kAICommand_Think_TestSkipGo:
        plan.Pop(1);
        // Runs after PickEquip has emptied off the plan, so a count of zero means that the tests
        // turned up no shot.
        if (shots == nullptr || shots->GetShotCount() == 0)
            PushEquipTest(plan, kEquip_SkipGo, "kEquip_SkipGo");
        break;
    case kAICommand_Think_TestSkurlSelect:
    {
        plan.Pop(1);
        const TeamLogic* teams = TeamLogic::Get();
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        // The sign of the team is checked before the cast, as -1 would turn into a huge index.
        if (!state.skurlSelectDone && teams != nullptr && team >= 0 &&
            teams->IsEquipAvailable(uint32_t(team), kEquip_SkurlSelect, true))
            PushEquipTest(plan, kEquip_SkurlSelect, "kEquip_SkurlSelect");
        break;
    }
    // The equipment id lies in the plan just beneath the command, which is why TestEquip pops two
    // entries when it ends.
    case kAICommand_Think_TestEquip:
        TestEquip(processor, plan.Peek(-1));
        break;
    case kAICommand_Think_ForbidUtilities:
        plan.Pop(1);
        for (uint32_t equip : kForbiddenUtilities)
            processor.GetWeaponTuning().ForbidEquip(equip);
        break;
    case kAICommand_Think_FindBestShot:
        plan.Pop(1);
        PushTests(plan);
        // The flag leaves out one search only: it is cleared below, so the next FindBestShot
        // searches again.
        if (!state.searchSkipped)
            Push(plan, kAICommand_Think_Search);
        Push(plan, kAICommand_Think_Reset);
        Push(plan, kAICommand_Think_Start);
        state.searchSkipped = false;
        break;
    case kAICommand_Think_RedoFindBestShot:
        plan.Pop(1);
        PushTests(plan);
        // Takes the place of Search: the nodes are rebuilt from where the creature stands, with no
        // time budget.
        Push(plan, kAICommand_Think_NoSearch);
        Push(plan, kAICommand_Think_Reset);
        Push(plan, kAICommand_Think_Start);
        break;
    case kAICommand_Think_FindNextShot:
    {
        // During the turn, Search cuts its budget to zero once this credit is used up, so a
        // follow-up shot needs a fresh share. It is added to whatever is left over.
        state.moveThinkingCredit += MoveCharacterValue(processor, kAIChar_MoveThinkingSecsAfterFirstShot);
        plan.Pop(1);
        const AIShot* chosen = shots != nullptr ? shots->GetChosenShot() : nullptr;
        Push(plan, kAICommand_Think_ChooseShot);
        // The id is read now, while the plan is being built; the Reset pushed above it calls
        // ResetShots before this test runs. Only this equipment is tested again, as no PickEquip
        // is pushed.
        PushEquipTest(plan, chosen != nullptr ? chosen->equip : kEquip_Nothing, "pBestShot->EquipID");
        Push(plan, kAICommand_Think_Search);
        Push(plan, kAICommand_Think_Reset);
        Push(plan, kAICommand_Think_Start);
        break;
    }
    case kAICommand_Think_CrateSearch:
        if (Search(processor, kBudget_CountElapsed, GetFullSearchBudget(processor)))
        {
            // Search has already popped the crate command, so the walk and the hotseat cancel take
            // its place, the cancel running first.
            ScoringFor(processor).ScoreCrateWalk();
            Push(plan, kAICommand_Move_CrateWalk);
            Push(plan, kAICommand_Pad_CancelHotseat);
        }
        break;
    case kAICommand_Think_ReachedCrate:
        state.moveThinkingCredit += MoveCharacterValue(processor, kAIChar_MoveThinkingSecsAfterCrate);
        plan.Pop(1);
        break;
    case kAICommand_Think_AssessSituation:
        AssessSituation(processor);
        break;
    case kAICommand_Think_Start:
        plan.Pop(1);
        state.shotCommitted = false;
        state.adjustAimActive = false;
        break;
    case kAICommand_Think_RetreatQuick:
        RetreatQuick(processor);
        break;
    case kAICommand_Think_RetreatFull:
        RetreatFull(processor);
        break;
    case kAICommand_Think_Dynamite:
        // Phase 3 has to be set before Search, which otherwise zeroes the budget in a turn that is
        // short of credit or time.
        if (shots != nullptr)
            shots->SetShotPhase(3);
        // The result can be ignored: Search pops the command itself, and the scoring is a plan
        // command of its own.
        Search(processor, kBudget_Fixed, kDynamiteSecs);
        break;
    case kAICommand_Think_ScoreDynamiteWalk:
        plan.Pop(1);
        ScoringAwayFromShot(processor).ScoreNodesForRetreat();
        break;
    case kAICommand_Think_ChooseShot:
        if (shots != nullptr)
        {
            const AIMan* service = AIMan::GetInstance();
            shots->PickShot(service != nullptr ? service->GetWeightSet() : 0u);
        }
        plan.Pop(1);
        break;
    default:
        // An unassigned code of the family is left where it is.
        break;
    }
}

// Prepares a round of shot tests: targets first, then an empty shot list, then the candidates that
// PickEquip draws from. With no targets it clears the whole plan, including the tests queued
// below, and leaves the earlier shots as they were.
void AITurnCommands::ThinkReset(AIProcessor& processor)
{
    AITurnState& state = processor.GetState();
    processor.GetPlan().Pop(1);
    state.shotCommitted = false;
    state.adjustAimActive = false;
    AIShotMan* shots = AIShotMan::GetInstance();
    if (shots == nullptr || !shots->BuildTargetList())
    {
        // Nobody left to shoot at: the turn has nothing more to think.
        processor.GetPlan().Clear();
        return;
    }
    shots->ResetShots();
    processor.GetWeaponTuning().BuildCandidates();
}

void AITurnCommands::NoSearch(AIProcessor& processor)
{
    processor.GetPlan().Pop(1);
    const SearchOrigin at = GetSearchOrigin(processor.GetCurrentSkurl());
    // Nothing is sliced here, so the scoring can follow in the same call.
    processor.GetMoveSearch().StartUntimed(at.enterableVehicle, at.vehicle, at.x, at.y, at.angle);
    ScoringFor(processor).ScoreNodesForSafety();
}

void AITurnCommands::RetreatQuick(AIProcessor& processor)
{
    if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->SetShotPhase(3);
    AISimulationManager* simulation = processor.GetSimulation();
    // The flag is off only while this slice runs. It is set back at the end whether or not the
    // search has finished, so it does not stay off between frames.
    if (simulation != nullptr)
        simulation->SetWorldGadgetFlag(false);
    if (Search(processor, kBudget_CountElapsed, std::min(GetFullSearchBudget(processor), kQuickRetreatSecs)))
    {
        AIPlanStack& plan = processor.GetPlan();
        // Pushed first so that it runs last: after the wait and the step away if these are added
        // below, or else directly.
        Push(plan, kAICommand_Think_RetreatFull);
        ScoringAwayFromShot(processor).ScoreNodesForShot();
        // Standing where the shot may land or a grenade may roll: step away at once.
        const AIMoveNode* start = processor.GetMoveSearch().GetNode(0);
        if (start != nullptr && (start->details.values[kAIChar_ExplosionRiskScore] < 0.0f ||
                                 start->details.values[kAIChar_GrenadeTrapRiskScore] < 0.0f))
        {
            Push(plan, kAICommand_Move_RetreatWalk);
            Push(plan, kAICommand_Wait_SkurlIdle);
        }
    }
    if (simulation != nullptr)
        simulation->SetWorldGadgetFlag(true);
}

void AITurnCommands::RetreatFull(AIProcessor& processor)
{
    if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->SetShotPhase(3);
    AISimulationManager* simulation = processor.GetSimulation();
    if (simulation != nullptr)
        simulation->SetWorldGadgetFlag(false);
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const float retreat = turn != nullptr ? turn->GetRetreatTime() : 0.0f;
    // Counted from the retreat time, not the turn clock: 5 seconds gives 3.5, 12 gives 8.5 after
    // the cap, and 1 second or missing turn stats give 0.
    const float budget = std::min(std::max(retreat - kShotReserveSecs, 0.0f), kFullRetreatSecs);
    if (Search(processor, kBudget_CountElapsed, budget))
    {
        ScoringAwayFromShot(processor).ScoreNodesForRetreat();
        // The walk lies under the wait, so the creature comes to rest before it sets off.
        Push(processor.GetPlan(), kAICommand_Move_RetreatWalk);
        Push(processor.GetPlan(), kAICommand_Wait_SkurlIdle);
    }
    if (simulation != nullptr)
        simulation->SetWorldGadgetFlag(true);
}
