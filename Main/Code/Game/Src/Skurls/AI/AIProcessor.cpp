/*
 * Runs a computer player's turn as a stack of commands, of which the top one is current. StartTurn
 * lays the opening plan, Think carries out thinking commands within a step budget, and FrameUpdate
 * carries out waits, moves, pad presses and shots through the same handlers. Both tell
 * ChangeCommand of the top command first, so that the simulation holds the right kind of worlds.
 * When a plan fails, RedoPlan clears it and builds a shorter one from the shot phase. The turn
 * state is shared by all of these, and -1 marks its times as unset.
 */
#include "Skurls/AI/AIProcessor.h"

#include <algorithm>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
// Gives 0 without a task manager, so a deadline made and tested then compares equal times.
float GameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// A skurl with its explosion scheduled counts as dead already, so no command is run for it while
// it waits to go off.
bool IsDeadOrDying(Skurl& skurl)
{
    return skurl.IsDead() || skurl.IsExplosionScheduled();
}

// Gadget kinds never shown while tested: the strikes, the homing weapons, the turn skip, the
// creature select, the teleport, the girder and the big strike.
bool IsShownGadgetKind(uint32_t kind)
{
    switch (kind)
    {
    case 3:
    case 4:
    case 13:
    case 14:
    case 16:
    case 19:
    case 20:
        return false;
    default:
        return true;
    }
}

// A helper made by class id; the pointer takes over the one reference it is made with.
template <class T> void MakeHelper(HuxPtr<T>& helper, const CLSID& classId, const char* what)
{
    // The class passed here is what the static cast below relies on.
    HuxPtr<TaskObject> task = CreateTaskOfKind(classId, T::GetStaticClass(), "AIProcessor", what);
    helper.Attach(static_cast<T*>(task.Detach()));
}

void Push(AIPlanStack& plan, AICommand command)
{
    plan.Push(command, GetAICommandName(command));
}
} // namespace

// Handlers are set to the processor's own turn commands from the start, so m_pHandlers is valid
// before anyone calls SetHandlers.
AIProcessor::AIProcessor(AIMan* service)
    : m_pService(service), m_pTurnCommands(std::make_unique<AITurnCommands>())
{
    m_pHandlers = m_pTurnCommands.get();
    m_input.Initialise();
    m_weaponTuning.Load();
    MakeHelper(m_pFuseHelper, CLSID_FuseTimeHelper, "fuse-time helper");
    if (m_pFuseHelper)
    {
        m_pFuseHelper->Initialise();
        m_pFuseHelper->ResetInput();
    }
    MakeHelper(m_pSelectHelper, CLSID_SkurlSelectHelper, "creature selection");
    if (m_pSelectHelper)
    {
        // Initialising clears the selection: idle, no team, no member.
        m_pSelectHelper->Initialise();
        // A fresh task is neither paused nor frozen: resuming only sets the running bit.
        m_pSelectHelper->Resume();
    }
    // A missing key leaves 0: no delay between shows, the hot seat handed back at once.
    GameVars::ToFloat("?AIEquipSwapDelay", &m_equipSwapDelay);
    GameVars::ToFloat("?AIHotSeatTimeOut", &m_hotSeatTimeOut);
}

// Defaulted here, where the types held by the unique pointers are complete, as deleting them
// requires.
AIProcessor::~AIProcessor() = default;

// Builds the search on first use and again whenever the simulation manager changes. A reference
// from an earlier call must not be kept across such a change.
AIMoveSearch& AIProcessor::GetMoveSearch()
{
    AISimulationManager* simulation = GetSimulation();
    if (!m_pMoveSearch || m_pMoveSearch->GetSimulation() != simulation)
    {
        // The old search's jobs stand on the old manager's worlds: it goes first.
        m_pMoveSearch.reset();
        // Assigning alone would build the new search before destroying the old one, hence the
        // separate reset above.
        m_pMoveSearch = std::make_unique<AIMoveSearch>(simulation);
    }
    return *m_pMoveSearch;
}

