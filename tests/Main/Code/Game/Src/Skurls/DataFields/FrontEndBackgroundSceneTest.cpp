// The front-end background scene's entering and leaving over a lobby and the front-end cache
// made by class: the menus' idle hooks, the first team to edit, the lobby on the first scheme,
// the front end's presence and platform marks, the stored theme, the pad layout, the theme's
// music and model, the leaderboard requests gone idle and the preloads released on leaving,
// and the level generator's theme released once by the draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrontEndUsersKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../Online/QuietPlatformKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "../Sound/SoundKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/Presence.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XWad/XWadSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

class FrontEndBackgroundSceneTest : public FrontEndUsers<NetSetup>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        SetEngineIdleHooks(GetEngineIdleHooks(), 0);
    }
    void TearDown() override
    {
        SetEngineIdleHooks(GetEngineIdleHooks(), 0);
        FrontEndUsers::TearDown();
    }
    PlainItem root;
};

TEST_F(FrontEndBackgroundSceneTest, EnteringReadiesTheMenusAndLeavingIdlesTheLeaderboardRequests)
{
    UserTeam team;
    team.SetTeamName("Reds");
    team.SetOwner(primary);
    UserTeamMan::GetInstance()->AddTeam(team);
    ASSERT_EQ(lobby->AddLocalPlayer("Ann"), 0);
    lobby->SetOptionTable(0);

    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    EXPECT_EQ(GetEngineIdleHooks()->set.load(), 1u);
    EXPECT_EQ(cache->EditedTeam.GetDisplayTeamName(), UserTeamMan::GetInstance()->GetTeam(0)->GetDisplayTeamName());
    EXPECT_EQ(lobby->GetOptionTable(), 1u);
    EXPECT_NE(lobby->GetOption(NetSetup::kSchemeNameOption), NetSetup::kNoOption) << "the first scheme is written";
    EXPECT_EQ(lobby->GetPlayerUserTeam(0, 0).GetDisplayTeamName(),
              UserTeamMan::GetInstance()->GetTeam(0)->GetDisplayTeamName());

    cache->ScorePost1State = 3;
    cache->ScorePost2State = 2;
    cache->ScorePostPending = 1;
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
    EXPECT_EQ(cache->ScorePost1State, 0u);
    EXPECT_EQ(cache->ScorePost2State, 0u);
    EXPECT_EQ(cache->ScorePostPending, 0);

    // Coming back to a kept scene only restores the idle hooks.
    SetEngineIdleHooks(GetEngineIdleHooks(), 0);
    cache->EditedTeam = UserTeam();
    EXPECT_EQ(FrontEndBackgroundScene(&root, 4), 1u);
    EXPECT_EQ(GetEngineIdleHooks()->set.load(), 1u);
    EXPECT_TRUE(cache->EditedTeam.GetDisplayTeamName().IsEmpty());
}

// The theme's front-end music and ambience from the shipped banks are started, not only
// prepared: a prepared track stays silent.
TEST_F(FrontEndBackgroundSceneTest, EnteringStartsTheThemesMusicAndAmbience)
{
    SoundKit::Rig rig(HUX_BUNDLE_SOURCE_DIR "/Audio");
    ASSERT_NE(rig.sounds.Get(), nullptr);
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    ASSERT_NE(WS_System::GetInstance(), nullptr);
    WS_System::GetInstance()->GetWorldInfo().SetThemeName("china", false);

    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    rig.Frame();
    for (uint32_t channel : {0u, 1u})
    {
        SCOPED_TRACE(channel);
        const SoundResourceMan::MusicLayer* track = rig.sounds->GetMusicLayer(channel, 0);
        ASSERT_NE(track, nullptr);
        EXPECT_STREQ(static_cast<const char*>(track->event), channel == 0 ? "Music/China_Frontend" : "Ambience/China_Frontend");
        ASSERT_TRUE(track->instance);
        EXPECT_TRUE(track->instance->IsPlaying());
    }
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
}

// What the platform was told: each gamer's online presence.
class PresencePlatform final : public QuietPlatform
{
public:
    void SetGamerOnlinePresence(uint64_t gamerCode, const char* name) override
    {
        posted.push_back(std::to_string(gamerCode) + " " + name);
    }
    std::vector<std::string> posted;
};

// The front end over a signed-in primary user (gamer 77) and a platform that records.
class FrontEndArrivalTest : public FrontEndBackgroundSceneTest
{
protected:
    void SetUp() override
    {
        FrontEndBackgroundSceneTest::SetUp();
        Platform::SetModule(&platform);
        ClearMarks();
        UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(kGamer, 0, "Ann"), 0));
    }
    void TearDown() override
    {
        ClearMarks();
        FrontEndMarks::Get().Reset();
        Platform::SetModule(nullptr);
        FrontEndBackgroundSceneTest::TearDown();
    }
    static void ClearMarks()
    {
        Platform::SetDialogsAllowed(false);
        Platform::SetFrontEndLoaded(false);
        ResetPresence();
    }
    static constexpr uint64_t kGamer = 77;
    PresencePlatform platform;
};

