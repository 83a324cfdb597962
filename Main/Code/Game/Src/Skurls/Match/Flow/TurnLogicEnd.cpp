// The end of a turn: the damage rounds that the three damage states share, the turn's ending,
// the reactions, the instant replay, the rising water and the synchronisation that leads to
// the next turn or to the end of the round.
#include <cmath>

#include "Skurls/AI/AIMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Flow/TurnLogicShared.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"

using namespace TurnLogicShared;

namespace
{
constexpr uint32_t kMatchType_Training = 1;
// Gadget kinds told that the turn ends (5, 6, 7, 21, 22), and kinds that hold the turn's end
// while their weapon is used (3, 17, 20).
constexpr uint32_t kGadgetsToldOfTurnEnd = 0x6000E0u;
constexpr uint32_t kGadgetsHoldingTurnEnd = 0x120008u;
// The delay before a damage step when nothing is pending: the step follows next frame.
constexpr float kNoDamageDelay = 0.000000001f;
constexpr int32_t kDeathInterest = 6;
// Counts above this share the tenth kill line.
constexpr uint32_t kMaxKillCommentary = 10;

// Bit kind of mask; no kind outside the word has one.
bool HasKindBit(uint32_t mask, int32_t kind)
{
    // The range test comes first because shifting a 32-bit word by 32 or more is undefined, and
    // GetCurrentGadgetKind gives -1 when there is no gadget manager. For example, kind 21 against
    // 0x6000E0 shifts down to 3, whose low bit is set, so the kind is in the mask.
    return kind >= 0 && kind < 32 && ((mask >> uint32_t(kind)) & 1u) != 0;
}

float GameTimeNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    // Without a task manager the time reads 0.
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

ReplayMan* Replays()
{
    return ReplayMan::GetInstance();
}

void CloseReplaySegment()
{
    if (ReplayMan* replays = Replays())
        replays->EndSegment();
}
} // namespace

// ---- the damage round -----------------------------------------------------------------------

