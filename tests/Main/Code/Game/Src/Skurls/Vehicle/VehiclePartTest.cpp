// A vehicle's parts: their tuning held to its ranges, the vertical friction of simulated parts
// only, which parts collide with which, damage handed to the vehicle as an explosion of that
// damage, and an explosion's push that frees a pinned part.
#include <gtest/gtest.h>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Each test builds its own World, and the loops build one per row, so no vehicle or queued
// explosion carries over from one case to the next. World::Vehicle makes the vehicle with its
// parts, and a null result ends the test before a part is touched. The parts are then read
// directly or hit with damage or a blast. What hits a part lands in the vehicle's queue, which the
// tests read through GetVehicleBlock, and Update turns the queue into pending damage.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};
} // namespace

TEST(VehiclePartTest, TheTuningIsHeldToItsRanges)
{
    // The rows push the values past opposite ends: a friction of 1.7 comes back as 1 and -0.5 as
    // 0, while negative gravity and bounce levels come back as 0. The gravity of 2.5 is kept, so
    // that range does not stop at 1 as the friction's does.
    struct Case
    {
        const char* keys;
        float bounceFriction, gravity, bounceLevel;
    } cases[] = {
        {"BounceFriction = 1.7; GravityResponse = -1.0; BounceLevel = -2.0;", 1.0f, 0.0f, 0.0f},
        {"BounceFriction = -0.5; GravityResponse = 2.5; BounceLevel = 0.3;", 0.0f, 2.5f, 0.3f},
    };
    for (const Case& c : cases)
    {
        // The row's keys become the body of the Tank definition, the one a vehicle of type 1 is
        // built from.
        World w(Files{{"Tank", std::string("Tank = { ") + c.keys + " }"}});
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        for (uint32_t i = 0; i < v->GetPartCount(); ++i)
        {
            EXPECT_EQ(v->GetPart(i)->GetBounceFriction(), c.bounceFriction) << c.keys;
            EXPECT_EQ(v->GetPart(i)->GetGravityResponse(), c.gravity) << c.keys;
            EXPECT_EQ(v->GetPart(i)->GetBounceLevel(), c.bounceLevel) << c.keys;
        }
    }
}

TEST(VehiclePartTest, VerticalFrictionIsForSimulatedPartsOnly)
{
    // Both kinds of part are built from this one definition, so a difference between them comes
    // from the kind of part and not from the tuning.
    World w(Files{{"Tank", "Tank = { UseVerticalFriction = true; BounceFrictionVertical = 1.4; }"}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetPart(0)->GetPhysicsBlock().useAltFriction, 0) << "the rigid part";
    EXPECT_EQ(v->Simulated(0)->GetPhysicsBlock().useAltFriction, 1);
    EXPECT_EQ(v->Simulated(0)->GetPhysicsBlock().altFriction, 1.0f) << "held to 0..1";
}

TEST(VehiclePartTest, APartsOwnVehicleNeverCollidesAndTwoVehiclesDoUnlessEitherIgnores)
{
    // One flag is enough: the expected answer is the "or" of the two, and only the row with
    // neither set lets the vehicles collide.
    struct Case
    {
        const char* what;
        bool firstIgnores, secondIgnores;
        bool ignored;
    } cases[] = {
        {"two vehicles", false, false, false},
        {"the first ignoring", true, false, true},
        {"the second ignoring", false, true, true},
    };
    for (const Case& c : cases)
    {
        World w;
        HuxPtr<TestVehicle> a = w.Vehicle(1, 0, kHigh);
        HuxPtr<TestVehicle> b = w.Vehicle(1, 1, {kHigh.x + 100.0f, kHigh.y});
        ASSERT_TRUE(a && b);
        a->SetIgnoreActive(c.firstIgnores);
        b->SetIgnoreActive(c.secondIgnores);
        // Parts of one vehicle ignore each other in every row, whatever the flags say, and
        // whichever of the two is asked.
        EXPECT_TRUE(a->GetPart(0)->IgnoresCollisionWith(a->GetPart(1))) << c.what << ": its own parts";
        EXPECT_TRUE(a->GetPart(1)->IgnoresCollisionWith(a->GetPart(0))) << c.what << ": its own parts";
        // Asked once from each vehicle, since the answer must not depend on which side of the
        // contact does the asking.
        EXPECT_EQ(a->GetPart(1)->IgnoresCollisionWith(b->GetPart(1)), c.ignored) << c.what;
        EXPECT_EQ(b->GetPart(0)->IgnoresCollisionWith(a->GetPart(0)), c.ignored) << c.what;
    }
}

TEST(VehiclePartTest, DamageToAPartReachesTheVehicleAsAnExplosionOfThatDamage)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    v->Simulated(0)->ApplyDamage(25, 1, -1);
    EXPECT_EQ(v->Simulated(0)->GetPendingDamage(), 0) << "a part keeps no damage";
    const BaseVehicle::VehicleBlock& b = v->GetVehicleBlock();
    ASSERT_TRUE(b.queued[0].IsIdValid());
    // Near and far damage are equal, so the full 25 applies at any distance within the blast.
    EXPECT_EQ(b.queued[0].shockDamageNear, 25.0f);
    EXPECT_EQ(b.queued[0].shockDamageFar, 25.0f);
    EXPECT_EQ(b.queuedDamage[0], 25.0f);
    EXPECT_FALSE(b.queued[1].IsIdValid());
    // The queue has to be read before this call, which empties it; a step of no time is enough to
    // do so. The reference b still shows the live block afterwards.
    v->Update(0.0f);
    EXPECT_EQ(v->GetPendingDamage(), 25) << "the next frame makes it pending damage";
    EXPECT_FALSE(v->GetVehicleBlock().queued[0].IsIdValid()) << "and empties the queue";
}