TEST_F(FrontEndArrivalTest, EnteringAndComingBackReportTheFrontEndToThePlatform)
{
    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    EXPECT_EQ(platform.posted, std::vector<std::string>({"77 FrontEnd"}));
    EXPECT_EQ(GetPresenceState(), kPresence_FrontEnd);
    EXPECT_TRUE(Platform::GetDialogsAllowed());
    EXPECT_TRUE(Platform::IsFrontEndLoaded());

    // A dialog that closed the platform's dialogs meanwhile: coming back opens them again.
    Platform::SetDialogsAllowed(false);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 4), 1u);
    EXPECT_EQ(platform.posted.size(), 2u);
    EXPECT_TRUE(Platform::GetDialogsAllowed());

    // An update opens them only when asked to, and takes the request.
    Platform::SetDialogsAllowed(false);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 2), 1u);
    EXPECT_FALSE(Platform::GetDialogsAllowed());
    FrontEndMarks::Get().DialogsAgain = 1;
    EXPECT_EQ(FrontEndBackgroundScene(&root, 2), 1u);
    EXPECT_TRUE(Platform::GetDialogsAllowed());
    EXPECT_EQ(FrontEndMarks::Get().DialogsAgain, 0);

    // A new run of the platform module starts with neither mark and no presence.
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
    ASSERT_EQ(Platform::Initialise(), S_OK);
    EXPECT_FALSE(Platform::GetDialogsAllowed());
    EXPECT_FALSE(Platform::IsFrontEndLoaded());
    EXPECT_EQ(GetPresenceState(), kPresence_None);
    // With no gamer named, or a state without a presence, nothing is posted.
    SetPresenceGamer(HuxPlatform::Gamer(kGamer, 0));
    SetPresenceState(kPresence_FrontEnd);
    SetPresenceGamer(HuxPlatform::Gamer());
    EXPECT_EQ(platform.posted.size(), 2u);
}

// Only a world still on its default theme takes the user's stored one; the user's stored pad
// layout is read on the way.
TEST_F(FrontEndArrivalTest, AWorldOnTheDefaultThemeTakesTheStoredThemeAndTheStoredPadLayoutLoads)
{
    struct Case
    {
        const char* world;
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"china", "valley", "valley"},
        {"jungle", "valley", "jungle"},
        {"china", nullptr, "china"},
    };
    FreshSaveTree tree;
    WS_WorldInfo& world = WS_System::GetInstance()->GetWorldInfo();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.world + std::string(" ") + (c.stored != nullptr ? c.stored : "none"));
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { VirtualDPadControlsSettings = { controlSetting = "
                                                "{ x = 12.5; y = 40.0; scale = 1.5; } } }"),
                  S_OK);
        if (c.stored != nullptr)
        {
            ASSERT_EQ(SaveData::SetLastPlayedTheme(kGamer, c.stored), S_OK);
        }
        ResetVirtualDPadSettings();
        world.SetThemeName(c.world, false);
        EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
        EXPECT_STREQ(static_cast<const char*>(world.GetThemeName()), c.expected);
        const VirtualDPadSetting& left = GetVirtualDPadSettings().entries[kVDPad_Left];
        EXPECT_EQ(left.x, 12.5f);
        EXPECT_EQ(left.y, 40.0f);
        EXPECT_EQ(left.scale, 1.5f);
        EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
        SaveData::RemoveGamer(kGamer);
    }
    world.SetThemeName("china", false);
    ResetVirtualDPadSettings();
}

// A theme that names no front-end music starts none; the theme that does stops the third
// channel's track.
TEST_F(FrontEndBackgroundSceneTest, OnlyAThemeWithMusicStartsItAndStopsTheThirdChannel)
{
    SoundKit::Rig rig(HUX_BUNDLE_SOURCE_DIR "/Audio");
    ASSERT_NE(rig.sounds.Get(), nullptr);
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes({"china", "quiet"});
    themes.AddEntry("quiet = { Type = \"Theme\"; Title = \"Quiet\"; AmbientTrack = \"Ambience/China_Valley\"; "
                    "FrontendAmbient = \"Ambience/China_Frontend\"; }");
    WS_WorldInfo& world = WS_System::GetInstance()->GetWorldInfo();
    world.SetThemeName("quiet", false);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    rig.Frame();
    for (uint32_t channel : {0u, 1u})
        EXPECT_FALSE(rig.sounds->GetMusicLayer(channel, 0)->instance) << channel;
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);

    // The third channel's track, from the bank the theme's music brought.
    world.SetThemeName("china", false);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    ASSERT_NE(rig.sounds->PlayMusic(2, "china", "Music/China_Frontend", 0), 0u);
    rig.sounds->StartMusic(2, 0);
    rig.Frame();
    ASSERT_TRUE(rig.sounds->GetMusicLayer(2, 0)->instance);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u);
    rig.Frame();
    EXPECT_FALSE(rig.sounds->GetMusicLayer(2, 0)->instance) << "the third channel's track is stopped and let go";
    EXPECT_TRUE(rig.sounds->GetMusicLayer(0, 0)->instance);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
}

