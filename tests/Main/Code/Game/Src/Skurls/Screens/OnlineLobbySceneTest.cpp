// The full online lobby screen on two machines of one session in one process (host and guest,
// each its own lobby and scene, a stepped clock): the lock and the fade once everybody has been
// ready long enough, once per rise; the ready broadcast every half second; a ready taken back
// when the quit dialog shows or the host's options name land the guest cannot build; the
// host's landscape rules built on the guest; each machine's own thumbnail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Landscape/LandscapeKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "../Online/LoopbackKit.h"
#include "FocusableItemKit.h"
#include "SteppedScreenClock.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/DataFields/LobbyMemberFields.h"
#include "Skurls/Screens/OnlineLobbyScenes.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XWad/XWadSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
constexpr uint64_t kHostCode = 0x1001;
constexpr uint64_t kGuestCode = 0x2002;
constexpr float kStep = 1.0f / 60.0f;

struct LobbyScreen
{
    LobbyScreen()
    {
        scene.Initialise(0);
        uint32_t index = 2;
        for (const char* name : {"Fade_Poly", "MNU_Listener", "MNU_Master", "MNU_OnlineLobby", "MNU_QuitDialog",
                                 "TEX_ChannelThumbnail_01_Host", "TEX_ChannelThumbnail_01_Guest"})
            MakeFocusableItem(scene, cIP2_2DPoly::kType, index++, name);
        for (const char* name : {"BTN_Panel_01", "BTN_Panel_03", "BTN_Quit"})
            MakeFocusableItem(scene, cIP2_2DButton::kType, index++, name);
        Item("Fade_Poly")->GetOrCreateEventSystem()->GetOrCreateEvent(10);
        Item("Fade_Poly")->SetActive(false);
        Item("MNU_QuitDialog")->SetActive(false);
    }
    cIP2_2DP* Item(const char* name) { return scene.GetItemByName(name); }
    bool Fading() { return Item("Fade_Poly")->GetEventSystem()->GetEvent(10)->m_active; }
    cIP2_2DScene scene;
};

class OnlineLobbySceneTest : public ::testing::Test
{
protected:
    using Callback = uint32_t (*)(cIP2_2DP*, uint32_t);
    explicit OnlineLobbySceneTest(Callback screen = &UICallback_OnlineLobby) : callback(screen) {}

    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        SteppedScreenClock::Install();
        GameVars::Create();
        RLGRules::GetCurrent() = RLGRules();
        generator = LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
        ASSERT_TRUE(generator);
        cache = MakeCache();
        flow.SetCurrentScene(&shown);
        for (LobbyScreen* screen : {&hostScreen, &guestScreen})
            screen->scene.SetFlowScene(&shown);
        wire.Open(kHostCode);
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            ASSERT_EQ(callback(Screen(i).scene.GetRoot(), 1), 1u);
        }
        // The first land is built and the screens settle before anyone says ready.
        Step(6);
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
        {
            Machine(i).Use();
            callback(Screen(i).scene.GetRoot(), 3);
        }
        Platform::SetModule(nullptr);
        SteppedScreenClock::Uninstall();
        cache.Reset();
        generator = nullptr;
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
    }
    LoopbackKit::Machine& Machine(int i) { return i == 0 ? host : guest; }
    LobbyScreen& Screen(int i) { return i == 0 ? hostScreen : guestScreen; }
    void Step(uint32_t frames = 1)
    {
        for (uint32_t f = 0; f < frames; ++f)
        {
            for (int i = 0; i < 2; ++i)
            {
                Machine(i).Use();
                Machine(i).lobby->Step();
                ASSERT_EQ(callback(Screen(i).scene.GetRoot(), 2), 1u);
                callback(Screen(i).scene.GetRoot(), 6);
            }
            generator->UpdateEveryFrame(kStep);
            SteppedScreenClock::Seconds() += kStep;
        }
    }
    // The host's options 4 to 9 written, carried to the guest and announced there.
    void PublishHostOptions(const char* theme, uint32_t seed)
    {
        LobbyOptionTable& table = host.lobby->GetCurrentTable();
        table.Put(LobbyRulesKey::kTheme, {{XString(theme), 0}});
        table.Put(LobbyRulesKey::kLandscapeType, {{XString(""), 0}});
        table.Put(LobbyRulesKey::kVariant, {{XString(""), 0}});
        table.Put(LobbyRulesKey::kSeed, {{XString(""), seed}});
        table.Put(LobbyRulesKey::kWorldSize, {{XString(""), 1}});
        table.Put(LobbyRulesKey::kBuildings, {{XString(""), 1}});
        guest.lobby->SetOptionTable(0);
        guest.lobby->GetCurrentTable() = table;
        guest.lobby->GetMark(NetSetup::kMark_HostOptions).Raise();
    }
    void MakeReady(LoopbackKit::Machine& machine)
    {
        machine.Use();
        machine.lobby->ToggleReady();
    }

    // The graphical idle releases the generator's theme once for a clear wad mark: not while a
    // level is being built, not while rules handed over are still to be built, then once.
    void ExpectThemeReleasedOncePerClearMark()
    {
        XWadSystem* wads = XWadSystem::GetInstance();
        ASSERT_NE(wads, nullptr);
        const uint8_t before = wads->GetGameMark();
        const auto releases = [this] {
            return std::count(world.calls.begin(), world.calls.end(), std::string("release (current)"));
        };
        wads->SetGameMark(0);
        world.calls.clear();
        world.loaderBusy = true;
        Step(3);
        EXPECT_EQ(releases(), 0) << "a level is being built";
        EXPECT_EQ(wads->GetGameMark(), 0);

        world.loaderBusy = false;
        generator->StartGeneration(RLGRules::GetCurrent());
        host.Use();
        EXPECT_EQ(callback(hostScreen.scene.GetRoot(), 6), 1u);
        EXPECT_EQ(releases(), 0) << "the generator has rules to build";
        Step(6);
        EXPECT_FALSE(generator->IsBusy());
        EXPECT_EQ(releases(), 1);
        EXPECT_EQ(wads->GetGameMark(), 1);

        wads->SetGameMark(0);
        Step(2);
        EXPECT_EQ(releases(), 2) << "once again for a mark cleared again";
        wads->SetGameMark(before);
    }

    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    HuxPtr<RandomLandscapeGenerator> generator;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    LobbyScreen hostScreen, guestScreen;
    LoopbackKit::Wire wire;
    LoopbackKit::Machine host{wire, kHostCode, "host"};
    LoopbackKit::Machine guest{wire, kGuestCode, "guest"};
    Callback callback;
};

