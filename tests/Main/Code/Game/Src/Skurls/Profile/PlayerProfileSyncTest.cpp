// A profile's step of each profile-service update over the game server's request table, with
// the engine clock stepped by the test: the fetch a cached, looked-up or own profile sends and
// what its outcome leaves; the own profile's save and upload document; no upload ever sent for
// the signed-in player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ProfileKit.h"
#include "SaveRequestKit.h"
#include "Skurls/Online/NetServer.h"
#include "XBase/HuxClock.h"

using ProfileKit::kGamer;
using ProfileKit::Make;
using ProfileKit::SignedIn;

namespace
{
// The game server reachable, with the three requests of the profile exchange in its table.
struct Server : SignedIn
{
    // The SignedIn base is built first, so the profile service and the save defaults exist before
    // the server does. No gamer code or server code is set here, so no own profile appears until a
    // test sets both and runs UpdateScheduled.
    Server()
    {
        server = Make<NetServer>(CLSID_NetServer);
        server->SetServerAddress("https://game.example");
        // The placeholder is filled with the identifier of the profile that asks: player 555 gives
        // /users/555, and gamer 123456789 of kind 2 gives /users/GOG123456789. The UpdateUser path
        // has no placeholder and is sent as it stands.
        server->SetRequestPath("GetUser", "/users/<identifier>");
        server->SetRequestPath("UpdateUser", "/user");
    }
    // The open requests, as "METHOD name path".
    std::vector<std::string> Open() const
    {
        // Free slots return null and are passed over, so the list holds just the open requests, in
        // slot order. Comparing the whole list also proves that nothing else was sent.
        std::vector<std::string> open;
        for (uint32_t slot = 0; slot < NetServer::kRequestSlots; ++slot)
            if (const NetServerRequest* request = server->GetRequestSlot(slot))
                open.push_back(request->method + " " + request->name + " " + request->path);
        return open;
    }
    // The tests here keep at most one request open, which sits in slot 0. The pointer is null when
    // nothing is open, so check Open() first.
    NetServerRequest* First() const { return server->GetRequestSlot(0); }
    // Seconds from now on the engine clock, which the schedules read.
    static float Later(float seconds) { return HuxGetTimeSeconds() + seconds; }

    HuxPtr<NetServer> server;
};

TEST(PlayerProfileSyncTest, AnOpenedProfileFetchesASecondLaterAndItsOutcomeEndsTheFetch)
{
    // The kind chooses the identifier's prefix, and the status is the outcome written into the
    // request. Two different negative statuses are tried to show that both end in the same error
    // code.
    const struct
    {
        uint32_t kind;
        int32_t status;
        const char* path;
        uint32_t error;
    } cases[] = {
        {0, NetServerRequest::kSucceeded, "/users/123456789", 0},
        {2, NetServerRequest::kSucceeded, "/users/GOG123456789", 0},
        {0, -1, "/users/123456789", PlayerProfile::kErrorFetchFailed},
        {0, -2, "/users/123456789", PlayerProfile::kErrorFetchFailed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.status));
        Server s;
        PlayerProfile* profile = s.profiles->GetProfileForGamer(123456789, c.kind);
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->IsFetchPending());
        // Opening the profile scheduled its fetch one second ahead, so an update at the present
        // time finds it not yet due, while the update two seconds ahead sends it.
        profile->Update(HuxGetTimeSeconds());
        EXPECT_TRUE(s.Open().empty()) << "not before a second has passed";
        profile->Update(Server::Later(2.0f));
        ASSERT_EQ(s.Open(), std::vector<std::string>{"GET GetUser " + std::string(c.path)});
        EXPECT_EQ(s.First()->playerCode, 123456789u);
        EXPECT_EQ(s.First()->reply.Get(), profile->GetFetchReply()) << "the answer goes to the fresh reply tree";
        profile->Update(Server::Later(3.0f));
        EXPECT_TRUE(profile->IsFetchPending()) << "running";
        EXPECT_EQ(s.Open().size(), 1u) << "asked once";

        // The test plays the server: it writes the outcome into the open request, and the next
        // Update reads it, releases the slot and ends the fetch.
        s.First()->status = c.status;
        profile->Update(Server::Later(4.0f));
        EXPECT_FALSE(profile->IsFetchPending());
        // A next fetch time of -1 means that none is scheduled. The fetch is not repeated on its
        // own, even after a failure.
        EXPECT_EQ(profile->GetNextFetchTime(), -1.0f);
        EXPECT_EQ(profile->GetErrorCode(), c.error);
        EXPECT_EQ(profile->GetXP(), 0u) << "a reply changes no value";
        EXPECT_TRUE(s.Open().empty()) << "released";
    }
}

