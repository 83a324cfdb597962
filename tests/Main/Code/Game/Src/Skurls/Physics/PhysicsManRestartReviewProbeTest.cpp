// A world physics manager started again while bodies are registered: its table starts empty, so
// its lists and the bodies it let go must not keep indexes into the table it had.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestKit.h"

namespace
{
using PhysicsTestKit::PhysicsRound;
using PhysicsTestKit::TestCrate;

TEST(PhysicsManRestartReviewProbeTest, RestartEmptiesTheActiveAndGroupLists)
{
    PhysicsRound round;
    HuxPtr<TestCrate> a = round.Crate();
    HuxPtr<TestCrate> b = round.Crate();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(round.physics->GetActiveCount(), 2u);
    ASSERT_EQ(round.physics->GetGroupCount(kGroup_Crate), 2u);

    round.physics->Initialise();

    EXPECT_EQ(round.physics->GetActiveCount(), 0u);
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Crate), 0u);
    for (PhysicsEntity* body : {static_cast<PhysicsEntity*>(a.Get()), static_cast<PhysicsEntity*>(b.Get())})
    {
        EXPECT_EQ(body->GetManager(), nullptr);
    }
    // A body that registers now takes index 0; the old lists must not already name it.
    HuxPtr<TestCrate> fresh = round.Crate(kGroup_Crate, 3, false);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->GetPhysicsBlock().physicsIndex, 0);
    EXPECT_EQ(round.physics->GetActiveCount(), 0u);
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Crate), 0u);
    fresh->AddToCollisionGroup();
    EXPECT_EQ(round.physics->GetActiveCount(), 1u);
    EXPECT_EQ(round.physics->GetGroupCount(kGroup_Crate), 1u);
}

TEST(PhysicsManRestartReviewProbeTest, ABodyForgottenByTheRestartRegistersAgainAtANewIndex)
{
    PhysicsRound round;
    HuxPtr<TestCrate> first = round.Crate();
    HuxPtr<TestCrate> second = round.Crate();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->GetPhysicsBlock().physicsIndex, 1);

    round.physics->Initialise();
    // The second body comes back first: it must be stored where its index points.
    second->Initialise();
    ASSERT_EQ(second->GetManager(), round.physics);
    const int32_t index = second->GetPhysicsBlock().physicsIndex;
    EXPECT_EQ(index, 0);
    ASSERT_GE(index, 0);
    EXPECT_EQ(round.physics->GetEntity(uint32_t(index)), second.Get());
}

TEST(PhysicsManRestartReviewProbeTest, ASimulationManagerKeepsItsBodiesOnRestart)
{
    PhysicsRound round;
    HuxPtr<PhysicsMan> simulation = MatchHarness::Harness::Make<PhysicsMan>(CLSID_PhysicsMan);
    ASSERT_TRUE(simulation);
    simulation->Initialise();
    simulation->SetSimulationIndex(0);
    HuxPtr<TestCrate> body = round.Crate();
    ASSERT_TRUE(body);
    // The simulation's table holds copies of the world's entries, which stay the world's.
    simulation->CopyEntityTable(*round.physics);
    simulation->Initialise();
    EXPECT_EQ(body->GetManager(), round.physics);
    EXPECT_EQ(body->GetPhysicsBlock().physicsIndex, 0);
    EXPECT_EQ(round.physics->GetEntity(0), body.Get());
}

TEST(PhysicsManRestartReviewProbeTest, AFreshBodyStartsWithTheAlternativeFrictionOff)
{
    PhysicsRound round;
    HuxPtr<TestCrate> body = round.harness.Attach<TestCrate>(PhysicsTestKit::CLSID_TestCrate);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetPhysicsBlock().useAltFriction, 0);
    EXPECT_EQ(body->GetPhysicsBlock().altFriction, 0.0f);
}
} // namespace
