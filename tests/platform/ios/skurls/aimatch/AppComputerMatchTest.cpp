// Whole matches between computer teams on the program's own path (see the match kit), a table of
// set-ups: the present course (two teams of two, levels 0 and 4, 15 s turns), four teams at
// levels 0 to 3, eight creatures a side, 1 s turns, untimed turns, another seed, and no
// ammunition for anyone. The probe records what the match did and ends the run once the flow has
// left the match, or at the set-up's frame cap. The program runs once a process, so each set-up
// is a process of its own (a ctest entry of its own); the present course's process also runs the
// two tests of its shots and aims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::MatchProbe;
using ComputerMatchKit::Setup;

// One row of the table: its name, the set-up and the frame cap its match must end within (the
// boot and the bake take the first 300 frames or so).
struct SetupRow
{
    const char* name;
    Setup setup;
    uint32_t frameCap;
};

// A row shows as its name in the test's messages.
void PrintTo(const SetupRow& row, std::ostream* out)
{
    *out << row.name;
}

template <class Change> Setup With(Change change)
{
    Setup setup;
    change(setup);
    return setup;
}

// Each cap is about twice the frame its match ended at in a sanitised run (the present course at
// 6,300, four teams at 14,900, eight a side at 21,300, 1 s turns at 4,500, untimed turns at
// 4,300, another seed at 3,600, no ammunition at 5,200, a draw): a match is the same every run,
// so only a match that has changed meets its cap.
const SetupRow kSetups[] = {
    {"PresentCourse", Setup{}, 12000},
    {"FourTeamsAtLevelsZeroToThree", With([](Setup& s) {
         s.teams = 4;
         s.levels[0] = "Ringskurl";
         s.levels[1] = "Flatskurl";
         s.levels[2] = "Earthskurl";
         s.levels[3] = "Tapeskurl";
     }),
     30000},
    {"EightCreaturesASide", With([](Setup& s) { s.creatures = 8; }), 42000},
    // A second is too short for most shots, and a round of computer teams with the water rising
    // never times out: only the water ends what fire does not. The present floor stands some
    // 1,800 above where the water starts, seventy turns of its rise after the round's clock; so
    // the floor stands by the water, as a level's land reaches down to it, with the round's
    // clock out from the start (no crates: a crate's fall from the sky to that floor takes
    // longer than a turn).
    {"OneSecondTurns", With([](Setup& s) {
         s.turnSecs = 1;
         s.crates = false;
         s.roundMins = 0;
         s.floorBottom = ComputerMatchKit::kFloorByTheWater;
     }),
     10000},
    {"UntimedTurns", With([](Setup& s) { s.turnSecs = 0; }), 10000},
    {"AnotherSeed", With([](Setup& s) { s.seed = 7654321; }), 8000},
    // Nobody can fire: as for 1 s turns, on the floor by the water with sudden death from the
    // start, the water at its fastest rise.
    {"NoAmmunitionForAnyone", With([](Setup& s) {
         s.ammunition = false;
         s.crates = false;
         s.roundMins = 0;
         s.waterRise = 3;
         s.floorBottom = ComputerMatchKit::kFloorByTheWater;
     }),
     12000},
};

const SetupRow& PresentCourse()
{
    return kSetups[0];
}

// The weapon families a shot may come from, by equipment name; utilities (creature select,
// teleport, skip go, parachute, jet pack) belong to none.
std::string FamilyOf(const std::string& equip)
{
    static const std::map<std::string, std::string> families = {
        {"Bazooka", "launcher"},
        {"BazookaPie", "launcher"},
        {"HomingMissile", "homing"},
        {"HomingClustile", "homing"},
        {"Grenade", "throw"},
        {"ClusterBomb", "throw"},
        {"BananaBomb", "throw"},
        {"HolyHandGrenade", "throw"},
        {"GasGrenade", "throw"},
        {"DodgyPhoneBattery", "throw"},
        {"UnwantedPresent", "throw"},
        {"Shotgun", "gun"},
        {"Uzi", "gun"},
        {"Minigun", "gun"},
        {"LaserSightedShotgun", "gun"},
        {"FirePunch", "melee"},
        {"BaseballBat", "melee"},
        {"Prod", "melee"},
        {"Dynamite", "placed"},
        {"Mine", "placed"},
        {"MingVase", "placed"},
        {"Sheep", "animal"},
        {"OldLady", "animal"},
        {"AirStrike", "air raid"},
        {"CarpetBomb", "air raid"},
        {"Electromagnet", "magnet"},
        {"BunkerBuster", "bunker buster"},
        {"Donkey", "donkey"},
    };
    const auto found = families.find(equip);
    return found != families.end() ? found->second : std::string();
}

