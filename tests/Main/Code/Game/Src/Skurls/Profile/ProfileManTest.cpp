// The profile service: the level table it reads, its profile lookups, the own profile it makes
// once the game server knows the player, and the hooks that change that profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/SeatedUsersKit.h"
#include "ProfileKit.h"
#include "Skurls/Online/NetServer.h"

using ProfileKit::kGamer;
using ProfileKit::Make;
using ProfileKit::SignedIn;

namespace
{
// The signed-in gamer known to the game server as player 77.
struct OwnProfile : SignedIn
{
    // The default text adds the two draw rewards, 20 and 30, which the ranked tests count. A test
    // that passes its own text replaces the whole of it.
    explicit OwnProfile(const std::string& vars = "XPRewards = { CampaignMissionReplayed = 7; "
                                                  "Multiplayer1v1Draw = 20; Multiplayer4PDraw = 30; }")
        : SignedIn(vars)
    {
        server = Make<NetServer>(CLSID_NetServer);
        server->SetGamerCode(kGamer);
        server->SetServerCode(77);
        // The server must exist with both codes set before this update, because the update makes
        // the own profile only for a player the server knows. The XP milestones are already
        // installed, so the same update loads it too. No server address is set, so no request goes
        // out.
        profiles->UpdateScheduled(0.0f);
        own = profiles->GetOwnProfile();
    }
    HuxPtr<NetServer> server;
    // The profile belongs to the service and the pointer does not keep it, so it must not be used
    // after Restart. It is null when no own profile was made, which the tests check first.
    PlayerProfile* own = nullptr;
};

TEST(ProfileManTest, LevelsFollowTheBracketsAndABracketPastTheCountIsSkipped)
{
    // The brackets hold the XP needed within a level, not totals: level 2 starts at 100 and level
    // 3 at 100 + 200 = 300.
    SignedIn s("XPLevelBrackets = { Level1 = { XPRequired = 100; } Level2 = { XPRequired = 200; } }");
    const struct
    {
        uint32_t xp, level;
        float progress;
    } cases[] = {{0, 1, 0.0f}, {100, 2, 0.0f}, {299, 2, 0.995f}, {300, 3, 1.0f}};
    // With 299 XP the player is at level 2 and has 199 of its 200, a progress of 0.995. At 300 the
    // last bracket is used up, so level 3 counts as full.
    for (const auto& c : cases)
    {
        EXPECT_EQ(s.profiles->GetLevelForXP(c.xp).level, c.level) << c.xp;
        EXPECT_EQ(s.profiles->GetLevelProgress(c.xp), c.progress) << c.xp;
    }
    EXPECT_EQ(s.profiles->GetLevelXPTotal(0), 0u);
    EXPECT_EQ(s.profiles->GetLevelXPTotal(2), 300u);
    // There is no bracket for a third level, so its total is all ones, a number no XP amount goes
    // beyond.
    EXPECT_EQ(s.profiles->GetLevelXPTotal(3), 0xFFFFFFFFu);

    // A level past the count of two, a name too short and a number that is 0 are skipped.
    SignedIn skipped("XPLevelBrackets = { Level1 = { XPRequired = 100; } Level3 = { XPRequired = 9; } }");
    // Two children make a list of two. Level3 has no place in it and is skipped, so the second
    // place keeps 0.
    EXPECT_EQ(skipped.profiles->GetXPRequired(), (std::vector<uint32_t>{100, 0}));
    SignedIn shortNames("XPLevelBrackets = { Lvl2 = { XPRequired = 9; } Level0 = { XPRequired = 9; } }");
    EXPECT_EQ(shortNames.profiles->GetXPRequired(), (std::vector<uint32_t>{0, 0}));
    SignedIn none;
    EXPECT_EQ(none.profiles->GetLevelForXP(5000).level, 1u) << "no brackets: every player at level 1";
    EXPECT_EQ(none.profiles->GetLevelProgress(5000), 1.0f);
}

TEST(ProfileManTest, TheShippedGameOptionsGiveEveryXPKeyAndTheLevels)
{
    // The bundle is mounted first because the options file is read from it. SignedIn is not used
    // here, since it would put its own small variables in place of the shipped ones.
    MaskTestKit::MountedBundle bundle;
    ASSERT_EQ(GameVars::Create(), S_OK);
    ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
    HuxScript::Datum* section = nullptr;
    ASSERT_EQ(GameVars::FindSection("XPRewards", &section), S_OK);
    // The service is made after the options are loaded, so that it finds the level table in them.
    HuxPtr<ProfileMan> profiles = Make<ProfileMan>(CLSID_ProfileMan);
    // The loop runs over the reward keys in the code, so a key that the options lack or give as 0
    // is reported by name.
    for (uint32_t key = 0; key < ProfileMan::XPRewardCount; ++key)
    {
        EXPECT_NE(section->FindNext(ProfileMan::kXPRewardKeys[key], nullptr), nullptr) << ProfileMan::kXPRewardKeys[key];
        EXPECT_NE(profiles->GetXPReward(ProfileMan::XPReward(key)), 0u) << ProfileMan::kXPRewardKeys[key];
    }
    ASSERT_FALSE(profiles->GetXPRequired().empty());
    for (const uint32_t required : profiles->GetXPRequired())
        EXPECT_NE(required, 0u) << "every level has its bracket";
    EXPECT_EQ(profiles->GetOwnProfile(), nullptr) << "no game-server service: no own profile";
    profiles->UpdateScheduled(1.0f);
    EXPECT_EQ(profiles->GetOwnProfile(), nullptr);
    // The variables were created by hand and not through ProfileKit::Variables, so no scope takes
    // them away again.
    GameVars::Destroy();
}

TEST(ProfileManTest, TheNinthLobbyPlayerReusesTheProfileOpenedLongestAgo)
{
    SignedIn s;
    PlayerProfile* first = nullptr;
    // Eight lookups, for players 100 to 107, fill the places for lobby players. Player 100 is the
    // one opened longest ago.
    for (uint64_t code = 100; code < 108; ++code)
    {
        PlayerProfile* profile = s.profiles->GetProfileForGamer(code, 0);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetPlayerCode(), code);
        if (code == 100)
            first = profile;
    }
    // A player who already has a place gets it back, and no place is used up by asking again.
    EXPECT_EQ(s.profiles->GetProfileForGamer(103, 0)->GetPlayerCode(), 103u) << "a known player keeps its slot";
    PlayerProfile* ninth = s.profiles->GetProfileForGamer(108, 0);
    // The new player takes over the record of player 100, so a pointer kept from the first lookup
    // now describes player 108.
    EXPECT_EQ(ninth, first);
    EXPECT_EQ(ninth->GetPlayerCode(), 108u);
}

