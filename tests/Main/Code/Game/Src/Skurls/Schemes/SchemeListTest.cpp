// The scheme list on manifests and scheme files of our own, read through a stand-in for the
// content catalogue, with signed-in players and their save data in memory; then on our data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnScopeEnd.h"
#include "SchemeTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"

using SchemeTestKit::SignedInPlayers;
using SchemeTestKit::ManifestCatalogue;
using SchemeTestKit::MemoryStorage;
using SchemeTestKit::Parse;
using SchemeTestKit::Reports;
using SchemeTestKit::ScriptsMount;

namespace
{
// Points the scheme list at a catalogue and a storage in memory. A test writes its scheme files
// and manifest first and then calls Load itself, since nothing is loaded during set-up.
class SchemeListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
    }
    // Runs before the fixture's members are destroyed, so the list is shut down while the
    // catalogue and storage it was given still exist.
    void TearDown() override
    {
        SchemeTestKit::ShutdownSchemeList();
    }

    // A scheme file under "scripts:/Scripts/Schemes/".
    void WriteScheme(const std::string& file, const std::string& name, int isDefault)
    {
        // WriteScheme("B.txt", "Beta", 0) writes Scheme = { Name = "Beta"; Default = 0; TurnTime =
        // "60"; }. The turn time is quoted because options are stored as text.
        folder.Write("Scripts/Schemes/" + file, "Scheme = { Name = \"" + name + "\"; Default = " +
                                                    std::to_string(isDefault) + "; TurnTime = \"60\"; }");
    }
    // Manifest entries of (entry name, platforms, scheme file).
    void WriteManifest(const std::vector<std::vector<std::string>>& entries,
                       const std::string& file = "SchemeList.txt")
    {
        // Each entry must hold its three strings in order, as they are indexed without a check.
        // Entries load in the order given, which sets their list index.
        std::string text = "SchemeList = {\n    Header = { Version = 1; }\n";
        for (const auto& e : entries)
            text += "    " + e[0] + " = { Type = \"Scheme\"; Platforms = \"" + e[1] +
                    "\"; SchemeFile = \"scripts:/Scripts/Schemes/" + e[2] + "\"; }\n";
        folder.Write("Scripts/Schemes/" + file, text + "}\n");
    }
    // Gives the layout most tests count on: Alpha, the default, at 0, Beta under the entry name
    // Intermediate at 1 and Gamma under Pro at 2. The first user scheme therefore lands at index
    // 3.
    void LoadThree()
    {
        WriteScheme("A.txt", "Alpha", 1);
        WriteScheme("B.txt", "Beta", 0);
        WriteScheme("C.txt", "Gamma", 0);
        WriteManifest({{"Alpha", "ALL", "A.txt"}, {"Intermediate", "ALL", "B.txt"}, {"Pro", "ALL", "C.txt"}});
        SchemeList::Load();
    }
    // Default is 1 on purpose: a user scheme must drop that flag when it is added, and with 0 here
    // the check for it would pass by itself.
    HuxPtr<HuxScript::Datum> UserTree(const std::string& name)
    {
        return Parse("Scheme = { Name = \"" + name + "\"; Default = 1; TurnTime = \"60\"; }");
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
            names.emplace_back(SchemeList::GetScheme(i).GetName());
        return names;
    }
    // Ids in list order. Built-in schemes all share -2, while user schemes count from 0, so an id
    // is not an index.
    std::vector<int32_t> Ids()
    {
        std::vector<int32_t> ids;
        for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
            ids.push_back(SchemeList::GetScheme(i).GetId());
        return ids;
    }

    // Must stay ahead of the mount, which is built from its path; members are initialised in the
    // order they are declared.
    GameTestKit::ScratchFolder folder;
    ScriptsMount mount{folder.path};
    ManifestCatalogue catalogue;
    MemoryStorage storage;
    SignedInPlayers players;
};
} // namespace

