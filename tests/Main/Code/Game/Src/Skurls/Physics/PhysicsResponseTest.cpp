// The collision response: bounces by side and flags, the momentum trade between two bodies and
// its queue, explosion damage and push, direct damage, and what a simulation leaves alone.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "../Explosion/BlastKit.h"
#include "LandWorld.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;

namespace
{
// Comparing bit patterns instead of values makes the check exact. It also tells -0.0 from 0.0,
// which a plain float comparison treats as equal, so a stopped body has to hold a positive zero.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}


// Holds one bounce: the side hit, the body's flags, and the velocity before and after. In the rows
// side 3 is the floor, 1 the ceiling, 2 a wall met moving right and 4 a wall met moving left. Rows
// are filled by position, so a new field has to be added to each row in the same place.
struct BounceCase
{
    const char* name;
    int32_t side;
    bool climb, noRebound, elastic, altFriction;
    float vx, vy;
    float outVx, outVy;
    // Rises one pixel (a climb).
    bool climbs;
};
} // namespace

TEST(PhysicsResponseTest, BouncesBySideAndFlags)
{
    // The rows build their expected speeds from these same constants with float products, so the
    // results can be compared bit for bit. A decimal literal such as 1.8f in place of 2.0f *
    // kFriction could round differently.
    constexpr float kFriction = 0.9f;
    constexpr float kBounce = 0.5f;
    constexpr float kAlt = 0.25f;
    // The speed into the surface is scaled by the negative bounce and the speed along it by the
    // friction. On the floor (2, 5) becomes (1.8, -2.5). With alternative friction (-4, 1) on wall
    // 4 becomes (2, 0.25). Elastic walls only flip the sign, and a rebound-free wall leaves the
    // sliding speed alone. The climb costs friction and a further factor: 2 * 0.9 * 0.9375 =
    // 1.6875. Side 0 changes nothing.
    const BounceCase cases[] = {
        {"floor", 3, false, false, false, false, 2.0f, 5.0f, 2.0f * kFriction, 5.0f * -kBounce, false},
        {"ceiling", 1, false, false, false, false, 2.0f, -5.0f, 2.0f * kFriction, -5.0f * -kBounce, false},
        {"slow on the floor stops", 3, false, false, false, false, 0.0f, 0.3f, 0.0f, 0.0f, false},
        {"a wall", 2, false, false, false, false, 4.0f, 1.0f, 4.0f * -kBounce, 1.0f * kFriction, false},
        {"a wall, alternative friction", 4, false, false, false, true, -4.0f, 1.0f, -4.0f * -kBounce, 1.0f * kAlt,
         false},
        {"elastic", 2, false, false, true, false, 4.0f, 1.0f, -4.0f, 1.0f, false},
        {"no rebound keeps the direction", 2, false, true, false, false, 4.0f, 1.0f, 4.0f * kBounce, 1.0f, false},
        {"a climb up the step", 2, true, false, false, false, 2.0f, 0.0f, 2.0f * kFriction * 0.9375f, 0.0f, true},
        {"another side", 0, false, false, false, false, 2.0f, 1.0f, 2.0f, 1.0f, false},
    };
    for (const BounceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The shipped rule is the new rebound fix; the old wall rule keeps the direction.
        LandWorld world(c.noRebound ? "GameVars = { UseNewRopePrawnReboundFix = false; }"
                                    : MatchHarness::kDefaultGameVars);
        // Before the one-pixel step up at x 0, standing on the lower floor; or in the air.
        HuxPtr<TestCrate> body = c.climb ? world.Box(-8.5f, 93.5f) : world.Box(-2000.5f, 10.5f);
        // The body has to start clear of the land, otherwise the position checks below would not
        // describe a bounce from free space.
        ASSERT_FALSE(body->IsPositionBlocked(body->GetPosition()));
        body->SetCanClimb(c.climb);
        body->SetNoWallRebound(c.noRebound);
        body->SetElasticWalls(c.elastic);
        body->SetUseAltFriction(c.altFriction);
        body->SetAltFriction(kAlt);
        body->SetFriction(kFriction);
        body->SetBounce(kBounce);
        body->SetVerticalBounce(kBounce);
        body->SetVelocity({c.vx, c.vy});
        const XVector2f before = body->GetPosition();
        // The response is called directly with a chosen side, without a simulation step, so the
        // outcome depends on the row and not on how a contact would have been found.
        body->Bounce(world.land.Get(), c.side);
        EXPECT_EQ(Bits(body->GetVelocity().x), Bits(c.outVx)) << body->GetVelocity().x;
        EXPECT_EQ(Bits(body->GetVelocity().y), Bits(c.outVy)) << body->GetVelocity().y;
        // World y grows downwards, so climbing one pixel subtracts 1 from y. The body also
        // advances one pixel in x, onto the step.
        EXPECT_EQ(body->GetPosition().y, c.climbs ? before.y - 1.0f : before.y);
        EXPECT_EQ(body->GetPosition().x, c.climbs ? before.x + 1.0f : before.x);
    }
}