TEST(ProfileManTest, TheOwnProfileComesOnlyOnceTheGameServerKnowsThePlayer)
{
    SignedIn s;
    HuxPtr<NetServer> server = Make<NetServer>(CLSID_NetServer);
    // The server exists but has not named the player, and that alone keeps the own profile from
    // being made.
    s.profiles->UpdateScheduled(0.0f);
    EXPECT_EQ(s.profiles->GetOwnProfile(), nullptr) << "server code 0";
    s.profiles->OnMissionReplayed(false); // nothing to change, nothing broken
    server->SetGamerCode(kGamer);
    server->SetServerCode(77);
    s.profiles->UpdateScheduled(0.0f);
    PlayerProfile* own = s.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsOwn());
    EXPECT_TRUE(own->IsLoaded()) << "read from the save in the same update";
    // The own player is found by gamer code and by player code alike, so neither lookup opens a
    // second record for the same person.
    EXPECT_EQ(s.profiles->GetProfileForGamer(kGamer, 0), own);
    EXPECT_EQ(s.profiles->GetProfileForPlayer(77), own);
    s.profiles->Restart();
    EXPECT_EQ(s.profiles->GetOwnProfile(), nullptr);
}

// A save asked for, or a change saved by the update, while the own profile still waits to read
// its section would write the fresh record over the stored one: the player's XP would be gone
// before the read.
TEST(ProfileManTest, TheOwnProfileIsNotSavedBeforeItHasReadItsSave)
{
    SignedIn s;
    SignedIn::EditMainData(
        [](HuxScript::Datum* mainData)
        { HuxScript::SetNumber(mainData->FindNext("Profile", nullptr), "current_xp", 500u); });
    // Emptying the milestone set keeps the first load waiting, which opens the gap this test is
    // about.
    s.profiles->SetXPMilestones({});
    HuxPtr<NetServer> server = Make<NetServer>(CLSID_NetServer);
    server->SetGamerCode(kGamer);
    server->SetServerCode(77);
    s.profiles->UpdateScheduled(0.0f);
    PlayerProfile* own = s.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->IsLocalLoadDone()) << "no XP milestones yet: the read waits";
    s.profiles->SaveOwnProfile();
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "500");
    // Nor does the update save a change made before the read.
    own->AddXP(10);
    s.profiles->UpdateScheduled(0.5f);
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "500");
    s.profiles->SetXPMilestones({{"FirstBlood", 250}});
    s.profiles->UpdateScheduled(1.0f);
    EXPECT_TRUE(own->IsLoaded());
    // The load keeps the larger XP: the stored 500 beats the 10 in memory, and the two are not
    // added up.
    EXPECT_EQ(own->GetXP(), 500u);
    s.profiles->SaveOwnProfile();
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "500");
}

