// The think family's sliced work: the movement search, the equipment picking and its shot tests,
// and the creature select at the turn's start. Each slice runs at most one expensive step and
// picks up where the last one stopped.
#include <algorithm>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIThinkSteps.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace AIThinkSteps;

namespace
{
// The think commands enter a command when it is not the one the think loop dispatched before;
// the move, wait, pad and shot commands' own entering check (the command table's member) is
// kept by their step scope, which the think loop never opens, so it would read another
// command's step.
bool IsThinkEntering(const AIProcessor& processor)
{
    const AITurnState& state = processor.GetState();
    return state.previousCommand != state.currentCommand;
}

// A plan that searches no more moves; 1e-9 s of credit counts as none.
constexpr float kNoCredit = 1e-9f;
// Picking leaves the longest move this much time to be walked before the shot.
constexpr float kMoveMarginSecs = 3.5f;
} // namespace

bool AITurnCommands::Search(AIProcessor& processor, uint32_t budgetMode, float budgetSecs)
{
    AITurnState& state = processor.GetState();
    const AIShotMan* shots = AIShotMan::GetInstance();
    const uint32_t phase = shots != nullptr ? shots->GetShotPhase() : 0u;
    if (state.inTurn && phase != 3 &&
        (state.moveThinkingCredit < kNoCredit || TurnTimeLeft() < state.timeLeftThreshold))
        budgetSecs = 0.0f;
    AIMoveSearch& search = processor.GetMoveSearch();
    if (IsThinkEntering(processor))
    {
        state.searchStartTime = GameNow();
        const SearchOrigin at = GetSearchOrigin(processor.GetCurrentSkurl());
        if (search.Start(at.enterableVehicle, at.vehicle, at.x, at.y, at.angle, budgetSecs))
        {
            processor.GetPlan().Pop(1);
            AIMan::Trace("[Search] Aborted on start! tMaxMoveSec was: %.3fsecs\n", double(budgetSecs));
            return true;
        }
    }
    for (bool first = true;; first = false)
    {
        if (IsThinkStepSpent(first))
            return false;
        const float elapsed = GameNow() - state.searchStartTime;
        const float remaining =
            budgetMode == kBudget_CountElapsed ? std::max(budgetSecs - elapsed, 0.0f) : budgetSecs;
        if (search.Update(remaining))
            break;
    }
    processor.GetPlan().Pop(1);
    AIMan::Trace("[Search] Search finished after %.3fsecs! tMaxMoveSecs was: %.3fsecs\n",
                 double(GameNow() - state.searchStartTime), double(budgetSecs));
    return true;
}

void AITurnCommands::TestEquip(AIProcessor& processor, uint32_t equip)
{
    AITurnState& state = processor.GetState();
    AIShotMan* shots = AIShotMan::GetInstance();
    bool tested = shots != nullptr;
    if (tested && IsThinkEntering(processor) && shots->BeginShotTests(equip))
        tested = false;
    if (tested)
    {
        const float left = state.inTurn ? TurnTimeLeft() : 0.0f;
        const bool startNew = left >= state.timeLeftThreshold || shots->GetShotCount() == 0;
        for (bool first = true;; first = false)
        {
            if (IsThinkStepSpent(first))
                return;
            if (shots->UpdateShotTests(equip, startNew))
                break;
        }
    }
    processor.GetPlan().Pop(2);
    // A follow-up shot with nothing to fire: the plan starts over from the creature's place.
    if (shots != nullptr && shots->GetShotPhase() == 1 && shots->NoShotFound())
        processor.RedoPlan();
}

