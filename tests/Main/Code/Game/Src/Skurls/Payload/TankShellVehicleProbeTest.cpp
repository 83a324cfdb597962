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
    // The data set's row, or the row of the text given.
    explicit ShellWorld(const std::string& text = "")
    {
        const HuxPtr<HuxScript::Datum> defaults = MissileTestKit::MissileRound::ReadScript("Defaults");
        row = text.empty() ? MissileTestKit::MissileRound::ReadScript("TankGun")
                           : HuxScript::Datum::Load("TankGun", text.data(), text.data() + text.size());
        EXPECT_TRUE(row);
        if (text.empty())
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

// Before it arms, a shell flies through every part of the tank that fired it, not only the part
// that stands for the tank as its launcher; another tank's part in the same place stops it.
// Fired with no owner vehicle, so the body's own vehicle ignore plays no part.
TEST(TankShellVehicleProbeTest, BeforeArmingAShellPassesAnyPartOfItsOwnTankAndNoOther)
{
    struct Case
    {
        bool ownTank;
        bool detonates;
    };
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.ownTank ? "its own tank" : "another tank");
        ShellWorld s("TankGun = { " + std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                     "MinDetonateDist = 200; EscapeFromOwnerPos = false; }");
        const uint32_t type = GetVehicleTypeFromName("Tank");
        HuxPtr<TestVehicle> tank = s.w.Vehicle(type, 0, kHigh, 1, Row());
        HuxPtr<TestVehicle> far = s.w.Vehicle(type, 1, {kHigh.x + 300.0f, kHigh.y}, 1, Row());
        ASSERT_TRUE(tank && far);
        TestVehicle* target = row.ownTank ? tank.Get() : far.Get();
        const int32_t health = target->GetHealth();
        // From the right of the target's right-hand part, flying left into it.
        const XVector2f side = target->GetPart(2)->GetPosition();
        PayloadSpawnDesc fired = MissileTestKit::MissileRound::Describe(kPayload_TankGun, {side.x + 16.0f, side.y},
                                                                       {-2.0f, 0.0f});
        fired.LauncherPhysicsIndex = tank->GetPart(0)->GetPhysicsBlock().physicsIndex;
        auto* shell = static_cast<TankGunPayload*>(s.payloads->CreatePayload(fired));
        ASSERT_NE(shell, nullptr);
        for (int frame = 0; frame < 8 && MissileTestKit::IsAlive(shell); ++frame)
            s.w.Frame();
        EXPECT_FALSE(shell->IsArmed());
        EXPECT_EQ(MissileTestKit::IsAlive(shell), !row.detonates);
        if (!row.detonates)
        {
            EXPECT_EQ(target->GetHealth(), health);
        }
    }
}
