// The shot record: its reset, validity, angle and origin, and the plan records' resets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AIShot.h"
#include "Skurls/Equip/EquipTable.h"
#include "../Vehicle/TankWorld.h"

namespace
{
// Gives a shot whose every field was written by Reset.
AIShot ResetShot()
{
    AIShot shot;
    // The pattern makes a field that Reset skips show up as garbage instead of a lucky zero. The
    // cast to void* tells the compiler that overwriting a class object's bytes is intended.
    std::memset(static_cast<void*>(&shot), 0x5A, sizeof(shot));
    shot.Reset();
    return shot;
}

TEST(AIShot, AResetShotIsInvalidUntilItHasANodeAndARealEquipment)
{
    AIShot shot = ResetShot();
    EXPECT_EQ(shot.launchNode, -1);
    EXPECT_EQ(shot.landingNode, -1);
    EXPECT_EQ(shot.pathNode, -1);
    EXPECT_EQ(shot.equip, kEquip_Nothing);
    EXPECT_EQ(shot.movementValue, -1.0f);
    EXPECT_EQ(shot.targetEntity, nullptr);
    EXPECT_EQ(shot.terms.movementSubtotal, 0.0f) << "the rest is zero";
    EXPECT_EQ(shot.nodeFlags, 0u);
    EXPECT_FALSE(shot.IsValid());
    // Validity needs both halves, a launch node and an equipment index inside the table, so each
    // is supplied and taken away separately.
    shot.launchNode = 3;
    EXPECT_FALSE(shot.IsValid()) << "nothing in hand";
    shot.equip = kEquip_Grenade;
    EXPECT_TRUE(shot.IsValid());
    shot.equip = 78;
    EXPECT_FALSE(shot.IsValid()) << "off the table";
    shot.launchNode = -1;
    shot.equip = kEquip_Grenade;
    EXPECT_FALSE(shot.IsValid()) << "no node";
}

TEST(AIShot, IdsCountUpAndTheAngleReadsInDegreesSignFlipped)
{
    AIShot a = ResetShot();
    AIShot b = ResetShot();
    a.AssignId();
    b.AssignId();
    // Only the step of one is checked, because the counter's start depends on which shots were
    // numbered earlier.
    EXPECT_EQ(b.id, a.id + 1);
    // The node angle is in radians: pi / 2 becomes 90 degrees, then the sign turns.
    a.nodeAngle = float(M_PI / 2.0);
    EXPECT_FLOAT_EQ(a.GetAngleDegrees(), -90.0f);
    a.equip = 69;
    EXPECT_TRUE(a.IsHelicopterShot());
}

TEST(AIShot, AMechSlamIsBetterOnlyAtTheSameTargetAndFacingWithMoreScore)
{
    AIShot a = ResetShot();
    a.equip = 70;
    a.targetPosition = {10.0f, 20.0f};
    a.facing = 1;
    a.totalScore = 5.0f;
    AIShot b = a;
    b.totalScore = 4.0f;
    EXPECT_TRUE(AIShot::IsBetterMechSlam(a, b));
    EXPECT_FALSE(AIShot::IsBetterMechSlam(b, a));
    // Each later check breaks one condition while a still leads on score: first the facing, then
    // the equipment, where 5 against 1 would otherwise win.
    b.facing = 0;
    EXPECT_FALSE(AIShot::IsBetterMechSlam(a, b));
    b = a;
    b.totalScore = 1.0f;
    b.equip = kEquip_Grenade;
    EXPECT_FALSE(AIShot::IsBetterMechSlam(a, b));
    EXPECT_TRUE(a.IsTargetAttackable()) << "no target";
}

// The origin from a vehicle node: its mesh offset mirrored by the shot's facing.
TEST(AIShot, TheOriginAddsTheNodeVehiclesMeshOffsetMirroredByFacing)
{
    TankWorld::Round round(TankWorld::TankText("VehicleMeshOffsetX = 6.0; VehicleMeshOffsetY = 2.0;"));
    HuxPtr<TankVehicle> tank = round.Tank(TankWorld::OnFloor(), 1, 3);
    ASSERT_TRUE(tank);
    AIShot shot = ResetShot();
    shot.launchPosition = {100.0f, 50.0f};
    shot.launchOffset = {1.0f, -1.0f};
    struct Case
    {
        int32_t facing;
        int32_t vehicle;
        float x, y;
    };
    // Facing 1 adds the mesh offset: 100 + 1 + 6 = 107 and 50 - 1 + 2 = 51. Facing 0 turns only
    // its x: 100 + 1 - 6 = 95. The shot's own launch offset is never mirrored. Vehicle -1 and the
    // unmatched 4 add no mesh offset, which leaves 101 and 49.
    for (const Case& c : {Case{1, 3, 107.0f, 51.0f}, Case{0, 3, 95.0f, 51.0f}, Case{1, -1, 101.0f, 49.0f},
                          Case{0, 4, 101.0f, 49.0f}})
    {
        shot.facing = c.facing;
        const XVector2f origin = shot.GetOrigin(c.vehicle);
        // Exact comparison works because small whole numbers have no rounding error in a float.
        EXPECT_EQ(origin.x, c.x) << c.facing << " " << c.vehicle;
        EXPECT_EQ(origin.y, c.y) << c.facing << " " << c.vehicle;
    }
}

TEST(AIPlanRecords, EachRecordResetsToItsStartState)
{
    AIEquipOption option;
    // As in ResetShot, each record is filled with a pattern first, so that a field left out of its
    // Reset is noticed.
    std::memset(static_cast<void*>(&option), 0x5A, sizeof(option));
    option.Reset();
    EXPECT_EQ(option.target, -1);
    EXPECT_EQ(option.equip, kEquip_Nothing);
    EXPECT_EQ(option.value, -1.0f);
    // Facing 2 is neither of the two values, 0 and 1, that the shots above use.
    EXPECT_EQ(option.facing, 2);
    EXPECT_EQ(option.count, 0);
    EXPECT_EQ(option.power, 0.0f);

    AIMoveNode node;
    std::memset(static_cast<void*>(&node), 0x5A, sizeof(node));
    node.Reset();
    EXPECT_EQ(node.facing, 2u);
    EXPECT_EQ(node.parent, 0);
    EXPECT_EQ(node.details.values[57], 0.0f);
    for (const AIEquipOption& o : node.options)
        EXPECT_EQ(o.equip, kEquip_Nothing);

    AIMoveSearchStart start;
    std::memset(static_cast<void*>(&start), 0x5A, sizeof(start));
    start.Reset();
    EXPECT_EQ(start.equip, kEquip_Nothing);
    EXPECT_EQ(start.vehicle, -1);
    EXPECT_EQ(start.enterableVehicle, -1);
    EXPECT_EQ(start.parachutesUsed, 0u);
    EXPECT_EQ(start.bestNode, -1);
    // Starts at the largest float, so any ordinary distance measured later is nearer.
    EXPECT_EQ(start.nearestDistance, std::numeric_limits<float>::max());
    EXPECT_EQ(start.flightDuration, -1.0f);
    EXPECT_EQ(start.options[3].facing, 2);
    EXPECT_EQ(start.facing, 2);

    AIMoveCharacter character;
    std::memset(static_cast<void*>(&character), 0x5A, sizeof(character));
    character.Reset();
    for (float value : character.values)
        EXPECT_EQ(value, 0.0f);
}
} // namespace
