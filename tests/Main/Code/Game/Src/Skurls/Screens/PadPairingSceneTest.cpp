// The pad pairing scene over the local users and a lobby made by class: one pad pairs at once,
// with two the pad whose "A" is pressed and let go pairs, the new player's team steps past the
// teams the seated players use, and with no team or no free slot the scene keeps waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Input/InputTestKit.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/PadPairingScene.h"
#include "Skurls/Screens/PadPairingState.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// The order matters: the scene hands out the first listed team that no seated player uses, so with
// "Reds" seated the answer is "Blues", and with only "Blues" seated it is "Reds".
const char* const kTeams[] = {"Reds", "Blues", "Greens", "Yellows"};

// Each test plays the UI by calling PadPairingScene with host and a message: 1 enters, 2 is one
// update, 3 or 9 leaves. Results are read back from PadPairingState, UserMan, the lobby, the cache
// and the back event. PadPairingState and UserTeamMan are reached through static accessors, so
// what a test puts there must be taken out again before the next one starts.
class PadPairingSceneTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        pointer = InputTestKit::AddSource("Pointer0", PointerDevice());
        mouse = InputTestKit::AddSource("Mouse", Mouse());
        pads[0] = InputTestKit::AddSource("GamePad0", GamePad());
        pads[1] = InputTestKit::AddSource("GamePad1", GamePad());
        primary = UserMan::AddLocalUser();
        ASSERT_NE(primary, UserMan::kNoUser);
        UserMan::SetPrimaryUser(primary);
        lobby = new NetSetup;
        cache = MakeCache();
        ASSERT_TRUE(cache);
        // The primary user starts with no teams, so the list order a test relies on comes from its
        // own AddTeams calls alone.
        UserTeamMan::GetInstance()->RemoveUserTeams(primary);
        scene.Initialise(0);
        host = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        navBack = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
        pairingPad = scene.CreateItem(cIP2_2DPoly::kType, 4, 0);
        ASSERT_TRUE(host != nullptr && navBack != nullptr && pairingPad != nullptr);
        navBack->SetName("MNU_NavBack");
        pairingPad->SetName("MNU_PairingPad");
        // Starts active so that the one-pad test can see the entry message switch it off.
        pairingPad->SetActive(true);
        // Created ahead of the scene's first message, so the tests can hold the event and watch
        // m_active change on it.
        backEvent = navBack->GetOrCreateEventSystem()->GetOrCreateEvent(PadPairingState::kBackEvent);
    }
    // The leave goes first, while the items, the lobby and the cache it may touch still exist.
    // Some tests have already left by then, so a second leave in a row must also answer 1 and keep
    // the latches clean.
    void TearDown() override
    {
        EXPECT_EQ(PadPairingScene(host, 3), 1u);
        EXPECT_FALSE(PadPairingState::Get().IsPaired());
        EXPECT_TRUE(PadPairingState::Get().AreLatchesClean());
        UserTeamMan::GetInstance()->RemoveUserTeams(primary);
        cache.Reset();
        lobby.Reset();
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        BootedInput::TearDown();
    }
    // The connected pads come first and the other is set back to Unknown, so a test can call this
    // again to change the number midway, as the last test does going from one pad to two.
    void Connect(uint32_t count)
    {
        for (uint32_t i = 0; i < 2; ++i)
            pads[i]->SetDeviceState(i < count ? InputSource::kDeviceState_Connected : InputSource::kDeviceState_Unknown);
    }
    // count may be at most 4, the length of kTeams. Each team carries the "Rank5" reward so that a
    // test can tell the lobby's copy, which must not have it, from the stored team.
    void AddTeams(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            UserTeam team;
            team.SetTeamName(kTeams[i]);
            team.GetRewards().Set(0, "Rank5");
            team.SetOwner(primary);
            UserTeamMan::GetInstance()->AddTeam(team);
        }
    }
    // Local lobby slots seated with the named teams.
    void Seat(const std::vector<const char*>& teams)
    {
        for (const char* name : teams)
        {
            const int32_t slot = lobby->AddLocalPlayer("Seated");
            // An ASSERT in a helper only returns from the helper: the calling test goes on with
            // fewer players seated.
            ASSERT_GE(slot, 0);
            UserTeam team;
            team.SetTeamName(name);
            lobby->SetLocalPlayerTeam(slot, team);
        }
    }
    // The value stays until it is set again, so a press lasts over as many updates as the test
    // makes before it writes 0.
    void SetA(uint32_t pad, float value)
    {
        uint32_t index = 0;
        ASSERT_EQ(pads[pad]->FindControlIndex("A", &index), S_OK);
        pads[pad]->SetValue(index, value);
    }
    uint32_t Update() { return PadPairingScene(host, 2); }
    // Means something only once IsPaired() holds; before that GetUser() gives kNoUser, which is
    // why the tests assert the pairing first.
    static uint32_t Guest() { return static_cast<uint32_t>(PadPairingState::Get().GetUser()); }
    static int32_t ExclusiveUser() { return cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(); }

    HuxPtr<InputSource> pointer, mouse, pads[2];
    uint32_t primary = UserMan::kNoUser;
    HuxPtr<NetSetup> lobby;
    HuxPtr<NUI_Cache> cache;
    // Declared before scene, so it is constructed before it and destroyed after it.
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* host = nullptr;
    cIP2_2DP* navBack = nullptr;
    cIP2_2DP* pairingPad = nullptr;
    cIP2_2DEvent* backEvent = nullptr;
};
} // namespace

