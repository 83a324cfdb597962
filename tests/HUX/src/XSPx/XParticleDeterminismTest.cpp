// A seeded emitter gives the same particles on every run, whichever worker steps it and whatever
// runs beside it: its counts and a few particles against a table, the run on the main thread
// against the run on the service's two workers among other emitters, and an emitter with
// attached emitters against itself among others.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XSPx/step/XParticleStep.h"

namespace
{
using namespace ParticleTest;

constexpr uint32_t kSeed = 20240601;
constexpr int kFrames = 100;

// Most of what a basic emitter does at once: a spread, deviations of every kind, gravity and
// wind, damping, spin, two-stage size and colour, a fade in and out, an animated page, a disc.
HuxPtr<XBasicEmitter> Busy(float rate = 90.0f)
{
    HuxPtr<XBasicEmitter> e = Make<XBasicEmitter>();
    e->m_active = true;
    e->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    e->m_maxParticles = 200;
    e->m_emitterUsesWorldSpace = true;
    e->m_emitterXForm.m[3][0] = 2.0f;
    e->m_maxSpreadAngle = 120.0f;
    e->m_minSpreadAngle = 10.0f;
    e->m_initialSpeed = 5.0f;
    e->m_initialSpeedDeviation = 2.0f;
    e->m_initialEnergy = 1.5f;
    e->m_energyDeviation = 0.5f;
    e->m_initialSize = 0.5f;
    e->m_initialSizeDeviation = 0.25f;
    e->m_gravity = 4.0f;
    e->m_windVector = {0.5f, 0.2f, 0.0f};
    e->m_finalSpeedFactor = 0.6f;
    e->m_rotationDirection = kRotationDirectionAny;
    e->m_minRotationRate = 30.0f;
    e->m_maxRotationRate = 90.0f;
    e->m_colourChange = kColourChangeTwoStage;
    e->m_initialColour = {1.0f, 1.0f, 0.5f, 1.0f};
    e->m_targetColour = {1.0f, 0.5f, 0.0f, 1.0f};
    e->m_finalColour = {0.2f, 0.2f, 0.2f, 1.0f};
    e->m_firstColourChangeStart = 1.5f;
    e->m_firstColourChangeEnd = 1.0f;
    e->m_secondColourChangeStart = 1.0f;
    e->m_secondColourChangeEnd = 0.0f;
    e->m_sizeChange = kSizeChangeTwoStage;
    e->m_targetSizeFactor = 2.0f;
    e->m_finalSizeFactor = 0.5f;
    e->m_firstSizeChangeStart = 1.5f;
    e->m_firstSizeChangeEnd = 1.2f;
    e->m_secondSizeChangeStart = 0.8f;
    e->m_secondSizeChangeEnd = 0.0f;
    e->m_fadeMode = kFadeModeFadeInOut;
    e->m_initialAlpha = 0.0f;
    e->m_targetAlpha = 1.0f;
    e->m_finalAlpha = 0.0f;
    e->m_fadeInEnergy = 1.3f;
    e->m_fadeOutEnergy = 0.4f;
    e->m_numFrames = 8;
    e->m_pageFrameWidth = 4;
    e->m_animationFrameRate = 12.0f;
    e->m_randomStartFrame = true;
    e->m_emitterShape = kEmitterShapeDisc;
    e->m_maxEmitterRadius = 3.0f;
    e->m_minEmitterRadius = 1.0f;
    e->m_rate = rate;
    e->m_rateDeviation = 20.0f;
    return e;
}

// Everything a run leaves in the particle geometry and the state, as bits.
std::vector<uint32_t> Snapshot(XEmitterEntity& entity)
{
    std::vector<uint32_t> bits;
    XPsParticleSet& set = *entity.GetEmitter()->GetParticleSet();
    auto add = [&](const HuxArrayRef<HuxArray>& array, uint32_t floats)
    {
        bits.push_back(array.GetCount());
        const float* values = array.GetElementsAs<float>();
        for (uint32_t i = 0; i < array.GetCount() * floats; ++i)
            bits.push_back(Bits(values[i]));
    };
    add(set.m_positionSize, 4);
    add(set.m_alpha, 1);
    add(set.m_color, 4);
    add(set.m_frame, 1);
    add(set.m_rotation, 1);
    const BaseEmitterState& state = *entity.GetState();
    bits.push_back(state.liveCount);
    for (int32_t i = 0; i < state.GetUsedSlots(); ++i)
        bits.push_back(Bits(state.energies[i]));
    return bits;
}

// The service clock of frame i, as the scheduled update builds it.
struct Clock
{
    float Next()
    {
        const float time = static_cast<float>(++frame) / 60.0f;
        clock += time - last;
        last = time;
        return time;
    }
    int frame = 0;
    float clock = 0.0f, last = 0.0f;
};
} // namespace