TEST(ProfileManTest, OnlineCountsAreAskedEveryFiveMinutesAndAFailedAskLeavesThem)
{
    OwnProfile p;
    ASSERT_NE(p.own, nullptr);
    EXPECT_EQ(p.server->CountOpenRequests(), 0u) << "no server address: nothing is asked";
    EXPECT_FALSE(p.profiles->AreStatsReceived());
    p.server->SetServerAddress("https://game.example");
    p.server->SetRequestPath("GetStats", "/stats");
    // The open request, answered as the server would answer it.
    const auto open = [&]() { return p.server->GetRequestSlot(0); };
    const auto answer = [&](int32_t status, const char* text)
    {
        // The text is parsed into a tree of its own and copies of its children are added to the
        // request's reply. The status is written too, and the service acts on both at its next
        // update.
        NetServerRequest* request = open();
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(request->reply);
        const std::string whole = std::string("reply = { ") + text + " }";
        HuxPtr<HuxScript::Datum> tree = HuxScript::Datum::Load("reply", whole.data(), whole.data() + whole.size());
        for (uint32_t i = 0; tree && i < tree->GetChildCount(); ++i)
            request->reply->AddChild(tree->GetChild(i)->Clone(true).Get());
        request->status = status;
    };
    const auto counts = [&]()
    {
        return std::vector<uint32_t>{p.profiles->GetOnlineUsers(), p.profiles->GetOnlineRankedMatches(),
                                     p.profiles->GetOnlineUnrankedMatches()};
    };

    // The times passed in are the only clock used here, so five minutes pass without waiting.
    p.profiles->UpdateScheduled(0.5f);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->name, "GetStats");
    EXPECT_EQ(open()->method, "GET");
    EXPECT_EQ(open()->playerCode, 77u);
    EXPECT_FALSE(open()->body);
    p.profiles->UpdateScheduled(1.0f);
    EXPECT_EQ(p.server->CountOpenRequests(), 1u) << "one ask at a time";
    EXPECT_FALSE(p.profiles->AreStatsReceived());

    answer(NetServerRequest::kSucceeded, "online_users = 5; online_ranked_matches = 3; online_unranked_matches = 2;");
    p.profiles->UpdateScheduled(2.0f);
    EXPECT_EQ(counts(), (std::vector<uint32_t>{5, 3, 2}));
    EXPECT_TRUE(p.profiles->AreStatsReceived());
    EXPECT_EQ(p.server->CountOpenRequests(), 0u) << "released once read";
    // The answer was read at 2, so the next ask is due at 302. At exactly 302 it has not gone out,
    // and at 302.5 it has.
    p.profiles->UpdateScheduled(302.0f);
    EXPECT_EQ(p.server->CountOpenRequests(), 0u) << "the next ask 300 seconds after the answer";

    p.profiles->UpdateScheduled(302.5f);
    answer(-1, "online_users = 40;");
    // The failed outcome is read at 303, and the wait starts again from there: nothing at 600, the
    // next ask at 603.5. A failure is therefore not followed by a quicker retry.
    p.profiles->UpdateScheduled(303.0f);
    EXPECT_EQ(counts(), (std::vector<uint32_t>{5, 3, 2})) << "a failed ask leaves the counts";
    EXPECT_EQ(p.server->CountOpenRequests(), 0u);
    p.profiles->UpdateScheduled(600.0f);
    EXPECT_EQ(p.server->CountOpenRequests(), 0u);

    p.profiles->UpdateScheduled(603.5f);
    answer(NetServerRequest::kSucceeded, "online_users = 9;");
    p.profiles->UpdateScheduled(604.0f);
    EXPECT_EQ(counts(), (std::vector<uint32_t>{9, 3, 2})) << "a key the answer lacks leaves its count";

    // The last answer was read at 604, so 905 is past the next due time of 904 and one request is
    // open when Restart comes.
    p.profiles->UpdateScheduled(905.0f);
    EXPECT_EQ(p.server->CountOpenRequests(), 1u);
    p.profiles->Restart();
    EXPECT_EQ(p.server->CountOpenRequests(), 0u) << "a restart lets the open ask go";
    EXPECT_EQ(counts(), (std::vector<uint32_t>{0, 0, 0}));
}

