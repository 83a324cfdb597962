// The local set-up screen over a lobby the test plays and the random-landscape service driving a
// generator that only notes what it is told: a start needs two players of whom some two differ
// in alliance (only the first four are read), waits while a landscape is made, rebuilds the land
// once each time the pair of forts changes, and on leaving undoes the secondary users unless the
// match was started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/FocusableItemKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Main/Code/Game/Src/Skurls/Landscape/LandscapeKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/TitleScenes.h"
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

namespace
{
// Runs the set-up screen's callback through its messages (1 enter, 2 update, 3 exit) on a small
// scene made here, with a play button and a master item. Results are read back from event 10 on
// the button, event 9 on the master, the dialogs shown and what the lobby recorded. Entry starts a
// landscape, so a case that wants an answer to a start first calls Settle, then sets the alliances
// and calls AcceptPlay. The service, the fake world and the lobby are shared by the fixture's
// helpers, and ClearMarks wipes the results between two starts in one case.
constexpr int32_t kAllianceKeyBase = 100;

// Names are kept in the order shown, repeats included, so Refused can tell one dialog from two.
class DialogPlatform final : public QuietPlatform
{
public:
    void ShowDialog(const char* name) override { dialogs.push_back(name); }
    std::vector<std::string> dialogs;
};

// The player count is the length of alliances, so a case sets the number of players and their
// choices with one assignment.
class SetupLobby final : public NetSetup
{
public:
    uint32_t GetNumPlayers() const override { return static_cast<uint32_t>(alliances.size()); }
    int32_t GetPlayerOptionKey(int32_t player) const override { return kAllianceKeyBase + player; }
    int32_t GetOption(int32_t key) const override
    {
        // Undoes GetPlayerOptionKey: with two players, key 101 gives player 1, while key 102 gives
        // player 2, which is out of range and answers kNoOption. A key below the base, such as 47,
        // comes out negative and must be turned away before the cast to size_t.
        const int32_t player = key - kAllianceKeyBase;
        return player >= 0 && player < int32_t(alliances.size()) ? alliances[size_t(player)] : kNoOption;
    }
    void GetSideFortIds(int32_t* ids, uint32_t n) const override
    {
        // Just two sides have forts here; a caller asking for more gets -1 in the remaining
        // places.
        for (uint32_t i = 0; i < n; ++i)
            ids[i] = i < 2 ? forts[i] : -1;
    }
    // The table is noted at the time of the call, because the same key can be written under
    // different tables. The choice is recorded but not stored for GetOption.
    void SetOption(int32_t key, int32_t choice) override { options.push_back({GetOptionTable(), key, choice}); }
    void SetPlayerUserTeam(int32_t player, uint32_t, const UserTeam*) override { teamPlayers.push_back(player); }
    void RemoveLocalPlayer(int32_t player) override { removed.push_back(player); }
    struct Option
    {
        uint32_t table;
        int32_t key, choice;
    };
    std::vector<int32_t> alliances;
    // Both at -1 is the pair that entry sees unless a case sets another one first.
    int32_t forts[2] = {-1, -1};
    std::vector<Option> options;
    std::vector<int32_t> teamPlayers;
    std::vector<int32_t> removed;
};

class LocalSetupSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        GameVars::Create();
        // The current rules outlive a single case, so they are put back to defaults here and again
        // in TearDown.
        RLGRules::GetCurrent() = RLGRules();
        Platform::SetModule(&platform);
        cache = LandscapeKit::MakeByClassId<NUI_Cache>(CLSID_NUI_Cache);
        landscape = LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
        ASSERT_TRUE(cache);
        ASSERT_TRUE(landscape);
        lobby = HuxPtr<SetupLobby>(new SetupLobby);
        // The scene takes input as the flow's current one.
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        UserMan::SetPrimaryUser(0);
        // Slot and user number agree here, which a case must change if it wants to tell the two
        // apart.
        cache->LocalUsers[0] = 0;
        cache->LocalUsers[1] = 1;
        ASSERT_TRUE(scene.Initialise(0));
        play = Make(cIP2_2DButton::kType, 2, "BTN_Play_01");
        // Started and Refused read m_active straight from GetEvent, so events 10 and 9 must exist
        // before a case calls them.
        play->GetOrCreateEventSystem()->GetOrCreateEvent(10);
        master = Make(cIP2_2DPoly::kType, 3, "MNU_Master");
        master->GetOrCreateEventSystem()->GetOrCreateEvent(9);
    }
    void TearDown() override
    {
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        // The focused item belongs to the scene, which is destroyed after TearDown; the global
        // focus must let go of it first.
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        lobby = nullptr;
        landscape = nullptr;
        cache = nullptr;
        // The module points at a member of this fixture, so it is cleared while that member still
        // exists.
        Platform::SetModule(nullptr);
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
    }
    cIP2_2DP* Make(uint16_t type, uint32_t index, const char* name) { return MakeFocusableItem(scene, type, index, name); }
    // A failed assertion in this helper, or in Update, Exit and Settle, ends the helper but not
    // the case that called it.
    void Enter() { ASSERT_EQ(UICallback_LocalMultiplayerSetup(scene.GetRoot(), 1), 1u); }
    void Update() { ASSERT_EQ(UICallback_LocalMultiplayerSetup(scene.GetRoot(), 2), 1u); }
    void Exit() { ASSERT_EQ(UICallback_LocalMultiplayerSetup(scene.GetRoot(), 3), 1u); }
    // The service worked until its landscape is ready.
    void Settle()
    {
        // The limit of 50 frames makes a service that stays busy fail the check below instead of
        // hanging the run.
        for (int frame = 0; frame < 50 && landscape->IsBusy(); ++frame)
        {
            landscape->UpdateScheduled(0.0f);
            landscape->UpdateEveryFrame(0.0f);
        }
        ASSERT_FALSE(landscape->IsBusy());
    }
    void AcceptPlay()
    {
        // The focus is rebuilt and put on the button before the input is set, so the one Update
        // that follows finds both in place.
        scene.GetFocusSystem().Rebuild(nullptr);
        ASSERT_TRUE(scene.GetFocusSystem().FocusItem(play, 0));
        cIP2_2DSystem::GetInstance()->m_LastInputType = 11;
        Update();
    }
    // Both signs are needed: the button's event running and the lobby's game type at 5.
    bool Started() const { return play->GetEventSystem()->GetEvent(10)->m_active && lobby->GetGameType() == 5; }
    bool Refused() const
    {
        // The list must equal exactly one name, so a dialog shown twice does not count as a
        // refusal.
        return master->GetEventSystem()->GetEvent(9)->m_active &&
               platform.dialogs == std::vector<std::string>{"NotEnoughAlliances"};
    }
    void ClearMarks()
    {
        // The events, dialogs and game type keep their values from one start to the next, so an
        // old success would otherwise pass for a new one.
        play->GetEventSystem()->GetEvent(10)->m_active = false;
        master->GetEventSystem()->GetEvent(9)->m_active = false;
        platform.dialogs.clear();
        lobby->SetGameType(0);
    }

    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    DialogPlatform platform;
    MatchHarness::SeatedUsers users{2};
    // Members are destroyed in reverse order, so the scene goes before the flow and the UI system
    // declared above it.
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    HuxPtr<NUI_Cache> cache;
    HuxPtr<RandomLandscapeGenerator> landscape;
    HuxPtr<SetupLobby> lobby;
    cIP2_2DP* play = nullptr;
    cIP2_2DP* master = nullptr;
};

