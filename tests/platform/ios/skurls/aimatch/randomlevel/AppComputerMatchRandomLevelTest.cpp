// The whole computer match on a random level, started as the player starts a local match: the
// title, the master menu's local match entry, the set-up screen's lobby of two computer players
// (the weakest and the strongest, two creatures each), 15 s turns and one round, on the data
// set's theme, its hills template and a fixed seed, then Play. The program's random landscape
// loading screen builds the match from the lobby, bakes the level and asks for the match; before
// it asks, the test makes only the edits the lobby does not offer (a creature's health 1 so that
// the match is short, and the placement seed, which the lobby draws from the clock, fixed), and
// the game flow plays the match on the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Skurls/AI/AIMan.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XTask/TaskManager.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::Land;

// The boot, the front end, the generation, the bake and the match.
constexpr int kFrameLimit = 12000;
// The lobby's skill positions of the two computer players: the weakest and the strongest.
constexpr int32_t kSkills[] = {0, 4};

class ProgramMatchProbe final : public TapProbe, public ComputerMatchKit::MatchWatch
{
public:
    ProgramMatchProbe() : MatchWatch(Land::RandomLevel, {}) {}

    LocalLobbyKit::StartSteps starting{ComputerMatchKit::LevelRules(), [this] { FillLobby(); }};
    uint32_t lobbyPlayers = 0;
    // The frame the loading screen had the match described and the level checked in (0: never),
    // the world graph's nodes and the theme's textures with images then, and each team's
    // creatures and computer character as the match description holds them.
    uint32_t describedFrame = 0;
    uint32_t generatedNodes = 0;
    uint32_t themeImages = 0;
    uint32_t creaturesPerTeam[2] = {0, 0};
    std::string aiCharacters[2];
    // Whether the round opened behind the loading screen, and the baked land's solid pixels then.
    bool started = false;
    uint32_t solidAtStart = 0;
    // The round handed over to the results (a match started from the menus ends there: the
    // results of a match of computers leave on their own after their two minutes).
    bool roundOver = false;

protected:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        const uint32_t frame = SteppedClockKit::DisplayFrames();
        if (!starting.Played())
        {
            starting.Frame(hands, flow, name, shownFor);
            return;
        }
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        if (describedFrame == 0)
        {
            // Seen at the frame's start, before the scene's update that may ask for the match.
            if (name == "LoadingRandomLandscape" && cache != nullptr && cache->LoadingState == NUI_Cache::kFadeToLevel)
                Edit(frame);
            return;
        }
        Report(frame);
        if (!started && cache != nullptr && cache->RoundOpened != 0)
        {
            started = true;
            solidAtStart = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
            // The test reads no pixels: drawing the match would take most of a frame's time. Not
            // before: the bake draws the level's land, and a paused frame draws nothing.
            XMetalRenderManager::GetInstance()->SetRenderingPaused(1);
        }
        if (requestFrame == 0)
        {
            // The loading screen asks in its update, after the probe's look at the frame.
            const GameState* game = GameState::Get();
            if (game == nullptr || !(game->IsRequested(kGameState_InMatch) || game->GetCurrent() == kGameState_InMatch))
                return;
            requestFrame = frame - 1;
        }
        const bool left = Follow(frame);
        if (!left && cache != nullptr && cache->RoundOver != 0 && endFrame == 0)
        {
            roundOver = true;
            endFrame = frame;
        }
        if (left || roundOver)
            Finish();
    }