// The ready lobby: the same session on the simpler screen with its ready and quit buttons.
class OnlineLobbyReadySceneTest : public OnlineLobbySceneTest
{
protected:
    OnlineLobbyReadySceneTest() : OnlineLobbySceneTest(&UICallback_OnlineLobbyReady) {}
};

TEST_F(OnlineLobbySceneTest, EverybodyReadyLocksTheScreenThenFadesAndRoamsOncePerRise)
{
    MakeReady(host);
    MakeReady(guest);
    Step(62);
    EXPECT_FALSE(hostScreen.Item("BTN_Panel_01")->IsActive()) << "locked past 60";
    EXPECT_FALSE(hostScreen.Item("BTN_Panel_03")->IsActive());
    EXPECT_FALSE(hostScreen.Fading());
    Step(120);
    EXPECT_GT(host.lobby->readyCounter, 180u);
    EXPECT_TRUE(hostScreen.Fading());
    EXPECT_TRUE(hostScreen.Item("Fade_Poly")->IsActive());
    EXPECT_EQ(host.roams, 1u);
    Step(30);
    EXPECT_EQ(host.roams, 1u) << "once per rise";

    // The guest drops out and comes back: both reactions run again.
    MakeReady(guest);
    Step(2);
    EXPECT_TRUE(hostScreen.Item("BTN_Panel_01")->IsActive()) << "unlocked below 60";
    MakeReady(guest);
    Step(185);
    EXPECT_EQ(host.roams, 2u);
}

TEST_F(OnlineLobbySceneTest, TheReadyStateIsBroadcastEveryHalfSecond)
{
    const uint32_t before = host.lobby->readySyncs;
    Step(60); // from 0.1 s to 1.1 s: at 0.52 and 1.03
    EXPECT_EQ(host.lobby->readySyncs - before, 2u);
    EXPECT_EQ(guest.lobby->readySyncs - before, 2u);
}

TEST_F(OnlineLobbySceneTest, TheQuitDialogTakesTheReadyBack)
{
    MakeReady(guest);
    Step();
    ASSERT_TRUE(guest.lobby->localReady);
    guestScreen.Item("MNU_QuitDialog")->SetActive(true);
    Step();
    EXPECT_FALSE(guest.lobby->localReady);
    EXPECT_EQ(guest.lobby->calls.back(), "not ready");
    guestScreen.Item("MNU_QuitDialog")->SetActive(false);
    MakeReady(guest);
    Step();
    EXPECT_TRUE(guest.lobby->localReady) << "the dialog gone, a ready stands";
}