TEST_F(LocalSetupSceneTest, AStartNeedsTwoPlayersOfWhomSomeTwoDifferInAlliance)
{
    // No alliance (-1) counts as a value of its own: {-1, 2} differs and starts, {-1, -1} does
    // not. In the six-player row the first four all hold 2, and the 3s at players 4 and 5 change
    // nothing.
    const struct
    {
        const char* label;
        std::vector<int32_t> alliances;
        bool starts;
    } rows[] = {
        {"one alliance", {2, 2}, false},
        {"two alliances", {2, 3}, true},
        {"the first in none, the second in one", {-1, 2}, true},
        {"neither in any", {-1, -1}, false},
        {"a single player", {3}, false},
        {"six players: only the first four are read", {2, 2, 2, 2, 3, 3}, false},
        {"four players, the last differing", {2, 2, 2, 3}, true},
    };
    for (const auto& row : rows)
    {
        Enter();
        // Without this the start would fall into the wait for the landscape, and the row would
        // show neither a start nor a refusal.
        Settle();
        ClearMarks();
        lobby->alliances = row.alliances;
        AcceptPlay();
        EXPECT_EQ(Started(), row.starts) << row.label;
        // Checking both ways shows that each row gives one outcome and not the other.
        EXPECT_EQ(Refused(), !row.starts) << row.label;
        // AcceptPlay leaves its input set, so it is dropped here before the next row enters.
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        Exit();
    }
}

