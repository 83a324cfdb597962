// The scheme option value maps as the scheme list loads them: from a data file of our own per
// case, then from the bundle's data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SchemeTestKit.h"
#include "Skurls/Schemes/SchemeOptions.h"

using SchemeTestKit::Parse;
using SchemeTestKit::Reports;
using SchemeTestKit::ScriptsMount;

namespace
{
// Fixture for the cases that write their own options file. SchemeOptions keeps its table in static
// state, so what one test loads would still be there for the next unless it is unloaded between
// them.
class SchemeOptionsTest : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the table is dropped while the folder and its
    // mount still exist.
    void TearDown() override { SchemeOptions::Unload(); }

    // The options file holds the statements; the table is read afresh.
    void LoadOptions(const std::string& statements)
    {
        // The statements go inside the SchemeOptions block, so a case spells out only its options.
        // Each call overwrites the previous file.
        folder.Write("Scripts/SchemeOptions_NX.txt", "SchemeOptions = {\n" + statements + "\n}\n");
        // Load does nothing while a table is held, so without this Unload a second call in the
        // same test would go on seeing the first file's maps.
        SchemeOptions::Unload();
        SchemeOptions::Load();
    }

    // Must stay declared before mount, which is built from folder.path. Members are destroyed in
    // reverse order, so the mount also goes before the folder it points into.
    GameTestKit::ScratchFolder folder;
    ScriptsMount mount{folder.path};
};

// Flattens a slot into one string so that a case can compare count, order, texts and values at
// once. Each entry becomes display/key=value, joined by single spaces: a bool entry shown as
// "Gui.Common.On" gives "Gui.Common.On/gui.common.on=1".
std::string Entries(SchemeOptionMapping mapping)
{
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    // Keeps a slot without a map apart from a map without entries, which would give an empty
    // string.
    if (map == nullptr)
        return "<empty>";
    std::string text;
    for (uint32_t i = 0; i < map->GetCount(); ++i)
        text += std::string(i ? " " : "") + map->GetDisplayString(i) + "/" + map->GetKey(i) + "=" +
                std::to_string(SchemeOptions::GetValueAt(mapping, static_cast<int32_t>(i)));
    return text;
}

// Two bare Option statements with no type and no enclosing braces, so each case can wrap them with
// a valid type, an unknown one or none.
const char* const kTurnTimes = R"(Option = { DisplayString = "Thirty"; Value = 30; }
        Option = { DisplayString = "Sixty"; Value = 60; })";

// One row of the table below: the statements to load, the slot to look at and the text Entries
// must give for it. The label is printed only on failure.
struct MapCase
{
    const char* label;
    std::string statements;
    SchemeOptionMapping mapping;
    std::string entries;
};
} // namespace

TEST_F(SchemeOptionsTest, EachOptionFillsItsSlotFromTheFile)
{
    // The FallDamage row has four children: type, Note and two Options. All but the type are
    // counted, which makes three entries. The Options fill from the front although Note stands
    // before them, so the spare entry "/=0" comes last. In the range rows, cutting off high bits
    // would turn 300 into 44 in a uint8 and 99999999999 into 1215752191 in a uint32; the expected
    // result is 0 for both.
    const MapCase cases[] = {
        {"a name in mixed case", std::string("tUrNtImE = { type = \"UINT8\"; ") + kTurnTimes + " }",
         kMapping_TurnTime, "Thirty/thirty=30 Sixty/sixty=60"},
        {"MineFuse names no mapping",
         "MineFuse = { type = \"uint8\"; Option = { DisplayString = \"1\"; Value = 1; } }",
         kMapping_MineFuseTime, "<empty>"},
        {"MineFuseTime does",
         "MineFuseTime = { type = \"uint8\"; Option = { DisplayString = \"1\"; Value = 1; } }",
         kMapping_MineFuseTime, "1/1=1"},
        {"a child that is no Option leaves an empty entry at the end",
         "FallDamage = { type = \"bool\"; Note = \"x\"; Option = { DisplayString = \"Gui.Common.On\"; Value "
         "= true; } "
         "Option = { DisplayString = \"Gui.Common.Off\"; Value = false; } }",
         kMapping_FallDamage, "Gui.Common.On/gui.common.on=1 Gui.Common.Off/gui.common.off=0 /=0"},
        {"no type: no map", std::string("TurnTime = { ") + kTurnTimes + " }", kMapping_TurnTime, "<empty>"},
        {"an unknown type: no map", std::string("TurnTime = { type = \"int8\"; ") + kTurnTimes + " }",
         kMapping_TurnTime, "<empty>"},
        {"a later option of the same name replaces the earlier",
         std::string("TurnTime = { type = \"uint8\"; ") + kTurnTimes +
             " } TurnTime = { type = \"uint8\"; Option = { DisplayString = \"Ten\"; Value = 10; } }",
         kMapping_TurnTime, "Ten/ten=10"},
        {"a later one without a type empties the slot",
         std::string("TurnTime = { type = \"uint8\"; ") + kTurnTimes +
             " } TurnTime = { Option = { DisplayString = \"Ten\"; Value = 10; } }",
         kMapping_TurnTime, "<empty>"},
        {"a missing DisplayString or Value leaves the text empty and the value 0",
         "RopeSwings = { type = \"uint8\"; Option = { Value = 4; } Option = { DisplayString = \"Five\"; } }",
         kMapping_RopeSwings, "/=4 Five/five=0"},
        {"a value too large for the type reads 0",
         "RopeSwings = { type = \"uint8\"; Option = { DisplayString = \"Lots\"; Value = 300; } }",
         kMapping_RopeSwings, "Lots/lots=0"},
        {"a value too large for 32 bits reads 0, not its low bits",
         "SkurlHealth = { type = \"uint32\"; Option = { DisplayString = \"Vast\"; Value = 99999999999; } "
         "Option = { DisplayString = \"Most\"; Value = 4294967295; } }",
         kMapping_SkurlHealth, "Vast/vast=0 Most/most=4294967295"},
        {"the creature health holds 32 bits",
         "SkurlHealth = { type = \"uint32\"; Option = { DisplayString = \"Huge\"; Value = 100000; } }",
         kMapping_SkurlHealth, "Huge/huge=100000"},
    };
    for (const MapCase& c : cases)
    {
        LoadOptions(c.statements);
        EXPECT_EQ(Entries(c.mapping), c.entries) << c.label;
    }
}

