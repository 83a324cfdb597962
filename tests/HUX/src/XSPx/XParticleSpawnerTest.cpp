// Particle births: launch directions within the spread, speeds and the launch turn, places and
// sizes by shape (flattened onto the x-y plane), the size floor, spin rates, the rectangle
// edges, the free-slot choice, and what a birth writes into the particle geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XSPx/state/XEmitterStates.h"
#include "XSPx/state/XParticleSpawner.h"

namespace
{
using namespace ParticleTest;

// An emitter with its geometry and state, ready for births without a service or a clock. A test
// changes the defaults through setUp, calls Spawn, then reads the slots through P and V. In a
// fresh one the births fill the slots in order from 0, so birth number and slot index agree.
struct Births
{
    // setUp is a plain function pointer, so the lambdas passed in can't capture. A test that needs
    // a value from its table hands it over in a static local.
    explicit Births(uint32_t maxParticles, void (*setUp)(XBasicEmitter&) = nullptr)
        : emitter(Make<XBasicEmitter>()), set(Make<XPsParticleSet>())
    {
        emitter->SetParticleSet(set);
        emitter->m_maxParticles = maxParticles;
        emitter->m_initialSize = 1.0f;
        emitter->m_initialSpeed = 2.0f;
        emitter->m_initialEnergy = 1.0f;
        if (setUp != nullptr)
            setUp(*emitter);
        // The state is made after setUp has run, so it is built from the test's settings and not
        // from the defaults above.
        XEmitterStates::Make(*emitter, kEmitterKind_Basic, 0.0f, {0, 42, 3});
        // The cast relies on the basic kind asked for in the line above.
        state = static_cast<BasicEmitterState*>(emitter->GetState());
    }
    // count full births in one frame.
    void Spawn(uint32_t count)
    {
        // Births run between Begin and End. A failed ASSERT returns from Spawn only, leaving End
        // uncalled and the calling test running on.
        XParticleSpawner spawner(*emitter, emitter, *state, *set);
        ASSERT_TRUE(spawner.Begin());
        for (uint32_t k = 0; k < count; ++k)
        {
            // No test here asks for more births than the emitter has slots, so a negative slot is
            // a failure and not a full emitter.
            const int32_t slot = spawner.TakeSlot();
            ASSERT_GE(slot, 0);
            spawner.SpawnFull(slot);
        }
        spawner.End();
    }
    XCoord4f P(uint32_t i) const { return At<XCoord4f>(set->m_positionSize, i); }
    XVector4f V(uint32_t i) const { return state->velocities[i]; }

    HuxPtr<XBasicEmitter> emitter;
    HuxPtr<XPsParticleSet> set;
    // A plain pointer to the emitter's state, valid while the emitter above holds that state.
    BasicEmitterState* state = nullptr;
};
} // namespace

TEST(XParticleSpawner, WithoutSpreadParticlesLaunchStraightUp)
{
    Births b(20);
    b.Spawn(20);
    for (uint32_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(b.V(i).x, 0.0f) << i;
        // Only a lower bound with a little room for rounding: the speed may come out slightly
        // above the 2 asked for.
        EXPECT_GE(b.V(i).y, 2.0f - 1e-6f) << i;
        EXPECT_EQ(b.V(i).z, 0.0f) << i;
    }
}

TEST(XParticleSpawner, AHalfTurnSpreadLaunchesIntoTheUpperHalf)
{
    Births b(200, [](XBasicEmitter& e) { e.m_maxSpreadAngle = 180.0f; });
    b.Spawn(200);
    int left = 0, right = 0;
    for (uint32_t i = 0; i < 200; ++i)
    {
        const XVector4f v = b.V(i);
        EXPECT_GE(v.y, 0.0f) << i;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 2.0f, 1e-5f) << "normalised, then scaled by the speed";
        // Adds 1 for each birth leaning left. Of 200 births more than 50 must lean each way, so a
        // spread that covers only one side of the vertical fails.
        left += v.x < 0.0f;
        right += v.x > 0.0f;
    }
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}

