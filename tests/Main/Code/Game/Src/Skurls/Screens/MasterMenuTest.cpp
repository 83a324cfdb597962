// The master menu over a game that runs a match: on entry it winds the match down once (the
// lobby leaves play and restarts the ready protocol, the match's ender ends for good, the game
// is unpaused), waits while the match it launched still runs, then shows itself once and keeps
// the front end's bytes at their menu values; leaving and entering again runs both passes again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "ScreenInputKit.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "host/DataPage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// A platform with a match session, recording what the game sends it.
class SessionPlatform : public QuietPlatform
{
public:
    bool IsConfabActive() override { return true; }
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override
    {
        sent.push_back(std::string("portal ") + page.GetForm());
        return S_OK;
    }
    HRESULT SendConfabPage(const HuxPlatform::DataPage& page) override
    {
        uint32_t revision = 0;
        page.GetUint32("ReadyRevision", &revision);
        sent.push_back(std::string("session ") + page.GetForm() + " " + std::to_string(revision));
        return S_OK;
    }
    std::vector<std::string> sent;
};

class MasterMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        ResetFrontEndBytes();
        ASSERT_TRUE(GameFlowTestKit::StartEndlessMatch(run));
        // The game's own UI when it made one; else one for the menu's scene.
        if (cIP2_2DSystem::GetInstance() == nullptr)
            ownUi = std::make_unique<cIP2_2DSystem>();
        ASSERT_TRUE(scene.Initialise(0));
        scene.SetContextID(0x33EE0007u);
        master = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        master->SetName(kMasterMenuItem);
        master->GetOrCreateEventSystem()->GetOrCreateEvent(kMasterMenuShowEvent);
    }
    void TearDown() override
    {
        UICallback_MasterMenu(scene.GetRoot(), 9);
        Platform::SetModule(nullptr);
        Game::ResetPauseState();
        ResetFrontEndBytes();
    }
    bool Shown() const { return master->GetEventSystem()->GetEvent(kMasterMenuShowEvent)->m_active; }
    void Update() { ASSERT_EQ(UICallback_MasterMenu(scene.GetRoot(), 2), 1u); }
    // The match's logic dies, and the flow goes back to the front end.
    void EndMatch()
    {
        GameState::Get()->Request(kGameState_FrontEnd);
        run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
        ASSERT_TRUE(run.RunTo("WaitForRequest"));
        ASSERT_FALSE(run.flow->IsMatchInProgress());
    }

    GameFlowTestKit::FlowDriver run;
    SessionPlatform platform;
    std::unique_ptr<cIP2_2DSystem> ownUi;
    cIP2_2DScene scene;
    cIP2_2DP* master = nullptr;
};

TEST_F(MasterMenuTest, ItWindsTheMatchDownWaitsForItThenShowsItselfOnce)
{
    NetSetup* lobby = NetSetup::GetInstance();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(cache, nullptr);
    auto* ender = dynamic_cast<BaseFlowEnder*>(run.flow->GetMatchEnder());
    ASSERT_NE(ender, nullptr);
    Platform::SetModule(&platform);
    lobby->EnterPlay();
    ASSERT_TRUE(lobby->IsInPlay());
    lobby->SetRankedResultPending(true);
    cache->MatchLaunched = 1;
    cache->LoadingState = NUI_Cache::kLoadingMission;
    Game::SetPaused(true);
    FrontEndBytes& bytes = GetFrontEndBytes();
    bytes.roundContinue = 0;
    bytes.leaderboardTime = 1;
    platform.sent.clear();

    ASSERT_EQ(UICallback_MasterMenu(scene.GetRoot(), 1), 1u);
    Update();
    EXPECT_FALSE(lobby->IsRankedResultPending());
    EXPECT_FALSE(Game::IsPaused());
    EXPECT_FALSE(lobby->IsInPlay());
    EXPECT_EQ(platform.sent, (std::vector<std::string>{"portal UmpireLeavePlay", "session ReadyRst 1"}));
    EXPECT_EQ(cache->LeavingMatch, 1u);
    EXPECT_EQ(ender->GetResult(), kFlowResult_Ended);
    EXPECT_EQ(bytes.roundContinue, 0u) << "the winding-down update ends there";
    EXPECT_FALSE(Shown());

    // The match it launched still runs: the menu waits.
    Update();
    Update();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bytes.roundContinue, 0u);
    EXPECT_EQ(cache->LoadingState, NUI_Cache::kLoadingMission);
    EXPECT_EQ(platform.sent.size(), 2u) << "wound down once";

    // The match gone, the menu shows itself with its scene's data.
    EndMatch();
    Update();
    EXPECT_EQ(cache->MatchLaunched, 0u);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(master->GetNDSGlobalContext(), 0x33EE0007u);
    EXPECT_EQ(cache->LoadingState, NUI_Cache::kNotStarted) << "the mission state reset";
    EXPECT_EQ(bytes.resultsEntryAllowed, 1u);
    EXPECT_EQ(bytes.roundContinue, 1u);
    EXPECT_EQ(bytes.leaderboardTime, 0u);
    EXPECT_EQ(bytes.flowFlagRequest, 1u);

    // Every update keeps the bytes at their menu values; the event is not started again.
    master->GetEventSystem()->GetEvent(kMasterMenuShowEvent)->m_active = false;
    bytes.roundContinue = 0;
    bytes.resultsEntryAllowed = 0;
    Update();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bytes.roundContinue, 1u);
    EXPECT_EQ(bytes.resultsEntryAllowed, 1u);
}