// Readers take slot 6 as 32-bit values and the switches as truth values: a map of another type
// would be read as something it is not, so the slot stays empty and the reason is logged.
TEST_F(SchemeOptionsTest, AMapOfAnotherTypeThanItsReadersTakeIsDropped)
{
    // The one acceptable option stands last in the file, so the test also shows that a dropped map
    // doesn't stop the options after it from loading.
    LoadOptions(
        "SkurlHealth = { type = \"uint8\"; Option = { DisplayString = \"100\"; Value = 100; } }\n"
        "FallDamage = { type = \"uint32\"; Option = { DisplayString = \"Gui.Common.On\"; Value = 1; } }\n"
        "TurnTime = { type = \"float32\"; Option = { DisplayString = \"30\"; Value = 30.0; } }\n"
        "RopeSwings = { type = \"uint8\"; Option = { DisplayString = \"3\"; Value = 3; } }");
    EXPECT_EQ(SchemeOptions::GetMap(kMapping_SkurlHealth), nullptr);
    EXPECT_EQ(SchemeOptions::GetSkurlHealthMap(), nullptr);
    // The declared type decides, not the value: a 1 would serve as a truth value, yet the uint32
    // map is still refused.
    EXPECT_EQ(SchemeOptions::GetFallDamageMap(), nullptr);
    EXPECT_EQ(SchemeOptions::GetTurnTimeMap(), nullptr);
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(SchemeOptions::GetRopeSwingsMap(), nullptr);
    EXPECT_EQ(SchemeOptions::GetRopeSwingsMap()->GetValue(0), 3);
    const std::string log = Reports();
    EXPECT_NE(log.find("scheme option SkurlHealth declares \"uint8\" values, its readers take \"uint32\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("scheme option FallDamage declares \"uint32\""), std::string::npos);
    EXPECT_NE(log.find("scheme option TurnTime declares \"float32\""), std::string::npos);
}