TEST(XParticleSpawner, TheLaunchTurnLinearVelocityAndWorldRowsShapeTheVelocity)
{
    // The launch (0, 2) turned by 90 degrees becomes (-2, 0). The sine and cosine are rounded,
    // hence the tolerance.
    Births turned(1, [](XBasicEmitter& e) { e.m_emitterRotation = 90.0f; });
    turned.Spawn(1);
    EXPECT_NEAR(turned.V(0).x, -2.0f, 1e-3f) << "a quarter turn about z takes +y to -x";
    EXPECT_NEAR(turned.V(0).y, 0.0f, 1e-3f);

    // The launch velocity is (0, 2), so adding (3, 1) gives (3, 3). The 9 in z must not come
    // through.
    Births pushed(1, [](XBasicEmitter& e) { e.m_linearVelocity = {3.0f, 1.0f, 9.0f}; });
    pushed.Spawn(1);
    EXPECT_EQ(pushed.V(0).x, 3.0f);
    EXPECT_EQ(pushed.V(0).y, 3.0f);
    EXPECT_EQ(pushed.V(0).z, 0.0f) << "only x and y are added";

    // The same push marked as recurring must stay out of the birth velocity, or it would count
    // once here and again in the steps.
    Births recurring(1,
                     [](XBasicEmitter& e)
                     {
                         e.m_linearVelocity = {3.0f, 1.0f, 0.0f};
                         e.m_recurringLinearVelocityUpdate = true;
                     });
    recurring.Spawn(1);
    EXPECT_EQ(recurring.V(0).x, 0.0f) << "a recurring velocity is added by the step";

    Births world(1,
                 [](XBasicEmitter& e)
                 {
                     e.m_emitterUsesWorldSpace = true;
                     // Rows are the x, y and z axes, then the translation. The launch (0, 2, 0)
                     // gives twice the second row, (-2, 0, 0).
                     e.m_emitterXForm = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {10, 20, 30}}};
                 });
    world.Spawn(1);
    EXPECT_EQ(world.V(0).x, -2.0f) << "the second row carries the launch direction";
    EXPECT_EQ(world.V(0).y, 0.0f);
    EXPECT_EQ(world.P(0).x, 10.0f) << "born at the transform's translation";
    EXPECT_EQ(world.P(0).y, 20.0f);
    EXPECT_EQ(world.P(0).z, 30.0f);
}

