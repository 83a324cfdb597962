// The shipped round results screen: the theme's backdrop and banner and the commanders as models,
// the two choices, and the host of the screen's leave events. Continuing leaves for the question
// of whether the match goes on (which, when it does not, leads to the master menu); restarting
// leaves for the match's HUD again. The HUD's quit host leaves for the results.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/Screens/RoundResultsScreen.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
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
    EXPECT_EQ(question->m_QuestionID, 11006u << 16 | 80u);
    // The match is over: the quit question, on the way to the master menu or a mission's results;
    // it goes on: the HUD.
    const cIP2_RFlowBase* over = question->FindLinkByIndex(0) != nullptr
                                     ? flow.FindFlowItem(question->FindLinkByIndex(0)->m_ConnectedToID)
                                     : nullptr;
    const auto* quit = dynamic_cast<const cIP2_RFlowQuestion*>(over);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->m_QuestionID, 11006u << 16 | 77u);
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