TEST_F(PadPairingSceneTest, WithOnePadTheFirstUpdateSeatsAGuestOfThePrimaryGamer)
{
    Connect(1);
    AddTeams(2);
    // "Reds" takes slot 0. That leaves slot 1 for the guest and "Blues" as the first team not in
    // use, the two values checked below.
    Seat({"Reds"});
    EXPECT_EQ(PadPairingScene(host, 1), 1u);
    EXPECT_FALSE(pairingPad->IsActive());
    EXPECT_EQ(RawInputTranslator::GetLastInputMethod(), 4u);
    EXPECT_EQ(ExclusiveUser(), -1) << "any user's input reaches the scene";
    EXPECT_FALSE(PadPairingState::Get().AreLatchesClean());
    EXPECT_EQ(Update(), 1u);
    ASSERT_TRUE(PadPairingState::Get().IsPaired());
    const uint32_t guest = Guest();
    EXPECT_TRUE(UserMan::IsUserActive(guest));
    EXPECT_TRUE(UserMan::IsGuestUser(guest));
    EXPECT_EQ(UserMan::GetOwnerUser(guest), static_cast<int32_t>(primary));
    // The guest's player index is its lobby slot, and the same slot indexes LocalUsers in the
    // cache.
    EXPECT_EQ(UserMan::GetUserPlayerIndex(guest), 1u);
    EXPECT_EQ(cache->LocalUsers[1], static_cast<int32_t>(guest));
    const UserTeam* team = lobby->GetLocalPlayerTeam(1);
    ASSERT_NE(team, nullptr);
    EXPECT_STREQ(static_cast<const char*>(team->GetTeamName()), "Blues");
    EXPECT_FALSE(team->GetRewards().Contains("Rank5")) << "the lobby's copy wears no rewards";
    EXPECT_TRUE(backEvent->m_active);
    // Paired: later updates seat nobody else.
    EXPECT_EQ(Update(), 1u);
    EXPECT_FALSE(lobby->IsLocalPlayerPresent(2));
    EXPECT_EQ(PadPairingScene(host, 3), 1u);
    EXPECT_EQ(ExclusiveUser(), UserMan::MapUserToGui(primary));
}

TEST_F(PadPairingSceneTest, WithTwoPadsThePadWhoseAIsPressedAndLetGoPairs)
{
    Connect(2);
    AddTeams(2);
    Seat({"Reds"});
    EXPECT_EQ(PadPairingScene(host, 1), 1u);
    Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired()) << "two pads wait for a press";
    SetA(1, 1.0f);
    Update();
    // The second update with the button still down shows that holding it does not count as letting
    // go; only the fall back to 0 pairs.
    Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired()) << "held, not yet let go";
    SetA(1, 0.0f);
    Update();
    ASSERT_TRUE(PadPairingState::Get().IsPaired());
    // Index 1 is the pad that was pressed, so the scene did not simply take the first connected
    // one.
    EXPECT_EQ(UserMan::GetUserPadIndex(Guest()), 1);
}

