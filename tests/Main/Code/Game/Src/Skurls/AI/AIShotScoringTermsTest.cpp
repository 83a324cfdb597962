// The shot scoring's situation and movement terms on hand-made records: arcs that bend away or
// cannot be thrown, long flights, the bunker carve, the thrown creature drowned, the node's
// vehicle, the dangerous node, the coming flood and the node's own terms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AIShotScoringKit.h"
#include "HuxScript/DatumError.h"
#include "Skurls/AI/AIShotScoringContext.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "../Vehicle/VehicleTestKit.h"

using AIShotScoringKit::ScoringRig;

namespace
{
constexpr uint32_t kHomingMissile = 22;
constexpr uint32_t kBunkerBuster = 21;
constexpr uint32_t kShotgun = 5;
constexpr uint32_t kMegaBunkerBuster = 45;
constexpr uint32_t kStaticMortarGun = 73;
constexpr uint32_t kStaticMachineGun = 77;
} // namespace

// An enemy hit for 10 at the rest point carries the arc factors: bendy for a Bazooka aimed away
// from its target, the illegal arc for a short high-powered arc shot, nothing for a throw's bend.
TEST(AIShotScoringTermsTest, BendyAndIllegalArcsWeighEachEnemyHit)
{
    struct Row
    {
        const char* name;
        uint32_t equip;
        int32_t facing;
        float aimAngle, power;
        int32_t arcFlag;
        float recordedAway;
        float bendy, illegal;
        bool tricky;
    };
    // Bendy penalty 2, illegal arc penalty -1, 10 damage per hit (every shot is filed, so its
    // flags are reported). The aim angle is above the horizontal (0 level, 90 straight up),
    // mirrored by the facing.
    const std::vector<Row> rows = {
        {"Bazooka straight at the target", kEquip_Bazooka, 1, 0.0f, 0.3f, 0, 400.0f, 0.0f, 0.0f, false},
        {"Bazooka straight up: half bent, not tricky", kEquip_Bazooka, 1, 90.0f, 0.3f, 0, 400.0f, 10.0f, 0.0f, false},
        {"Bazooka aimed away: fully bent, tricky", kEquip_Bazooka, 0, 0.0f, 0.3f, 0, 400.0f, 20.0f, 0.0f, true},
        {"Grenade aimed away: a throw does not bend", kEquip_Grenade, 0, 0.0f, 0.3f, 0, 400.0f, 0.0f, 0.0f, false},
        {"Grenade arc, away, strong, short: illegal", kEquip_Grenade, 0, 0.0f, 0.8f, 1, 200.0f, 0.0f, -10.0f, false},
        {"the same landing beyond power squared x 360", kEquip_Grenade, 0, 0.0f, 0.8f, 1, 240.0f, 0.0f, 0.0f, false},
        {"the same at power 0.5", kEquip_Grenade, 0, 0.0f, 0.5f, 1, 100.0f, 0.0f, 0.0f, false},
        {"the same without the arc flag", kEquip_Grenade, 0, 0.0f, 0.8f, 0, 200.0f, 0.0f, 0.0f, false},
        {"the same aimed at the target", kEquip_Grenade, 1, 0.0f, 0.8f, 1, 200.0f, 0.0f, 0.0f, false},
        {"the same at 45 degrees toward it", kEquip_Grenade, 1, 45.0f, 0.8f, 1, 200.0f, 0.0f, 0.0f, false},
        {"Bazooka arc: both", kEquip_Bazooka, 0, 0.0f, 0.8f, 1, 200.0f, 20.0f, -10.0f, true},
        {"a homing missile has neither", kHomingMissile, 0, 0.0f, 0.8f, 1, 200.0f, 0.0f, 0.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        s.Set(kAIShotChar_BendyPenalty, 2.0f);
        s.Set(kAIShotChar_IllegalArcPenalty, -1.0f);
        const XVector2f launch{100.0f, 0.0f}, rest{500.0f, 0.0f};
        HuxPtr<Skurl> enemy = s.Creature(20, 1, 0, rest);
        s.Record(enemy.Get(), 10.0f);
        AIShot shot = s.Shot(row.equip, launch, rest, rest);
        shot.facing = row.facing;
        shot.aimAngle = row.aimAngle;
        shot.power = row.power;
        shot.arcFlag = row.arcFlag;
        shot.recordedPoint = {launch.x + row.recordedAway, launch.y};
        s.rig.simulation.TakeEvents();
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_NEAR(shot.terms.bendy, row.bendy, 1e-4f);
        EXPECT_NEAR(shot.terms.illegalArc, row.illegal, 1e-4f);
        EXPECT_NEAR(shot.terms.situationSubtotal, row.bendy + row.illegal, 1e-4f);
        EXPECT_EQ((s.rig.simulation.TakeEvents() & 4) != 0, row.tricky);
    }
}

// The longshot factor: nothing up to half the world's width, rising to the full penalty at the
// width, for arcs and homing shots only.
TEST(AIShotScoringTermsTest, ALongFlightCostsByItsShareOfTheWorldsWidth)
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const float w = bounds.right - bounds.left;
    ASSERT_GT(w, 0.0f);
    struct Row
    {
        uint32_t equip;
        float flight, perHit;
    };
    const std::vector<Row> rows = {
        {kEquip_Grenade, 0.5f * w, 0.0f},  {kEquip_Grenade, 0.75f * w, -2.0f}, {kEquip_Grenade, 2.0f * w, -4.0f},
        {kHomingMissile, 0.75f * w, -2.0f}, {kShotgun, 2.0f * w, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.equip) + " " + std::to_string(row.flight / w));
        ScoringRig s;
        s.Set(kAIShotChar_LongshotPenalty, -4.0f);
        const XVector2f rest{600.0f, 0.0f};
        HuxPtr<Skurl> enemy = s.Creature(20, 1, 0, rest);
        s.Record(enemy.Get(), 10.0f);
        AIShot shot = s.Shot(row.equip, {100.0f, 0.0f}, rest, rest);
        shot.aimAngle = 90.0f;
        shot.flightLength = row.flight;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_NEAR(shot.terms.longshot, row.perHit * 10.0f, 1e-3f);
    }
}