TEST(VehiclePartTest, OneExplosionOverTwoPartsIsQueuedOnceWithTheLargerDamage)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    ExplosionDesc blast(v->GetPart(0)->GetPosition());
    blast.SetSimulationIndex(-1);
    blast.shockRangeMin = 0.0f;
    blast.shockRangeMax = 100.0f;
    blast.shockDamageNear = blast.shockDamageFar = 10.0f;
    blast.ComputeRadius();
    // Copied rather than constructed anew, so that both stand for the same blast and differ only
    // in damage.
    ExplosionDesc bigger = blast;
    bigger.shockDamageNear = bigger.shockDamageFar = 30.0f;
    v->QueueExplosionOnPart(v->GetPart(0), blast);
    v->QueueExplosionOnPart(v->GetPart(1), bigger);
    const BaseVehicle::VehicleBlock& b = v->GetVehicleBlock();
    // The smaller hit came first, so 30 shows the larger replacing it: keeping the first would
    // give 10, and adding them up 40.
    EXPECT_EQ(b.queuedDamage[0], 30.0f);
    EXPECT_FALSE(b.queued[1].IsIdValid()) << "counted once";
}

TEST(VehiclePartTest, APushReleasesAPinnedSimulatedPartAndAHitWithoutOneLeavesItPinned)
{
    // The shock damage is 5 in both runs; only the push range and force change, so the release can
    // be put down to the push alone.
    for (const bool push : {false, true})
    {
        World w;
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        SimulatedPart* part = v->Simulated(0);
        // Pinned at the place it already has, and checked before the blast, so that a part never
        // pinned cannot pass for one released.
        part->Pin(part->GetWorldPosition());
        ASSERT_TRUE(part->IsPartPinned());
        ExplosionDesc blast(part->GetPosition());
        blast.SetSimulationIndex(-1);
        blast.shockRangeMin = 0.0f;
        blast.shockRangeMax = 40.0f;
        blast.shockDamageNear = blast.shockDamageFar = 5.0f;
        blast.pushRangeMin = 0.0f;
        blast.pushRangeMax = push ? 40.0f : 0.0f;
        blast.pushForceNear = blast.pushForceFar = push ? 3.0f : 0.0f;
        blast.ComputeRadius();
        part->ApplyExplosion(blast);
        EXPECT_EQ(part->IsPartPinned(), !push) << "push " << push;
        // The gravity scale follows the pin: 0 while the part is held, back to 1 once the push has
        // freed it.
        EXPECT_EQ(part->GetGravityScale(), push ? 1.0f : 0.0f) << "push " << push;
        EXPECT_TRUE(v->GetVehicleBlock().queued[0].IsIdValid()) << "the vehicle is told either way";
    }
}