bool TurnLogic::UpdateApplyingDamage()
{
    // Runs one sub-state per call and reports true only from ApplyingDamage, in a pass that finds
    // the world quiet and nobody dying. The caller must then leave its main state, because the
    // sub-state stays at ApplyingDamage and another call would apply damage again. Each death
    // sends the round back to the delay. Two dying creatures therefore take at least three passes:
    // one for each death and a last one that finds nobody.
    TurnServices& services = TurnServices::Get();
    switch (m_block.subState)
    {
    case kSubState_PreApplyDamageDelay:
        // A negative delay means that none has been chosen for this pass. The choice takes a frame
        // of its own, and the countdown starts with the next call.
        if (m_block.damageDelay < 0.0f)
        {
            const bool pending = services.IsAnySkurlDamagePending() || services.IsAnyVehicleDamagePending();
            m_block.damageDelay = pending ? m_deathDelay : kNoDamageDelay;
            return false;
        }
        m_block.damageDelay -= kLogicStep;
        // Training matches cut the delay short after its first counted step.
        if (m_block.damageDelay <= 0.0f || MatchSpec::GetMatchType() == kMatchType_Training)
        {
            // Back to negative, so that the next pass chooses its delay from the damage pending
            // then.
            m_block.damageDelay = -1.0f;
            SetSubState(kSubState_ApplyingDamage);
        }
        return false;

    case kSubState_ApplyingDamage: {
        // Damage is applied before the search for the dying, so that the search sees the health
        // this pass leaves behind.
        services.Tell(TurnServices::kNotice_SkurlsApplyDamage, 0);
        services.Tell(TurnServices::kNotice_VehiclesApplyDamage, 0);
        m_block.dyingVehicle = services.FindDyingVehicle();
        // Vehicles go first, one death per pass. When a vehicle is found, dyingSkurl is not
        // refreshed and may hold an older index, so readers must test dyingVehicle before it. A
        // creature that is also due to die is found in a later pass.
        if (m_block.dyingVehicle == -1)
        {
            m_block.dyingSkurl = services.FindDyingSkurl();
            const BaseTurnStats* turn = BaseTurnStats::GetInstance();
            // A death within the attacker's own alliance is not reported as an enemy kill.
            if (m_block.dyingSkurl != -1 && turn != nullptr &&
                services.GetSkurlAlliance(m_block.dyingSkurl) != turn->GetAttackerAlliance())
                services.Tell(TurnServices::kNotice_SkurlCountEnemyKill, m_block.dyingSkurl);
        }
        services.Tell(TurnServices::kNotice_SpeechDamageReactions, 0);
        const bool nobodyDying = m_block.dyingVehicle == -1 && m_block.dyingSkurl == -1;
        const bool finished = !IsAnythingActive() && services.AreDamageNumbersFinished() && nobodyDying;
        // This also happens when nobody is dying but something still moves or damage numbers still
        // show. Waiting then starts the round over, which picks up damage dealt in the meantime.
        if (!finished)
            SetSubState(kSubState_Waiting);
        // The activity is held from the first death until a pass with nobody dying, so several
        // deaths in a row share one record.
        if (nobodyDying)
        {
            ReleaseActivity();
        }
        else if (m_block.activityId == -1)
        {
            if (ActivityMan* activities = ActivityMan::GetInstance())
            {
                // The record is marked inactive so that it does not itself count as the activity
                // which Waiting and the death waits sit out.
                m_block.activityId = activities->AddActivity(uint64_t(GetHandle()));
                activities->SetActive(m_block.activityId, false, "TurnLogic");
                activities->SetInterest(m_block.activityId, kDeathInterest);
            }
        }
        return finished;
    }

    case kSubState_Waiting:
        if (IsAnythingActive() || !services.AreDamageNumbersFinished())
            return false;
        // The same order as the search: with a vehicle dying, dyingSkurl may be out of date.
        if (m_block.dyingVehicle != -1)
            SetSubState(kSubState_VehicleDeathSequenceStart);
        else if (m_block.dyingSkurl != -1)
            SetSubState(kSubState_SkurlDeathSequenceStart);
        else
            SetSubState(kSubState_PreApplyDamageDelay);
        return false;

    case kSubState_VehicleDeathSequenceStart:
    case kSubState_SkurlDeathSequenceStart: {
        // Both kinds of death share this step; the sub-state alone tells which index is valid.
        const bool vehicle = m_block.subState == kSubState_VehicleDeathSequenceStart;
        services.Tell(vehicle ? TurnServices::kNotice_VehicleStartDeath : TurnServices::kNotice_SkurlStartDeath,
                      vehicle ? m_block.dyingVehicle : m_block.dyingSkurl);
        if (m_cameraCentreOnDeath)
            services.Tell(TurnServices::kNotice_CameraHoldPosition, 0);
        SetSubState(vehicle ? kSubState_VehicleDeathSequenceWait : kSubState_SkurlDeathSequenceWait);
        return false;
    }

    case kSubState_VehicleDeathSequenceWait:
    case kSubState_SkurlDeathSequenceWait:
        // A death can hurt others, so the round goes back to the delay and applies damage again
        // instead of finishing here.
        if (!IsAnythingActive())
            SetSubState(kSubState_PreApplyDamageDelay);
        return false;

    default:
        // Invalid, the never-entered payload action, or a loaded value that is no sub-state: the
        // round starts over.
        SetSubState(kSubState_PreApplyDamageDelay);
        return false;
    }
}

void TurnLogic::ReleaseActivity()
{
    // Calling this with no activity held does nothing, so each pass with nobody dying may call it.
    if (m_block.activityId == -1)
        return;
    if (ActivityMan* activities = ActivityMan::GetInstance())
        activities->RemoveActivity(m_block.activityId);
    // The index is forgotten even when the manager is gone, so a later death asks for a new
    // record.
    m_block.activityId = -1;
}

// ---- damage during the turn -------------------------------------------------------------------

