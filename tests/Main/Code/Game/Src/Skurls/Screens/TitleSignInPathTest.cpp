// The title's own sign-in, as the program runs it: the users started afresh and a pad's "A"
// found by the user manager's discovery, over the built-in platform started as the application
// starts it, the user manager's frame taking the platform's pages. The user discovered becomes
// the device's signed-in player, so the save data the title loads is that user's.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "Main/Code/Game/Src/Skurls/Input/PlatformPadsKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveDataKitScope.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
class TitleSignInPathTest : public InputTestKit::StartScreen
{
protected:
    void SetUp() override
    {
        StartScreen::SetUp();
        XID_TypeIDSystem::GetInstance();
        ForgetTitleLogin();
        TitleScreenHooks hooks;
        hooks.playSound = [](const char*) {};
        hooks.language = [] { return 1u; };
        hooks.preloadDone = [] { return true; };
        SetTitleScreenHooks(hooks);
        saves = HuxPtr<SaveGameMan>(new SaveGameMan);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        ASSERT_TRUE(scene.Initialise(0));
        cIP2_2DP* fade = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        fade->SetName(kTitleFadeItem);
        fade->GetOrCreateEventSystem()->GetOrCreateEvent(kTitleFadeOutEvent);
        // The built-in platform, started as the application starts it.
        Platform::SetModule(nullptr);
        ASSERT_EQ(Platform::Initialise(), S_OK);
    }
    void TearDown() override
    {
        UICallback_TitleScreen(scene.GetRoot(), 3);
        flow.WaitForPreload();
        Platform::Shutdown();
        SaveData::RemoveGamer(Platform::kDevicePlayerCode);
        SetTitleScreenHooks({});
        ForgetTitleLogin();
        StartScreen::TearDown();
    }
    // One frame: the user manager's update, then the title's.
    void Frame()
    {
        UserMan::Update();
        ASSERT_EQ(UICallback_TitleScreen(scene.GetRoot(), 2), 1u);
        for (int i = 0; i < 4; ++i)
            saves->UpdateScheduled(0.0f);
    }

    FreshSaveTree saveTree;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    HuxPtr<SaveGameMan> saves;
    HuxPtr<NUI_Cache> cache;
};

TEST_F(TitleSignInPathTest, TheDiscoveredUserIsTheDevicesSignedInPlayer)
{
    HuxPtr<InputSource> pad = AddPad(2, true);
    ASSERT_EQ(UICallback_TitleScreen(scene.GetRoot(), 1), 1u);
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_EQ(GetTitleState(), 0) << "nobody pressed";
    SetA(pad, 1.0f);
    Frame();
    SetA(pad, 0.0f);
    for (int frame = 0; frame < 10 && GetTitleState() != kTitleDone; ++frame)
        Frame();
    ASSERT_EQ(GetTitleState(), kTitleDone);
    const uint32_t primary = UserMan::GetPrimaryUser();
    ASSERT_TRUE(UserMan::IsUserActive(primary));
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 2);
    EXPECT_EQ(UserMan::GetUserGamerSibling(primary).GetGamer(), Platform::kDevicePlayerCode)
        << "the save data loaded is the pressing user's";
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(Platform::kDevicePlayerCode, 0)));
    EXPECT_EQ(cache->LocalUsers[0], static_cast<int32_t>(primary));
}

// The user manager's pad bindings outlive a run of the module: a second start of the module in
// the process binds the player once, so the platform's one removal unbinds it.
TEST_F(TitleSignInPathTest, ASecondStartOfTheModuleBindsThePlayerOnce)
{
    uint64_t gamer = 0;
    UserMan::Update();
    ASSERT_TRUE(UserManSlots::FindPadBindingGamer(2, &gamer));
    EXPECT_EQ(gamer, Platform::kDevicePlayerCode);
    UserMan::Update();
    Platform::Shutdown();
    ASSERT_EQ(Platform::Initialise(), S_OK);
    UserMan::Update();
    UserMan::Update();
    Platform::SetModule(&platform);
    platform.incoming.push_back(InputTestKit::RecordingPlatform::PadBinding("Remove", Platform::kDevicePlayerCode, 2));
    UserMan::Update();
    EXPECT_FALSE(UserManSlots::FindPadBindingGamer(2, &gamer));
}
} // namespace