// Same wall and flag as the rebound-free row above, but under the new rule: 4 * -0.5 = -2, where
// the old rule gives +2. The flag alone therefore does not decide the direction; the game variable
// does too.
TEST(PhysicsResponseTest, WithTheReboundFixABodyWithoutWallReboundRebounds)
{
    LandWorld world("GameVars = { UseNewRopePrawnReboundFix = true; }");
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
    body->SetNoWallRebound(true);
    body->SetBounce(0.5f);
    body->SetFriction(1.0f);
    body->SetVelocity({4.0f, 1.0f});
    body->Bounce(world.land.Get(), 2);
    EXPECT_EQ(body->GetVelocity().x, -2.0f);
}

namespace
{
// Two boxes of group 8 in the air that collide with each other and not with the land.
struct Pair
{
    // The mover starts 20 pixels left of the resting body. Gravity and spin are turned off so that
    // a change of speed comes from the contact under test.
    explicit Pair(float moverVx, float restingVx = 0.0f)
    {
        mover = world.round.Crate();
        resting = world.round.Crate();
        for (TestCrate* crate : {mover.Get(), resting.Get()})
        {
            crate->SetCollideWithGroups(1u << kGroup_Crate);
            crate->SetGravityScale(0.0f);
            crate->SetSpinRadius(0.0f);
        }
        mover->SetPosition({-2000.0f, 10.0f});
        resting->SetPosition({-1980.0f, 10.0f});
        mover->SetVelocity({moverVx, 0.0f});
        resting->SetVelocity({restingVx, 0.0f});
        // Setting a position does not update the previous one, so it is stored once both bodies
        // are placed. Otherwise the previous state would still describe where they were before.
        for (TestCrate* crate : {mover.Get(), resting.Get()})
            crate->StorePreviousState();
    }
    // Declared first so that it exists before the bodies are made in it and is destroyed after
    // both handles have been released.
    LandWorld world;
    HuxPtr<TestCrate> mover;
    HuxPtr<TestCrate> resting;
};
} // namespace

// A contact is handled in two stages. The step records it in the mover's queue and leaves both
// speeds alone, and the mover's next update trades the momentum. This keeps a step from writing to
// another body.
TEST(PhysicsResponseTest, EqualMassesShareTheMoversSpeedAfterItsNextUpdate)
{
    Pair pair(5.0f);
    PhysicsMan* physics = pair.world.round.physics;
    physics->StepEntity(pair.mover.Get());
    EXPECT_EQ(pair.mover->GetPosition().x, -1995.0f) << "not there yet";
    // Makes -1995, where the first step ended, the previous position for the second step.
    pair.mover->StorePreviousState();
    physics->StepEntity(pair.mover.Get());
    // Held at its pixel's far edge at the contact (x -1993.001), then on with the rest of the step.
    EXPECT_EQ(Bits(pair.mover->GetPosition().x), Bits(-1993.001f + 5.0f * 0.8f))
        << "it passes into the other for the rest of its step";
    ASSERT_EQ(pair.mover->GetPhysicsBlock().queuedCount, 1u);
    EXPECT_EQ(pair.mover->GetPhysicsBlock().queued[0].index, pair.resting->GetPhysicsBlock().physicsIndex);
    EXPECT_EQ(pair.mover->GetPhysicsBlock().queued[0].side, 2);
    EXPECT_EQ(pair.resting->GetVelocity().x, 0.0f) << "the step wrote only the mover";
    // The update empties the queue. The speeds differ by 5, too much for a swap, so both bodies of
    // mass 1 get the average, (5 + 0) / 2 = 2.5.
    pair.mover->Update(0.0f);
    EXPECT_EQ(pair.mover->GetVelocity().x, 2.5f);
    EXPECT_EQ(pair.resting->GetVelocity().x, 2.5f);
    EXPECT_EQ(pair.mover->GetPhysicsBlock().queuedCount, 0u);
}

