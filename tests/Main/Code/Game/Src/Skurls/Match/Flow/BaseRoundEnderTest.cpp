// The round's judge over a harness world: teams in alliances, human or computer, their live and
// playable creatures from the fake team logic, what still moves, crate objectives, the water
// setting and the clocks, frame by frame; the same table for the crate and fastest enders.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "HuxScript/Datum.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/RoundEnderCrates.h"
#include "Skurls/Match/Flow/RoundEnderFastest.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace MatchHarness;

namespace
{
// A team's place in the row's list is its team number. The counts fill creature slots from 0 up,
// so {0, false, 2, 0} is a human team in alliance 0 with slots 0 and 1 alive and neither of them
// playable, which the row names call frozen.
struct TeamSpec
{
    // The match gets the highest number used here plus one as its alliance count, so the rows
    // number alliances from 0 without gaps; a skipped number would describe an alliance with no
    // team.
    uint32_t alliance;
    bool computer;
    uint32_t alive;
    uint32_t playable;
    // Slot 3 holds a vital creature that has died.
    bool vitalDead = false;
};

// The defaults describe one quiet frame of an ordinary match in which nothing is decided, so a row
// names just what differs. The expected fields default to "nothing happened", and a row that
// leaves them out therefore asserts that the judge stays still. Designated initialisers must
// follow the order of declaration, so a new field has to go where the existing rows still list
// theirs in order.
struct Row
{
    const char* name;
    std::vector<TeamSpec> teams;
    // The description and the clocks.
    bool gangUp = false;
    uint32_t matchType = 0;
    // The rows that let the clock run the round out set this to 0; with a rising setting, such as
    // 2 in one row, a round clock at zero does not end the round.
    uint32_t waterRise = 1;
    bool network = false;
    float roundTime = 100.0f;
    float turnTimeLeft = 30.0f;
    // Seconds a course of match type 1 may take: with 60, a round time of 61 fails the mission and
    // one of 59 goes on.
    float timeLimit = 60.0f;
    // Counted turns before the first frame. At 0 a sole survivor is not judged, though a round
    // timeout still makes the human teams surrender.
    int turnCount = 1;
    int32_t currentTeam = 0;
    // Player p's user signs out ('-') or stays; p's rival: 'r' running, 'p' pending, 'a' aborted,
    // 'd' not alive, '-' none. A rival is held by its player's user: a signed-out user's is gone.
    const char* users = "uuuu";
    const char* rivals = "rrrr";
    // Per alliance: '-' no objective, 'p' pending, 'm' met, 'f' failed; null: no crate manager.
    const char* crates = nullptr;
    // Results the two enders already hold when the first frame runs. A preset round result of 1
    // has to come out as 1 again, because a decided round is not judged anew.
    int32_t presetResult = 0;
    int32_t presetTurn = 0;
    bool hold = false;
    // One letter a frame: 'Q' quiet; 'A' an activity busy, 'C' a creature busy, 'S' a creature
    // settling, 'H' the HUD not settled.
    const char* frames = "Q";

