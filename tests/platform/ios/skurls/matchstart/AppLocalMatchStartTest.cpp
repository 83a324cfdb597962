// A local match as the player starts it on the shipped bundle: start pressed on the title, the
// master menu's local match entry, the set-up screen's lobby holding two computer players, one
// round and a landscape of the data set's theme asked of the landscape service (as the set-up's
// preview asks), then Play. From there nothing but the program runs: the flow shows the random
// landscape's loading screen, whose callback builds the match from the lobby, bakes the
// generated level, starts the world and asks for the match; the round opens behind it, it fades
// out and the flow goes on to the HUD, which the data set's HUD scene shows over the match. The
// frames the program presents show the loading screen, then the match with the turn clock and
// both team panels; in the player's turn the pad's weapon-panel button opens the panel for the
// player's team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/NSBundle.h"
#include "platform/ios/skurls/matchstart/MatchStartKit.h"

namespace
{
using namespace MatchStartKit;

constexpr int kFrameLimit = 9000;

struct MatchStartRun : ProgramRunKit::StagedRun
{
    MatchStartProbe probe;
    std::vector<std::string> uiLog;
};

MatchStartRun& RunOnce()
{
    static MatchStartRun* run = []
    {
        auto* made = new MatchStartRun;
        RunWithPad(made, host::NSBundle::mainBundle().bundlePath(), kFrameLimit);
        return made;
    }();
    return *run;
}

using ScreenFrameKit::LitShare;
} // namespace

// The lobby's two computer players become the match's two teams, each its own alliance, one
// round to win, on the theme's landscape; the creatures wait for the placement seed to put them.
TEST(AppLocalMatchStartTest, TheLoadingScreenBuildsTheMatchFromTheLobby)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Loading& l = run.probe.loading;
    ASSERT_EQ(run.probe.lobbyPlayers, 2u);
    ASSERT_FALSE(l.states.empty()) << "the loading screen was never shown\n" << run.log;
    EXPECT_EQ(l.teams, 2u);
    EXPECT_EQ(l.alliances, 2u);
    EXPECT_EQ(l.roundsToWin, 1u);
    EXPECT_EQ(l.theme, ComputerMatchKit::kTheme);
    EXPECT_EQ(l.placementMode, 1u) << "the creatures are not placed by the placement seed";
}

// The scene's own steps make the world: the generated level, its theme's textures with their
// images, baked into land the collision holds, the creatures put on it, and the round open while
// the screen fades out; every loading state in order, then the HUD.
TEST(AppLocalMatchStartTest, TheGeneratedLevelIsBakedAndTheRoundOpensBehindTheFade)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Loading& l = run.probe.loading;
    EXPECT_GT(l.generatedNodes, 10u) << "the level generator placed next to nothing";
    EXPECT_EQ(l.themeImages, 4u) << "the theme's textures have no images to bake";
    ASSERT_TRUE(l.roundOpened) << testing::PrintToString(l.states) << "\n" << run.log;
    EXPECT_GT(l.solidPixels, 0u) << "the baked level holds no land";
    EXPECT_TRUE(l.fadingOutOverOpenRound);
    EXPECT_EQ(l.states, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6})) << "every loading state in order";
    ASSERT_TRUE(l.hudShown) << "the flow never went on to the HUD";
    EXPECT_EQ(l.creatures, 2u * l.creaturesPerTeam) << "both teams' creatures";
    EXPECT_EQ(l.placed, l.creatures) << "a creature was left where the lobby put it";
    EXPECT_GT(l.teamHealth[0], 0);
    EXPECT_GT(l.teamHealth[1], 0);
    EXPECT_NE(l.turnState, ~0u) << "no turn runs under the HUD";
}

// The frames the program presents: the loading screen, then the match, which draws its land, creatures
// and HUD where the loading screen showed its bare background.
TEST(AppLocalMatchStartTest, TheFramesShowTheLoadingScreenThenTheMatch)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_GE(run.probe.hands.frames.size(), 2u);
    for (const ScreenFrameKit::Frame& frame : run.probe.hands.frames)
        ASSERT_FALSE(frame.pixels.empty());
    EXPECT_LT(LitShare(run.probe.hands.frames[0]), 0.005f) << "the loading screen shows more than its bare background";
    EXPECT_GT(LitShare(run.probe.hands.frames[1]), 0.01f) << "the match draws next to nothing";
}

// What the flow shows over the match is the data set's HUD scene, running its turn steps, with the
// turn clock and both teams' health bars up.
TEST(AppLocalMatchStartTest, TheDataSetsHudSceneShowsOverTheMatch)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Loading& l = run.probe.loading;
    EXPECT_NE(l.hudFile.find("Qyv_HUD"), std::string::npos) << l.hudFile;
    EXPECT_GE(l.hudState, kHud_WaitFirstTurn) << "the HUD never left its start";
    EXPECT_LT(l.hudState, kHud_RoundOverStart) << "the round is over before its first turn";
    for (size_t i = 0; i < kHudItemCount; ++i)
    {
        EXPECT_TRUE(l.hudItems[i].found) << kHudItems[i];
        EXPECT_TRUE(l.hudItems[i].showing) << kHudItems[i];
    }
    ASSERT_FALSE(l.turnClock.empty()) << "the turn clock shows no time";
    EXPECT_EQ(l.turnClock.find_first_not_of("0123456789"), std::string::npos) << l.turnClock;
}

// Read back from the device: the turn clock's digits in its colour (white while a turn's clock
// runs, the scheme's time in its dimmer colour otherwise) and each team's full health bar in its
// team's colour, where those items lie.
TEST(AppLocalMatchStartTest, TheMatchFrameShowsTheTurnClockAndBothTeamPanels)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_GE(run.probe.hands.frames.size(), 2u);
    ExpectTurnClockAndBothTeamPanels(run.probe.hands.frames[1], run.probe.loading);
}

// In the player's turn the pad's weapon-panel button, through the HUD's weapon-panel input, opens
// the panel for the player's team, and the HUD says that team owns it.
TEST(AppLocalMatchStartTest, ThePadsPanelButtonOpensTheWeaponPanelForThePlayersTeam)
{
    const MatchStartRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.humanFirst) << "the signed-in player holds no seat";
    ExpectPanelOpenedForTheFirstTeam(run.probe.panel);
}
