// The whole computer match on a random level: the data set's theme, its hills template and a
// fixed seed asked of the program's random-landscape service as the front end's loading screen
// asks, the service's steps and the level generator's thread run by the program's own frames,
// the level baked and started, the creatures placed on its land by the placement seed, and the
// match played on it by the game flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::Land;

// The boot, the generation, the bake and the match: the cap the match on the tile floor takes.
constexpr uint32_t kFrameLimit = 12000;

struct RandomLevelRun : ProgramRunKit::StagedRun
{
    ComputerMatchKit::MatchProbe probe{kFrameLimit, Land::RandomLevel};
};

RandomLevelRun& RunOnce()
{
    static RandomLevelRun* run = []
    {
        auto* made = new RandomLevelRun;
        ComputerMatchKit::RunMatch(made, {}, kFrameLimit);
        return made;
    }();
    return *run;
}

std::string Joined(const std::vector<std::string>& steps)
{
    std::string text;
    for (const std::string& step : steps)
        text += step + " ";
    return text;
}
} // namespace

// The level is generated, baked into land the collision holds, and the match is played on it:
// every creature stands on the land with its health, the teams take turns and the computer
// players think, move and trace.
TEST(AppComputerMatchRandomLevelTest, TheMatchIsPlayedOnTheGeneratedLevel)
{
    const RandomLevelRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const auto& probe = run.probe;
    ASSERT_NE(probe.generatedFrame, 0u) << "the random level was never complete\n" << run.log;
    EXPECT_GT(probe.generatedNodes, 10u) << "the level generator placed next to nothing";
    EXPECT_EQ(probe.themeImages, 4u) << "the theme's textures have no images to bake";
    ASSERT_TRUE(probe.started) << "the generated world never started\n" << run.log;
    ASSERT_GT(probe.solidAtStart, 0u) << "the baked level holds no land\n" << run.log;
    ASSERT_EQ(probe.levelLoaded, S_OK);
    ASSERT_NE(std::find(probe.steps.begin(), probe.steps.end(), "RunMatch"), probe.steps.end())
        << Joined(probe.steps);
    EXPECT_GT(probe.healthAtStart[0], 0) << "the first team's creatures were not placed";
    EXPECT_GT(probe.healthAtStart[1], 0) << "the second team's creatures were not placed";
    EXPECT_GE(probe.turnHashes.size(), 2u) << "the teams did not take turns";
    // However long the level took, the front end's menu never winds down the match it did not start.
    EXPECT_EQ(probe.matchEnderAtFirstTurn, kFlowResult_None);
    EXPECT_FALSE(probe.traces.lines.empty()) << "the computer players traced nothing";
    ComputerMatchKit::ExpectNoFaultLines(run.log, probe.traces);
}

// The match ends within the cap, with a winner or a draw, damage dealt on the way.
TEST(AppComputerMatchRandomLevelTest, TheMatchOnTheGeneratedLevelEnds)
{
    const RandomLevelRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const auto& probe = run.probe;
    EXPECT_NE(probe.endFrame, 0u) << "the match did not end within " << kFrameLimit
                                  << " frames: " << Joined(probe.steps);
    EXPECT_NE(std::find(probe.steps.begin(), probe.steps.end(), "EndMatch"), probe.steps.end())
        << Joined(probe.steps);
    // A crate may lift the winner above its start while the loser falls: damage is a team below its start.
    EXPECT_TRUE(probe.healthAtEnd[0] < probe.healthAtStart[0] || probe.healthAtEnd[1] < probe.healthAtStart[1])
        << probe.healthAtStart[0] << " " << probe.healthAtStart[1] << " -> " << probe.healthAtEnd[0] << " "
        << probe.healthAtEnd[1];
    // Speed work keeps every bit of the match's course (its benchmark checks the same record).
    EXPECT_EQ(MatchCourse::Of(probe), MatchCourse::Recorded(probe.land));
}
