// The shipped loading screen of a match: the theme's model behind, a black cover that clears as
// the flow shows the screen (the fade in) and darkens again when the screen starts its fade out,
// which then leaves for the match's HUD, and below the cover a panel the failure event brings up,
// shows for a while and then leaves for the master menu. The flow reaches it from the local
// set-up's start; both loading entries leave for the HUD, or after a failure for the master menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/Screens/MatchLoadingScreens.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
using Loading = UICBInterface_ALL_SCENE;

constexpr const char* kFailurePanel = "MNU_LoadingFailed";
// The cover's fades take the whole of the time the screens wait on; the way out comes a few ticks
// after the fade out has passed it, so the screen's update sees it passed first.
constexpr float kFadeTicks = Loading::kFadeThreshold;
constexpr int32_t kMatchLink = 1;
// A load that failed has nothing to wait for: the panel fades in, is read, and the screen leaves
// for the menus, the game state being the front end's all along.
constexpr int32_t kMenuLink = 46;
constexpr float kFailureLeaves = 140.0f;
// The ids of the two entries' links to the master menu; both are numbered for the panel's exit.
constexpr int32_t kMissionMenuLink = 46, kRandomLandscapeMenuLink = 47;
// The set-up screen's way to the match, and the two loading entries of the shipped flow.
constexpr int32_t kPlayLink = 3;
constexpr uint32_t kRandomLandscapeScreen = 14, kMissionScreen = 15;
constexpr uint32_t kScreens = 10001u;
const float kBlack[3] = {0.0f, 0.0f, 0.0f};
const float kDarkRed[3] = {0.35f, 0.05f, 0.05f};

// What the flow hands the random-landscape loading screen's callback and the HUD's, in order.
std::vector<uint32_t> s_loadingMessages, s_hudMessages;
uint32_t LoadingCallback(cIP2_2DP*, uint32_t message)
{
    s_loadingMessages.push_back(message);
    return 1;
}
uint32_t HudCallback(cIP2_2DP*, uint32_t message)
{
    s_hudMessages.push_back(message);
    return 1;
}
// In the callback database's places of the two scenes' callbacks.
bool RegisterRecorders(cIP2_CallbackInterface* callbacks)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint32_t global = uint32_t(types.IP2CB_RUNTIMECALLBACK) << 16, local = uint32_t(types.IP2CB_SCENE) << 16;
    return callbacks->RegisterCallback(reinterpret_cast<cIP2_CallbackFunc>(&LoadingCallback), global | 67u,
                                       local | 9u) &&
           callbacks->RegisterCallback(reinterpret_cast<cIP2_CallbackFunc>(&HudCallback), global | 9u, local | 2u);
}

SceneItemRef Ref(cIP2_2DScene* scene, const char* name)
{
    SceneItemRef ref;
    ref.Find(scene, name);
    return ref;
}

constexpr uint32_t ScreenId(uint32_t index)
{
    return kScreens << 16 | index;
}

cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float w, float h,
              uint32_t parent = 0)
{
    cIP2_2DP* item = scene.CreateItem(type, index, parent);
    item->SetName(name);
    item->SetRectXYWH(0.0f, 0.0f, w, h);
    return item;
}

std::string MadeLoadingScene()
{
    SceneFile::Making made("Qyv_LoadingScreen.json");
    cIP2_2DScene& scene = made.scene;
    // First, so everything else draws over it: the theme's model, which the screens give.
    Add(scene, cIP2_2DHux::kType, 2, Loading::kBackgroundItem, 2400.0f, 1400.0f);
    cIP2_2DP* cover = Add(scene, cIP2_2DPoly::kType, 3, Loading::kFadeItem, 2400.0f, 1400.0f);
    const float black[4] = {kBlack[0], kBlack[1], kBlack[2], 1.0f};
    cover->SetColour(black);
    SceneFile::AddFade(cover, Loading::FadeTimeline(Loading::kFadeInEvent), 0.0f, kFadeTicks, kBlack, 1.0f, 0.0f);
    // A timeline that ran out starts again from 0: held past the time the screens wait for, the
    // fade in stays reached for as long as the screen loads.
    SceneFile::AddHold(cover, Loading::FadeTimeline(Loading::kFadeInEvent), kFadeTicks + 1.0f);
    SceneFile::AddFade(cover, Loading::FadeTimeline(Loading::kFadeOutEvent), 0.0f, kFadeTicks, kBlack, 0.0f, 1.0f);
    SceneFile::AddExit(cover, Loading::FadeTimeline(Loading::kFadeOutEvent), kFadeTicks + 4.0f, kMatchLink);
    // Its own colour, not the cover's: the cover is clear while a load fails.
    cIP2_2DP* failed = Add(scene, cIP2_2DPoly::kType, 4, kFailurePanel, 900.0f, 300.0f, cover->GetFullID());
    failed->SetFlagBits(cIP2_2DP::kFlag_InheritColour, false);
    const float clear[4] = {kDarkRed[0], kDarkRed[1], kDarkRed[2], 0.0f};
    failed->SetColour(clear);
    SceneFile::AddFade(failed, Loading::FadeTimeline(Loading::kFailureEvent), 0.0f, 20.0f, kDarkRed, 0.0f, 1.0f);
    SceneFile::AddExit(failed, Loading::FadeTimeline(Loading::kFailureEvent), kFailureLeaves, kMenuLink);
    return SceneFile::Text(scene);
}