// Calls the trade directly, without the queue, to cover the swap, the averaging, unequal masses
// and the final stop.
TEST(PhysicsResponseTest, MomentumTradesAsTheRowsSay)
{
    struct Row
    {
        int32_t side;
        float a, b, massA, massB;
        float outA, outB;
    };
    // The trade works on momentum, not speed. In the third row the momenta are 0 * 1 and 6 * 2 =
    // 12, so each body gets 6, which is speed 6 at mass 1 and speed 3 at mass 2. In the last row
    // the small difference swaps the speeds to 0.3 and 0, and both are then slow enough to be set
    // to zero.
    const Row rows[] = {
        // A difference below 0.4 swaps the momenta.
        {2, 5.0f, 5.25f, 1.0f, 1.0f, 5.25f, 5.0f},
        // A larger one leaves both with the average.
        {2, 0.0f, 5.0f, 1.0f, 1.0f, 2.5f, 2.5f},
        {3, 0.0f, 6.0f, 1.0f, 2.0f, 6.0f, 3.0f},
        // Both slow after the trade: stopped.
        {4, 0.0f, 0.3f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        Pair pair(0.0f);
        TestCrate& a = *pair.resting;
        TestCrate& b = *pair.mover;
        // Sides 1 and 3 are ceiling and floor, so the trade acts on y; the walls 2 and 4 act on x.
        const int32_t axis = row.side == 1 || row.side == 3 ? 1 : 0;
        XVector2f va = {0.0f, 0.0f};
        XVector2f vb = {0.0f, 0.0f};
        (axis == 0 ? va.x : va.y) = row.a;
        (axis == 0 ? vb.x : vb.y) = row.b;
        a.SetVelocity(va);
        b.SetVelocity(vb);
        a.SetMass(row.massA);
        b.SetMass(row.massB);
        EXPECT_TRUE(a.ExchangeMomentum(&b, row.side));
        const float outA = axis == 0 ? a.GetVelocity().x : a.GetVelocity().y;
        const float outB = axis == 0 ? b.GetVelocity().x : b.GetVelocity().y;
        EXPECT_EQ(Bits(outA), Bits(row.outA)) << row.side << " " << outA;
        EXPECT_EQ(Bits(outB), Bits(row.outB)) << row.side << " " << outB;
    }
}

// The hit body moves right at 4 and the hitter at 3, so they are already separating and no contact
// is queued. The hitter's sliding speed is still slowed: 2 * 0.5 = 1, then 1 * 0.1 = 0.1, which
// falls under the limit and becomes 0. The call returns true in both cases.
TEST(PhysicsResponseTest, AHitBodyMovingAwayFasterTradesNothing)
{
    Pair pair(3.0f, 4.0f);
    pair.mover->SetVelocity({3.0f, 2.0f});
    pair.resting->SetFriction(0.5f);
    EXPECT_TRUE(pair.resting->OnHitBy(pair.mover.Get(), 2, false));
    EXPECT_EQ(pair.mover->GetPhysicsBlock().queuedCount, 0u);
    EXPECT_EQ(pair.mover->GetVelocity().y, 1.0f) << "the sliding speed takes the other's friction";
    pair.resting->SetFriction(0.1f);
    EXPECT_TRUE(pair.resting->OnHitBy(pair.mover.Get(), 2, false));
    EXPECT_EQ(pair.mover->GetVelocity().y, 0.0f) << "below 0.4 it stops";
}

// Eight hits on seven bodies fill the hitter's queue. The repeat of the first body adds no entry
// and the seventh body finds no room, while the overlap count rises on each call: 2 + 6 = 8.
TEST(PhysicsResponseTest, TheQueueHoldsSixDistinctContacts)
{
    LandWorld world;
    HuxPtr<TestCrate> hitter = world.round.Crate();
    std::vector<HuxPtr<TestCrate>> hit;
    for (int i = 0; i < 7; ++i)
        hit.push_back(world.round.Crate());
    EXPECT_TRUE(hit[0]->OnHitBy(hitter.Get(), 3, true));
    EXPECT_TRUE(hit[0]->OnHitBy(hitter.Get(), 3, true));
    EXPECT_EQ(hitter->GetPhysicsBlock().queuedCount, 1u) << "the same pair is not queued twice";
    for (int i = 1; i < 7; ++i)
        hit[size_t(i)]->OnHitBy(hitter.Get(), 3, true);
    const PhysicsEntity::Block& b = hitter->GetPhysicsBlock();
    ASSERT_EQ(b.queuedCount, 6u) << "a seventh contact is dropped";
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(b.queued[i].index, hit[i]->GetPhysicsBlock().physicsIndex);
    EXPECT_EQ(b.overlapCount, 8u) << "the hitter passes through every body it hit, each time";
    // A count beyond the queue from a loaded block processes only six.
    hitter->PhysicsBlock().queuedCount = 90;
    // The count is cleared to 0 as a whole; the 84 beyond the six real entries are not kept for a
    // later call.
    hitter->ProcessQueuedCollisions();
    EXPECT_EQ(hitter->GetPhysicsBlock().queuedCount, 0u);
}

namespace
{
// Stands in for the AI's shot manager and records the last simulated hit it was told of, so a test
// can see a hit that leaves no mark on the body.
class CountingShots : public AIShotMan
{
public:
    void OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity*) override
    {
        ++hits;
        lastInterest = description.interest;
        lastRadius = description.radius;
        lastDamage = description.shockDamageNear;
    }
    int hits = 0;
    int32_t lastInterest = 0;
    float lastRadius = 0.0f;
    float lastDamage = 0.0f;
};
} // namespace

