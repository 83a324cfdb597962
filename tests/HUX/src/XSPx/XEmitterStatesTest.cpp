// Making particle states: the kind by class, the memory estimate of each kind against the
// budget, the geometry's set-wide values and light, and the guards of an emitter whose particles
// are born without energy.
#include <gtest/gtest.h>

#include <memory>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XS/core/XSClassKind.h"
#include "XS/lights/XPsLight.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XRainEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/state/SnowEmitterState.h"
#include "XSPx/state/XEmitterStates.h"

namespace
{
using namespace ParticleTest;

template <class T> HuxPtr<T> WithSet(uint32_t maxParticles)
{
    HuxPtr<T> e = Make<T>();
    e->SetParticleSet(Make<XPsParticleSet>());
    e->m_maxParticles = maxParticles;
    return e;
}
} // namespace

TEST(XEmitterStates, TheKindFollowsTheClass)
{
    EXPECT_EQ(XEmitterStates::KindOf(Make<XBasicEmitter>()), kEmitterKind_Basic);
    EXPECT_EQ(XEmitterStates::KindOf(Make<XMissileTrailEmitter>()), kEmitterKind_MissileTrail);
    EXPECT_EQ(XEmitterStates::KindOf(Make<XSnowEmitter>()), kEmitterKind_Snow);
    EXPECT_EQ(XEmitterStates::KindOf(Make<XRainEmitter>()), kEmitterKind_Plain);
    HuxPtr<XRainEmitter> rain = WithSet<XRainEmitter>(10);
    EXPECT_EQ(XEmitterStates::Make(*rain, kEmitterKind_Plain, 0.0f, {}), 0u);
    EXPECT_EQ(rain->GetState(), nullptr) << "a plain emitter gets no state";
}

TEST(XEmitterStates, EachParticleCostsWhatItCarries)
{
    struct Case
    {
        const char* what;
        uint32_t rotation, colour;
        uint16_t frames;
        bool secondary, death, deviation, trail;
        uint32_t bytes;
    } cases[] = {
        {"plain basic", kRotationDirectionNone, kColourChangeNone, 0, false, false, false, false, 40},
        {"spinning", kRotationDirectionAny, kColourChangeNone, 0, false, false, false, false, 48},
        {"coloured", kRotationDirectionNone, kColourChangeTwoStage, 0, false, false, false, false, 56},
        {"animated", kRotationDirectionNone, kColourChangeNone, 2, false, false, false, false, 44},
        {"one frame is no animation", kRotationDirectionNone, kColourChangeNone, 1, false, false, false,
         false, 40},
        {"with attached emitters", kRotationDirectionNone, kColourChangeNone, 0, true, true, false, false,
         48},
        {"sized apart", kRotationDirectionNone, kColourChangeNone, 0, false, false, true, false, 44},
        {"trail", kRotationDirectionNone, kColourChangeNone, 0, false, false, false, true, 44},
        {"trail sized apart", kRotationDirectionClockwise, kColourChangeNone, 0, false, false, true, true,
         52},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxPtr<XBasicEmitter> e =
            c.trail ? HuxPtr<XBasicEmitter>(WithSet<XMissileTrailEmitter>(10)) : WithSet<XBasicEmitter>(10);
        e->m_rotationDirection = c.rotation;
        e->m_colourChange = c.colour;
        e->m_numFrames = c.frames;
        e->m_initialSizeDeviation = c.deviation ? 0.5f : 0.0f;
        if (c.secondary)
            e->SetSecondaryTemplate(Make<XBasicEmitter>());
        if (c.death)
            e->SetDeathTemplate(Make<XBasicEmitter>());
        const uint32_t estimate =
            XEmitterStates::Make(*e, c.trail ? kEmitterKind_MissileTrail : kEmitterKind_Basic, 0.0f, {});
        EXPECT_EQ(estimate, 10 * c.bytes);
        EXPECT_EQ(e->GetState()->memoryEstimate, estimate);
    }
}