// The theme's front-end model goes on "HUX_Background_01" playing "Go" when the UI resources
// hold it; the item is held by id while the scene stands, and the preloads go on leaving.
TEST_F(FrontEndBackgroundSceneTest, TheThemesModelGoesOnTheBackgroundItemOnlyWhenLoaded)
{
    struct Case
    {
        const char* name;
        const char* resource;
        bool shown;
    };
    const Case cases[] = {
        {"the theme's model is a loaded scene", "FE_Theme_China", true},
        {"another model is loaded", "FE_Theme_Other", false},
        {"nothing is loaded", nullptr, false},
    };
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    WS_System::GetInstance()->GetWorldInfo().SetThemeName("china", false);
    cIP2_2DSystem ui;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cRM_System resources;
        ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
        uint32_t modelId = 0;
        if (c.resource != nullptr)
        {
            cRM_Resource* model = resources.CreateResource(cRM_System::kType_Scene, 5);
            ASSERT_NE(model, nullptr);
            model->SetPath(c.resource);
            modelId = model->GetID()->GetFull();
        }
        auto scene = std::make_unique<cIP2_2DScene>();
        scene->Initialise(0);
        auto* background = static_cast<cIP2_2DHux*>(scene->CreateItem(cIP2_2DHux::kType, 2, 0));
        ASSERT_NE(background, nullptr);
        background->SetName("HUX_Background_01");
        background->ClearRedraw();

        EXPECT_EQ(FrontEndBackgroundScene(scene->GetRoot(), 1), 1u);
        EXPECT_EQ(GetFrontEndBackgroundItem(), background);
        EXPECT_EQ(background->GetAnimQueue(), c.shown ? std::vector<std::string>({"Go"}) : std::vector<std::string>());
        EXPECT_EQ((background->GetDirty() & cIP2_2DP::kDirty_Redraw) != 0, c.shown);
        if (c.shown)
        {
            EXPECT_NE(modelId, 0u);
        }

        cache->PreloadedResources = {modelId, cRM_System::kType_Texture << 16 | 9};
        EXPECT_EQ(FrontEndBackgroundScene(scene->GetRoot(), 3), 1u);
        EXPECT_EQ(GetFrontEndBackgroundItem(), nullptr);
        EXPECT_TRUE(cache->PreloadedResources.empty());
    }

    // An item deleted while the scene stands is no longer held.
    auto scene = std::make_unique<cIP2_2DScene>();
    scene->Initialise(0);
    cIP2_2DP* background = scene->CreateItem(cIP2_2DHux::kType, 2, 0);
    background->SetName("HUX_Background_01");
    EXPECT_EQ(FrontEndBackgroundScene(scene->GetRoot(), 1), 1u);
    ASSERT_EQ(GetFrontEndBackgroundItem(), background);
    scene->DeleteItem(background->GetFullID());
    EXPECT_EQ(GetFrontEndBackgroundItem(), nullptr);
    scene.reset();
    EXPECT_EQ(FrontEndBackgroundScene(&root, 3), 1u);
}

// The draws release the level generator's current theme once for the wad system's mark, and
// not while the generator works on its pieces.
TEST_F(FrontEndBackgroundSceneTest, TheDrawsReleaseTheGeneratorsThemeOnceWhenItIsIdle)
{
    LandscapeKit::FakeWorld generator;
    XWadSystem* wads = XWadSystem::GetInstance();
    ASSERT_NE(wads, nullptr);
    wads->SetGameMark(0);
    generator.state = 3;
    EXPECT_EQ(FrontEndBackgroundScene(&root, 6), 1u);
    EXPECT_TRUE(generator.calls.empty()) << "a generator at work keeps its pieces";
    EXPECT_EQ(wads->GetGameMark(), 0);

    generator.state = 1;
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_EQ(FrontEndBackgroundScene(&root, 6), 1u);
    EXPECT_EQ(generator.calls, std::vector<std::string>({"release (current)"}));
    EXPECT_EQ(wads->GetGameMark(), 1);
    wads->SetGameMark(0);
}
} // namespace
