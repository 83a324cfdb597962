// A whole match between two computer teams, levels 0 and 4, on the program's own path (see the
// match kit): the probe records what the match did and ends the run once the flow has left the
// match, or at the frame cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::MatchProbe;

// The boot, the bake and the whole match: at 15 s a turn, the turns with their retreats, waits
// and the round's end fit inside (a run ends the match in under 11,000 frames).
constexpr uint32_t kFrameLimit = 12000;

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
    MatchProbe probe{kFrameLimit};
};

MatchRun& RunOnce()
{
    static MatchRun* run = []
    {
        auto* made = new MatchRun;
        ComputerMatchKit::RunMatch(made, {}, kFrameLimit);
        return made;
    }();
    return *run;
}
} // namespace

// The match runs from its start to its end within the cap, the teams' computer players moving
// their creatures, firing more than one family of equipment and dealing damage.
// HUX_AI_MATCH_ECHO=1 echoes the computer players' traces, and the fired equipment every 1000
// frames.
TEST(AppComputerMatchTest, TwoComputerTeamsPlayTheWholeMatchToItsEnd)
{
    const MatchRun& run = RunOnce();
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
    // Speed work keeps every bit of the match's course (its benchmark checks the same record).
    EXPECT_EQ(MatchCourse::Of(probe), MatchCourse::Recorded(probe.land));
}

// The aim buttons the computer presses reach the real creature's aim through its user's input,
// so every aimed shot of the match turns the aim step by step to its angle: the aim is never
// found standing still and forced.
TEST(AppComputerMatchTest, EveryAimOfTheMatchTurnsTheRealCreaturesAim)
{
    const MatchRun& run = RunOnce();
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