TEST_F(PadPairingSceneTest, TheNewTeamStepsPastTheTeamsOfTheSeatedPlayers)
{
    // With three seated, slots 0 to 2 are taken and "Yellows" is the only team left for slot 3.
    // Two players sharing "Reds" fill two slots but rule out one team, hence slot 2 with "Blues".
    // An empty lobby gives slot 0 and the first team.
    const struct
    {
        std::vector<const char*> seated;
        int32_t slot;
        const char* team;
    } cases[] = {
        {{"Reds"}, 1, "Blues"},
        {{"Reds", "Blues", "Greens"}, 3, "Yellows"},
        {{"Blues"}, 1, "Reds"},
        {{"Reds", "Reds"}, 2, "Blues"},
        {{}, 0, "Reds"},
    };
    Connect(1);
    AddTeams(4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        lobby->ClearLocalPlayers();
        Seat(c.seated);
        EXPECT_EQ(PadPairingScene(host, 1), 1u);
        Update();
        ASSERT_TRUE(PadPairingState::Get().IsPaired());
        EXPECT_EQ(UserMan::GetUserPlayerIndex(Guest()), static_cast<uint32_t>(c.slot));
        const UserTeam* team = lobby->GetLocalPlayerTeam(c.slot);
        ASSERT_NE(team, nullptr);
        EXPECT_STREQ(static_cast<const char*>(team->GetTeamName()), c.team);
        // The guest is removed while the state still names it, because the leave below ends the
        // pairing. Without the removal each case would use up one more user slot.
        UserMan::RemoveUser(Guest());
        EXPECT_EQ(PadPairingScene(host, 3), 1u);
    }
}

// The list holds every local user's teams; the guest plays one of the primary user's.
TEST_F(PadPairingSceneTest, TheNewTeamIsThePrimaryUsersAmongOtherUsersTeams)
{
    // This id is never added as a local user; it serves only as the owner of the foreign teams.
    const uint32_t other = primary + 7;
    // TearDown removes the primary user's teams only. The destructor removes these even when an
    // ASSERT ends the test early.
    struct OtherTeams
    {
        uint32_t user;
        ~OtherTeams() { UserTeamMan::GetInstance()->RemoveUserTeams(user); }
    } otherTeams{other};
    const auto addOther = [&](const char* name)
    {
        UserTeam team;
        team.SetTeamName(name);
        team.SetOwner(other);
        ASSERT_TRUE(UserTeamMan::GetInstance()->AddTeam(team));
    };
    // The teams are added in the order Others, Reds, Intruders, Blues. A foreign team stands
    // before each of the primary user's, so a search that ignored the owner would answer "Others"
    // with an empty lobby.
    addOther("Others");
    AddTeams(1);
    addOther("Intruders");
    UserTeam blues;
    blues.SetTeamName("Blues");
    blues.SetOwner(primary);
    ASSERT_TRUE(UserTeamMan::GetInstance()->AddTeam(blues));
    const struct
    {
        std::vector<const char*> seated;
        int32_t slot;
        const char* team;
    } cases[] = {
        {{}, 0, "Reds"},
        {{"Reds"}, 1, "Blues"},
        {{"Blues"}, 1, "Reds"},
    };
    Connect(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.team);
        lobby->ClearLocalPlayers();
        Seat(c.seated);
        EXPECT_EQ(PadPairingScene(host, 1), 1u);
        Update();
        ASSERT_TRUE(PadPairingState::Get().IsPaired());
        const UserTeam* team = lobby->GetLocalPlayerTeam(c.slot);
        ASSERT_NE(team, nullptr);
        EXPECT_STREQ(static_cast<const char*>(team->GetTeamName()), c.team);
        UserMan::RemoveUser(Guest());
        EXPECT_EQ(PadPairingScene(host, 3), 1u);
    }
}

