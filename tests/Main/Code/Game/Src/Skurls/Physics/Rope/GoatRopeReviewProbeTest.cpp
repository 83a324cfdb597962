// The goat rope's stretch belongs to the rope it was added to: a rope fired again after
// letting go starts unstretched.
#include <gtest/gtest.h>

#include "RopeRig.h"
#include "Skurls/Physics/Rope/GoatRopePhysics.h"

using namespace RopeTestKit;

TEST(GoatRopeReviewProbeTest, ARopeFiredAgainTakesBackNoStretchOfTheOneLetGo)
{
    RopeRig<GoatRopePhysics> rig(CLSID_GoatRopePhysics);
    rig.Fasten();
    ASSERT_TRUE(rig.roper->IsOnRope());
    // 8 pixels a frame: 4 pixels of stretch in the first rope.
    rig.roper->SetVelocity({8.0f, 0.0f});
    rig.Frame();
    ASSERT_EQ(rig.roper->GetRopeLength(), 54.0f);
    Inputs fire;
    fire.fire = 1;
    rig.Frame(fire);
    ASSERT_EQ(rig.rope->GetState(), NinjaRopePhysics::kState_Released);
    // Still, straight under the slab: the re-fire goes up and fastens 50 pixels up again.
    rig.roper->SetVelocity({0.0f, 0.0f});
    rig.Frame(fire);
    for (int i = 0; i < 5 && rig.rope->IsShooting(); ++i)
        rig.Frame();
    ASSERT_TRUE(rig.roper->IsOnRope());
    EXPECT_EQ(rig.roper->GetRopeLength(), 50.0f) << "fastened where it met the land";
    EXPECT_EQ(rig.rope->GetStretchBlock().stretch, 0.0f);
    rig.Frame();
    EXPECT_EQ(rig.roper->GetRopeLength(), 50.0f);
}