TEST(PlayerProfileSyncTest, WithoutARequestTheFetchWaitsAndAResetReleasesTheOpenOne)
{
    Server s;
    s.server->SetServerAddress(""); // not signed in: no request can be made
    PlayerProfile* profile = s.profiles->GetProfileForPlayer(555);
    // All four updates, at 2 to 5 seconds, fall after the fetch is due. Finding no request to send
    // is not a failure: the fetch stays pending and the error code stays 0, so it goes out as soon
    // as an address is there.
    for (float t = 2.0f; t < 6.0f; t += 1.0f)
        profile->Update(Server::Later(t));
    EXPECT_TRUE(profile->IsFetchPending()) << "asked again at every update";
    EXPECT_EQ(profile->GetErrorCode(), 0u);

    s.server->SetServerAddress("https://game.example");
    profile->Update(Server::Later(7.0f));
    ASSERT_EQ(s.Open(), std::vector<std::string>{"GET GetUser /users/555"});
    // Another player looked up while the first one's fetch runs: the old request goes.
    PlayerProfile* other = s.profiles->GetProfileForPlayer(556);
    // Profiles looked up by player code share one record here, so the second lookup returns the
    // same object, now describing player 556. A pointer kept from an earlier lookup may therefore
    // describe someone else.
    EXPECT_EQ(other, profile);
    EXPECT_TRUE(s.Open().empty());
    other->Update(Server::Later(9.0f));
    EXPECT_EQ(s.Open(), std::vector<std::string>{"GET GetUser /users/556"});
    s.profiles->Restart();
    EXPECT_TRUE(s.Open().empty()) << "the profiles went with their requests";
}

TEST(PlayerProfileSyncTest, TheOwnProfileFetchesOnlyAfterItsLoadAndNeverSendsItsUpload)
{
    Server s;
    // An empty milestone set holds the own profile's first load back, which lets the test look at
    // the time between creation and load.
    s.profiles->SetXPMilestones({});
    s.server->SetGamerCode(kGamer);
    s.server->SetServerCode(77);
    s.profiles->UpdateScheduled(HuxGetTimeSeconds());
    PlayerProfile* own = s.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    own->ScheduleFetch(); // as a successful login check does
    own->Update(Server::Later(2.0f));
    EXPECT_FALSE(own->IsLocalLoadDone()) << "the XP milestones are not built yet";
    EXPECT_TRUE(s.Open().empty()) << "no fetch before the first load";

    s.profiles->SetXPMilestones({{"FirstBlood", 250}});
    // One update does both steps in order: the load, possible now that the milestones exist, and
    // then the fetch that has been due since the update at 2 seconds.
    own->Update(Server::Later(3.0f));
    EXPECT_TRUE(own->IsLoaded());
    // The own profile reads itself through the UpdateUser entry with GET, not through GetUser, so
    // its path carries no identifier.
    ASSERT_EQ(s.Open(), std::vector<std::string>{"GET UpdateUser /user"});
    s.First()->status = NetServerRequest::kSucceeded;
    own->Update(Server::Later(4.0f));
    EXPECT_FALSE(own->IsFetchPending());

    own->AddXP(40);
    // Fifteen updates, at 5 to 19 seconds, give an upload ample chance to go out. The save happens
    // among them, and the request table must still be empty at the end.
    for (float t = 5.0f; t < 20.0f; t += 1.0f)
        own->Update(Server::Later(t));
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "40") << "the change saved";
    EXPECT_TRUE(own->IsUploadPending()) << "the document kept ready";
    EXPECT_FALSE(own->IsDirty());
    ASSERT_NE(own->GetUploadBody(), nullptr);
    const HuxScript::Datum* xp = own->GetUploadBody()->FindNext("current_xp", nullptr);
    ASSERT_NE(xp, nullptr);
    EXPECT_STREQ(xp->GetValueText(), "40");
    EXPECT_TRUE(s.Open().empty()) << "the signed-in player's record is read-only: no PUT";
}

TEST(PlayerProfileSyncTest, AChangeWhileTheSaveServiceIsBusyIsSavedAtTheFirstIdleUpdate)
{
    Server s;
    s.server->SetGamerCode(kGamer);
    s.server->SetServerCode(77);
    SaveRequestCounter saves; // the published save service from here on
    s.profiles->UpdateScheduled(HuxGetTimeSeconds());
    PlayerProfile* own = s.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->IsLoaded());
    // From here the save service reports itself busy. The own profile has already loaded, so just
    // the saving of the later change is held up.
    saves.Hold();
    own->AddXP(25);
    for (float t = 1.0f; t < 4.0f; t += 1.0f)
        own->Update(Server::Later(t));
    EXPECT_TRUE(own->IsDirty()) << "kept while the save service is busy";
    // The stored value is still the one from the save defaults, because the changed record has not
    // been written. The dirty mark is what carries the 25 XP over to a later update.
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "0");
    saves.Release();
    own->Update(Server::Later(5.0f));
    EXPECT_FALSE(own->IsDirty());
    EXPECT_EQ(SignedIn::Stored("Profile.current_xp"), "25");
}