TEST(XParticleDeterminism, ASeededEmitterSteppedAHundredTimesMatchesItsTable)
{
    HuxPtr<ParticleService> service = MakeService();
    service->SetSeed(kSeed);
    HuxPtr<XEmitterEntity> entity = Adopt(service->CreateEmitter(Busy(), "Layer", 1, nullptr, nullptr));
    std::vector<uint32_t> counts;
    Clock clock;
    for (int i = 0; i < kFrames; ++i)
    {
        const float time = clock.Next();
        service->UpdateScheduled(time);
        service->UpdateEveryFrame(time);
        if (i % 10 == 9)
            counts.push_back(entity->GetParticleCount());
    }
    struct Particle
    {
        uint32_t slot;
        uint32_t x, y, z, size;
    };
    std::vector<Particle> particles;
    for (uint32_t slot : {0u, 7u, 42u, 99u})
    {
        const XCoord4f p = At<XCoord4f>(entity->GetEmitter()->GetParticleSet()->m_positionSize, slot);
        particles.push_back({slot, Bits(p.x), Bits(p.y), Bits(p.z), Bits(p.w)});
    }
    // After an intended change of the step's arithmetic or of its draws, print the new table
    // (HUX_PRINT_PARTICLE_TABLE=1) and review it before it replaces this one.
    if (std::getenv("HUX_PRINT_PARTICLE_TABLE") != nullptr)
    {
        for (uint32_t count : counts)
            std::printf("%u, ", count);
        std::printf("\n");
        for (const Particle& p : particles)
            std::printf("{%u, 0x%08x, 0x%08x, 0x%08x, 0x%08x},\n", p.slot, p.x, p.y, p.z, p.size);
    }
    // The live count every tenth frame: 1.5 particles a frame until lives of 1 to 2 s end.
    const std::vector<uint32_t> expectedCounts = {15, 30, 45, 61, 76, 91, 105, 116, 123, 131};
    EXPECT_EQ(counts, expectedCounts);
    const Particle expected[] = {
        {0, 0x4095071f, 0x404effb1, 0x00000000, 0x3eb16efb},
        {7, 0xbc85c31a, 0x3f178816, 0x00000000, 0x3f2617f6},
        {42, 0x3f8ad9f3, 0x3fa916dc, 0x00000000, 0x3f88c8c2},
        {99, 0x3f8bbd1b, 0x401bad86, 0x00000000, 0x3f2eadfb},
    };
    for (size_t i = 0; i < particles.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "slot " << particles[i].slot);
        EXPECT_EQ(particles[i].x, expected[i].x);
        EXPECT_EQ(particles[i].y, expected[i].y);
        EXPECT_EQ(particles[i].z, expected[i].z);
        EXPECT_EQ(particles[i].size, expected[i].size);
    }
}

TEST(XParticleDeterminism, TheMainThreadAndTwoBusyWorkersGiveTheSameParticles)
{
    // Alone, stepped on this thread.
    HuxPtr<ParticleService> alone = MakeService();
    alone->SetSeed(kSeed);
    HuxPtr<XEmitterEntity> single = Adopt(alone->CreateEmitter(Busy(), "Layer", 1, nullptr, nullptr));
    Clock clock;
    for (int i = 0; i < kFrames; ++i)
    {
        clock.Next();
        XParticleStep::Step(*single, clock.clock);
    }
    const std::vector<uint32_t> expected = Snapshot(*single);
    single.Reset();
    alone.Reset();

    // On the service's workers, among emitters of other rates stepped at the same time.
    HuxPtr<ParticleService> busy = MakeService();
    busy->SetSeed(kSeed);
    HuxPtr<XEmitterEntity> shared = Adopt(busy->CreateEmitter(Busy(), "Layer", 1, nullptr, nullptr));
    std::vector<HuxPtr<XEmitterEntity>> others;
    for (int i = 0; i < 9; ++i)
        others.push_back(Adopt(busy->CreateEmitter(Busy(30.0f + 20.0f * i), "Layer", 1, nullptr, nullptr)));
    Clock again;
    for (int i = 0; i < kFrames; ++i)
    {
        const float time = again.Next();
        busy->UpdateScheduled(time);
        busy->UpdateEveryFrame(time);
    }
    ASSERT_EQ(busy->GetWorkerCount(), 2u);
    EXPECT_EQ(Snapshot(*shared), expected);
    EXPECT_NE(Snapshot(*others[0]), expected) << "another stream";
}

TEST(XParticleDeterminism, AttachedEmittersComeOutTheSameAmongOthers)
{
    auto run = [](int others)
    {
        HuxPtr<ParticleService> service = MakeService();
        service->SetSeed(kSeed);
        HuxPtr<XBasicEmitter> parent = Busy(40.0f);
        parent->m_maxParticles = 12;
        HuxPtr<XBasicEmitter> child = Busy(30.0f);
        child->m_maxParticles = 6;
        child->m_emitterUsesWorldSpace = false;
        HuxPtr<XEmitterEntity> entity = Adopt(service->CreateEmitter(parent, "Layer", 1, child, child));
        std::vector<HuxPtr<XEmitterEntity>> crowd;
        Clock clock;
        std::vector<uint32_t> bits;
        for (int i = 0; i < 60; ++i)
        {
            // The crowd joins after the children are made, so that every id stays the same.
            if (i == 1)
                for (int k = 0; k < others; ++k)
                    crowd.push_back(Adopt(service->CreateEmitter(Busy(50.0f), "Layer", 1, nullptr, nullptr)));
            const float time = clock.Next();
            service->UpdateScheduled(time);
            service->UpdateEveryFrame(time);
        }
        bits = Snapshot(*entity);
        for (const auto* children :
             {&entity->GetState()->secondaryChildren, &entity->GetState()->deathChildren})
            for (const HuxPtr<XEmitterEntity>& c : *children)
            {
                const std::vector<uint32_t> more = Snapshot(*c);
                bits.insert(bits.end(), more.begin(), more.end());
                const XVector3f at = c->GetInstancePosition();
                bits.push_back(Bits(at.x));
                bits.push_back(Bits(at.y));
                bits.push_back(c->IsActive());
            }
        return bits;
    };
    const std::vector<uint32_t> alone = run(0);
    EXPECT_EQ(run(12), alone);
    EXPECT_EQ(run(12), alone) << "and again";
}
