// The title screen over a platform, lobby and users the test plays: a press signs the pressing
// user in, the portal is opened or taken as it is, the chosen gamer's save data is loaded and
// kept, and the title fades out once the preload, the saves and the flow allow; a login no
// signed-in gamer has sends the player back to the press; the Cyrillic glyphs are asked for
// once an entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ShippedFlowKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Main/Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Main/Code/Game/Src/Skurls/Physics/Collision/MaskTestKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveDataKitScope.h"
#include "HuxScript/Datum.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/ScreenGlyphs.h"
#include "Skurls/Screens/ScreenQuestions.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "host/DataPage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using HuxPlatform::Gamer;
using HuxPlatform::Login;
using HuxPlatform::Result;

constexpr uint64_t kGamerA = 0xA1;
constexpr uint64_t kGamerB = 0xB2;

class TitlePlatform final : public QuietPlatform
{
public:
    bool HasLocalPlayer() override { return localPlayer; }
    Result GetBridgeResult() override { return HuxPlatform::kResult_Success; }
    bool IsBridgeLoginQueried() override { return loginQueried; }
    Result GetPortalResult() override { return portal; }
    std::vector<Gamer> GetPortalGamers() override { return gamers; }
    Result GetStorageResult() override { return storage; }
    void OpenPortal(const std::vector<Login>& logins) override
    {
        opened.push_back(logins);
        portal = HuxPlatform::kResult_Running;
    }

    bool localPlayer = true;
    bool loginQueried = false;
    Result portal = HuxPlatform::kResult_Failure;
    Result storage = HuxPlatform::kResult_Pending;
    std::vector<Gamer> gamers{Gamer(kGamerA, 0, "A"), Gamer(kGamerB, 0, "B")};
    std::vector<std::vector<Login>> opened;
};

class TitleLobby final : public NetSetup
{
public:
    bool IsActive() const override { return active; }
    bool active = false;
};

// What the hooks saw and answer.
struct Played
{
    bool press = false;
    // Whether the users' restart finds the pads readable for a press; the gamer the pressing
    // user signs in as (none while 0).
    bool padsReadable = true;
    uint64_t pressedGamer = 0;
    uint32_t pressedShare = 0;
    bool preloadDone = false;
    uint32_t language = 1;
    uint32_t restarts = 0;
    uint32_t pressed = UserMan::kNoUser;
    std::vector<std::string> sounds;
    std::vector<uint16_t> glyphs;
    uint32_t glyphCalls = 0;
};
Played s_played;

class TitleScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        s_played = Played{};
        ForgetTitleLogin();
        Platform::SetModule(&platform);
        TitleScreenHooks hooks;
        hooks.restartUsers = []
        {
            ++s_played.restarts;
            return s_played.padsReadable;
        };
        hooks.takePress = []
        {
            if (!s_played.press)
                return UserMan::kNoUser;
            s_played.press = false;
            s_played.pressed = UserMan::AddLocalUser();
            if (s_played.pressedGamer != 0)
                UserMan::SetUserGamerSibling(s_played.pressed,
                                             GamerSibling(Gamer(s_played.pressedGamer, 0, "pressed"), s_played.pressedShare));
            return s_played.pressed;
        };
        hooks.playSound = [](const char* event) { s_played.sounds.push_back(event); };
        hooks.language = [] { return s_played.language; };
        hooks.preloadDone = [] { return s_played.preloadDone; };
        SetTitleScreenHooks(hooks);
        SetScreenGlyphSink(
            [](const uint16_t* codes, uint32_t count)
            {
                ++s_played.glyphCalls;
                s_played.glyphs.assign(codes, codes + count);
            });
        lobby = HuxPtr<TitleLobby>(new TitleLobby);
        saves = HuxPtr<SaveGameMan>(new SaveGameMan);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        ASSERT_TRUE(scene.Initialise(0));
        fade = Make(cIP2_2DPoly::kType, 2, kTitleFadeItem);
        fade->GetOrCreateEventSystem()->GetOrCreateEvent(kTitleBusyFadeEvent);
        fade->GetOrCreateEventSystem()->GetOrCreateEvent(kTitleFadeOutEvent);
        prompt = Make(cIP2_2DTxt::kType, 3, kTitlePromptItem);
        prompt->SetActive(true);
    }
    void TearDown() override
    {
        UICallback_TitleScreen(scene.GetRoot(), 3);
        flow.WaitForPreload();
        flow.CloseDialogByCode(31);
        SaveData::RemoveGamer(kGamerA);
        SaveData::RemoveGamer(kGamerB);
        SetTitleScreenHooks({});
        SetScreenGlyphSink(nullptr);
        ForgetTitleLogin();
        Platform::SetModule(nullptr);
    }
    cIP2_2DP* Make(uint16_t type, uint32_t index, const char* name)
    {
        cIP2_2DP* item = scene.CreateItem(type, index, 0);
        item->SetName(name);
        return item;
    }
    cIP2_2DEvent* FadeEvent(int32_t n) const { return fade->GetEventSystem()->GetEvent(n); }
    // The press-start question asked once, with the statics the flow keeps for it.
    uint32_t AskPressStart() { return PressStartSignIn(&pressLatch, &pressStep); }
    bool pressLatch = false;
    uint32_t pressStep = 0;
    // The title's frame, then a step of the save service (which the task manager runs in the game).
    void Update()
    {
        ASSERT_EQ(UICallback_TitleScreen(scene.GetRoot(), 2), 1u);
        StepSaves();
    }
    // The save service's steps of one title frame: it runs at its own rate, and without a
    // storage a load ends within a few steps.
    void StepSaves()
    {
        for (int i = 0; i < 4; ++i)
            saves->UpdateScheduled(0.0f);
    }

    TitlePlatform platform;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    MatchHarness::SeatedUsers users;
    HuxPtr<TitleLobby> lobby;
    HuxPtr<SaveGameMan> saves;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DP* fade = nullptr;
    cIP2_2DP* prompt = nullptr;
};

