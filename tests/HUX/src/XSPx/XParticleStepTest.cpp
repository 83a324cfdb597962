// The simulation step through the service's frames: emission with its carry, frames, the life
// of an emitter, motion, the trail laid by distance, the water, the rectangle's revival, snow
// following its camera, particles born without energy, and the entity's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSClassKind.h"
#include "XS/lights/XPsLight.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/state/SnowEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace
{
using namespace ParticleTest;

// A sixtieth has no exact float, so the summed clock drifts a little. That is why the tests below
// check a frame or so to either side of a deadline and use rates such as 61 where exactly one
// particle is wanted.
constexpr float kStep = 1.0f / 60.0f;

// A service, one emitter made from a template, and frames of 1/60 s.
class StepTest : public ::testing::Test
{
protected:
    void SetUp() override { service = MakeService(); }

    // The template has no end to its life unless a test sets m_lifeSpan.
    template <class T> HuxPtr<T> Template() { return Running<T>(100, 0.0f, 1.0f, 100.0f); }
    // Settings belong on the template before this call; later changes go through E(). A second
    // call replaces the entity while the service and its clock run on.
    void Create(XParticleEmitter* templ)
    {
        entity = Adopt(service->CreateEmitter(templ, "Layer", 1, nullptr, nullptr));
    }
    // The task manager's two calls a frame: the scheduled one moves the service clock.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock is a member and keeps running from one call of Frames to the next, so a
            // test can add up its frame counts.
            time += kStep;
            service->UpdateScheduled(time);
            service->UpdateEveryFrame(time);
        }
    }
    // This and the accessors below go through entity, so Create has to come first.
    XParticleEmitter& E() { return *entity->GetEmitter(); }
    BaseEmitterState& S() { return *entity->GetState(); }
    XPsParticleSet& Set() { return *E().GetParticleSet(); }
    XCoord4f P(uint32_t i) { return At<XCoord4f>(Set().m_positionSize, i); }

    HuxPtr<ParticleService> service;
    HuxPtr<XEmitterEntity> entity;
    float time = 0.0f;
};
} // namespace

TEST_F(StepTest, ThirtyParticlesASecondAtSixtyFramesComeEverySecondFrame)
{
    // No particles are needed: CountEmission is called directly and works from the rate, the step
    // and the carry. A rate of 30 over 1/60 s is half a particle, so the first call returns 0 and
    // keeps 0.5, and the second reaches 1 and keeps nothing.
    PlacedEmitter e({});
    e.emitter->m_rate = 30.0f;
    e.emitter->m_rateModifier = 1.0f;
    std::vector<float> due, carry;
    for (int i = 0; i < 6; ++i)
    {
        due.push_back(XParticleStep::CountEmission(*e.emitter, *e.state, kStep));
        carry.push_back(e.state->carry);
    }
    EXPECT_EQ(due, (std::vector<float>{0, 1, 0, 1, 0, 1}));
    EXPECT_NEAR(carry[0], 0.5f, 1e-6f);
    EXPECT_NEAR(carry[1], 0.0f, 1e-6f) << "the half carried over completes the second frame's particle";

    // Through the service, on steps a float holds exactly: 32 a second at 64 frames.
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_rate = 32.0f;
    Create(templ);
    std::vector<uint32_t> counts;
    for (int i = 0; i < 6; ++i)
    {
        // Frames would step by 1/60. A 64th is a power of two, so the clock and the 32 / 64 = 0.5
        // due each frame carry no rounding and the counts can be compared exactly.
        time += 1.0f / 64.0f;
        service->UpdateScheduled(time);
        service->UpdateEveryFrame(time);
        counts.push_back(entity->GetParticleCount());
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 1, 1, 2, 2, 3}));
}