struct MatchRun : ProgramRunKit::StagedRun
{
    explicit MatchRun(const SetupRow& row)
        : name(row.name), probe(row.frameCap, ComputerMatchKit::Land::TileFloor, row.setup)
    {
    }
    std::string name;
    MatchProbe probe;
};

// Each ctest entry's filter names one row's tests only; in a process that runs them all (a
// shuffled run) the tests of every row but the first one asked for skip.
constexpr const char* kOneSetUpAProcess = "one set-up a process: each row runs alone, by its own filter";

// The row's run, made by the first test that asks for one; the program runs once a process, so
// a second row asked for in the same process has none (null).
const MatchRun* RunOnce(const SetupRow& row)
{
    static MatchRun* run = nullptr;
    if (run == nullptr)
    {
        run = new MatchRun(row);
        ComputerMatchKit::RunMatch(run, {}, row.frameCap);
    }
    return run->name == row.name ? run : nullptr;
}
} // namespace

// The match runs from its start to its end within the cap, the teams' computer players moving
// their creatures, firing more than one family of equipment and dealing damage.
// HUX_AI_MATCH_ECHO=1 echoes the computer players' traces, and the fired equipment every 1000
// frames.
TEST(AppComputerMatchTest, TwoComputerTeamsPlayTheWholeMatchToItsEnd)
{
    const MatchRun* ran = RunOnce(PresentCourse());
    if (ran == nullptr)
        GTEST_SKIP() << kOneSetUpAProcess;
    const MatchRun& run = *ran;
    const uint32_t kFrameLimit = PresentCourse().frameCap;
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MatchProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    EXPECT_TRUE(probe.schemeFound);
    ASSERT_EQ(probe.levelLoaded, S_OK);
    EXPECT_EQ(probe.cpuLevels[0], 0u) << "the first team plays at the lowest level";
    EXPECT_EQ(probe.cpuLevels[1], 4u) << "the second team plays at the highest level";
    std::string steps;
    for (const std::string& step : probe.steps)
        steps += step + " ";
    ASSERT_NE(std::find(probe.steps.begin(), probe.steps.end(), "RunMatch"), probe.steps.end()) << steps;
    EXPECT_NE(std::find(probe.steps.begin(), probe.steps.end(), "EndMatch"), probe.steps.end()) << steps;
    EXPECT_NE(probe.endFrame, 0u) << "the match did not end within " << kFrameLimit << " frames: " << steps;
    std::string fired;
    std::set<std::string> families;
    for (const std::string& equip : probe.fired)
    {
        fired += equip + " ";
        if (!FamilyOf(equip).empty())
            families.insert(FamilyOf(equip));
    }
    EXPECT_GE(families.size(), 2u) << "fired: " << fired;
    EXPECT_GT(probe.farthestMove, 16.0f);
    ASSERT_GT(probe.healthAtStart[0], 0);
    ASSERT_GT(probe.healthAtStart[1], 0);
    // Damage dealt: a team ends below its start (the other may have healed from a crate).
    EXPECT_TRUE(probe.healthAtEnd[0] < probe.healthAtStart[0] || probe.healthAtEnd[1] < probe.healthAtStart[1])
        << "health at the start " << probe.healthAtStart[0] << " " << probe.healthAtStart[1] << ", at the end "
        << probe.healthAtEnd[0] << " " << probe.healthAtEnd[1];
    ComputerMatchKit::ExpectNoFaultLines(run.log, probe.traces);
    EXPECT_EQ(probe.matchEnderAtFirstTurn, kFlowResult_None) << "the front end's menu wound the match down";
    // Speed work keeps every bit of the match's course (its benchmark checks the same record).
    EXPECT_EQ(MatchCourse::Of(probe), MatchCourse::Recorded(probe.land));
}

// The match's course tells the front-end cache: the match launched, the round opened and, once
// its end-of-round save completed, over; the round's record numbers the mission by the low half
// of the cache's mission id.
TEST(AppComputerMatchTest, TheMatchSignalsTheFrontEndCacheAsItGoes)
{
    const MatchRun* ran = RunOnce(PresentCourse());
    if (ran == nullptr)
        GTEST_SKIP() << kOneSetUpAProcess;
    const MatchProbe& probe = ran->probe;
    ASSERT_EQ(ran->result, 0) << ran->nslog;
    ASSERT_NE(probe.endFrame, 0u) << "the match did not end";
    EXPECT_TRUE(probe.matchLaunched);
    EXPECT_TRUE(probe.roundOpened);
    EXPECT_TRUE(probe.roundOver);
    ASSERT_NE(probe.missionXid, ~0u) << "no cache during the match";
    EXPECT_EQ(probe.recordedMission, int32_t(probe.missionXid & 0xFFFFu));
}

