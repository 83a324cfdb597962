// The mission loading screen in the running program, with no mission named: once the front end
// is up, the screen is entered and gets the program's frames (its graphical pass, then its
// update). It reads the data set's two-player world with its match, bakes it, has the game flow
// build the match behind it and fades out once the round opens; the match's first turn opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Screens/MissionLoadState.h"
#include "Skurls/Screens/MissionLoadingScene.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kFrameLimit = 5000;
// Frames between the front end being ready and the screen's entry: the flow itself would have
// left the master menu for the screen; here the menu's first passes (the second resets the
// mission state once no match runs) are let run first.
constexpr uint32_t kEntryDelay = 300;
// Frames the first turn has to open in once the screen is left.
constexpr uint32_t kTurnWait = 1500;

class RootItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// The world probe's start-up (a player signed in on the title) without a world of its own: the
// loading screen loads one.
class MissionScreenProbe : public WorldProbe
{
public:
    MissionScreenProbe() : WorldProbe({}, kFrameLimit, true) {}

    void OnDisplayFrame() override
    {
        WorldProbe::OnDisplayFrame();
        if (left)
        {
            WatchFirstTurn();
            return;
        }
        if (!loadTried)
            return;
        if (readyFrame == 0)
            readyFrame = frames;
        if (frames < readyFrame + kEntryDelay)
            return;
        if (!entered)
        {
            entered = true;
            auto* root = new RootItem;
            root->SetID(7001u << 16 | 1u);
            scene.InsertItemTree(root);
            m_root = root;
            UICallback_Loading_Mission(m_root, 1);
            Record();
        }
        UICallback_Loading_Mission(m_root, 6);
        UICallback_Loading_Mission(m_root, 2);
        Record();
    }

    bool entered = false, left = false;
    uint32_t readyFrame = 0;
    std::vector<uint32_t> states;
    uint32_t teams = 0, alliances = 0;
    bool matchAvailable = false, inMatchRequested = false, roundOpened = false;
    uint32_t solidPixels = 0;
    std::vector<std::string> steps;
    // The first turn reached its playing state, with a creature of its own, by this frame.
    bool turnOpened = false;
    int32_t turnCreature = -1;
    uint32_t leftFrame = 0;

protected:
    void Load() override {}

private:
    void Record()
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        const uint32_t state = cache != nullptr ? cache->LoadingState : ~0u;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (MatchSpec::IsAvailable() && !matchAvailable)
        {
            matchAvailable = true;
            teams = MatchSpec::GetNumTeams();
            alliances = MatchSpec::GetNumAlliances();
        }
        if (GameState* game = GameState::Get(); game != nullptr && game->IsRequested(kGameState_InMatch))
            inMatchRequested = true;
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        if (step != nullptr && (steps.empty() || steps.back() != step))
            steps.push_back(step);
        if (cache != nullptr && cache->RoundOpened != 0 && !roundOpened)
        {
            roundOpened = true;
            solidPixels = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
        }
        // The screen has faded out on the opened round: the visit ends there, the match goes on.
        if (state == NUI_Cache::kFinished && roundOpened)
        {
            UICallback_Loading_Mission(m_root, 3);
            left = true;
            leftFrame = frames;
        }
    }

    void WatchFirstTurn()
    {
        if (ComputerMatchKit::MatchProbe::TurnState() == TurnLogic::kMainState_InTurn && !turnOpened)
        {
            turnOpened = true;
            if (const BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turnCreature = turn->GetCurrentSkurl();
        }
        if (turnOpened || frames > leftFrame + kTurnWait)
            host::DisplayLink::Main().Stop();
    }

    cIP2_2DScene scene;
    cIP2_2DP* m_root = nullptr;
};

struct MissionRun : ProgramRunKit::StagedRun
{
    MissionScreenProbe probe;
};

MissionRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<MissionRun>({}, {}, kFrameLimit, WorldKit::RunClocks::Program);
}

} // namespace

TEST(AppMissionLoadingTest, TheTwoPlayerWorldIsLoadedThroughTheScreenAndItsRoundOpens)
{
    const MissionRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MissionScreenProbe& probe = run.probe;
    ASSERT_TRUE(probe.entered) << "the front end never got ready\n" << run.log;
    ASSERT_TRUE(probe.matchAvailable) << "the world file's match was not read\n" << run.log;
    EXPECT_EQ(probe.teams, 2u);
    EXPECT_EQ(probe.alliances, 2u);
    ASSERT_TRUE(probe.inMatchRequested) << "the bake never finished\n" << run.log;
    EXPECT_TRUE(probe.roundOpened) << testing::PrintToString(probe.steps) << "\n" << run.log;
    EXPECT_GT(probe.solidPixels, 0u) << "the baked world holds no land";
    EXPECT_EQ(probe.states, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6})) << "every loading state in order";
}

// Behind the faded-out screen the match goes on: its first turn opens, a creature's own.
TEST(AppMissionLoadingTest, TheWorldsFirstTurnOpensOnceTheScreenIsLeft)
{
    const MissionRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.left) << "the screen never faded out on an opened round\n" << run.log;
    EXPECT_TRUE(run.probe.turnOpened) << testing::PrintToString(run.probe.steps) << "\n" << run.log;
    EXPECT_GE(run.probe.turnCreature, 0) << "the first turn has no creature";
}