// Up to the limit a push counts in full, and from there it falls in a straight line to nothing at
// twice the limit. With limit 10, a push of 15 is halfway and keeps half, 7.5. At 20 and beyond it
// is zero and does not turn negative.
TEST(PhysicsResponseTest, ExplosionPushFadesBetweenTheLimitAndTwiceIt)
{
    struct Row
    {
        float push;
        float out;
    };
    for (const Row& row : {Row{8.0f, 8.0f}, Row{15.0f, 7.5f}, Row{20.0f, 0.0f}, Row{30.0f, 0.0f}})
    {
        LandWorld world;
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
        ExplosionDesc blast;
        BlastKit::PushOn(blast, *body, {row.push, 0.0f});
        blast.pushSpeedLimit = 10.0f;
        EXPECT_TRUE(body->ApplyExplosionHit(blast));
        EXPECT_EQ(body->GetVelocity().x, row.out) << row.push;
    }
    LandWorld world;
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
    body->SetVelocity({3.0f, 3.0f});
    ExplosionDesc blast;
    // The old speed (3, 3) is dropped before the push is added, which leaves x at 0. The push is
    // divided by the mass: -2 / 2 = -1.
    blast.resetVelocity = true;
    BlastKit::PushOn(blast, *body, {0.0f, -2.0f});
    blast.sourceVehicle = 4;
    body->SetMass(2.0f);
    body->ApplyExplosionHit(blast);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetVelocity().y, -1.0f);
    EXPECT_TRUE(body->IsIgnoringVehicle(4));
    body->SetExplosionPushable(false);
    body->ApplyExplosionHit(blast);
    EXPECT_EQ(body->GetVelocity().y, -1.0f) << "a body without explosion push keeps its speed";
}

// The history's verdict decides whether an explosion does anything: a source that has dealt its
// cap answers a factor of 0 and still pushes; a hit inside the repeat timer answers 1 and does
// nothing at all.
TEST(PhysicsResponseTest, AnExplosionIsGatedOnTheHistorysVerdictNotOnItsFactor)
{
    struct Row
    {
        const char* what;
        float timer;
        float cap;
        bool accepted;
        int32_t damage;
        float speed;
    };
    // Both rows hit the body twice with no frame in between. The first hit deals 20 and adds speed
    // 2. With a cap of 20 the second hit deals no more but pushes again, 2 + 2 = 4. With a repeat
    // time of 5 it is refused, and both values stay as they were.
    for (const Row& row : {Row{"a capped source: no damage, still a push", 0.0f, 20.0f, true, 20, 4.0f},
                           Row{"inside the repeat timer: nothing", 5.0f, 1000.0f, false, 20, 2.0f}})
    {
        SCOPED_TRACE(row.what);
        LandWorld world;
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
        body->SetHealth(100);
        ExplosionDesc blast;
        BlastKit::FlatShock(blast, 20.0f);
        BlastKit::PushOn(blast, *body, {2.0f, 0.0f});
        blast.sourceValue = 9;
        blast.limitsDamage = true;
        blast.repeatHitTime = row.timer;
        blast.maxRepeatDamage = row.cap;
        ASSERT_TRUE(body->ApplyExplosionHit(blast)) << "the first hit";
        ASSERT_EQ(body->GetPendingDamage(), 20);
        EXPECT_EQ(body->ApplyExplosionHit(blast), row.accepted);
        EXPECT_EQ(body->GetPendingDamage(), row.damage);
        EXPECT_EQ(body->GetVelocity().x, row.speed);
    }
}

