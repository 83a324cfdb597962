// The one list of every local user's teams over the shipped save defaults: loading a user's
// stored teams, saving them back, selecting and deleting, and the stored form in the main file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Match/Harness/SeatedUsersKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "SaveDataKitScope.h"
#include "SaveDataTestKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Rewards/TallyRecords.h"
#include "UserTeamKit.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

using HuxScript::Datum;

namespace
{
// Users 0 and 1 are seated as these two gamers, so calls on the team list take the user number
// while the save tree is read by gamer code: 0 goes with kGamerA, 1 with kGamerB.
constexpr uint64_t kGamerA = 0xA1;
constexpr uint64_t kGamerB = 0xB2;

// Copies the characters, so the result outlives the temporary XString that many of the checks pass
// in, and a failed EXPECT_EQ compares and prints text, not pointers.
std::string Str(const XString& text)
{
    return static_cast<const char*>(text);
}

// Keeps the progress events it is told of.
class HeardProgress : public TallyMan
{
public:
    // The base handler is not called, so an event is only recorded here. The tests just construct
    // this object before the save; nothing hands it to the team list.
    void OnProgressEvent(const TallyProgressEvent& event) override { events.push_back(event); }
    std::vector<TallyProgressEvent> events;
};

// Sets no more than the raw name and owner, the two things AddTeam compares, so two calls with the
// same arguments give teams the list treats as equal.
UserTeam Named(const char* name, uint32_t owner)
{
    UserTeam team;
    team.SetTeamName(name);
    team.SetOwner(owner);
    return team;
}

// The "TeamName"s of the gamer's stored list, "|" between.
std::string StoredNames(uint64_t gamer)
{
    const Datum* list = SaveData::FindMainDataEntry(gamer, "UserTeamList");
    std::string names;
    // A gamer without save data or without the list gives an empty string, not a failure.
    for (uint32_t i = 0; list != nullptr && i < list->GetChildCount(); ++i)
    {
        XString name;
        HuxScript::ToString(list->GetChild(i), "?TeamName", &name);
        // The separator goes by index, so a nameless first entry still shows: "" and "Reds" give
        // "|Reds".
        names += (i > 0 ? "|" : "") + Str(name);
    }
    return names;
}

// Users 0 and 1 signed in as gamers A and B, each with the shipped defaults as save data, and a
// list of their own for the test.
class UserTeamManTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first default gamer also brings the shipped defaults in, so GetDefaultMainData is
        // checked only after these calls.
        SaveData::AddDefaultGamer(kGamerA);
        SaveData::AddDefaultGamer(kGamerB);
        ASSERT_NE(SaveData::GetDefaultMainData(), nullptr) << "the shipped InitSave.txt";
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kGamerA, 0), 0), UserMan::kNoPlayer);
        MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(kGamerB, 0), 0), UserMan::kNoPlayer);
        // If the created object is not a UserTeamMan, the dynamic_cast gives null and the ASSERT
        // below ends the set-up before a test can use it.
        teams = HuxPtr<UserTeamMan>(dynamic_cast<UserTeamMan*>(static_cast<IXSerializable*>(UserTeamMan::Create())));
        ASSERT_TRUE(teams);
    }

    // The gamer's stored list made of teams of these names (the shipped entry dropped).
    void Store(uint64_t gamer, const std::vector<std::string>& names)
    {
        // The list is changed between LockMainData and Unlock, and SetMainData hands the tree back
        // before the unlock. A failed ASSERT leaves only this helper; the calling test runs on.
        HuxPtr<Datum> mainData = SaveData::LockMainData(gamer);
        ASSERT_TRUE(mainData);
        Datum* list = mainData->Find("UserTeamList");
        list->RemoveAllChildren();
        for (const std::string& name : names)
        {
            // No owner is set: whose team it is follows from the gamer whose tree holds the entry.
            UserTeam team;
            team.SetTeamName(name.c_str());
            list->AddChild(team.MakeDatum().Get());
        }
        SaveData::SetMainData(gamer, mainData.Get());
        SaveData::Unlock();
    }
    // The name need not be among the stored teams; the loading test uses this to set a last active
    // team that does not exist.
    void SetLastActive(uint64_t gamer, const char* name)
    {
        SaveData::SetLastActiveTeam(GamerSibling(HuxPlatform::Gamer(gamer, 0), 0), name);
    }
    // Walks the whole shared list in its own order and takes display names, so a verified name
    // shows in place of the raw one. That makes both the order after a delete and the verified
    // forms visible to the checks.
    std::string Owned(uint32_t user) const
    {
        std::string names;
        for (uint32_t i = 0; i < teams->GetNumTeams(); ++i)
            if (teams->GetTeam(i)->GetOwner() == user)
                names += (names.empty() ? "" : "|") + Str(teams->GetTeam(i)->GetDisplayTeamName());
        return names;
    }
    std::string Selected(uint32_t user) const
    {
        const UserTeam* team = teams->GetSelectedTeam(user);
        return team != nullptr ? Str(team->GetDisplayTeamName()) : "none";
    }

    // Members are destroyed in reverse order of declaration, so the team list goes first, while
    // the seats, the save tree and the shipped forts it was used with are still there. Keep teams
    // last.
    ShippedTeamData data;
    FreshSaveTree tree;
    MatchHarness::SeatedUsers users;
    HuxPtr<UserTeamMan> teams;
};
} // namespace