// The override wins. Otherwise the manager's current creature is used, and the cast gives null if
// it is not a Skurl.
Skurl* AIProcessor::GetCurrentSkurl() const
{
    if (m_pSkurlOverride != nullptr)
        return m_pSkurlOverride;
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? dynamic_cast<Skurl*>(skurls->GetCurrentSkurl(-1)) : nullptr;
}

// Null selects the empty handlers, so m_pHandlers can be called without a test. The caller keeps
// ownership of what it passes.
void AIProcessor::SetHandlers(AICommandHandlers* handlers)
{
    m_pHandlers = handlers != nullptr ? handlers : &m_emptyHandlers;
}

void AIProcessor::UseTurnCommands()
{
    m_pHandlers = m_pTurnCommands.get();
}

// Null goes back to the shared manager. The move search follows at its next GetMoveSearch call.
void AIProcessor::UseSimulationManager(AISimulationManager* simulation)
{
    m_pSimulationOverride = simulation;
}

AISimulationManager* AIProcessor::GetSimulation() const
{
    return m_pSimulationOverride != nullptr ? m_pSimulationOverride : AISimulationManager::GetInstance();
}

// The range is tested before the cast, so having no current team simply gives false.
bool AIProcessor::IsCurrentTeamComputer() const
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 && team < int32_t(AIMan::kTeams) && MatchSpec::IsTeamComputer(uint32_t(team));
}

// ---- the turn ----

void AIProcessor::WriteBanner(Skurl* skurl)
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const bool known = team >= 0 && team < int32_t(AIMan::kTeams);
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const uint32_t level = m_pService != nullptr ? m_pService->GetCpuLevel() : AIMan::kLevelUnresolved;
    const XString character = known ? MatchSpec::GetTeamAICharacter(uint32_t(team)) : XString();
    const XString teamName = known ? MatchSpec::GetTeamName(uint32_t(team)) : XString();
    const XString skurlName = skurl != nullptr ? skurl->GetDebugName() : XString();
    AIMan::Trace("\n=============================================================\n");
    AIMan::Trace("AI takes turn!\n");
    AIMan::Trace("Build: %s[%d]\n", GetBuildTag(), int32_t(GetBuildNumber()));
    AIMan::Trace("Turn: %d -- Round Time: %.3fsecs --\n", int32_t(BaseTurnStats::GetTurnNumber()),
                 round != nullptr ? double(round->GetRoundTime()) : 0.0);
    AIMan::Trace("My CPU character is level #%d, which is called '%s'\n", int32_t(level), static_cast<const char*>(character));
    AIMan::Trace("I am team '%s' (#%d)\n", static_cast<const char*>(teamName), team);
    AIMan::Trace("I am controlling skurl '%s' (#%d)\n", static_cast<const char*>(skurlName),
                 skurl != nullptr ? skurl->GetSkurlIndex() : -1);
    AIMan::Trace("=============================================================\n\n");
}

// Lays the turn's opening plan and forgets the last turn's state. The state must be replaced
// before the threshold, the thinking credit and the hot-seat deadline are written, or they would
// be lost with it.
void AIProcessor::StartTurn()
{
    Skurl* skurl = GetCurrentSkurl();
    WriteBanner(skurl);
    // A turn starts from nothing of the last one: no world is begun here, so the last turn's
    // kind is let go, and its commands and picking and show times are forgotten, as a processor
    // made afresh after a load has them. The turn logic's marks are kept.
    if (AISimulationManager* simulation = GetSimulation())
        simulation->ReleaseKind(false);
    AITurnState fresh;
    fresh.inHotSeat = m_state.inHotSeat;
    fresh.inTurn = m_state.inTurn;
    m_state = fresh;
    AIShotMan* shots = AIShotMan::GetInstance();
    if (skurl != nullptr)
        skurl->SetThoughtRequest(kThought_Thinking, true);
    // Phase 0 means no shot has been fired, and makes RedoPlan start from the full shot search.
    if (shots != nullptr)
        shots->SetShotPhase(0);
    ReleaseAllInputs();
    if (shots != nullptr)
    {
        shots->ResetShots();
        m_state.timeLeftThreshold = shots->GetTimeOutSecsLeft();
    }
    m_state.moveThinkingCredit = GetMoveSearch().GetMoveThinkingSecs();
    // Pushed bottom first, so it runs as reset, assess, crate search, find the best shot, end the
    // hot seat, take the shot.
    m_plan.Clear();
    Push(m_plan, kAICommand_Shot_TakeShot);
    Push(m_plan, kAICommand_Pad_CancelHotseat);
    Push(m_plan, kAICommand_Think_FindBestShot);
    Push(m_plan, kAICommand_Think_CrateSearch);
    Push(m_plan, kAICommand_Think_AssessSituation);
    Push(m_plan, kAICommand_Think_Reset);
    if (shots != nullptr)
        shots->PerformCrafting(BaseTurnStats::GetCurrentTeam());
    // With a time-out of 5 and a game time of 100 the deadline is 105, and FrameUpdate asks for
    // the hot seat to end from then on.
    m_state.hotSeatDeadline = GameTime() + m_hotSeatTimeOut;
}

