// The front-end background scene's entering and leaving over a lobby and the front-end cache
// made by class: the menus' idle hooks, the first team to edit, the lobby on the first scheme,
// and the leaderboard requests gone idle on leaving.
#include <gtest/gtest.h>

#include "FrontEndUsersKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../Sound/SoundKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "ui/Items/cIP2_2DP.h"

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
} // namespace