// A platform list is split at commas and its pieces are not trimmed: " ALL" is no name.
TEST_F(SchemeListTest, OnlyAnEntryForAllPlatformsLoads)
{
    // All five files exist, so an entry that stays out does so because of its platforms. Only
    // "Missing" passes the platform check and then has no file.
    for (const char* file : {"A.txt", "B.txt", "C.txt", "D.txt", "E.txt"})
        WriteScheme(file, std::string("Scheme ") + file, 0);
    WriteManifest({{"Spaced", "PC, ALL", "A.txt"},
                   {"Packed", "PC,ALL", "B.txt"},
                   {"Console", "NX,PS4", "C.txt"},
                   {"Empty", "", "D.txt"},
                   {"Doubled", ",,ALL,,", "E.txt"},
                   {"Missing", "ALL", "Nowhere.txt"}});
    SchemeList::Load();
    // Load without a name reads SchemeList.txt, and asks the catalogue for it just once.
    EXPECT_EQ(catalogue.loads, std::vector<std::string>{"scripts:/Scripts/Schemes/SchemeList.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scheme B.txt", "Scheme E.txt"}));
    EXPECT_TRUE(SchemeList::IsBuiltInScheme(0));
    // The hash comes from the manifest's entry name, "Doubled", and not from the scheme's own
    // name, "Scheme E.txt".
    EXPECT_EQ(SchemeList::GetScheme(1).GetResourceHash(), static_cast<int32_t>(HuxScript::Hash("Doubled")));
    EXPECT_EQ(SchemeList::GetScheme(1).GetId(), Scheme::kId_BuiltIn);
    // No default among them: the first is selected.
    EXPECT_EQ(g_CurrentScheme.GetName(), "Scheme B.txt");
    EXPECT_EQ(g_CurrentScheme.GetKind(), Scheme::kKind_Working);
}

// With two defaults the later one wins, and an entry left out for its platform must not shift the
// choice.
TEST_F(SchemeListTest, TheLaterDefaultIsSelectedPastSkippedEntries)
{
    WriteScheme("A.txt", "First", 0);
    WriteScheme("B.txt", "EarlyDefault", 1);
    WriteScheme("D.txt", "LateDefault", 1);
    WriteScheme("E.txt", "Last", 0);
    WriteManifest({{"A", "ALL", "A.txt"},
                   {"B", "ALL", "B.txt"},
                   {"Skipped", "PC", "E.txt"},
                   {"D", "ALL", "D.txt"},
                   {"E", "ALL", "E.txt"}});
    SchemeList::Load();
    EXPECT_EQ(g_CurrentScheme.GetName(), "LateDefault");
    // Index 2 is LateDefault: the skipped entry takes no index, so the list is First,
    // EarlyDefault, LateDefault, Last.
    EXPECT_NE(g_CurrentScheme.GetDatum(), SchemeList::GetScheme(2).GetDatum()); // a copy of its own
    EXPECT_EQ(g_CurrentScheme.GetId(), Scheme::kId_BuiltIn);
}

TEST_F(SchemeListTest, AManifestNamedByTheFlowAndAMissingOne)
{
    WriteScheme("A.txt", "Demo", 0);
    WriteManifest({{"A", "ALL", "A.txt"}}, "SchemeListDemo.txt");
    // The name is taken relative to the scheme folder, where WriteManifest put the file.
    SchemeList::Load("SchemeListDemo.txt");
    EXPECT_EQ(Names(), std::vector<std::string>{"Demo"});
    SchemeList::Load();
    EXPECT_EQ(SchemeList::GetCount(), 1u); // the catalogue keeps what it read; SchemeList.txt adds nothing
    // Without a catalogue a load still empties the list. The working scheme loses its tree but
    // keeps its working kind.
    SchemeList::SetCatalogue(nullptr);
    SchemeList::Load();
    EXPECT_EQ(SchemeList::GetCount(), 0u);
    EXPECT_FALSE(g_CurrentScheme.HasDatum());
    EXPECT_EQ(g_CurrentScheme.GetKind(), Scheme::kKind_Working);
}