TEST(XParticleSpawner, ShapesPlaceTheirParticlesOnTheXYPlane)
{
    struct Case
    {
        uint32_t shape;
        // The bounds follow from the radii 2 and 4 and the heights 1 and 3 set below. Round shapes
        // reach the maximum radius in x, while the rectangles take the minimum radius as half
        // width and the maximum as half height. The disc lies in x and z, so only its x remains
        // once it is flattened.
        float minX, maxX, minY, maxY;
    } cases[] = {
        {kEmitterShapePoint, 0, 0, 0, 0},          {kEmitterShapeDisc, -4, 4, 0, 0},
        {kEmitterShapeSphere, -4, 4, -4, 4},       {kEmitterShapeCylinder, -4, 4, -3, 3},
        {kEmitterShapeXLine, -4, 4, 0, 0},         {kEmitterShapeXYRect, -2, 2, -4, 4},
        {kEmitterShapeXYRect_Edges, -2, 2, -4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        // Static so that the lambda, which can't capture, is able to read it. It is set before
        // each Births is made.
        static uint32_t shape;
        shape = c.shape;
        Births b(300,
                 [](XBasicEmitter& e)
                 {
                     e.m_emitterShape = shape;
                     e.m_maxEmitterRadius = 4.0f;
                     e.m_minEmitterRadius = 2.0f;
                     e.m_cylinderEmitterMinHeight = 1.0f;
                     e.m_cylinderEmitterMaxHeight = 3.0f;
                     e.m_maxSpreadAngle = 360.0f;
                 });
        b.Spawn(250); // the edge shape has not filled its slots yet
        for (uint32_t i = 0; i < 250; ++i)
        {
            const XCoord4f p = b.P(i);
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_TRUE(p.x >= c.minX && p.x <= c.maxX) << i << ": x " << p.x;
            EXPECT_TRUE(p.y >= c.minY && p.y <= c.maxY) << i << ": y " << p.y;
            if (c.shape == kEmitterShapeSphere)
            {
                const float r = std::sqrt(p.x * p.x + p.y * p.y);
                EXPECT_LE(r, 4.0f + 1e-5f);
                // The inner radius of 2 is no lower bound here. Flattening drops z, so a point at
                // (0, 0, 3) in space lands at distance 0.
                EXPECT_GE(r, 0.0f);
            }
            if (c.shape == kEmitterShapeCylinder)
            {
                EXPECT_GE(std::fabs(p.y), 1.0f) << "outside the inner height";
            }
            EXPECT_GE(p.w, 1.0f) << "no deviation: the initial size";
        }
    }
}

TEST(XParticleSpawner, BirthSizesNeverFallToTheFreeMark)
{
    Births b(400,
             [](XBasicEmitter& e)
             {
                 e.m_initialSize = 1.0f;
                 e.m_initialSizeDeviation = 2.0f; // sizes drawn in [-1, 3]
             });
    // A quarter of the interval from -1 to 3 lies at or below 0, so 400 births make it all but
    // sure that some sizes are raised to the floor.
    b.Spawn(400);
    uint32_t floored = 0;
    for (uint32_t i = 0; i < 400; ++i)
    {
        EXPECT_GE(b.P(i).w, XParticleSpawner::kLeastBirthSize);
        EXPECT_EQ(b.state->birthSizes[i], b.P(i).w) << "the birth size is kept";
        floored += b.P(i).w == XParticleSpawner::kLeastBirthSize;
    }
    EXPECT_GT(floored, 0u) << "some draws fell to or below 0";
    EXPECT_EQ(b.state->liveCount, 400u);
    // A slot counts as live while its size is above 0. A particle born with a size of 0 or less
    // would be counted in liveCount yet look like a free slot.
    EXPECT_TRUE(b.state->Validate(*b.set)) << "every born particle counts as live";
}

TEST(XParticleSpawner, EqualSpinRatesSpinAtThatRateAndABit)
{
    Births b(50,
             [](XBasicEmitter& e)
             {
                 e.m_rotationDirection = kRotationDirectionClockwise;
                 e.m_minRotationRate = 90.0f;
                 // Equal limits leave a range of no width. The rate may exceed 90 degrees a second
                 // by at most a thousandth of a degree.
                 e.m_maxRotationRate = 90.0f;
             });
    b.Spawn(50);
    for (uint32_t i = 0; i < 50; ++i)
    {
        const float rate = b.state->rotationRates[i];
        // The rates are set in degrees and kept in radians; the factor is pi / 180, so 90 becomes
        // about 1.5708.
        EXPECT_GE(rate, 90.0f * 0.017453292f);
        EXPECT_LE(rate, 90.001f * 0.017453292f);
        EXPECT_EQ(At<float>(b.set->m_rotation, i), rate) << "the start angle is the rate";
    }
    Births ccw(50,
               [](XBasicEmitter& e)
               {
                   e.m_rotationDirection = kRotationDirectionCounterClockwise;
                   e.m_minRotationRate = 10.0f;
                   e.m_maxRotationRate = 20.0f;
               });
    ccw.Spawn(50);
    for (uint32_t i = 0; i < 50; ++i)
    {
        // Counterclockwise rates are negative, which swaps the limits: 10 to 20 degrees a second
        // becomes -20 to -10, and the smaller rate gives the upper bound.
        EXPECT_LE(ccw.state->rotationRates[i], -10.0f * 0.017453292f);
        EXPECT_GE(ccw.state->rotationRates[i], -20.0f * 0.017453292f);
    }
}

TEST(XParticleSpawner, FilledEdgeRectanglesBringParticlesInFromTheirEdges)
{
    struct Case
    {
        // 1, 2, 4 and 8 name the bottom, right, left and top edges. The rectangle spans 2 either
        // way in x and 4 in y. The side bands are 0.8 deep, the top band 0.2, and the bottom has
        // no depth at all.
        int32_t edges;
        float minX, maxX, minY, maxY;
    } cases[] = {
        {2, 1.2f, 2.0f, -4.0f, 4.0f},   // the right edge band
        {4, -2.0f, -1.2f, -4.0f, 4.0f}, // the left
        {8, -2.0f, 2.0f, 3.8f, 4.0f},   // the top
        {0, -2.0f, 2.0f, 3.8f, 4.0f},   // no edge named: the top
        {1, -2.0f, 2.0f, -4.0f, -4.0f}, // the bottom
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "edges " << c.edges);
        static int32_t edges;
        edges = c.edges;
        Births b(40,
                 [](XBasicEmitter& e)
                 {
                     e.m_emitterShape = kEmitterShapeXYRect_Edges;
                     e.m_maxEmitterRadius = 4.0f;
                     e.m_minEmitterRadius = 2.0f;
                     e.m_edges = edges;
                     e.m_windVector = {1.0f, 2.0f, 0.0f};
                 });
        b.Spawn(39); // the 39th birth finds 39 of 40 slots used: filled
        EXPECT_TRUE(b.state->filled);
        b.Spawn(1);
        // Slot 38 is the 39th birth, the one that sets the filled flag, and it already comes in
        // from an edge. The births before it may lie anywhere in the rectangle, so they are left
        // out.
        for (uint32_t i = 38; i < 40; ++i)
        {
            const XCoord4f p = b.P(i);
            EXPECT_TRUE(p.x >= c.minX && p.x <= c.maxX) << i << ": x " << p.x;
            EXPECT_TRUE(p.y >= c.minY && p.y <= c.maxY) << i << ": y " << p.y;
            EXPECT_EQ(b.V(i).x, 0.0f) << "the wind limit is 0 until wind scaling sets one";
            EXPECT_GE(b.V(i).y, 1.8f);
            EXPECT_LE(b.V(i).y, 2.2f);
        }
    }
}

