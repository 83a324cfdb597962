// The shipped round results screen: the theme's backdrop and banner and the commanders as models,
// the two choices, and the host of the screen's leave events. Continuing leaves for the question
// of whether the match goes on (which, when it does not, leads to the master menu); restarting
// leaves for the match's HUD again. The HUD's quit host leaves for the results.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/Screens/ProgramRoundResultsPorts.h"
#include "Skurls/Screens/RoundResultsPorts.h"
#include "Skurls/Screens/RoundResultsScene.h"
#include "Skurls/Screens/RoundResultsScreen.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/Screens/ScreenQuestions.h"
#include "XApp/Hux3dAppBase.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
using Results = RoundResultsScreen;

constexpr int32_t kContinueLink = 1, kRestartLink = 2;
constexpr uint32_t kScreens = 10001u;
constexpr uint32_t kHud = 16, kResults = 17;

std::string MadeResultsScene()
{
    SceneFile::Making made("roundresults.json");
    cIP2_2DScene& scene = made.scene;
    SceneFile::Add(scene, cIP2_2DHux::kType, 2, "HUX_Sky", 0.0f, 0.0f, 2400.0f, 1400.0f);
    SceneFile::Add(scene, cIP2_2DHux::kType, 3, "HUX_Banner", 0.0f, 380.0f, 1400.0f, 300.0f);
    SceneFile::Add(scene, cIP2_2DHux::kType, 4, "HUX_Generals", 0.0f, -40.0f, 1200.0f, 700.0f);
    SceneFile::AddButton(scene, 5, "BTN_Continue", 300.0f, -440.0f, "FE.Results.Continue", 0);
    SceneFile::AddButton(scene, 6, "BTN_Restart", -300.0f, -440.0f, "FE.Results.Restart", 0);
    // The screen starts the leave events once it has decided; each leaves at once.
    cIP2_2DP* quit = SceneFile::Add(scene, cIP2_2DPoly::kType, 7, "MNU_Quit", 0.0f, 0.0f, 2400.0f, 1400.0f);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    quit->SetColour(clear);
    SceneFile::AddExit(quit, Results::kContinueEvent, 1.0f, kContinueLink);
    SceneFile::AddExit(quit, Results::kRestartEvent, 1.0f, kRestartLink);
    // The reward the rewards dialog shows: nothing to leave for, the screen goes on.
    const float black[3] = {0.0f, 0.0f, 0.0f};
    SceneFile::AddFade(quit, Results::kRewardEvent, 0.0f, 1.0f, black, 0.0f, 0.0f);
    return SceneFile::Text(scene);
}

class ShippedResultsScreen : public ShippedFlowKit
{
protected:
    cIP2_RFlowBase* Item(uint32_t type, uint32_t index) { return flow.FindFlowItem(type << 16 | index); }
    cIP2_RFlowBase* LinkedFrom(cIP2_RFlowBase* from, int32_t link)
    {
        uint32_t to = 0;
        if (from == nullptr || !from->FindLinkByXID(SceneFile::LinkId(link), &to))
            return nullptr;
        return flow.FindFlowItem(to);
    }
};
} // namespace

TEST(RoundResultsSceneData, TheSceneShipsAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/roundresults.json", MadeResultsScene()));
}