TEST_F(UserTeamManTest, TheDefaultTeamIsTheShippedFirstTeamWithTheShippedFirstFort)
{
    // An index equal to the count is the first one past the end; GetTeam answers it with the
    // default team instead of null.
    const UserTeam* fallback = teams->GetTeam(teams->GetNumTeams());
    ASSERT_EQ(fallback, teams->GetDefaultTeam()) << "past the list: the default team";
    EXPECT_EQ(Str(fallback->GetTeamName()), "FE.DefaultTeamName");
    // The index counts from 0 and the shipped names from 1, so index 3 gives the name ending in 4.
    EXPECT_EQ(Str(fallback->GetSkurlName(3)), "FE.DefaultSkurlName4");
    ASSERT_GT(data.forts->GetFortCount(), 0u);
    EXPECT_EQ(Str(fallback->GetFortId()), Str(data.forts->GetFort(0)->GetName()));
    EXPECT_EQ(fallback->GetFortIndex(), 0u);
    // Nothing was added to the list here, so 7 lies well past its end and the copy also comes from
    // the default team.
    EXPECT_EQ(Str(teams->GetTeamCopy(7).GetTeamName()), "FE.DefaultTeamName");
}

TEST_F(UserTeamManTest, LoadingTakesTwentyTeamsAUserHasNoOtherUsersNamesAndSelectsTheLastActive)
{
    // Two more than the limit of twenty, so "Team 21" and "Team 22" must stay out of the list yet
    // remain in the save.
    std::vector<std::string> stored;
    for (int i = 1; i <= 22; ++i)
        stored.push_back("Team " + std::to_string(i));
    Store(kGamerA, stored);
    SetLastActive(kGamerA, "Team 2");
    // "Team 3" repeats a name user 0 will have loaded by then, and "Hornets" matches no stored
    // team, so user 1's load meets both a name clash and a missing last active team.
    Store(kGamerB, {"Team 3", "Bees", "Wasps"});
    SetLastActive(kGamerB, "Hornets");
    // The classes have to be registered before HuxCreateInstance can make one by its CLSID. The
    // cache must exist before LoadTeams, which puts the selected team into its EditedTeam.
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_NUI_Cache);
    HuxPtr<NUI_Cache> cache(made != nullptr ? dynamic_cast<NUI_Cache*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(cache);

    GameTestKit::Log().text.clear();
    teams->LoadTeams(0);
    EXPECT_EQ(teams->CountUserTeams(0), UserTeamMan::kMaxUserTeamsPerUser) << "the editor's limit holds";
    EXPECT_FALSE(teams->CanAddTeam(0));
    // Needed beside the next check: with no such line in the log, find and rfind would both give
    // npos and compare equal.
    EXPECT_NE(GameTestKit::Log().text.find("UserTeamMan::LoadTeams"), std::string::npos);
    EXPECT_EQ(GameTestKit::Log().text.find("UserTeamMan::LoadTeams"),
              GameTestKit::Log().text.rfind("UserTeamMan::LoadTeams"))
        << "one line";
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamerA, "UserTeamList")->GetChildCount(), 22u)
        << "the stored teams past twenty stay in the save";
    EXPECT_EQ(Selected(0), "Team 2");
    EXPECT_EQ(Str(cache->EditedTeam.GetTeamName()), "Team 2") << "the editor's working copy";
    // Asking clears the mark, so the second call answers false although the list is the same.
    EXPECT_TRUE(teams->ConsumeListChanged());
    EXPECT_FALSE(teams->ConsumeListChanged());
    for (uint32_t i = 0; i < teams->GetNumTeams(); ++i)
        EXPECT_FALSE(teams->GetTeam(i)->IsChanged()) << i;

    teams->LoadTeams(1);
    EXPECT_EQ(Owned(1), "Bees|Wasps") << "Team 3 is user 0's already";
    EXPECT_EQ(Selected(1), "none") << "no stored team is the last active";
    EXPECT_TRUE(teams->CanAddTeam(1)) << "another user's teams do not count";
    cache.Reset();
}