    // What the run must leave behind. Each surrender is written as in the log, team number then
    // reason, and the order counts because the lists are compared as joined text.
    std::vector<std::string> surrenders = {};
    int32_t winner = -1;
    int32_t roundResult = 0;
    int32_t turnResult = 0;
    // The alliance number logged when a sole survivor ends the turn; -1 expects no such line, as
    // when the turn was already over or a surrender ended it.
    int32_t trace = -1;
    bool missionFailed = false;
    bool missionWon = false;
    // The result in the tally's mission record, or -1 when no record may be made.
    int32_t record = -1;
};

// Writes the row into the global match description. It starts from an invalidated and reset one,
// so nothing of the previous row's teams, alliances or vital creatures carries over.
void Describe(const Row& row)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const uint32_t teams = uint32_t(row.teams.size());
    uint32_t alliances = 0;
    for (const TeamSpec& team : row.teams)
        alliances = team.alliance + 1 > alliances ? team.alliance + 1 : alliances;
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(alliances);
    // Teams placed so far in each alliance. It gives the next free index, so two teams of one
    // alliance do not overwrite each other.
    std::vector<uint32_t> counts(alliances, 0);
    for (uint32_t t = 0; t < teams; ++t)
    {
        const TeamSpec& team = row.teams[t];
        // The count grows before the entry is written, which keeps the index below it. With teams
        // 0 and 1 both in alliance 0, the first pass sets count 1 and entry 0 to team 0, the
        // second count 2 and entry 1 to team 1.
        MatchSpec::SetAllianceTeamCount(team.alliance, counts[team.alliance] + 1);
        MatchSpec::SetAllianceTeam(team.alliance, counts[team.alliance]++, t);
        MatchSpec::SetTeamAICharacter(t, team.computer ? XString("Brute") : XString());
        MatchSpec::SetTeamSkurlCount(t, 4);
        // Four creatures make slot 3 exist, and the rows keep at most slots 0 and 1 alive. Marking
        // slot 3 vital is therefore enough to give the team a vital creature that is dead.
        MatchSpec::SetSkurlVital(t, 3, team.vitalDead);
    }
    MatchSpec::SetMatchType(row.matchType);
    MatchSpec::SetWaterRiseSetting(row.waterRise);
    MatchSpec::SetNetworkGame(row.network);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    // Read only through the accessors: written as a loaded description would hold it.
    g_Ms.m_Match.AIGangUpMode = row.gangUp;
}

// Fills the fakes the judge asks: living and playable creatures by team, then the users and their
// rivals. It relies on a fresh harness, since slots are switched on here and never off.
void SetUpPlayers(Harness& harness, const Row& row)
{
    for (uint32_t t = 0; t < row.teams.size(); ++t)
    {
        FakeTeamLogic::Team& team = harness.teamLogic.teams[t];
        for (uint32_t slot = 0; slot < row.teams[t].alive; ++slot)
            team.alive[slot] = true;
        for (uint32_t slot = 0; slot < row.teams[t].playable; ++slot)
            team.playable[slot] = true;
    }
    harness.teamLogic.fromTeams = true;
    // Four players are filled in whatever the number of teams, so the users and rivals strings of
    // a row must be four letters long; a shorter one would be read past its end.
    for (uint32_t p = 0; p < 4; ++p)
    {
        harness.users.gamerNames[p] = row.users[p] == '-' ? "" : "Gamer" + std::to_string(p);
        const char rival = row.rivals[p];
        harness.users.rivalNames[p] = rival == '-' ? "" : "Rival" + std::to_string(p);
        harness.users.rivalAlive[p] = rival != 'd';
        // Letters other than 'p' and 'a' read as running. A dead rival, 'd', thus differs from a
        // healthy one by its alive flag alone, and a missing one, '-', by its empty name, so each
        // cause of a drop is tested by itself.
        harness.users.rivalResults[p] = rival == 'p'   ? HuxPlatform::kResult_Pending
                                        : rival == 'a' ? HuxPlatform::kResult_Aborted
                                                       : HuxPlatform::kResult_Running;
    }
    // Seating comes last, when the names and rival states of all four players are in place.
    harness.users.Seat();
}

// What a run left, copied out while its harness still lives. The fields up to the record match the
// expected ones of the row by name; the snapshot and the checksums serve the tests of the variants
// and of repeatability.
struct Outcome
{
    std::vector<std::string> surrenders;
    int32_t winner;
    int32_t roundResult;
    int32_t turnResult;
    int32_t trace;
    bool missionFailed;
    bool missionWon;
    int32_t record;
    std::vector<uint8_t> snapshot;
    std::vector<uint32_t> checksums;
};