TEST(ProfileManTest, LoginStatesMapToTheirErrors)
{
    // States 0 and 4 are no error, and 5 and 11 share one code. A state without a code of its own,
    // such as 99, gives all ones and not 0, so it cannot pass for a success.
    const struct
    {
        uint32_t state, error;
    } cases[] = {{0, 0}, {4, 0}, {1, ~0u}, {5, 14}, {11, 14}, {6, 3}, {7, 10}, {8, 11}, {9, 12}, {10, 4}, {2, ~0u}, {99, ~0u}};
    for (const auto& c : cases)
        EXPECT_EQ(ProfileMan::LoginStateError(c.state), c.error) << c.state;
}

TEST(ProfileManTest, ARankedDrawOrWinTakesThePreCountedLossBackButNeverBelowZero)
{
    OwnProfile p;
    ASSERT_NE(p.own, nullptr);
    // The 1 stands for the loss that is counted in advance when a ranked match begins, which a
    // draw or a win has to take back.
    p.own->SetCounter(PlayerProfile::RankedLost, 1);
    p.own->SetWinStreak(4);
    // The argument chooses the reward: 1 gives Multiplayer1v1Draw with 20 XP and 2 gives
    // Multiplayer4PDraw with 30, so the XP goes to 20 and then to 50.
    p.profiles->OnRankedDraw(1);
    EXPECT_EQ(p.own->GetCounter(PlayerProfile::RankedLost), 0u);
    EXPECT_EQ(p.own->GetCounter(PlayerProfile::RankedDraws), 1u);
    EXPECT_EQ(p.own->GetWinStreak(), 0u);
    EXPECT_EQ(p.own->GetXP(), 20u);
    p.profiles->OnRankedDraw(2);
    // The counter is unsigned, so taking one from 0 would wrap round to a huge number of losses.
    EXPECT_EQ(p.own->GetCounter(PlayerProfile::RankedLost), 0u) << "a save that lost its pre-counted loss";
    EXPECT_EQ(p.own->GetXP(), 50u);

    // The rank service saved a streak of 2 as the match began.
    p.own->SetWinStreak(2);
    // The streak of 2 is backed up before it is set to 0. A win continues from the backup, 2 + 1 =
    // 3, and not from the current 0, which would give 1.
    p.own->BackupWinStreak();
    p.own->SetWinStreak(0);
    p.profiles->OnRankedWin();
    EXPECT_EQ(p.own->GetWinStreak(), 3u);
    EXPECT_EQ(p.own->GetCounter(PlayerProfile::RankedWon), 1u);
    EXPECT_EQ(p.own->GetCounter(PlayerProfile::RankedLost), 0u);
}

TEST(ProfileManTest, HooksChangeTheOwnProfileAsTheyReport)
{
    OwnProfile p;
    ASSERT_NE(p.own, nullptr);
    // The flag tells a first completion from a replay. Only the replay pays the 7 XP of
    // CampaignMissionReplayed.
    p.profiles->OnMissionReplayed(true);
    EXPECT_EQ(p.own->GetXP(), 0u) << "a first completion earns through its milestones";
    p.profiles->OnMissionReplayed(false);
    EXPECT_EQ(p.own->GetXP(), 7u);
    // The hook lets fewer types through than the record could hold: of these, 1 and 3 are counted,
    // while 0 and 4 are dropped although the record has places for them.
    for (const uint32_t type : {0u, 1u, 3u, 4u, 9u})
        p.profiles->OnVehicleTime(type, 2.0f);
    EXPECT_EQ(p.own->GetVehicleTime(0), 0.0f);
    EXPECT_EQ(p.own->GetVehicleTime(1), 2.0f);
    EXPECT_EQ(p.own->GetVehicleTime(3), 2.0f);
    EXPECT_EQ(p.own->GetVehicleTime(4), 0.0f);
    p.profiles->AddPendingMilestone(nullptr);
    p.profiles->AddPendingMilestone("FirstBlood");
    EXPECT_EQ(p.own->GetPendingMilestoneNames(), std::vector<XString>{"FirstBlood"});
    // Saving by hand writes the section at once and also leaves the upload document pending.
    p.profiles->SaveOwnProfile();
    EXPECT_TRUE(p.own->IsUploadPending());
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "7");
}