TEST_F(SchemeListTest, UserSchemesTakeTheSmallestFreeId)
{
    LoadThree();
    // These take ids 0 to 3 at indices 3 to 6, so index 5 is the scheme with id 2.
    for (const char* name : {"U0", "U1", "U2", "U3"})
        SchemeList::AddUserScheme(0, UserTree(name));
    SchemeList::DeleteUserScheme(0, SchemeList::GetScheme(5)); // id 2
    EXPECT_EQ(Ids(), (std::vector<int32_t>{-2, -2, -2, 0, 1, 3}));
    // Ids are shared by all players: with 0, 1 and 3 in use, player 1 gets 2, although it is that
    // player's first scheme.
    SchemeList::AddUserScheme(1, UserTree("Next"));
    EXPECT_EQ(SchemeList::GetScheme(6).GetId(), 2);
    // Reading the flag also clears it, so the check after the refused deletion sees only what that
    // call did.
    EXPECT_TRUE(SchemeList::TakeListChanged());
    // Another player's scheme of that id stays; the player's own goes.
    SchemeList::DeleteUserScheme(0, SchemeList::GetScheme(6));
    EXPECT_EQ(SchemeList::GetCount(), 7u);
    EXPECT_FALSE(SchemeList::TakeListChanged());
    // Index 3 holds id 0. The next scheme takes that id again but is appended at the end, so ids
    // need not rise along the list.
    SchemeList::DeleteUserScheme(0, SchemeList::GetScheme(3));
    SchemeList::AddUserScheme(0, UserTree("Again"));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{-2, -2, -2, 1, 3, 2, 0}));
    EXPECT_FALSE(SchemeList::GetScheme(6).IsDefault()); // a user scheme never is the default
    // All user schemes carry this one hash, having no manifest entry to take a name from.
    EXPECT_EQ(SchemeList::GetScheme(6).GetResourceHash(),
              static_cast<int32_t>(HuxScript::Hash("UserScheme")));
    EXPECT_TRUE(SchemeList::IsUserScheme(6));
    EXPECT_FALSE(SchemeList::IsUserScheme(0));
    // An index past the end answers false.
    EXPECT_FALSE(SchemeList::IsUserScheme(99));
}