// Builds a world of its own for the row, plays one frame for each letter and collects the outcome.
// The ender's class is a parameter, so one table can judge the base and its variants. A failed
// attach is reported and gives an empty outcome instead of a null access.
Outcome Judge(const Row& row, const CLSID& enderId)
{
    HarnessOptions options;
    options.hud = true;
    Harness harness(options);
    Describe(row);
    SetUpPlayers(harness, row);
    // As the match logic attaches them: the round's ender first, then what the round makes.
    HuxPtr<BaseRoundEnder> ender = harness.Attach<BaseRoundEnder>(enderId);
    EXPECT_TRUE(ender) << row.name;
    if (!ender)
        return {};
    EXPECT_EQ(BaseRoundEnder::GetInstance(), ender.Get()) << row.name << ": published";
    ender->SetResult(row.presetResult);
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    HuxPtr<BaseTurnStats> turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    HuxPtr<BaseTurnEnder> turnEnder = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    turnEnder->SetResult(row.presetTurn);
    HuxPtr<ActivityMan> activity = harness.Attach<ActivityMan>(CLSID_ActivityMan);
    HuxPtr<TallyMan> tally = harness.Attach<TallyMan>(CLSID_TallyMan);
    // The cache is made without being attached to the tree. Holding it here keeps it alive until
    // its mission flags have been read at the end.
    HuxPtr<NUI_Cache> cache = Harness::Make<NUI_Cache>(CLSID_NUI_Cache);
    if (row.crates != nullptr)
    {
        FakeCrateMan* crates = harness.MakeCrates();
        // Stops at the string's end or after four alliances. With "p-", alliance 0 has an
        // objective neither met nor failed, so it is pending, and alliance 1 has none; alliances
        // beyond the string keep the fake's defaults.
        for (uint32_t a = 0; row.crates[a] != 0 && a < 4; ++a)
        {
            crates->scripted = true;
            crates->has[a] = row.crates[a] != '-';
            crates->met[a] = row.crates[a] == 'm';
            crates->failed[a] = row.crates[a] == 'f';
        }
    }
    for (int i = 0; i < row.turnCount; ++i)
        round->IncrementTurnCount();
    round->SetRoundTime(row.roundTime);
    turn->SetTurnTime(row.turnTimeLeft);
    turn->SetCurrentTeam(row.currentTeam);
    // The third medal time is the limit a timed course is held to. The mission id below carries
    // the number 7, which the tally's record must report back.
    cache->MedalTimes[2] = row.timeLimit;
    cache->MissionXid = XID(g_XIDTypeNumbers.GAME_MISSION, 7).GetFull();
    // Written for both values, because the flag is static and outlives the harness: a row that
    // holds would otherwise freeze the rows after it.
    Platform::SetHoldFlag(row.hold ? 1 : 0);
    // One activity record serves the whole run and is switched on for the 'A' frames alone, so no
    // frame is kept busy by a record left over from an earlier one.
    const int32_t record = activity->AddActivity(12);

    // Drops whatever building the world has logged, so the surrenders and turn ends found below
    // come from the judged frames.
    ClearLog();
    // All four signals are set anew for each letter, so a disturbance lasts exactly its frame. In
    // "QACSHQ" the first quiet frame ends the turn, the next four are each held back by a
    // different cause, and the sixth decides the round.
    for (const char* frame = row.frames; *frame != 0; ++frame)
    {
        activity->SetActive(record, *frame == 'A', "Test");
        harness.skurls->busy = *frame == 'C';
        harness.skurls->settling = *frame == 'S';
        harness.hud->settled = *frame != 'H';
        harness.Frame();
    }

    Outcome outcome;
    // Keeps the text between the brackets and relies on the line ending with the closing one.
    // "SurrenderTeam(0, NoAllySkurlsLeft)" has 34 characters with the bracket at 13, so 34 - 13 -
    // 2 = 19 characters are taken: "0, NoAllySkurlsLeft".
    for (const std::string& line : LinesWith("SurrenderTeam("))
        outcome.surrenders.push_back(line.substr(line.find('(') + 1, line.size() - line.find('(') - 2));
    const std::vector<std::string> traces =
        LinesWith("SignalTurnEnd(BaseRoundEnder::LogicUpdate-->SoleSurvivor)");
    // A survivor that stays alone for several frames may end the turn once only; a second line
    // would mean that the judge signals again although the turn is over.
    EXPECT_LE(traces.size(), 1u) << row.name;
    outcome.trace = -1;
    // The alliance is the number after the line's last comma and space, hence the step of two.
    // Without a line the -1 set above stands.
    if (!traces.empty())
        std::sscanf(traces[0].c_str() + traces[0].rfind(", ") + 2, "%d", &outcome.trace);
    outcome.winner = round->GetRoundWinner();
    outcome.roundResult = ender->GetResult();
    outcome.turnResult = turnEnder->GetResult();
    outcome.missionFailed = cache->MissionFailed != 0;
    outcome.missionWon = cache->MissionSucceeded != 0;
    outcome.record = tally->HasMissionResult() ? tally->GetLastMissionResult().m_Result : -1;
    if (tally->HasMissionResult())
    {
        // These values are the same for all rows that make a record. The recorded winner is 0 even
        // where the round has none, as when the humans fail their crate objective and the round's
        // own winner stays -1.
        const TallyMissionResult& reported = tally->GetLastMissionResult();
        EXPECT_EQ(reported.m_MissionNumber, 7) << row.name;
        EXPECT_EQ(reported.m_Winner, 0) << row.name;
        EXPECT_EQ(reported.m_RoundTime, row.roundTime) << row.name;
    }
    outcome.checksums = harness.checksums;
    outcome.snapshot.resize(ender->GetSnapshotSize(0));
    ender->SaveSnapshot(outcome.snapshot.data());
    return outcome;
}