TEST(ProfileManTest, ACraftWrittenIntoASaveWithoutTheLayoutKeysStaysWhereItWasCounted)
{
    // Player 0 is gamer 1000, signed in to game server 77; its save has no crafted counts and
    // none of the layout keys, as an old save has.
    constexpr uint64_t kCrafter = 1000;
    SignedIn s;
    SaveData::AddDefaultGamer(kCrafter);
    // EditMainData works on kGamer only, so the same steps are done by hand for the other gamer:
    // take the copy under the lock, change it, install it, then unlock.
    HuxPtr<HuxScript::Datum> copy = SaveData::LockMainData(kCrafter);
    copy->RemoveChild("EquipNothing");
    copy->RemoveChild("EquipCraftedWeaponsStart");
    SaveData::SetMainData(kCrafter, copy.Get());
    SaveData::Unlock();
    // Crafting is reported by player number, so player 0 has to be seated with a name and a server
    // code before the hook can find whose save to change.
    MatchHarness::MatchUsers users;
    users.gamerNames[0] = "Crafter";
    users.serverCodes[0] = 77;
    users.Seat();
    HuxPtr<NetServer> server = Make<NetServer>(CLSID_NetServer);
    server->SetGamerCode(kCrafter);
    server->SetServerCode(77);
    s.profiles->UpdateScheduled(0.0f);
    ASSERT_NE(s.profiles->GetOwnProfile(), nullptr);

    // Two crafts of weapon 67 must add up in the same place. Its number lies in the part that the
    // migration moves, which makes it the one to watch.
    s.profiles->OnWeaponCrafted(0, 67);
    s.profiles->OnWeaponCrafted(0, 67);
    s.profiles->OnWeaponCrafted(0, 90); // past the counts: never written
    s.profiles->OnWeaponCrafted(1, 12); // no signed-in player plays 1
    const auto stored = [&](const char* path)
    {
        const HuxScript::Datum* found = SaveData::FindMainDataEntry(kCrafter, path);
        return std::string(found != nullptr ? found->GetValueText() : "-");
    };
    EXPECT_EQ(stored("CraftedWeaponCount.e67"), "2");
    EXPECT_EQ(stored("CraftedWeaponCount.e90"), "-");
    EXPECT_EQ(stored("CraftedWeaponCount.e12"), "-");
    // The save now holds the layout keys beside the first counts, so these counts will not be
    // taken for those of an older layout.
    EXPECT_EQ(stored("EquipNothing"), "50");
    EXPECT_EQ(stored("EquipCraftedWeaponsStart"), "67");
    EXPECT_EQ(s.profiles->GetOwnProfile()->GetTopCrafted()[0], 67u);

    // The next start reads the counts as this layout's: nothing moves.
    s.profiles->SaveOwnProfile();
    // Restart drops the own profile, and the milestones are installed again because the new
    // profile's load waits for them. The next update then reads the save as a new start would.
    s.profiles->Restart();
    s.profiles->SetXPMilestones({{"FirstBlood", 250}});
    s.profiles->UpdateScheduled(0.0f);
    ASSERT_NE(s.profiles->GetOwnProfile(), nullptr);
    EXPECT_TRUE(s.profiles->GetOwnProfile()->IsLoaded());
    EXPECT_EQ(stored("CraftedWeaponCount.e67"), "2");
    // Taken for an older layout, the count of 67 would have moved by 8 to e75, and e67 would no
    // longer read 2.
    EXPECT_EQ(stored("CraftedWeaponCount.e75"), "-");
    EXPECT_EQ(s.profiles->GetOwnProfile()->GetTopCrafted()[0], 67u);
    users.Release();
}
} // namespace
