// A tank shell fired from a real vehicle: the data set's tank definition on a vehicle made by
// class id, the data set's "TankGun" row, the game's payload manager. The gadget's owner, and so
// the shell's launcher, is the vehicle's main part; the barrel's mouth may lie inside any other
// part. Whichever part the shell starts in, it leaves the tank in its first frames without
// bursting on it or hurting it.
#include <gtest/gtest.h>

#include "../Vehicle/VehicleWorld.h"
#include "MissileTestKit.h"
#include "Skurls/Payload/TankGunPayload.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace VehicleWorld;

namespace
{
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// Three parts in a row along x: the main part in the middle, one either side, overlapping it.
PartLayout Row()
{
    PartLayout layout;
    layout.rigid = {{0.0f, 0.0f}, {-10.0f, 0.0f}, {10.0f, 0.0f}};
    layout.simulated = {};
    return layout;
}

struct ShellWorld
{
    ShellWorld()
    {
        const HuxPtr<HuxScript::Datum> defaults = MissileTestKit::MissileRound::ReadScript("Defaults");
        row = MissileTestKit::MissileRound::ReadScript("TankGun");
        EXPECT_TRUE(row);
        MergeEquipDefaults(defaults.Get(), row.Get());
        SetEquipDefinition(GetEquipIndex("TankGun"), row.Get());
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = w.round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    ~ShellWorld()
    {
        SetEquipDefinition(GetEquipIndex("TankGun"), nullptr);
    }
    World w{{}, true};
    HuxPtr<HuxScript::Datum> row;
    HuxPtr<PayloadMan> payloads;
};
} // namespace

TEST(TankShellVehicleProbeTest, AShellStartingInAnyPartOfItsTankLeavesItWhole)
{
    for (const uint32_t start : {0u, 1u, 2u})
    {
        SCOPED_TRACE(testing::Message() << "the shell starts inside part " << start);
        ShellWorld s;
        HuxPtr<TestVehicle> tank = s.w.Vehicle(GetVehicleTypeFromName("Tank"), 0, kHigh, 1, Row());
        ASSERT_TRUE(tank);
        ASSERT_EQ(tank->GetPartCount(), 3u);
        const int32_t health = tank->GetHealth();
        VehiclePart* mouth = tank->GetPart(start);
        const XVector2f at = mouth->GetPosition();
        // Fired to the right, away from the main part for the right-hand part.
        PayloadSpawnDesc fired = MissileTestKit::MissileRound::Describe(kPayload_TankGun, at, {1.0f, 0.0f});
        fired.LauncherPhysicsIndex = tank->GetPart(0)->GetPhysicsBlock().physicsIndex;
        fired.OwnerVehicle = 0;
        auto* shell = static_cast<TankGunPayload*>(s.payloads->CreatePayload(fired));
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(MissileTestKit::IsAlive(shell)) << "it did not burst where it was made";
        for (int frame = 0; frame < 3 && MissileTestKit::IsAlive(shell); ++frame)
            s.w.Frame();
        EXPECT_TRUE(MissileTestKit::IsAlive(shell)) << "it did not burst on its own tank";
        EXPECT_GT(shell->GetPosition().x, tank->GetPart(2)->GetPosition().x + 7.0f) << "it is out of the tank";
        EXPECT_EQ(tank->GetHealth(), health);
    }
}