TEST_F(OnlineLobbySceneTest, TheHostsOptionsBuildTheGuestsLandAndLandItLacksTakesTheReadyBack)
{
    PublishHostOptions("jungle", 0xBEEF);
    Step(6);
    ASSERT_NE(generator->GetMadeRules(), nullptr);
    EXPECT_EQ(std::string(generator->GetMadeRules()->GetWorldTheme()), "jungle");
    EXPECT_EQ(generator->GetMadeRules()->GetWorldSeed(), 0xBEEFu);
    EXPECT_EQ(generator->GetMadeRules()->GetWorldSize(), 1u);

    MakeReady(guest);
    Step();
    ASSERT_TRUE(guest.lobby->localReady);
    PublishHostOptions("atlantis", 0x1234);
    Step(6);
    EXPECT_FALSE(guest.lobby->localReady) << "refused: not ready for a land it cannot build";
    EXPECT_EQ(std::string(generator->GetMadeRules()->GetWorldTheme()), "jungle");
    EXPECT_EQ(generator->GetMadeRules()->GetWorldSeed(), 0xBEEFu);
}

TEST_F(OnlineLobbySceneTest, EachMachineShowsItsOwnThumbnailOnceTheLandIsReady)
{
    Step(6);
    ASSERT_FALSE(generator->IsBusy());
    EXPECT_TRUE(hostScreen.Item("TEX_ChannelThumbnail_01_Host")->IsActive());
    EXPECT_TRUE(guestScreen.Item("TEX_ChannelThumbnail_01_Guest")->IsActive());
    generator->StartGeneration(RLGRules::GetCurrent());
    host.Use();
    UICallback_OnlineLobby(hostScreen.scene.GetRoot(), 2);
    EXPECT_FALSE(hostScreen.Item("TEX_ChannelThumbnail_01_Host")->IsActive()) << "pending";
}

TEST_F(OnlineLobbySceneTest, HidingTheLobbyHidesItsFade)
{
    MakeReady(host);
    MakeReady(guest);
    Step(185);
    ASSERT_TRUE(hostScreen.Item("Fade_Poly")->IsActive());
    host.Use();
    EXPECT_EQ(callback(hostScreen.scene.GetRoot(), 4), 1u);
    EXPECT_FALSE(hostScreen.Item("Fade_Poly")->IsActive());
}

// The ready lobby locks its ready and quit buttons past 60 (the full lobby's panel is not its
// own), fades and roams past 180; hiding it leaves its fade running.
TEST_F(OnlineLobbyReadySceneTest, EverybodyReadyLocksReadyAndQuitThenFadesAndHidingKeepsTheFade)
{
    MakeReady(host);
    MakeReady(guest);
    Step(62);
    for (LobbyScreen* screen : {&hostScreen, &guestScreen})
    {
        EXPECT_FALSE(screen->Item("BTN_Panel_01")->IsActive());
        EXPECT_FALSE(screen->Item("BTN_Quit")->IsActive());
        EXPECT_TRUE(screen->Item("BTN_Panel_03")->IsActive()) << "not the ready lobby's";
    }
    EXPECT_FALSE(hostScreen.Fading());
    Step(120);
    EXPECT_TRUE(hostScreen.Fading());
    EXPECT_TRUE(guestScreen.Fading());
    EXPECT_EQ(host.roams, 1u);
    host.Use();
    EXPECT_EQ(callback(hostScreen.scene.GetRoot(), 4), 1u);
    EXPECT_TRUE(hostScreen.Item("Fade_Poly")->IsActive());
}

// The ready lobby has no quit dialog: an item of that name does not take the ready back, and
// the guest's ready stands through the ready broadcasts.
TEST_F(OnlineLobbyReadySceneTest, AReadyStandsOnTheReadyLobby)
{
    MakeReady(guest);
    guestScreen.Item("MNU_QuitDialog")->SetActive(true);
    const uint32_t before = guest.lobby->readySyncs;
    Step(60);
    EXPECT_TRUE(guest.lobby->localReady);
    EXPECT_EQ(guest.lobby->readySyncs - before, 2u);
}
} // namespace