void TurnLogic::StartMain_ApplyingDamage1()
{
    // When the guard refuses, the method returns before it touches the input lock, the main state
    // or the sub-state. The other guarded StartMain methods here follow the same order.
    if (!PassesSessionGuard())
        return;
    TurnServices& services = TurnServices::Get();
    // The node and the lock are closed together while damage settles. ReopenTurnInput undoes both
    // under the same setting, so the two tests must stay alike. With weapons that do not end the
    // turn, the player keeps control throughout.
    if (!MatchSpec::GetDisableWeaponsEndTurn())
    {
        services.SetNodeEnabled(kNode_Turn, false);
        services.SetTurnInputLock(true);
    }
    // Only a turn with this result is prepared here; ApplyingDamage2 sends the same notice without
    // a condition.
    if (HasTurnResult3())
        services.Tell(TurnServices::kNotice_SkurlsPrepareDamage, 0);
    SetPhaseMarks(kMainState_ApplyingDamage1);
    EnterMainState(kMainState_ApplyingDamage1);
    SetSubState(kSubState_PreApplyDamageDelay);
}

void TurnLogic::ReopenTurnInput()
{
    TurnServices& services = TurnServices::Get();
    // The lock is lifted in every case; only the node below depends on who is playing.
    services.SetTurnInputLock(false);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    SkurlMan* skurls = SkurlMan::GetInstance();
    const bool current = skurls != nullptr && skurls->GetCurrentSkurl() != nullptr;
    // Without a current creature or a valid team the turn counts as a human one, which is the
    // stricter case below.
    const bool computer = current && team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team));
    // The node stays off only when the shared input is locked and the team is not a computer's. A
    // computer team gets its node back even under the shared lock.
    if (!(services.IsSharedInputLocked() && !computer))
        services.SetNodeEnabled(kNode_Turn, true);
}

void TurnLogic::UpdateMain_ApplyingDamage1()
{
    if (!UpdateApplyingDamage())
        return;
    TurnServices& services = TurnServices::Get();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr)
    {
        // Cleared only after the whole round has finished, since UpdateApplyingDamage spans many
        // frames.
        turn->SetDamageDealt(false);
        turn->SetDamagePending(false);
    }
    if (!MatchSpec::GetDisableWeaponsEndTurn())
        ReopenTurnInput();

    const uint32_t kills = services.GetEnemyKillCount();
    SkurlMan* skurls = SkurlMan::GetInstance();
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    if (kills > 0 && skurls != nullptr && skurls->GetCurrentSkurl() != nullptr && commentary != nullptr && turn != nullptr)
    {
        // The kill lines are consecutive ids: one kill gives SkurlKill1 + 0, three give + 2, and
        // twelve are cut to ten and give + 9. The kills > 0 test above keeps n - 1 from wrapping.
        const uint32_t n = kills < kMaxKillCommentary ? kills : kMaxKillCommentary;
        Gui::Text line(commentary->GetRandomText(kCommentary_SkurlKill1 + n - 1));
        const int32_t team = turn->GetCurrentTeam();
        if (team >= 0)
            line.ReplaceToken("SkurlName",
                              MatchSpec::GetSkurlName(uint32_t(team), uint32_t(turn->GetCurrentSkurlIndex())));
        commentary->AddMessage(line.CStr(), false);
    }

    // This must run before the alliances are counted, because it can surrender teams.
    const bool vitalKept = CheckVitalSkurls();
    TeamLogic* teams = TeamLogic::Get();
    const bool severalAlliances = teams != nullptr && teams->GetNumAlliancesAlive() > 1;
    // A lost vital creature does not end the turn by itself. If three alliances play and one
    // surrenders, two are left and the turn goes on. It ends when a vital creature's death leaves
    // at most one alliance, or when turn result 3 is set.
    if ((vitalKept || severalAlliances) && !HasTurnResult3())
    {
        StartMain_InTurn();
    }
    else
    {
        SignalTurnEnd("SignalTurnEnd(TurnLogic::UpdateMain_ApplyingDamage1)");
        StartMain_EndingTurn();
    }
    if (turn != nullptr)
        turn->SetDamageRoundComplete(true);
}