// One string for the whole list lets a mismatch show both lists in a single message; an empty list
// gives empty text.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

const TeamSpec kHumanAlive = {0, false, 2, 2};

// The table for all three ender classes. Result 3 is kFlowResult_Over. A sole survivor in mid-turn
// takes two quiet frames: the first ends the turn and logs the alliance, the second sets winner
// and round result. With the turn preset to 3 one frame is enough, and nothing is logged. When
// nobody is left there is no survivor to signal for, so the round ends in one frame with the turn
// result still 0.
std::vector<Row> Rows()
{
    // The first row, traced: team 0 has two living creatures and none playable, and no ally that
    // can play, so it surrenders and the turn result becomes 3. The world is quiet, so the same
    // frame finds alliance 1 alone and gives it the round. With an activity busy, as in the second
    // row, the surrender still happens but the round waits.
    return {
        {.name = "a frozen human team gives up, and the other alliance is left alone",
         .teams = {{0, false, 2, 0}, {1, true, 2, 2}},
         .surrenders = {"0, NoAllySkurlsLeft"},
         .winner = 1,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "a frozen human team gives up while the world still moves",
         .teams = {{0, false, 2, 0}, {1, true, 2, 2}},
         .frames = "A",
         .surrenders = {"0, NoAllySkurlsLeft"},
         .turnResult = 3},
        {.name = "an all-computer alliance frozen so plays on", .teams = {{0, true, 2, 0}, {1, false, 2, 2}}},
        {.name = "a frozen team in an alliance with a playable one plays on",
         .teams = {{0, false, 2, 0}, {0, false, 1, 1}, {1, true, 2, 2}}},
        {.name = "ganged up, two computer alliances and a human one count two survivors",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}, {2, true, 2, 2}},
         .gangUp = true},
        {.name = "ganged up, the human alliance gone: the first computer alliance survives alone",
         .teams = {{0, false, 0, 0}, {1, true, 2, 2}, {2, true, 2, 2}},
         .gangUp = true,
         .frames = "QQ",
         .winner = 1,
         .roundResult = 3,
         .turnResult = 3,
         .trace = 1},
        {.name = "not ganged up, the two computer alliances are two survivors",
         .teams = {{0, false, 0, 0}, {1, true, 2, 2}, {2, true, 2, 2}}},
        {.name = "a sole survivor mid-turn ends the turn first",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .turnResult = 3,
         .trace = 0},
        {.name = "and the round on the first quiet frame after it",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .frames = "QACSHQ",
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3,
         .trace = 0},
        {.name = "the turn ended, the world still moving: nothing yet",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .frames = "QACSH",
         .turnResult = 3,
         .trace = 0},
        {.name = "a turn already over: the round is decided at once",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .presetTurn = 3,
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "a dead vital creature loses its alliance the round",
         .teams = {{0, false, 2, 2, true}, {1, true, 2, 2}},
         .turnResult = 3,
         .trace = 1},
        {.name = "nothing before the first counted turn",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .turnCount = 0,
         .frames = "QQQ"},
        {.name = "nothing while the world moves", .teams = {kHumanAlive, {1, true, 0, 0}}, .frames = "ACSH"},
        {.name = "the round timed out with 0.05 s left: every human team surrenders",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}, {2, false, 2, 2}},
         .waterRise = 0,
         .roundTime = 0.0f,
         .turnTimeLeft = 0.05f,
         .surrenders = {"0, RoundTimedOut", "2, RoundTimedOut"},
         .winner = 1,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "a turn clock that is not a number is not at most 0.1 s",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}},
         .waterRise = 0,
         .roundTime = 0.0f,
         .turnTimeLeft = std::numeric_limits<float>::quiet_NaN()},
        {.name = "the round times out before the first counted turn too",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}},
         .waterRise = 0,
         .roundTime = 0.0f,
         .turnTimeLeft = 0.05f,
         .turnCount = 0,
         .surrenders = {"0, RoundTimedOut"},
         .turnResult = 3},
        {.name = "with 0.2 s left the turn goes on",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}},
         .waterRise = 0,
         .roundTime = 0.0f,
         .turnTimeLeft = 0.2f},
        {.name = "with the water rising the clock never times the round out",
         .teams = {{0, false, 2, 2}, {1, true, 2, 2}},
         .waterRise = 2,
         .roundTime = 0.0f,
         .turnTimeLeft = 0.05f},
        {.name = "a timed course over its limit fails, and nobody outlives anybody in it",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .matchType = 1,
         .roundTime = 61.0f,
         .timeLimit = 60.0f,
         .roundResult = 3,
         .turnResult = 3,
         .missionFailed = true},
        {.name = "a timed course over its limit still takes the crate objective met that frame",
         .teams = {kHumanAlive, {1, true, 2, 2}},
         .matchType = 1,
         .roundTime = 61.0f,
         .timeLimit = 60.0f,
         .crates = "m-",
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3,
         .missionFailed = true},
        {.name = "a timed course within its limit goes on",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .matchType = 1,
         .roundTime = 59.0f,
         .timeLimit = 60.0f},
        {.name = "nobody left: no winner and the mission failed",
         .teams = {{0, false, 0, 0}, {1, true, 0, 0}},
         .roundResult = 3,
         .missionFailed = true},
        {.name = "a local player signed out surrenders on its turn",
         .teams = {kHumanAlive, {1, false, 2, 2}},
         .currentTeam = 1,
         .users = "u-uu",
         .surrenders = {"1, LocalDropped"},
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "a current team not in the match is nobody's to surrender",
         .teams = {kHumanAlive, {1, false, 2, 2}},
         .currentTeam = 2,
         .users = "uu--"},
        {.name = "nor one past every team a description holds",
         .teams = {kHumanAlive, {1, false, 2, 2}},
         .currentTeam = 9,
         .users = "uu--"},
        {.name = "a signed-out player off its turn plays on in a local game",
         .teams = {kHumanAlive, {1, false, 2, 2}},
         .currentTeam = 0,
         .users = "u---"},
        {.name = "online, a rival gone, aborted or dead surrenders; a pending one stays",
         .teams = {kHumanAlive, {1, false, 2, 2}, {2, false, 2, 2}, {3, false, 2, 2}},
         .network = true,
         .rivals = "p-ad",
         .surrenders = {"1, NetRivalDropped", "2, NetRivalDropped", "3, NetRivalDropped"},
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "online, a player whose user signed out surrenders",
         .teams = {kHumanAlive, {1, false, 2, 2}, {2, false, 2, 2}},
         .network = true,
         .users = "uu-u",
         .surrenders = {"2, NetRivalDropped"},
         .turnResult = 3},
        {.name = "a result already set: only the dropped players are judged",
         .teams = {{0, false, 0, 0}, {1, false, 2, 2}},
         .currentTeam = 1,
         .users = "u---",
         .presetResult = 1,
         .surrenders = {"1, LocalDropped"},
         .roundResult = 1,
         .turnResult = 3},
        {.name = "the hold flag freezes everything",
         .teams = {{0, false, 0, 0}, {1, false, 2, 0}},
         .currentTeam = 1,
         .users = "u---",
         .hold = true,
         .frames = "QQ"},
        {.name = "a crate objective met wins the round",
         .teams = {kHumanAlive, {1, true, 2, 2}},
         .crates = "-m",
         .winner = 1,
         .roundResult = 3,
         .turnResult = 3},
        {.name = "the humans failing their crate objective fail the mission",
         .teams = {kHumanAlive, {1, true, 2, 2}},
         .crates = "f-",
         .roundResult = 3,
         .turnResult = 3,
         .missionFailed = true,
         .record = 2},
        {.name = "another alliance failing hands the round to the humans",
         .teams = {kHumanAlive, {1, true, 2, 2}},
         .crates = "-f",
         .winner = 0,
         .roundResult = 3,
         .turnResult = 3,
         .missionWon = true,
         .record = 3},
        {.name = "a failed objective with no all-human alliance ends the round with no winner",
         .teams = {{0, true, 2, 2}, {0, false, 2, 2}, {1, true, 2, 2}},
         .crates = "-f",
         .roundResult = 3,
         .turnResult = 3,
         .record = 4},
        {.name = "a pending objective of a live human alliance keeps it from winning by surviving",
         .teams = {kHumanAlive, {1, true, 0, 0}},
         .crates = "p-"},
        {.name = "a pending objective of a dead human alliance does not",
         .teams = {{0, false, 0, 0}, {1, true, 2, 2}},
         .crates = "p-",
         .turnResult = 3,
         .trace = 1},
        {.name = "nor one of a computer alliance",
         .teams = {{0, false, 0, 0}, {1, true, 2, 2}},
         .crates = "-p",
         .turnResult = 3,
         .trace = 1},
    };
}