// The aim buttons the computer presses reach the real creature's aim through its user's input,
// so every aimed shot of the match turns the aim step by step to its angle: the aim is never
// found standing still and forced.
TEST(AppComputerMatchTest, EveryAimOfTheMatchTurnsTheRealCreaturesAim)
{
    const MatchRun* ran = RunOnce(PresentCourse());
    if (ran == nullptr)
        GTEST_SKIP() << kOneSetUpAProcess;
    const MatchRun& run = *ran;
    ASSERT_EQ(run.result, 0) << run.nslog;
    std::string traces;
    size_t aimed = 0;
    for (const std::string& line : run.probe.traces.lines)
    {
        traces += line;
        if (line.find("AIM ANGLE error applied") != std::string::npos ||
            line.find("NOT applying aim error") != std::string::npos)
            ++aimed;
    }
    EXPECT_GE(aimed, 1u) << "no shot was aimed";
    EXPECT_GE(run.probe.longestAimTurn, 10u) << "the aim never turned step by step";
    EXPECT_EQ(traces.find("AI failed to aim properly!"), std::string::npos) << traces;
}

// The match's commentary reads as our texts: every line queued is a translation with its tokens
// filled, never a text id.
TEST(AppComputerMatchTest, TheCommentaryShowsOurTextsNotTheirIds)
{
    const MatchRun* ran = RunOnce(PresentCourse());
    if (ran == nullptr)
        GTEST_SKIP() << kOneSetUpAProcess;
    const MatchRun& run = *ran;
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(run.probe.commentaryLines.empty()) << "no commentary in the whole match";
    for (const std::string& line : run.probe.commentaryLines)
    {
        EXPECT_NE(line.rfind("Com.", 0), 0u) << line;
        EXPECT_EQ(line.find("%SkurlName%"), std::string::npos) << line;
        EXPECT_EQ(line.find("%TeamName%"), std::string::npos) << line;
    }
}

class AppComputerMatchSetup : public testing::TestWithParam<SetupRow>
{
};

// Every set-up's match ends within its cap with no fault line, no aim forced and no present
// left unsettled in a trial, and at its end at most one team stands: that team is the round's
// winner, or, with none standing, the round is a draw.
TEST_P(AppComputerMatchSetup, TheMatchEndsWithinItsCapAndTheTeamLeftStandingWinsTheRound)
{
    const SetupRow& row = GetParam();
    const MatchRun* ran = RunOnce(row);
    if (ran == nullptr)
        GTEST_SKIP() << kOneSetUpAProcess;
    const MatchRun& run = *ran;
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MatchProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    ASSERT_EQ(probe.levelLoaded, S_OK);
    std::string steps;
    for (const std::string& step : probe.steps)
        steps += step + " ";
    ASSERT_NE(std::find(probe.steps.begin(), probe.steps.end(), "RunMatch"), probe.steps.end()) << steps;
    for (uint32_t t = 0; t < row.setup.teams; ++t)
        EXPECT_GT(probe.healthAtStart[t], 0) << "team " << t << " was not placed";
    EXPECT_NE(probe.endFrame, 0u) << "the match did not end within " << row.frameCap << " frames: " << steps;
    std::printf("%s: the match ended at frame %u, round winner %d\n", row.name, probe.endFrame, probe.roundWinner);
    EXPECT_NE(std::find(probe.steps.begin(), probe.steps.end(), "EndMatch"), probe.steps.end()) << steps;
    int32_t standing = -1;
    uint32_t standingCount = 0;
    std::string alive;
    for (uint32_t t = 0; t < row.setup.teams; ++t)
    {
        alive += " " + std::to_string(probe.aliveAtEnd[t]);
        if (probe.aliveAtEnd[t] > 0)
        {
            standing = int32_t(t);
            ++standingCount;
        }
    }
    EXPECT_LE(standingCount, 1u) << "alive at the end:" << alive;
    EXPECT_EQ(probe.roundWinner, standing) << "alive at the end:" << alive;
    ComputerMatchKit::ExpectNoFaultLines(run.log, probe.traces);
    std::string traces;
    for (const std::string& line : probe.traces.lines)
        traces += line;
    EXPECT_EQ(traces.find("AI failed to aim properly!"), std::string::npos) << traces;
    EXPECT_EQ(traces.find("kPayload_UnwantedPresent[26] simulation took too long!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Setups, AppComputerMatchSetup, testing::ValuesIn(kSetups),
                         [](const testing::TestParamInfo<SetupRow>& info) { return std::string(info.param.name); });