TEST(XParticleSpawner, TheFreeSlotChoiceFillsHolesBeforeGrowing)
{
    struct Case
    {
        const char* what;
        std::vector<Slot> slots;
        int32_t hint;
        // What the choice returns, and the hint and highest used slot it leaves behind. Only a
        // choice without a hint raises the highest slot: with slots 0 and 1 used it takes 2.
        // Filling a hole leaves the top alone and moves the hint to another hole, or to -1 when
        // none is left.
        int32_t slot, nextHint, highest;
    } cases[] = {
        {"no hint: one past the top", {{0, 0, 1, true}, {0, 0, 1, true}}, -1, 2, -1, 2},
        {"the hint, the next hole below it",
         {{0, 0, 0, false}, {0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}},
         2,
         2,
         0,
         3},
        {"the hint, the next hole above it",
         {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}},
         1,
         1,
         3,
         4},
        {"the last hole", {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}}, 1, 1, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The choice is called directly, without a spawner, so the table checks the bookkeeping
        // alone.
        PlacedEmitter e(c.slots, c.hint);
        EXPECT_EQ(e.state->ChooseFreeSlot(*e.set), c.slot);
        EXPECT_EQ(e.state->freeHint, c.nextHint);
        EXPECT_EQ(e.state->highestUsed, c.highest);
    }
}