// The map an option builds: one entry per child but the type, whether the type comes first or
// last, for every type.
TEST_F(SchemeOptionsTest, ThreeOptionsGiveThreeEntriesWhereverTheTypeStands)
{
    struct TypeCase
    {
        const char* type;
        const char* values[3];
        SchemeValueType made;
    };
    // float32 is valid here although the loader drops such a map for TurnTime: this test calls
    // BuildMap directly, with no slot whose readers expect a type.
    const TypeCase types[] = {
        {"uint8", {"1", "2", "3"}, kSchemeValue_Uint8},
        {"uint32", {"70000", "2", "3"}, kSchemeValue_Uint32},
        {"float32", {"0.5", "1.25", "3.0"}, kSchemeValue_Float},
        {"bool", {"true", "false", "TRUE"}, kSchemeValue_Bool},
    };
    for (const TypeCase& c : types)
    {
        std::string options;
        for (int i = 0; i < 3; ++i)
            options += std::string("Option = { DisplayString = \"Choice") + std::to_string(i) +
                       "\"; Value = " + c.values[i] + "; } ";
        const std::string type = std::string("type = \"") + c.type + "\"; ";
        // With the type last, the builder meets all three options before the statement that says
        // how to store them. Both orders have four children and must give three entries.
        for (const std::string& body : {type + options, options + type})
        {
            HuxPtr<HuxScript::Datum> option = Parse("Any = { " + body + "}");
            ASSERT_TRUE(option);
            // The caller owns the map returned here. It isn't placed in the shared table, so it
            // needs no Unload.
            const std::unique_ptr<ValueMapBase> map = SchemeOptions::BuildMap(option);
            ASSERT_NE(map, nullptr) << c.type;
            EXPECT_EQ(map->GetCount(), 3u) << body;
            EXPECT_EQ(map->GetValueType(), c.made);
            EXPECT_STREQ(map->GetKey(2), "choice2");
            // 0 is the tag of an entry that exists; an index past the end answers 255, as the
            // lookup test checks.
            for (uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(map->GetTag(i), 0u);
        }
    }
    // The values are written as whole numbers, 30 and 60, so this shows that they are converted
    // when the map holds floats.
    HuxPtr<HuxScript::Datum> option = Parse(std::string("Any = { type = \"float32\"; ") + kTurnTimes + " }");
    const std::unique_ptr<ValueMapBase> floats = SchemeOptions::BuildMap(option);
    ASSERT_NE(floats, nullptr);
    const float expected = 60.0f;
    // The base class doesn't expose a typed value, hence the downcast. It is valid only because
    // the text declares float32; for another type it would be undefined behaviour.
    const float read = static_cast<const ValueMap<float>&>(*floats).GetValue(1);
    // Compares the stored bits: 60.0f is 0x42700000, while an integer 60 copied in unconverted
    // would be 0x0000003C.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof(float)), 0);
}

TEST_F(SchemeOptionsTest, LookupsTakeTheFirstMatchAndAnswerNothingPastTheEnd)
{
    // Entries 0 and 1 share the key "short" with values 20 and 25; entries 0 and 2 share the value
    // 20. Both lookup directions therefore have a duplicate to choose from.
    LoadOptions("TurnTime = { type = \"uint8\";\n"
                "  Option = { DisplayString = \"Short\"; Value = 20; }\n"
                "  Option = { DisplayString = \"SHORT\"; Value = 25; }\n"
                "  Option = { DisplayString = \"Brief\"; Value = 20; } }");
    uint32_t value = 0;
    EXPECT_TRUE(SchemeOptions::FindValueOfKey(kMapping_TurnTime, "short", &value));
    EXPECT_EQ(value, 20u); // the second "short" key is never reached
    EXPECT_FALSE(SchemeOptions::FindValueOfKey(kMapping_TurnTime, "Short", &value)); // readers lower-case
    EXPECT_STREQ(SchemeOptions::FindKeyOfValue(kMapping_TurnTime, 20), "short");
    // 276 has 20 as its low byte, so a comparison narrowed to the map's uint8 would wrongly find
    // "short".
    EXPECT_EQ(SchemeOptions::FindKeyOfValue(kMapping_TurnTime, 20 + 256), nullptr); // all 32 bits compared
    EXPECT_EQ(SchemeOptions::FindKeyOfValue(kMapping_TurnTime, 99), nullptr);

    const ValueMapBase* map = SchemeOptions::GetTurnTimeMap();
    ASSERT_NE(map, nullptr);
    // Three entries make 3 the first index past the end. The texts answer null there, unlike an
    // entry with a missing DisplayString, whose text is empty.
    EXPECT_EQ(map->GetDisplayString(3), nullptr);
    EXPECT_EQ(map->GetKey(3), nullptr);
    EXPECT_EQ(map->GetTag(3), 255u);
    EXPECT_EQ(map->GetTag(2), 0u);
    EXPECT_EQ(SchemeOptions::GetValueAt(kMapping_TurnTime, 2), 20u);
    // 0 is also a legal stored value, so a caller can't tell from it alone that the index was out
    // of range.
    EXPECT_EQ(SchemeOptions::GetValueAt(kMapping_TurnTime, 3), 0u);
    // The index is signed, so negative positions must be turned away as well as those past the
    // end.
    EXPECT_EQ(SchemeOptions::GetValueAt(kMapping_TurnTime, -1), 0u);
    // An empty slot reads as a map without entries.
    EXPECT_EQ(SchemeOptions::GetValueAt(kMapping_RoundTimer, 0), 0u);
    EXPECT_FALSE(SchemeOptions::FindValueOfKey(kMapping_RoundTimer, "", &value));
}

TEST_F(SchemeOptionsTest, TheFileIsReadOnceUntilUnloaded)
{
    LoadOptions(std::string("TurnTime = { type = \"uint8\"; ") + kTurnTimes + " }");
    // Replaces the file behind a loaded table, so the next Load would empty the TurnTime slot if
    // it read the file again.
    folder.Write("Scripts/SchemeOptions_NX.txt", "SchemeOptions = { }");
    SchemeOptions::Load();
    EXPECT_NE(SchemeOptions::GetTurnTimeMap(), nullptr);
    SchemeOptions::Unload();
    EXPECT_FALSE(SchemeOptions::IsLoaded());
    EXPECT_EQ(SchemeOptions::GetTurnTimeMap(), nullptr);
    SchemeOptions::Load();
    // IsLoaded tells that the file was read, not that any slot has a map: the block is empty here
    // and the getter still answers null.
    EXPECT_TRUE(SchemeOptions::IsLoaded());
    EXPECT_EQ(SchemeOptions::GetTurnTimeMap(), nullptr);
}

TEST_F(SchemeOptionsTest, MappingNamesAndTheirTextForm)
{
    EXPECT_EQ(SchemeOptions::FindMapping("turntime"), kMapping_TurnTime);
    EXPECT_EQ(SchemeOptions::FindMapping("FORTEXTRASENABLED"), kMapping_FortExtrasEnabled);
    // The getter is called GetMineFuseMap, but the data file must use the mapping's name,
    // MineFuseTime. Names that aren't found give kMappingCount.
    EXPECT_EQ(SchemeOptions::FindMapping("MineFuse"), kMappingCount);
    // GetMappingName returns names with the kMapping_ prefix and FindMapping refuses it, so the
    // prefix has to be removed before a name is passed back.
    EXPECT_EQ(SchemeOptions::FindMapping("kMapping_TurnTime"), kMappingCount);
    EXPECT_EQ(SchemeOptions::FindMapping(nullptr), 43u);
    EXPECT_STREQ(SchemeOptions::GetMappingName(18), "kMapping_MineFuseTime");
    EXPECT_STREQ(SchemeOptions::GetMappingName(42), "kMapping_FortExtrasEnabled");
    EXPECT_STREQ(SchemeOptions::GetMappingName(43), "Unknown");
    EXPECT_STREQ(SchemeOptions::GetMappingName(0xFFFFFFFFu), "Unknown");
}

// The slots in their fixed order, each with its name, the type its readers take and its own
// map getter: the lobby sends positions into these maps and the data file names them.
TEST(SchemeOptionsDataTest, EverySlotHasItsNameTypeAndGetter)
{
    constexpr SchemeValueType u8 = kSchemeValue_Uint8;
    constexpr SchemeValueType u32 = kSchemeValue_Uint32;
    constexpr SchemeValueType on = kSchemeValue_Bool;
    ScriptsMount mount(SchemeTestKit::BundleScripts());
    // This test has no fixture, so it clears any table held from elsewhere before loading and
    // unloads at its own end.
    SchemeOptions::Unload();
    SchemeOptions::Load();
    // The getters run while this array is initialised, so Load must come first and the pointers
    // hold only until Unload. SLOT(MineFuseTime, MineFuse, u8) becomes {"MineFuseTime", u8,
    // SchemeOptions::GetMineFuseMap()}; the second argument exists because getter and mapping
    // names can differ.
    const struct
    {
        const char* name;
        SchemeValueType type;
        const ValueMapBase* got;
    } slots[kMappingCount] = {
#define SLOT(name, getter, type) {#name, type, SchemeOptions::Get##getter##Map()}
        SLOT(TurnTime, TurnTime, u8),
        SLOT(RoundTimer, RoundTimer, u8),
        SLOT(NumberOfRounds, NumberOfRounds, u8),
        SLOT(RetreatTime, RetreatTime, u8),
        SLOT(HotseatTime, HotseatTime, u8),
        SLOT(RopeRetreatTime, RopeRetreatTime, u8),
        SLOT(SkurlHealth, SkurlHealth, u32),
        SLOT(EnableSkurlSelect, EnableSkurlSelect, on),
        SLOT(TeleportIn, TeleportIn, on),
        SLOT(ArtilleryMode, ArtilleryMode, on),
        SLOT(FallDamage, FallDamage, on),
        SLOT(GirderRestriction, GirderRestriction, on),
        SLOT(JetpackFuel, JetpackFuel, u8),
        SLOT(RopeSwings, RopeSwings, u8),
        SLOT(IndestructibleLand, IndestructibleLand, on),
        SLOT(Replays, Replays, on),
        SLOT(NumberOfMines, NumberOfMines, u8),
        SLOT(DudMines, DudMines, on),
        SLOT(MineFuseTime, MineFuse, u8),
        SLOT(NumberOfOilDrums, NumberOfOilDrums, u8),
        SLOT(NumberOfElectromagnets, NumberOfElectromagnets, u8),
        SLOT(NumberOfSentryGuns, NumberOfSentryGuns, u8),
        SLOT(NumberOfVehicles, NumberOfVehicles, u8),
        SLOT(NumberOfStaticGuns, NumberOfStaticGuns, u8),
        SLOT(NumberOfAntiTankMines, NumberOfAntiTankMines, u8),
        SLOT(WeaponPercentage, WeaponPercentage, u8),
        SLOT(UtilityPercentage, UtilityPercentage, u8),
        SLOT(HealthPercentage, HealthPercentage, u8),
        SLOT(HealthValue, HealthValue, u8),
        SLOT(CraftPercentage, CraftPercentage, u8),
        SLOT(CraftValue, CraftValue, u8),
        SLOT(VehiclePercentage, VehiclePercentage, u8),
        SLOT(Ammo, Ammo, u8),
        SLOT(Delay, Delay, u8),
        SLOT(CraftingEnabled, CraftingEnabled, on),
        SLOT(StartingSpecialSauce, StartingSpecialSauce, u8),
        SLOT(StartingDonkeyPaste, StartingDonkeyPaste, u8),
        SLOT(StartingBananaBombSeeds, StartingBananaBombSeeds, u8),
        SLOT(StartingTearsOfASkurl, StartingTearsOfASkurl, u8),
        SLOT(CanDrop, CanDrop, on),
        SLOT(FortAltCrateDropEnabled, FortAltCrateDropEnabled, on),
        SLOT(FortVehicleEnabled, FortVehicleEnabled, on),
        SLOT(FortExtrasEnabled, FortExtrasEnabled, on),
#undef SLOT
    };
    // A row's position is its slot number, so swapping two mappings in the enum without changing
    // this table fails on the name checks.
    for (uint32_t m = 0; m < kMappingCount; ++m)
    {
        const auto mapping = static_cast<SchemeOptionMapping>(m);
        EXPECT_EQ(std::string(SchemeOptions::GetMappingName(m)), std::string("kMapping_") + slots[m].name) << m;
        EXPECT_EQ(SchemeOptions::FindMapping(slots[m].name), mapping) << slots[m].name;
        EXPECT_EQ(SchemeOptions::GetValueType(mapping), slots[m].type) << slots[m].name;
        // Checked separately because two null pointers would pass the equality below.
        EXPECT_NE(slots[m].got, nullptr) << slots[m].name;
        EXPECT_EQ(slots[m].got, SchemeOptions::GetMap(mapping)) << slots[m].name;
    }
    SchemeOptions::Unload();
}

// Checks the shipped data rather than the loader: a slot left out, a wrong type or a stray child
// in an option shows up here.
TEST(SchemeOptionsDataTest, OurDataFillsEverySlotInItsTypeWithoutALogLine)
{
    ScriptsMount mount(SchemeTestKit::BundleScripts());
    SchemeOptions::Unload();
    SchemeOptions::Load();
    for (uint32_t m = 0; m < kMappingCount; ++m)
    {
        const auto mapping = static_cast<SchemeOptionMapping>(m);
        const ValueMapBase* map = SchemeOptions::GetMap(mapping);
        ASSERT_NE(map, nullptr) << SchemeOptions::GetMappingName(m);
        // More than one entry, so that each option offers a choice.
        EXPECT_GT(map->GetCount(), 1u) << SchemeOptions::GetMappingName(m);
        EXPECT_EQ(map->GetValueType(), SchemeOptions::GetValueType(mapping));
        // A child that isn't an Option, or an Option without DisplayString, leaves an entry with
        // an empty key, which this loop finds.
        for (uint32_t i = 0; i < map->GetCount(); ++i)
            EXPECT_NE(std::string(map->GetKey(i)), "") << SchemeOptions::GetMappingName(m);
    }
    uint32_t on = 0;
    // The key is the lower-cased display text, and a true switch reads as 1 through the 32-bit
    // lookup.
    EXPECT_TRUE(SchemeOptions::FindValueOfKey(kMapping_FortExtrasEnabled, "gui.common.on", &on));
    EXPECT_EQ(on, 1u);
    EXPECT_EQ(Reports(), "");
    SchemeOptions::Unload();
}