class ShippedLoadingScreen : public ShippedFlowKit
{
protected:
    std::vector<cIP2_RegisterFunc> Registrars() const override { return {&RegisterRecorders}; }
    // Not the registration's probe (message 0).
    void OnUiStarted() override
    {
        s_loadingMessages.clear();
        s_hudMessages.clear();
    }
    // The entry the link of that index out of the screen leads to, or null.
    cIP2_RFlowBase* LinkedFrom(uint32_t screen, int32_t link)
    {
        cIP2_RFlowBase* from = flow.FindFlowItem(ScreenId(screen));
        uint32_t to = 0;
        if (from == nullptr || !from->FindLinkByXID(10004u << 16 | static_cast<uint32_t>(link), &to))
            return nullptr;
        return flow.FindFlowItem(to);
    }
    cIP2_2DEvent* Timeline(cIP2_2DP* item, int32_t event)
    {
        return item->GetEventSystem() != nullptr ? item->GetEventSystem()->GetEvent(Loading::FadeTimeline(event))
                                                 : nullptr;
    }
};
} // namespace

TEST(LoadingScreenData, TheSceneShipsAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/Qyv_LoadingScreen.json", MadeLoadingScene()));
}

// Which screen leads where, and which callback each loading entry and the HUD run.
TEST_F(ShippedLoadingScreen, TheLocalStartLeadsToTheLoadingScreenAndBothLoadingEntriesToTheHud)
{
    const struct
    {
        uint32_t from;
        int32_t link;
        const char* to;
        const char* file;
        uint32_t callback;
    } cases[] = {
        {8, kPlayLink, "LoadingRandomLandscape", "menus/Qyv_LoadingScreen.json", 67},
        {kRandomLandscapeScreen, kMatchLink, "HUD", "menus/Qyv_HUD.json", 9},
        {kMissionScreen, kMatchLink, "HUD", "menus/Qyv_HUD.json", 9},
        {kRandomLandscapeScreen, kRandomLandscapeMenuLink, "MasterMenu", "menus/mastermenu.json", 21},
        {kMissionScreen, kMissionMenuLink, "MasterMenu", "menus/mastermenu.json", 21},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        cIP2_RFlowBase* to = LinkedFrom(c.from, c.link);
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->GetName(), c.to);
        auto* scene = dynamic_cast<cIP2_RFlowScene*>(to);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->m_MenuFilename, c.file);
        EXPECT_EQ(scene->m_GlobalCallbackID, 11006u << 16 | c.callback);
    }
    auto* mission = dynamic_cast<cIP2_RFlowScene*>(flow.FindFlowItem(ScreenId(kMissionScreen)));
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetName(), "LoadingMission");
    EXPECT_EQ(mission->m_GlobalCallbackID, 11006u << 16 | 1u);
}