TEST_F(SchemeListTest, APlayerHoldsTwentySchemes)
{
    LoadThree();
    for (int i = 0; i < 20; ++i)
        SchemeList::AddUserScheme(2, UserTree("Mine" + std::to_string(i)));
    EXPECT_EQ(SchemeList::CountUserSchemes(2), 20u);
    EXPECT_FALSE(SchemeList::CanAddUserScheme(2));
    // Clears the flag raised by the twenty additions, so the check below shows that a refused one
    // raises nothing.
    SchemeList::TakeListChanged();
    SchemeList::AddUserScheme(2, UserTree("OneMore"));
    // Three built-in schemes and twenty of player 2; the twenty-first was turned away.
    EXPECT_EQ(SchemeList::GetCount(), 23u);
    EXPECT_FALSE(SchemeList::TakeListChanged());
    // The limit is counted per player, so a full player 2 does not stop player 3.
    EXPECT_TRUE(SchemeList::CanAddUserScheme(3));
    SchemeList::AddUserScheme(3, UserTree("Theirs"));
    EXPECT_EQ(SchemeList::GetCount(), 24u);
    // A player who is not signed in holds nothing, and cannot have their schemes removed.
    EXPECT_EQ(SchemeList::CountUserSchemes(7), 0u);
    SchemeList::RemoveUserSchemesOf(7);
    SchemeList::RemoveUserSchemesOf(2);
    // The call for player 7 removed nothing and the one for player 2 removed twenty: 24 - 20
    // leaves the three built-in schemes and player 3's one.
    EXPECT_EQ(SchemeList::GetCount(), 4u);
    SchemeList::RemoveUserSchemes();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

// A player who is not signed in has no gamer to own a scheme: one added for them would count
// against no limit and be saved by nobody, and one stored over a player's scheme would take it
// out of that player's save.
TEST_F(SchemeListTest, APlayerWithoutAGamerNeitherAddsNorTakesOverSchemes)
{
    LoadThree();
    SchemeList::AddUserScheme(0, UserTree("Mine"));
    SchemeList::TakeListChanged();
    EXPECT_FALSE(SchemeList::CanAddUserScheme(7));
    // More attempts than the twenty a player may hold, none of which may be added.
    for (int i = 0; i < 25; ++i)
        SchemeList::AddUserScheme(7, UserTree("Nobody's"));
    EXPECT_EQ(SchemeList::GetCount(), 4u);
    EXPECT_FALSE(SchemeList::TakeListChanged());
    // A copy of a built-in scheme would be stored as a new entry, and a copy of index 3 would
    // replace that entry. Both ways in must be closed to player 7.
    SchemeList::SelectScheme(1);
    SchemeList::StoreUserScheme(7, g_CurrentScheme);
    EXPECT_EQ(SchemeList::GetCount(), 4u);
    SchemeList::SelectScheme(3);
    // Changes the copy so that a takeover would show in the list as "Taken".
    g_CurrentScheme.SetName("Taken");
    SchemeList::StoreUserScheme(7, g_CurrentScheme);
    EXPECT_EQ(SchemeList::GetScheme(3).GetName(), "Mine");
    EXPECT_EQ(SchemeList::CountUserSchemes(0), 1u);
    SchemeList::SaveUserSchemes(0);
    // The kit's player 0 is gamer 100 and player 1 is gamer 101; the storage keeps its records
    // under those codes.
    ASSERT_EQ(storage.saved[100].schemes.size(), 1u);
    EXPECT_STREQ(storage.saved[100].schemes[0]->Find("Name")->GetValueText(), "Mine");
}

TEST_F(SchemeListTest, StoringAnEditedWorkingCopy)
{
    LoadThree();
    // Taken from a built-in scheme: a new user scheme.
    SchemeList::SelectScheme(1);
    g_CurrentScheme.SetTurnTime(60);
    // The copy bears the built-in id -2, which matches no user scheme, so it is added under the
    // first free id, 0, and raises the changed flag.
    SchemeList::StoreUserScheme(0, g_CurrentScheme);
    ASSERT_EQ(SchemeList::GetCount(), 4u);
    EXPECT_EQ(SchemeList::GetScheme(3).GetId(), 0);
    EXPECT_EQ(SchemeList::GetScheme(3).GetName(), "Beta");
    EXPECT_TRUE(SchemeList::TakeListChanged());
    // Taken from that user scheme: replaced in place, its kind and flags kept, no change raised.
    SchemeList::SelectScheme(3);
    EXPECT_EQ(g_CurrentScheme.GetKind(), Scheme::kKind_Working);
    g_CurrentScheme.SetName("Renamed");
    SchemeList::StoreUserScheme(0, g_CurrentScheme);
    EXPECT_EQ(SchemeList::GetCount(), 4u);
    const Scheme stored = SchemeList::GetScheme(3);
    EXPECT_EQ(stored.GetName(), "Renamed");
    EXPECT_EQ(stored.GetKind(), Scheme::kKind_User);
    // The list keeps a tree of its own, so further edits to the working copy do not reach the
    // stored scheme.
    EXPECT_NE(stored.GetDatum(), g_CurrentScheme.GetDatum());
    EXPECT_FALSE(SchemeList::TakeListChanged());
    // A working copy without a tree stores nothing.
    SchemeList::SelectScheme(99);
    // With id 0 the empty copy points at the stored user scheme, so only its missing tree keeps
    // that scheme from being overwritten.
    g_CurrentScheme.SetId(0);
    SchemeList::StoreUserScheme(0, g_CurrentScheme);
    EXPECT_TRUE(SchemeList::GetScheme(3).HasDatum());
}

TEST_F(SchemeListTest, DisplayNamesWinOverNamesEarlierInTheList)
{
    LoadThree();
    SchemeList::AddUserScheme(0, UserTree("Target"));
    SchemeList::AddUserScheme(0, UserTree("Other"));
    // Now index 3 is named Target but shown as Hidden, and index 4 is named Other but shown as
    // Target.
    SchemeList::RenameScheme(3, "Hidden");
    SchemeList::RenameScheme(4, "Target");
    EXPECT_EQ(SchemeList::GetScheme(4).GetDisplayName(), "Target");
    // Shown names are compared through the whole list before any plain name, so 4 is found
    // although 3 bears the name and comes first.
    EXPECT_EQ(SchemeList::FindScheme("Target"), 4);
    EXPECT_EQ(SchemeList::FindSchemeRecord("Target").GetName(), "Other");
    EXPECT_EQ(SchemeList::FindScheme("Gamma"), 2);
    EXPECT_EQ(SchemeList::FindScheme("Other"), 4); // its name, found on the second pass
    EXPECT_EQ(SchemeList::FindScheme("None"), -1);
    EXPECT_EQ(SchemeList::FindScheme(nullptr), -1);
    EXPECT_FALSE(SchemeList::FindSchemeRecord("None").HasDatum());
    // Only shown names count as taken. Other is still the name of index 4, but nobody sees it, so
    // it is free.
    EXPECT_TRUE(SchemeList::IsSchemeNameTaken("Target"));
    EXPECT_FALSE(SchemeList::IsSchemeNameTaken("Other"));
    // Built-in schemes take no custom name; clearing restores the names.
    SchemeList::RenameScheme(0, "Hidden");
    EXPECT_EQ(SchemeList::GetScheme(0).GetDisplayName(), "Alpha");
    SchemeList::ClearCustomNames();
    XString shown;
    SchemeList::GetDisplayName(4, &shown);
    EXPECT_EQ(shown, "Other");
    // An index past the end empties the string, which still held "Other" from the call before.
    SchemeList::GetDisplayName(40, &shown);
    EXPECT_EQ(shown, "");
}

TEST_F(SchemeListTest, ARenameRaisesTheListChangedFlagOnce)
{
    LoadThree();
    SchemeList::AddUserScheme(0, UserTree("Mine"));
    // Takes away the flag raised by the addition, so the next reading belongs to the rename.
    SchemeList::TakeListChanged();
    SchemeList::SetSchemeName(3, "Ours");
    EXPECT_EQ(SchemeList::GetScheme(3).GetName(), "Ours");
    EXPECT_TRUE(SchemeList::TakeListChanged());
    EXPECT_FALSE(SchemeList::TakeListChanged());
    // No scheme has index 30, so nothing is renamed and no change is reported.
    SchemeList::SetSchemeName(30, "Nobody");
    EXPECT_FALSE(SchemeList::TakeListChanged());
}

TEST_F(SchemeListTest, SelectingKeepsTheWorkingCopysKindAndDropsCustomNames)
{
    LoadThree();
    // Set before selecting, to show that SelectScheme leaves the modified flag as it was.
    g_CurrentScheme.SetModified(true);
    SchemeList::AddUserScheme(0, UserTree("Mine"));
    SchemeList::RenameScheme(3, "Shown");
    EXPECT_TRUE(SchemeList::SelectScheme(3));
    EXPECT_EQ(g_CurrentScheme.GetKind(), Scheme::kKind_Working);
    // The custom name "Shown" belongs to the list's entry. The copy falls back to the scheme's own
    // name, and it has no owner either.
    EXPECT_EQ(g_CurrentScheme.GetDisplayName(), "Mine");
    EXPECT_TRUE(g_CurrentScheme.IsModified());
    EXPECT_FALSE(g_CurrentScheme.GetOwner().IsValid());
    // One past the last of four schemes: the call fails and still clears the tree, so the earlier
    // selection does not survive a bad index.
    EXPECT_FALSE(SchemeList::SelectScheme(3 + 1));
    EXPECT_FALSE(g_CurrentScheme.HasDatum());
    EXPECT_EQ(g_CurrentScheme.GetKind(), Scheme::kKind_Working);
    SchemeList::SelectSchemeByName("Gamma");
    EXPECT_EQ(g_CurrentScheme.GetName(), "Gamma");
}

TEST_F(SchemeListTest, TheNameRule)
{
    // A valid name has 1 to 16 characters, counted as code points and not bytes, with no space or
    // tab at either end, no percent sign, double quote or square bracket, and must be proper
    // UTF-8. The two-byte cases sit on the limit: 16 of them fill 32 bytes and pass, 17 fail.
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"Sixteen letters!", true},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         true}, // 16 characters in 32 bytes
        {"Seventeen letters", false},
        {"", false},
        {"A", true},
        {"100% fun", false},
        {" Leading", false},
        {"Trailing ", false},
        {"\tTab", false},
        {"Tab\t", false},
        {"In side", true},
        {"Say \"hi\"", false},
        {"[x]", false},
        {"x]", false},
        // 17 characters in 34 bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         false},
        // Typed text that is no UTF-8: a cut sequence, a lone continuation byte, an over-long
        // form, a surrogate, a lead byte past the last code point.
        {"\xC3", false},
        {"Name\xC3", false},
        {"\xA9Name", false},
        {"\xC0\xA9", false},
        {"\xED\xA0\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"\xF0\x9F\x98\x80 four bytes", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SchemeList::IsValidSchemeName(c.name), c.valid) << "\"" << c.name << "\"";
        // Both checks run on every case, so a change to one rule without the other fails here.
        EXPECT_EQ(UserTeamMan::IsValidTeamName(c.name), c.valid) << "teams and creatures share the rule";
    }
    EXPECT_FALSE(SchemeList::IsValidSchemeName(nullptr));
}

