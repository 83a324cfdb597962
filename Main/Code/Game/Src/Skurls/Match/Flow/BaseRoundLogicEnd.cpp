// The round's end: leaving play, results, the grace period, the front end's screens and the
// teardown, split between the logic frame and the render-side update.
#include <cstdio>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/TurnCheckpoints.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XTask/TaskManager.h"

namespace
{
void Tell(RoundServices::Notice notice, int32_t argument = 0)
{
    RoundServices::Get().Tell(notice, argument);
}

// Does nothing when no task manager exists, so the ways out of the round can call it without a
// check of their own.
void LockTree(bool locked)
{
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->LockTaskTree(locked);
}

float GameTimeNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

NUI_Cache* Cache()
{
    return NUI_Cache::GetInstance();
}

// Keeps the low 16 bits of the mission id: 0x00030007 gives 7. A missing cache also gives 0, so 0
// alone does not prove that a mission was chosen.
int32_t MissionIndex()
{
    const NUI_Cache* cache = Cache();
    return cache != nullptr ? int32_t(cache->MissionXid & 0xFFFFu) : 0;
}

// Every building of the world holds a living creature of the alliance; false for a world
// without buildings, where there is nothing to hold.
bool AllBuildingsHeld(RoundServices& services, int32_t alliance)
{
    WS_System* world = WS_System::GetInstance();
    if (alliance < 0 || world == nullptr)
        return false;
    const int32_t total = int32_t(world->GetBuildingManager().GetBuildingCount());
    // With 4 buildings, 4 occupied ones pass and 3 do not. The test on the total keeps 0 >= 0 from
    // counting as a success.
    return total > 0 && services.CountOccupiedBuildings(uint32_t(alliance)) >= total;
}

// Fills in the mission's name, empty without a cache, and hands the record over. Callers must have
// set the result and numbers before, and without a tally manager the record is dropped.
void Report(TallyMissionResult& record)
{
    const NUI_Cache* cache = Cache();
    record.m_Name = cache != nullptr ? static_cast<const char*>(cache->MissionName) : "";
    if (TallyMan* tally = TallyMan::GetInstance())
        tally->OnMissionResult(record);
}
} // namespace

// Sorts out why play stopped, and the first match wins. An ended round, or services that refuse to
// go on, jump to the teardown at step 21, so no result is recorded; a restart returns to the
// round's start; anything else goes on to step 14 and towards the results.
void BaseRoundLogic::LeavePlay()
{
    BaseFlowEnder* ender = GetEnder();
    if ((ender != nullptr && ender->HasResult(kFlowResult_Ended)) || !RoundServices::Get().MayContinue())
    {
        // This way out skips EndOfTurns, which does the same unlocking and clearing on the normal
        // path, so it has to be done here.
        LockTree(false);
        Tell(RoundServices::kNotice_EventsClear);
        if (NUI_Cache* cache = Cache())
            cache->RoundOpened = 0;
        SetState(kFlowState_Ended);
        Step(21);
        return;
    }
    if (ender != nullptr && ender->HasResult(kFlowResult_Restart))
    {
        // No step is set after this: the step is part of the block that snapshots carry, and a
        // refused restore has already sent the round to its teardown.
        RestoreRoundStart();
        return;
    }
    Game::RequestMatchExit();
    SetState(kFlowState_Ended);
    Step(14);
    if (MatchSpec::IsNetworkGame())
        Tell(RoundServices::kNotice_DisconnectReset);
}

// Only the machine that owns the current turn looks at the world; the others answer true at once.
// A manager that does not exist counts as being at rest. WaitForRest and GracePeriod both hold the
// round on this answer.
bool BaseRoundLogic::IsWorldAtRest()
{
    if (!RoundServices::Get().OwnsCurrentTurn())
        return true;
    const ActivityMan* activities = ActivityMan::GetInstance();
    if (activities != nullptr && activities->IsAnyActive())
        return false;
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls != nullptr && skurls->IsAnySkurlBusy(false))
        return false;
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud == nullptr || hud->AreDamageNumbersFinished();
}

