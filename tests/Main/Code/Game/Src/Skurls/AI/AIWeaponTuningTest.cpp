// The weapon tuning from fixture files: weights into the turn's candidates (each a row the game
// can fire), the ammunition saving, the weighted draw from the influence map's generator, the
// test settings and their first-time messages, and file values that would overflow or be
// undefined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "AITestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Match/TeamLogic.h"

namespace
{
// The parser gets a begin and an end pointer, so the length comes from the string itself. The
// pointer returned holds the parsed document, and the caller must keep it for as long as it uses
// what Get() gave.
HuxPtr<HuxScript::Datum> Doc(const std::string& text)
{
    return HuxScript::Datum::Load("fixture", text.data(), text.data() + text.size());
}

// A load of the equipment held for the test (with nothing mounted, the table starts empty) and
// every row given a gadget that deploys once, as a fired row's file gives it; taken out after.
struct FireableRows
{
    FireableRows()
    {
        // The load has to come first, because the loop then fills the table it leaves in place.
        // The fireable member is declared last but has its own initialiser, so it is already
        // parsed when this body runs.
        LoadEquipDefinitions();
        for (uint32_t e = 0; e < kEquipCount; ++e)
            SetEquipDefinition(e, fireable.Get());
    }
    ~FireableRows()
    {
        // This body runs before the fireable member is destroyed, so every row lets go of the
        // definition while it still exists, and the table is unloaded only after that.
        for (uint32_t e = 0; e < kEquipCount; ++e)
            SetEquipDefinition(e, nullptr);
        UnloadEquipDefinitions();
    }
    // A copy would empty the rows and unload the equipment a second time when it was destroyed.
    FireableRows(const FireableRows&) = delete;
    FireableRows& operator=(const FireableRows&) = delete;
    // One document serves every row: its statement is called Row whatever equipment it is set for,
    // so nothing depends on that name matching.
    HuxPtr<HuxScript::Datum> fireable = Doc("Row = { Gadget = { DeploymentLimit = 1; } }");
};

// Members are destroyed in reverse order: the map, then the equipment rows, then the rig. The rows
// are therefore cleared while the rig's processor and round still stand.
class AIWeaponTuningTest : public ::testing::Test
{
protected:
    AIWeaponTuningTest()
    {
        map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
        // A fixed seed makes the draws repeatable. The health values put team 0 ahead by 300 to
        // 150, which the ammunition saving tests rely on.
        map->SeedRandom(0);
        rig.round->SetTeamHealth(0, 300);
        rig.round->SetTeamHealth(1, 150);
    }
    AIWeaponTuning& Tuning() { return rig.processor().GetWeaponTuning(); }
    // Each file's one statement holds the sections.
    void Load(const std::string& weights, const std::string& settings = "")
    {
        // With no settings given, the second text is still a well-formed statement with an empty
        // section, so LoadFrom gets two documents in either case.
        HuxPtr<HuxScript::Datum> w = Doc("Weights = { " + weights + " }"), s = Doc("Settings = { " + settings + " }");
        Tuning().LoadFrom(w.Get(), s.Get());
    }
    static void Give(uint32_t equipment, uint8_t count) { TeamLogic::Get()->SetAmmo(0, equipment, count); }
    // DrawCandidate returns true when nothing is left, so a false return means that e holds a
    // drawn equipment. Drawing uses the list up, and a test must build it again before the next
    // call. The limit of 100 ends the loop if the draw never reports its end.
    std::vector<uint32_t> DrawAll()
    {
        std::vector<uint32_t> order;
        uint32_t e = 0;
        while (!Tuning().DrawCandidate(&e) && order.size() < 100)
            order.push_back(e);
        return order;
    }

    AITestKit::Rig rig;
    FireableRows rows;
    HuxPtr<AIInfluenceMap> map;
};
} // namespace

TEST_F(AIWeaponTuningTest, TheShippedFilesGiveEveryEquipmentItsSettings)
{
    EXPECT_EQ(AIWeaponTuning::GetInstance(), &Tuning()) << "published as the processor loads it";
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    Tuning().Load();
    EXPECT_GT(Tuning().GetWeight(0, kEquip_Bazooka), 0.0f);
    AITestKit::TraceCatch traces;
    // The returned values are ignored on purpose. Each getter writes a MISSING line when the files
    // lack a value, so calling both for every equipment and searching the trace finds any gap in
    // the shipped settings.
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        Tuning().GetTestsPerWeapon(e);
        Tuning().GetSimUpdatesPerWeapon(e);
    }
    EXPECT_EQ(traces.Text().find("MISSING"), std::string::npos) << traces.Text();
}

