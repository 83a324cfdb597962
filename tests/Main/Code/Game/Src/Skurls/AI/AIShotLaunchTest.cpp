// Where a solved shot leaves the shooter: the launcher's muzzle for the aim and facing (its
// origin offset and its radial offset turned with the aim), and the flight solved from there
// reaches the target; a random throw leaves from the muzzle of its own aim.
#include <gtest/gtest.h>

#include <cmath>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A launcher with a long barrel held above the hand, in calm air whatever the wind: its shell
// leaves 40 ahead along the aim from a point 25 up and 10 forward.
constexpr const char* kLongBarrel =
    "LaunchForce = 12.0; GravityResponse = 1.0; WindResponse = 0.0; Mass = 1.0; "
    "Gadget = { MinShotPower = 0.08; MaxShotPower = 1.16; "
    "DropRadialOffset = { x = -40.0; y = 0.0; } DropOriginOffset = { x = -10.0; y = 25.0; } "
    "AimAngleHelper = { Style = \"Press\"; Speed = 0.5; AccelerationTime = 0.25; "
    "Wedges = { W = { Dir = \"MinToMax\"; Min = 0.0; Max = 180.0; } } } }";

// The world's helper of the equipment loaded again from its row's definition, as the gadget
// manager loads it.
AimAngleHelper* Reload(uint32_t equip)
{
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(0);
    AimAngleHelper* helper = gadgets != nullptr ? gadgets->GetAimHelper(equip) : nullptr;
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    if (helper == nullptr || definition == nullptr)
        return nullptr;
    helper->Load(const_cast<HuxScript::Datum*>(definition->Find("Gadget")), int32_t(equip), 0.0f);
    helper->Activate(0.0f);
    return helper;
}
} // namespace

TEST(AIShotLaunch, ASolvedShotLeavesFromTheMuzzleOfItsAimAndItsFlightFromThereReachesTheTarget)
{
    struct Row
    {
        const char* what;
        int32_t facing;
        float aim;        // elevation, degrees
        float dx, dy;     // target from the shooter
        XVector2f offset; // where the shell leaves, from the shooter
    };
    const float c30 = 40.0f * std::cos(30.0f * kDegrees), s30 = 40.0f * std::sin(30.0f * kDegrees);
    const float c60 = 40.0f * std::cos(60.0f * kDegrees), s60 = 40.0f * std::sin(60.0f * kDegrees);
    const Row rows[] = {
        {"right, low", 1, 30.0f, 300.0f, 0.0f, {10.0f + c30, 25.0f + s30}},
        {"right, steep, onto a ledge", 1, 60.0f, 250.0f, 60.0f, {10.0f + c60, 25.0f + s60}},
        {"left, low", 0, 30.0f, -300.0f, 0.0f, {-10.0f - c30, 25.0f + s30}},
        {"left, steep, down a slope", 0, 60.0f, -250.0f, -80.0f, {-10.0f - c60, 25.0f + s60}},
    };
    const uint32_t equip = kEquip_Bazooka;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        AIShotGenWorldKit::RowDefinition own(equip, kLongBarrel);
        AimAngleHelper* helper = Reload(equip);
        ASSERT_NE(helper, nullptr);
        const float g = helper->GetConfig().worldGravity * helper->GetConfig().gravityResponse;
        ASSERT_GT(g, 0.0f);
        ASSERT_EQ(helper->GetConfig().windResponse, 0.0f);

        AIShot shot;
        shot.Reset();
        shot.equip = equip;
        shot.facing = row.facing;
        shot.aimAngle = row.aim;
        shot.launchPosition = {1000.0f, -200.0f};
        shot.launchOffset = {555.0f, 555.0f}; // a former try's: not carried over
        shot.targetPosition = {1000.0f + row.dx, -200.0f + row.dy};
        ASSERT_TRUE(w.shots->SolveLaunch(shot, 0));
        // The launcher turns its offsets with the fast sine: a few hundredths over a barrel of 40.
        EXPECT_NEAR(shot.launchOffset.x, row.offset.x, 0.05f);
        EXPECT_NEAR(shot.launchOffset.y, row.offset.y, 0.05f);

        // Along the aim, from the muzzle, under the gadget's gravity: at the target's x the
        // shell is at the target's height.
        const XVector2f from{shot.launchPosition.x + shot.launchOffset.x, shot.launchPosition.y + shot.launchOffset.y};
        const XVector2f v = shot.launchVelocity;
        const XVector2f dir = AIShotLaunchMath::Direction(row.aim, row.facing);
        EXPECT_NEAR(v.x * dir.y - v.y * dir.x, 0.0f, 1e-3f) << "along the aim";
        ASSERT_NE(v.x, 0.0f);
        const float t = (shot.targetPosition.x - from.x) / v.x;
        ASSERT_GT(t, 0.0f);
        EXPECT_NEAR(from.y + v.y * t - 0.5f * g * t * t, shot.targetPosition.y, 0.05f);
        const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
        const AimAngleHelper::Config& config = helper->GetConfig();
        EXPECT_NEAR(shot.power, (speed - config.minShotPower) / (config.maxShotPower - config.minShotPower), 1e-4f);
    }
}

// The muzzle turns with the node's angle: a launcher tilted a quarter turn up holds its origin
// offset turned with it.
TEST(AIShotLaunch, TheOriginOffsetTurnsWithTheNodesAngle)
{
    AIShotGenWorldKit::World w;
    AIShotGenWorldKit::RowDefinition own(kEquip_Bazooka, kLongBarrel);
    AimAngleHelper* helper = Reload(kEquip_Bazooka);
    ASSERT_NE(helper, nullptr);
    AIShot shot;
    shot.Reset();
    shot.equip = kEquip_Bazooka;
    shot.facing = 1;
    shot.aimAngle = 0.0f;
    shot.nodeAngle = 90.0f * kDegrees;
    w.shots->SetLaunchOffset(shot, *helper);
    // Origin (10, 25) for the right, a quarter turn counter-clockwise: (-25, 10); the barrel
    // level to the right: (40, 0).
    EXPECT_NEAR(shot.launchOffset.x, -25.0f + 40.0f, 0.05f);
    EXPECT_NEAR(shot.launchOffset.y, 10.0f, 0.05f);
}

// A throw with no solution throws at random from the muzzle of the random aim, not from where
// the last failed try would have left.
TEST(AIShotLaunch, ARandomThrowLeavesFromTheMuzzleOfItsOwnAim)
{
    AIShotGenWorldKit::World w;
    const XVector2f at = w.Self()->GetWorldPosition();
    w.Place(at);
    // Far past any throw's reach: every aimed try fails.
    w.shots->AddTarget(nullptr, {at.x + 400000.0f, at.y});
    w.shots->AddTarget(nullptr, {at.x - 400000.0f, at.y});
    ASSERT_FALSE(w.Next(kEquip_Grenade));
    const AIShot& shot = w.Shot();
    EXPECT_EQ(shot.targetEntity, nullptr) << "a random throw";
    // The data set's grenade leaves 12 ahead along its aim.
    const XVector2f dir = AIShotLaunchMath::Direction(shot.aimAngle, shot.facing);
    EXPECT_NEAR(shot.launchOffset.x, 12.0f * dir.x, 0.02f);
    EXPECT_NEAR(shot.launchOffset.y, 12.0f * dir.y, 0.02f);
}
