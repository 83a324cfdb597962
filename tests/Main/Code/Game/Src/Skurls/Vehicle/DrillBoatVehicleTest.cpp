// The drill boat made by its class id over the tank's fixture definition with its water and
// drilling keys: holding fire drives it on by itself until the drill bites, a boat that stands
// keeps its full limits, water switches the limits and the engine, drilling is never blocked,
// and its four flags are its snapshot.
#include <gtest/gtest.h>

#include "Skurls/Vehicle/DrillBoatVehicle.h"
#include "TankWorld.h"

using TankWorld::Round;
using MV = MobileVehicle;
using Boat = DrillBoatVehicle;

namespace
{
const std::string kBoatKeys = "DriveMaxSpeed_Water = 3.0; DriveAccel_Water = 0.75; DriveDecel_Water = 0.25; "
                              "DrillingSpeedModifier = 0.5; ";

HuxPtr<Boat> SettledBoat(Round& r)
{
    HuxPtr<Boat> boat = r.Make<Boat>(CLSID_DrillBoatVehicle);
    if (boat)
    {
        Round::Activate(*boat);
        r.Frames(40);
    }
    return boat;
}

// The fire control held, as the drill's control step reports it each frame: firing, and the
// boat's own drive, jump and both-ways turn taken away.
void HoldFire(Boat& boat, bool on)
{
    ControlState& c = boat.GetControlState();
    c.SetGadgetFlag(6, on);
    for (uint32_t bit : {1u, 2u, 3u})
        c.SetMode(bit, !on);
    boat.SetStateBit(BaseVehicle::kBit_WeaponReady, true);
}

void FramesHolding(Round& r, Boat& boat, int count, bool fire)
{
    for (int i = 0; i < count; ++i)
    {
        HoldFire(boat, fire);
        r.Frames(1);
    }
}
} // namespace

TEST(DrillBoatVehicleTest, HoldingFireDrivesItOnByItselfUntilTheDrillBites)
{
    Round r(TankWorld::TankText(kBoatKeys));
    HuxPtr<Boat> boat = SettledBoat(r);
    ASSERT_TRUE(boat);
    EXPECT_EQ(boat->GetLandLimits().maxSpeed, 1.0f);
    const float x0 = boat->GetWorldPosition().x;
    FramesHolding(r, *boat, 1, true);
    EXPECT_EQ(boat->GetDrillBoatBlock().drilling, 1);
    EXPECT_EQ(boat->GetMobileBlock().autoDrive, 1);
    EXPECT_EQ(boat->GetDrillBoatBlock().stalled, 1) << "standing: not moving yet";
    EXPECT_EQ(boat->GetCurrentMaxSpeed(), 1.0f) << "a standing boat keeps its limits";
    FramesHolding(r, *boat, 30, true);
    EXPECT_GT(boat->GetWorldPosition().x, x0 + 1.0f) << "it drives forward by itself";
    EXPECT_EQ(boat->GetDrillBoatBlock().stalled, 0);
    EXPECT_EQ(boat->GetCurrentMaxSpeed(), 0.5f) << "the limits scaled while drilling and moving";
    EXPECT_EQ(boat->GetCurrentAccel(), 1.0f * 0.5f);
    // The drill reports land bitten.
    boat->SetStateBit(BaseVehicle::kBit_Drilling, true);
    FramesHolding(r, *boat, 1, true);
    EXPECT_EQ(boat->GetDrillBoatBlock().drillBitten, 1);
    EXPECT_EQ(boat->GetMobileBlock().autoDrive, 0) << "no longer driving by itself";
    FramesHolding(r, *boat, 1, false);
    EXPECT_EQ(boat->GetDrillBoatBlock().drilling, 0);
    EXPECT_EQ(boat->GetDrillBoatBlock().drillBitten, 0);
    EXPECT_FALSE(boat->IsDrilling()) << "the drilling bit cleared with the fire control";
    EXPECT_EQ(boat->GetCurrentMaxSpeed(), 1.0f);
}

TEST(DrillBoatVehicleTest, OnWaterItTakesTheWaterLimitsAndTheAlternativeEngineAndBackOnLeaving)
{
    Round r(TankWorld::TankText(kBoatKeys));
    HuxPtr<Boat> boat = r.Make<Boat>(CLSID_DrillBoatVehicle);
    ASSERT_TRUE(boat);
    struct Step
    {
        bool floating;
        bool fire;
        float maxSpeed;
        const char* param;
    } steps[] = {
        {true, false, 3.0f, "Speed"},
        // Standing: stalled, so the full water limit.
        {true, true, 3.0f, "Speed"},
        {false, false, 1.0f, "Angle"},
    };
    for (const Step& s : steps)
    {
        boat->SetStateBit(BaseVehicle::kBit_Floating, s.floating);
        HoldFire(*boat, s.fire);
        boat->StepDrive();
        EXPECT_EQ(boat->GetDrillBoatBlock().inWater, s.floating ? 1 : 0);
        EXPECT_EQ(boat->GetMobileBlock().alternativeEngine, s.floating ? 1 : 0);
        EXPECT_EQ(boat->GetCurrentMaxSpeed(), s.maxSpeed) << s.floating << s.fire;
        EXPECT_STREQ(boat->GetEngineSoundParamName(), s.param);
    }
    // Half the water top speed reads 0.5 on the engine in water.
    boat->SetStateBit(BaseVehicle::kBit_Floating, true);
    HoldFire(*boat, false);
    boat->StepDrive();
    boat->MutableMobileBlock().driveOutput[0] = -1.5f;
    EXPECT_EQ(boat->GetEngineSoundParamValue(), 0.5f);
    boat->MutableMobileBlock().driveOutput[0] = 0.0f;
    EXPECT_EQ(boat->GetEngineSoundParamValue(), 0.0f);
}

TEST(DrillBoatVehicleTest, ADrillingBoatIsNeverBlockedAndItsFourFlagsAreItsOwnBlock)
{
    Round r(TankWorld::TankText(kBoatKeys));
    HuxPtr<Boat> boat = r.Make<Boat>(CLSID_DrillBoatVehicle);
    HuxPtr<TankVehicle> tank = r.Tank(TankWorld::OnFloor(FixtureLand::kFloorX + 200.0f), 1, 1);
    ASSERT_TRUE(boat && tank);
    boat->SetStateBit(BaseVehicle::kBit_Blocked, true);
    EXPECT_TRUE(boat->IsBlocked());
    HoldFire(*boat, true);
    boat->StepDrive();
    EXPECT_FALSE(boat->IsBlocked()) << "drilling";
    EXPECT_EQ(boat->GetSnapshotSize(0), tank->GetSnapshotSize(0) + 4u);
    std::vector<uint8_t> saved(boat->GetSnapshotSize(0));
    ASSERT_EQ(boat->SaveSnapshot(saved.data()), saved.size());
    EXPECT_EQ(saved[0], 1) << "drilling first";
    EXPECT_EQ(boat->GetPart(0)->GetPartBlock().maskId, uint32_t(Boat::kMask_TracksSide));
    EXPECT_EQ(boat->GetPart(1)->GetPartBlock().maskId, uint32_t(Boat::kMask_TracksMiddle));
    EXPECT_EQ(boat->GetPart(3)->GetPartBlock().maskId, uint32_t(Boat::kMask_Body));
}
