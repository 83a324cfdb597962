// What belongs to a vehicle: the physics entities that are its parts, every one of them and no
// other body; a gadget fired from the vehicle takes any of its parts for its owner (a shell
// leaving the tank's barrel must pass its tracks and body as well as its main part), and asking
// the vehicle for its fire pose queues its fire.
#include <gtest/gtest.h>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

PartLayout ThreeParts()
{
    PartLayout layout;
    layout.rigid = {{-12.0f, 0.0f}, {12.0f, 0.0f}};
    layout.simulated = {{0.0f, 0.0f}};
    return layout;
}
} // namespace

TEST(VehicleSelfOrPartTest, EveryPartAndNothingElseIsTheVehicles)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1, ThreeParts());
    HuxPtr<TestVehicle> other = w.Vehicle(1, 1, {kHigh.x + 200.0f, kHigh.y}, 1, ThreeParts());
    ASSERT_TRUE(v && other);
    // A body of the round that is no part: a payload's stand-in.
    HuxPtr<PhysicsTestKit::TestCrate> shell = w.round.Crate(kGroup_Missile);
    ASSERT_TRUE(shell);
    ASSERT_EQ(v->GetPartCount(), 3u);
    for (uint32_t i = 0; i < v->GetPartCount(); ++i)
    {
        const int32_t index = v->GetPart(i)->GetPhysicsBlock().physicsIndex;
        ASSERT_NE(index, -1) << i;
        EXPECT_TRUE(v->IsSelfOrPart(index)) << "part " << i;
        EXPECT_FALSE(other->IsSelfOrPart(index)) << "part " << i << " is not the other vehicle's";
    }
    EXPECT_FALSE(v->IsSelfOrPart(shell->GetPhysicsBlock().physicsIndex));
    EXPECT_FALSE(v->IsSelfOrPart(-1));
    EXPECT_FALSE(v->IsSelfOrPart(int32_t(PhysicsMan::kTableCapacity)));
}

TEST(VehicleSelfOrPartTest, AGadgetFiredFromTheVehicleTakesAnyOfItsPartsForItsOwnerAndQueuesItsFire)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 4, kHigh, 1, ThreeParts());
    HuxPtr<TestVehicle> other = w.Vehicle(1, 5, {kHigh.x + 200.0f, kHigh.y}, 1, ThreeParts());
    ASSERT_TRUE(v && other);
    HuxPtr<BaseGadget> gadget = MatchHarness::Harness::Make<BaseGadget>(CLSID_BaseGadget);
    ASSERT_TRUE(gadget);
    gadget->SetOwner(0, 0, 4);
    EXPECT_EQ(gadget->GetOwner(), v->GetPart(0)) << "the main part stands for the vehicle";
    for (uint32_t i = 0; i < v->GetPartCount(); ++i)
    {
        EXPECT_TRUE(gadget->IsOwnerEntity(v->GetPart(i))) << "part " << i;
        EXPECT_FALSE(gadget->IsOwnerEntity(other->GetPart(i))) << "the other vehicle's part " << i;
    }
    EXPECT_FALSE(v->IsFireQueued());
    gadget->RequestVehiclePose();
    EXPECT_TRUE(v->IsFireQueued());
}

// The parts themselves know their vehicle: asked with the index of any part of the same tank a
// part answers yes, asked with a part of another tank or a loose body no. The payloads ask the
// touched part, not the vehicle.
TEST(VehicleSelfOrPartTest, EachPartOfTheDataSetsTankAnswersForEveryOtherPart)
{
    World w{{}, true};
    const uint32_t tank = GetVehicleTypeFromName("Tank");
    HuxPtr<TestVehicle> v = w.Vehicle(tank, 0, kHigh, 1, ThreeParts());
    HuxPtr<TestVehicle> other = w.Vehicle(tank, 1, {kHigh.x + 200.0f, kHigh.y}, 1, ThreeParts());
    ASSERT_TRUE(v && other);
    HuxPtr<PhysicsTestKit::TestCrate> loose = w.round.Crate(kGroup_Vehicle);
    ASSERT_TRUE(loose);
    ASSERT_EQ(v->GetPartCount(), 3u);
    for (uint32_t i = 0; i < v->GetPartCount(); ++i)
    {
        VehiclePart* part = v->GetPart(i);
        for (uint32_t j = 0; j < v->GetPartCount(); ++j)
        {
            EXPECT_TRUE(part->IsSelfOrPart(v->GetPart(j)->GetPhysicsBlock().physicsIndex)) << i << " asked of " << j;
            EXPECT_FALSE(part->IsSelfOrPart(other->GetPart(j)->GetPhysicsBlock().physicsIndex))
                << i << " asked of the other tank's " << j;
        }
        EXPECT_FALSE(part->IsSelfOrPart(loose->GetPhysicsBlock().physicsIndex)) << i;
        EXPECT_FALSE(loose->IsSelfOrPart(part->GetPhysicsBlock().physicsIndex)) << i;
        EXPECT_FALSE(part->IsSelfOrPart(-1)) << i;
    }
}