TEST_F(ShippedResultsScreen, TheHudLeadsToTheResultsWhichLeadOnOrBack)
{
    cIP2_RFlowBase* results = Item(kScreens, kResults);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetName(), "RoundResults");
    auto* scene = dynamic_cast<cIP2_RFlowScene*>(results);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->m_MenuFilename, "menus/roundresults.json");
    EXPECT_EQ(scene->m_GlobalCallbackID, 11006u << 16 | 75u);
    EXPECT_EQ(LinkedFrom(Item(kScreens, kHud), 1), results);

    auto* question = dynamic_cast<cIP2_RFlowQuestion*>(LinkedFrom(results, kContinueLink));
    ASSERT_NE(question, nullptr);
    // The questions are looked up by their kind and local index.
    EXPECT_EQ(question->m_QuestionID, 11001u << 16 | 20u);
    // The match is over: the quit question, on the way to the master menu or a mission's results;
    // it goes on: the HUD.
    const cIP2_RFlowBase* over = question->FindLinkByIndex(0) != nullptr
                                     ? flow.FindFlowItem(question->FindLinkByIndex(0)->m_ConnectedToID)
                                     : nullptr;
    const auto* quit = dynamic_cast<const cIP2_RFlowQuestion*>(over);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->m_QuestionID, 11001u << 16 | 19u);
    EXPECT_EQ(question->FindLinkByIndex(1) != nullptr ? flow.FindFlowItem(question->FindLinkByIndex(1)->m_ConnectedToID)
                                                      : nullptr,
              Item(kScreens, kHud));
    EXPECT_EQ(LinkedFrom(results, kRestartLink), Item(kScreens, kHud));
}

// The scene as the flow loads it: every item the screen looks for, and each leave event.
TEST_F(ShippedResultsScreen, TheSceneHoldsWhatTheScreenLooksFor)
{
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = "menus/roundresults.json";
    ASSERT_TRUE(copy.Load());
    cIP2_2DScene* scene = copy.GetScene();
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"HUX_Sky", "HUX_Banner", "HUX_Generals"})
        EXPECT_NE(dynamic_cast<cIP2_2DHux*>(scene->GetItemByName(name)), nullptr) << name;
    for (const char* name : {"BTN_Continue", "BTN_Restart"})
        EXPECT_NE(scene->GetItemByName(name), nullptr) << name;
    cIP2_2DP* quit = scene->GetItemByName("MNU_Quit");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(quit->GetEventSystem(), nullptr);
    for (int32_t event : {Results::kContinueEvent, Results::kRestartEvent, Results::kRewardEvent})
        EXPECT_NE(quit->GetEventSystem()->GetEvent(event), nullptr) << event;
}

namespace
{
uint64_t s_frames = 0;
double FrameSeconds()
{
    return 50.0 + static_cast<double>(s_frames) / 60.0;
}

// The shipped flow running the program's own results screen over the program's ports, with the
// flow's questions answered as the program answers them and the engine clock stepped by frames.
class ShippedResultsLeave : public ShippedResultsScreen
{
protected:
    std::vector<cIP2_RegisterFunc> Registrars() const override { return {&RegisterFlowQuestions}; }
    void OnUiStarted() override
    {
        ASSERT_TRUE(ui.GetCallbacks().RegisterCallback(75u, reinterpret_cast<cIP2_CallbackFunc>(&UICallback_RoundResults)));
    }
    void SetUp() override
    {
        s_frames = 0;
        HuxHelp::SetEngineClock(&FrameSeconds);
        Results::Get().Reset();
        ShippedResultsScreen::SetUp();
    }
    void TearDown() override
    {
        flow.GetNavigation().Reset();
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        Results::Get().Reset();
        HuxHelp::SetEngineClock(nullptr);
    }
    // Frames on the engine clock until the named screen shows; the frames taken, -1 when it did not.
    int64_t FramesTo(const char* name, uint64_t limit)
    {
        const uint64_t start = s_frames;
        for (; s_frames - start <= limit; ++s_frames)
        {
            if (Shown() == name)
                return int64_t(s_frames - start);
            Frames(1);
        }
        return -1;
    }
};
} // namespace