bool TurnLogic::CheckVitalSkurls()
{
    // Without team logic nobody can be surrendered, so the vital creatures count as kept.
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr)
        return true;
    const uint32_t teamCount = MatchSpec::GetNumTeams();
    for (uint32_t team = 0; team < teamCount; ++team)
    {
        const uint32_t count = MatchSpec::GetTeamSkurlCount(team);
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            // Only a dead vital creature gets past this line.
            if (!MatchSpec::IsSkurlVital(team, slot) || teams->IsSkurlAlive(team, slot))
                continue;
            // An alliance that is wholly out already has lost; its dead vital creature decides
            // nothing again. A team out for another reason (it left) still takes its allies.
            const int32_t alliance = MatchSpec::GetTeamAlliance(team);
            bool surrendered = false;
            for (uint32_t other = 0; other < teamCount; ++other)
            {
                // Allies that are already out are skipped, so surrendered tells whether this death
                // changed anything.
                if (MatchSpec::GetTeamAlliance(other) == alliance && !teams->IsTeamOut(other))
                {
                    teams->SurrenderTeam(other, "AllyVitalSkurlDied");
                    surrendered = true;
                }
            }
            // One call surrenders at most one alliance, since it returns at the first that still
            // had a team in play.
            if (surrendered)
                return false;
            // The whole alliance is out, so this team's remaining slots cannot change the result
            // and the search moves to the next team.
            break;
        }
    }
    return true;
}

// ---- the turn ends -----------------------------------------------------------------------------

void TurnLogic::StartMain_EndingTurn()
{
    if (!PassesSessionGuard())
        return;
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_SkurlStopInput, 0);
    SetPhaseMarks(kMainState_EndingTurn);
    EnterMainState(kMainState_EndingTurn);
    // A creature selection still open is closed here, so that it does not run on into the turn's
    // end.
    if (services.IsSelectorSelecting())
        services.Tell(TurnServices::kNotice_SelectorFinish, 0);
    // This notice resets the vehicles' control state. Their actual turn end is the separate
    // VehiclesTurnEnds, sent once the world is quiet.
    services.Tell(TurnServices::kNotice_VehiclesTurnEnding, 0);
}

void TurnLogic::UpdateMain_EndingTurn()
{
    // Runs every frame until nothing holds the turn open. The gates come in order: the current
    // gadget, the world's activity, then the payloads' end actions. Only past all three do the
    // other systems hear that the turn is over.
    TurnServices& services = TurnServices::Get();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const int32_t kind = services.GetCurrentGadgetKind();
    // Repeated in each frame that this state lasts, so the gadget's hook has to bear being called
    // more than once.
    if (HasKindBit(kGadgetsToldOfTurnEnd, kind))
        services.Tell(TurnServices::kNotice_GadgetTurnEnding, kind);
    // Nothing below runs while such a weapon is in use, not even the count of the time used.
    if (HasKindBit(kGadgetsHoldingTurnEnd, kind) && turn != nullptr && turn->HasUsedWeapon())
        return;

    // Once per turn, however many frames the turn then waits for the world.
    if ((m_block.flags & kFlag_TurnTimeCounted) == 0)
    {
        m_block.flags |= kFlag_TurnTimeCounted;
        // An untimed turn's -1 is no time left, not a second more than the turn had.
        const float left = turn != nullptr ? std::fmax(turn->GetTurnTime(), 0.0f) : 0.0f;
        // With a 45 second turn and 12.4 seconds left, 32.6 were used and 32 are counted. If the
        // clock holds more than the turn's setting the result is negative; the test below drops it
        // before the conversion to unsigned.
        const float used = float(MatchSpec::GetTurnTimeSecs()) - left;
        if (StatsMan* stats = StatsMan::GetInstance(); stats != nullptr && used >= 1.0f)
            stats->AddTurnTimeUsed(uint32_t(used));
    }

    // Training goes on without waiting for the world to settle.
    if (MatchSpec::GetMatchType() != kMatchType_Training)
    {
        if (IsAnythingActive())
        {
            NetGame::LogSyncPoint("UpdateMain_EndingTurn()", 0, this);
            return;
        }
        NetGame::LogSyncPoint("UpdateMain_EndingTurn() - ActivityFinished", 0, this);
    }
    // A payload that acted may have caused damage, so the turn goes back to the first damage
    // state. The notices below wait for a pass in which no payload acts.
    if (services.RunTurnEndActions())
    {
        StartMain_ApplyingDamage1();
        return;
    }
    if (turn != nullptr && turn->IsCurrentTeamComputer())
        if (AIMan* ai = AIMan::GetInstance())
            ai->EndTurn();
    services.Tell(TurnServices::kNotice_CraftingTurnEnds, 0);
    services.Tell(TurnServices::kNotice_GadgetsTurnEnds, 0);
    services.Tell(TurnServices::kNotice_SkurlTurnEnds, 0);
    services.Tell(TurnServices::kNotice_SpeechTurnEnds, 0);
    services.Tell(TurnServices::kNotice_VehiclesTurnEnds, 0);
    services.Tell(TurnServices::kNotice_HudTurnEnds, 0);
    if (ReplayFileMan* files = ReplayFileMan::GetInstance())
        files->OnTurnLeft();
    // The gate has to be cleared before the trigger that follows. That trigger is passed on as
    // number 2 with the current game time.
    services.Tell(TurnServices::kNotice_EventClearTriggerFlag, 0);
    services.Tell(TurnServices::kNotice_EventTrigger, 2);
    if (turn != nullptr)
        services.Tell(TurnServices::kNotice_TallyEvent, 1);
    StartMain_ApplyingDamage2();
    if (IsSimulated() == 0)
        services.DetachInputHandler(kHandler_Replay, kNode_Turn);
}