// Reports every difference of a row rather than stopping at the first, and tags each with the
// ender's class, since the same rows run for three classes.
void Expect(const Row& row, const Outcome& got, const char* ender)
{
    const std::string where = std::string(ender) + ": " + row.name;
    EXPECT_EQ(Join(got.surrenders), Join(row.surrenders)) << where;
    EXPECT_EQ(got.winner, row.winner) << where;
    EXPECT_EQ(got.roundResult, row.roundResult) << where;
    EXPECT_EQ(got.turnResult, row.turnResult) << where;
    EXPECT_EQ(got.trace, row.trace) << where;
    EXPECT_EQ(got.missionFailed, row.missionFailed) << where;
    EXPECT_EQ(got.missionWon, row.missionWon) << where;
    EXPECT_EQ(got.record, row.record) << where;
}

// The rows pin the order by combining causes. The hold flag stops even a dropped player's
// surrender; a result already set still lets that surrender through but blocks the rest; and a
// course over its time limit still takes a crate objective met in the same frame. Reordering the
// checks in the judge shows up as a changed outcome here.
TEST(BaseRoundEnderTest, TheRoundIsJudgedInItsOrder)
{
    for (const Row& row : Rows())
        Expect(row, Judge(row, CLSID_BaseRoundEnder), "BaseRoundEnder");
}