// Four players' twenty schemes each outgrow the room the list reserved at load: the cached
// lookups still answer the built-in schemes.
TEST_F(SchemeListTest, TheCachedLookupsSurviveTheListGrowing)
{
    LoadThree();
    // Asked before the list grows, so that the answers are already cached when its storage has to
    // move.
    EXPECT_EQ(SchemeList::GetIntermediateScheme().GetName(), "Beta");
    EXPECT_EQ(SchemeList::GetProScheme().GetName(), "Gamma");
    for (uint32_t player = 0; player < 4; ++player)
        for (int i = 0; i < 20; ++i)
            SchemeList::AddUserScheme(player,
                                      UserTree("P" + std::to_string(player) + "-" + std::to_string(i)));
    // Three built-in schemes and four times twenty user schemes.
    ASSERT_EQ(SchemeList::GetCount(), 83u);
    // Removing player 0's twenty shifts the later entries down, the other way in which a
    // remembered place could go stale.
    SchemeList::RemoveUserSchemesOf(0);
    EXPECT_EQ(SchemeList::GetIntermediateScheme().GetName(), "Beta");
    EXPECT_EQ(SchemeList::GetProScheme().GetName(), "Gamma");
    // Forgotten at shutdown: another list answers its own.
    SchemeList::Shutdown();
    WriteScheme("P.txt", "Delta", 0);
    WriteManifest({{"Pro", "ALL", "P.txt"}}, "Other.txt");
    // The catalogue keeps what it has read, so without this the first manifest's entries would
    // load again beside the new one.
    catalogue.schemes.clear();
    SchemeList::Load("Other.txt");
    // Found by the manifest's entry name, Pro, whatever the scheme itself is called. This manifest
    // has no Intermediate, so that lookup must answer an empty scheme and not the old Beta.
    EXPECT_EQ(SchemeList::GetProScheme().GetName(), "Delta");
    EXPECT_FALSE(SchemeList::GetIntermediateScheme().HasDatum());
}

