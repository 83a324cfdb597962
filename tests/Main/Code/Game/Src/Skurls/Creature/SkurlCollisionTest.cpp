// The creature's answers to the physics step's contact questions: which bodies it passes
// through, what another body running into it does, the momentum trade with a creature jumping
// up into it, the shove of a sliding creature, and the rope bounce's boost.
#include <gtest/gtest.h>

#include <cmath>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
struct SkurlCollisionTest : public ::testing::Test
{
    CreatureWorld w;
    HuxPtr<Skurl> a = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> b = w.Creature(1, {FixtureLand::kFloorX + 80.0f, 100.0f});
};
} // namespace

TEST_F(SkurlCollisionTest, TheShoveTargetMovedMinesAndMagnetsArePassedThrough)
{
    EXPECT_FALSE(a->IgnoresCollisionWith(b.Get()));
    a->SkurlBlock().shoveTarget = b->GetSkurlIndex();
    EXPECT_TRUE(a->IgnoresCollisionWith(b.Get())) << "the creature it shoved";
    HuxPtr<PhysicsTestKit::TestCrate> mine = w.world.round.Crate(kGroup_Mine);
    mine->PhysicsBlock().hasMoved = 1;
    EXPECT_FALSE(a->IgnoresCollisionWith(mine.Get()));
    a->GetControlState().SetGadgetFlag(8, true);
    EXPECT_TRUE(a->IgnoresCollisionWith(mine.Get())) << "a moving mine while the gadget holds the creature";
    mine->PhysicsBlock().hasMoved = 0;
    EXPECT_FALSE(a->IgnoresCollisionWith(mine.Get()));
    HuxPtr<PhysicsTestKit::TestCrate> magnet = w.world.round.Crate(kGroup_Electromagnet);
    a->SetState(kSkurlState_Jumping);
    a->SetVelocityXY(0.0f, 2.0f);
    EXPECT_FALSE(a->IgnoresCollisionWith(magnet.Get())) << "coming down";
    a->SetVelocityXY(0.0f, -2.0f);
    EXPECT_TRUE(a->IgnoresCollisionWith(magnet.Get())) << "jumping up through it";
}

TEST_F(SkurlCollisionTest, AMovingCreatureRunningIntoAFallingOneKnocksIt)
{
    b->SetCollisionGroup(kGroup_SkurlMoving);
    w.Frame();
    ASSERT_EQ(b->GetCollisionGroup(), kGroup_SkurlMoving);
    // What the frame fixed is what other steps read: Standing answers no exchange.
    b->SetVelocityXY(3.0f, 0.0f);
    EXPECT_FALSE(a->OnHitBy(b.Get(), 2, false));
    EXPECT_FALSE(a->IsKnocked());
    a->SetState(kSkurlState_Falling);
    w.Frame();
    a->SetState(kSkurlState_Falling);
    b->SetVelocityXY(3.0f, 0.0f);
    EXPECT_TRUE(a->OnHitBy(b.Get(), 2, false));
    EXPECT_TRUE(a->IsKnocked());
}

TEST_F(SkurlCollisionTest, ACreatureJumpingUpIntoAStillOneLiftsIt)
{
    // b below a and moving up into it: a takes 0.9 of b's vertical speed and falls.
    a->SetPositionXY(FixtureLand::kFloorX, 40.0f);
    a->SetVelocityXY(0.0f, 0.0f);
    a->StorePreviousState();
    b->SetPositionXY(FixtureLand::kFloorX + 5.0f, 70.0f);
    b->SetCollisionGroup(kGroup_SkurlJumping);
    b->SetCollision(kGroup_SkurlJumping, 4);
    b->SetVelocityXY(0.0f, -4.0f);
    EXPECT_TRUE(a->ExchangeMomentum(b.Get(), 1));
    EXPECT_EQ(Bits(a->GetVelocity().y), Bits(-4.0f * 0.9f));
    EXPECT_EQ(a->GetPendingState(), kSkurlState_Falling);
    EXPECT_NE(a->GetSkurlBlock().speech[2] & Skurl::kSpeechC_BeHit, 0);
    // Beside it rather than below: no lift.
    a->RequestState(kSkurlState_None);
    a->SetVelocityXY(0.0f, 0.0f);
    b->SetPositionXY(FixtureLand::kFloorX + 40.0f, 45.0f);
    a->ExchangeMomentum(b.Get(), 1);
    EXPECT_EQ(a->GetVelocity().y, 0.0f);
}

TEST_F(SkurlCollisionTest, ASlidingCreatureShovesTheOneItMeets)
{
    b->SetState(kSkurlState_Sliding);
    b->SetCollision(kGroup_SkurlMoving, 4);
    b->GetPreviousVelocityRef()[0] = 3.0f;
    a->ExchangeMomentum(b.Get(), 2);
    EXPECT_EQ(Bits(a->GetVelocity().x), Bits(3.0f)) << "the other's previous speed";
    EXPECT_EQ(a->GetState(), kSkurlState_Sliding) << "a creature not current takes the other's state";
    // A standing one shoves nothing.
    HuxPtr<Skurl> c = w.Creature(2, {FixtureLand::kFloorX + 160.0f, 100.0f});
    b->SkurlBlock().state = kSkurlState_Standing;
    c->ExchangeMomentum(b.Get(), 2);
    EXPECT_EQ(c->GetVelocity().x, 0.0f);
    EXPECT_EQ(c->GetState(), kSkurlState_Standing);
}

TEST_F(SkurlCollisionTest, TheRopeBoostDoublesASlowBounceOnce)
{
    a->SetRopeBounce(0.5f);
    a->SetVelocityXY(2.0f, -4.0f);
    a->SkurlBlock().ropeBoost = 1;
    a->RopeBounce(w.world.land.Get());
    EXPECT_EQ(Bits(a->GetVelocity().x), Bits(-2.0f));
    EXPECT_EQ(Bits(a->GetVelocity().y), Bits(4.0f));
    EXPECT_EQ(a->GetSkurlBlock().ropeBoost, 0);
    a->RopeBounce(w.world.land.Get());
    EXPECT_EQ(Bits(a->GetVelocity().x), Bits(1.0f)) << "once only";
}

// A jump into a wall too high to climb: the wall's bounce may slow the fall, never fling the
// creature (a body that never asked for the wall-hit friction of vehicle parts has none).
TEST_F(SkurlCollisionTest, AJumpIntoAWallTooHighToClimbStaysBesideIt)
{
    HuxPtr<Skurl> c = w.Creature(2, {FixtureLand::kWallX - 12.0f, 40.0f});
    ASSERT_TRUE(c);
    c->SetState(kSkurlState_Jumping);
    c->SetVelocityXY(3.0f, 1.5f);
    for (int frame = 0; frame < 10; ++frame)
    {
        w.Frame();
        SCOPED_TRACE(frame);
        const XVector2f at = c->GetPosition();
        ASSERT_LT(at.x, FixtureLand::kWallX) << "the wall stops it";
        ASSERT_GT(at.y, 0.0f) << "it stays beside the wall";
        ASSERT_LT(std::fabs(c->GetVelocity().y), 10.0f);
    }
}