void AITurnCommands::PickEquip(AIProcessor& processor)
{
    AITurnState& state = processor.GetState();
    AIShotMan* shots = AIShotMan::GetInstance();
    const float left = TurnTimeLeft();
    const float most = shots != nullptr ? shots->GetMaxTestingTime() : 0.0f;
    if (IsThinkEntering(processor))
    {
        if (state.pickStartTime == -1.0f)
            state.pickStartTime = left;
        const float longest = processor.GetMoveSearch().GetLongestTime();
        state.timeLeftThreshold = longest + kMoveMarginSecs;
        AIMan::Trace("[kAICommand_Think_PickEquip] MaxShotTestingTimeSeconds: %.3fsecs -- longest move time: "
                     "%.3fsecs -- time left now: %.3fsecs -- DEADLINE: %.3fsecs left.\n",
                     double(most), double(longest), double(left), double(state.timeLeftThreshold));
    }
    const uint32_t found = shots != nullptr ? shots->GetShotCount() : 0u;
    bool over =
        state.inTurn && ((left < state.timeLeftThreshold && found != 0) || state.pickStartTime - left > most);
    if (!over && shots != nullptr)
    {
        (void)shots->GetAverageScore();
        over = shots->HasEnoughGoodShots();
    }
    if (!over)
    {
        uint32_t equip = 0;
        if (!processor.GetWeaponTuning().DrawCandidate(&equip))
        {
            PushEquipTest(processor.GetPlan(), equip, "EquipID");
            return;
        }
        // Before the turn's first step nothing can have been tried: try the list once more.
        if (state.turnClock < kTurnStartClock && found == 0)
        {
            processor.GetWeaponTuning().BuildCandidates();
            return;
        }
    }
    processor.GetPlan().Pop(1);
    state.pickStartTime = -1.0f;
}

void AITurnCommands::AssessSituation(AIProcessor& processor)
{
    AITurnState& state = processor.GetState();
    AIPlanStack& plan = processor.GetPlan();
    state.shotCommitted = false;
    state.adjustAimActive = false;
    plan.Pop(1);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    if (state.skurlSelectDone || team < 0 || team >= int32_t(AIMan::kTeams) ||
        !MatchSpec::IsTeamSkurlSelectEnabled(uint32_t(team)))
        return;
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Pad_ReleaseSkurlSelectSelect);
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Pad_PressSkurlSelectSelect);
    Push(plan, kAICommand_Wait_OneSecond);
    AIShotMan* shots = AIShotMan::GetInstance();
    if (shots == nullptr || !shots->BuildTargetList())
        return;
    state.skurlSelectReady = true;
    PushSkurlCycle(processor);
    Push(plan, kAICommand_Wait_SkurlSelectReady);
    Push(plan, kAICommand_Pad_CancelHotseat);
}

void AITurnCommands::PushSkurlCycle(AIProcessor& processor)
{
    Skurl* self = processor.GetCurrentSkurl();
    const AIShotMan* shots = AIShotMan::GetInstance();
    SkurlMan* skurls = SkurlMan::GetInstance();
    SkurlSelectHelper* helper = processor.GetSelectHelper();
    if (self == nullptr || shots == nullptr || skurls == nullptr || helper == nullptr)
        return;
    XVector2f targets[AIShotMan::kMaxTargets];
    const uint32_t count = std::min(shots->GetTargetCount(), AIShotMan::kMaxTargets);
    for (uint32_t i = 0; i < count; ++i)
        targets[i] = shots->GetTargetPosition(i);
    const int32_t best = AIMoveScoring(processor.GetMoveSearch(), self).ChooseSkurl(targets, count);
    Skurl* chosen = best >= 0 ? dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(best))) : nullptr;
    const int32_t member = self->GetTeamMemberIndex();
    if (chosen == nullptr || chosen->GetTeamMemberIndex() == member)
        return;
    AITurnState& state = processor.GetState();
    AIPlanStack& plan = processor.GetPlan();
    state.skurlSelectDone = true;
    helper->Begin(self->GetTeamIndex(), member);
    const int32_t steps = helper->StepTo(chosen->GetTeamMemberIndex());
    for (int32_t i = 0; i < steps; ++i)
    {
        Push(plan, kAICommand_Pad_ReleaseSkurlSelectCycle);
        Push(plan, kAICommand_Wait_OneSecond);
        Push(plan, kAICommand_Pad_PressSkurlSelectCycle);
    }
    Push(plan, kAICommand_Wait_OneSecond);
    helper->End();
}