void AIProcessor::EndTurn()
{
    AIMan::Trace("AI turn ended\n");
    ResetPlan();
}

// Keeps the simulation's kind in step with the command about to run. Entering thinking selects a
// kind, leaving it releases the kind, and moving between two thinks of different kinds does both.
// It does not record the command: the callers set previousCommand once it has been dealt with.
void AIProcessor::ChangeCommand(uint32_t command)
{
    const int32_t previous = m_state.previousCommand;
    // A command that stays on top for many frames keeps its kind instead of selecting it again
    // each time.
    if (int32_t(command) == previous)
        return;
    const bool wasThink = previous >= 0 && IsAIThinkCommand(uint32_t(previous));
    const bool isThink = IsAIThinkCommand(command);
    AISimulationManager* simulation = GetSimulation();
    if (simulation == nullptr)
        return;
    if (isThink && !wasThink)
        simulation->SelectKind(GetAIThinkKind(command));
    else if (isThink && GetAIThinkKind(command) != GetAIThinkKind(uint32_t(previous)))
    {
        // The old kind is released before the new one is selected.
        simulation->ReleaseKind(false);
        simulation->SelectKind(GetAIThinkKind(command));
    }
    else if (!isThink && wasThink)
        simulation->ReleaseKind(false);
}

// Runs thinking commands one after another until the step budget is spent, the plan is empty or
// another sort of command is on top. It returns the logic step on every path.
float AIProcessor::Think()
{
    if (m_plan.IsEmpty())
        return kLogicStep;
    Skurl* skurl = GetCurrentSkurl();
    if (skurl == nullptr || IsDeadOrDying(*skurl))
    {
        ResetPlan();
        return kLogicStep;
    }
    for (;;)
    {
        const uint32_t command = m_plan.Peek(0);
        m_state.currentCommand = int32_t(command);
        ChangeCommand(command);
        if (!IsAIThinkCommand(command))
        {
            // Not handled here; the per-frame update takes it with the change already made.
            m_state.previousCommand = int32_t(command);
            break;
        }
        AISimulationManager* simulation = GetSimulation();
        // Handlers run between begin and end of all worlds, so each thinking step is bracketed by
        // the pair.
        if (simulation != nullptr)
            simulation->BeginAllWorlds();
        m_pHandlers->DoThink(*this);
        // The handler may have let the manager go (the round closing): look it up again.
        if (AISimulationManager* after = GetSimulation())
            after->EndAllWorlds();
        // Recorded after the handler, which may have pushed or popped: this is the command that
        // ran, not the new top.
        m_state.previousCommand = int32_t(command);
        // Without a service every command is a frame's last.
        const bool spent = m_pService == nullptr || m_pService->ConsumeThinkStep();
        if (spent || m_plan.IsEmpty())
        {
            // One step is taken off per call, not per command, and the credit stops at 0.
            m_state.moveThinkingCredit = std::max(m_state.moveThinkingCredit - kLogicStep, 0.0f);
            break;
        }
    }
    return kLogicStep;
}

