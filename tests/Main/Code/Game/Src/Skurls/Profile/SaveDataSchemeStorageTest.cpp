// The scheme list over the save data: a player's schemes and default choice land in the gamer's
// MainData through the accessors, and the storage is installed for the process only where no
// other is.
#include <gtest/gtest.h>

#include <string>

#include "../Schemes/SchemeTestKit.h"
#include "SaveDataTestKit.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataSchemeStorage.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

namespace
{
// Player 1's gamer (code 101) holds a stale scheme and no default choice.
constexpr uint64_t kGamer = 101;

// Puts a scheme list on top of the real save data. Player 1 maps to the gamer below, and the stale
// scheme in that save makes a replacement distinguishable from an append.
class SaveDataSchemeStorageTest : public ::testing::Test
{
protected:
    // The order matters: the script files and the catalogue must be in place before Load reads
    // them, and the storage and the gamer's save must be ready before the list uses them.
    void SetUp() override
    {
        folder.Write("Scripts/Schemes/A.txt", "Scheme = { Name = \"Alpha\"; Default = 1; TurnTime = \"60\"; }");
        folder.Write("Scripts/Schemes/SchemeList.txt",
                     "SchemeList = { Alpha = { Type = \"Scheme\"; Platforms = \"ALL\"; "
                     "SchemeFile = \"scripts:/Scripts/Schemes/A.txt\"; } }\n");
        SchemeList::SetCatalogue(&catalogue);
        SaveDataSchemeStorage::InstallForProcess();
        SaveDataKit::Reset();
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { SchemeList = { Scheme = { Name = \"Stale\"; } } }"),
                  S_OK);
        SchemeList::Load();
    }
    // The list is shut down while its storage and catalogue are still set. The current scheme and
    // the list's changed mark belong to the process, so they are put back for the next test.
    void TearDown() override
    {
        SchemeList::Shutdown();
        g_CurrentScheme = g_EmptyScheme;
        g_CurrentScheme.SetModified(false);
        SchemeList::TakeListChanged();
        SaveDataSchemeStorage::RemoveFromProcess();
        SchemeList::SetCatalogue(nullptr);
        SaveDataKit::Reset();
    }
    static HuxPtr<HuxScript::Datum> Tree(const std::string& name)
    {
        return SchemeTestKit::Parse("Scheme = { Name = \"" + name + "\"; Default = 0; TurnTime = \"60\"; }");
    }
    static std::string StoredName(uint32_t index)
    {
        // "none" stands for an index without a scheme as well as for a scheme without a Name.
        HuxPtr<HuxScript::Datum> scheme = SaveData::GetScheme(kGamer, index);
        const HuxScript::Datum* name = scheme ? scheme->Find("Name") : nullptr;
        return name != nullptr ? std::string(name->GetValueText()) : std::string("none");
    }

    // The mount is built from the folder's path, so the folder has to be declared first; it is
    // then also destroyed after the mount.
    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::SignedInPlayers players;
};

TEST_F(SaveDataSchemeStorageTest, APlayersSchemesReplaceTheStoredListInOrder)
{
    SchemeList::AddUserScheme(1, Tree("One"));
    // Added between player 1's two schemes: it must not appear in player 1's save or disturb the
    // order One, Two.
    SchemeList::AddUserScheme(0, Tree("Theirs"));
    SchemeList::AddUserScheme(1, Tree("Two"));
    SaveRequestCounter saveRequests;
    // Taken as a baseline just before the save. Setting the count and storing two schemes must
    // raise it by one, not once per scheme.
    const uint32_t requests = saveRequests.Count();
    SchemeList::SaveUserSchemes(1);
    EXPECT_EQ(SaveData::GetSchemeCount(kGamer), 2u);
    EXPECT_EQ(StoredName(0), "One");
    EXPECT_EQ(StoredName(1), "Two");
    EXPECT_EQ(saveRequests.Count(), requests + 1);
    // Fewer schemes later cut the stored list.
    SchemeList::Shutdown();
    // Loading again after the shutdown drops the user schemes held in memory, so the next save has
    // a single scheme and the stored count must fall from 2 to 1.
    SchemeList::Load();
    SchemeList::AddUserScheme(1, Tree("Only"));
    SchemeList::SaveUserSchemes(1);
    EXPECT_EQ(SaveData::GetSchemeCount(kGamer), 1u);
    EXPECT_EQ(StoredName(0), "Only");
}

TEST_F(SaveDataSchemeStorageTest, ThePlayersDefaultChoiceIsStoredAndReadBack)
{
    SchemeList::AddUserScheme(1, Tree("Mine"));
    // Nothing is chosen yet, so having a scheme called Mine does not make it the default.
    EXPECT_FALSE(SchemeList::IsUserDefaultSchemeName(1, "Mine"));
    SchemeList::SetUserDefaultSchemeByName(1, "Mine");
    // The choice is stored as the scheme's name in the gamer's save, and the list's own query then
    // agrees with it.
    EXPECT_EQ(std::string(SaveData::GetUserDefaultScheme(kGamer)), "Mine");
    EXPECT_TRUE(SchemeList::IsUserDefaultSchemeName(1, "Mine"));
}

// The game's own storage stays where a caller installed another.
TEST_F(SaveDataSchemeStorageTest, AnotherStorageIsNeitherReplacedNorRemoved)
{
    // The fixture has installed the game's storage, so it is removed first to leave the place free
    // for the other one.
    SaveDataSchemeStorage::RemoveFromProcess();
    SchemeTestKit::MemoryStorage other;
    SchemeList::SetStorage(&other);
    SaveDataSchemeStorage::InstallForProcess();
    EXPECT_EQ(SchemeList::GetStorage(), &other);
    SaveDataSchemeStorage::RemoveFromProcess();
    EXPECT_EQ(SchemeList::GetStorage(), &other);
    // The other storage is a local that dies with this test, so the list must let go of it before
    // TearDown uses the list again.
    SchemeList::SetStorage(nullptr);
}
} // namespace