// The same world judged twice gives the same tree, frame by frame.
TEST(BaseRoundEnderTest, TheSameRoundJudgedTwiceGivesTheSameChecksums)
{
    for (const Row& row : Rows())
    {
        // Each call builds a new harness, so equal checksums also show that nothing left in static
        // state by the first run reaches the second.
        const Outcome first = Judge(row, CLSID_BaseRoundEnder);
        const Outcome second = Judge(row, CLSID_BaseRoundEnder);
        EXPECT_EQ(first.checksums, second.checksums) << row.name;
        // One checksum is expected for each frame, so "QACSHQ" gives six. This also keeps two
        // empty lists from passing as equal.
        EXPECT_EQ(first.checksums.size(), std::strlen(row.frames)) << row.name;
    }
}

// The description's default round ender is this class.
TEST(BaseRoundEnderTest, TheDescriptionsDefaultIsTheBaseRoundEnder)
{
    Harness harness;
    const GUID id = MatchSpec::GetRoundEnderGuid();
    HuxPtr<BaseRoundEnder> ender = harness.Attach<BaseRoundEnder>(id);
    ASSERT_TRUE(ender);
    EXPECT_STREQ(ender->GetClass()->GetDescriptor()->name, "BaseRoundEnder");
}

// A description naming either variant makes it as the owners make a round ender, and it is the
// published judge; an id of another kind makes none.
TEST(RoundEnderVariantsTest, ADescriptionNamingAVariantMakesThePublishedJudge)
{
    // Each id gets a harness of its own, so the instance compared with the made task cannot be one
    // left by the previous id.
    for (const CLSID* id : {&CLSID_RoundEnderCrates, &CLSID_RoundEnderFastest, &CLSID_BaseRoundEnder})
    {
        Harness harness;
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetRoundEnderGuid(*id);
        MatchSpec::EndEdit();
        HuxPtr<TaskObject> made = CreateTaskOfKind(MatchSpec::GetRoundEnderGuid(), BaseRoundEnder::GetStaticClass(),
                                                   "match logic", "round ender");
        ASSERT_TRUE(made);
        // Both sides are compared as TaskObject pointers, so the check is about the same object
        // and not about two views of it.
        EXPECT_EQ(static_cast<TaskObject*>(BaseRoundEnder::GetInstance()), made.Get());
    }
    Harness harness;
    EXPECT_FALSE(CreateTaskOfKind(CLSID_ActivityMan, BaseRoundEnder::GetStaticClass(), "match logic", "round ender"));
}