TEST_F(TitleScreenTest, APressSignsTheUserInThroughTheOpenedPortalAndTheTitleFadesOutOnceAllowed)
{
    // The shipped flow, so that a dialog asked for makes it busy.
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    ASSERT_TRUE(LoadSettledShippedFlow(flow));
    // The shipped save defaults a new gamer starts from.
    MaskTestKit::MountedBundle bundle;
    FreshSaveTree saveTree;
    ASSERT_EQ(UICallback_TitleScreen(scene.GetRoot(), 1), 1u);
    enum Portal
    {
        kKeep,
        kRunning,
        kSuccess,
        kFailure
    };
    // What the test plays before an update -> what the title shows after it.
    const struct
    {
        const char* label;
        bool localPlayer, press, lobbyActive;
        Portal portal;
        Result storage;
        bool preload, flowBusy, fadePlaying;
        int32_t state;
        bool primarySet;
        size_t sounds;
        bool prompt;
        size_t portalsOpened;
    } steps[] = {
        {"no local player: a press is not even read", false, true, false, kKeep, HuxPlatform::kResult_Pending, false,
         false, false, 0, false, 0, true, 0},
        {"the press now counts, but the lobby is busy", true, false, true, kKeep, HuxPlatform::kResult_Pending, false,
         false, false, 1, false, 0, true, 0},
        {"still busy", true, false, true, kKeep, HuxPlatform::kResult_Pending, false, false, false, 1, false, 0, true,
         0},
        {"idle: signed in, no portal yet, so one is opened", true, false, false, kKeep, HuxPlatform::kResult_Pending,
         false, false, false, 2, true, 1, false, 1},
        {"the portal runs", true, false, false, kRunning, HuxPlatform::kResult_Pending, false, false, false, 2, true,
         1, false, 1},
        {"the portal fails: back to the press", true, false, false, kFailure, HuxPlatform::kResult_Pending, false,
         false, false, 0, true, 1, true, 1},
        {"no press yet", true, false, false, kKeep, HuxPlatform::kResult_Pending, false, false, false, 0, true, 1,
         true, 1},
        {"a second press opens a second portal", true, true, false, kKeep, HuxPlatform::kResult_Pending, false, false,
         false, 1, true, 1, true, 1},
        {"", true, false, false, kKeep, HuxPlatform::kResult_Pending, false, false, false, 2, true, 2, false, 2},
        {"signed in; the storage is not ready", true, false, false, kSuccess, HuxPlatform::kResult_Pending, false,
         false, false, 3, true, 2, false, 2},
        {"", true, false, false, kKeep, HuxPlatform::kResult_Pending, false, false, false, 3, true, 2, false, 2},
        {"storage ready: the gamer's save data loads", true, false, false, kKeep, HuxPlatform::kResult_Success, false,
         false, false, 4, true, 2, false, 2},
        {"the preload is still running", true, false, false, kKeep, HuxPlatform::kResult_Success, false, false, false,
         4, true, 2, false, 2},
        {"preload and saves done: the settings", true, false, false, kKeep, HuxPlatform::kResult_Success, true, false,
         false, 5, true, 2, false, 2},
        {"the flow is busy", true, false, false, kKeep, HuxPlatform::kResult_Success, true, true, false, 5, true, 2,
         false, 2},
        {"the fade's timeline 9 plays", true, false, false, kKeep, HuxPlatform::kResult_Success, true, false, true, 5,
         true, 2, false, 2},
        {"free: fades out", true, false, false, kKeep, HuxPlatform::kResult_Success, true, false, false, 6, true, 2,
         false, 2},
        {"done", true, true, false, kKeep, HuxPlatform::kResult_Success, true, false, false, 6, true, 2, false, 2},
    };
    for (const auto& step : steps)
    {
        platform.localPlayer = step.localPlayer;
        // A press stays until the title takes it.
        if (step.press)
            s_played.press = true;
        lobby->active = step.lobbyActive;
        if (step.portal == kRunning)
            platform.portal = HuxPlatform::kResult_Running;
        else if (step.portal == kSuccess)
            platform.portal = HuxPlatform::kResult_Success;
        else if (step.portal == kFailure)
            platform.portal = HuxPlatform::kResult_Failure;
        platform.storage = step.storage;
        s_played.preloadDone = step.preload;
        flow.CloseDialogByCode(31);
        if (step.flowBusy)
        {
            HuxPlatform::DataPage page("DialogRequest");
            page.SetUint32("DialogCode", 31);
            ASSERT_NE(flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, &page), 0u);
        }
        FadeEvent(kTitleBusyFadeEvent)->m_active = step.fadePlaying;
        Update();
        const std::string at = step.label;
        EXPECT_EQ(GetTitleState(), step.state) << at;
        const uint32_t primary = UserMan::GetPrimaryUser();
        EXPECT_EQ(primary != UserMan::kNoUser, step.primarySet) << at;
        if (step.primarySet)
        {
            EXPECT_EQ(cache->LocalUsers[0], static_cast<int32_t>(primary)) << at;
        }
        EXPECT_EQ(s_played.sounds.size(), step.sounds) << at;
        EXPECT_EQ(prompt->IsActive(), step.prompt) << at;
        EXPECT_EQ(platform.opened.size(), step.portalsOpened) << at;
    }
    EXPECT_EQ(s_played.sounds.front(), kTitleSelectSound);
    EXPECT_EQ(s_played.restarts, 2u) << "once each wait for a press";
    EXPECT_TRUE(FadeEvent(kTitleFadeOutEvent)->m_active);
    EXPECT_FALSE(flow.IsSystemDialogAllowed()) << "the dialog switch is cleared as the title fades";
    // The pressing user has no gamer of its own: the portal opens for any player, and the first
    // gamer it signs in is the one whose save data loads and is kept.
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_TRUE(platform.opened[0].empty());
    EXPECT_EQ(GetTitleLogin(), Login(kGamerA));
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(kGamerA, 0)));
    EXPECT_EQ(saves->GetGamerCount(), 1u);
    EXPECT_EQ(saves->GetLoadCount(), 1u);
    EXPECT_NE(SaveData::FindMainData(kGamerA), nullptr);
}

