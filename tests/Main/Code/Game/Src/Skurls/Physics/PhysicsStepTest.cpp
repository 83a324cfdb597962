// One body's step on the fixture land: the sweep's moves, sides, remaining fractions and query
// counts; water (skim and sink), gravity with wind and drag, electromagnets; the rest stagger.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "LandWorld.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;

namespace
{
// Comparing bit patterns leaves no tolerance and tells 0.0 from -0.0, so the expected values must
// be written with the same float operations, in the same order, as the step performs them.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// One row of the sweep table: where the mover starts and its velocity, then what the sweep must
// leave behind. The end position and the fraction are compared bit for bit.
struct SweepCase
{
    const char* name;
    float x, y, vx, vy;
    // A second box in group 18 (a vehicle) at this point, the mover a creature (group 2).
    bool vehicle;
    // Read just when vehicle is true; the other rows leave them at 0.
    float vehicleX, vehicleY;
    float endX, endY;
    int32_t side;
    // The share of the frame's move still undone at the hit: 1 minus the distance covered over the
    // velocity. It is 0 when the whole move was made.
    float fractionLeft;
    uint32_t queries;
    bool hit;
};
} // namespace

TEST(PhysicsStepTest, SweepsMoveSideAndLeaveTheFractionAsTheCasesSay)
{
    // The box meets what lies at columns trunc(x) - 6 to trunc(x) + 7 and, in the map's rows,
    // down to trunc(y) + 6; the wall is x 250..259 (y 0..100), the floor's top y 100.
    const SweepCase cases[] = {
        {"in one pixel, no query", 10.2f, 10.2f, 0.3f, 0.3f, false, 0, 0, 10.2f + 0.3f, 10.2f + 0.3f, 0, 0.0f, 0, false},
        {"right into the wall", 240.5f, 50.0f, 5.0f, 0.0f, false, 0, 0, 242.0f + 1.0f - 0.001f, 50.0f, 2,
         1.0f - (242.0f - 240.5f) / 5.0f, 3, true},
        {"left into the wall", 268.5f, 50.0f, -5.0f, 0.0f, false, 0, 0, 266.0f, 50.0f, 4,
         1.0f - (266.0f - 268.5f) / -5.0f, 3, true},
        {"down onto the floor", -800.5f, 90.5f, 0.0f, 5.0f, false, 0, 0, -800.5f, 93.0f + 1.0f - 0.001f, 3,
         1.0f - (93.0f - 90.5f) / 5.0f, 4, true},
        {"free flight, past the step", -2000.5f, 10.5f, 4.0f, 0.0f, false, 0, 0, -1996.5f, 10.5f, 0, 0.0f, 5,
         false},
        // The vehicle clear of the creature's box at the start: touching, it would be an overlap.
        {"a creature up through a vehicle", -2000.5f, 40.5f, 0.0f, -10.0f, true, -2000.5f, 25.5f, -2000.5f, 30.5f, 0,
         0.0f, 11, false},
        {"a creature down onto a vehicle", -2000.5f, 20.5f, 0.0f, 10.0f, true, -2000.5f, 35.5f, -2000.5f,
         24.0f + 1.0f - 0.001f, 3, 1.0f - (24.0f - 20.5f) / 10.0f, 5, true},
    };
    for (const SweepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LandWorld world;
        // Both vehicle rows use the same mask, so the direction of travel alone decides: moving up
        // the creature passes through the vehicle, moving down it lands on it.
        const uint32_t groups = c.vehicle ? (1u << kGroup_Land) | (1u << kGroup_Vehicle) : 1u << kGroup_Land;
        HuxPtr<TestCrate> body = world.Box(c.x, c.y, groups, c.vehicle ? kGroup_Skurl : kGroup_Crate);
        HuxPtr<TestCrate> vehicle;
        if (c.vehicle)
            vehicle = world.Box(c.vehicleX, c.vehicleY, 0, kGroup_Vehicle);
        body->SetVelocity({c.vx, c.vy});
        // The query count is compared exactly, so anything asked while the boxes were being placed
        // must be dropped before the sweep.
        world.ClearQueries();
        // In and out: the caller hands in the whole frame as 1, and the sweep writes back what is
        // left of it.
        float fraction = 1.0f;
        int32_t side = 0;
        PhysicsEntity* hit = world.round.physics->Sweep(body.Get(), &fraction, &side);
        EXPECT_EQ(hit != nullptr, c.hit);
        if (c.hit)
        {
            // The cast gives both arms of the conditional one pointer type. Checking which body
            // was hit, and not just that one was, keeps a vehicle row from passing on a hit with
            // the land.
            EXPECT_EQ(hit, c.vehicle ? static_cast<PhysicsEntity*>(vehicle.Get()) : world.land.Get());
        }
        EXPECT_EQ(Bits(body->GetPosition().x), Bits(c.endX)) << body->GetPosition().x;
        EXPECT_EQ(Bits(body->GetPosition().y), Bits(c.endY)) << body->GetPosition().y;
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(Bits(fraction), Bits(c.fractionLeft)) << fraction;
        EXPECT_EQ(world.Queries(), c.queries);
    }
}