// The screen as the flow shows it, with no screen callback: showing it clears the cover just as
// the fade in reaches the time the screens wait for; nothing leaves until the fade out starts,
// and then the HUD follows once the fade out has passed that time. Each entry runs its callback.
TEST_F(ShippedLoadingScreen, ShowingFadesInAndTheFadeOutLeavesForTheHud)
{
    for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
        Frames(1);
    cIP2_RFlowBase* loading = flow.FindFlowItem(ScreenId(kRandomLandscapeScreen));
    ASSERT_NE(loading, nullptr);
    flow.GetNavigation().Navigate(loading, nullptr, 0);
    ASSERT_TRUE(RunTo("LoadingRandomLandscape", 60));
    Frames(1);
    cIP2_2DScene* scene = flow.GetCurrentScene2D();
    ASSERT_NE(scene, nullptr);
    cIP2_2DP* cover = scene->GetItemByName(Loading::kFadeItem);
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(dynamic_cast<cIP2_2DHux*>(scene->GetItemByName(Loading::kBackgroundItem)), nullptr);
    cIP2_2DEvent* fadeIn = Timeline(cover, Loading::kFadeInEvent);
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_TRUE(fadeIn->m_active) << "the flow starts the fade in";
    EXPECT_GT(cover->GetColours().c[0][3], 0.5f);
    Frames(static_cast<int>(kFadeTicks) + 5);
    EXPECT_TRUE(Loading::FadeInReached(Ref(scene, Loading::kFadeItem)));
    EXPECT_NEAR(cover->GetColours().c[0][3], 0.0f, 1e-4f);
    Frames(300);
    EXPECT_TRUE(Loading::FadeInReached(Ref(scene, Loading::kFadeItem))) << "it stays reached while loading";
    cIP2_2DEvent* fadeOut = Timeline(cover, Loading::kFadeOutEvent);
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_FALSE(fadeOut->m_active);
    EXPECT_EQ(Shown(), "LoadingRandomLandscape") << "the screen stays until its fade out";

    Loading::StartFadeOut(Ref(scene, Loading::kFadeItem));
    Frames(static_cast<int>(kFadeTicks) / 2);
    EXPECT_EQ(Shown(), "LoadingRandomLandscape");
    const float halfway = cover->GetColours().c[0][3];
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    // The screen's update sees the fade out passed while the screen is still up.
    bool passedWhileUp = false;
    for (int frame = 0; frame < static_cast<int>(kFadeTicks) && Shown() == "LoadingRandomLandscape"; ++frame)
    {
        passedWhileUp = passedWhileUp || Loading::FadeOutPassed(Ref(scene, Loading::kFadeItem));
        Frames(1);
    }
    EXPECT_TRUE(passedWhileUp);
    EXPECT_TRUE(RunTo("HUD", 10));
    Frames(2);
    // The loading screen's callback saw the screen come, run and go; the HUD's, its arrival.
    ASSERT_GE(s_loadingMessages.size(), 3u);
    EXPECT_EQ(s_loadingMessages.front(), 1u);
    EXPECT_NE(std::find(s_loadingMessages.begin(), s_loadingMessages.end(), 2u), s_loadingMessages.end());
    EXPECT_NE(std::find(s_loadingMessages.begin(), s_loadingMessages.end(), 9u), s_loadingMessages.end());
    ASSERT_FALSE(s_hudMessages.empty());
    EXPECT_EQ(s_hudMessages.front(), 1u);
}

TEST_F(ShippedLoadingScreen, TheFailureEventBringsUpItsPanelOverTheClearedCover)
{
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = "menus/Qyv_LoadingScreen.json";
    ASSERT_TRUE(copy.Load());
    cIP2_2DScene* scene = copy.GetScene();
    ASSERT_NE(scene, nullptr);
    cIP2_2DP* cover = scene->GetItemByName(Loading::kFadeItem);
    cIP2_2DP* panel = scene->GetItemByName(kFailurePanel);
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), cover) << "the failure event plays on the cover's descendants";
    ASSERT_NE(Timeline(panel, Loading::kFailureEvent), nullptr);
    Loading::PlayFailure(Ref(scene, Loading::kFadeItem));
    EXPECT_TRUE(Timeline(panel, Loading::kFailureEvent)->m_active);
}

// A load that fails plays the failure event and asks for the front end, which is already the game
// state: nothing else moves the screen on. The failure alone brings the panel up over the cleared
// cover, keeps it up to be read, and then leaves for the master menu, from either loading entry.
TEST_F(ShippedLoadingScreen, AFailedLoadShowsItsPanelAndThenLeavesForTheMasterMenu)
{
    for (const uint32_t screen : {kMissionScreen, kRandomLandscapeScreen})
    {
        SCOPED_TRACE(screen);
        for (int frame = 0; frame < 100 && flow.IsBusy(); ++frame)
            Frames(1);
        cIP2_RFlowBase* loading = flow.FindFlowItem(ScreenId(screen));
        ASSERT_NE(loading, nullptr);
        const std::string name = loading->GetName();
        flow.GetNavigation().Navigate(loading, nullptr, 0);
        ASSERT_TRUE(RunTo(name.c_str(), 60));
        Frames(static_cast<int>(kFadeTicks) + 5);
        cIP2_2DScene* scene = flow.GetCurrentScene2D();
        ASSERT_NE(scene, nullptr);
        cIP2_2DP* panel = scene->GetItemByName(kFailurePanel);
        ASSERT_NE(panel, nullptr);
        Frames(300);
        EXPECT_EQ(Shown(), name) << "nothing leaves before a failure";

        Loading::PlayFailure(Ref(scene, Loading::kFadeItem));
        Frames(static_cast<int>(kFailureLeaves) - 10);
        EXPECT_EQ(Shown(), name) << "the panel is up to be read first";
        EXPECT_NEAR(panel->GetColours().c[0][3], 1.0f, 1e-4f);
        EXPECT_TRUE(RunTo("MasterMenu", 60));
        ASSERT_NE(flow.FindFlowItem(ScreenId(screen)), nullptr);
    }
}