// ---- damage after the turn, reactions and the replay ------------------------------------------

void TurnLogic::StartMain_ApplyingDamage2()
{
    // The guard stands before the poison, so a refused start does no poison damage.
    if (!PassesSessionGuard())
        return;
    // Poison bites once a turn, as the turn's damage is settled: it joins the pending damage
    // this state applies.
    if (SkurlMan* skurls = SkurlMan::GetInstance())
        skurls->ApplyPoison();
    // Sent after the poison, so that the preparation covers it too.
    TurnServices::Get().Tell(TurnServices::kNotice_SkurlsPrepareDamage, 0);
    SetPhaseMarks(kMainState_ApplyingDamage2);
    EnterMainState(kMainState_ApplyingDamage2);
    SetSubState(kSubState_PreApplyDamageDelay);
}

void TurnLogic::UpdateMain_ApplyingDamage2()
{
    if (!UpdateApplyingDamage())
        return;
    // Called for its surrenders alone. The turn is already over, so the result does not change the
    // next step.
    CheckVitalSkurls();
    SetPhaseMarks(kMainState_WaitReactions);
    EnterMainState(kMainState_WaitReactions);
}

void TurnLogic::UpdateMain_WaitReactions()
{
    TurnServices& services = TurnServices::Get();
    // The damage numbers and speech are tested separately from the activity records; all three
    // must be done before the replay.
    if (!IsAnythingActive() && services.AreDamageNumbersFinished() && !services.IsSpeechPlaying(GameTimeNow()))
        StartMain_Replay1();
}

void TurnLogic::StartMain_Replay1()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_Replay1);
    EnterMainState(kMainState_Replay1);
    CloseReplaySegment();
}

void TurnLogic::UpdateMain_Replay1()
{
    const bool active = IsAnythingActive();
    NetGame::LogSyncPoint("TurnLogic::UpdateMain_Replay1 HasActivityFinished", active ? 0 : 1, this);
    if (active)
        return;
    // A replay already running is asked to end, and no second one is started over it.
    if (InstantReplay::IsRunning())
    {
        InstantReplay::RequestEnd();
    }
    else
    {
        // Starts as true, so replays are allowed unless the variable says otherwise.
        bool debugAllow = true;
        GameVars::ToBool("?DebugAllowReplays", &debugAllow);
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        ReplayMan* replays = Replays();
        const bool allowed = debugAllow && MatchSpec::GetAllowReplays() && MatchSpec::GetMatchType() != kMatchType_Training;
        // Computer teams get no automatic replay. ShouldAutoReplay and IsReplayable are asked only
        // after the match settings allow one.
        if (allowed && replays != nullptr && turn != nullptr &&
            (team == -1 || !MatchSpec::IsTeamComputer(uint32_t(team))) && replays->ShouldAutoReplay(0) &&
            turn->IsReplayable())
        {
            InstantReplay::Start(UserMan::GetPlayerUser(uint32_t(team)));
            if (CommentaryMan* commentary = CommentaryMan::GetInstance())
                commentary->AddMessage(commentary->GetRandomText(kCommentary_ReplayComments), false);
        }
    }
    // Entered whether or not a replay was started.
    SetPhaseMarks(kMainState_Replay2);
    EnterMainState(kMainState_Replay2);
}