TEST_F(LocalSetupSceneTest, AStartWaitsWhileTheLandscapeIsBeingMade)
{
    Enter();
    ASSERT_TRUE(landscape->IsBusy()) << "entry rolls a new landscape";
    // These alliances would start the match, which leaves the busy landscape as the one thing
    // holding it back.
    lobby->alliances = {2, 3};
    AcceptPlay();
    EXPECT_FALSE(Started());
    EXPECT_FALSE(master->GetEventSystem()->GetEvent(9)->m_active);
    EXPECT_TRUE(platform.dialogs.empty()) << "nothing is refused either";
    Settle();
    AcceptPlay();
    EXPECT_TRUE(Started());
    Exit();
}

TEST_F(LocalSetupSceneTest, TheLandIsMadeAgainOnceForEachChangeOfTheFortPair)
{
    // Set before entry, so the screen works in fort mode from its first update.
    world.fortMode = true;
    Enter();
    Settle();
    Update();
    EXPECT_FALSE(landscape->IsBusy()) << "the pair is as it was at entry";
    // The first pair changes both forts from -1; the second changes just the second fort, from 2
    // to 3, which must be enough.
    for (const auto& pair : {std::pair<int32_t, int32_t>{1, 2}, std::pair<int32_t, int32_t>{1, 3}})
    {
        lobby->forts[0] = pair.first;
        lobby->forts[1] = pair.second;
        Update();
        EXPECT_TRUE(landscape->IsBusy()) << pair.first << " " << pair.second;
        Settle();
        // The same pair is seen again with the service idle, so a rebuild here would mean the
        // change had not been taken as handled.
        Update();
        EXPECT_FALSE(landscape->IsBusy()) << "once a change";
    }
    Exit();
}

TEST_F(LocalSetupSceneTest, LeavingWithoutAStartUndoesTheSecondaryUsersAndAfterOneTheyStay)
{
    Enter();
    EXPECT_EQ(UserMan::GetUserPlayerIndex(0), 0u) << "the primary user plays first";
    Exit();
    EXPECT_EQ(UserMan::GetUserPlayerIndex(0), UserMan::kNoPlayer);
    EXPECT_EQ(cache->LocalUsers[1], NUI_Cache::kNoUser);

    // The first exit emptied this slot, so the second user is put back before the visit that does
    // start.
    cache->LocalUsers[1] = 1;
    Enter();
    Settle();
    lobby->alliances = {2, 3};
    AcceptPlay();
    ASSERT_TRUE(Started());
    Exit();
    EXPECT_EQ(UserMan::GetUserPlayerIndex(0), 0u);
    EXPECT_EQ(cache->LocalUsers[1], 1);
}
} // namespace