TEST_F(StepTest, FramesAreTheMaskOfTheAgeInFrames)
{
    struct Case
    {
        uint16_t frames;
        float rate;
        // The expected frame is the whole part of age times rate, ANDed with the frame count less
        // 1. With 4 frames at 10 a second, age 0.35 gives 3 AND 3 = 3, and age 0.45 gives 4 AND 3
        // = 0.
        std::vector<float> ages;
        std::vector<float> expected;
    } cases[] = {
        {4, 10.0f, {0.0f, 0.1f, 0.35f, 0.45f}, {0, 1, 3, 0}},
        // Mask 5: integer parts 0 to 7 give frames 0, 1, 0, 1, 4, 5, 4, 5.
        {6, 1.0f, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f}, {0, 1, 0, 1, 4, 5, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames);
        std::vector<Slot> slots;
        for (float age : c.ages)
            slots.push_back({0, 0, 10.0f - age, true});
        PlacedEmitter e(slots);
        // Age is the initial energy less what is left, so the slot made with 9.65 is 0.35 old.
        e.emitter->m_initialEnergy = 10.0f;
        e.emitter->m_numFrames = c.frames;
        e.emitter->m_animationFrameRate = c.rate;
        XParticleStep::ColourFramesAndSpin(*e.emitter, *e.state, *e.set, 0.0f);
        for (size_t i = 0; i < c.ages.size(); ++i)
            EXPECT_EQ(At<float>(e.set->m_frame, uint32_t(i)), c.expected[i]) << "age " << c.ages[i];
    }
}

TEST_F(StepTest, AnEmitterStopsAtTheEndOfItsLifeAndFinishesWithItsLastParticle)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_lifeSpan = 2.0f;
    templ->m_rate = 60.0f;
    // Particles last half a second, so those born just before the end at 2 s keep the emitter busy
    // until about 2.5 s.
    templ->m_initialEnergy = 0.5f;
    Create(templ);
    Frames(119); // 1.983 s
    EXPECT_TRUE(entity->IsActive());
    // 121 frames make 2.017 s, past the end even if the summed clock runs slightly short.
    Frames(2);
    EXPECT_FALSE(entity->IsActive()) << "spawning stops at 2 s";
    EXPECT_GT(entity->GetParticleCount(), 0u) << "the particles live on";
    EXPECT_TRUE(service->IsListed(entity));
    // 152 frames make 2.533 s.
    Frames(31); // the last particle, born by 2 s, is spent by 2.5 s
    EXPECT_EQ(entity->GetParticleCount(), 0u);
    EXPECT_TRUE(service->IsListed(entity)) << "the next step finds it empty, the one after hands it back";
    Frames(2);
    EXPECT_TRUE(entity->IsFinished());
    EXPECT_FALSE(service->IsListed(entity)) << "the service drops a finished emitter";
    EXPECT_EQ(entity->GetParticleCount(), 0u);
}

TEST_F(StepTest, AnInactiveEmittersLifeDoesNotRun)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_lifeSpan = 2.0f;
    templ->m_emitterStaysAliveWhenExpired = true;
    Create(templ);
    Frames(60);
    entity->SetActive(false, false);
    // Four seconds switched off. The end must move by as much, or the emitter would expire as soon
    // as it is switched on again.
    Frames(240);
    entity->SetActive(true, false);
    EXPECT_NEAR(S().endTime, 6.0f, 1e-3f) << "off from 1 s to 5 s: the end moves from 2 s to 6 s";
    // 59 frames bring the clock to 5.983 s and two more to 6.017 s, either side of the moved end.
    Frames(59);
    EXPECT_TRUE(E().m_active);
    Frames(2);
    EXPECT_FALSE(E().m_active);
    EXPECT_FALSE(entity->IsFinished()) << "kept alive when expired";
}