void BaseRoundLogic::WaitForRest()
{
    RoundServices& services = RoundServices::Get();
    if (!IsWorldAtRest() || services.IsReplayPlaying())
        return;
    bool lost = false;
    if (MatchSpec::IsNetworkGame())
    {
        const uint32_t peer = services.GetPeerState();
        // Peer state 2 keeps the round waiting in this step, while state 1 counts as a lost peer
        // and takes the way out without results. Offline, lost stays false.
        if (peer == 2)
            return;
        lost = peer == 1;
    }
    Tell(RoundServices::kNotice_CameraPlayerControl, 0);
    if (services.IsClosingSession() || lost)
    {
        // Marks the result as recorded although nothing was, and goes to step 16 instead of 15, so
        // RecordResults is passed over for a closing session or a lost peer.
        if (m_pRoundStats != nullptr)
            m_pRoundStats->SetResultRecorded(true);
        Step(16);
        if (MatchSpec::IsNetworkGame())
            Tell(RoundServices::kNotice_NetClose);
        return;
    }
    Step(15);
}

void BaseRoundLogic::RecordResults()
{
    // A winner of -1 means that nobody won. Then no victory is told and types 2 to 4 record
    // nothing, but team matches and courses are still recorded, since they work out their outcome
    // by other means.
    const int32_t winner = m_pRoundStats != nullptr ? m_pRoundStats->GetRoundWinner() : -1;
    const uint32_t type = MatchSpec::GetMatchType();
    if (winner != -1)
        Tell(RoundServices::kNotice_SkurlsVictory, winner);
    switch (type)
    {
    case 0:
        RecordTeamMatch(winner);
        break;
    case 1:
        RecordCourse(winner);
        break;
    case 2:
    case 3:
    case 4:
        if (winner != -1)
            RecordMission(winner, type);
        break;
    default:
        break;
    }
    Tell(RoundServices::kNotice_LobbyRoundEnd);
    // Set after the recording, because RecordTeamMatch reads this mark and would leave out its
    // tally report if it were already true.
    if (m_pRoundStats != nullptr)
        m_pRoundStats->SetResultRecorded(true);
    Step(16);
}

// Needs a real alliance: the winner is cast to unsigned below, and RecordResults keeps -1 out. The
// mission counts as won when the winning alliance has a human in it, otherwise as lost.
void BaseRoundLogic::RecordMission(int32_t winner, uint32_t type)
{
    RoundServices& services = RoundServices::Get();
    TallyMissionResult record;
    record.m_MissionNumber = MissionIndex();
    record.m_Winner = winner;
    record.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
    record.m_RoundTime = m_pRoundStats != nullptr ? m_pRoundStats->GetRoundTime() : 0.0f;
    if (!MatchSpec::AllianceHasHuman(uint32_t(winner)))
    {
        // A loss is reported and flagged in the cache, then returns before any progress is saved,
        // so an earlier completion stays as it was.
        record.m_Result = kTally_Lost;
        Report(record);
        if (NUI_Cache* cache = Cache())
            cache->MissionFailed = 1;
        return;
    }
    record.m_Result = kTally_Won;
    int32_t alive = 0;
    if (TeamLogic* teams = TeamLogic::Get())
    {
        // Adds up the living creatures of all computer teams, whatever their alliance. Two such
        // teams with 2 and 1 creatures left give 3; a dead team adds nothing.
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        {
            if (MatchSpec::IsTeamComputer(team) && teams->IsTeamAlive(team))
                alive += int32_t(teams->GetNumSkurlsAlive(team));
        }
    }
    record.m_ComputerTotal = alive;
    char key[32];
    const uint32_t mission = uint32_t(MissionIndex());
    bool completedBefore = false;
    if (type == 2)
        Tell(RoundServices::kNotice_ProgressTracking, int32_t(mission));
    else if (type == 3)
    {
        std::snprintf(key, sizeof(key), "+Campaign%02uCompleted", mission);
        // Mission 7 reads the key +Campaign07Completed. The old value must be read before the new
        // one is written, because completedBefore later tells the profile whether this win is a
        // repeat.
        completedBefore = services.GetSavedUint("CampaignInfo", key) != 0;
        // Only a first win opens the next campaign lock.
        if (!completedBefore)
        {
            services.SetSavedUint("CampaignInfo", key, 1);
            Tell(RoundServices::kNotice_CampaignCompleted, int32_t(mission));
        }
    }
    else
    {
        std::snprintf(key, sizeof(key), "Bonus%02uCompleted", mission);
        completedBefore = services.GetSavedUint("BonusInfo", key) != 0;
        if (!completedBefore)
            services.SetSavedUint("BonusInfo", key, 1);
    }
    record.m_bAllBuildingsHeld = AllBuildingsHeld(services, winner);
    record.m_bAllInBuildings = services.AreAllInBuildings(uint32_t(winner));
    Report(record);
    if (type == 3 || type == 4)
        Tell(RoundServices::kNotice_ProfileMissionTold, completedBefore ? 1 : 0);
    if (NUI_Cache* cache = Cache())
        cache->MissionSucceeded = 1;
}