TEST_F(PadPairingSceneTest, WithNoTeamOrNoFreeSlotTheSceneKeepsWaiting)
{
    Connect(1);
    EXPECT_EQ(PadPairingScene(host, 1), 1u);
    for (int frame = 0; frame < 3; ++frame)
        Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired()) << "no team to give";
    EXPECT_FALSE(lobby->IsLocalPlayerPresent(0)) << "no slot is taken";
    EXPECT_FALSE(backEvent->m_active);
    uint32_t users[UserMan::kMaxUsers];
    EXPECT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 1u) << "no guest is added";

    AddTeams(2);
    // Teams may repeat across seats, so two teams are enough to fill all four slots.
    Seat({"Reds", "Blues", "Reds", "Blues"});
    Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired()) << "the four local slots are taken";
    EXPECT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 1u);
    // The visit is still the same one: no new entry message is sent, and the next update alone has
    // to notice the free slot.
    lobby->ClearLocalPlayers();
    Update();
    EXPECT_TRUE(PadPairingState::Get().IsPaired()) << "a slot came free";
}

TEST_F(PadPairingSceneTest, WithEveryUserSlotTakenNoGuestIsAddedAndNoLobbySlotIsSpent)
{
    Connect(1);
    AddTeams(2);
    // Runs until UserMan has no user left to give, so that adding the guest has to fail although a
    // team and a lobby slot are free.
    while (UserMan::AddLocalUser() != UserMan::kNoUser)
    {
    }
    EXPECT_EQ(PadPairingScene(host, 1), 1u);
    Update();
    Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired());
    EXPECT_FALSE(lobby->IsLocalPlayerPresent(0)) << "the slot stays free for when a user slot is";
    EXPECT_FALSE(backEvent->m_active);
    EXPECT_EQ(PadPairingState::Get().GetUser(), PadPairingState::kNoUser);
}

// The flow leaves a screen with its leave message (9) and loads it afresh for the next visit,
// whose entry is the scene's first message again: each visit seats one more player, and the UI's
// input goes back to the primary user when the screen is left, paired or not.
TEST_F(PadPairingSceneTest, EachVisitPairsOnceAndTheFlowsLeaveGivesTheInputBack)
{
    Connect(1);
    AddTeams(3);
    Seat({"Reds"});
    const uint32_t kFlowLeave = 9;
    // "Reds" holds slot 0, and the guest of the first visit is not removed, so the second visit
    // must find slot 2. Three teams are needed for that: one seated and one for each visit.
    for (int32_t slot : {1, 2})
    {
        SCOPED_TRACE(slot);
        // Cleared by hand because both visits share one event; otherwise the first visit's
        // activation would satisfy the second visit's check.
        backEvent->m_active = false;
        EXPECT_EQ(PadPairingScene(host, 1), 1u);
        EXPECT_EQ(ExclusiveUser(), -1);
        EXPECT_EQ(Update(), 1u);
        ASSERT_TRUE(PadPairingState::Get().IsPaired());
        EXPECT_TRUE(lobby->IsLocalPlayerPresent(slot));
        EXPECT_EQ(UserMan::GetUserPlayerIndex(Guest()), static_cast<uint32_t>(slot));
        EXPECT_TRUE(backEvent->m_active);
        EXPECT_EQ(PadPairingScene(host, kFlowLeave), 1u);
        EXPECT_FALSE(PadPairingState::Get().IsPaired());
        EXPECT_TRUE(PadPairingState::Get().AreLatchesClean());
        EXPECT_EQ(ExclusiveUser(), UserMan::MapUserToGui(primary));
    }
    // Left without a pad's press: the input goes back all the same.
    Connect(2);
    EXPECT_EQ(PadPairingScene(host, 1), 1u);
    Update();
    EXPECT_FALSE(PadPairingState::Get().IsPaired());
    EXPECT_EQ(PadPairingScene(host, kFlowLeave), 1u);
    EXPECT_EQ(ExclusiveUser(), UserMan::MapUserToGui(primary));
}
