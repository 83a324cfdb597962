// The player profile record: its start values, the "Profile" save section it writes and the
// merge rules it reads it back by, the crafted counts and their top five, and what a hostile
// save cannot make it do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProfileKit.h"
#include "Skurls/Online/RankInfoMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using HuxScript::Datum;
using ProfileKit::kGamer;
using ProfileKit::SignedIn;

namespace
{
PlayerProfile Own()
{
    // This record stands outside the profile service, so nothing loads or saves it unless the test
    // calls LoadFromSave or SaveToSave itself. It has the gamer code of SignedIn, so both calls
    // work on that gamer's save.
    PlayerProfile own(kGamer, 77, 0);
    own.SetOwn(true);
    return own;
}

std::vector<std::string> ChildNames(const Datum* datum)
{
    // A null datum gives an empty list, so a missing section shows up as a failed comparison
    // instead of a crash.
    std::vector<std::string> names;
    for (uint32_t i = 0; datum != nullptr && i < datum->GetChildCount(); ++i)
        names.emplace_back(datum->GetChild(i)->GetNameText());
    return names;
}

// A number as the datum language writes one, any other text as text.
void StoreValue(Datum* parent, const char* name, const char* text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // The text counts as a number only when it is not empty and strtoul stopped at its end: "90"
    // is stored as a number, while "many" and "" are stored as text. The text branch needs the
    // child to exist already, because it looks it up by name.
    if (*text != '\0' && *end == '\0')
        HuxScript::SetNumber(parent, name, uint32_t(value));
    else
        parent->FindNext(name, nullptr)->SetValue(text);
}

void SetCrafted(Datum* mainData, const std::vector<std::pair<std::string, std::string>>& counts)
{
    // The old section goes first, so the counts given here are the only ones in the save and
    // nothing is left from the defaults.
    mainData->RemoveChild("CraftedWeaponCount");
    Datum* section = mainData->AddChild("CraftedWeaponCount", "");
    for (const auto& [name, value] : counts)
    {
        // The child is made before its value is stored, since a value such as "many" is set on a
        // child that StoreValue has to find.
        section->AddChild(name.c_str(), "");
        StoreValue(section, name.c_str(), value.c_str());
    }
}

TEST(PlayerProfileTest, ANewRecordHoldsTheStartValuesAndTheIdentityOneIsReadOnly)
{
    // Without an identity the player code is all ones, not 0, so an empty record cannot be taken
    // for a player the server has not named, whose code is 0. The level starts at 1.
    const PlayerProfile cached;
    EXPECT_EQ(cached.GetLevel(), 1u);
    EXPECT_EQ(cached.GetPlayerCode(), ~uint64_t(0));
    EXPECT_EQ(cached.GetGamerCode(), 0u);
    EXPECT_EQ(cached.GetRequestStatus(), 1);
    EXPECT_FALSE(cached.IsReadOnly());
    EXPECT_FALSE(cached.IsDirty());
    for (uint32_t k = 0; k < PlayerProfile::kTopCrafted; ++k)
        EXPECT_EQ(cached.GetTopCrafted()[k], 50u);
    const PlayerProfile own(kGamer, 77, 2);
    EXPECT_TRUE(own.IsReadOnly());
    EXPECT_EQ(own.GetPlayerCode(), 77u);
    EXPECT_EQ(own.GetAccountPrefix(), "GOG");
}

TEST(PlayerProfileTest, ResetKeepsBothMilestoneListsAndTheIdentity)
{
    // The scope is needed even though the record stands alone: accepting milestones checks them
    // against the XP set held by the profile service.
    SignedIn s;
    PlayerProfile own = Own();
    own.AddPendingMilestone("FirstBlood");
    // A null name is ignored: neither list below holds an entry for it.
    own.AddPendingMilestone(nullptr);
    own.AcceptPendingMilestones();
    // This name is added after the accept and so is still pending when Reset runs. That leaves one
    // name in each list, and both must survive while the 5 XP are cleared.
    own.AddPendingMilestone("Later");
    own.AddXP(5);
    own.Reset();
    EXPECT_EQ(own.GetMilestoneNames(), std::vector<XString>{"FirstBlood"});
    EXPECT_EQ(own.GetPendingMilestoneNames(), std::vector<XString>{"Later"});
    EXPECT_EQ(own.GetXP(), 0u);
    EXPECT_EQ(own.GetGamerCode(), kGamer);
    EXPECT_TRUE(own.IsReadOnly());
}

TEST(PlayerProfileTest, SettersMarkTheRecordChangedOnlyWhenAValueChanges)
{
    // Two rules meet in this table. Storing the value a field already has leaves the record
    // unmarked, and so does a rating with its top bit set, which is negative when read as a signed
    // number. Vehicle time, vehicle kills, forts won and the streak backup change a value but do
    // not mark the record, so by themselves they do not make an update save it.
    const struct
    {
        const char* what;
        void (*change)(PlayerProfile&);
        bool dirty;
    } cases[] = {
        {"no XP", [](PlayerProfile& p) { p.AddXP(0); }, false},
        {"some XP", [](PlayerProfile& p) { p.AddXP(3); }, true},
        {"the same counter", [](PlayerProfile& p) { p.SetCounter(PlayerProfile::RankedWon, 0); }, false},
        {"a counter", [](PlayerProfile& p) { p.SetCounter(PlayerProfile::RankedWon, 2); }, true},
        {"the same tier", [](PlayerProfile& p) { p.SetHighestTierName(""); }, false},
        {"a negative rating", [](PlayerProfile& p) { p.SetRatingBackup(0x80000000u); }, false},
        {"a rating", [](PlayerProfile& p) { p.SetRatingBackup(1200); }, true},
        {"a win date", [](PlayerProfile& p) { p.SetLastWinDate(118, 4, 30); }, true},
        {"vehicle time", [](PlayerProfile& p) { p.AddVehicleTime(1, 2.5f); }, false},
        {"a vehicle kill", [](PlayerProfile& p) { p.AddVehicleKill(2); }, false},
        {"forts won", [](PlayerProfile& p) { p.SetOnlineFortsWon(3); }, false},
        {"a streak backup", [](PlayerProfile& p) { p.BackupWinStreak(); }, false},
    };
    for (const auto& c : cases)
    {
        // A fresh record for each case keeps the mark left by one change from reaching the next.
        PlayerProfile profile;
        c.change(profile);
        EXPECT_EQ(profile.IsDirty(), c.dirty) << c.what;
    }
}

TEST(PlayerProfileTest, VehicleRecordsIgnoreATypeOfNineOrMore)
{
    PlayerProfile profile;
    // The types 9 and 10 lie just past the nine records, and all ones would expose a check that
    // adds to the type before comparing. The getter has the same limit and answers 0 instead of
    // reading outside.
    for (const uint32_t type : {9u, 10u, ~0u})
    {
        profile.AddVehicleKill(type);
        profile.AddVehicleTime(type, 4.0f);
        EXPECT_EQ(profile.GetVehicleKills(type), 0u);
    }
    // Type 8 is the last one with a record, so the limit must not cut it off.
    profile.AddVehicleKill(8);
    EXPECT_EQ(profile.GetVehicleKills(8), 1u);
}

TEST(PlayerProfileTest, AFreshProfileWritesTheSectionsChildrenInOrder)
{
    SignedIn s;
    PlayerProfile own = Own();
    // The record is written straight into the gamer's save data, with no update and no load before
    // it, so what follows shows the start values alone.
    own.SaveToSave();
    const Datum* section = SaveData::FindMainDataEntry(kGamer, "Profile");
    ASSERT_NE(section, nullptr);
    // The names are compared in stored order, so a child added, dropped or moved in the writer
    // fails here. The spelling is the one that existing saves hold.
    const std::vector<std::string> expected = {
        "current_level", "current_xp", "single_player_xp", "training_completition", "campaign_completition",
        "bonus_completion", "challenge_completition", "ranked_won_games", "ranked_lost_games", "ranked_draws",
        "ranked_kills", "ranked_deaths", "unranked_won_games", "unranked_lost_games", "unranked_draws",
        "unranked_kills", "unranked_deaths", "highest_tier_achieved_name", "ranked_win_streak",
        "ranked_last_win_year", "ranked_last_win_month", "ranked_last_win_day", "hrs_backup", "online_forts_won",
        "top_5_most_crafted_weapons", "VehicleStats"};
    EXPECT_EQ(ChildNames(section), expected);
    EXPECT_EQ(SignedIn::Stored("Profile.top_5_most_crafted_weapons"), "50,50,50,50,50,50,67");
    EXPECT_EQ(SignedIn::Stored("Profile.current_level"), "1");
    // A completion value is written as a float with six decimals, while a level is written as a
    // whole number. The text form tells the two apart.
    EXPECT_EQ(SignedIn::Stored("Profile.training_completition"), "0.000000");
    const Datum* stats = section->FindNext("VehicleStats", nullptr);
    // The count is asserted before the loop because the loop reads nine children without checking
    // them.
    ASSERT_EQ(stats->GetChildCount(), 9u);
    for (uint32_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(ChildNames(stats->GetChild(i)), (std::vector<std::string>{"id", "kills", "time"}));
        // A vehicle's id is also its position in the list. The reader goes by the id, so a child
        // with an id outside the range is not counted for the vehicle at its position.
        EXPECT_EQ(HuxScript::GetUint(stats->GetChild(i), "id"), i);
    }
}

TEST(PlayerProfileTest, TheSavedSectionReadsBackIntoAFreshRecord)
{
    SignedIn s;
    PlayerProfile own = Own();
    own.AddXP(1234);
    own.SetCounter(PlayerProfile::RankedKills, 9);
    own.SetCounter(PlayerProfile::UnrankedDraws, 4);
    own.SetWinStreak(3);
    own.SetRatingBackup(1500);
    own.SetLastWinDate(118, 5, 3);
    own.AddVehicleKill(2);
    own.AddVehicleTime(3, 12.5f);
    own.SaveToSave();

    // The second record starts at 0 throughout, so the rules that keep the larger value take the
    // stored one for each field set above.
    PlayerProfile again = Own();
    // The request is made only so that the load can be seen to clear it. LoadFromSave also works
    // without one, as the merge test below does.
    again.RequestLoad();
    again.LoadFromSave();
    EXPECT_TRUE(again.IsLoaded());
    EXPECT_TRUE(again.IsLocalLoadDone());
    EXPECT_FALSE(again.IsLoadRequested());
    EXPECT_EQ(again.GetXP(), 1234u);
    EXPECT_EQ(again.GetCounter(PlayerProfile::RankedKills), 9u);
    EXPECT_EQ(again.GetCounter(PlayerProfile::UnrankedDraws), 4u);
    EXPECT_EQ(again.GetWinStreak(), 3u);
    EXPECT_EQ(again.GetRatingBackup(), 1500u);
    uint32_t y = 0, m = 0, d = 0;
    bool today = true;
    again.GetLastWinDate(&y, &m, &d, &today);
    EXPECT_EQ((std::vector<uint32_t>{y, m, d}), (std::vector<uint32_t>{118, 5, 3}));
    EXPECT_FALSE(today) << "no server date is known";
    EXPECT_EQ(again.GetVehicleKills(2), 1u);
    // 12.5 has an exact binary form and survives the way through six-decimal text unchanged, so
    // plain equality is enough.
    EXPECT_EQ(again.GetVehicleTime(3), 12.5f);
}

// A record is shown once its data arrived, or at once when it is the own record of a player the
// server has not named; a looked-up record, or the own one of a named player, waits.
TEST(PlayerProfileTest, ARecordIsAvailableLoadedOrAsTheOwnOfAnUnnamedPlayer)
{
    SignedIn s;
    // A section written beforehand gives the cases that load something to read.
    Own().SaveToSave();
    const struct
    {
        bool own;
        uint64_t playerCode;
        bool load;
        bool available;
    } cases[] = {
        {true, 0, false, true}, {true, 77, false, false}, {false, 0, false, false},
        {false, 77, false, false}, {true, 77, true, true}, {false, 0, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.playerCode << " " << c.load);
        PlayerProfile profile(kGamer, c.playerCode, 0);
        profile.SetOwn(c.own);
        if (c.load)
        {
            profile.RequestLoad();
            profile.LoadFromSave();
            // The case is about a loaded record, so a load that did not happen must stop the test
            // here and not pass as an answer about availability.
            ASSERT_TRUE(profile.IsLoaded());
        }
        EXPECT_EQ(profile.IsAvailable(), c.available);
    }
}

TEST(PlayerProfileTest, LoadingWaitsForTheSaveServiceAndTheXPMilestones)
{
    SignedIn s;
    // This replaces the set that SignedIn installed. The save itself is readable, so the missing
    // milestones are the only thing holding the load back, and the request stays open for a later
    // try.
    s.profiles->SetXPMilestones({});
    PlayerProfile own = Own();
    own.RequestLoad();
    own.LoadFromSave();
    EXPECT_TRUE(own.IsLoadRequested()) << "no XP milestones yet";
    EXPECT_FALSE(own.IsLocalLoadDone());
}

TEST(PlayerProfileTest, LoadingMergesTheSaveByEachKeysRule)
{
    // Each case prepares the record with "memory", changes one key of the save, loads, and
    // compares the single number that "read" takes from the record.
    struct Case
    {
        const char* what;
        const char* key;
        const char* stored; // null: the key removed
        void (*memory)(PlayerProfile&);
        uint32_t (*read)(const PlayerProfile&);
        uint32_t expected;
    };
    const auto xp = [](const PlayerProfile& p) { return p.GetXP(); };
    const auto lost = [](const PlayerProfile& p) { return p.GetCounter(PlayerProfile::RankedLost); };
    const auto won = [](const PlayerProfile& p) { return p.GetCounter(PlayerProfile::RankedWon); };
    const auto streak = [](const PlayerProfile& p) { return p.GetWinStreak(); };
    const auto date = [](const PlayerProfile& p)
    {
        uint32_t y, m, d;
        bool today;
        p.GetLastWinDate(&y, &m, &d, &today);
        // The three parts are joined into one number so that a date fits the table: 118, 5, 3
        // becomes 1180503.
        return y * 10000 + m * 100 + d;
    };
    const auto kills = [](const PlayerProfile& p) { return p.GetVehicleKills(1); };
    // Three merge rules are covered. XP and wins keep the larger of save and memory, so a missing
    // key changes nothing. Losses and the streak are taken from the save even when smaller, and a
    // missing or unreadable value counts as 0. The win date is replaced only by a later one, and
    // an oversized month must not lift the stored year 118 above the 119 in memory.
    const Case cases[] = {
        {"a smaller xp leaves memory", "current_xp", "10", [](PlayerProfile& p) { p.AddXP(50); }, xp, 50},
        {"a larger xp is taken", "current_xp", "90", [](PlayerProfile& p) { p.AddXP(50); }, xp, 90},
        {"a missing xp leaves memory", "current_xp", nullptr, [](PlayerProfile& p) { p.AddXP(50); }, xp, 50},
        {"a smaller loss count replaces memory", "ranked_lost_games", "2",
         [](PlayerProfile& p) { p.SetCounter(PlayerProfile::RankedLost, 5); }, lost, 2},
        {"a missing loss count is 0", "ranked_lost_games", nullptr,
         [](PlayerProfile& p) { p.SetCounter(PlayerProfile::RankedLost, 5); }, lost, 0},
        {"a smaller win count leaves memory", "ranked_won_games", "1",
         [](PlayerProfile& p) { p.SetCounter(PlayerProfile::RankedWon, 3); }, won, 3},
        {"an unreadable streak is 0", "ranked_win_streak", "many",
         [](PlayerProfile& p) { p.SetWinStreak(4); }, streak, 0},
        {"a later stored date is taken", "ranked_last_win_month", "5",
         [](PlayerProfile& p) { p.SetLastWinDate(118, 4, 30); }, date, 1180503},
        {"an earlier stored date is not", "ranked_last_win_month", "3",
         [](PlayerProfile& p) { p.SetLastWinDate(118, 4, 30); }, date, 1180430},
        {"a month past the calendar is no later year", "ranked_last_win_month", "1048576",
         [](PlayerProfile& p) { p.SetLastWinDate(119, 0, 1); }, date, 1190001},
        {"vehicle 1 is read", "VehicleStats", "", [](PlayerProfile&) {}, kills, 6},
        {"a vehicle id of 9 is skipped", "VehicleStats.vehicle.id", "9", [](PlayerProfile&) {}, kills, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new scope for each case restores the save defaults, so the edit of one case cannot
        // reach the next.
        SignedIn s;
        SignedIn::EditMainData(
            [&](Datum* mainData)
            {
                Datum* section = mainData->FindNext("Profile", nullptr);
                // The stored date is 118, 5, 3 before the case makes its change. Against 118, 4,
                // 30 in memory it is later despite its smaller day, but with the month changed to
                // 3 it is earlier and memory stays.
                HuxScript::SetNumber(section, "ranked_last_win_year", 118u);
                HuxScript::SetNumber(section, "ranked_last_win_month", 5u);
                HuxScript::SetNumber(section, "ranked_last_win_day", 3u);
                // Vehicle 1's six kills, read unless the first child is moved out of range.
                Datum* stats = section->FindNext("VehicleStats", nullptr);
                HuxScript::SetNumber(stats->GetChild(1), "kills", 6u);
                // The two VehicleStats keys only choose a branch here. Both leave before the
                // general store below, which would treat them as ordinary keys of the section.
                if (std::string(c.key) == "VehicleStats.vehicle.id")
                {
                    // With the id moved to 9 the six kills belong to no vehicle, so vehicle 1 must
                    // read 0 and not 6.
                    HuxScript::SetNumber(stats->GetChild(1), "id", 9u);
                    return;
                }
                if (std::string(c.key) == "VehicleStats")
                    return;
                if (c.stored == nullptr)
                    section->RemoveChild(c.key);
                else
                    StoreValue(section, c.key, c.stored);
            });
        PlayerProfile own = Own();
        // Memory is filled before the load, because the rules are about how a stored value meets
        // one already held.
        c.memory(own);
        own.LoadFromSave();
        ASSERT_TRUE(own.IsLoaded());
        EXPECT_EQ(c.read(own), c.expected);
    }
}

TEST(PlayerProfileTest, TheTopFiveAreTheMostCraftedWeaponsAndForeignNamesAreSkipped)
{
    SignedIn s;
    SignedIn::EditMainData(
        [](Datum* mainData)
        {
            // Only "e20" with 7 and "e12" with 3 count. "e5" was never crafted, and "e3" has no
            // readable number. The others are refused by name: "e99" and "e78" lie past the 78
            // counts, "x30" has the wrong letter, "e" has no number, "e-1" is negative and "e7x"
            // has trailing text. Their 40 would put any of them first if it were let through.
            SetCrafted(mainData, {{"e12", "3"}, {"e20", "7"}, {"e5", "0"}, {"e99", "40"}, {"x30", "40"},
                                  {"e", "40"}, {"e-1", "40"}, {"e7x", "40"}, {"e78", "40"}, {"e3", "many"}});
        });
    PlayerProfile own = Own();
    own.RefreshTopCrafted();
    // The list runs from the highest count down, and places without a weapon hold 50.
    EXPECT_EQ((std::vector<uint32_t>(own.GetTopCrafted(), own.GetTopCrafted() + 5)),
              (std::vector<uint32_t>{20, 12, 50, 50, 50}));
    EXPECT_TRUE(own.IsDirty());
    own.SaveToSave();
    // The five weapons come first, then 50 and 67, so the third to sixth numbers look alike
    // although the sixth is not a weapon place.
    EXPECT_EQ(SignedIn::Stored("Profile.top_5_most_crafted_weapons"), "20,12,50,50,50,50,67");
}

TEST(PlayerProfileTest, CountsOfAnOlderLayoutMoveToThisOneAndThoseWithoutAPlaceAreDropped)
{
    SignedIn s;
    SignedIn::EditMainData(
        [](Datum* mainData)
        {
            // A save without these two keys counts as one of the older layout. That is what makes
            // the migration run.
            mainData->RemoveChild("EquipNothing");
            mainData->RemoveChild("EquipCraftedWeaponsStart");
            std::vector<std::pair<std::string, std::string>> counts;
            // The section is full, e0 to e77, with three counts that are not 0: e3 lies below the
            // part that moves, e60 moves up by 8 to e68, and e77 would land on e85, past the last
            // count.
            for (uint32_t i = 0; i < 78; ++i)
                counts.emplace_back("e" + std::to_string(i), i == 60 ? "2" : i == 77 ? "4" : i == 3 ? "1" : "0");
            SetCrafted(mainData, counts);
        });
    PlayerProfile own = Own();
    own.MigrateCraftedCounts();
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e68"), "2");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e60"), "0");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e3"), "1");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e85"), "-") << "past the table: dropped";
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamer, "CraftedWeaponCount")->GetChildCount(), 78u);
    // The migration writes the two layout keys along with the counts, so a later start can see
    // that this save is already in the present layout.
    EXPECT_EQ(SignedIn::Stored("EquipNothing"), "50");
    EXPECT_EQ(SignedIn::Stored("EquipCraftedWeaponsStart"), "67");
    // Once per record: a second pass moves nothing again.
    own.MigrateCraftedCounts();
    // A second move by 8 would have carried the count on to e76 and left 0 in e68.
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e68"), "2");
}