void TurnLogic::UpdateMain_Replay2()
{
    TurnServices& services = TurnServices::Get();
    // Catches a turn input lock that is still held when the turn reaches this point. The node
    // comes back only if the shared input is free; unlike ReopenTurnInput, this makes no exception
    // for computer teams.
    if (services.IsTurnInputLocked() && !MatchSpec::GetDisableWeaponsEndTurn())
    {
        services.SetTurnInputLock(false);
        if (!services.IsSharedInputLocked())
            services.SetNodeEnabled(kNode_Turn, true);
    }
    StartMain_RaisingWater();
}

// ---- the rising water ------------------------------------------------------------------------

void TurnLogic::StartMain_RaisingWater()
{
    if (!PassesSessionGuard())
        return;
    // With the round decided, the water, the third damage round and the wait for the script are
    // all skipped.
    if (HasRoundResult())
    {
        StartMain_Sync();
        return;
    }
    TurnServices& services = TurnServices::Get();
    // Only sudden death raises the water, but the wait set below applies to every turn that gets
    // here.
    if ((m_block.flags & kFlag_SuddenDeath) != 0)
    {
        services.Tell(TurnServices::kNotice_CameraWaterRise, 0);
        services.PlaySound("Skurls/Weapons/WaterRise");
        const uint32_t setting = MatchSpec::GetWaterRiseSetting();
        // The target is the present level plus the rise for this setting: a level of 100 and a
        // rise of 20 give 120.
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTargetWaterLevel(BaseTurnStats::GetWaterLevel(false) + turn->GetWaterRiseAmount(setting));
        services.Tell(TurnServices::kNotice_BackgroundRaiseWater, int32_t(setting));
    }
    m_block.waterWait = m_drowningWait;
    SetPhaseMarks(kMainState_RaisingWater);
    EnterMainState(kMainState_RaisingWater);
}

void TurnLogic::UpdateMain_RaisingWater()
{
    if (IsAnythingActive())
        return;
    // The wait counts down only in quiet frames, since activity returns above. The damage state
    // starts in the quiet frame after the wait has run out.
    if (m_block.waterWait > 0.0f)
        m_block.waterWait -= kLogicStep;
    else
        StartMain_ApplyingDamage3();
}

void TurnLogic::StartMain_ApplyingDamage3()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_ApplyingDamage3);
    EnterMainState(kMainState_ApplyingDamage3);
    // The round needs a fresh start here, because the previous one left its sub-state at
    // ApplyingDamage.
    SetSubState(kSubState_PreApplyDamageDelay);
}

void TurnLogic::UpdateMain_ApplyingDamage3()
{
    if (UpdateApplyingDamage())
        StartMain_WaitForScript();
}

void TurnLogic::StartMain_WaitForScript()
{
    if (!PassesSessionGuard())
        return;
    SetPhaseMarks(kMainState_WaitForScript);
    EnterMainState(kMainState_WaitForScript);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetDamageRoundComplete(true);
}

void TurnLogic::UpdateMain_WaitForScript()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The script can hold the turn here for as long as it waits; without turn stats there is
    // nothing to wait for.
    if (turn == nullptr || !turn->IsScriptWaiting())
        StartMain_Sync();
}

// ---- the synchronisation and the end -----------------------------------------------------------

