// The boot and menu screens on a scene that has none of the items they name: each goes through
// whole visits (entry, updates past the countdown's deadline, leave, exit, a second visit) and
// answers 1, as it does for a null root; nothing it would reach is there. The numbers the flow's
// scene files tie to these screens' events stay what the files were made with.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "ScreenInputKit.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/BootScenes.h"
#include "Skurls/Screens/FadeScene.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "Skurls/Screens/ScreenGlyphs.h"
#include "Skurls/Screens/TitleScenes.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
float s_now = 0.0f;
float SteppedNow()
{
    return s_now;
}

struct Screen
{
    const char* name;
    uint32_t (*callback)(cIP2_2DP*, uint32_t);
};

// Two whole visits of each screen: entry, eight updates (the stepped clock two seconds on and
// an accept on nothing of theirs before each), a leave and exit; then every message on a null
// root. Each call answers 1.
template <size_t N>
void GoThroughVisits(cIP2_2DP* root, const Screen (&screens)[N])
{
    for (const Screen& screen : screens)
    {
        SCOPED_TRACE(screen.name);
        for (int visit = 0; visit < 2; ++visit)
        {
            s_now = 100.0f;
            EXPECT_EQ(screen.callback(root, 1), 1u);
            for (int update = 0; update < 8; ++update)
            {
                s_now += 2.0f;
                cIP2_2DSystem::GetInstance()->m_LastInputType = ScreenInputKit::kAccept;
                EXPECT_EQ(screen.callback(root, 2), 1u);
            }
            EXPECT_EQ(screen.callback(root, 9), 1u);
            EXPECT_EQ(screen.callback(root, 3), 1u);
        }
        for (uint32_t message : {1u, 2u, 3u, 9u})
            EXPECT_EQ(screen.callback(nullptr, message), 1u);
    }
}

TEST(ScreensWithoutTheirItemsTest, EveryScreenGoesThroughWholeVisits)
{
    XID_TypeIDSystem::GetInstance();
    QuietPlatform platform;
    Platform::SetModule(&platform);
    SetCountdownClock(&SteppedNow);
    ResetInviteDialog();
    ScreenInputKit::ShownScene shown;
    ASSERT_TRUE(shown.scene.Initialise(0));
    cIP2_2DP* root = shown.scene.GetRoot();
    const Screen screens[] = {
        {"legal", &UICallback_LegalScreen},
        {"credits", &UICallback_Credits},
        {"fade screen", &UICallback_FadeScreen},
        {"input", &UICallback_InputScreen},
        {"docked", &UICallback_DockedScreen},
        {"blank", &UICallback_Blank},
        {"fade scene", &FadeScene},
        {"master menu", &UICallback_MasterMenu},
        {"countdown", &UICallback_DisplayCountdown},
        {"network error", &UICallback_NetworkErrorDialog},
        {"access point", &UICallback_LeaderboardAccessPoint},
        {"invite", &UICallback_InviteDialog},
    };
    GoThroughVisits(root, screens);
    EXPECT_EQ(CreditsLineCount(), 0u);
    EXPECT_EQ(InviteDialogState(), 0u) << "no press on its button";
    ResetInviteDialog();
    SetCountdownClock(nullptr);
    Platform::SetModule(nullptr);
    ResetFrontEndBytes();
    cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
    shown.flow.WaitForPreload();
}

// The scene files start these events on the screens' items and wait for them; a number changed
// here alone would leave a screen waiting on a timeline no file has.
TEST(ScreensWithoutTheirItemsTest, TheEventNumbersAreTheOnesTheSceneFilesUse)
{
    const struct
    {
        const char* event;
        int32_t number, expected;
    } events[] = {
        {"legal fade-out", kLegalFadeEvent, 10},
        {"credits roll", kCreditsRollEvent, 2},
        {"fade scene fade-in", kFadeSceneEvent, 10},
        {"master menu show", kMasterMenuShowEvent, 9},
        {"invite close", kMasterMenuCloseEvent, 9},
        {"countdown close", kCountdownCloseEvent, 9},
        {"access point from single player", kAccessPointSinglePlayerEvent, 9},
        {"access point from multiplayer", kAccessPointMultiplayerEvent, 10},
        {"access point back from the platform", kAccessPointReturnEvent, 11},
    };
    for (const auto& e : events)
        EXPECT_EQ(e.number, e.expected) << e.event;
}
} // namespace

namespace
{
// The title, set-up and small screens on a scene without their items, over the built-in
// platform (the title runs) and a lobby service, with no save, landscape or cache service: whole
// visits, an accept each update, a second visit and a null root, each answered 1.
TEST(ScreensWithoutTheirItemsTest, TheTitleAndSetUpScreensGoThroughWholeVisitsWithoutTheirServices)
{
    XID_TypeIDSystem::GetInstance();
    Platform::SetModule(nullptr);
    MatchHarness::SeatedUsers users;
    TitleScreenHooks hooks;
    hooks.restartUsers = [] { return true; };
    hooks.takePress = [] { return UserMan::AddLocalUser(); };
    hooks.playSound = [](const char*) {};
    hooks.language = [] { return 8u; };
    hooks.preloadDone = [] { return true; };
    SetTitleScreenHooks(hooks);
    SetScreenGlyphSink([](const uint16_t*, uint32_t) {});
    HuxPtr<NetSetup> lobby(new NetSetup);
    SetOKScreenClock(&SteppedNow);
    ScreenInputKit::ShownScene shown;
    ASSERT_TRUE(shown.scene.Initialise(0));
    shown.scene.SetContextID(XID(g_XIDTypeNumbers.GAME_GAMER_ID, 1).GetFull());
    cIP2_2DP* root = shown.scene.GetRoot();
    const Screen screens[] = {
        {"title", &UICallback_TitleScreen},
        {"lobby wait", &UICallback_LobbyWait},
        {"local set-up", &UICallback_LocalMultiplayerSetup},
        {"gamer card", &UICallback_GamerCard},
        {"OK", &UICallback_OKScreen},
        {"quit", &UICallback_QuitScreen},
        {"preview", &UICallback_LandscapePreview},
        {"listener", &UICallback_ListenerScreen},
        {"tabs", &UICallback_TabsScreen},
    };
    GoThroughVisits(root, screens);
    EXPECT_EQ(GetTitleState(), 0) << "left";
    EXPECT_EQ(GetTitleLogin(), HuxPlatform::Login(Platform::kDevicePlayerCode)) << "the one portal gamer";
    ForgetTitleLogin();
    SetOKScreenClock(nullptr);
    SetTitleScreenHooks({});
    SetScreenGlyphSink(nullptr);
    cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
    shown.flow.WaitForPreload();
}
} // namespace