// Does two separate jobs: it tallies the match as the local player saw it, then credits the round
// to the winning alliance's teams in the cache. The first needs a local player, the second a
// winner.
void BaseRoundLogic::RecordTeamMatch(int32_t winner)
{
    RoundServices& services = RoundServices::Get();
    if (m_pRoundStats != nullptr)
        m_pRoundStats->ComputePlacings();
    // A result already marked as recorded is not tallied a second time. Without round statistics
    // there is no mark to read, and the match is tallied.
    if (m_pRoundStats == nullptr || !m_pRoundStats->IsResultRecorded())
    {
        TallyMissionResult record;
        const int32_t player = services.GetLocalPlayer();
        TeamLogic* teams = TeamLogic::Get();
        if (player >= 0 && teams != nullptr)
        {
            const int32_t alliance = MatchSpec::GetTeamAlliance(uint32_t(player));
            record.m_bAllBuildingsHeld = AllBuildingsHeld(services, alliance);
            record.m_bAllInBuildings = services.AreAllInBuildings(uint32_t(alliance));
            // Judged by whether the player's own alliance is still alive, not by the winner passed
            // in, so a player's alliance that died in a draw has lost.
            record.m_Result =
                alliance >= 0 && teams->IsAllianceAlive(uint32_t(alliance)) ? kTally_Won : kTally_Lost;
            Tell(RoundServices::kNotice_ProfileMatchStats, MatchSpec::IsNetworkGame() ? 1 : 0);
        }
        else
            record.m_Result = kTally_NoResult;
        record.m_MissionNumber = -1;
        record.m_Winner = winner;
        record.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
        record.m_RoundTime = m_pRoundStats != nullptr ? m_pRoundStats->GetRoundTime() : 0.0f;
        Report(record);
    }
    if (NUI_Cache* cache = Cache(); cache != nullptr && winner >= 0)
    {
        // Has to come before the loop, which raises the very counts that are being kept.
        cache->KeepRoundsWonBeforeTheRoundsWin();
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        {
            // Each team of the winning alliance gets the round: if teams 0 and 2 form alliance 1
            // and it wins, both go up by one.
            if (MatchSpec::GetTeamAlliance(team) == winner)
                cache->SetRoundsWon(team, cache->GetRoundsWon(team) + 1);
        }
    }
}

// The cache's failure flag decides the outcome here; the winner is only copied into a failed
// record. A failed course returns early, so it sends no leaderboard points and leaves the saved
// time alone.
void BaseRoundLogic::RecordCourse(int32_t winner)
{
    RoundServices& services = RoundServices::Get();
    TallyMissionResult record;
    record.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
    const NUI_Cache* cache = Cache();
    if (cache != nullptr && cache->MissionFailed != 0)
    {
        record.m_MissionNumber = MissionIndex();
        record.m_Winner = winner;
        record.m_Result = kTally_Lost;
        record.m_RoundTime = m_pRoundStats != nullptr ? m_pRoundStats->GetRoundTime() : 0.0f;
        Report(record);
        return;
    }
    Tell(RoundServices::kNotice_SkurlsVictory, -1);
    const float elapsed = m_pRoundStats != nullptr ? m_pRoundStats->GetElapsedTime() : 0.0f;
    record.m_Winner = 0;
    record.m_Result = kTally_Won;
    record.m_RoundTime = elapsed;
    Report(record);
    if (services.HasLeaderboard())
    {
        // Milliseconds, truncated; a negative time scores 0.
        const float points = elapsed * 1000.0f;
        // 83.5 seconds score 83500. The comparison also turns a NaN into 0 and keeps negative
        // values from the unsigned conversion, where they would be undefined.
        Tell(RoundServices::kNotice_LeaderboardPoints, points > 0.0f ? int32_t(uint32_t(points)) : 0);
    }
    Tell(RoundServices::kNotice_ProgressTracking, MissionIndex());
    char completed[40];
    char medal[40];
    const int32_t course = MissionIndex();
    std::snprintf(completed, sizeof(completed), "+Training%d.Completed", course);
    std::snprintf(medal, sizeof(medal), "+Training%d.MedalTime", course);
    // The completed flag says whether a saved time exists to compare with. The first completion
    // stores its time whatever it is; later only a faster one replaces it, so with 62.5 saved,
    // 60.0 is written and 65.0 is not.
    if (services.GetSavedUint("TrainingInfo", completed) != 0)
    {
        if (elapsed < services.GetSavedFloat("TrainingInfo", medal))
            services.SetSavedFloat("TrainingInfo", medal, elapsed);
    }
    else
    {
        services.SetSavedFloat("TrainingInfo", medal, elapsed);
        services.SetSavedUint("TrainingInfo", completed, 1);
    }
    Tell(RoundServices::kNotice_TrainingSaved, course);
}