// The variants judge alike; their part is one reserved byte longer.
TEST(RoundEnderVariantsTest, TheCrateAndFastestEndersJudgeAsTheBase)
{
    // Runs the full table for both variants, so a rule changed in just one of the classes fails
    // with that class named in the message.
    const struct
    {
        const CLSID* id;
        const char* name;
    } enders[] = {{&CLSID_RoundEnderCrates, "RoundEnderCrates"},
                  {&CLSID_RoundEnderFastest, "RoundEnderFastest"}};
    for (const auto& ender : enders)
        for (const Row& row : Rows())
        {
            const Outcome got = Judge(row, *ender.id);
            Expect(row, got, ender.name);
            // One reserved byte of the variant, one of the base ender, then the five bytes of the
            // flow ender's part. A different size would shift what is stored after it in a
            // snapshot.
            ASSERT_EQ(got.snapshot.size(), 7u) << ender.name;
            EXPECT_EQ(got.snapshot[0], 0xCD) << ender.name;
            EXPECT_EQ(got.snapshot[1], 0xCD) << ender.name;
        }
}

// Fixes the byte layout, the field names, the checksum and the text description together, since
// all four have to walk the inherited parts in the same order.
TEST(RoundEnderVariantsTest, TheirSnapshotPartIsTheirByteThenTheBasesPart)
{
    for (const CLSID* id : {&CLSID_RoundEnderCrates, &CLSID_RoundEnderFastest})
    {
        Harness harness;
        HuxPtr<BaseRoundEnder> ender = harness.Attach<BaseRoundEnder>(*id);
        ASSERT_TRUE(ender);
        const char* name = ender->GetClass()->GetDescriptor()->name;
        ender->SetResult(kFlowResult_Over);
        std::vector<uint8_t> bytes(ender->GetSnapshotSize(0));
        ASSERT_EQ(ender->SaveSnapshot(bytes.data()), 7u) << name;
        // Two reserved bytes come first, so the four-byte result starts at offset 2; stored low
        // byte first, the value 3 shows in that byte.
        EXPECT_EQ(bytes[2], 3) << name << ": the result";
        for (uint32_t offset = 0; offset < 6; ++offset)
            EXPECT_STREQ(ender->GetSnapshotFieldName(offset), name) << offset;
        const uint8_t reserved = 0xCD;
        const int32_t result = 3;
        const uint32_t own = Snapshot::Checksum(&reserved, 1);
        // The checksums of the parts are added: the variant's reserved byte, the base ender's
        // equal one, and the flow ender's part. The qualified call asks for that last part alone
        // instead of the variant's override.
        EXPECT_EQ(ender->GetSnapshotChecksum(), own + own + ender->BaseFlowEnder::GetSnapshotChecksum())
            << name;
        char expected[48];
        std::snprintf(expected, sizeof(expected), " %08x  %08x  %08x ", own, own,
                      Snapshot::Checksum(&result, 4));
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix; what the description says after the three checksums is left open.
        EXPECT_EQ(std::string(ender->DescribeSnapshot()).rfind(expected, 0), 0u) << name;
        EXPECT_EQ(ender->GetRunState(), 1) << name;
    }
}
} // namespace

