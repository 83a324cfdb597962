// The weapon-panel data: placements read from a mounted file, sort keys, the usable image, the
// prompt key and the display name through the panel's variant choice (the open panel's side's
// rewards, else the switches), the delayed image without it, and the text fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Rewards/RewardSlots.h"

namespace
{
// Team 1 holds "Rank1", team 0 nothing; the panel closed and the switches off at the end.
class PanelMatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetTeamSkurlCount(0, 1);
        MatchSpec::SetTeamSkurlCount(1, 1);
        RewardSlots rewards;
        rewards.Set(2, XString("Rank1"));
        MatchSpec::SetTeamRewardSlots(1, rewards);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
    }
    void TearDown() override
    {
        StageWeaponPanelOwner(-1);
        SetGoldenBazookaActive(false);
        SetSilverGrenadeActive(false);
        MatchSpec::Reset();
    }
    static std::string PromptKey(uint32_t index)
    {
        char key[64];
        FormatEquipPromptKey(index, key, sizeof(key));
        return key;
    }
};

TEST_F(PanelMatch, TheOpenPanelShowsItsOwnSidesVariantWhileAnotherSidePlays)
{
    ASSERT_TRUE(MatchSpec::HasRank1(1));
    StageWeaponPanelOwner(1); // the panel of the side with "Rank1"; team 0 in play, switches off
    EXPECT_EQ(GetEquipPanelIcon(0), 402u);
    EXPECT_EQ(PromptKey(0), "Gui.WeaponPanel.GoldenBazooka.Prompt");
    EXPECT_EQ(std::string(GetEquipDisplayName(0)), "GoldenBazooka") << "no translation: the row name";
    EXPECT_EQ(GetEquipPanelIconDelayed(0), 2015u) << "no variant choice for the delayed image";
    EXPECT_EQ(GetEquipPanelIconUnavailable(0), 2018u);
    EXPECT_EQ(GetEquipPanelIcon(1), 41u) << "no Rank5: the plain grenade";

    StageWeaponPanelOwner(0); // that side's panel shows the plain bazooka even while the switch is on
    SetGoldenBazookaActive(true);
    EXPECT_EQ(GetEquipPanelIcon(0), 29u);
    EXPECT_EQ(std::string(GetEquipDisplayName(0)), "Bazooka");

    StageWeaponPanelOwner(-1); // no panel open: the switches decide
    EXPECT_EQ(GetEquipPanelIcon(0), 402u);
    SetGoldenBazookaActive(false);
    EXPECT_EQ(GetEquipPanelIcon(0), 29u);

    StageWeaponPanelOwner(7); // not a side of the match: the plain rows, never a read past the sides
    EXPECT_EQ(GetEquipPanelIcon(0), 29u);
}

TEST_F(PanelMatch, UnknownRowsAndMissingTextsFallBack)
{
    EXPECT_EQ(PromptKey(78), "ERROR:Unknown equip ID <78>");
    EXPECT_EQ(std::string(GetEquipDisplayName(78)), "[unknown equip]");
    EXPECT_EQ(std::string(GetEquipDisplayName(0)), "Bazooka");
    EXPECT_EQ(std::string(GetEquipDescription(0)), "** EQUIP DESCRIPTION NOT FOUND ADD ME IN TWEAK FILES **");
    EXPECT_EQ(GetEquipPanelIcon(78), 0u);
    char small[8];
    FormatEquipPromptKey(0, small, sizeof(small));
    EXPECT_STREQ(small, "Gui.Wea") << "cut to the buffer";
    EXPECT_TRUE(IsEquipEnabledInCaverns(0)) << "no definition: enabled";
}

// Placements from a mounted file; descriptions and the cavern rule from mounted definitions.
class PanelFiles : public PanelMatch
{
protected:
    void SetUp() override
    {
        PanelMatch::SetUp();
        folder.Write("Scripts/Equip/MobileEquipInfo.txt",
                     "MobileEquipInfo = {\n"
                     "    Grenade = { PanelRow = 2; SortOrder = 3; }\n"
                     "    Shotgun = { PanelRow = 4; SortOrder = 10000; }\n"
                     "    Uzi = { PanelRow = 70000; SortOrder = 1; }\n"
                     "}\n");
        folder.Write("Scripts/Equip/Defaults.txt", "Defaults = { EnableInCaverns = true; Ingredients = { } }\n");
        folder.Write("Scripts/Equip/Jetpack.txt",
                     "Jetpack = { EnableInCaverns = false; Ingredients = { DescriptionLong = \"Gui.Jetpack.Long\"; } }\n");
        folder.Write("Scripts/Equip/Parachute.txt", "Parachute = { EnableInCaverns = \"maybe\"; }\n");
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(folder.path);
    }
    void TearDown() override
    {
        // The scratch placements go with the test, as a game's go with its flow.
        UnloadMobileEquipInfo();
        mount.reset();
        PanelMatch::TearDown();
    }
    GameTestKit::ScratchFolder folder;
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
};