TEST_F(StepTest, AnEndlessEmitterNeverExpiresAndItsTimedLightNeverChanges)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    HuxPtr<XEmitterLightData> light = Make<XEmitterLightData>();
    light->m_defLightMode = kDefLightModeLightTurnOn;
    light->m_turnOn = 0.5f;
    // The field holds the light through its serialisation interface, hence the cast.
    templ->m_deferredLight = static_cast<IXSerializable*>(light.Get());
    templ->m_hasADeferredLight = true;
    Create(templ);
    // Two seconds is well past the turn-on time of 0.5, so the light stays off because the emitter
    // is endless and not because the time is too short.
    Frames(120);
    EXPECT_TRUE(entity->IsActive());
    XPsLight* psLight = XSCast<XPsLight>(Set().m_deferredLight.Get());
    ASSERT_NE(psLight, nullptr);
    EXPECT_FALSE(psLight->m_enable);

    // The same template, now with an end to its life, shows that the light does turn on for an
    // emitter that can expire.
    templ->m_lifeSpan = 2.0f;
    Create(templ);
    // The clock already stands at 2 s, but the light goes by the emitter's own age: 29 frames are
    // 0.483 s, and two more make 0.517 s.
    Frames(29);
    // The new entity has its own geometry and light, so the pointer from the first one must not be
    // used again.
    psLight = XSCast<XPsLight>(Set().m_deferredLight.Get());
    EXPECT_FALSE(psLight->m_enable);
    Frames(2);
    EXPECT_TRUE(psLight->m_enable) << "on from half a second of age";
}

TEST_F(StepTest, MotionDampsThenMovesThenAddsGravityAndWind)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_emitterUsesWorldSpace = true;
    templ->m_finalSpeedFactor = 0.25f;
    templ->m_initialEnergy = 2.0f;
    templ->m_initialSpeed = 4.0f;
    templ->m_gravity = 10.0f;
    templ->m_windVector = {3.0f, 1.0f, 0.0f};
    Create(templ);
    // One particle, born at rest at the origin with velocity (0, 4).
    S().carry = 0.0f;
    // 61 a second gives 1.017 particles in a frame, so rounding can't leave it just short of one.
    // Setting the rate to 0 afterwards keeps the small remainder from adding another.
    E().m_rate = 61.0f;
    Frames(1);
    E().m_rate = 0.0f;
    ASSERT_EQ(entity->GetParticleCount(), 1u);
    const XVector4f v0 = S().velocities[0];
    const XCoord4f p0 = P(0);
    EXPECT_EQ(v0.x, 0.0f);
    EXPECT_EQ(v0.y, 4.0f);
    Frames(1);
    // The factor applies over the whole energy of 2 s: a base of 0.5 gives 0.5 x 0.5 = 0.25 after
    // two seconds, and one frame takes its 60th part as the exponent.
    const float k = XMath::Pow(0.5f, kStep); // 0.25 to the power 1/2 is the damping base
    // The position uses the damped velocity before this frame's gravity and wind go in. Adding
    // them first would move the particle further down.
    const float y = p0.y + kStep * (v0.y * k);
    EXPECT_EQ(Bits(P(0).y), Bits(y));
    // Compared bit for bit, so the expression must round as the step does: gravity and wind are
    // summed first, then added to the damped speed. Regrouping the terms could change the last
    // bit.
    EXPECT_EQ(Bits(S().velocities[0].y), Bits(v0.y * k + (-10.0f * kStep + 1.0f * kStep)));
    EXPECT_EQ(Bits(S().velocities[0].x), Bits(0.0f + 3.0f * kStep));
}

