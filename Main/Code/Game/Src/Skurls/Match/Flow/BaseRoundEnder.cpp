#include "Skurls/Match/Flow/BaseRoundEnder.h"

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

namespace
{
// The match type of a timed course.
constexpr uint32_t kMatchType_Timed = 1;
// A turn this close to its end, on a round clock run out, times the round out.
constexpr float kTimeOutMargin = 0.1f;

// The results a mission's round reports.
enum : int32_t
{
    kMission_Failed = 2,
    kMission_Won = 3,
    kMission_NoWinner = 4,
};

bool IsPlayerPresent(uint32_t player)
{
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(player);
    const HuxPlatform::Result result = rival.GetResult();
    return rival.IsValid() && rival.IsAlive() &&
           (result == HuxPlatform::kResult_Running || result == HuxPlatform::kResult_Pending);
}

bool IsPlayerUserActive(uint32_t player)
{
    return UserMan::IsUserActive(UserMan::GetPlayerUser(player));
}

void SetRoundWinner(BaseRoundStats* round, int32_t alliance)
{
    if (round != nullptr)
        round->SetRoundWinner(alliance);
}

void MarkMission(bool failed, bool won)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr)
        return;
    if (failed)
        cache->MissionFailed = 1;
    if (won)
        cache->MissionSucceeded = 1;
}

// The first alliance made only of human teams; -1 when none is.
int32_t FirstAllHumanAlliance()
{
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    for (uint32_t a = 0; a < alliances; ++a)
        if (MatchSpec::IsAllianceAllHuman(a))
            return int32_t(a);
    return -1;
}

void ReportMission(int32_t result, const BaseRoundStats* round)
{
    TallyMan* tally = TallyMan::GetInstance();
    if (tally == nullptr)
        return;
    TallyMissionResult record;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    record.m_MissionNumber = cache != nullptr ? int32_t(cache->MissionXid & 0xFFFFu) : 0;
    record.m_Winner = 0;
    record.m_Result = result;
    record.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
    record.m_RoundTime = round != nullptr ? round->GetRoundTime() : 0.0f;
    tally->OnMissionResult(record);
}

// Whether a vital creature of one of the alliance's teams has died.
bool HasLostVitalSkurl(TeamLogic& teams, uint32_t alliance)
{
    const uint32_t count = MatchSpec::GetAllianceTeamCount(alliance);
    for (uint32_t k = 0; k < count; ++k)
    {
        // A listed team beyond the team logic's records has no creatures to lose.
        const uint32_t team = MatchSpec::GetAllianceTeam(alliance, k);
        if (team >= teams.NumTeams())
            continue;
        const uint32_t skurls = MatchSpec::GetTeamSkurlCount(team);
        for (uint32_t c = 0; c < skurls; ++c)
            if (MatchSpec::IsSkurlVital(team, c) && !teams.IsSkurlAlive(team, c))
                return true;
    }
    return false;
}
} // namespace

HUX_GAME_CLASS_RECORD(BaseRoundEnder, XEntityClass, BaseFlowEnder)

IXUnknown* BaseRoundEnder::Create()
{
    return static_cast<IXSerializable*>(new BaseRoundEnder);
}

BaseRoundEnder::BaseRoundEnder(HuxClass* record)
    : BaseFlowEnder(record != nullptr ? record : GetStaticClass())
{
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseRoundEnder, BaseFlowEnder, &m_reserved)

float BaseRoundEnder::Update(float)
{
    return LogicUpdate();
}

float BaseRoundEnder::LogicUpdate()
{
    // The platform holds the game: nothing may change, not even a surrender.
    if (Platform::GetHoldFlag() != 0)
        return kLogicStep;
    TeamLogic* teams = TeamLogic::Get();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    SurrenderDroppedPlayers(teams, turn);
    if (!HasResult(kFlowResult_None))
        return kLogicStep;

    const bool timed = MatchSpec::GetMatchType() == kMatchType_Timed;
    BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (teams != nullptr)
        SurrenderStrandedAlliances(*teams);
    if (round != nullptr && turn != nullptr)
        CheckTimeouts(timed, teams, *round, *turn);
    if (!IsWorldQuiet(round))
        return kLogicStep;

    // A timed course is never won by outliving the others.
    bool soleSurvivorTest = !timed;
    if (CheckCrateObjectives(teams, round, soleSurvivorTest))
        return kLogicStep;
    if (teams == nullptr)
        return kLogicStep;
    if (soleSurvivorTest && MatchSpec::GetNumAlliances() > 0 && CheckSoleSurvivor(*teams, round))
        return kLogicStep;
    CheckNoSurvivors(*teams, round);
    return kLogicStep;
}