TEST_F(PanelFiles, PlacementsGiveSortKeysAndRowsTheFileOmitsAreNotPlaced)
{
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    EXPECT_EQ(GetEquipPanelRow(1), 2u);
    EXPECT_EQ(GetEquipPanelSortKey(1), 23u);
    EXPECT_EQ(GetEquipPanelSortKey(5), 10000u) << "sort order 10000 whatever the row";
    EXPECT_EQ(GetEquipPanelSortKey(2), 10000u) << "omitted";
    EXPECT_EQ(GetEquipPanelRow(6), 0u) << "a row number past 16 bits is refused and the row kept";
    EXPECT_EQ(GetEquipPanelSortKey(6), 1u);
    EXPECT_NE(SchemeTestKit::Reports().find("70000"), std::string::npos) << SchemeTestKit::Reports();
    EXPECT_EQ(GetEquipPanelSortKey(78), 10000u);
}

// A second load in the process (a second game's boot) reads the placements afresh: a row the
// new file omits is no longer placed, and a refused value falls back to the start, not to the
// first file's value. A file that does not load changes nothing.
TEST_F(PanelFiles, ASecondLoadReadsThePlacementsAfresh)
{
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    ASSERT_EQ(GetEquipPanelSortKey(1), 23u);
    folder.Write("Scripts/Equip/Second.txt", "MobileEquipInfo = {\n"
                                             "    Shotgun = { PanelRow = 1; SortOrder = 2; }\n"
                                             "    Uzi = { PanelRow = -1; SortOrder = 5; }\n"
                                             "}\n");
    LoadMobileEquipInfo("scripts:/Scripts/Equip/Second.txt");
    EXPECT_EQ(GetEquipPanelRow(1), 0u) << "omitted by the second file";
    EXPECT_EQ(GetEquipPanelSortKey(1), 10000u);
    EXPECT_EQ(GetEquipPanelSortKey(5), 12u);
    EXPECT_EQ(GetEquipPanelRow(6), 0u);
    EXPECT_EQ(GetEquipPanelSortKey(6), 5u);
    LoadMobileEquipInfo("scripts:/Scripts/Equip/NoSuchFile.txt");
    EXPECT_EQ(GetEquipPanelSortKey(5), 12u) << "a file that does not load keeps the placements";
}

// Cleared placements are those of no load: a read after it that finds no file places nothing,
// whatever the file read before placed.
TEST_F(PanelFiles, AClearLeavesNoPlacementForAReadThatFindsNoFile)
{
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    ASSERT_EQ(GetEquipPanelSortKey(1), 23u);
    ASSERT_EQ(GetEquipPanelSortKey(6), 1u);
    UnloadMobileEquipInfo();
    LoadMobileEquipInfo("scripts:/Scripts/Equip/NoSuchFile.txt");
    for (const uint32_t row : {1u, 5u, 6u})
    {
        EXPECT_EQ(GetEquipPanelRow(row), 0u) << row;
        EXPECT_EQ(GetEquipPanelSortKey(row), kEquipPanelUnplaced) << row;
    }
}

TEST_F(PanelFiles, TheDescriptionAndTheCavernRuleComeFromTheDefinition)
{
    LoadEquipDefinitions();
    EXPECT_EQ(std::string(GetEquipDescription(7)), "Gui.Jetpack.Long") << "untranslated key";
    EXPECT_EQ(std::string(GetEquipDescription(14)), "** EQUIP DESCRIPTION NOT FOUND ADD ME IN TWEAK FILES **");
    EXPECT_FALSE(IsEquipEnabledInCaverns(7));
    EXPECT_TRUE(IsEquipEnabledInCaverns(8)) << "an unreadable value keeps true";
    EXPECT_TRUE(IsEquipEnabledInCaverns(14)) << "no file: no definition";
    UnloadEquipDefinitions();
}
} // namespace