// The bunker carve is the land bored over the bore length; a bore length not above 0 (or no
// number) turns it off rather than dividing by it.
TEST(AIShotScoringTermsTest, TheBunkerCarveIsTheLandBoredOverTheBoreLength)
{
    struct Row
    {
        uint32_t equip;
        std::string gadget;
        float carve;
    };
    const std::vector<Row> rows = {
        {kBunkerBuster, "BoreDist = 50;", 6.0f},     {kMegaBunkerBuster, "BoreDist = 200;", 1.5f},
        {kBunkerBuster, "BoreDist = 0;", 0.0f},      {kBunkerBuster, "BoreDist = -5;", 0.0f},
        {kEquip_Grenade, "BoreDist = 50;", 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.equip) + " " + row.gadget);
        ScoringRig s;
        s.shots->SetGadget(row.gadget);
        s.Set(kAIShotChar_BunkerBusterLandCarveBonus, 3.0f);
        s.data->bunkerLand = 100.0f;
        AIShot shot = s.Shot(row.equip, {100.0f, 0.0f}, {500.0f, 0.0f}, {500.0f, 0.0f});
        shot.aimAngle = 90.0f;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.bunkerCarve, row.carve);
        EXPECT_FLOAT_EQ(shot.terms.situationSubtotal, row.carve);
        EXPECT_TRUE(std::isfinite(shot.totalScore));
    }
}

// The thrown creature ending under the water: the drowned score, the flag, and the follow-up
// subtotal as the creature's share (an enemy's in full, a friend's as harm to its team).
TEST(AIShotScoringTermsTest, AThrownCreatureThatEndsInTheWaterCountsAsDrowned)
{
    for (bool enemy : {true, false})
    {
        SCOPED_TRACE(enemy ? "an enemy" : "a friend");
        ScoringRig s;
        s.rig.round->SetTeamHealth(0, 100);
        s.rig.round->SetTeamHealth(1, 100);
        s.Set(kAIShotChar_SkurlDrownedScore, 40.0f);
        s.Set(kAIShotChar_DropEnemyDownBonus, 50.0f);
        s.Set(kAIShotChar_FriendlySkurlPenalty, -1.0f);
        const float water = BaseTurnStats::GetWaterLevel(false);
        const XVector2f rest{500.0f, 0.0f};
        HuxPtr<Skurl> thrown = s.Creature(20, enemy ? 1 : 0, enemy ? 0 : 1, {rest.x + 10.0f, rest.y});
        s.Record(thrown.Get(), 0.0f);
        s.data->followUpSlot = 0;
        s.data->followUpStart = {rest.x + 10.0f, water + 100.0f};
        s.data->followUpLast = {rest.x + 40.0f, water - 10.0f};
        AIShot shot = s.Shot(kEquip_Grenade, {100.0f, 0.0f}, rest, rest);
        s.rig.simulation.TakeEvents();
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.drowned, 40.0f);
        EXPECT_FLOAT_EQ(shot.terms.dropEnemy, 0.0f) << "drowned, not dropped";
        EXPECT_FLOAT_EQ(shot.terms.followUpSubtotal, enemy ? 40.0f : -40.0f);
        const uint32_t events = s.rig.simulation.TakeEvents();
        EXPECT_EQ((events & 0x10) != 0, enemy) << "reported with a filed shot only";
    }
}

