// The car made by its class id over the tank's fixture definition (it has no vehicle type of its
// own): its parts and masks, the air jump on the primary jump input rather than Up, and the
// boost sound that plays through a double jump upward and stops when the double jump ends.
#include <gtest/gtest.h>

#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/RocketLeagueCarVehicle.h"
#include "TankWorld.h"

using TankWorld::Round;
using MV = MobileVehicle;
using WP = WalkingVehiclePart;
using Car = RocketLeagueCarVehicle;

namespace
{
HuxPtr<Car> SettledCar(Round& r)
{
    HuxPtr<Car> car = r.Make<Car>(CLSID_RocketLeagueCarVehicle);
    if (car)
    {
        Round::Activate(*car);
        r.Frames(40);
    }
    return car;
}

// A jump on the primary input, let go at once, until the walking part is in the air.
bool JumpAndRise(Round& r, Car& car)
{
    car.SetInput(MV::kInput_JumpPrimary, 1.0f);
    r.Frames(1);
    car.ReleaseInput(MV::kInput_JumpPrimary);
    car.ClearInputEdges();
    WP* walker = Round::Walker(car);
    for (int i = 0; i < 10; ++i)
    {
        r.Frames(1);
        if (walker->GetWalkState() == WP::kState_Jumping)
        {
            r.Frames(8);
            return true;
        }
    }
    return false;
}

bool Playing(const BaseSound* sound)
{
    return sound != nullptr && sound->IsPlaying();
}
} // namespace

TEST(RocketLeagueCarVehicleTest, ItsFourPartsCarryTheCarMasksAndNoEdgeProbes)
{
    Round r;
    HuxPtr<Car> car = r.Make<Car>(CLSID_RocketLeagueCarVehicle);
    ASSERT_TRUE(car);
    ASSERT_EQ(car->GetPartCount(), 4u);
    const uint32_t masks[4] = {Car::kMask_Side, Car::kMask_Middle, Car::kMask_Side, Car::kMask_Body};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(car->GetPart(i)->GetPartBlock().maskId, masks[i]) << i;
    EXPECT_NE(dynamic_cast<WP*>(car->GetMainPart()), nullptr);
    const TankVehicle::TankBlock& t = car->GetTankBlock();
    EXPECT_EQ(t.leftProbe[0], 0.0f);
    EXPECT_EQ(t.leftProbe[1], 0.0f);
    EXPECT_EQ(t.rightProbe[0], 0.0f);
    EXPECT_EQ(t.rightProbe[1], 0.0f);
    EXPECT_EQ(car->GetAirJumpInput(), uint32_t(MV::kInput_JumpPrimary));
}

TEST(RocketLeagueCarVehicleTest, ThePrimaryJumpInputInTheAirRepeatsTheJumpAndUpDoesNot)
{
    struct Case
    {
        MV::DriveInput input;
        bool doubles;
    } cases[] = {{MV::kInput_Up, false}, {MV::kInput_JumpPrimary, true}};
    for (const Case& c : cases)
    {
        Round r;
        HuxPtr<Car> car = SettledCar(r);
        ASSERT_TRUE(car);
        ASSERT_TRUE(JumpAndRise(r, *car));
        EXPECT_TRUE(car->CanStartJump() == car->GetControlState().TestMode(2)) << "the permission alone";
        car->SetInput(c.input, 1.0f);
        r.Frames(2);
        EXPECT_EQ(Round::Walker(*car)->GetWalkState() == WP::kState_DoubleJumping, c.doubles) << c.input;
    }
}

TEST(RocketLeagueCarVehicleTest, TheBoostPlaysThroughADoubleJumpUpwardAndStopsWhenItEnds)
{
    Round r(TankWorld::TankText("BoostSound = \"Skurls/Vehicles/Boost\";"));
    HuxPtr<Car> car = SettledCar(r);
    ASSERT_TRUE(car);
    BaseSound* boost = car->GetBoostSound();
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(Playing(boost)) << "not on the ground";
    ASSERT_TRUE(JumpAndRise(r, *car));
    EXPECT_FALSE(Playing(boost)) << "a plain jump";
    // The double jump with the stick held up.
    car->SetInput(MV::kInput_Up, 1.0f);
    car->SetInput(MV::kInput_JumpPrimary, 1.0f);
    r.Frames(1);
    // As the end of the program's input frame does: the press is an edge of one frame.
    car->ClearInputEdges();
    r.Frames(1);
    WP* walker = Round::Walker(*car);
    ASSERT_EQ(walker->GetWalkState(), WP::kState_DoubleJumping);
    EXPECT_TRUE(Playing(boost)) << "climbing in a double jump";
    car->ReleaseInput(MV::kInput_Up);
    r.Frames(1);
    EXPECT_TRUE(walker->IsDoubleJumping());
    EXPECT_TRUE(Playing(boost)) << "keeps playing to the end of the double jump";
    car->ReleaseInput(MV::kInput_JumpPrimary);
    for (int i = 0; i < 30 && walker->IsDoubleJumping(); ++i)
        r.Frames(1);
    ASSERT_FALSE(walker->IsDoubleJumping());
    r.Frames(1);
    EXPECT_FALSE(Playing(boost)) << "stopped with the double jump";
}

TEST(RocketLeagueCarVehicleTest, ACarWithoutABoostSoundHasNone)
{
    Round r;
    HuxPtr<Car> car = SettledCar(r);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->GetBoostSound(), nullptr);
    ASSERT_TRUE(JumpAndRise(r, *car));
    car->SetInput(MV::kInput_Up, 1.0f);
    car->SetInput(MV::kInput_JumpPrimary, 1.0f);
    r.Frames(2);
    EXPECT_EQ(Round::Walker(*car)->GetWalkState(), WP::kState_DoubleJumping) << "it double jumps all the same";
}

// Seated and standing the car idles; with the fire control held it does not.
TEST(RocketLeagueCarVehicleTest, ItDoesNotIdleWhileTheFireControlIsHeld)
{
    Round r;
    HuxPtr<Car> car = SettledCar(r);
    ASSERT_TRUE(car);
    const_cast<BaseVehicle::VehicleBlock&>(car->GetVehicleBlock()).occupant = 0;
    for (const bool firing : {false, true, false})
    {
        car->GetControlState().SetGadgetFlag(6, firing);
        EXPECT_EQ(car->ShouldPlayIdle(), !firing) << "firing " << firing;
    }
}