// A loaded save keeps the higher of its tier and memory's; a name no tier bears is no tier.
TEST(PlayerProfileTest, TheHigherTierIsKeptAndNamesItsId)
{
    XID_TypeIDSystem::GetInstance();
    SignedIn s;
    // Tier names are resolved by the rank service, which does not exist yet at this point, so the
    // answer is the empty id.
    EXPECT_EQ(Own().GetHighestTierId(), XID()) << "no rank service";
    HuxPtr<RankInfoMan> ranks = ProfileKit::Make<RankInfoMan>(CLSID_RankInfoMan);
    ASSERT_TRUE(ranks);
    const uint16_t bracket = g_XIDTypeNumbers.GAME_RANKING_BRACKET;
    // The two tables share their index: entry 1 is Bronze from rating 0 and entry 2 is Silver from
    // rating 1000. Entry 0 names no tier.
    ranks->SetTables({{0, XID()}, {0, XID(bracket, 1)}, {1000, XID(bracket, 2)}},
                     {{"unused"}, {"Bronze"}, {"Silver"}});
    // Both directions are tried, so neither the save nor memory wins by its place alone. "Gold" is
    // in no table and an empty name means no tier, so in both cases the Bronze in memory stays.
    const struct
    {
        const char* memory;
        const char* stored;
        const char* kept;
    } cases[] = {
        {"", "Silver", "Silver"},     {"Bronze", "Silver", "Silver"}, {"Silver", "Bronze", "Silver"},
        {"Bronze", "Gold", "Bronze"}, {"Bronze", "", "Bronze"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        SignedIn::EditMainData(
            [&](Datum* mainData)
            {
                mainData->FindNext("Profile", nullptr)
                    ->FindNext("highest_tier_achieved_name", nullptr)
                    ->SetValue(c.stored);
            });
        PlayerProfile own = Own();
        own.SetHighestTierName(c.memory);
        own.LoadFromSave();
        EXPECT_EQ(std::string(own.GetHighestTierName()), c.kept);
    }
    // The id returned has a different type number from the brackets in the table, but the same
    // index: Silver is entry 2 and gives index 2.
    const uint16_t tier = g_XIDTypeNumbers.GAME_RANKING;
    PlayerProfile own = Own();
    EXPECT_EQ(own.GetHighestTierId(), XID(tier, 1)) << "none named: the tier of rating 0";
    own.SetHighestTierName("Silver");
    EXPECT_EQ(own.GetHighestTierId(), XID(tier, 2));
}

// A section holds only the counts crafted so far, so an older layout's e60 may be its one child.
TEST(PlayerProfileTest, ASparseSectionOfAnOlderLayoutKeepsEveryCount)
{
    SignedIn s;
    SignedIn::EditMainData(
        [](Datum* mainData)
        {
            mainData->RemoveChild("EquipNothing");
            mainData->RemoveChild("EquipCraftedWeaponsStart");
            // "e60" moves to e68 and "e69" to e77, the last place there is, while "e7" stays. The
            // section has far fewer than 78 children, so the number of children cannot tell the
            // layouts apart. The missing layout keys must.
            SetCrafted(mainData, {{"e60", "2"}, {"e7", "5"}, {"e69", "3"}, {"e3x", "9"}});
        });
    PlayerProfile own = Own();
    own.MigrateCraftedCounts();
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e68"), "2");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e7"), "5");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e77"), "3");
    EXPECT_EQ(SignedIn::Stored("CraftedWeaponCount.e60"), "0");
    // The migration fills the section out to all 78 counts, with 0 where nothing was crafted. A
    // 79th child would mean that "e3x" had been carried along.
    EXPECT_EQ(SaveData::FindMainDataEntry(kGamer, "CraftedWeaponCount")->GetChildCount(), 78u)
        << "a name that is no count is not carried over";
}

TEST(PlayerProfileTest, PendingMilestonesAreKeptUntilTheXPSetExistsThenFilteredOnce)
{
    SignedIn s;
    s.profiles->SetXPMilestones({});
    PlayerProfile own = Own();
    own.AddPendingMilestone("FirstBlood");
    // With no XP set there is nothing to check the name against, so accepting must leave it
    // pending. Dropping it here would lose a milestone the player has earned.
    own.AcceptPendingMilestones();
    EXPECT_TRUE(own.IsDirty());
    EXPECT_EQ(own.GetPendingMilestoneNames().size(), 1u) << "kept for later";
    s.profiles->SetXPMilestones({{"FirstBlood", 250}});
    // These names are added to the one still pending. The set has no "NoXP", "firstblood" differs
    // in case, and the repeats must not be accepted twice, so a single name remains and the
    // pending list is emptied.
    for (const char* name : {"FirstBlood", "firstblood", "NoXP", "FirstBlood"})
        own.AddPendingMilestone(name);
    own.AcceptPendingMilestones();
    EXPECT_EQ(own.GetMilestoneNames(), std::vector<XString>{"FirstBlood"});
    EXPECT_TRUE(own.GetPendingMilestoneNames().empty());
}
} // namespace