TEST_F(SchemeListTest, SavingAPlayersSchemes)
{
    LoadThree();
    // The owners alternate, so the save has to pick out indices 3 and 5 and leave the scheme
    // between them.
    SchemeList::AddUserScheme(1, UserTree("One"));
    SchemeList::AddUserScheme(0, UserTree("Zero"));
    SchemeList::AddUserScheme(1, UserTree("Two"));
    // While the storage is busy a save request is dropped and not queued: the count is still 0
    // here and reaches just 1 after the later request.
    storage.idle = false;
    EXPECT_FALSE(SchemeList::CanSave());
    SchemeList::SaveUserSchemes(1);
    EXPECT_EQ(storage.saves, 0u);
    storage.idle = true;
    SchemeList::SelectScheme(5);
    g_CurrentScheme.SetTurnTime(60);
    // Replaces index 5 in place, so the saved order stays One, Two.
    SchemeList::StoreUserScheme(1, g_CurrentScheme);
    SchemeList::SaveUserSchemes(1);
    EXPECT_EQ(storage.saves, 1u);
    const auto& saved = storage.saved[101].schemes;
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_STREQ(saved[0]->Find("Name")->GetValueText(), "One");
    EXPECT_STREQ(saved[1]->Find("Name")->GetValueText(), "Two");
    // The save gets its own copy of the tree, apart from the one in the list.
    EXPECT_NE(saved[1].Get(), SchemeList::GetScheme(5).GetDatum());
    // Saving player 1 must not make a record for player 0's gamer; count looks without adding one,
    // as the subscript would.
    EXPECT_EQ(storage.saved.count(100), 0u);
    // A player without a gamer saves nothing.
    SchemeList::SaveUserSchemes(9);
    EXPECT_EQ(storage.saves, 1u);
}

