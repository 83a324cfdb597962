// The display-settings countdown on a stepped clock: it shows 10, 9 ... 1 and then "0", closes
// once when the time runs out, and an accept on OK afterwards closes nothing more; OK within the
// time closes it, an accept on another item does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "ScreenInputKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
float s_now = 0.0f;
float SteppedNow()
{
    return s_now;
}

class DisplayCountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        s_now = 100.0f;
        SetCountdownClock(&SteppedNow);
        ASSERT_TRUE(scene.Initialise(0));
        master = Make(cIP2_2DPoly::kType, 2, "MNU_Master");
        master->GetOrCreateEventSystem()->GetOrCreateEvent(kCountdownCloseEvent);
        ok = Make(cIP2_2DButton::kType, 3, "BTN_OK");
        cancel = Make(cIP2_2DButton::kType, 4, "BTN_Cancel");
        text = static_cast<cIP2_2DTxt*>(Make(cIP2_2DTxt::kType, 5, "TXT_Countdown"));
        ASSERT_EQ(UICallback_DisplayCountdown(scene.GetRoot(), 1), 1u);
    }
    void TearDown() override
    {
        UICallback_DisplayCountdown(scene.GetRoot(), 3);
        SetCountdownClock(nullptr);
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
    cIP2_2DP* Make(uint16_t type, uint32_t index, const char* name)
    {
        return MakeFocusableItem(scene, type, index, name);
    }
    bool Closing() const { return master->GetEventSystem()->GetEvent(kCountdownCloseEvent)->m_active; }
    void Accept(cIP2_2DP* on)
    {
        ScreenInputKit::FocusAndAccept(scene, on);
        UICallback_DisplayCountdown(scene.GetRoot(), 2);
    }

    ScreenInputKit::ShownScene shownScene;
    cIP2_2DScene& scene = shownScene.scene;
    cIP2_2DP* master = nullptr;
    cIP2_2DP* ok = nullptr;
    cIP2_2DP* cancel = nullptr;
    cIP2_2DTxt* text = nullptr;
};

TEST_F(DisplayCountdownTest, ItCountsTheWholeSecondsDownAndClosesOnceAtTheDeadline)
{
    const struct
    {
        float after;
        const char* shown;
        bool closed;
    } steps[] = {{0.0f, "10", false}, {0.5f, "9", false}, {1.0f, "9", false}, {1.01f, "8", false},
                 {5.0f, "5", false},  {9.0f, "1", false}, {9.99f, "0", false}, {10.0f, "0", true},
                 {12.0f, "0", true}};
    for (const auto& step : steps)
    {
        s_now = 100.0f + step.after;
        UICallback_DisplayCountdown(scene.GetRoot(), 2);
        EXPECT_EQ(text->GetText(), step.shown) << step.after;
        EXPECT_EQ(Closing(), step.closed) << step.after;
    }
    // Closed once: an OK after the deadline does not close it again.
    master->GetEventSystem()->GetEvent(kCountdownCloseEvent)->m_active = false;
    Accept(ok);
    EXPECT_FALSE(Closing());
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, 0u) << "the accept is taken";
}

TEST_F(DisplayCountdownTest, OkOrCancelWithinTheTimeCloseItAndAnotherItemDoesNot)
{
    s_now = 103.0f;
    Accept(text);
    EXPECT_FALSE(Closing()) << "an accept on another item";
    Accept(ok);
    EXPECT_TRUE(Closing());

    UICallback_DisplayCountdown(scene.GetRoot(), 3);
    master->GetEventSystem()->GetEvent(kCountdownCloseEvent)->m_active = false;
    UICallback_DisplayCountdown(scene.GetRoot(), 1);
    Accept(cancel);
    EXPECT_TRUE(Closing());
}
// In the game: with no press the saved display mode comes back at the deadline and stays put
// while the dialog stands; an OK after the deadline still stores the settings then in force.
TEST(DisplayCountdownGameTest, TheSavedModeComesBackAndAnOkAfterTheDeadlineStillStoresTheSettings)
{
    GameFlowTestKit::FlowDriver run("/W:1280 /H:720");
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    GameApp* app = GameApp::GetGameInstance();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(cache, nullptr);
    cache->SavedVideoMode.Width = 1024;
    cache->SavedVideoMode.Height = 768;
    app->SetDisplayMode(1600, 900, 60, 32, 0, 0);
    std::unique_ptr<cIP2_2DSystem> ownUi = cIP2_2DSystem::GetInstance() == nullptr ? std::make_unique<cIP2_2DSystem>() : nullptr;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    std::unique_ptr<cIP2_RFlowSystem> ownFlow = flow == nullptr ? std::make_unique<cIP2_RFlowSystem>() : nullptr;
    flow = cIP2_RFlowSystem::GetInstance();
    cIP2_RFlowBase shown;
    flow->SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    ASSERT_TRUE(scene.Initialise(0));
    cIP2_2DP* ok = MakeFocusableItem(scene, cIP2_2DButton::kType, 2, "BTN_OK");
    s_now = 50.0f;
    SetCountdownClock(&SteppedNow);
    UICallback_DisplayCountdown(scene.GetRoot(), 1);
    UICallback_DisplayCountdown(scene.GetRoot(), 2);
    EXPECT_EQ(app->GetWidth(), 1600u) << "the new mode while the time runs";
    s_now = 60.0f;
    UICallback_DisplayCountdown(scene.GetRoot(), 2);
    EXPECT_EQ(app->GetWidth(), 1024u);
    EXPECT_EQ(app->GetHeight(), 768u);
    app->SetDisplayMode(1600, 900, 60, 32, 0, 0);
    UICallback_DisplayCountdown(scene.GetRoot(), 2);
    EXPECT_EQ(app->GetWidth(), 1024u) << "put back again while the dialog stands";

    ScreenInputKit::FocusAndAccept(scene, ok);
    UICallback_DisplayCountdown(scene.GetRoot(), 2);
    const HuxHelp::HuxTaskAppBase::Switch* width = app->FindSwitch("/W");
    ASSERT_NE(width, nullptr);
    EXPECT_STREQ(static_cast<const char*>(width->Value), "1024");
    UICallback_DisplayCountdown(scene.GetRoot(), 3);
    SetCountdownClock(nullptr);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
    // Back to the navigation's own scene on show.
    flow->SetCurrentScene(nullptr);
}
} // namespace
