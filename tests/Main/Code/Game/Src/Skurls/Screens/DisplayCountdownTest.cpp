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
// The countdown's scene on show in the game's UI (the flow's own when it has one), on the stepped
// clock; the dialog is closed and the navigation's own scene put back at the end.
class CountdownInGame
{
public:
    CountdownInGame()
    {
        if (cIP2_2DSystem::GetInstance() == nullptr)
            ownUi = std::make_unique<cIP2_2DSystem>();
        if (cIP2_RFlowSystem::GetInstance() == nullptr)
            ownFlow = std::make_unique<cIP2_RFlowSystem>();
        cIP2_RFlowSystem::GetInstance()->SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        EXPECT_TRUE(scene.Initialise(0));
        ok = MakeFocusableItem(scene, cIP2_2DButton::kType, 2, "BTN_OK");
        cancel = MakeFocusableItem(scene, cIP2_2DButton::kType, 3, "BTN_Cancel");
        SetCountdownClock(&SteppedNow);
    }
    ~CountdownInGame()
    {
        UICallback_DisplayCountdown(scene.GetRoot(), 3);
        SetCountdownClock(nullptr);
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        // Back to the navigation's own scene on show.
        cIP2_RFlowSystem::GetInstance()->SetCurrentScene(nullptr);
    }
    void Open(float at)
    {
        s_now = at;
        UICallback_DisplayCountdown(scene.GetRoot(), 1);
    }
    void Update(float at)
    {
        s_now = at;
        UICallback_DisplayCountdown(scene.GetRoot(), 2);
    }

    std::unique_ptr<cIP2_2DSystem> ownUi;
    std::unique_ptr<cIP2_RFlowSystem> ownFlow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    cIP2_2DP* ok = nullptr;
    cIP2_2DP* cancel = nullptr;
};

// The game booted to its front end, its display switched to a new mode of 1600 x 900.
class DisplayCountdownGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.RunTo("WaitForRequest"));
        app = GameApp::GetGameInstance();
        cache = NUI_Cache::GetInstance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(cache, nullptr);
        app->SetDisplayMode(1600, 900, 60, 32, 0, 0);
    }

    GameFlowTestKit::FlowDriver run{"/W:1280 /H:720"};
    GameApp* app = nullptr;
    NUI_Cache* cache = nullptr;
};

// In the game: with no press the saved display mode comes back at the deadline and stays put
// while the dialog stands; an OK after the deadline still stores the settings then in force.
TEST_F(DisplayCountdownGameTest, TheSavedModeComesBackAndAnOkAfterTheDeadlineStillStoresTheSettings)
{
    cache->SavedVideoMode.Width = 1024;
    cache->SavedVideoMode.Height = 768;
    CountdownInGame dialog;
    dialog.Open(50.0f);
    dialog.Update(50.0f);
    EXPECT_EQ(app->GetWidth(), 1600u) << "the new mode while the time runs";
    dialog.Update(60.0f);
    EXPECT_EQ(app->GetWidth(), 1024u);
    EXPECT_EQ(app->GetHeight(), 768u);
    app->SetDisplayMode(1600, 900, 60, 32, 0, 0);
    dialog.Update(60.0f);
    EXPECT_EQ(app->GetWidth(), 1024u) << "put back again while the dialog stands";

    ScreenInputKit::FocusAndAccept(dialog.scene, dialog.ok);
    dialog.Update(60.0f);
    const HuxHelp::HuxTaskAppBase::Switch* width = app->FindSwitch("/W");
    ASSERT_NE(width, nullptr);
    EXPECT_STREQ(static_cast<const char*>(width->Value), "1024");
}

// A countdown opened with no display mode saved (nothing changed the window style first) puts
// back nothing, by cancel or when the time runs out: an empty record is no mode to return to.
TEST_F(DisplayCountdownGameTest, WithNoModeSavedNeitherCancelNorTheDeadlineChangesTheDisplay)
{
    cache->SavedVideoMode = DisplayModeRecord{};
    CountdownInGame dialog;
    dialog.Open(50.0f);
    ScreenInputKit::FocusAndAccept(dialog.scene, dialog.cancel);
    dialog.Update(51.0f);
    EXPECT_EQ(app->GetWidth(), 1600u) << "cancel";
    EXPECT_EQ(app->GetHeight(), 900u) << "cancel";
    dialog.Open(70.0f);
    dialog.Update(80.0f);
    EXPECT_EQ(app->GetWidth(), 1600u) << "the deadline";
    EXPECT_EQ(app->GetHeight(), 900u) << "the deadline";
}
} // namespace