TEST(XParticleSpawner, BirthsWriteTheLookAndWhatTheRendererReads)
{
    Births b(8,
             [](XBasicEmitter& e)
             {
                 e.m_colourChange = kColourChangeTwoStage;
                 e.m_initialColour = {0.25f, 0.5f, 0.75f, 1.0f};
                 e.m_initialAlpha = 0.5f;
                 e.m_numFrames = 4;
                 // Four frames at two to a row make two rows, so a frame covers half the page each
                 // way: 1 / 2 = 0.5 in width and in height.
                 e.m_pageFrameWidth = 2;
                 e.m_randomStartFrame = true;
                 e.m_rotationLockMode = RLM_VELOCITY;
                 e.m_initialSpeed = 0.0f;
                 // With an initial speed of 0 the deviation alone makes the particles move, so
                 // their velocities differ from one another and the comparison with the renderer's
                 // copy means something.
                 e.m_initialSpeedDeviation = 1.0f;
             });
    b.Spawn(8);
    EXPECT_EQ(b.set->m_positionSize.GetCount(), 8u);
    EXPECT_EQ(b.set->m_velocity.GetCount(), 8u);
    EXPECT_EQ(b.set->m_frameWidth, 0.5f);
    EXPECT_EQ(b.set->m_frameHeight, 0.5f);
    EXPECT_EQ(b.set->m_pageFrameWidth, 2u);
    EXPECT_EQ(b.set->m_initialSpeed, 1.0f) << "a zero initial speed reaches the renderer as 1";
    for (uint32_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(At<float>(b.set->m_alpha, i), 0.5f);
        EXPECT_EQ(At<XColor4f>(b.set->m_color, i).g, 0.5f);
        EXPECT_GE(At<float>(b.set->m_frame, i), 0.0f);
        // The upper bound includes 4 itself, so a start value may equal the frame count.
        EXPECT_LE(At<float>(b.set->m_frame, i), 4.0f);
        EXPECT_EQ(At<XVector3f>(b.set->m_velocity, i).y, b.V(i).y);
    }
    // No rotation is set up, so the births leave the rotation array empty instead of filling it
    // with zeros.
    EXPECT_EQ(b.set->m_rotation.GetCount(), 0u) << "nothing spins";
}

TEST(XParticleSpawner, ABirthSwitchesAndCarriesTheAttachedEmitters)
{
    HuxPtr<ParticleService> service = MakeService();
    HuxPtr<XBasicEmitter> templ = Make<XBasicEmitter>();
    templ->m_lifeSpan = 1.0f;
    templ->m_maxParticles = 1;
    HuxPtr<XEmitterEntity> secondary = Adopt(service->CreateEmitter(templ, "L", 0, nullptr, nullptr));
    HuxPtr<XEmitterEntity> death = Adopt(service->CreateEmitter(templ, "L", 0, nullptr, nullptr));
    // Switched on beforehand, so that finding it off afterwards shows the birth did it.
    death->SetActive(true, false);
    // A clock at 3 is past the child's life of 1, so the birth must set a new end at 3 + 1 = 4.
    secondary->GetState()->now = 3.0f;
    Births b(1,
             [](XBasicEmitter& e)
             {
                 e.m_emitterShape = kEmitterShapeXLine;
                 // Births spread along a line of up to 5 either way, so the particle is all but
                 // sure to be away from the origin and following it can be told from staying put.
                 e.m_maxEmitterRadius = 5.0f;
             });
    // One entry for the one slot this emitter has.
    b.state->secondaryChildren = {secondary};
    b.state->deathChildren = {death};
    b.Spawn(1);
    EXPECT_TRUE(secondary->IsActive());
    EXPECT_EQ(secondary->GetState()->endTime, 4.0f) << "an expired child gets a whole life";
    EXPECT_EQ(secondary->GetInstancePosition().x, b.P(0).x) << "it follows its particle";
    EXPECT_FALSE(death->IsActive()) << "a death child waits for its particle to die";
}