TEST_F(UserTeamManTest, SavingWritesTheUsersTeamsAppliesAPendingRenameAndPostsTheEdit)
{
    Store(kGamerA, {"Reds", "Blues"});
    SetLastActive(kGamerA, "Blues");
    teams->LoadTeams(0);
    // This team is in the list but not in gamer B's save, so a Save that wrote every owner's teams
    // would show up in B's stored names.
    ASSERT_TRUE(teams->AddTeam(Named("Others", 1)));
    HuxPtr<HeardProgress> tally(new HeardProgress);
    // The index is taken while the old name still finds the team. It stays valid through the
    // rename, and the posted event is expected to carry it as its value.
    const uint32_t reds = teams->FindTeamIndex(0, "Reds");
    ASSERT_NE(reds, UserTeamMan::kNotFound);
    // The listed team is changed by copy and SetTeam. Until Save, the rename is only pending: the
    // raw name is still "Reds", which is how the stored entry to rename is found.
    UserTeam renamed = teams->GetTeamCopy(reds);
    renamed.SetPendingName("Greens");
    renamed.SetPendingRename(true);
    renamed.SetChanged(true);
    teams->SetTeam(reds, renamed);

    SaveRequestCounter saveRequests;
    // Hold starts an uncounted chain and leaves it running, so Save meets a busy service. A
    // request made now would wait for that chain, and Count would answer requests + 1.
    saveRequests.Hold();
    const uint32_t requests = saveRequests.Count();
    teams->Save(0, true);
    EXPECT_EQ(StoredNames(kGamerA), "Greens|Blues") << "the stored entry of the old name renamed in place";
    EXPECT_EQ(StoredNames(kGamerB), "FE.DefaultTeamName") << "another user's team is not written";
    const UserTeam* listed = teams->GetTeam(reds);
    EXPECT_EQ(Str(listed->GetTeamName()), "Greens");
    EXPECT_EQ(Str(listed->GetPreviousName()), "Reds");
    EXPECT_FALSE(listed->HasPendingRename());
    EXPECT_EQ(Str(listed->GetPendingName()), "");
    EXPECT_FALSE(listed->IsChanged());
    EXPECT_EQ(Str(SaveData::GetLastActiveTeam(UserMan::GetUserGamerSibling(0))), "Blues");
    ASSERT_EQ(tally->events.size(), 1u) << "posted while the save service is busy";
    EXPECT_EQ(tally->events[0].m_Kind, 3);
    EXPECT_EQ(tally->events[0].m_Value, int32_t(reds));
    EXPECT_EQ(saveRequests.Count(), requests) << "no save started while one runs";
    EXPECT_TRUE(teams->ConsumeListChanged());

    saveRequests.Release();
    // With the held chain finished, the same call does start a save, and Count rises by one. The
    // next call passes false, which writes the teams but asks for no save.
    teams->Save(0, true);
    EXPECT_EQ(tally->events.size(), 1u) << "nothing edited since";
    EXPECT_EQ(saveRequests.Count(), requests + 1);
    teams->Save(0, false);
    EXPECT_EQ(saveRequests.Count(), requests + 1) << "the next save takes it";
}