TEST_F(SchemeListTest, APlayersDefaultChoice)
{
    LoadThree();
    SchemeList::AddUserScheme(0, UserTree("Mine"));
    // The save names none: the fallback, which no scheme here bears.
    EXPECT_FALSE(SchemeList::GetUserDefaultScheme(0).HasDatum());
    g_CurrentScheme.SetModified(true);
    // False says that the player's choice was not found, yet the list's default, Alpha, is
    // selected all the same. Unlike SelectScheme, this clears the modified flag.
    EXPECT_FALSE(SchemeList::SelectUserDefaultScheme(0));
    EXPECT_EQ(g_CurrentScheme.GetName(), "Alpha");
    EXPECT_FALSE(g_CurrentScheme.IsModified());
    // Puts the list's default name into the save in place of a choice that matches no scheme.
    SchemeList::ValidateUserDefaultScheme(HuxPlatform::Gamer(100, 0));
    EXPECT_EQ(storage.saved[100].defaultScheme, "Alpha");
    SchemeList::SetUserDefaultSchemeByName(0, "Mine");
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Mine"));
    EXPECT_TRUE(SchemeList::IsUserDefaultScheme(0, 3));
    EXPECT_FALSE(SchemeList::IsUserDefaultScheme(0, 30));
    // A name that no scheme bears is refused, and the earlier choice stays.
    SchemeList::SetUserDefaultSchemeByName(0, "Nothing like it");
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(0, "Mine"));
    EXPECT_TRUE(SchemeList::SelectUserDefaultScheme(0));
    EXPECT_EQ(g_CurrentScheme.GetName(), "Mine");
    // The choice can also be made by index, and a built-in scheme will do: index 2 is Gamma.
    SchemeList::SetUserDefaultScheme(0, 2);
    EXPECT_EQ(SchemeList::GetUserDefaultScheme(0).GetName(), "Gamma");
    // Players without a gamer have no choice.
    SchemeList::SetUserDefaultScheme(8, 1);
    EXPECT_FALSE(SchemeList::IsUserDefaultSchemeName(8, "Beta"));
    EXPECT_FALSE(SchemeList::GetUserDefaultScheme(8).HasDatum());
    EXPECT_FALSE(SchemeList::IsUserDefaultSchemeName(0, nullptr));
}