// The move is 5 across and 1 down, so x is the major axis. Halfway, x is -800.5 + 2.5 = -798 and y
// is 93.5 + 0.5 = 94, where the box's lowest row, 94 + 6 = 100, meets the floor. Y is put back to
// 93.999, x keeps its step, and half of the frame remains.
TEST(PhysicsStepTest, ADiagonalHitStopsTheMinorAxisAndReportsItsSide)
{
    LandWorld world;
    // Sliding right just above the floor and sinking into it: y crosses into the row where it
    // meets the floor on the diagonal test of an x step.
    HuxPtr<TestCrate> body = world.Box(-800.5f, 93.5f, 1u << kGroup_Land);
    body->SetVelocity({5.0f, 1.0f});
    float fraction = 1.0f;
    int32_t side = 0;
    EXPECT_EQ(world.round.physics->Sweep(body.Get(), &fraction, &side), world.land.Get());
    // The same side as a straight fall onto the floor, although x is the major axis here.
    EXPECT_EQ(side, 3);
    EXPECT_EQ(Bits(body->GetPosition().y), Bits(93.0f + 1.0f - 0.001f));
    EXPECT_EQ(body->GetPosition().x, -798.0f) << "the major coordinate takes its new value";
    EXPECT_EQ(Bits(fraction), Bits(1.0f - 0.5f)) << "the diagonal step counts as done";
}

TEST(PhysicsStepTest, AStepOnTheFloorBouncesAndTheLoopGoesOn)
{
    LandWorld world;
    HuxPtr<TestCrate> body = world.Box(-800.5f, 90.5f, 1u << kGroup_Land);
    // With gravity off, the velocity after the step is the product of friction and bounce alone
    // and can be compared exactly.
    body->SetGravityScale(0.0f);
    body->SetVerticalBounce(0.5f);
    body->SetFriction(0.9f);
    body->SetVelocity({1.0f, 8.0f});
    world.round.physics->StepEntity(body.Get());
    // The floor acts on each axis in its own way: the speed along it is multiplied by the
    // friction, the speed into it by the negated bounce, so 8 down becomes 4 up.
    EXPECT_EQ(Bits(body->GetVelocity().x), Bits(1.0f * 0.9f));
    EXPECT_EQ(Bits(body->GetVelocity().y), Bits(8.0f * -0.5f));
    EXPECT_LT(body->GetPosition().y, 95.0f) << "it moved back up with the rest of the frame";
    // Positions count y downwards and world positions count it upwards, hence the sign.
    EXPECT_EQ(body->GetWorldPosition().y, -body->GetPosition().y) << "the world position follows";
}

namespace
{
// One row of the water table. The field sinks stands for three things at once: what StepWater
// returns, the body's sinking flag, and whether the body stays at its depth or is lifted to the
// water line.
struct WaterCase
{
    const char* name;
    float vx, vy;
    bool wasSinking;
    float outVx, outVy;
    bool sinks;
};
} // namespace