TEST_F(StepTest, ATrailLaysAParticlePerGapFromItsAnchor)
{
    HuxPtr<XMissileTrailEmitter> templ = Template<XMissileTrailEmitter>();
    templ->m_emitterUsesWorldSpace = true;
    // The move from 1 to 11 is 10 long and holds three whole gaps of 3. The three particles share
    // the distance evenly, 10 / 3 apart, starting at the old anchor.
    templ->m_maxParticleGap = 3.0f;
    templ->SetTranslation({1.0f, 0.0f, 0.0f});
    Create(templ);
    entity->SetPosition({11.0f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(entity->GetParticleCount(), 3u);
    EXPECT_EQ(P(0).x, 1.0f);
    EXPECT_NEAR(P(1).x, 1.0f + 10.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(P(2).x, 1.0f + 20.0f / 3.0f, 1e-5f);
    EXPECT_EQ(static_cast<MissileTrailEmitterState&>(S()).anchor.x, 11.0f);

    // Only 1 beyond the anchor at 11. The anchor must stay there, or a slow emitter moving less
    // than a gap each frame would never lay anything.
    entity->SetPosition({12.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(entity->GetParticleCount(), 3u) << "less than a gap: nothing yet";
    EXPECT_EQ(static_cast<MissileTrailEmitterState&>(S()).anchor.x, 11.0f) << "the distance keeps growing";
    // The jump is 4989 long and would otherwise call for 1663 particles.
    entity->SetPosition({5000.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(entity->GetParticleCount(), 3u) << "a jump resets the anchor";
    EXPECT_EQ(static_cast<MissileTrailEmitterState&>(S()).anchor.x, 5000.0f);
}

TEST_F(StepTest, ParticlesBelowTheWaterDieInTheNextKillPass)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_rate = 600.0f;
    // A rectangle spreads the births over y from -10 to 10, so some start on each side of a water
    // level of 0.
    templ->m_emitterShape = kEmitterShapeXYRect;
    templ->m_minEmitterRadius = 10.0f;
    templ->m_maxEmitterRadius = 10.0f;
    Create(templ);
    Frames(1);
    // No births in the next frame, so the change in the count comes from deaths alone.
    E().m_rate = 0.0f;
    const uint32_t born = entity->GetParticleCount();
    uint32_t below = 0;
    for (uint32_t i = 0; i < born; ++i)
        below += P(i).y < 0.0f;
    // Without a particle below the level the final comparison would hold even if the water did
    // nothing.
    ASSERT_GT(below, 0u);
    service->SetWaterLevel(0.0f);
    Frames(1);
    // The drowned ones lie inside the rectangle, so the water takes them where mere loss of energy
    // would not.
    EXPECT_EQ(entity->GetParticleCount(), born - below);
}

TEST_F(StepTest, ARectangleKeepsItsSpentParticlesAliveWhileInside)
{
    struct Case
    {
        uint16_t frames;
        float rate;
        // The revived energy is the time of one run through the animation, 4 / 8 = 0.5 s. With no
        // rate or no frames that quotient is of no use, since 4 / 0 is infinite, and a fixed 0.01
        // takes its place.
        float revived;
    } cases[] = {{4, 8.0f, 0.5f}, {4, 0.0f, 0.01f}, {0, 0.0f, 0.01f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
        templ->m_rate = 61.0f; // one particle in the first frame, whatever the rounding of the clock
        // The energy lasts a single frame, so the particle is soon spent and survives the ten
        // frames below only by being revived.
        templ->m_initialEnergy = kStep;
        templ->m_numFrames = c.frames;
        templ->m_animationFrameRate = c.rate;
        templ->m_emitterShape = kEmitterShapeXYRect;
        templ->m_minEmitterRadius = 5.0f;
        templ->m_maxEmitterRadius = 5.0f;
        Create(templ);
        Frames(1);
        E().m_rate = 0.0f;
        Frames(10);
        EXPECT_EQ(entity->GetParticleCount(), 1u);
        EXPECT_TRUE(std::isfinite(S().energies[0]));
        // An upper bound, because a step after the revival may already have used up part of the
        // energy.
        EXPECT_LE(S().energies[0], c.revived) << "revived with no more than this";
        EXPECT_GT(S().energies[0], 0.0f);
    }
}

TEST_F(StepTest, ParticlesBornWithoutEnergyDieInTheirFirstKillPass)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    // Anything that divides the age by the initial energy would compute 0 / 0 here. Size, colour
    // and speed changes are all switched on below so that each is checked for staying finite.
    templ->m_initialEnergy = 0.0f;
    templ->m_rate = 120.0f;
    templ->m_sizeChange = kSizeChangeSingleStage;
    templ->m_finalSizeFactor = 3.0f;
    templ->m_colourChange = kColourChangeSingleStage;
    templ->m_finalColour = {1.0f, 0.5f, 0.25f, 1.0f};
    templ->m_finalSpeedFactor = 0.5f;
    templ->m_initialSpeed = 1.0f;
    Create(templ);
    for (int i = 0; i < 8; ++i)
    {
        Frames(1);
        // Each frame's births are the only particles: last frame's died in this frame's kill pass.
        const uint32_t live = entity->GetParticleCount();
        // 120 a second is two a frame; one either side allows for the rounding of the clock and
        // the carry.
        EXPECT_GE(live, 1u);
        EXPECT_LE(live, 3u);
        uint32_t fresh = 0;
        for (int32_t slot = 0; slot < S().GetUsedSlots(); ++slot)
        {
            // A size above 0 marks a live slot. The finite checks below cover freed slots too,
            // since their values stay in the arrays.
            if (P(slot).w > 0.0f)
                fresh += S().energies[slot] == 0.0f;
            EXPECT_TRUE(std::isfinite(P(slot).w) && std::isfinite(S().velocities[slot].y));
            EXPECT_TRUE(std::isfinite(At<XColor4f>(Set().m_color, slot).g));
        }
        EXPECT_EQ(fresh, live) << "every live particle was born this frame";
    }
}

TEST_F(StepTest, SnowFollowsItsCameraAndAJumpCarriesTheField)
{
    HuxPtr<XSnowEmitter> templ = Template<XSnowEmitter>();
    templ->m_emitterUsesWorldSpace = true;
    templ->m_heightAboveCamera = 50.0f;
    templ->m_rate = 600.0f;
    templ->m_emitterShape = kEmitterShapeXLine;
    templ->m_maxEmitterRadius = 40.0f;
    templ->m_minEmitterRadius = 20.0f;
    // Element [3][0] is the camera's x. The emitter takes it over and sits 50 above the camera's
    // y.
    templ->m_cameraMatrix.m[3][0] = 1000.0f;
    templ->m_cameraMatrix.m[2][1] = 0.75f; // tilted
    Create(templ);
    Frames(1);
    EXPECT_EQ(E().GetTranslation().x, 1000.0f);
    EXPECT_EQ(E().GetTranslation().y, 50.0f);
    EXPECT_EQ(E().m_minEmitterRadius, 5.0f) << "20 x (1 - 0.75)";
    // The tilt would leave 1 - 0.75 = 0.25 of the radius, but the maximum is never cut below half:
    // 40 x 0.5 = 20.
    EXPECT_EQ(E().m_maxEmitterRadius, 20.0f) << "40 x at least a half";
    const uint32_t born = entity->GetParticleCount();
    ASSERT_GT(born, 0u);
    // The bounds use the template's radius of 40 either side of 1000, wider than the radius of 20
    // left by the tilt.
    EXPECT_GE(P(0).x, 960.0f);
    EXPECT_LE(P(0).x, 1040.0f);
    E().m_rate = 0.0f;
    const XCoord4f before = P(0);
    // The camera jumps by 1000. The flakes must come along, or the new view would be empty. With
    // the rate at 0 none of the flakes found afterwards is new.
    E().m_cameraMatrix.m[3][0] = 2000.0f;
    Frames(1);
    EXPECT_EQ(P(0).x, before.x + 1000.0f) << "moved with the camera, not integrated";
    // An unchanged y shows that a frame which carries the field leaves out the usual motion.
    EXPECT_EQ(P(0).y, before.y);
}

// A flake is pushed sideways each time DisturbIntervalEnergy seconds of its life have gone by
// since its last push, the first interval counted from its birth.
TEST_F(StepTest, SnowFlakesAreDisturbedOnceAnIntervalOfTheirLifeHasGone)
{
    HuxPtr<XSnowEmitter> templ = Template<XSnowEmitter>();
    templ->m_rate = 60.0f;
    // A single particle, so slot 0 is the same flake throughout.
    templ->m_maxParticles = 1;
    templ->m_initialEnergy = 10.0f;
    templ->m_maxDisturbAmount = 4.0f;
    templ->m_disturbIntervalEnergy = 0.5f;
    Create(templ);
    Frames(1);
    ASSERT_EQ(entity->GetParticleCount(), 1u);
    const SnowEmitterState& snow = static_cast<const SnowEmitterState&>(S());
    EXPECT_EQ(snow.lastDisturbance[0], S().energies[0]) << "born undisturbed, at its birth energy";
    // The flake was born in the first frame and is now 29 steps old, 0.483 s. Two more steps make
    // 0.517 s, past the interval.
    Frames(29);
    EXPECT_EQ(S().velocities[0].x, 0.0f) << "not yet half a second old";
    Frames(2);
    EXPECT_NE(S().velocities[0].x, 0.0f);
    EXPECT_LE(std::fabs(S().velocities[0].x), 4.0f);
    // Energy falls with each step, so these are equal only when the push came in the last frame
    // run.
    EXPECT_EQ(snow.lastDisturbance[0], S().energies[0]);
}

TEST_F(StepTest, ClearingParticlesAndWindChangesReachEveryUsedSlot)
{
    HuxPtr<XBasicEmitter> templ = Template<XBasicEmitter>();
    templ->m_rate = 300.0f;
    // The births fan out to both sides at speed 10, so before the wind change some may be moving
    // against it.
    templ->m_maxSpreadAngle = 180.0f;
    templ->m_initialSpeed = 10.0f;
    templ->m_finalSpeedFactor = 1.0f;
    templ->m_offsetPhyToRend = {2.0f, 0.0f, 0.0f};
    Create(templ);
    Frames(1);
    E().m_rate = 0.0f;
    const uint32_t born = entity->GetParticleCount();
    ASSERT_GT(born, 1u);
    // The first argument is the reference speed. A wind of length 1 over 2 gives the factor 0.5
    // checked on the offsets below.
    entity->SetWindScaling(2.0f, 100.0f);
    entity->SetWind({1.0f, 0.0f, 0.0f});
    entity->ApplyWindChange(0.0f);
    for (uint32_t i = 0; i < born; ++i)
    {
        // The wind blows towards +x, so no particle may be left moving the other way.
        EXPECT_GE(S().velocities[i].x, 0.0f);
        EXPECT_LE(S().velocities[i].x, 10.0f) << "sideways speed capped at ten times the wind";
        EXPECT_EQ(S().previousVelocities[i].w, 0.0f) << "the velocity before the change is kept";
        const XVector3f offset = At<XVector3f>(Set().m_offsets, i);
        EXPECT_EQ(offset.y, 0.5f * offset.x) << "retargeted by wind over reference speed";
        EXPECT_EQ(offset.z, 60.0f);
    }
    // Without a reference speed the wind does not scale: a speed of 0 would scale by infinity.
    entity->SetWindScaling(0.0f, 100.0f);
    entity->ApplyWindChange(0.0f);
    const XVector3f offset = At<XVector3f>(Set().m_offsets, 0);
    // The factor is 1 here, so y equals x.
    EXPECT_EQ(offset.y, offset.x);

    // The second argument asks for the particles to be cleared; the other calls in these tests
    // pass false and keep them. The rate is still 0, so no new births can hide the result.
    entity->SetActive(true, true);
    Frames(1);
    EXPECT_EQ(entity->GetParticleCount(), 0u);
}
