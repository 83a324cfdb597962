// The crate contents table and the weighted draw: which value of the logical random numbers
// picks which content, the quantities a range gives, how many numbers a draw takes, and the
// content lists read from a crate type's section.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/CrateContents.h"
#include "Skurls/Equip/CrateDesc.h"
#include "XApp/LogicalRandom.h"

namespace
{
// These are content indexes, not equipment indexes: the table below maps content 1 to equipment
// 22, so the two numberings can't be swapped.
constexpr uint32_t kBazooka = 0, kGrenade = 2, kNinjaRope = 29;

struct Weighted
{
    uint32_t content, weight, min, max;
};

// Builds the list through its public setters, in row order. Nothing here checks that min is below
// max, so a case can hand over a range written backwards.
CrateContentList Make(const std::vector<Weighted>& rows)
{
    CrateContentList list;
    for (const Weighted& row : rows)
    {
        list.SetWeight(row.content, row.weight);
        list.SetQuantityRange(row.content, row.min, row.max);
    }
    return list;
}

TEST(CrateContentsTest, TheTableNamesItsSixtyFourContentsExactlyWithTheirEquipmentAndVehicles)
{
    struct Case
    {
        const char* name;
        int32_t content;
        uint32_t equipment, vehicle;
    };
    // In these rows equipment 50 goes with contents that hand over no equipment, such as
    // SkurlHealth and Tank, and vehicle 0 means no vehicle. The last two rows show that a name
    // must match in case and in length: "bazooka" and "Tank " both give -1.
    const Case cases[] = {
        {"Bazooka", 0, 0, 0},          {"HomingMissile", 1, 22, 0},    {"PLACEHOLDER", 13, 50, 0},
        {"ElectroMagnet", 35, 13, 0},  {"SkurlHealth", 36, 50, 0},     {"W1Rocket", 42, 35, 0},
        {"Tank", 45, 50, 1},           {"Helicopter", 46, 50, 2},      {"Mech", 47, 50, 3},
        {"RocketLeagueCar", 48, 50, 0}, {"DrillBoat", 49, 50, 8},      {"Minigun", 50, 36, 0},
        {"Kamikaze", 63, 49, 0},       {"bazooka", -1, 50, 0},         {"Tank ", -1, 50, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FindCrateContent(c.name), c.content) << c.name;
        // A name that isn't found has no index to look up: -1 cast to unsigned would be
        // 4294967295, far past the table.
        if (c.content < 0)
            continue;
        EXPECT_EQ(GetContentEquipment(uint32_t(c.content)), c.equipment) << c.name;
        EXPECT_EQ(GetContentVehicleType(uint32_t(c.content)), c.vehicle) << c.name;
    }
    // The contents run from 0 to 63, so 64 is the first index outside and gets the same answers as
    // a content with no equipment and no vehicle.
    EXPECT_EQ(GetContentEquipment(64), 50u) << "past the table";
    EXPECT_EQ(GetContentVehicleType(64), 0u);
    EXPECT_EQ(FindCrateContent(nullptr), -1);
}

// Each case replays the draw's own numbers from the same seed: the content and quantity the
// case's rule expects for them, and the generator left where that many draws leave it.
TEST(CrateContentsTest, ADrawPicksTheContentWhoseClosedSpanHoldsTheValueAndAQuantityFromItsRange)
{
    struct Case
    {
        const char* what;
        std::vector<Weighted> rows;
        uint32_t total;
        // The content for the value r, and how the quantity follows (null: the one value min).
        std::function<uint32_t(uint32_t)> content;
        // The range the replay works with, not always the row's own: for the row written
        // backwards, 5..2, the case states 5 and 5, so the replay expects 5 and takes no second
        // number.
        uint32_t min, max;
    };
    // The first span is closed at its weight, so it holds one value more than the weight says.
    // With weights 10 and 10 the values 0..10 are the first content's and 11..19 the second's;
    // with 1 and 1 the values are 0 and 1 and the second content is never reached.
    const Case cases[] = {
        {"two of weight 1: the first takes both values", {{kBazooka, 1, 1, 1}, {kGrenade, 1, 1, 1}}, 2,
         [](uint32_t) { return kBazooka; }, 1, 1},
        {"two of 10: the first takes 0..10, the second 11..19",
         {{kBazooka, 10, 1, 1}, {kGrenade, 10, 1, 1}}, 20,
         [](uint32_t r) { return r <= 10 ? kBazooka : kGrenade; }, 1, 1},
        {"a range of 2..4 gives 2 or 3", {{kNinjaRope, 5, 2, 4}}, 5, [](uint32_t) { return kNinjaRope; }, 2, 4},
        {"a range of 3..3 gives 3 with one draw", {{kGrenade, 5, 3, 3}}, 5, [](uint32_t) { return kGrenade; }, 3, 3},
        {"an empty list gives content 0 with its range", {{kBazooka, 0, 2, 5}}, 0,
         [](uint32_t) { return kBazooka; }, 2, 5},
        {"a range written backwards reads its minimum", {{kGrenade, 3, 5, 2}}, 3,
         [](uint32_t) { return kGrenade; }, 5, 5},
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 60; ++seed)
        {
            // Made afresh for each seed, so nothing a draw might leave in the list reaches the
            // next one.
            CrateContentList list = Make(c.rows);
            ASSERT_EQ(list.GetTotalWeight(), c.total) << c.what;
            LogicalRandom::Seed(seed);
            // The replay must take its numbers in the draw's order: first the content's, then the
            // quantity's, and the second only when the range is wider than one value. Any other
            // order would compare different numbers of the sequence.
            const uint32_t r = LogicalRandom::GetInt(c.total);
            const uint32_t quantity = c.max > c.min ? c.min + LogicalRandom::GetInt(c.max - c.min) : c.min;
            // One number more, read as a probe of where the generator stands. If the draw took one
            // too many or too few, the probe after the real draw would differ.
            const uint32_t after = LogicalRandom::GetUint();
            LogicalRandom::Seed(seed);
            const CrateContentList::Drawn drawn = list.Draw();
            EXPECT_EQ(drawn.content, c.content(r)) << c.what << ", r " << r;
            EXPECT_EQ(drawn.quantity, quantity) << c.what;
            EXPECT_GE(drawn.quantity, c.min) << c.what;
            EXPECT_TRUE(c.max <= c.min || drawn.quantity < c.max) << c.what << ": max itself never comes";
            EXPECT_EQ(LogicalRandom::GetUint(), after) << c.what << ": the draw takes its numbers only";
        }
}

TEST(CrateContentsTest, TheTotalHoldsAtTheLargestCountAndACopyIsRecounted)
{
    // The sum is 0x100000010, which doesn't fit in 32 bits. The total stops at 0xFFFFFFFF instead
    // of wrapping.
    CrateContentList list = Make({{kBazooka, 0xFFFFFFF0u, 1, 1}, {kGrenade, 0x20u, 1, 1}});
    EXPECT_EQ(list.GetTotalWeight(), 0xFFFFFFFFu) << "a wrapped 0x10 would hide the grenade's weight";
    CrateContentList copy;
    copy = list;
    // The total has to be summed again from the weights here: taking 0x20 off the capped total
    // would give 0xFFFFFFDF, not the 0xFFFFFFF0 of the weight that is left.
    copy.SetWeight(kGrenade, 0);
    EXPECT_EQ(copy.GetTotalWeight(), 0xFFFFFFF0u);
    EXPECT_EQ(list.GetTotalWeight(), 0xFFFFFFFFu) << "the original keeps its own";
    list.Reset();
    EXPECT_EQ(list.GetTotalWeight(), 0u);
    EXPECT_EQ(list.GetMinQuantity(kBazooka), 1u) << "a reset keeps the ranges";
    // Both setters are tried with the first index past the table; neither may write, as it would
    // land beyond the arrays.
    list.SetWeight(64, 9);
    list.SetQuantityRange(64, 4, 5);
    EXPECT_EQ(list.GetTotalWeight(), 0u) << "a content past the table is ignored";
    EXPECT_EQ(list.GetWeight(64), 0u);
}

TEST(CrateContentsTest, ATypeSectionGivesItsWeightsAndTheRangesOfTheCraftLevel)
{
    // The text holds one of each awkward entry: a name in the wrong case, a name given twice and a
    // name that is no content. Few, Some and Lots each give a range to a different set of names.
    const char* text = "Crates = { WeaponCrate = { Weightings = { Bazooka = 4; bazooka = 9; Grenade = 2; Grenade = 7; Nope = 3; }"
                       " Frequency = { Few = { Bazooka = { Min = 1; Max = 2; } }"
                       " Some = { Bazooka = { Min = 3; Max = 6; } Nope = { Min = 9; Max = 9; } }"
                       " Lots = { Grenade = { Min = 5; Max = 8; } } } } }";
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    HuxPtr<HuxScript::Datum> file = SchemeTestKit::Parse(text);
    const HuxScript::Datum* section = file->Find("WeaponCrate");
    ASSERT_NE(section, nullptr);
    struct Case
    {
        uint32_t craft;
        uint32_t bazookaMin, bazookaMax, grenadeMin, grenadeMax;
    };
    // Craft levels 0, 1 and 2 read Few, Some and Lots; level 3 matches none of them. A content the
    // chosen section doesn't name keeps the range 1..1, as the grenade does at level 0.
    for (const Case& c : {Case{0, 1, 2, 1, 1}, Case{1, 3, 6, 1, 1}, Case{2, 1, 1, 5, 8}, Case{3, 1, 1, 1, 1}})
    {
        CrateContentList list;
        list.Load(section, c.craft);
        EXPECT_EQ(list.GetWeight(kBazooka), 4u) << "the lower-case name is no content";
        EXPECT_EQ(list.GetWeight(kGrenade), 7u) << "the last of a name wins";
        // 4 for Bazooka and 7 for the last Grenade; the 9 of "bazooka", the earlier 2 and the 3 of
        // "Nope" add nothing.
        EXPECT_EQ(list.GetTotalWeight(), 11u);
        EXPECT_EQ(list.GetMinQuantity(kBazooka), c.bazookaMin) << "craft " << c.craft;
        EXPECT_EQ(list.GetMaxQuantity(kBazooka), c.bazookaMax) << "craft " << c.craft;
        EXPECT_EQ(list.GetMinQuantity(kGrenade), c.grenadeMin) << "craft " << c.craft;
        EXPECT_EQ(list.GetMaxQuantity(kGrenade), c.grenadeMax) << "craft " << c.craft;
    }
    CrateContentList none;
    none.Load(nullptr, 1);
    EXPECT_EQ(none.GetTotalWeight(), 0u) << "no section, an empty list";
}
TEST(CrateContentsTest, TheTuningKeepsTheLowByteOfHealthAndPrefixesTheTypesSounds)
{
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    HuxPtr<HuxScript::Datum> file = SchemeTestKit::Parse(
        "Crates = { Health = 300; ExplosionParticleName = \"Big\"; ExplosionParticleName_NX = \"Small\";"
        " LimitDamage = \"true\"; DegradeDamage = \"yes\"; PickupRadius = 24.5;"
        " HealthCrate = { Sounds = { Collect = \"CrateCollect\"; } } }");
    CrateDesc desc;
    desc.ReadShared(file.Get());
    // 300 is 0x12C, and its low byte 0x2C is 44.
    EXPECT_EQ(desc.health, 44u) << "300 keeps its low byte";
    EXPECT_STREQ(desc.explosionParticleName, "Small") << "the optional name wins when present";
    EXPECT_TRUE(desc.limitDamage);
    EXPECT_FALSE(desc.degradeDamage) << "only the text true is true";
    EXPECT_FLOAT_EQ(desc.pickupRadius, 24.5f);
    EXPECT_FLOAT_EQ(desc.mass, 0.0f) << "a missing key reads 0";
    // Reads the type's own section over the same description, after the shared keys. Type 3 is the
    // HealthCrate section, whose sound name gets the folder put in front.
    desc.ReadType(file.Get(), 3);
    EXPECT_STREQ(desc.typeName, "HealthCrate");
    EXPECT_EQ(desc.maskId, 22u);
    EXPECT_STREQ(desc.sounds[CrateDesc::kSound_Collect], "Skurls/Weapons/CrateCollect");
    EXPECT_TRUE(desc.sounds[CrateDesc::kSound_Impact].IsEmpty()) << "no name, no sound";
}
// An interest key names its level in any case; a missing one is no interest (2), while a text
// naming none of the levels is the highest.
TEST(CrateContentsTest, TheInterestKeysReadTheirLevelsAndAMissingOneReadsNone)
{
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    HuxPtr<HuxScript::Datum> file =
        SchemeTestKit::Parse("Crates = { Interest = { Spawning = \"veryhigh\"; Exploding = \"Max\"; } }");
    CrateDesc desc;
    desc.ReadShared(file.Get());
    EXPECT_EQ(desc.spawningInterest, 10);
    // The text has no Collecting key, so this level comes from the missing-key rule and not from a
    // default in the data.
    EXPECT_EQ(desc.collectingInterest, 2) << "missing";
    EXPECT_EQ(desc.explodingInterest, 12);
}
} // namespace
