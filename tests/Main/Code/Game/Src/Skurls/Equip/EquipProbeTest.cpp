// Equipment data met the way hostile or careless files and callers meet it: placement values
// that do not fit 16 bits, row files that are empty or not sections, a registry reset while it
// holds datums, names with bytes no row name has, and lookups past the table.
#include <gtest/gtest.h>

#include <string>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "XBase/HuxPtr.h"

namespace
{
struct PlacementCase
{
    const char* value;
    uint16_t row; // the panel row the file leaves (the key is refused and the start value kept)
};

class EquipProbe : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(GetEquipDefinitionLoadCount(), 0) << "no load held by an earlier test"; }
    void TearDown() override
    {
        while (GetEquipDefinitionLoadCount() > 0)
            UnloadEquipDefinitions();
        UnloadMobileEquipInfo();
        mount.reset();
    }
    void Mount() { mount = std::make_unique<SchemeTestKit::ScriptsMount>(folder.path); }

    GameTestKit::ScratchFolder folder;
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
};

// Rows 40..45 each take one hostile panel row; their sort order 4 shows the row was read.
TEST_F(EquipProbe, PanelRowsThatDoNotFitSixteenBitsLeaveTheRowAndAreReported)
{
    const PlacementCase cases[] = {
        {"-1", 0}, {"65536", 0}, {"4294967296", 0}, {"65535", 65535}, {"\"seven\"", 0}, {"0", 0},
    };
    std::string text = "MobileEquipInfo = {\n";
    for (uint32_t i = 0; i < std::size(cases); ++i)
        text += std::string(GetEquipName(40 + i)) + " = { PanelRow = " + cases[i].value + "; SortOrder = 4; }\n";
    text += "}\n";
    folder.Write("Scripts/Equip/MobileEquipInfo.txt", text);
    Mount();
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(GetEquipPanelRow(40 + i), cases[i].row) << cases[i].value;
        EXPECT_EQ(GetEquipPanelSortKey(40 + i), uint16_t(4 + 10u * cases[i].row)) << cases[i].value;
    }
    EXPECT_NE(SchemeTestKit::Reports().find("65536"), std::string::npos) << SchemeTestKit::Reports();
}

// A row file with nothing in it, one holding a bare key, and one the defaults cannot be merged
// into as a section: each row keeps whatever the file gave and the rest still load and number.
TEST_F(EquipProbe, EmptyAndBareRowFilesNeitherStopTheLoadNorUpsetTheNumbering)
{
    folder.Write("Scripts/Equip/Defaults.txt", "Defaults = { EnableInCaverns = true; Poser = { Anim = \"Idle\"; } }\n");
    folder.Write("Scripts/Equip/Bazooka.txt", "");
    folder.Write("Scripts/Equip/Grenade.txt", "Grenade = 3;\n");
    folder.Write("Scripts/Equip/ClusterBomb.txt", "ClusterBomb = { Poser = 4; }\n");
    folder.Write("Scripts/Equip/Shotgun.txt", "Shotgun = { }\n");
    Mount();
    LoadEquipDefinitions();
    const HuxScript::Datum* shotgun = GetEquipDatum(5);
    ASSERT_NE(shotgun, nullptr);
    EXPECT_STREQ(shotgun->GetName().GetText(), "Shotgun");
    ASSERT_NE(shotgun->Find("Poser"), nullptr) << "the default pose is inherited";
    EXPECT_NE(DefinitionRegistry::GetId(shotgun), 0u);
    EXPECT_NE(DefinitionRegistry::GetId(shotgun->Find("Poser")), 0u);
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        const HuxScript::Datum* definition = GetEquipDatum(row);
        if (definition == nullptr)
            continue;
        EXPECT_STREQ(definition->GetName().GetText(), GetEquipName(row)) << row;
        EXPECT_EQ(DefinitionRegistry::GetDefinition(DefinitionRegistry::GetId(definition)), definition) << row;
    }
    UnloadEquipDefinitions();
    EXPECT_EQ(GetEquipDatum(5), nullptr);
    EXPECT_EQ(DefinitionRegistry::GetId(shotgun), 0u) << "the registry let go with the last unload";
}

TEST_F(EquipProbe, DatumsPastTheTableAreNoneWhetherLoadedOrNot)
{
    for (const uint32_t index : {kEquipCount, kEquipCount + 1, 0xFFFFFFFFu})
        EXPECT_EQ(GetEquipDatum(index), nullptr) << index;
    folder.Write("Scripts/Equip/Defaults.txt", "Defaults = { }\n");
    Mount();
    LoadEquipDefinitions();
    for (const uint32_t index : {kEquipCount, kEquipCount + 1, 0xFFFFFFFFu})
        EXPECT_EQ(GetEquipDatum(index), nullptr) << index;
}

// A reset and a shutdown each release every datum the registry held, however it was numbered.
TEST(EquipProbeRegistry, AResetReleasesEveryReferenceItsRegistrationsTook)
{
    HuxScript::InitialiseDatums();
    {
        const HuxPtr<HuxScript::Datum> datum = SchemeTestKit::Parse("D = { K = 1; }");
        const uint32_t alone = datum->AddRef() - 1;
        datum->Release();
        DefinitionRegistry::Reset();
        DefinitionRegistry::Register(datum.Get());
        DefinitionRegistry::Register(datum.Get()); // a repeat: a second id, a second pair
        EXPECT_EQ(DefinitionRegistry::GetId(datum.Get()), 1u);
        EXPECT_EQ(DefinitionRegistry::GetDefinition(2), datum.Get());
        DefinitionRegistry::Reset();
        EXPECT_EQ(datum->AddRef() - 1, alone);
        datum->Release();
        EXPECT_EQ(DefinitionRegistry::GetDefinition(1), nullptr);
        EXPECT_EQ(DefinitionRegistry::GetDefinition(2), nullptr);
        EXPECT_EQ(DefinitionRegistry::GetId(nullptr), 0u);
        EXPECT_EQ(DefinitionRegistry::GetDefinition(0), nullptr);

        DefinitionRegistry::Register(datum.Get());
        DefinitionRegistry::Shutdown();
        EXPECT_EQ(datum->AddRef() - 1, alone);
        datum->Release();
        EXPECT_EQ(DefinitionRegistry::GetId(datum.Get()), 0u) << "a lookup after the shutdown finds nothing";
        EXPECT_EQ(DefinitionRegistry::GetDefinition(1), nullptr);
        DefinitionRegistry::Reset();
    }
    HuxScript::ShutdownDatums();
}

// The trie folds case and treats separators alike; bytes outside its alphabet find no row.
TEST(EquipProbeNames, NamesWithBytesNoRowBearsFindNothing)
{
    const std::string longName(100000, 'B');
    const char* const misses[] = {"Bazooka\xff", "\xc3\xa9", "Baz\tooka", "Bazooka\n", longName.c_str(), "Ba zooka"};
    for (const char* name : misses)
        EXPECT_EQ(GetEquipIndex(name), kEquipCount) << name;
    EXPECT_EQ(GetEquipIndex(nullptr), kEquipCount);
    EXPECT_EQ(GetEquipIndex(GetEquipName(kEquipCount - 1)), kEquipCount - 1);
}
} // namespace