TEST_F(TitleScreenTest, AValidPortalIsTakenAsItIsAndWithNoLoginTheFirstGamerIsChosen)
{
    platform.portal = HuxPlatform::kResult_Running;
    platform.storage = HuxPlatform::kResult_Success;
    UICallback_TitleScreen(scene.GetRoot(), 1);
    s_played.press = true;
    Update();
    Update();
    EXPECT_EQ(GetTitleState(), 3) << "no portal is opened";
    EXPECT_TRUE(platform.opened.empty());
    Update();
    EXPECT_EQ(GetTitleState(), 4);
    EXPECT_EQ(GetTitleLogin(), Login(kGamerA));
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(kGamerA, 0)));
    EXPECT_FALSE(saves->HasGamer(HuxPlatform::Gamer(kGamerB, 0)));

    // The login is kept across visits; the save service tracks the gamer once.
    UICallback_TitleScreen(scene.GetRoot(), 3);
    EXPECT_EQ(GetTitleState(), 0);
    EXPECT_EQ(GetTitleLogin(), Login(kGamerA));
}

// While the game's flow still boots, its front-end services are not up: a press then waits, and
// is taken once the flow has gone.
TEST_F(TitleScreenTest, APressWhileTheGameStillBootsWaitsAndSignsNobodyInUntilTheBootIsOver)
{
    platform.portal = HuxPlatform::kResult_Running;
    platform.storage = HuxPlatform::kResult_Success;
    UICallback_TitleScreen(scene.GetRoot(), 1);
    s_played.press = true;
    {
        HuxPtr<GameFlow> booting(static_cast<GameFlow*>(static_cast<IXSerializable*>(GameFlow::Create())));
        ASSERT_TRUE(GameFlow::IsBooting());
        for (int update = 0; update < 3; ++update)
            Update();
        EXPECT_EQ(GetTitleState(), 0);
        EXPECT_EQ(UserMan::GetPrimaryUser(), UserMan::kNoUser);
        EXPECT_EQ(s_played.restarts, 0u) << "the users are not even restarted";
        EXPECT_TRUE(s_played.press) << "the press is not taken";
        EXPECT_TRUE(s_played.sounds.empty());
        EXPECT_TRUE(prompt->IsActive());
    }
    ASSERT_FALSE(GameFlow::IsBooting());
    Update();
    Update();
    EXPECT_EQ(GetTitleState(), 3);
    EXPECT_EQ(UserMan::GetPrimaryUser(), s_played.pressed);
    EXPECT_EQ(cache->LocalUsers[0], static_cast<int32_t>(s_played.pressed));
}

TEST_F(TitleScreenTest, ARememberedLoginNoGamerHasHandsTheSaveServiceNothingAndAsksForAPressAgain)
{
    platform.portal = HuxPlatform::kResult_Running;
    platform.storage = HuxPlatform::kResult_Success;
    platform.gamers = {Gamer(kGamerB, 0, "B")};
    UICallback_TitleScreen(scene.GetRoot(), 1);
    s_played.press = true;
    Update();
    // The pressing user signed in as gamer A, whom the portal does not hold.
    UserMan::SetUserGamerSibling(s_played.pressed, GamerSibling(Gamer(kGamerA, 0, "A"), 0));
    Update();
    ASSERT_EQ(GetTitleState(), 3);
    EXPECT_EQ(GetTitleLogin(), Login(kGamerA));
    EXPECT_FALSE(prompt->IsActive());
    Update();
    EXPECT_EQ(GetTitleState(), 0);
    EXPECT_TRUE(prompt->IsActive());
    EXPECT_EQ(saves->GetGamerCount(), 0u) << "no empty gamer is kept";
    EXPECT_EQ(saves->GetLoadCount(), 0u) << "nor loaded";
    EXPECT_EQ(SaveData::FindMainData(0), nullptr);
}

