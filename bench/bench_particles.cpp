// The particle step at 10,000 live particles, in ns per particle: a basic emitter whose step
// only ages and integrates (damping, gravity and wind, the kill pass finding nobody to kill)
// against a plain structure-of-arrays loop doing the same arithmetic, then the same emitter with
// every look over life on (two-stage size and colour, fade, frames, spin). All in one run.
#include <benchmark/benchmark.h>

#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSClasses.h"
#include "XSPx/XSPxClasses.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BaseEmitterState.h"
#include "XSPx/step/XParticleStep.h"

namespace
{
constexpr uint32_t kParticles = 10000;
constexpr float kStep = 1.0f / 60.0f;

// The function-local static runs this once per process, however often the library calls the
// benchmarks. The comma operator fixes the order: both class libraries are linked before the
// startup passes run.
void StartOnce()
{
    static const bool started =
        (XSLinkClasses(nullptr, 0), XSPxLinkClasses(nullptr, 0), HuxRunStartupPasses() >= 0);
    (void)started;
}

// BM_PlainArrays_Integration repeats the energy, size, final speed factor, gravity, wind and step
// as literals, so a change here must be made there too or the two figures stop comparing like with
// like.
HuxPtr<XBasicEmitter> Integrating()
{
    HuxPtr<XBasicEmitter> e;
    e = static_cast<XBasicEmitter*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(XBasicEmitter::GetStaticClass()->CreateInstance())));
    e->m_active = true;
    e->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    e->m_maxParticles = kParticles;
    e->m_initialSize = 1.0f;
    e->m_initialEnergy = 1e6f; // nobody dies while measured
    e->m_initialSpeed = 5.0f;
    e->m_maxSpreadAngle = 180.0f;
    e->m_finalSpeedFactor = 0.5f;
    e->m_gravity = 9.8f;
    e->m_windVector = {0.5f, 0.1f, 0.0f};
    // One step of 1/60 s at this rate asks for about 16,667 particles, more than the 10,000 that
    // m_maxParticles allows.
    e->m_rate = 1e6f; // every slot in the first frame
    return e;
}

// The stage limits are energies and run downwards from m_initialEnergy: the first stage from 1e6
// to 0.5e6, the second from there towards 0. They have to be rescaled if the initial energy
// changes.
void AllLooks(XBasicEmitter& e)
{
    e.m_sizeChange = kSizeChangeTwoStage;
    e.m_targetSizeFactor = 2.0f;
    e.m_finalSizeFactor = 0.5f;
    e.m_firstSizeChangeStart = 1e6f;
    e.m_firstSizeChangeEnd = 0.5e6f;
    e.m_secondSizeChangeStart = 0.5e6f;
    e.m_secondSizeChangeEnd = 0.0f;
    e.m_colourChange = kColourChangeTwoStage;
    e.m_initialColour = {1, 1, 1, 1};
    e.m_targetColour = {1, 0.5f, 0, 1};
    e.m_finalColour = {0, 0, 0, 1};
    e.m_firstColourChangeStart = 1e6f;
    e.m_firstColourChangeEnd = 0.5e6f;
    e.m_secondColourChangeStart = 0.5e6f;
    e.m_fadeMode = kFadeModeFadeInOut;
    e.m_targetAlpha = 1.0f;
    e.m_fadeInEnergy = 0.9e6f;
    e.m_fadeOutEnergy = 0.1e6f;
    e.m_numFrames = 8;
    e.m_pageFrameWidth = 4;
    e.m_animationFrameRate = 12.0f;
    e.m_rotationDirection = kRotationDirectionAny;
    e.m_minRotationRate = 30.0f;
    e.m_maxRotationRate = 90.0f;
}

void RunStep(benchmark::State& state, bool looks)
{
    StartOnce();
    HuxPtr<ParticleService> service;
    service = static_cast<ParticleService*>(
        static_cast<IXSerializable*>(HuxCreateInstance(&CLSID_ParticleService)));
    HuxPtr<XBasicEmitter> templ = Integrating();
    if (looks)
        AllLooks(*templ);
    HuxPtr<XEmitterEntity> entity;
    entity.Attach(service->CreateEmitter(templ, "Layer", 1, nullptr, nullptr));
    float now = kStep;
    // The untimed first step fills the emitter; the rate then drops to zero so that the timed
    // steps ask for no new particles.
    XParticleStep::Step(*entity, now);
    entity->GetEmitter()->m_rate = 0.0f;
    // The counter below divides by kParticles, so a partly filled emitter would give a false
    // figure. After SkipWithError the timed loop runs no iterations, which is why no return is
    // needed.
    if (entity->GetParticleCount() != kParticles)
        state.SkipWithError("the emitter did not fill");
    for (auto _ : state)
    {
        now += kStep;
        XParticleStep::Step(*entity, now);
    }
    benchmark::DoNotOptimize(entity->GetState()->velocities.data());
    // The rate is particles per second over all iterations, and kInvert turns it into seconds per
    // particle: a 50 µs step gives 2e8 per second, shown as 5n.
    state.counters["ns_per_particle"] = benchmark::Counter(
        double(kParticles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParticleStep_Integration(benchmark::State& state)
{
    RunStep(state, false);
}
BENCHMARK(BM_ParticleStep_Integration);

// The same ageing, damping, motion, gravity, wind and death test over plain float arrays.
void BM_PlainArrays_Integration(benchmark::State& state)
{
    std::vector<float> x(kParticles), y(kParticles), z(kParticles), vx(kParticles, 1.0f),
        vy(kParticles, 4.0f), vz(kParticles), energy(kParticles, 1e6f), size(kParticles, 1.0f);
    const float gx = 0.0f, gy = -9.8f * kStep, wx = 0.5f * kStep, wy = 0.1f * kStep;
    // Speed halves over 1e6 seconds of life; the inner power is the factor for one second, the
    // outer one for a single step.
    const float k = XMath::Pow(XMath::Pow(0.5f, 1.0f / 1e6f), kStep);
    uint32_t dead = 0;
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kParticles; ++i)
        {
            // Floats near 1e6 lie 0.0625 apart, so taking off 1/60 rounds back to 1e6 and the
            // death branch below is not taken, however long the run.
            energy[i] -= kStep;
            vx[i] *= k, vy[i] *= k, vz[i] *= k;
            x[i] += kStep * vx[i];
            y[i] += kStep * vy[i];
            z[i] += kStep * vz[i];
            // Added after the move, so gravity and wind reach the position one step later: y first
            // gains 4/60, then vy goes from 4 to about 3.84.
            vx[i] += gx + wx;
            vy[i] += gy + wy;
            // A size of zero marks a particle as dead, and testing it keeps one from being counted
            // twice.
            if (energy[i] <= 0.0f && size[i] > 0.0f)
            {
                size[i] = 0.0f;
                ++dead;
            }
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(dead);
    }
    state.counters["ns_per_particle"] = benchmark::Counter(
        double(kParticles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainArrays_Integration);

// Shares RunStep with the integration case, so the gap between the two figures is the cost of the
// looks.
void BM_ParticleStep_AllLooks(benchmark::State& state)
{
    RunStep(state, true);
}
BENCHMARK(BM_ParticleStep_AllLooks);
} // namespace