// Called again until it reaches step 17. The checks on the turn's owner run on each call, so
// unrest that begins after the clock has started still holds the round, though it does not move
// the deadline.
void BaseRoundLogic::GracePeriod()
{
    RoundServices& services = RoundServices::Get();
    if (services.OwnsCurrentTurn())
    {
        if (services.IsAnySkurlDying())
            return;
        // Offline, the turns must have been ended for good before the clock may start; network
        // games do not wait for that.
        if (!MatchSpec::IsNetworkGame() &&
            (m_pTurnEnder == nullptr || !m_pTurnEnder->HasResult(kFlowResult_Ended)))
            return;
        if (!IsWorldAtRest())
            return;
    }
    // The deadline is fixed once. At game time 120.0 with a period of 1.0 it is 121.0, and the
    // round goes on only at a time later than that. Without the mark each call would push the
    // deadline ahead and it would never pass.
    if (m_block.graceStarted == 0)
    {
        float period = 1.0f;
        GameVars::ToFloat("EndOfGameGracePeriod", &period);
        m_block.graceEnd = GameTimeNow() + period;
        m_block.graceStarted = 1;
    }
    if (!(GameTimeNow() > m_block.graceEnd))
        return;
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->StopWindSound();
    Tell(RoundServices::kNotice_VehiclesEndUse);
    Tell(RoundServices::kNotice_PayloadsEndUse);
    Tell(RoundServices::kNotice_GadgetsPutAway);
    Step(17);
}

void BaseRoundLogic::FrontEndScreens()
{
    BaseFlowEnder* ender = GetEnder();
    // A restart is looked for before the screens are, so it can cut them short. In a network game
    // it is ignored here.
    if (!MatchSpec::IsNetworkGame() && ender != nullptr && ender->HasResult(kFlowResult_Restart))
    {
        RestoreRoundStart();
        return;
    }
    if (!RoundServices::Get().AreEndScreensDone())
        return;
    Tell(RoundServices::kNotice_CameraPlayerControl, 0);
    Step(20);
}

void BaseRoundLogic::EndOfTurns()
{
    Tell(RoundServices::kNotice_EndRoundSoundPlay);
    BaseFlowEnder* ender = GetEnder();
    // Carries the end of the turns over to the round: any end on the turn ender becomes an ended
    // result on the round ender, which the next test waits for.
    if (m_pTurnEnder != nullptr && m_pTurnEnder->HasResult(kFlowResult_Over) && ender != nullptr)
        ender->SetResult(kFlowResult_Ended);
    if (ender == nullptr || !ender->HasResult(kFlowResult_Ended))
        return;
    if (BaseMatchStats* match = BaseMatchStats::GetInstance(); match != nullptr && match->IsRewindRequested())
    {
        // A rewind that works returns before the tree is unlocked or anything is cleared, since
        // the game goes on from checkpoint 0. A failed one is noted on the match statistics and
        // the round closes as usual.
        if (TurnCheckpoints::Restore(0))
            return;
        match->SetRewindFailed(true);
    }
    // Must follow the rewind attempt, which needs the checkpoints that this drops.
    TurnCheckpoints::Reset();
    Tell(RoundServices::kNotice_EventsClear);
    if (NUI_Cache* cache = Cache())
        cache->RoundOpened = 0;
    LockTree(false);
    Tell(RoundServices::kNotice_EndRoundSoundStop);
    Step(21);
}