// The flow's press-start question signs the pressing player in by the title's own steps: it
// waits for the pads to be readable, then for a press; the pressing user becomes primary and the
// front end's first local user, its gamer's save data is read and kept, and once the saves are
// idle the question answers 1 and its next wait starts afresh.
TEST_F(TitleScreenTest, ThePressStartQuestionSignsThePressingPlayerInByTheTitlesSteps)
{
    s_played.padsReadable = false;
    s_played.pressedGamer = kGamerA;
    constexpr uint32_t kAskAgain = ScreenQuestions::kAskAgain;
    bool latch = false;
    uint32_t step = 0;
    EXPECT_EQ(PressStartSignIn(&latch, &step), kAskAgain) << "no pad can be read yet";
    EXPECT_FALSE(latch);
    s_played.padsReadable = true;
    EXPECT_EQ(PressStartSignIn(&latch, &step), kAskAgain) << "nobody pressed";
    EXPECT_TRUE(latch);
    EXPECT_EQ(PressStartSignIn(&latch, &step), kAskAgain);
    EXPECT_EQ(s_played.restarts, 2u) << "the users start afresh once a wait";
    EXPECT_EQ(UserMan::GetPrimaryUser(), UserMan::kNoUser);

    s_played.press = true;
    EXPECT_EQ(PressStartSignIn(&latch, &step), kAskAgain);
    EXPECT_EQ(step, 1u);
    EXPECT_FALSE(latch);
    EXPECT_EQ(UserMan::GetPrimaryUser(), s_played.pressed);
    EXPECT_EQ(cache->LocalUsers[0], static_cast<int32_t>(s_played.pressed));
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(kGamerA, 0)));
    EXPECT_EQ(saves->GetLoadCount(), 1u);
    StepSaves();
    EXPECT_EQ(PressStartSignIn(&latch, &step), 1u) << "the saves are idle";
    EXPECT_EQ(step, 0u);

    EXPECT_EQ(PressStartSignIn(&latch, &step), kAskAgain);
    EXPECT_EQ(s_played.restarts, 3u) << "the next wait starts afresh";
}

// The press-start question waits out the boot as the title does: no restart, no press taken,
// nobody made primary, no save read, until the flow has started its services.
TEST_F(TitleScreenTest, ThePressStartQuestionTakesNoPressWhileTheGameStillBoots)
{
    s_played.press = true;
    s_played.pressedGamer = kGamerA;
    constexpr uint32_t kAskAgain = ScreenQuestions::kAskAgain;
    {
        HuxPtr<GameFlow> booting(static_cast<GameFlow*>(static_cast<IXSerializable*>(GameFlow::Create())));
        ASSERT_TRUE(GameFlow::IsBooting());
        for (int ask = 0; ask < 3; ++ask)
            EXPECT_EQ(AskPressStart(), kAskAgain);
        EXPECT_EQ(pressStep, 0u);
        EXPECT_FALSE(pressLatch);
        EXPECT_EQ(s_played.restarts, 0u) << "the users are not even restarted";
        EXPECT_TRUE(s_played.press) << "the press is not taken";
        EXPECT_EQ(UserMan::GetPrimaryUser(), UserMan::kNoUser);
        EXPECT_EQ(saves->GetLoadCount(), 0u);
    }
    ASSERT_FALSE(GameFlow::IsBooting());
    EXPECT_EQ(AskPressStart(), kAskAgain);
    EXPECT_EQ(pressStep, 1u) << "the press is taken once the boot is over";
    EXPECT_EQ(UserMan::GetPrimaryUser(), s_played.pressed);
    StepSaves();
    EXPECT_EQ(AskPressStart(), 1u);
}

// A player pressing start with no share of its gamer takes the one its save data names once
// the question has read that save.
TEST_F(TitleScreenTest, ThePressStartQuestionGivesAPlayerWithoutAShareTheOneItsSaveNames)
{
    FreshSaveTree saveTree;
    s_played.press = true;
    s_played.pressedGamer = kGamerA;
    s_played.pressedShare = GamerSibling::kNoSibling;
    EXPECT_EQ(AskPressStart(), ScreenQuestions::kAskAgain);
    ASSERT_EQ(pressStep, 1u);
    StepSaves();
    const char* const kSaved = "MainData = { DefaultSibling = 2; }";
    HuxPtr<HuxScript::Datum> saved = HuxScript::Datum::Load("test", kSaved, kSaved + std::strlen(kSaved));
    ASSERT_TRUE(saved);
    SaveData::AddGamer(kGamerA);
    SaveData::ReplaceMainData(kGamerA, saved.Get());
    EXPECT_FALSE(UserMan::GetUserGamerSibling(s_played.pressed).IsValid()) << "not before the answer";
    ASSERT_EQ(AskPressStart(), 1u);
    const GamerSibling now = UserMan::GetUserGamerSibling(s_played.pressed);
    EXPECT_EQ(now.GetGamer(), kGamerA);
    EXPECT_EQ(now.GetSiblingIndex(), 2u);
}