// A skim keeps 0.8 of the sideways speed and turns the downward speed round whole: 10, 2 becomes
// 8, -2. Sinking scales both by 0.8 and then adds 0.3 downwards: 4 becomes 4 x 0.8 + 0.3 = 3.5.
// The 6, 1 row is flatter than the skimming 10, 2 row, so it is the speed that makes it sink.
TEST(PhysicsStepTest, WaterSkimsOrSinksAsTheCasesSay)
{
    const WaterCase cases[] = {
        {"skim", 10.0f, 2.0f, false, 8.0f, -2.0f, false},
        {"the speed test is strict", 6.0f, 1.0f, false, 6.0f * 0.8f, 1.0f * 0.8f + 0.3f, true},
        {"too steep", 10.0f, 4.0f, false, 10.0f * 0.8f, 4.0f * 0.8f + 0.3f, true},
        {"slow sinking", 4.0f, 2.0f, false, 3.2f, 2.0f * 0.8f + 0.3f, true},
        {"a sinking body never skims", 10.0f, 2.0f, true, 10.0f * 0.8f, 2.0f * 0.8f + 0.3f, true},
    };
    for (const WaterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LandWorld world;
        // The water line is set by a static call and not through the world object, so each new
        // world here sets it again before placing a body.
        FixtureLand::Scene::SetWater(200.0f);
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 203.5f, 1u << kGroup_Land);
        body->SetVelocity({c.vx, c.vy});
        EXPECT_EQ(world.round.physics->StepWater(body.Get(), c.wasSinking), c.sinks);
        EXPECT_EQ(Bits(body->GetVelocity().x), Bits(c.outVx));
        EXPECT_EQ(Bits(body->GetVelocity().y), Bits(c.outVy));
        EXPECT_EQ(body->IsSinking(), c.sinks);
        EXPECT_TRUE(body->IsInWater());
        // A skim lifts the body from 203.5 to exactly the line at 200. Sinking changes the
        // velocity here but not the position; moving the body is not this call's work.
        EXPECT_EQ(body->GetPosition().y, c.sinks ? 203.5f : 200.0f);
    }
    // The boundary itself: y equals the line, and the downward speed shows that it is the
    // position, not the direction, that keeps the body dry.
    LandWorld world;
    FixtureLand::Scene::SetWater(200.0f);
    HuxPtr<TestCrate> dry = world.Box(-2000.5f, 200.0f);
    dry->SetVelocity({4.0f, 2.0f});
    EXPECT_FALSE(world.round.physics->StepWater(dry.Get(), false)) << "on the line is not in the water";
    EXPECT_FALSE(dry->IsInWater());
}

TEST(PhysicsStepTest, AStepIntoTheWaterStartsSinkingOnce)
{
    LandWorld world;
    FixtureLand::Scene::SetWater(200.0f);
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 199.5f);
    body->SetVelocity({0.0f, 3.0f});
    // This step starts at 199.5 and its speed of 3 carries the body past 200, yet it must not
    // start the sinking; the next step, which begins below the line, does.
    world.round.physics->StepEntity(body.Get());
    EXPECT_FALSE(body->IsSinking()) << "above the line the first step only falls";
    world.round.physics->StepEntity(body.Get());
    EXPECT_TRUE(body->IsSinking());
    EXPECT_EQ(body->GetPhysicsBlock().sinkRequest, 1) << "the sink effect waits for the next Update";
}

TEST(PhysicsStepTest, GravityWindAndDrag)
{
    LandWorld world("GameVars = { WorldGravity = 0.25; }");
    world.round.turn->ChooseWind(1, 5);
    // The refresh has to follow the choice of wind, since no harness frame runs between the two.
    world.round.physics->RefreshFrameWind();
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
    body->SetWindFactor(1.0f);
    body->SetAirDrag(0.5f);
    body->SetVelocity({1.0f, 1.0f});
    const float wind = world.round.turn->GetWindStrength(true);
    // With a wind of 0 the check on x could not tell a working wind from a missing one.
    ASSERT_NE(wind, 0.0f);
    world.round.physics->StepGravity(body.Get());
    EXPECT_EQ(Bits(body->GetVelocity().y), Bits((1.0f + 0.25f) * 0.5f));
    EXPECT_EQ(Bits(body->GetVelocity().x), Bits((1.0f + wind) * 0.5f));
    EXPECT_TRUE(body->HasMoved());

    // The wind factor of 1 and the drag of 0.5 are still set on the body, so an unchanged velocity
    // shows that a gravity scale of 0 turns off the whole step and not just the pull.
    body->SetGravityScale(0.0f);
    body->SetVelocity({1.0f, 1.0f});
    world.round.physics->StepGravity(body.Get());
    EXPECT_EQ(body->GetVelocity().x, 1.0f) << "without gravity no wind";
    EXPECT_EQ(body->GetVelocity().y, 1.0f) << "and no drag";

    // At rest on the floor: nothing at all.
    HuxPtr<TestCrate> resting = world.Box(-800.5f, 93.5f);
    // At y 93.5 the box's lowest row is 93 + 6 = 99, directly on the floor's top at 100. Gravity
    // must not build up in a supported body, or it would never count as resting.
    world.round.physics->StepGravity(resting.Get());
    EXPECT_EQ(resting->GetVelocity().y, 0.0f);
    EXPECT_FALSE(resting->HasMoved());
}