namespace
{
// Entry works on the local player options: the primary user's team goes to lobby player 0 and
// option 47 stands on its first choice, both in table 1.
TEST_F(LocalSetupSceneTest, EntryPutsTheFirstPlayersTeamAndOption47OnTheLocalPlayerOptions)
{
    Enter();
    EXPECT_EQ(lobby->teamPlayers, std::vector<int32_t>{0});
    // The size is asserted before the first entry is read, and it also shows that entry sets a
    // single option.
    ASSERT_EQ(lobby->options.size(), 1u);
    EXPECT_EQ(lobby->options[0].table, 1u);
    EXPECT_EQ(lobby->options[0].key, 47);
    EXPECT_EQ(lobby->options[0].choice, 0);
    Exit();
}

// A local user who has gone is taken out of the lobby by its slot once; a reserved slot (-2)
// and the users still there stay.
TEST_F(LocalSetupSceneTest, AUserWhoHasGoneLeavesTheLobbyOnceAndTheOthersStay)
{
    cache->LocalUsers[1] = -2;
    // User 1 sits in slot 2 on purpose: the 2 expected in removed is then clearly the slot and not
    // the user number.
    cache->LocalUsers[2] = 1;
    Enter();
    Update();
    EXPECT_TRUE(lobby->removed.empty());
    UserMan::RemoveUser(1);
    Update();
    // By now slot 2 holds kNoUser, so this second update must find nobody to remove.
    Update();
    EXPECT_EQ(lobby->removed, std::vector<int32_t>{2});
    EXPECT_EQ(cache->LocalUsers[0], 0);
    EXPECT_EQ(cache->LocalUsers[1], -2);
    EXPECT_EQ(cache->LocalUsers[2], NUI_Cache::kNoUser);
    cache->LocalUsers[1] = NUI_Cache::kNoUser;
    Exit();
}

// With the world set for forts and at most one of them built, a start makes the land again and
// neither starts nor refuses; once both forts stand it starts.
TEST_F(LocalSetupSceneTest, AStartOnAWorldShortOfAFortMakesTheLandAgainInstead)
{
    world.fortMode = true;
    // One fort is short of the two a start needs in fort mode.
    world.forts = 1;
    Enter();
    Settle();
    Update();
    lobby->alliances = {2, 3};
    // Clears what entry and the update may have left, so the checks below speak of this start
    // alone.
    ClearMarks();
    AcceptPlay();
    EXPECT_TRUE(landscape->IsBusy()) << "made again";
    EXPECT_FALSE(Started());
    EXPECT_FALSE(master->GetEventSystem()->GetEvent(9)->m_active);
    EXPECT_TRUE(platform.dialogs.empty());
    // The count is raised by hand, since the fake world holds whatever the case sets. The start is
    // then asked for again once the landscape has settled.
    world.forts = 2;
    Settle();
    AcceptPlay();
    EXPECT_TRUE(Started());
    Exit();
}

// The preview screen shows the landscape exactly while none is being made; not being the flow's
// top scene, it leaves the input to the one that is.
TEST_F(LocalSetupSceneTest, ThePreviewShowsOnlyWhileNoLandscapeIsBeingMade)
{
    cIP2_2DP* preview = Make(cIP2_2DPoly::kType, 4, "TEX_LandscapePreview");
    ASSERT_EQ(UICallback_LandscapePreview(scene.GetRoot(), 1), 1u);
    // The set-up screen is not entered in this case, so the generation is started directly on the
    // service.
    landscape->StartRandomGeneration();
    ASSERT_TRUE(landscape->IsBusy());
    cIP2_2DSystem::GetInstance()->m_LastInputType = 11;
    ASSERT_EQ(UICallback_LandscapePreview(scene.GetRoot(), 2), 1u);
    EXPECT_FALSE(preview->IsActive());
    // The input is still 11 after the preview's update, which shows that the preview did not
    // consume it.
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, 11u);
    Settle();
    ASSERT_EQ(UICallback_LandscapePreview(scene.GetRoot(), 2), 1u);
    EXPECT_TRUE(preview->IsActive());
    ASSERT_EQ(UICallback_LandscapePreview(scene.GetRoot(), 3), 1u);
}
} // namespace