void BaseRoundEnder::EndTurn()
{
    if (BaseTurnEnder* turnEnder = BaseTurnEnder::GetInstance())
        turnEnder->SetResult(kFlowResult_Over);
}

// Every frame, after a result too: a team whose player has gone is out.
void BaseRoundEnder::SurrenderDroppedPlayers(TeamLogic* teams, BaseTurnStats* turn)
{
    if (turn == nullptr || teams == nullptr)
        return;
    if (MatchSpec::IsNetworkGame())
    {
        const uint32_t count = MatchSpec::GetNumTeams();
        for (uint32_t i = 0; i < count; ++i)
        {
            const bool gone = !IsPlayerPresent(i) || !IsPlayerUserActive(i);
            if (gone && !teams->IsTeamOut(i))
                teams->SurrenderTeam(i, "NetRivalDropped");
        }
        return;
    }
    // The current team comes with the turn's snapshot; one the match does not have is nobody's.
    const int32_t current = turn->GetCurrentTeam();
    if (current >= 0 && uint32_t(current) < MatchSpec::GetNumTeams() && !IsPlayerUserActive(uint32_t(current)) && !teams->IsTeamOut(uint32_t(current)))
        teams->SurrenderTeam(uint32_t(current), "LocalDropped");
}

// An alliance with a human team, creatures alive and none able to take a turn gives up.
void BaseRoundEnder::SurrenderStrandedAlliances(TeamLogic& teams)
{
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    for (uint32_t a = 0; a < alliances; ++a)
    {
        const uint32_t count = MatchSpec::GetAllianceTeamCount(a);
        if (count == 0)
            continue;
        uint32_t alive = 0;
        uint32_t playable = 0;
        bool human = false;
        // A team the description lists beyond the team logic's records is nobody's: passed over.
        for (uint32_t k = 0; k < count; ++k)
        {
            const uint32_t team = MatchSpec::GetAllianceTeam(a, k);
            if (team >= teams.NumTeams())
                continue;
            alive += teams.GetNumSkurlsAlive(team);
            playable += teams.GetNumPlayableSkurls(team);
            human = human || !MatchSpec::IsTeamComputer(team);
        }
        if (playable != 0 || alive == 0 || !human)
            continue;
        for (uint32_t k = 0; k < count; ++k)
        {
            const uint32_t team = MatchSpec::GetAllianceTeam(a, k);
            if (team < teams.NumTeams())
                teams.SurrenderTeam(team, "NoAllySkurlsLeft");
        }
    }
}

void BaseRoundEnder::CheckTimeouts(bool timed, TeamLogic* teams, BaseRoundStats& round, BaseTurnStats& turn)
{
    if (timed)
    {
        // The course's clock counts up; over its limit the course is failed, and the later
        // checks of this frame still run.
        NUI_Cache* cache = NUI_Cache::GetInstance();
        if (cache != nullptr && round.GetRoundTime() > cache->MedalTimes[2])
        {
            cache->MissionFailed = 1;
            EndTurn();
            SetResult(kFlowResult_Over);
        }
        return;
    }
    // With the water rising the round clock running out never ends the round here.
    if (MatchSpec::GetWaterRiseSetting() != 0 || teams == nullptr)
        return;
    // Written as "not at most": a clock that is not a number (a peer's snapshot) is no timeout.
    if (round.GetRoundTime() != 0.0f || !(turn.GetTurnTimeLeft() <= kTimeOutMargin))
        return;
    const uint32_t count = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < count; ++t)
        if (!MatchSpec::IsTeamComputer(t))
            teams->SurrenderTeam(t, "RoundTimedOut");
}