TEST_F(UserTeamManTest, SelectingAndDeletingKeepTheUsersSelectionAsTheListOrders)
{
    struct Case
    {
        const char* what;
        // Name and owner of each team, in list order; the order matters because a delete moves the
        // last team into the gap and then looks at the first one.
        std::vector<std::pair<const char*, uint32_t>> listed;
        const char* selected;
        const char* deleted;
        std::string owned;
        std::string after;
    };
    // When the selected team goes, the first team of the whole list is selected if the user owns
    // it, otherwise none. In the fourth case "Reds" is still user 0's, but "Others" stands first,
    // so nothing is selected.
    const Case cases[] = {
        {"the first and selected: the last team moves up and is selected",
         {{"Reds", 0}, {"Blues", 0}, {"Greens", 0}}, "Reds", "Reds", "Greens|Blues", "Greens"},
        {"a later selected one: the first is selected", {{"Reds", 0}, {"Blues", 0}}, "Blues", "Blues", "Reds",
         "Reds"},
        {"an unselected one leaves the selection", {{"Reds", 0}, {"Blues", 0}}, "Reds", "Blues", "Reds", "Reds"},
        {"the first is another user's: none", {{"Others", 1}, {"Reds", 0}, {"Blues", 0}}, "Blues", "Blues", "Reds",
         "none"},
        {"the last team: none", {{"Reds", 0}}, "Reds", "Reds", "", "none"},
        {"an unknown name: nothing", {{"Reds", 0}}, "Reds", "Nobody", "Reds", "Reds"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        teams->ClearTeams();
        std::vector<std::string> stored;
        for (const auto& [name, owner] : c.listed)
        {
            ASSERT_TRUE(teams->AddTeam(Named(name, owner)));
            // Only user 0's teams go into gamer A's save, so list and save start out alike and the
            // delete can be checked in both.
            if (owner == 0)
                stored.push_back(name);
        }
        Store(kGamerA, stored);
        teams->SelectTeam(0, c.selected);
        teams->SelectTeam(1, "Others");
        // Drops the mark left by the calls above, so the check at the end of the loop sees only
        // what DeleteTeam did.
        teams->ConsumeListChanged();
        teams->DeleteTeam(0, c.deleted);
        EXPECT_EQ(Owned(0), c.owned);
        EXPECT_EQ(Selected(0), c.after);
        // The save closes the gap in order while the list fills it with its last team: deleting
        // "Reds" from Reds, Blues, Greens stores "Blues|Greens" but lists "Greens|Blues".
        EXPECT_EQ(StoredNames(kGamerA), c.owned == "Greens|Blues" ? "Blues|Greens" : c.owned)
            << "the stored entry goes too";
        EXPECT_EQ(teams->ConsumeListChanged(), std::string(c.deleted) != "Nobody");
    }
    // An unknown name leaves the user without a selection; other users keep theirs.
    teams->SelectTeam(0, "Nobody");
    EXPECT_EQ(Selected(0), "none");
    EXPECT_EQ(Selected(1), "none") << "user 1 has no team in the last case";
}

TEST_F(UserTeamManTest, AddingRefusesAnEqualTeamAndTheListStaysPerOwner)
{
    EXPECT_TRUE(teams->AddTeam(Named("Reds", 0)));
    EXPECT_FALSE(teams->AddTeam(Named("Reds", 0))) << "same raw name and owner";
    EXPECT_TRUE(teams->AddTeam(Named("reds", 0))) << "case counts";
    EXPECT_TRUE(teams->AddTeam(Named("Reds", 1)));
    EXPECT_FALSE(teams->GetTeam(0)->IsChanged()) << "the list keeps an unchanged copy";
    // The index counts through the whole list, not per owner: "Reds" and "reds" of user 0 hold 0
    // and 1, and the refused team took no place.
    EXPECT_EQ(teams->FindTeamIndex(1, "Reds"), 2u);
    EXPECT_TRUE(teams->HasTeam(0, "reds"));
    EXPECT_FALSE(teams->HasTeam(1, "reds"));
    // The verified forms go from every team, whoever owns it.
    UserTeam verified = teams->GetTeamCopy(2);
    // Only the verified forms are set; the raw name stays "Reds", which is what shows again once
    // they are cleared.
    verified.SetVerifiedTeamName("Okayed");
    verified.SetVerifiedSkurlName(0, "Okayed Ann");
    teams->SetTeam(2, verified);
    EXPECT_EQ(Owned(1), "Okayed");
    teams->ClearVerifiedNames();
    EXPECT_EQ(Owned(1), "Reds");
    EXPECT_EQ(Str(teams->GetTeam(2)->GetDisplaySkurlName(0)), "");
    teams->RemoveUserTeams(0);
    EXPECT_EQ(Owned(0), "");
    EXPECT_EQ(Owned(1), "Reds");
    EXPECT_EQ(StoredNames(kGamerA), "FE.DefaultTeamName") << "the save keeps a user's removed teams";
}

TEST_F(UserTeamManTest, TwoAdjacentStoredTeamsOfOneNameBothGo)
{
    // The twins stand side by side on purpose. Removing index 1 slides the second twin into its
    // place, and a walk that then stepped on to index 2 would miss it.
    Store(kGamerA, {"Reds", "Twin", "Twin", "Blues"});
    const GamerSibling sibling = UserMan::GetUserGamerSibling(0);
    SaveData::DeleteUserTeam(sibling, "Twin");
    EXPECT_EQ(StoredNames(kGamerA), "Reds|Blues");
    SaveData::DeleteUserTeam(GamerSibling(), "Reds");
    EXPECT_EQ(StoredNames(kGamerA), "Reds|Blues") << "a sibling without a gamer touches nothing";
    // A value no call here would produce, so an untouched count can be told from one set to 0. An
    // unknown but nonzero gamer code does set it to 0.
    uint32_t count = 7;
    EXPECT_EQ(SaveData::ReadUserTeams(HuxPlatform::Gamer(), &count), nullptr);
    EXPECT_EQ(count, 7u) << "gamer code 0 leaves the count";
    EXPECT_EQ(SaveData::ReadUserTeams(uint64_t(0xDEAD), &count), nullptr);
    EXPECT_EQ(count, 0u);
}

TEST_F(UserTeamManTest, AQuoteInACreatureNameKeepsTheStoredTreesShape)
{
    UserTeam team = Named("Reds", 0);
    team.SetSkurlName(1, "Say \"hi\"");
    SaveData::WriteUserTeam(UserMan::GetUserGamerSibling(0), &team);
    ASSERT_EQ(StoredNames(kGamerA), "FE.DefaultTeamName|Reds");
    // The text is taken before the fresh tree is made and read back into that one, so the checks
    // below see what was parsed, not the datum written above.
    const XString text = SaveDataKit::WriteText(kGamerA);
    ASSERT_FALSE(text.IsEmpty());
    FreshSaveTree again;
    ASSERT_EQ(SaveDataKit::ReadText(kGamerA, text), S_OK);
    const Datum* list = SaveData::FindMainDataEntry(kGamerA, "UserTeamList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetChildCount(), 2u);
    const Datum* stored = list->GetChild(1);
    EXPECT_EQ(Str(stored->GetNameText()), "UserTeam");
    // A quote that ended its value early could leave stray children or shift the later ones, so
    // the entry's child count and the creatures next to the quoted name are checked.
    EXPECT_EQ(stored->GetChildCount(), 13u) << "no added key";
    const UserTeam read = UserTeam::FromDatum(stored);
    EXPECT_EQ(Str(read.GetTeamName()), "Reds");
    EXPECT_EQ(Str(read.GetSkurlName(2)), "") << "the creatures after it keep their places";
    EXPECT_EQ(Str(read.GetSkurlNoUGCName(1)), "");
}

TEST_F(UserTeamManTest, ADeleteSwapsInAnotherUsersTeamWithItsOwnerAndSelection)
{
    ASSERT_TRUE(teams->AddTeam(Named("Reds", 0)));
    ASSERT_TRUE(teams->AddTeam(Named("Blues", 0)));
    ASSERT_TRUE(teams->AddTeam(Named("Others", 1)));
    ASSERT_TRUE(teams->AddTeam(Named("Bees", 1)));
    teams->SelectTeam(0, "Reds");
    teams->SelectTeam(1, "Bees");
    // Reds, Blues, Others, Bees becomes Bees, Blues, Others. Bees is both the last team and user
    // 1's selection, so the move puts that selection to the test.
    teams->DeleteTeam(0, "Reds");
    ASSERT_EQ(teams->GetNumTeams(), 3u);
    EXPECT_EQ(Str(teams->GetTeam(0)->GetTeamName()), "Bees") << "the last team took the place";
    EXPECT_EQ(teams->GetTeam(0)->GetOwner(), 1u);
    EXPECT_EQ(Selected(1), "Bees") << "the moved team keeps its owner's selection";
    EXPECT_EQ(Selected(0), "none") << "the first team is another user's";
    teams->SelectTeam(0, "Blues");
    EXPECT_EQ(Selected(0), "Blues");
    EXPECT_EQ(Selected(1), "Bees") << "selecting for one user leaves the other's";
    EXPECT_EQ(teams->FindTeamIndex(0, "Bees"), UserTeamMan::kNotFound);
    teams->RemoveUserTeams(1);
    EXPECT_EQ(Owned(0), "Blues");
    EXPECT_EQ(Owned(1), "");
    EXPECT_EQ(Selected(0), "Blues");
}

TEST_F(UserTeamManTest, WritingATeamReplacesEveryStoredEntryOfItsNameWhole)
{
    Store(kGamerA, {"Twin", "Reds", "Twin"});
    UserTeam team = Named("Twin", 0);
    team.SetSkurlName(3, "Dee");
    team.SetFortExtraType(2);
    SaveData::WriteUserTeam(UserMan::GetUserGamerSibling(0), &team);
    EXPECT_EQ(StoredNames(kGamerA), "Twin|Reds|Twin");
    const Datum* list = SaveData::FindMainDataEntry(kGamerA, "UserTeamList");
    ASSERT_NE(list, nullptr);
    // Indexes 0 and 2 are the twins; "Reds" between them must keep its blank creature name.
    for (uint32_t i : {0u, 2u})
    {
        const UserTeam read = UserTeam::FromDatum(list->GetChild(i));
        EXPECT_EQ(Str(read.GetSkurlName(3)), "Dee") << i;
        EXPECT_EQ(read.GetFortExtraType(), 2u) << i;
    }
    EXPECT_EQ(Str(UserTeam::FromDatum(list->GetChild(1)).GetSkurlName(3)), "");
    // A plain SetTeamName is no pending rename, so the write looks for the new name alone, finds
    // none and appends, leaving both twins as they were.
    team.SetTeamName("Newcomers");
    SaveData::WriteUserTeam(UserMan::GetUserGamerSibling(0), &team);
    EXPECT_EQ(StoredNames(kGamerA), "Twin|Reds|Twin|Newcomers") << "an unknown name is appended";
    // A null team is ignored and the list stays as it was.
    SaveData::WriteUserTeam(UserMan::GetUserGamerSibling(0), nullptr);
    EXPECT_EQ(StoredNames(kGamerA), "Twin|Reds|Twin|Newcomers");
}

TEST_F(UserTeamManTest, ASaveClearsEveryTeamsEditMarkButWritesOnlyTheUsers)
{
    ASSERT_TRUE(teams->AddTeam(Named("Reds", 0)));
    ASSERT_TRUE(teams->AddTeam(Named("Others", 1)));
    UserTeam edited = teams->GetTeamCopy(1);
    // The setter raises the changed mark by itself, unlike the rename test, which sets the mark by
    // hand.
    edited.SetSkurlName(0, "Ann");
    ASSERT_TRUE(edited.IsChanged());
    teams->SetTeam(1, edited);
    ASSERT_TRUE(teams->GetTeam(1)->IsChanged()) << "assignment keeps the mark";
    HuxPtr<HeardProgress> tally(new HeardProgress);
    teams->Save(0, true);
    EXPECT_FALSE(teams->GetTeam(1)->IsChanged());
    EXPECT_TRUE(tally->events.empty()) << "user 1's edit is not user 0's last edited team";
    // The shipped entry was never loaded into the list, yet it stays: Save adds or replaces
    // entries by name and does not rebuild the stored list from the teams in memory.
    EXPECT_EQ(StoredNames(kGamerA), "FE.DefaultTeamName|Reds");
    EXPECT_EQ(StoredNames(kGamerB), "FE.DefaultTeamName");
}

TEST_F(UserTeamManTest, TheLastActiveTeamIsNeverAddedToASaveWithoutIt)
{
    HuxPtr<Datum> mainData = SaveData::LockMainData(kGamerA);
    ASSERT_TRUE(mainData);
    // With the key gone from the tree, setting the last active team must log a report and leave
    // the key absent, and reading it must give an empty name.
    mainData->RemoveChild("LastActiveTeam");
    SaveData::SetMainData(kGamerA, mainData.Get());
    SaveData::Unlock();
    GameTestKit::Log().text.clear();
    SetLastActive(kGamerA, "Reds");
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamerA, "LastActiveTeam"), nullptr);
    EXPECT_NE(GameTestKit::Log().text.find("LastActiveTeam"), std::string::npos) << "reported as undefined";
    EXPECT_EQ(Str(SaveData::GetLastActiveTeam(UserMan::GetUserGamerSibling(0))), "");
    EXPECT_EQ(Str(SaveData::GetLastActiveTeam(GamerSibling())), "");
}

// Asked before any gamer brought the save defaults in, the default team is blank and not kept.
TEST(UserTeamManDefaultsTest, TheDefaultTeamWaitsForTheSaveDefaults)
{
    // A plain TEST, because the fixture's set-up adds default gamers and so brings the defaults in
    // too early for this case.
    ShippedTeamData data;
    FreshSaveTree tree;
    HuxPtr<UserTeamMan> teams(dynamic_cast<UserTeamMan*>(static_cast<IXSerializable*>(UserTeamMan::Create())));
    ASSERT_TRUE(teams);
    EXPECT_EQ(Str(teams->GetDefaultTeam()->GetTeamName()), "");
    // The same manager is asked before and after this call, so a blank default team kept from the
    // first question would fail the second.
    SaveData::AddDefaultGamer(kGamerA);
    EXPECT_EQ(Str(teams->GetDefaultTeam()->GetTeamName()), "FE.DefaultTeamName");
}