// The turn's wind level runs -1..1; what reaches a body is that level times "WorldMaxWind", so
// the shipped 0.1 gives a tenth of a pixel a frame at full wind, never a whole pixel.
TEST(PhysicsStepTest, TheStepsWindIsTheTurnsLevelTimesWorldMaxWind)
{
    struct Case
    {
        const char* vars;
        float scale;
    };
    // The second row leaves WorldMaxWind out, so it checks the value used when the variable is
    // missing.
    for (const Case& c : {Case{"GameVars = { WorldGravity = 0.25; WorldMaxWind = 0.25; }", 0.25f},
                          Case{"GameVars = { WorldGravity = 0.25; }", 0.1f}})
    {
        SCOPED_TRACE(c.vars);
        LandWorld world(c.vars);
        world.round.turn->ChooseWind(1, 5);
        world.round.physics->RefreshFrameWind();
        // False asks for the bare level and true for the scaled wind; the body must receive the
        // scaled one.
        const float level = world.round.turn->GetWindStrength(false);
        ASSERT_NE(level, 0.0f);
        EXPECT_EQ(Bits(world.round.physics->GetWindScale()), Bits(c.scale));
        EXPECT_EQ(Bits(world.round.turn->GetWindStrength(true)), Bits(level * c.scale));
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
        body->SetWindFactor(1.0f);
        // A drag of 1 and a start from rest leave the wind as the whole of the sideways velocity.
        body->SetAirDrag(1.0f);
        body->SetVelocity({0.0f, 0.0f});
        world.round.physics->StepGravity(body.Get());
        EXPECT_EQ(Bits(body->GetVelocity().x), Bits(level * c.scale));
    }
}

namespace
{
inline const CLSID CLSID_TestMagnet = {0x6C1E9F24, 0x83A7, 0x4B50, {0x9D, 0x2E, 0x5F, 0x71, 0x0B, 0xC4, 0x38, 0x96}};

// Pulls every body upwards (world orientation) at one-hundredth of a pixel per frame.
class TestMagnet : public TestCrate
{
public:
    // Adds to what the vector already holds instead of overwriting it, and ignores the position,
    // so the pull is the same at any distance.
    void GetMagnetForce(const XVector2f&, XVector2f* force) override { force->y += 0.01f; }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestMagnet); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestMagnet", 0, sizeof(TestMagnet), &CLSID_TestMagnet, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &TestMagnet::Create);
        return &record;
    }

protected:
    TestMagnet() = default;
};
} // namespace

// The first step gives charge 1 x force 0.01 x strength 2 x mass 3 / mass 3 = 0.02. The force
// points up in world terms, so the body's velocity, which counts y downwards, becomes -0.02.
TEST(PhysicsStepTest, AMagnetPullsAndSpendsTheChargeInItsDecayTime)
{
    LandWorld world;
    // Attach makes the magnet from its class id, so the class must be registered before it.
    Huxmo::GetInstance()->RegisterCreatableClass(TestMagnet::GetStaticClass());
    HuxPtr<TestMagnet> magnet = world.round.harness.Attach<TestMagnet>(CLSID_TestMagnet);
    magnet->Initialise();
    magnet->SetCollision(kGroup_Electromagnet, 3);
    magnet->AddToCollisionGroup();
    magnet->SetPosition({-2000.0f, -100.0f});
    magnet->StorePreviousState();
    HuxPtr<TestCrate> body = world.Box(-2000.0f, 100.0f);
    body->SetMagnetic(true);
    body->SetGravityScale(0.0f);
    body->SetMagnetStrength(2.0f);
    body->SetMass(3.0f);
    world.round.physics->StepMagnets(body.Get());
    EXPECT_EQ(Bits(body->GetVelocity().y), Bits(-(1.0f * 0.01f * 2.0f * 3.0f / 3.0f)))
        << "the velocity changes by charge x force x strength";
    EXPECT_TRUE(body->WasMagnetised());
    EXPECT_EQ(Bits(body->GetExternalForce().y), Bits(-body->GetVelocity().y));
    // Starts at 1 because the step checked above has already used up one frame of charge.
    int frames = 1;
    // The bound ends the loop if the charge never runs out; the count check below then fails
    // instead of the test hanging.
    while (body->GetMagnetCharge() > 0.0f && frames < 1000)
    {
        world.round.physics->StepMagnets(body.Get());
        ++frames;
    }
    EXPECT_NEAR(frames, 300, 1) << "5 s of logic frames";
    const float before = body->GetVelocity().y;
    world.round.physics->StepMagnets(body.Get());
    EXPECT_EQ(body->GetVelocity().y, before) << "a spent charge pulls no more";
    Huxmo::GetInstance()->UnregisterCreatableClass(TestMagnet::GetStaticClass());
}