TEST_F(TitleScreenTest, TheCyrillicGlyphsAreAskedForOnceAnEntryInRussianOnly)
{
    s_played.language = 8;
    UICallback_TitleScreen(scene.GetRoot(), 1);
    Update();
    Update();
    ASSERT_EQ(s_played.glyphCalls, 1u);
    ASSERT_EQ(s_played.glyphs.size(), 65u);
    EXPECT_EQ(s_played.glyphs.front(), 0x0410);
    EXPECT_EQ(s_played.glyphs.back(), 0x0450);
    UICallback_TitleScreen(scene.GetRoot(), 3);

    s_played = Played{};
    s_played.language = 3;
    UICallback_TitleScreen(scene.GetRoot(), 1);
    EXPECT_EQ(s_played.glyphCalls, 0u) << "French";
}
} // namespace

namespace
{
// The built-in platform signs the device's player in at boot: one press takes the title to its
// end, the device's player loaded (nothing stored: the defaults) and kept.
TEST_F(TitleScreenTest, OverTheBuiltInPlatformOnePressSignsTheDevicesPlayerInToTheEnd)
{
    Platform::SetModule(nullptr);
    EXPECT_TRUE(Platform::HasLocalPlayer());
    EXPECT_EQ(Platform::GetBridge().GetResult(), HuxPlatform::kResult_Success);
    EXPECT_EQ(Platform::GetStorage().GetResult(), HuxPlatform::kResult_Success);
    EXPECT_TRUE(Platform::GetPortal().IsValid());
    UICallback_TitleScreen(scene.GetRoot(), 1);
    s_played.press = true;
    s_played.preloadDone = true;
    for (int update = 0; update < 8 && GetTitleState() != kTitleDone; ++update)
        Update();
    EXPECT_EQ(GetTitleState(), kTitleDone);
    EXPECT_EQ(GetTitleLogin(), Login(Platform::kDevicePlayerCode));
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(Platform::kDevicePlayerCode, 0)));
    EXPECT_EQ(saves->GetLoadCount(), 1u);
    EXPECT_TRUE(saves->IsIdle());
    SaveData::RemoveGamer(Platform::kDevicePlayerCode);
}
} // namespace

namespace
{
// Without a valid portal the title opens one: for the pressing user's own login unless the
// bridge says it asked for logins itself (then for any player), and a portal still pending is
// not yet an answer. The gamer whose save data loads is the one the portal signs in.
TEST_F(TitleScreenTest, TheOpenedPortalAsksForThePressingUsersLoginUnlessTheBridgeAskedItself)
{
    platform.storage = HuxPlatform::kResult_Success;
    const struct
    {
        bool queried, userHasGamer;
        bool asksForA;
    } rows[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "queried " << row.queried << ", gamer " << row.userHasGamer);
        ForgetTitleLogin();
        platform.opened.clear();
        platform.portal = HuxPlatform::kResult_Failure;
        platform.loginQueried = row.queried;
        UICallback_TitleScreen(scene.GetRoot(), 1);
        s_played.press = true;
        Update();
        ASSERT_EQ(GetTitleState(), 1);
        if (row.userHasGamer)
            UserMan::SetUserGamerSibling(s_played.pressed, GamerSibling(Gamer(kGamerA, 0, "A"), 0));
        Update();
        ASSERT_EQ(GetTitleState(), 2);
        ASSERT_EQ(platform.opened.size(), 1u);
        EXPECT_EQ(platform.opened[0], row.asksForA ? std::vector<Login>{Login(kGamerA)} : std::vector<Login>{});
        platform.portal = HuxPlatform::kResult_Pending;
        Update();
        EXPECT_EQ(GetTitleState(), 2) << "pending: no answer yet";
        EXPECT_FALSE(prompt->IsActive());
        platform.portal = HuxPlatform::kResult_Success;
        Update();
        Update();
        EXPECT_EQ(GetTitleState(), 4);
        EXPECT_EQ(GetTitleLogin(), Login(kGamerA)) << "asked for A, or the first gamer";
        UICallback_TitleScreen(scene.GetRoot(), 3);
    }
    EXPECT_EQ(saves->GetGamerCount(), 1u);
    EXPECT_TRUE(saves->HasGamer(HuxPlatform::Gamer(kGamerA, 0)));
}
} // namespace
