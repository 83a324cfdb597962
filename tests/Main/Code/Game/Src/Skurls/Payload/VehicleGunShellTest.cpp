// The vehicle guns' shells in the real world: a tank shell that touches the hull of its own tank
// (a pinned vehicle body) from inside before it has armed or moved steps out along its flight, a
// helicopter shell gets no such help, and a tank shell touching another vehicle keeps to the
// missile's rules.
#include <gtest/gtest.h>

#include <string>

#include "MissileTestKit.h"
#include "Skurls/Payload/HelicopterGunPayload.h"
#include "Skurls/Payload/TankGunPayload.h"

using MissileTestKit::MissileRound;

namespace
{
// Unarmed for the whole flight past the hull.
const std::string kShell = std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast + "MinDetonateDist = 200;";

// A shell at rest inside the hull of its tank for a frame, then given its speed and the contact
// with the hull as the physics step reports it while the shell has not yet moved: where the
// contact leaves it.
struct Contact
{
    XVector2f start;
    XVector2f end;
    bool clear;
    bool clearOneBack;
};

Contact TouchTheHullFromInside(const char* row, uint32_t kind, float speed)
{
    MissileRound r({{row, kShell}});
    const XVector2f at = MissileTestKit::kSky;
    auto tank = r.Body(kGroup_Vehicle, at);
    PayloadSpawnDesc description = MissileRound::Describe(kind, at, {0.0f, 0.0f});
    description.LauncherPhysicsIndex = tank->GetPhysicsBlock().physicsIndex;
    MissilePayload* shell = r.Launch(description);
    EXPECT_NE(shell, nullptr);
    if (shell == nullptr)
        return {};
    r.Frames(1);
    EXPECT_TRUE(MissileTestKit::IsAlive(shell));
    EXPECT_FALSE(shell->IsArmed());
    const XVector2f start = shell->GetPosition();
    shell->SetVelocityXY(speed, 0.0f);
    EXPECT_TRUE(shell->OnCollide(tank.Get(), 2)) << "the contact is handled";
    const XVector2f end = shell->GetPosition();
    PhysicsMan* physics = shell->GetPhysicsMan();
    return {start, end, physics->FindCollisionAt(shell, end, true) != tank.Get(),
            physics->FindCollisionAt(shell, {end.x - 1.0f, end.y}, true) != tank.Get()};
}

TEST(VehicleGunShellTest, ATankShellStepsOutOfItsTankAndAHelicopterShellDoesNot)
{
    // Fast enough: it stops at the first pixel along its flight clear of the hull.
    const Contact tank = TouchTheHullFromInside("TankGun", kPayload_TankGun, 40.0f);
    EXPECT_TRUE(tank.clear);
    EXPECT_FALSE(tank.clearOneBack) << "the first clear point, not a later one";
    EXPECT_GT(tank.end.x, tank.start.x);
    EXPECT_EQ(tank.end.y, tank.start.y);
    const Contact helicopter = TouchTheHullFromInside("HelicopterGun", kPayload_HelicopterGun, 40.0f);
    EXPECT_FALSE(helicopter.clear) << "still inside";
    EXPECT_EQ(helicopter.end.x, helicopter.start.x);
}

// A slow shell goes no farther than its speed in one step out.
TEST(VehicleGunShellTest, ATankShellStepsNoFartherThanItsSpeedAContact)
{
    const Contact slow = TouchTheHullFromInside("TankGun", kPayload_TankGun, 3.0f);
    EXPECT_FALSE(slow.clear) << "still inside";
    EXPECT_EQ(slow.end.x, slow.start.x + 3.0f);
}

// Against another vehicle the shell is a plain missile: it bursts.
TEST(VehicleGunShellTest, ATankShellThatTouchesAnotherVehicleBurstsOnIt)
{
    MissileRound r({{"TankGun", std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast}});
    const XVector2f at = MissileTestKit::kSky;
    auto tank = r.Body(kGroup_Vehicle, {at.x - 40.0f, at.y});
    auto other = r.Body(kGroup_Vehicle, {at.x + 30.0f, at.y});
    PayloadSpawnDesc description = MissileRound::Describe(kPayload_TankGun, at, {3.0f, 0.0f});
    description.LauncherPhysicsIndex = tank->GetPhysicsBlock().physicsIndex;
    MissilePayload* shell = r.Launch(description);
    ASSERT_NE(shell, nullptr);
    const int before = r.explosions();
    r.FramesUntilGone(shell, 30);
    EXPECT_FALSE(MissileTestKit::IsAlive(shell));
    EXPECT_EQ(r.explosions(), before + 1);
}
} // namespace