private:
    void FillLobby()
    {
        lobbyPlayers = LocalLobbyKit::SeatComputers(kSkills, setup.creatures);
        LocalLobbyKit::ChooseValue(kMapping_TurnTime, setup.turnSecs);
        LocalLobbyKit::ChooseValue(kMapping_NumberOfRounds, 1);
    }

    // The match described from the lobby and the level checked, the match not yet asked for:
    // only the edits the lobby does not offer.
    void Edit(uint32_t frame)
    {
        describedFrame = frame;
        const WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
            generatedNodes += graph.GetNode(i) != nullptr ? 1u : 0u;
        themeImages = ComputerMatchKit::CountThemeImages();
        for (uint32_t t = 0; t < 2 && t < MatchSpec::GetNumTeams(); ++t)
        {
            creaturesPerTeam[t] = MatchSpec::GetTeamSkurlCount(t);
            aiCharacters[t] = static_cast<const char*>(MatchSpec::GetTeamAICharacter(t));
        }
        MatchSpec::BeginEdit();
        for (uint32_t t = 0; t < MatchSpec::GetNumTeams(); ++t)
            for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(t); ++c)
                MatchSpec::SetSkurlHealth(t, c, ComputerMatchKit::kHealth);
        MatchSpec::SetPlacementSeed(setup.seed);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        AIMan::SetTraceSink(&traces);
    }

    void Finish()
    {
        AIMan::SetTraceSink(nullptr);
        XMetalRenderManager::GetInstance()->SetRenderingPaused(0);
        host::DisplayLink::Main().Stop();
    }

};

struct RandomLevelRun : ProgramRunKit::StagedRun
{
    ProgramMatchProbe probe;
    std::vector<std::string> uiLog;
};

RandomLevelRun& RunOnce()
{
    static RandomLevelRun& run = []() -> RandomLevelRun&
    {
        // Each logic step on the program's own thread, as a headless run has them: a step handed to
        // the pool's worker may fall frames behind the display on a loaded machine.
        TaskManager::SetStepsOnUpdatingThread(true);
        RandomLevelRun& made = SteppedClockKit::RunOnceOnShippedBundleLogged<RandomLevelRun>(kFrameLimit);
        TaskManager::SetStepsOnUpdatingThread(false);
        // A run stopped at the cap leaves what the match's end would have put back.
        AIMan::SetTraceSink(nullptr);
        if (XMetalRenderManager* render = XMetalRenderManager::GetInstance())
            render->SetRenderingPaused(0);
        return made;
    }();
    return run;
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
    ASSERT_EQ(probe.lobbyPlayers, 2u);
    ASSERT_NE(probe.describedFrame, 0u) << "the loading screen never described the match\n" << run.log;
    // The lobby's players as the match holds them: each seat's skill and creature count.
    EXPECT_EQ(probe.aiCharacters[0], "Ringskurl");
    EXPECT_EQ(probe.aiCharacters[1], "Graboid");
    EXPECT_EQ(probe.creaturesPerTeam[0], probe.setup.creatures);
    EXPECT_EQ(probe.creaturesPerTeam[1], probe.setup.creatures);
    EXPECT_GT(probe.generatedNodes, 10u) << "the level generator placed next to nothing";
    EXPECT_EQ(probe.themeImages, 4u) << "the theme's textures have no images to bake";
    ASSERT_TRUE(probe.started) << "the round never opened on the generated world\n" << run.log;
    ASSERT_GT(probe.solidAtStart, 0u) << "the baked level holds no land\n" << run.log;
    ASSERT_NE(probe.requestFrame, 0u) << "the loading screen never asked for the match";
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

// The match's round ends within the cap and hands over to the results, with a winner or a draw,
// damage dealt on the way.
TEST(AppComputerMatchRandomLevelTest, TheMatchOnTheGeneratedLevelEnds)
{
    const RandomLevelRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const auto& probe = run.probe;
    EXPECT_NE(probe.endFrame, 0u) << "the match did not end within " << kFrameLimit
                                  << " frames: " << Joined(probe.steps);
    EXPECT_TRUE(probe.roundOver) << "the round never handed over to the results: " << Joined(probe.steps);
    // A crate may lift the winner above its start while the loser falls: damage is a team below its start.
    EXPECT_TRUE(probe.healthAtEnd[0] < probe.healthAtStart[0] || probe.healthAtEnd[1] < probe.healthAtStart[1])
        << probe.healthAtStart[0] << " " << probe.healthAtStart[1] << " -> " << probe.healthAtEnd[0] << " "
        << probe.healthAtEnd[1];
    // Every bit of the match's course is kept: the lobby's description, the placement and the turns.
    EXPECT_EQ(MatchCourse::Of(probe), MatchCourse::kRandomLevelFromTheLobby);
}