// Damage is the shock plus a half, rounded down: 12.5 gives 13 and 12.49 gives 12. A shock too
// large for an int32 is held at INT32_MAX, and pending damage is not limited to the body's health
// of 100. A hit that rounds to 0 does not record its source.
TEST(PhysicsResponseTest, ShockDamageRoundsHalfUp)
{
    struct Row
    {
        float shock;
        int32_t damage;
    };
    for (const Row& row : {Row{12.5f, 13}, Row{12.49f, 12}, Row{0.49f, 0}, Row{1e12f, INT32_MAX}})
    {
        LandWorld world;
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
        body->SetHealth(100);
        ExplosionDesc blast;
        BlastKit::FlatShock(blast, row.shock);
        blast.sourceValue = 7;
        body->ApplyExplosionHit(blast);
        EXPECT_EQ(body->GetPendingDamage(), row.damage) << row.shock;
        EXPECT_EQ(body->GetLastDamageSource(), row.damage > 0 ? 7 : 0);
    }
}

// A simulation index of 0 or above marks a hit as part of an AI simulation, and -1 means the real
// world. A simulated hit is reported to the shot manager and changes neither speed, damage nor
// ignored vehicle on the real body.
TEST(PhysicsResponseTest, SimulatedHitsLeaveRealBodies)
{
    LandWorld world;
    // Nothing here hands this object to the body or the world; constructing it is enough for
    // simulated hits to reach it.
    auto shots = std::make_unique<CountingShots>();
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
    ExplosionDesc blast;
    blast.SetSimulationIndex(0);
    BlastKit::FlatShock(blast, 50.0f);
    BlastKit::PushOn(blast, *body, {5.0f, 0.0f});
    blast.sourceVehicle = 3;
    EXPECT_FALSE(body->ApplyExplosionHit(blast));
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetPendingDamage(), 0);
    EXPECT_FALSE(body->IsIgnoringVehicle(3));
    EXPECT_EQ(shots->hits, 1);
    // The last argument is the simulation index. Direct damage of 20 reaches the shot manager as
    // an explosion of radius 1, interest 2 and near damage 20.
    body->ApplyDamage(20, 0, 0);
    EXPECT_EQ(body->GetPendingDamage(), 0) << "simulated damage is a pseudo-explosion only";
    EXPECT_EQ(shots->hits, 2);
    EXPECT_EQ(shots->lastInterest, 2);
    EXPECT_EQ(shots->lastRadius, 1.0f);
    EXPECT_EQ(shots->lastDamage, 20.0f);
    body->ApplyDamage(20, 0, -1);
    EXPECT_EQ(body->GetPendingDamage(), 20);
    shots.reset();
}

// The side names where the other body lies as seen from the one being moved. With side 2 the other
// is on the right, so the body is moved left until it is free. The result is true only when there
// was an overlap to resolve.
TEST(PhysicsResponseTest, PushOutOfMovesAwayFromTheSide)
{
    Pair pair(0.0f);
    TestCrate& a = *pair.mover;
    // Overlapping by four pixels, a to the left of b.
    a.SetPosition({-1990.0f, 10.0f});
    a.StorePreviousState();
    EXPECT_TRUE(a.PushOutOf(pair.resting.Get(), 2));
    EXPECT_LT(a.GetPosition().x, -1990.0f);
    EXPECT_FALSE(a.IsPositionBlocked(a.GetPosition()));
    EXPECT_FALSE(a.PushOutOf(pair.resting.Get(), 2)) << "apart already";
    EXPECT_FALSE(a.PushOutOf(pair.world.land.Get(), 3)) << "never out of the land";
}