TEST(SchemeListDataTest, OurSchemesLoadWithoutALogLine)
{
    ScriptsMount mount(SchemeTestKit::BundleScripts());
    ManifestCatalogue catalogue;
    SignedInPlayers players;
    SchemeList::SetCatalogue(&catalogue);
    // An assertion that fails below returns early, and the list must not keep a pointer to the
    // local catalogue. Declared after the catalogue, this runs before it is destroyed.
    const OnScopeEnd putBack([] { SchemeList::SetCatalogue(nullptr); });
    SchemeList::Load();
    std::vector<std::string> names;
    for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
        names.emplace_back(SchemeList::GetScheme(i).GetName());
    // The schemes are named by text keys, and the manifest's order is part of what is checked.
    EXPECT_EQ(names,
              (std::vector<std::string>{"FE.Scheme.Beginner", "FE.Scheme.Intermediate", "FE.Scheme.Pro"}));
    EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Beginner");
    EXPECT_EQ(SchemeList::GetIntermediateScheme().GetName(), "FE.Scheme.Intermediate");
    EXPECT_EQ(SchemeList::GetProScheme().GetName(), "FE.Scheme.Pro");
    // A new player's choice is the Beginner scheme.
    EXPECT_TRUE(SchemeList::SelectUserDefaultScheme(0));
    EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Beginner");
    // Every option of every scheme is one of its map's texts, and every piece of equipment from
    // 0 to 50 has its entry.
    for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
    {
        const Scheme scheme = SchemeList::GetScheme(i);
        for (uint32_t m = 0; m < kMappingCount; ++m)
        {
            if (m == kMapping_Ammo || m == kMapping_Delay || m == kMapping_CanDrop)
                continue;
            // Takes the first child whose name belongs to this mapping. The mine fuse is also
            // accepted under the name "MineFuse", which FindMapping need not know.
            const HuxScript::Datum* stored = nullptr;
            for (uint32_t c = 0; c < scheme.GetDatum()->GetChildCount() && stored == nullptr; ++c)
                if (SchemeOptions::FindMapping(scheme.GetDatum()->GetChild(c)->GetNameText()) == m ||
                    (m == kMapping_MineFuseTime &&
                     std::string(scheme.GetDatum()->GetChild(c)->GetNameText()) == "MineFuse"))
                    stored = scheme.GetDatum()->GetChild(c);
            // Has to stop the test, as the stored option is read straight afterwards.
            ASSERT_NE(stored, nullptr) << scheme.GetName() << " " << SchemeOptions::GetMappingName(m);
            XString key(stored->GetValueText());
            // The text is looked up in lower case, so capitals in a scheme file make no difference
            // here.
            key.MakeLower();
            uint32_t value = 0;
            EXPECT_TRUE(SchemeOptions::FindValueOfKey(static_cast<SchemeOptionMapping>(m), key, &value))
                << scheme.GetName() << " " << stored->GetNameText();
        }
        // The bound is inclusive: 51 pieces of equipment, with 50 among them.
        for (uint32_t e = 0; e <= 50; ++e)
            EXPECT_NE(scheme.FindEquipment(GetEquipName(e)), nullptr) << GetEquipName(e);
    }
    EXPECT_EQ(Reports(), "");
    // The list and the working scheme are emptied first, while the catalogue is still in place.
    SchemeList::Shutdown();
    g_CurrentScheme = g_EmptyScheme;
    SchemeList::SetCatalogue(nullptr);
}

// The game as start-up leaves it: "scripts:" is the application's own mount of the bundle, and
// through it the option maps and the built-in schemes load as the game flow will load them.
TEST(SchemeListDataTest, OurSchemesLoadThroughTheGamesOwnMounts)
{
    // Declared first and so destroyed last, after the catalogue and the players.
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    // Drops what start-up itself logged, here and in the script errors, so the empty report at the
    // end speaks for the scheme load alone.
    GameTestKit::Log().text.clear();
    HuxScript::ClearErrors();
    ManifestCatalogue catalogue;
    SignedInPlayers players;
    SchemeList::SetCatalogue(&catalogue);
    SchemeList::Load();
    // Here every mapping must have its map, including the ammo, delay and drop ones that the test
    // above passes over.
    for (uint32_t m = 0; m < kMappingCount; ++m)
        EXPECT_NE(SchemeOptions::GetMap(static_cast<SchemeOptionMapping>(m)), nullptr)
            << SchemeOptions::GetMappingName(m);
    EXPECT_EQ(SchemeList::GetCount(), 3u);
    EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Beginner");
    // These two numbers come from the game's scheme data, so changing a turn time there means
    // changing it here.
    EXPECT_EQ(g_CurrentScheme.GetTurnTime(), 60);
    EXPECT_EQ(SchemeList::GetProScheme().GetTurnTime(), 30);
    EXPECT_EQ(Reports(), "");
    SchemeList::Shutdown();
    g_CurrentScheme = g_EmptyScheme;
    SchemeList::SetCatalogue(nullptr);
}