void BaseRoundLogic::BeginClosing()
{
    TaskMan::BroadcastMarkClosing(this);
    const TallyMan* tally = TallyMan::GetInstance();
    // Once any match start has been tallied, every shutdown reports the match as ended.
    if (tally != nullptr && tally->IsMatchStartTallied() && m_pRoundStats != nullptr)
    {
        TallyMissionResult record;
        record.m_MissionNumber = MissionIndex();
        record.m_Result = kTally_NoResult;
        record.m_RoundTime = m_pRoundStats->GetRoundTime();
        Report(record);
    }
    Tell(RoundServices::kNotice_FrontEndReleaseObjects);
    Tell(RoundServices::kNotice_InstantReplayCleared);
    Step(22);
    // The world is cleared on the render side: this only posts the request, and the next
    // RenderUpdate carries it out.
    m_renderAction = kRender_ClearWorld;
    if (MatchSpec::IsNetworkGame())
        Tell(RoundServices::kNotice_DisconnectReset);
}

void BaseRoundLogic::ShutDown()
{
    Game::DestroyCameraProxy();
    TaskMan::BroadcastShutdown(this);
    if (m_pPhysics != nullptr)
    {
        // Withdraws the published physics world only if it is this round's own, and does so before
        // the detach, so that nobody can look up a manager that has left the tree.
        if (PhysicsMan::Get() == m_pPhysics)
            PhysicsMan::SetWorldInstance(nullptr);
        TaskMan::DetachChild(this, m_pPhysics);
        m_pPhysics = nullptr;
    }
    if (m_pAI)
    {
        // The computer player ends its turn and finishes its simulations while their manager is
        // still attached. Its task is removed after that, and the reference is dropped last. A
        // handle of 0 means there is no task to remove.
        m_pAI->EndTurn();
        m_pAI->FinishSimulations();
        if (AISimulationManager* simulations = AISimulationManager::GetInstance())
            TaskMan::DetachChild(this, simulations);
        if (TaskManager* engine = TaskManager::GetInstance(); engine != nullptr && m_aiHandle != 0)
            engine->RemoveTask(m_aiHandle);
        m_aiHandle = 0;
        m_pAI.Reset();
    }
    Tell(RoundServices::kNotice_InputReleaseNodes);
    Step(24);
    m_renderAction = kRender_Close;
}

float BaseRoundLogic::RenderUpdate(float renderTime)
{
    switch (m_renderAction)
    {
    case kRender_PostProcess:
        Tell(RoundServices::kNotice_PostProcessSetActive,
             RoundServices::Get().GetPostProcessSetting() ? 1 : 0);
        break;
    case kRender_ClearWorld:
        Tell(RoundServices::kNotice_SkurlsReleaseRender);
        WS_System::GetInstance()->Reset();
        break;
    case kRender_Close:
        Close();
        break;
    default:
        break;
    }
    // Back to idle, so that a posted action runs once and not in every render frame.
    m_renderAction = kRender_Idle;
    return BaseFlowLogic::RenderUpdate(renderTime);
}

void BaseRoundLogic::Close()
{
    // Makes a second call harmless. The mark is set at the very end, so IsClosed answers true only
    // after the references and render-side resources have been given up.
    if (m_closed)
        return;
    TaskMan::BroadcastReleaseReferences(this);
    Tell(RoundServices::kNotice_ViewReset);
    Tell(RoundServices::kNotice_EffectsCleared);
    Tell(RoundServices::kNotice_ParticlesFinished);
    Tell(RoundServices::kNotice_RenderRoundRelease);
    Tell(RoundServices::kNotice_PostProcessSetActive, 0);
    if (m_themeLoaded)
    {
        Tell(RoundServices::kNotice_ThemeUnload, -1);
        m_themeLoaded = false;
    }
    m_closed = true;
}

void BaseRoundLogic::OnDetached()
{
    // Done on detaching and not in Close, so a round taken out of the tree before it closed still
    // gives up its speech banks.
    for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        Tell(RoundServices::kNotice_SpeechBankUnload, int32_t(team));
    BaseFlowLogic::OnDetached();
}