// A loaded description may list a team in an alliance that the match does not have (team 7 of
// two): the judge over the game's own team logic passes it over, and judges the alliance by the
// teams it has, as if the stray team were not listed.
TEST(BaseRoundEnderTest, AnAllianceListingATeamBeyondTheMatchIsJudgedByTheTeamsItHas)
{
    // Holds which teams are out, first for a clean listing and then for one with the stray team.
    // The two runs are compared with each other, so the test does not depend on what the verdict
    // itself is.
    std::vector<bool> out[2];
    for (int listed = 0; listed < 2; ++listed)
    {
        Harness harness;
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetNumAlliances(2);
        // In the second run alliance 0 claims two teams, and its second entry names team 7 in a
        // match of teams 0 and 1.
        MatchSpec::SetAllianceTeamCount(0, listed != 0 ? 2 : 1);
        MatchSpec::SetAllianceTeam(0, 0, 0);
        if (listed != 0)
            MatchSpec::SetAllianceTeam(0, 1, 7);
        MatchSpec::SetAllianceTeamCount(1, 1);
        MatchSpec::SetAllianceTeam(1, 0, 1);
        MatchSpec::SetTeamSkurlCount(0, 2);
        MatchSpec::SetTeamSkurlCount(1, 2);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        HuxPtr<BaseTurnStats> turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        HuxPtr<BaseTurnEnder> turnEnder = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        HuxPtr<TeamLogic> teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        HuxPtr<BaseRoundEnder> ender = harness.Attach<BaseRoundEnder>(CLSID_BaseRoundEnder);
        ASSERT_TRUE(teams && ender);
        // Makes sure the stray entry has not enlarged the match; otherwise team 7 would be no
        // stray at all.
        ASSERT_EQ(teams->NumTeams(), 2u);
        harness.Frames(3);
        out[listed] = {teams->IsTeamOut(0), teams->IsTeamOut(1)};
    }
    EXPECT_EQ(out[1], out[0]);
}