TEST_F(AIWeaponTuningTest, ANegativeWeightIsDrawnFirstAndZeroOrTextStaysOut)
{
    Load("Set0 = { BazookaWeight = -1; GrenadeWeight = 0; ShotgunWeight = \"abc\"; UziWeight = 20; "
         "SheepWeight = 30; } Set1 = { BazookaWeight = 5; }");
    // Grenade and equipment 5, the Shotgun, get ammunition too, so only their weights of 0 and
    // "abc" can keep them out. That leaves two candidates: Bazooka at -1 and equipment 6, the Uzi,
    // at 20.
    for (uint32_t e : {kEquip_Bazooka, kEquip_Grenade, 5u, 6u})
        Give(e, 3);
    // Sheep has no ammunition: it is not available now.
    EXPECT_FLOAT_EQ(Tuning().BuildCandidates(), 2.0f / 78.0f);
    EXPECT_TRUE(Tuning().IsEquipAllowed(6));
    EXPECT_FALSE(Tuning().IsEquipAllowed(kEquip_Grenade));
    EXPECT_FALSE(Tuning().IsEquipAllowed(17));
    EXPECT_FALSE(Tuning().IsEquipAllowed(kEquip_Nothing)) << "not a valid equipment";
    EXPECT_EQ(DrawAll(), (std::vector<uint32_t>{kEquip_Bazooka, 6}));
    EXPECT_EQ(Tuning().GetWeight(1, kEquip_Bazooka), 5.0f) << "the second set is read and kept";
    // Every turn it is available, the Bazooka comes first again.
    Tuning().BuildCandidates();
    const std::vector<uint32_t> again = DrawAll();
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), kEquip_Bazooka);
    // The draw above emptied the list, so it is built again before equipment 6 is forbidden in it.
    Tuning().BuildCandidates();
    Tuning().ForbidEquip(6);
    EXPECT_FALSE(Tuning().IsEquipAllowed(6));
    EXPECT_EQ(DrawAll(), (std::vector<uint32_t>{kEquip_Bazooka})) << "a forbidden weight of 0 is never drawn";
}

TEST_F(AIWeaponTuningTest, RareAmmunitionLowersAWeightWhenTheTeamLeads)
{
    Load("Set0 = { GrenadeWeight = 50; BazookaWeight = 50; } Set1 = { }");
    Give(kEquip_Grenade, 2);
    Give(kEquip_Bazooka, 255);
    // The saving also shrinks with lost health, so the expected 35 holds only if the 300 set by
    // the fixture is no less than the team's starting total.
    ASSERT_LE(MatchSpec::GetTeamTotalHealth(0), 300u) << "the team is at full health";
    Tuning().BuildCandidates();
    ASSERT_EQ(Tuning().GetCandidateCount(), 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const AIWeaponTuning::Candidate& c = Tuning().GetCandidate(i);
        // Two grenades give a saving factor of 0.3 for a leading team, and 50 * (1 - 0.3) = 35. A
        // count of 255 gives a factor of 0, so the Bazooka keeps its 50.
        EXPECT_EQ(c.weight, c.equipment == kEquip_Grenade ? 35 : 50) << c.equipment;
    }
}