// Left alone, the results leave by themselves once their two minutes are up (a local match), and
// their continue event reaches the question of whether the match goes on, which with no match
// going on leads through the quit question to the screen that sends the player on (the master
// menu or a mission's results, by the match's return target).
TEST_F(ShippedResultsLeave, LeftAloneTheyLeaveForTheMatchsEndAfterTheirTime)
{
    ASSERT_NE(flow.Navigate(Item(kScreens, kResults), nullptr, 0), nullptr);
    ASSERT_EQ(FramesTo("RoundResults", 10), 0);
    EXPECT_FALSE(ScreenQuestions::MatchContinues());
    const int64_t frames = FramesTo("MatchOver", 125 * 60);
    ASSERT_GE(frames, 0) << "the results never left: continuing " << Results::Get().IsContinuing() << ", left "
                         << Results::Get().HasLeft() << ", flow busy " << flow.IsBusy() << ", shown " << Shown();
    EXPECT_GE(frames, 120 * 60);
    EXPECT_LE(frames, 121 * 60);
}

// A dialog asked of the flow holds the results' choice past their time: the program's ports read
// the flow's own transition, and once the dialog is closed the results go on.
TEST_F(ShippedResultsLeave, ADialogAskedForHoldsTheirChoiceUntilItCloses)
{
    ASSERT_NE(flow.Navigate(Item(kScreens, kResults), nullptr, 0), nullptr);
    ASSERT_EQ(FramesTo("RoundResults", 10), 0);
    const uint32_t dialog = flow.RequestDialog(1, "Title", "Message", "OK", nullptr, nullptr, 0, 0);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(GetProgramRoundResultsPorts().IsFlowBusy());
    EXPECT_EQ(FramesTo("MatchOver", 125 * 60), -1);
    EXPECT_FALSE(Results::Get().IsContinuing());
    ASSERT_TRUE(flow.CloseDialog(dialog));
    flow.ResetDialogRequests();
    EXPECT_FALSE(GetProgramRoundResultsPorts().IsFlowBusy());
    EXPECT_GE(FramesTo("MatchOver", 60), 0);
}

// Restart on the results, taken before their floor as the player may, goes back through the
// flow into the match's HUD with the HUD's reset asked for, never on to the menu nor out of the
// match, and only once; when the results have exited they no longer hold the round that waits
// for them.
TEST_F(ShippedResultsLeave, RestartGoesBackIntoTheMatchOnce)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_NE(cache, nullptr);
    cache->RoundOver = 1;
    ASSERT_NE(flow.Navigate(Item(kScreens, kResults), nullptr, 0), nullptr);
    ASSERT_EQ(FramesTo("RoundResults", 10), 0);
    Frames(2);
    EXPECT_EQ(cache->ResultsShowing, 1u);
    EXPECT_EQ(cache->RoundOver, 0u);
    cIP2_2DScene* scene = flow.GetCurrentScene2D();
    ASSERT_NE(scene, nullptr);
    cIP2_2DP* restart = scene->GetItemByName("BTN_Restart");
    ASSERT_NE(restart, nullptr);

    cIP2_FocusSystem::SetGlobalFocus(restart);
    ui.m_LastInputType = Results::kAcceptInput;
    Frames(1);
    EXPECT_EQ(cache->HudResetRequested, 1u);
    // A second accept while the flow leaves restarts nothing more.
    cache->HudResetRequested = 0;
    cIP2_FocusSystem::SetGlobalFocus(restart);
    ui.m_LastInputType = Results::kAcceptInput;
    const int64_t frames = FramesTo("HUD", 60);
    ASSERT_GE(frames, 0) << "the restart never left the results: shown " << Shown();
    EXPECT_FALSE(Results::Get().HasLeft());
    EXPECT_FALSE(Results::Get().IsContinuing());
    EXPECT_EQ(cache->HudResetRequested, 0u);
    // Their exit comes with the flow's transition, a few frames after the HUD shows.
    for (int frame = 0; frame < 30 && cache->ResultsShowing != 0; ++frame)
        Frames(1);
    EXPECT_EQ(cache->ResultsShowing, 0u) << Shown();
    EXPECT_EQ(cache->RoundOver, 0u);
    EXPECT_EQ(cache->LeavingMatch, 0u) << "a restart does not leave the match";
    EXPECT_EQ(FramesTo("MasterMenu", 60), -1) << "shown " << Shown();
}