TEST(PlayerProfileSyncTest, TheUploadDocumentListsItsMembersInOrderAndFlattensTheCourses)
{
    Server s;
    SignedIn::EditMainData(
        [](HuxScript::Datum* main)
        {
            HuxScript::Datum* training = main->FindNext("TrainingInfo", nullptr);
            ASSERT_NE(training, nullptr);
            HuxScript::Datum* third = training->FindNext("Training3", nullptr);
            ASSERT_NE(third, nullptr);
            // The shipped children are cleared first so that the course holds exactly two members
            // in a known order. The flattened text checked below follows that order: MedalTime,
            // then Completed.
            third->RemoveAllChildren();
            third->AddChild("MedalTime", "0");
            HuxScript::SetNumber(third, "MedalTime", 41.5f);
            third->AddChild("Completed", "0");
            HuxScript::SetNumber(third, "Completed", 1u);
        });
    s.server->SetGamerCode(kGamer);
    s.server->SetServerCode(77);
    s.profiles->UpdateScheduled(HuxGetTimeSeconds());
    PlayerProfile* own = s.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    // The milestone set from SignedIn contains this name, so accepting it moves it to the earned
    // list, and the upload document then shows it under "levels" with the value 1.
    own->AddPendingMilestone("FirstBlood");
    own->AcceptPendingMilestones();
    // Vehicle type 2 lands in the helicopter members and type 3 in the mech members, as the two
    // checks on the finished document show.
    own->AddVehicleTime(2, 12.5f);
    own->AddVehicleKill(3);
    own->BuildUploadBody();

    const HuxScript::Datum* body = own->GetUploadBody();
    std::vector<std::string> members;
    for (uint32_t i = 0; i < body->GetChildCount(); ++i)
        members.push_back(body->GetChild(i)->GetNameText());
    // The comparison covers names, count and order at once. The misspelt names are part of the
    // format and must stay as they are. Unlike the save section, the document has no VehicleStats
    // child: it carries separate time and kill members for three vehicles.
    EXPECT_EQ(members,
              (std::vector<std::string>{
                  "current_level",          "current_xp",           "single_player_xp",       "training_completition",
                  "campaign_completition",  "bonus_completion",     "challenge_completition", "ranked_won_games",
                  "ranked_lost_games",      "ranked_draws",         "ranked_kills",           "ranked_deaths",
                  "unranked_won_games",     "unranked_lost_games",  "unranked_draws",         "unranked_kills",
                  "unranked_deaths",        "highest_tier_achieved_name", "ranked_win_streak", "ranked_last_win_year",
                  "ranked_last_win_month",  "ranked_last_win_day",  "hrs_backup",             "online_forts_won",
                  "time_spent_in_tank",     "time_spent_in_helicopter", "time_spent_in_mech", "kills_in_tank",
                  "kills_in_helicopter",    "kills_in_mech",        "top_5_most_crafted_weapons", "levels",
                  "rewards"}));
    // A missing path reads as "-", which keeps it apart from a member that is present but empty.
    const auto text = [&](const char* path)
    {
        const HuxScript::Datum* found = body->Find(path);
        return std::string(found != nullptr ? found->GetValueText() : "-");
    };
    EXPECT_EQ(text("time_spent_in_helicopter"), "12.500000");
    EXPECT_EQ(text("kills_in_mech"), "1");
    // The text holds seven numbers: the five top weapons, all still at the start value 50,
    // followed by 50 and 67, the numbers the save keeps under EquipNothing and
    // EquipCraftedWeaponsStart.
    EXPECT_EQ(text("top_5_most_crafted_weapons"), "50,50,50,50,50,50,67");
    EXPECT_EQ(text("levels.Training3"), "MedalTime:41.500000,Completed:1");
    EXPECT_EQ(body->Find("levels.Training3.MedalTime"), nullptr) << "the course's children are gone";
    EXPECT_EQ(text("levels.FirstBlood"), "1");
    EXPECT_EQ(body->Find("rewards")->GetChildCount(), 0u) << "present with no rewards";
}
} // namespace