TEST_F(AIWeaponTuningTest, TheAmmunitionSavingFactor)
{
    // The rows vary one influence at a time. Two rounds left give 0.6 when the team trails 100 to
    // 150, but 0.3 when it leads 300 to 150. Three rounds or 255 give no saving at all.
    struct Case
    {
        uint32_t ammo;
        float danger, own, enemy;
        int32_t team;
        float expected;
    };
    for (const Case& c : {
             Case{3, 0.0f, 300, 150, 0, 0.0f},
             Case{255, 0.0f, 300, 150, 0, 0.0f},
             Case{2, 0.0f, 300, 150, 0, 0.3f},
             Case{2, 0.0f, 100, 150, 0, 0.6f},
             Case{0, 0.5f, 100, 200, 0, 0.5f},
             Case{1, 0.0f, 0, 0, 3, 0.8f}, // a team that started with nothing counts as whole
         })
    {
        rig.turn->SetCurrentTeam(c.team);
        EXPECT_FLOAT_EQ(Tuning().GetSaveAmmoFactor(c.ammo, c.danger, c.own, c.enemy), c.expected) << c.ammo;
    }
    // The last row left team 3 as the current one, so team 0 is put back before its health is
    // halved. Own and enemy are both 0 here, so the drop from 0.6 to 0.3 comes from the health
    // alone.
    rig.turn->SetCurrentTeam(0);
    rig.round->SetTeamHealth(0, int32_t(MatchSpec::GetTeamTotalHealth(0) / 2));
    EXPECT_FLOAT_EQ(Tuning().GetSaveAmmoFactor(2, 0.0f, 0.0f, 0.0f), 0.3f) << "half health halves it";
}

TEST_F(AIWeaponTuningTest, MissingTestSettingsAreReportedOnceAndFileValuesAreBounded)
{
    // Test counts are cut to whole numbers and held to 0 through 10000: 7.9 becomes 7, -5 becomes
    // 0. Simulation updates have the same upper bound, but -1 passes through unchanged while -7
    // becomes 0.
    Load("A = { } B = { }", "NumberOfTestsPerWeapon = { Bazooka = 1000000000; Uzi = -5; Shotgun = 7.9; } "
                            "NumberOfSimUpdatesPerWeapon = { Bazooka = -1; Uzi = 1000000000000; Shotgun = -7; Grenade = 240; }");
    AITestKit::TraceCatch traces;
    // Each absent value is read twice, and the exact comparison of the trace lines below fails if
    // the second read reports again. An absent test count reads as 0, an absent update count as
    // -1.
    EXPECT_EQ(Tuning().GetTestsPerWeapon(kEquip_Grenade), 0u);
    EXPECT_EQ(Tuning().GetTestsPerWeapon(kEquip_Grenade), 0u);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(kEquip_Grenade), 240);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(16), -1);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(16), -1);
    EXPECT_EQ(traces.lines, (std::vector<std::string>{
                                "MISSING value for equip Grenade[1] in WeaponTestSettings.NumberOfTestsPerWeapon. "
                                "Please add it!",
                                "MISSING value for equip Mine[16] in WeaponTestSettings.NumberOfSimUpdatesPerWeapon. "
                                "Please add it!"}));
    EXPECT_EQ(Tuning().GetTestsPerWeapon(kEquip_Bazooka), 10000u);
    EXPECT_EQ(Tuning().GetTestsPerWeapon(6), 0u);
    EXPECT_EQ(Tuning().GetTestsPerWeapon(5), 7u);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(kEquip_Bazooka), -1);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(6), 10000);
    EXPECT_EQ(Tuning().GetSimUpdatesPerWeapon(5), 0);
}

TEST_F(AIWeaponTuningTest, TheDrawFollowsTheSeededGenerator)
{
    const std::vector<std::pair<uint32_t, int32_t>> list{{0, 10}, {1, 40}, {5, 5}, {6, 25}, {15, 20}, {20, 1}};
    // Candidates are added directly, past the weight files, the ammunition and the check that a
    // row can fire, so the order depends only on the weights and the generator.
    auto order = [&]
    {
        Tuning().ClearCandidates();
        for (const auto& [e, w] : list)
            Tuning().AddCandidate(e, w);
        return DrawAll();
    };
    map->SeedRandom(0);
    const std::vector<uint32_t> first = order();
    // Weight shifts the odds but does not sort: equipment 0 at 10 comes before equipment 1 at 40.
    // A change in how many random values a draw takes, or in the order candidates are held, would
    // alter this list.
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 1, 15, 6, 5, 20}));
    map->SeedRandom(0);
    EXPECT_EQ(order(), first);
    // Without a map the draw still ends: the first value is 0.
    map.Reset();
    EXPECT_EQ(order().size(), list.size());
}