// A shot fired from a node inside a vehicle must be that vehicle's weapon; other equipment
// fires on foot, except picking a creature or skipping. A shot that does not fit loses its node.
TEST(AIShotScoringTermsTest, AShotMustFitTheVehicleOfItsNode)
{
    struct Row
    {
        const char* name;
        uint32_t equip;
        bool inVehicle;
        bool consistent;
    };
    const std::vector<Row> rows = {
        {"a throw on foot", kEquip_Grenade, false, true},
        {"a throw from the gun", kEquip_Grenade, true, false},
        {"a skip from the gun", kEquip_SkipGo, true, true},
        {"the gun's weapon from the gun", kStaticMachineGun, true, true},
        {"the gun's weapon on foot", kStaticMachineGun, false, false},
        {"another gun's weapon from the gun", kStaticMortarGun, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        HuxPtr<VehicleMan> vehicles = s.rig.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        ASSERT_TRUE(vehicles);
        HuxPtr<VehicleTesting::PartsVehicle> gun = VehicleTesting::PartsVehicle::Make();
        const std::string text = "Gun = { VehicleWeapon = \"StaticMachineGun\"; }";
        HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("gun", text.data(), text.data() + text.size());
        ASSERT_TRUE(file);
        gun->Place(file.Get(), {100.0f, 0.0f}, 1);
        ASSERT_EQ(gun->GetVehicleWeapon(), uint32_t(kStaticMachineGun));
        vehicles->SetVehicle(5, gun.Get());
        s.Node({100.0f, 0.0f}).vehicle = row.inVehicle ? 5 : -1;
        AIShot shot = s.Shot(row.equip, {100.0f, 0.0f}, {500.0f, 0.0f}, {500.0f, 0.0f});
        shot.totalScore = 0.0f;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_EQ(shot.scored, 1u);
        EXPECT_EQ(shot.launchNode, row.consistent ? 0 : -1);
        vehicles->SetVehicle(5, nullptr);
    }
}

// What the launch node costs: the danger penalty for a walking creature at a dangerous node
// (not for every gadget kind), the coming flood between where it stands and where it fires
// from, and the node's own terms, all in the movement subtotal.
TEST(AIShotScoringTermsTest, TheLaunchNodesDangerFloodAndOwnTermsMakeTheMovementSubtotal)
{
    // An equipment of a gadget kind that no danger touches, fired on foot.
    uint32_t exempt = kEquip_Nothing;
    for (uint32_t e = 0; e < kEquipCount && exempt == kEquip_Nothing; ++e)
        if (GetEquipGadgetKind(e) == 3 && IsValidEquip(e) && !IsVehicleWeaponEquip(e) && !IsStaticGunEquip(e) &&
            !IsSelectOrSkipEquip(e) && e != 12)
            exempt = e;
    ASSERT_NE(exempt, uint32_t(kEquip_Nothing));
    struct Row
    {
        const char* name;
        uint32_t equip;
        uint32_t dangerBits;
        bool canWalk;
        float danger;
    };
    const std::vector<Row> rows = {
        {"a dangerous node", kEquip_Grenade, 0x10, true, -7.0f},
        {"a safe node", kEquip_Grenade, 0x08, true, 0.0f},
        {"a creature that cannot walk", kEquip_Grenade, 0x10, false, 0.0f},
        {"a gadget kind no danger touches", exempt, 0x10, true, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s("GameVars = { AIHotSeatTimeOut = 2.0; AIEquipSwapDelay = 0.5; WaterRiseAmount_Medium = 10.0; }");
        MatchSpec::BeginEdit();
        MatchSpec::SetWaterRiseSetting(2);
        MatchSpec::SetSkurlCanWalk(0, 0, row.canWalk);
        MatchSpec::EndEdit();
        s.rig.round->SetRoundTime(200.0f);
        s.Set(kAIShotChar_DangerPenalty, -7.0f);
        s.Set(kAIShotChar_SuddenDeathRiskScore, 5.0f);
        // The shooter stands just above the water, where the flood comes soon; the node lies 60
        // higher.
        XVector2f stand{100.0f, -(BaseTurnStats::GetWaterLevel(false) + 5.0f)};
        s.rig.skurl->SetUp(7, 0, 0, &stand);
        const float here = s.rig.skurl->GetWorldPosition().y;
        const XVector2f launch{100.0f, here + 60.0f};
        AIMoveNode& node = s.Node(launch);
        node.dangerBits = row.dangerBits;
        node.totalScore = 2.5f;
        AIShot shot = s.Shot(row.equip, launch, {500.0f, launch.y}, {500.0f, launch.y});
        shot.aimAngle = 90.0f;
        s.shots->ScoreShot(*s.data, shot);
        EXPECT_FLOAT_EQ(shot.terms.danger, row.danger);
        const float a = AIMoveScoring::GetFloodRisk(here), b = AIMoveScoring::GetFloodRisk(launch.y);
        ASSERT_GT(a, b) << "the rig's flood must reach the shooter first";
        EXPECT_NEAR(shot.terms.suddenDeathRisk, (b - a) * a * a * 5.0f, 1e-4f);
        EXPECT_LT(shot.terms.suddenDeathRisk, 0.0f) << "climbing away from the flood earns";
        EXPECT_FLOAT_EQ(shot.terms.nodeMovement[0], 2.5f);
        EXPECT_NEAR(shot.terms.movementSubtotal,
                    row.danger + shot.terms.suddenDeathRisk + 2.5f + shot.terms.nodeMovement[1], 1e-4f);
    }
}

// A shot that ends within its target size (its payload's blast radius, or a gun's target box
// half-width) plus the shooter's width of its launch point carved land at its own feet: -1.
TEST(AIShotScoringTermsTest, LandCarvedWithinTheTargetSizeOfTheLaunchPointCountsAgainst)
{
    struct Row
    {
        const char* name;
        uint32_t equip;
        float away;
        bool atFeet;
    };
    // The rig's shooter has no collision mask: the reach is the target size alone, 50 for a
    // Bazooka (its blast), 30 for the Shotgun (its box).
    const std::vector<Row> rows = {
        {"a Bazooka ending 45 away", kEquip_Bazooka, 45.0f, true},
        {"a Bazooka ending 55 away", kEquip_Bazooka, 55.0f, false},
        {"a Shotgun ending 25 away", kShotgun, 25.0f, true},
        {"a Shotgun ending 35 away", kShotgun, 35.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScoringRig s;
        HuxPtr<AIShotScoringKit::Blasts> blasts(new AIShotScoringKit::Blasts(50.0f));
        ASSERT_EQ(PayloadMan::Get(), blasts.Get());
        s.shots->SetGadget("TargetSize = { x = 30.0; y = 5.0; }");
        s.Set(kAIShotChar_LandVolumeBonus, 10.0f);
        s.Set(kAIShotChar_LandVolumeMaxConsidered, 100.0f);
        s.data->landVolume = 50.0f;
        const XVector2f launch{100.0f, 0.0f}, rest{100.0f + row.away, 0.0f};
        AIShot shot = s.Shot(row.equip, launch, {1000.0f, 0.0f}, rest);
        shot.aimAngle = 90.0f;
        s.shots->ScoreShot(*s.data, shot);
        if (row.atFeet)
            EXPECT_FLOAT_EQ(shot.terms.landVolume, -1.0f);
        else
            EXPECT_FLOAT_EQ(shot.terms.landVolume, 5.0f);
    }
}

// Most gadgets lack most scoring keys: a missing one gives the fallback and records no datum
// failure (one failure a scored shot filled the error record and the log).
TEST(AIShotScoringTermsTest, AGadgetKeyTheSectionLacksReadsAsItsFallbackWithoutAFailure)
{
    const std::string text = "Gadget = { BoreDist = 12; }";
    HuxPtr<HuxScript::Datum> gadget = HuxScript::Datum::Load("gadget", text.data(), text.data() + text.size());
    ASSERT_TRUE(gadget);
    HuxScript::ClearErrors();
    EXPECT_EQ(ReadGadgetValue(gadget.Get(), "BoreDist", 0.0f), 12.0f);
    EXPECT_EQ(ReadGadgetValue(gadget.Get(), "DirectFireMaxRange", 7.5f), 7.5f);
    EXPECT_EQ(ReadGadgetValue(nullptr, "BoreDist", 3.0f), 3.0f);
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u);
}