TEST_F(MasterMenuTest, LeavingAndEnteringAgainRunsBothPassesAgain)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(cache, nullptr);
    EndMatch();
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        master->GetEventSystem()->GetEvent(kMasterMenuShowEvent)->m_active = false;
        cache->LeavingMatch = 0;
        UICallback_MasterMenu(scene.GetRoot(), 1);
        Update();
        EXPECT_EQ(cache->LeavingMatch, 1u) << "wound down";
        EXPECT_FALSE(Shown());
        Update();
        EXPECT_TRUE(Shown());
        UICallback_MasterMenu(scene.GetRoot(), 9);
    }
}

// An entry that no leave came before is a new visit all the same: a reset of the flow's history
// closes the menu with messages 7 and 3 only, and a run torn down with the menu on show sends
// nothing. Either way the next entry winds down and shows the menu again.
TEST_F(MasterMenuTest, AnEntryWithoutALeaveBeforeItRunsBothPassesAgain)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(cache, nullptr);
    EndMatch();
    for (const std::vector<uint32_t>& closing : {std::vector<uint32_t>{7, 3}, std::vector<uint32_t>{}})
    {
        SCOPED_TRACE(closing.size());
        master->GetEventSystem()->GetEvent(kMasterMenuShowEvent)->m_active = false;
        UICallback_MasterMenu(scene.GetRoot(), 1);
        Update();
        Update();
        ASSERT_TRUE(Shown());
        for (uint32_t message : closing)
            UICallback_MasterMenu(scene.GetRoot(), message);

        master->GetEventSystem()->GetEvent(kMasterMenuShowEvent)->m_active = false;
        cache->LeavingMatch = 0;
        UICallback_MasterMenu(scene.GetRoot(), 1);
        Update();
        EXPECT_EQ(cache->LeavingMatch, 1u) << "wound down";
        Update();
        EXPECT_TRUE(Shown());
    }
}

TEST_F(MasterMenuTest, WithoutItsMasterItemItStillKeepsTheBytes)
{
    scene.DeleteItem(master->GetFullID());
    master = nullptr;
    EndMatch();
    UICallback_MasterMenu(scene.GetRoot(), 1);
    Update();
    Update();
    EXPECT_EQ(GetFrontEndBytes().flowFlagRequest, 1u);
    EXPECT_EQ(GetFrontEndBytes().resultsEntryAllowed, 1u);
}
TEST_F(MasterMenuTest, AMasterItemThatComesAfterEntryIsFoundAndShown)
{
    scene.DeleteItem(master->GetFullID());
    EndMatch();
    UICallback_MasterMenu(scene.GetRoot(), 1);
    Update();
    master = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
    master->SetName(kMasterMenuItem);
    master->GetOrCreateEventSystem()->GetOrCreateEvent(kMasterMenuShowEvent);
    Update();
    EXPECT_TRUE(Shown());
}
} // namespace