TEST(XEmitterStates, TheBudgetRefusesTheParticlesThatWouldPassFourMebibytes)
{
    struct Case
    {
        uint32_t maxParticles, inUse, expectedMax;
    } cases[] = {
        {100000, 0, 100000},      // 4,000,000 bytes alone
        {100000, 194304, 100000}, // exactly at the budget
        {100000, 194305, 0},      // one byte past it
        {0xFFFFFFFFu, 0, 0},      // a count from a file that would wrap a 32-bit product
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxParticles << " particles with " << c.inUse << " in use");
        HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(c.maxParticles);
        const uint32_t estimate = XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {c.inUse, 0, 0});
        EXPECT_EQ(e->m_maxParticles, c.expectedMax);
        EXPECT_EQ(estimate, c.expectedMax * 40u);
        EXPECT_EQ(e->GetState()->energies.size(), c.expectedMax);
    }
    HuxPtr<XSnowEmitter> snow = WithSet<XSnowEmitter>(0xFFFFFFFFu);
    EXPECT_EQ(XEmitterStates::Make(*snow, kEmitterKind_Snow, 0.0f, {}), 0u) << "snow is not counted";
    EXPECT_EQ(snow->m_maxParticles, 0u) << "but a count no budget could hold is refused";
}

TEST(XEmitterStates, TheBaseStateStartsEmptyAtItsTime)
{
    HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(3);
    e->m_lifeSpan = 2.0f;
    e->m_minSpreadAngle = 45.0f;
    e->m_maxSpreadAngle = 180.0f;
    e->m_offsetPhyToRend = {0.0f, 0.0f, 1.0f};
    e->SetDeathTemplate(Make<XBasicEmitter>());
    XEmitterStates::Make(*e, kEmitterKind_Basic, 5.0f, {});
    const BaseEmitterState& s = *e->GetState();
    EXPECT_EQ(s.endTime, 7.0f);
    EXPECT_EQ(s.now, 5.0f);
    EXPECT_EQ(s.highestUsed, -1);
    EXPECT_EQ(s.freeHint, -1);
    EXPECT_EQ(s.minSpread, 0.25f);
    EXPECT_EQ(s.maxSpread, 1.0f);
    EXPECT_TRUE(s.offsetsEnabled);
    EXPECT_EQ(s.previousVelocities[2].w, -1.0f);
    EXPECT_TRUE(s.secondaryChildren.empty());
    ASSERT_EQ(s.deathChildren.size(), 3u);
    EXPECT_FALSE(s.deathChildren[0]) << "children are made by the service";

    e->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    XEmitterStates::Make(*e, kEmitterKind_Basic, 5.0f, {});
    EXPECT_EQ(e->GetState()->endTime, 0.0f) << "an endless emitter has no end time";
}

TEST(XEmitterStates, TheGeometryTakesTheBlendModeAndTheRendererSettings)
{
    struct Case
    {
        uint32_t blendMode;
        bool add, sub;
        uint32_t expected;
    } cases[] = {{kBlendModeNormal, true, true, 0},
                 {kBlendModeAdditive, false, true, 1},
                 {3, false, false, 3},
                 {4, true, true, 1},
                 {4, false, true, 2},
                 {7, false, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.blendMode << " add " << c.add << " sub " << c.sub);
        HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(1);
        e->m_blendMode = c.blendMode;
        e->m_matAdd = c.add;
        e->m_matSub = c.sub;
        XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
        EXPECT_EQ(e->GetParticleSet()->m_blendMode, c.expected);
    }
    HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(1);
    e->m_emitterUsesWorldSpace = true;
    e->m_rotationLockMode = RLM_UP;
    e->m_velocityStretchMultiplier = 3.0f;
    XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
    EXPECT_TRUE(e->GetParticleSet()->m_particlesInWorldSpace);
    EXPECT_EQ(e->GetParticleSet()->m_rotationLockMode, uint32_t(RLM_UP));
    EXPECT_EQ(e->GetParticleSet()->m_stretchMul, 1.0f) << "no stretch without VelocityStretchEnabled";
    e->m_velocityStretchEnabled = true;
    XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
    EXPECT_EQ(e->GetParticleSet()->m_stretchMul, 3.0f);
}