void TurnLogic::StartMain_Sync()
{
    // Reached from the script wait, or straight from RaisingWater when the round has a result.
    // Here the turn's totals are closed and the turn clock is set up as the grace period.
    TurnServices& services = TurnServices::Get();
    SetPhaseMarks(kMainState_Sync);
    EnterMainState(kMainState_Sync);
    // The turn is over: the next one counts its own time. Not at EndingTurn's entry, which a
    // payload's end-of-turn action brings back within the same turn.
    m_block.flags &= uint8_t(~kFlag_TurnTimeCounted);
    services.Tell(TurnServices::kNotice_BuildingsTurnEnd, 0);
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
        round->ComputePlacings();
    if (StatsMan* stats = StatsMan::GetInstance())
        stats->EndTurn();
    if (TeamLogic* teams = TeamLogic::Get())
        teams->OnTurnSync();
    CloseReplaySegment();
    services.Tell(TurnServices::kNotice_NetEndTurn, 0);
    // The grace stays 0 in training and when weapons do not end the turn, so UpdateMain_Sync then
    // has no time to wait out.
    uint32_t grace = 0;
    if (!MatchSpec::GetDisableWeaponsEndTurn() && MatchSpec::GetMatchType() != kMatchType_Training)
        GameVars::ToUint("EndOfTurnGracePeriod", &grace);
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        // The turn clock is reused for the grace period: UpdateMain_Sync stays in this state while
        // it is above 0.
        turn->SetTurnTime(float(grace));
        // A round clock of 83.7 becomes 83. Both branches do this, so it does not depend on the
        // turn stats.
        FloorRoundClock();
        turn->SetTurnClockRunning(true);
    }
    else
    {
        FloorRoundClock();
    }
}

void TurnLogic::UpdateMain_Sync()
{
    // The clocks stand still while the synchronisation is pending, so the grace period is counted
    // only after it.
    if (TurnServices::Get().IsTurnSyncPending())
        return;
    UpdateClocks();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn != nullptr && turn->GetTurnTime() > 0.0f)
        return;
    // The result is turned into the Ended state first, so that the test below leads to Dead in
    // this same frame.
    if (IsState(kFlowState_Running) && HasRoundResult())
        SetState(kFlowState_Ended);
    if (IsState(kFlowState_Ended))
        StartMain_Dead();
    else
        StartMain_InitTurn();
}

void TurnLogic::StartMain_Dead()
{
    TurnServices& services = TurnServices::Get();
    services.Tell(TurnServices::kNotice_EventClearTriggerFlag, 0);
    SetState(kFlowState_Dead);
    // A lock left on here would outlast the turn logic's last state.
    if (services.IsTurnInputLocked())
        services.SetTurnInputLock(false);
    CloseReplaySegment();
    if (AIMan* ai = AIMan::GetInstance())
        ai->EndTurn();
    if (BaseFlowEnder* ender = GetEnder())
        ender->SetResult(kFlowResult_Ended);
    services.Tell(TurnServices::kNotice_MusicFadeOutAmbience, 0);
    SetPhaseMarks(kMainState_Dead);
    EnterMainState(kMainState_Dead);
}

// ---- where the camera looks ----------------------------------------------------------------------

void TurnLogic::GetDyingEntityPosition(float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    TurnServices& services = TurnServices::Get();
    bool found = false;
    // The vehicle is tested first because dyingSkurl may be left from an earlier pass while a
    // vehicle is dying.
    if (m_block.dyingVehicle != -1)
        found = services.GetVehiclePosition(m_block.dyingVehicle, x, y);
    else if (m_block.dyingSkurl != -1)
        found = services.GetSkurlPosition(m_block.dyingSkurl, x, y);
    // Callers get the origin when nobody is dying or the lookup fails, whatever the failed lookup
    // may have written.
    if (!found)
    {
        *x = 0.0f;
        *y = 0.0f;
    }
}

void TurnLogic::GetTrackedValue(uint32_t key, void* out)
{
    auto* position = static_cast<TrackedVector2*>(out);
    // The order of the tests matters: out is read as a position only once the key matches and the
    // pointer is not null. A value already answered goes to the base class and is not overwritten.
    if (key != kTrackKey_Pos2 || out == nullptr || position->answered != 0)
    {
        BaseTurnLogic::GetTrackedValue(key, out);
        return;
    }
    GetDyingEntityPosition(&position->x, &position->y);
    // Marked as answered even when nobody is dying and the position is the origin.
    position->answered = 1;
}