// The wait is frame % (index + 1) + 1, which spreads the bodies' wake-ups over different frames:
// index 59 at frame 100 waits 100 % 60 + 1 = 41, index 7 at frame 13 waits 6. Index 0 does not
// wait.
TEST(PhysicsStepTest, RestingBodiesWaitAStaggerByIndex)
{
    LandWorld world;
    struct Row
    {
        int32_t index;
        uint32_t frame;
        uint32_t countdown;
    };
    for (const Row& row : {Row{59, 100, 41}, Row{0, 100, 0}, Row{7, 13, 13 % 8 + 1}})
    {
        HuxPtr<TestCrate> body = world.Box(-800.5f, 93.5f);
        // Kept so that the body and the land can get their own indexes back at the end of the row,
        // before the next row makes another body.
        const int32_t own = body->GetPhysicsBlock().physicsIndex;
        // Index 0 is the land's: the two trade indexes for the row (a body never meets its own).
        if (row.index == 0)
            world.land->SetPhysicsIndex(own);
        body->SetPhysicsIndex(row.index);
        world.round.physics->MutableBlock().frameCounter = row.frame;
        world.round.physics->StepEntity(body.Get());
        EXPECT_EQ(body->GetPhysicsBlock().restState, 1);
        EXPECT_EQ(body->GetPhysicsBlock().restCountdown, row.countdown) << row.index;
        // Asleep: the next steps only count down.
        if (row.countdown > 0)
        {
            // A sleeping body must cost no collision query, so the count starts from zero just
            // before the sleeping step.
            world.ClearQueries();
            world.round.physics->StepEntity(body.Get());
            EXPECT_EQ(body->GetPhysicsBlock().restCountdown, row.countdown - 1);
            EXPECT_EQ(world.Queries(), 0u);
        }
        body->SetPhysicsIndex(own);
        world.land->SetPhysicsIndex(0);
    }
}

TEST(PhysicsStepTest, PinnedUncollidableAndRunawayBodiesAreSafe)
{
    LandWorld world;
    HuxPtr<TestCrate> pinned = world.Box(-2000.5f, 10.5f);
    pinned->SetPinned(true);
    pinned->SetVelocity({5.0f, 5.0f});
    world.round.physics->StepEntity(pinned.Get());
    EXPECT_EQ(pinned->GetPosition().x, -2000.5f);
    HuxPtr<TestCrate> runaway = world.Box(-2000.5f, 10.5f);
    // A NaN makes ordered comparisons false, so a check of the form "speed above the limit" would
    // miss it; x covers that case and y a finite but huge speed.
    runaway->SetVelocity({std::nanf(""), 1e38f});
    world.round.physics->StepEntity(runaway.Get());
    EXPECT_EQ(runaway->GetPosition().x, -2000.5f) << "a speed no landscape holds stops the body";
    EXPECT_EQ(runaway->GetVelocity().y, 0.0f);
    // Finite but faster than any landscape is wide: stopped after 8,192 pixels, not 10 million.
    HuxPtr<TestCrate> pumped = world.Box(-2000.5f, 10.5f);
    pumped->SetGravityScale(0.0f);
    pumped->SetVelocity({0.0f, 1e7f});
    world.ClearQueries();
    world.round.physics->StepEntity(pumped.Get());
    EXPECT_EQ(pumped->GetVelocity().y, 0.0f);
    // The cap bounds the work and not just the result: 8,192 pixel steps and at most two queries
    // more.
    EXPECT_LE(world.Queries(), 8192u + 2u);
    // The body is stopped at the cap and not at its start: 10.5 + 8,192 is a little over 8,200.
    EXPECT_GT(pumped->GetPosition().y, 8000.0f);
}
