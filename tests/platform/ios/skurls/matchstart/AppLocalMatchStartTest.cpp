// A local match as the player starts it on the shipped bundle: start pressed on the title, the
// master menu's local match entry, the set-up screen's lobby holding two computer players, one
// round and a landscape of the data set's theme asked of the landscape service (as the set-up's
// preview asks), then Play. From there nothing but the program runs: the flow shows the random
// landscape's loading screen, whose callback builds the match from the lobby, bakes the
// generated level, starts the world and asks for the match; the round opens behind it, it fades
// out and the flow goes on to the HUD. The frames the program presents show the loading screen,
// then the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr int kFrameLimit = 9000;
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// Frames the HUD has shown over the match before its frame is taken.
constexpr uint32_t kHudSettle = 60;
// Where a lobby's creatures wait until the placement puts them on the land.
constexpr float kUnplacedY = 50000.0f;

// What the loading screen and the match behind it held.
struct Loading
{
    std::vector<uint32_t> states;
    std::string theme;
    uint32_t teams = 0, alliances = 0, roundsToWin = 0, placementMode = 0, creaturesPerTeam = 0;
    uint32_t generatedNodes = 0, themeImages = 0;
    bool roundOpened = false, hudShown = false, fadingOutOverOpenRound = false;
    uint32_t solidPixels = 0;
    uint32_t creatures = 0, placed = 0;
    int32_t teamHealth[2] = {-1, -1};
    uint32_t turnState = ~0u;
};

class MatchStartProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (step >= kPlayed)
            Watch(name, shownFor);
        if (shownFor < kSettle)
            return;
        if (step == kMenu && name == "MasterMenu")
        {
            hands.Tap(flow, "BTN_LocalMatch");
            step = kSetUp;
        }
        else if (step == kSetUp && name == "LocalSetUp")
        {
            FillLobby();
            step = kWaitLandscape;
        }
        else if (step == kWaitLandscape && name == "LocalSetUp" && !RandomLandscapeGenerator::GetInstance()->IsBusy())
        {
            hands.Tap(flow, "BTN_Play_01");
            step = kPlayed;
        }
    }

    Loading loading;
    uint32_t lobbyPlayers = 0;

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kWaitLandscape,
        kPlayed,
        kLoadingGrabbed,
        kDone
    };

    // The lobby's offline options: the primary user's seat given up for two computer players,
    // one round to win, and the landscape of the theme from a fixed seed.
    void FillLobby()
    {
        NetSetup& lobby = NetSetup::GetLobby();
        lobby.SetOptionTable(1);
        lobby.AddLocalAIPlayer();
        lobby.AddLocalAIPlayer();
        for (int32_t p = int32_t(lobby.GetNumPlayers()) - 1; p >= 0; --p)
            if (!lobby.IsPlayerAI(p))
                lobby.RemoveLocalPlayer(p);
        lobbyPlayers = lobby.GetNumPlayers();
        const int32_t rounds = NetSetup::GetSchemeOptionKey(kMapping_NumberOfRounds);
        for (int32_t position = 0; position < 64; ++position)
            if (SchemeOptions::GetValueAt(kMapping_NumberOfRounds, position) == 1)
            {
                lobby.SetOption(rounds, position);
                break;
            }
        RLGRules rules;
        rules.SetThemeName(ComputerMatchKit::kTheme);
        rules.SetTemplate(ComputerMatchKit::kTemplate);
        rules.SetWorldSize(ComputerMatchKit::kWorldSize);
        rules.SetWorldBuildings(true);
        rules.SetWorldSeed(ComputerMatchKit::kWorldSeed);
        RandomLandscapeGenerator::GetInstance()->StartGeneration(rules);
    }

    void Watch(const std::string& name, uint32_t shownFor)
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        const uint32_t state = cache != nullptr ? cache->LoadingState : ~0u;
        // Until the scene's entry the state is the front end's (none).
        if (name == "LoadingRandomLandscape" && state != 0 && (loading.states.empty() || loading.states.back() != state))
            loading.states.push_back(state);
        // The match described and the landscape checked: the bake takes the world graph from here.
        if (state == NUI_Cache::kFadeToLevel && loading.teams == 0)
        {
            loading.teams = MatchSpec::GetNumTeams();
            loading.alliances = MatchSpec::GetNumAlliances();
            loading.roundsToWin = MatchSpec::GetRoundsToWin();
            loading.theme = static_cast<const char*>(MatchSpec::GetWorldTheme());
            loading.placementMode = MatchSpec::GetSkurlPlacementMode(0, 0);
            loading.creaturesPerTeam = MatchSpec::GetTeamSkurlCount(0);
            const WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
            for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
                loading.generatedNodes += graph.GetNode(i) != nullptr ? 1u : 0u;
            loading.themeImages = ComputerMatchKit::CountThemeImages();
        }
        if (step == kPlayed && name == "LoadingRandomLandscape" && state == NUI_Cache::kLoadingMission)
        {
            hands.Grab();
            step = kLoadingGrabbed;
            return;
        }
        if (cache != nullptr && cache->RoundOpened != 0 && !loading.roundOpened)
        {
            loading.roundOpened = true;
            loading.solidPixels = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
        }
        if (loading.roundOpened && name == "LoadingRandomLandscape" && state == NUI_Cache::kWaitFadeToLevel)
            loading.fadingOutOverOpenRound = true;
        if (name == "HUD" && !loading.hudShown)
            loading.hudShown = true;
        if (step == kLoadingGrabbed && name == "HUD" && shownFor >= kHudSettle)
        {
            ReadMatch();
            hands.Grab();
            step = kDone;
        }
        else if (step == kDone && !hands.IsGrabbing())
            host::DisplayLink::Main().Stop();
    }

    void ReadMatch()
    {
        loading.turnState = ComputerMatchKit::MatchProbe::TurnState();
        if (SkurlMan* creatures = SkurlMan::GetInstance())
            for (uint32_t i = 0; i < creatures->GetCount(); ++i)
                if (auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(i)))
                {
                    ++loading.creatures;
                    const XVector2f at = creature->GetWorldPosition();
                    loading.placed += std::abs(at.y) < kUnplacedY / 2.0f ? 1u : 0u;
                }
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            for (uint32_t t = 0; t < 2; ++t)
                loading.teamHealth[t] = round->GetTeamHealth(t);
    }

    Step step = kMenu;
};

struct MatchStartRun : ProgramRunKit::StagedRun
{
    MatchStartProbe probe;
    std::vector<std::string> uiLog;
};

MatchStartRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<MatchStartRun>(kFrameLimit);
}

// The share of points of the frame, below the debug overlay's band, that are not near black:
// the loading screen shows only its background (black while the theme names no model the UI holds),
// the match draws its land, creatures and HUD.
float LitShare(const ScreenFrameKit::Frame& frame)
{
    uint32_t lit = 0, sampled = 0;
    for (float y = -520.0f; y <= 500.0f; y += 10.0f)
        for (float x = -940.0f; x <= 940.0f; x += 10.0f)
            if (const uint8_t* p = frame.At(x, y))
            {
                ++sampled;
                lit += std::max({p[0], p[1], p[2]}) > 48 ? 1u : 0u;
            }
    return sampled != 0 ? float(lit) / float(sampled) : 0.0f;
}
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
    ASSERT_EQ(run.probe.hands.frames.size(), 2u);
    for (const ScreenFrameKit::Frame& frame : run.probe.hands.frames)
        ASSERT_FALSE(frame.pixels.empty());
    EXPECT_LT(LitShare(run.probe.hands.frames[0]), 0.005f) << "the loading screen shows more than its bare background";
    EXPECT_GT(LitShare(run.probe.hands.frames[1]), 0.01f) << "the match draws next to nothing";
}