// Carries out the top command unless it is a thinking one, for which it only updates what the
// skurl shows. Deadlines are handled first, since they can change which command is on top.
void AIProcessor::FrameUpdate()
{
    // Counts even with an empty plan, because RedoPlan works out the time left in the turn from
    // it.
    m_state.turnClock += kLogicStep;
    if (m_plan.IsEmpty())
        return;
    Skurl* skurl = GetCurrentSkurl();
    if (skurl == nullptr || IsDeadOrDying(*skurl))
    {
        ResetPlan();
        return;
    }
    const float now = GameTime();
    if (m_state.inHotSeat && now >= m_state.hotSeatDeadline)
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->EndOfHotSeatRequested(true);
    // Fires one logic step early, so the press itself falls no later than the deadline.
    if (m_state.fireDeadline != -1.0f && now >= m_state.fireDeadline - kLogicStep)
    {
        // Out of time: straight on to the plan's next fire press.
        m_state.fireDeadline = -1.0f;
        // The press is left on top and so is carried out in this same call.
        while (!m_plan.IsEmpty() && m_plan.Peek(0) != kAICommand_Pad_PressFireBtn)
            m_plan.Pop(1);
        if (m_plan.IsEmpty())
            RedoPlan();
        else
        {
            // The skipped commands may have included releases, so held buttons are let go first
            // and the coming press counts as a new one.
            ReleaseAllInputs();
            SendInputs();
        }
        // Out of turn the new plan is none, and there is no top to read.
        if (m_plan.IsEmpty())
            return;
    }
    const uint32_t command = m_plan.Peek(0);
    m_state.currentCommand = int32_t(command);
    ChangeCommand(command);
    const bool showsThought = !m_state.shotCommitted || command == kAICommand_Think_Dynamite;
    if (!showsThought)
        skurl->ClearThoughtRequests();
    switch (GetAICommandFamily(command))
    {
    case kAIFamily_Think:
        if (showsThought)
        {
            AISimulationManager* simulation = GetSimulation();
            // Taking the events here hands them to the display, and the mask drops those that have
            // no thought to show. Bit n of the rest requests thought n, for n from 0 to 14.
            const uint32_t events = simulation != nullptr ? simulation->TakeEvents() & kShownEventBits : 0u;
            for (uint32_t bit = 0; bit < 15; ++bit)
                if ((events & (1u << bit)) != 0)
                    skurl->SetThoughtRequest(bit, true);
            if (command == kAICommand_Think_RetreatFull || command == kAICommand_Think_Dynamite)
                skurl->SetThoughtRequest(kThought_Retreating, true);
            if (command == kAICommand_Think_Start)
                skurl->SetThoughtRequest(kThought_Thinking, true);
            if (command == kAICommand_Think_TestEquip)
                ShowEquipment(*skurl);
        }
        // Returns before previousCommand is written, as Think records its own commands.
        return;
    case kAIFamily_Wait:
        m_pHandlers->DoWait(*this);
        break;
    case kAIFamily_Move:
        m_pHandlers->DoMove(*this);
        break;
    case kAIFamily_Pad:
        m_pHandlers->DoPad(*this);
        break;
    case kAIFamily_Shot:
        m_pHandlers->DoShot(*this);
        break;
    case kAIFamily_None:
        break;
    default:
        return;
    }
    m_state.previousCommand = int32_t(command);
}

// Puts the equipment being tested in the skurl's hands, but only while it stands or aims and no
// more often than the swap delay allows.
void AIProcessor::ShowEquipment(Skurl& skurl)
{
    const int32_t state = skurl.GetState();
    if (state != kSkurlState_Standing && state != kSkurlState_Aiming)
        return;
    // This entry is an equipment id, not a command, and is checked against the equipment count
    // before any table is read with it.
    const uint32_t equip = m_plan.Peek(-1);
    if (equip >= kEquipCount || !IsShownGadgetKind(GetEquipGadgetKind(equip)))
        return;
    if (!IsWeaponEquip(equip) && !IsUtilityEquip(equip))
        return;
    if (int32_t(equip) == skurl.GetCurrentEquip())
        return;
    const float now = GameTime();
    const AIShotMan* shots = AIShotMan::GetInstance();
    const bool first = m_state.lastEquipShowTime == -1.0f;
    // After the first show, a further one needs the delay to have passed and the equipment to be
    // in the shot table. With a delay of 2 and a last show at 10, nothing changes at 12, only
    // later.
    const bool again = now - m_state.lastEquipShowTime > m_equipSwapDelay && shots != nullptr &&
                       shots->IsEquipInTable(equip);
    if (!first && !again)
        return;
    skurl.RequestCurrentEquip(int32_t(equip), false);
    m_state.lastEquipShowTime = now;
}