namespace
{
// The host's options published again with the same land start no new build on the guest; a
// changed seed starts one, once. Left and entered again, the guest keeps the rules it took, so
// the same options once more build nothing.
TEST_F(OnlineLobbySceneTest, OnlyOptionsThatChangeTheLandRebuildItAndTheRulesOutlastAVisit)
{
    PublishHostOptions("jungle", 0xBEEF);
    Step(6);
    ASSERT_FALSE(generator->IsBusy());
    ASSERT_NE(generator->GetMadeRules(), nullptr);
    const struct
    {
        const char* label;
        uint32_t seed;
        bool rebuilds;
    } cases[] = {{"same land", 0xBEEF, false}, {"new seed", 0xF00D, true}, {"that seed again", 0xF00D, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        PublishHostOptions("jungle", c.seed);
        uint32_t busyFrames = 0;
        for (int f = 0; f < 8; ++f)
        {
            Step();
            busyFrames += generator->IsBusy() ? 1u : 0u;
        }
        EXPECT_EQ(busyFrames != 0, c.rebuilds);
        EXPECT_EQ(generator->GetMadeRules()->GetWorldSeed(), c.seed);
    }

    guest.Use();
    ASSERT_EQ(callback(guestScreen.scene.GetRoot(), 3), 1u);
    ASSERT_EQ(callback(guestScreen.scene.GetRoot(), 1), 1u);
    Step(6);
    PublishHostOptions("jungle", 0xF00D);
    uint32_t busyFrames = 0;
    for (int f = 0; f < 8; ++f)
    {
        Step();
        busyFrames += generator->IsBusy() ? 1u : 0u;
    }
    EXPECT_EQ(busyFrames, 0u) << "the rules were carried over the visit";
}

TEST_F(OnlineLobbySceneTest, TheIdleReleasesTheGeneratorsThemeOncePerClearWadMark)
{
    ExpectThemeReleasedOncePerClearMark();
}

TEST_F(OnlineLobbyReadySceneTest, TheIdleReleasesTheGeneratorsThemeOncePerClearWadMark)
{
    ExpectThemeReleasedOncePerClearMark();
}
} // namespace

// The lobby's member list on both machines: both players listed by name, the rival ready once
// its report has arrived, and the host's request to leave reaching the rival (a guest's reaching
// nobody).
TEST_F(OnlineLobbySceneTest, TheMemberListShowsBothPlayersAndTheHostsKickReachesTheRival)
{
    const auto member = [](uint32_t n) {
        XID_TypeIDSystem::GetInstance();
        return uint32_t(g_XIDTypeNumbers.GAME_GAMER_ID) << 16 | n;
    };
    const auto field = [](uint32_t index, cNDS_FieldRequest& request) {
        return CallField(&RegisterLobbyMemberFields, index, &request);
    };
    for (int i = 0; i < 2; ++i)
    {
        Machine(i).Use();
        std::vector<uint32_t> rows;
        int32_t selected = 0;
        EXPECT_EQ(ListField(&RegisterLobbyMemberFields, 307, &rows, &selected), 2u) << Machine(i).name;
        EXPECT_EQ(rows, (std::vector<uint32_t>{member(1), member(2)}));
        for (uint32_t n : {1u, 2u})
        {
            cNDS_FieldRequest name;
            name.m_InID = member(n);
            EXPECT_EQ(field(210, name), 1u);
            EXPECT_STREQ(name.m_Text.GetBuffer(), n == 1 ? "host" : "guest");
        }
    }
    const auto sees = [&](LoopbackKit::Machine& machine, uint32_t n) {
        machine.Use();
        cNDS_FieldRequest ready;
        ready.m_InID = member(n);
        field(223, ready);
        return std::string(ready.m_TextID.GetBuffer());
    };
    EXPECT_EQ(sees(host, 2), "FE.Multiplayer.NotReady");
    MakeReady(guest);
    Step(2);
    EXPECT_EQ(sees(host, 2), "FE.Multiplayer.Ready") << "after the rival's report";
    EXPECT_EQ(sees(host, 1), "FE.Multiplayer.NotReady");
    // On the guest the host is the first member: its row shows the host's state, not the
    // guest's own.
    EXPECT_EQ(sees(guest, 1), "FE.Multiplayer.NotReady");
    EXPECT_EQ(sees(guest, 2), "FE.Multiplayer.Ready");
    MakeReady(host);
    Step(2);
    EXPECT_EQ(sees(guest, 1), "FE.Multiplayer.Ready") << "after the host's report";

    cNDS_FieldRequest kick;
    kick.m_bSet = true;
    kick.m_InID = member(1);
    guest.Use();
    EXPECT_EQ(field(526, kick), 1u);
    EXPECT_TRUE(host.pages.empty()) << "a guest asks nobody to leave";
    kick.m_InID = member(2);
    host.Use();
    EXPECT_EQ(field(526, kick), 1u);
    ASSERT_EQ(guest.pages.size(), 1u);
    EXPECT_STREQ(guest.pages[0].GetForm(), "FriendlyKickMessage");
    uint64_t code = 0;
    EXPECT_TRUE(guest.pages[0].GetUint64("GamerCode", &code));
    EXPECT_EQ(code, kGuestCode);
}