TEST_F(AIWeaponTuningTest, HugeWeightsAreHeldWithinBoundsAndStillDraw)
{
    std::string set = "Set0 = { ";
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        set += std::string(GetEquipName(e)) + "Weight = 1000000000000000000000000000000; ";
        // Three rounds give a saving factor of 0, so the bounded weight reaches the candidate list
        // unreduced.
        Give(e, 3);
    }
    set += "} Set1 = { }";
    Load(set);
    EXPECT_EQ(Tuning().GetWeight(0, kEquip_Bazooka), AIWeaponTuning::kMaxWeight);
    Tuning().BuildCandidates();
    const uint32_t count = Tuning().GetCandidateCount();
    EXPECT_GE(count, 60u);
    // At 1000000 each, even 100 candidates add up to 100 million, well inside a 32-bit signed sum.
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(Tuning().GetCandidate(i).weight, 1000000);
    const std::vector<uint32_t> drawn = DrawAll();
    // DrawAll stops at 100, so this comparison can hold only while no more than 100 rows are
    // offered.
    EXPECT_EQ(drawn.size(), count) << "each drawn once";
    Load("Set0 = { BazookaWeight = -1000000000000000000000000000000; } Set1 = { }");
    // The bound keeps the sign, which matters because a negative weight means drawn first.
    EXPECT_EQ(Tuning().GetWeight(0, kEquip_Bazooka), -AIWeaponTuning::kMaxWeight);
}

// A row whose gadget can never deploy is never offered, however keen the weights are on it: one
// with no gadget section (its definition's only part the crafting recipe), one whose gadget
// deploys 0 times, one with no definition at all, and one served by no gadget.
TEST_F(AIWeaponTuningTest, ARowTheGameCannotFireIsNeverACandidate)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    const uint32_t sheep = GetEquipIndex("Sheep");
    const uint32_t mine = GetEquipIndex("Mine");
    const uint32_t fragment = GetEquipIndex("ClusterFragment");
    const uint32_t shotgun = GetEquipIndex("LaserSightedShotgun");
    HuxPtr<HuxScript::Datum> recipeOnly =
        Doc("LaserSightedShotgun = { Ingredients = { IsAVariationOf = \"Shotgun\"; TurnsToCraft = 2; } }");
    HuxPtr<HuxScript::Datum> never = Doc("Sheep = { Gadget = { DeploymentLimit = 0; } }");
    SetEquipDefinition(shotgun, recipeOnly.Get());
    SetEquipDefinition(sheep, never.Get());
    SetEquipDefinition(mine, nullptr);
    std::string weights = "Set0 = { ";
    // All six rows get the same weight and ammunition, so only the check that a row can fire
    // separates them. The fragment even keeps the fixture's deploying definition and is still
    // refused.
    for (uint32_t e : {kEquip_Bazooka, uzi, sheep, mine, fragment, shotgun})
    {
        weights += std::string(GetEquipName(e)) + "Weight = 50; ";
        Give(e, 3);
    }
    Load(weights + "} Set1 = { }");
    EXPECT_FALSE(AIWeaponTuning::CanFire(shotgun));
    EXPECT_FALSE(AIWeaponTuning::CanFire(sheep));
    EXPECT_FALSE(AIWeaponTuning::CanFire(mine));
    EXPECT_FALSE(AIWeaponTuning::CanFire(fragment)) << "a payload's row: no gadget serves it";
    EXPECT_FALSE(AIWeaponTuning::CanFire(kEquip_Nothing));
    EXPECT_TRUE(AIWeaponTuning::CanFire(uzi));
    Tuning().BuildCandidates();
    std::vector<uint32_t> offered;
    for (uint32_t i = 0; i < Tuning().GetCandidateCount(); ++i)
        offered.push_back(Tuning().GetCandidate(i).equipment);
    EXPECT_EQ(offered, (std::vector<uint32_t>{kEquip_Bazooka, uzi}));
    EXPECT_FALSE(Tuning().IsEquipAllowed(shotgun));
    // Once the row has a gadget that deploys, it is offered like any other.
    SetEquipDefinition(shotgun, rows.fireable.Get());
    // Changing a definition does not touch a list already built. The new build starts afresh,
    // giving 3 candidates (Bazooka, Uzi and the changed row) rather than adding to the earlier 2.
    Tuning().BuildCandidates();
    EXPECT_EQ(Tuning().GetCandidateCount(), 3u);
    EXPECT_TRUE(Tuning().IsEquipAllowed(shotgun));
}