TEST(XEmitterStates, ALitEmitterGivesItsGeometryAnUnlitLightNamedAfterIt)
{
    for (uint32_t mode : {kDefLightModeNoLight, kDefLightModeLightTurnOn})
    {
        HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(1);
        HuxPtr<XEmitterLightData> data = Make<XEmitterLightData>();
        data->m_defLightMode = mode;
        data->m_radius = 12.0f;
        data->m_colour = {1.0f, 0.5f, 0.0f};
        e->m_deferredLight = static_cast<IXSerializable*>(data.Get());
        e->m_hasADeferredLight = true;
        e->m_name = "Flash";
        XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
        XPsLight* light = XSCast<XPsLight>(e->GetParticleSet()->m_deferredLight.Get());
        if (mode == kDefLightModeNoLight)
        {
            EXPECT_EQ(light, nullptr) << "a light that never shines is not made";
            continue;
        }
        ASSERT_NE(light, nullptr);
        EXPECT_STREQ(light->m_name, "Flash_Light");
        EXPECT_NE(light->m_lightNameHash, 0u);
        EXPECT_FALSE(light->m_enable);
        EXPECT_FALSE(light->m_isDirectional || light->m_isBiDirectional || light->m_hasAmbient);
        EXPECT_EQ(light->m_cutoff, -1.0f);
        EXPECT_EQ(light->m_radius, 12.0f);
        EXPECT_EQ(light->m_colour.g, 0.5f);
    }
}

TEST(XEmitterStates, ParticlesBornWithoutEnergyAreNotDamped)
{
    HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(1);
    e->m_finalSpeedFactor = 0.25f;
    e->m_initialEnergy = 2.0f;
    XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
    EXPECT_EQ(static_cast<BasicEmitterState*>(e->GetState())->dampingBase, 0.5f);
    e->m_initialEnergy = 0.0f;
    XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
    EXPECT_EQ(static_cast<BasicEmitterState*>(e->GetState())->dampingBase, 1.0f);
}

TEST(XEmitterStates, SizeFactorsStayAboveZeroOnlyWhenSizesChange)
{
    struct Case
    {
        uint32_t sizeChange;
        float target, final;
    } cases[] = {{kSizeChangeNone, 0.0f, 0.0f},
                 {kSizeChangeSingleStage, 0.0f, 1e-9f},
                 {kSizeChangeTwoStage, 1e-9f, 1e-9f}};
    for (const Case& c : cases)
    {
        HuxPtr<XBasicEmitter> e = WithSet<XBasicEmitter>(1);
        e->m_sizeChange = c.sizeChange;
        XEmitterStates::Make(*e, kEmitterKind_Basic, 0.0f, {});
        EXPECT_EQ(e->m_targetSizeFactor, c.target) << c.sizeChange;
        EXPECT_EQ(e->m_finalSizeFactor, c.final) << c.sizeChange;
    }
}

TEST(XEmitterStates, ATrailEmitsByDistanceFromWhereItStands)
{
    HuxPtr<XMissileTrailEmitter> e = WithSet<XMissileTrailEmitter>(4);
    e->m_rate = 3.0f;
    e->m_rateDeviation = 1.0f;
    e->SetTranslation({1.0f, 2.0f, 3.0f});
    XEmitterStates::Make(*e, kEmitterKind_MissileTrail, 0.0f, {});
    auto* state = static_cast<MissileTrailEmitterState*>(e->GetState());
    EXPECT_EQ(e->m_rate, 10000.0f);
    EXPECT_EQ(e->m_rateDeviation, 0.0f);
    EXPECT_EQ(state->anchor.y, 2.0f);
    EXPECT_EQ(state->rotationRates.size(), 4u) << "spin rates whatever the direction";
}

TEST(XEmitterStates, SnowKeepsItsRadiiAndNothingCounts)
{
    HuxPtr<XSnowEmitter> e = WithSet<XSnowEmitter>(5);
    e->m_maxEmitterRadius = 40.0f;
    e->m_minEmitterRadius = 30.0f;
    EXPECT_EQ(XEmitterStates::Make(*e, kEmitterKind_Snow, 1.0f, {}), 0u);
    auto* state = static_cast<SnowEmitterState*>(e->GetState());
    EXPECT_EQ(state->keptMaxRadius, 40.0f);
    EXPECT_EQ(state->keptMinRadius, 30.0f);
    EXPECT_EQ(state->lastDisturbance.size(), 5u);
    EXPECT_EQ(state->memoryEstimate, 0u);
    EXPECT_EQ(e->GetParticleSet()->m_stretchMul, 1.0f) << "drawn unstretched";
}