// Drops the plan and lays a new one that fits how far the shooting has gone. Out of turn the plan
// stays empty, which FrameUpdate allows for.
void AIProcessor::RedoPlan()
{
    if (m_state.inTurn)
        AIMan::Trace("@@@@@@@@@@@@@@@@ AI ABORTED PLAN!!! @@@@@@@@@@@@@@@@@@ - Formulating another plan...\n");
    else
        AIMan::TraceDetail("[AIProcessor::RedoPlan] Oops, AI lost control (hurt itself?) so can't move any more. "
                           "This is expected.");
    ResetPlan();
    if (!m_state.inTurn)
        return;
    m_state.timeLeftThreshold = 0.0f;
    AIShotMan* shots = AIShotMan::GetInstance();
    const uint32_t phase = shots != nullptr ? shots->GetShotPhase() : 0;
    // The first shot is already under way or done, so only the next one is looked for.
    if (phase == 1 || phase == 2)
    {
        Push(m_plan, kAICommand_Shot_TakeShot);
        Push(m_plan, kAICommand_Think_FindNextShot);
        Push(m_plan, kAICommand_Wait_SkurlIdle);
    }
    else if (phase == 3)
    {
        // Nothing is left to fire in phase 3, so the new plan only waits for the skurl to settle
        // and retreats.
        Push(m_plan, kAICommand_Think_RetreatQuick);
        Push(m_plan, kAICommand_Wait_SkurlIdle);
    }
    else if (phase == 0)
    {
        Push(m_plan, kAICommand_Shot_TakeShot);
        // With a turn of 45 seconds and a clock of 30 the budget is 13.5, so the full search runs.
        // At 44 it would be -0.5, is clamped to 0, and the redo search runs instead. Only being
        // above 0 matters here.
        const float budget =
            std::clamp(float(MatchSpec::GetTurnTimeSecs()) - m_state.turnClock - 1.5f, 0.0f, 15.0f);
        Push(m_plan, budget > 0.0f ? kAICommand_Think_FindBestShot : kAICommand_Think_RedoFindBestShot);
        Push(m_plan, kAICommand_Wait_SkurlIdle);
    }
    if (Skurl* skurl = GetCurrentSkurl())
    {
        skurl->SetThoughtRequest(kThought_Thinking, true);
        // Pushed last so that it runs first: the idle wait beneath it comes after the jet pack is
        // switched off.
        if (skurl->IsJetPackFlying())
            Push(m_plan, kAICommand_Move_DeactivateJetPack);
    }
    if (shots != nullptr)
        shots->ResetCrafting();
}

// Empties the plan and clears what its commands left behind: held inputs, shots, path, rope and
// fuse input. The turn clock and the in-turn mark are kept, as RedoPlan needs both afterwards.
void AIProcessor::ResetPlan()
{
    m_plan.Clear();
    // Inputs and thoughts are touched only for a computer team, so a reset during another player's
    // turn leaves them alone.
    if (IsCurrentTeamComputer())
    {
        ReleaseAllInputs();
        SendInputs();
        if (Skurl* skurl = GetCurrentSkurl())
            skurl->ClearThoughtRequests();
    }
    if (AIShotMan* shots = AIShotMan::GetInstance())
        shots->ResetShots();
    m_state.shotCommitted = false;
    // An old fire deadline must not outlive its plan, or FrameUpdate would skip the new plan ahead
    // to its first fire press.
    m_state.fireDeadline = -1.0f;
    m_state.moveWatchTime = -1.0f;
    m_state.airborne = false;
    m_astar.ClearPath();
    m_rope.ResetRope();
    if (m_pFuseHelper)
        m_pFuseHelper->ResetInput();
}