// Nothing is decided while anything still moves, settles or shows, nor before a turn is played.
bool BaseRoundEnder::IsWorldQuiet(BaseRoundStats* round)
{
    if (const ActivityMan* activity = ActivityMan::GetInstance();
        activity != nullptr && activity->IsAnyActive())
        return false;
    if (SkurlMan* skurls = SkurlMan::GetInstance();
        skurls != nullptr && (skurls->IsAnySkurlSettling() || skurls->IsAnySkurlBusy(false)))
        return false;
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && !hud->AreDamageNumbersFinished())
        return false;
    return round == nullptr || round->GetTurnCount() != 0;
}

bool BaseRoundEnder::CheckCrateObjectives(TeamLogic* teams, BaseRoundStats* round, bool& soleSurvivorTest)
{
    CrateMan* crates = CrateMan::GetInstance();
    if (crates == nullptr)
        return false;
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    for (uint32_t a = 0; a < alliances; ++a)
    {
        if (!crates->HasVitalCrate(a))
            continue;
        if (crates->IsVitalCrateCollected(a))
        {
            EndTurn();
            SetRoundWinner(round, int32_t(a));
            SetResult(kFlowResult_Over);
            return true;
        }
        if (crates->IsVitalCrateLost(a))
        {
            // The humans' alliance failing fails the mission; another failing hands the round to
            // the humans. With no all-human alliance there is nobody to hand it to: the round
            // ends with no winner rather than naming an alliance that does not exist.
            const int32_t humans = FirstAllHumanAlliance();
            EndTurn();
            SetResult(kFlowResult_Over);
            int32_t result = kMission_NoWinner;
            if (humans == int32_t(a))
            {
                MarkMission(true, false);
                result = kMission_Failed;
            }
            else if (humans >= 0)
            {
                SetRoundWinner(round, humans);
                MarkMission(false, true);
                result = kMission_Won;
            }
            else
            {
                SetRoundWinner(round, -1);
            }
            ReportMission(result, round);
            return true;
        }
        if (teams != nullptr && teams->IsAllianceAlive(a) && MatchSpec::IsAllianceAllHuman(a))
            soleSurvivorTest = false;
    }
    return false;
}

bool BaseRoundEnder::CheckSoleSurvivor(TeamLogic& teams, BaseRoundStats* round)
{
    const bool gangUp = MatchSpec::GetAIGangUpMode();
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    uint32_t counted = 0;
    int32_t survivor = -1;
    bool computersCounted = false;
    for (uint32_t a = 0; a < alliances; ++a)
    {
        if (!teams.IsAllianceAlive(a))
            continue;
        if (MatchSpec::GetAllianceTeamCount(a) != 0 && HasLostVitalSkurl(teams, a))
            continue;
        // Ganged up, the computers' alliances stand as one: the first of them.
        if (gangUp && MatchSpec::IsAllianceAllComputer(a))
        {
            if (computersCounted)
                continue;
            computersCounted = true;
        }
        ++counted;
        survivor = int32_t(a);
    }
    if (counted != 1)
        return false;
    BaseTurnEnder* turnEnder = BaseTurnEnder::GetInstance();
    if (turnEnder != nullptr && !turnEnder->HasResult(kFlowResult_Over))
    {
        // The turn ends first; the round is decided once it is over.
        NetGame::LogSyncPoint("SignalTurnEnd(BaseRoundEnder::LogicUpdate-->SoleSurvivor)", uint32_t(survivor),
                              this);
        turnEnder->SetResult(kFlowResult_Over);
        return true;
    }
    SetRoundWinner(round, survivor);
    SetResult(kFlowResult_Over);
    return true;
}

void BaseRoundEnder::CheckNoSurvivors(TeamLogic& teams, BaseRoundStats* round)
{
    const uint32_t count = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < count; ++t)
        if (teams.GetNumSkurlsAlive(t) != 0)
            return;
    SetRoundWinner(round, -1);
    MarkMission(true, false);
    SetResult(kFlowResult_Over);
}
