// The particle handler's CPU side at 10,000 particles, in ns per particle: writing the quads of
// a set with every per-particle array filled (rotations through the quantised angle and its
// polynomials), and the sine and cosine alone from the polynomials against std::sin and
// std::cos of the same angles. All in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XRender/world/particles/XParticleVertices.h"
#include "XS/core/XSClasses.h"
#include "XS/progeometry/XPsParticleSet.h"

namespace
{
constexpr uint32_t kParticles = 10000;

void StartOnce()
{
    static const bool started = (XSLinkClasses(nullptr, 0), HuxRunStartupPasses() >= 0);
    (void)started;
}

template <class E> E* Resize(HuxArrayRef<HuxArray>& field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}

float Rotation(uint32_t i)
{
    return float(i % 628) * 0.01f - 3.14f;
}

HuxPtr<XPsParticleSet> FullSet()
{
    HuxPtr<XPsParticleSet> set;
    set = static_cast<XPsParticleSet*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(XPsParticleSet::GetStaticClass()->CreateInstance())));
    XCoord4f* positions = Resize<XCoord4f>(set->m_positionSize, kParticles);
    XColor4f* colours = Resize<XColor4f>(set->m_color, kParticles);
    float* alphas = Resize<float>(set->m_alpha, kParticles);
    XVector3f* offsets = Resize<XVector3f>(set->m_offsets, kParticles);
    float* frames = Resize<float>(set->m_frame, kParticles);
    float* rotations = Resize<float>(set->m_rotation, kParticles);
    for (uint32_t i = 0; i < kParticles; ++i)
    {
        positions[i] = {float(i % 100), float(i / 100), 0.5f, 2.0f};
        colours[i] = {0.5f, 0.6f, 0.7f, 1.0f};
        alphas[i] = 0.8f;
        offsets[i] = {0.25f, 0, 0};
        frames[i] = float(i % 16);
        rotations[i] = Rotation(i);
    }
    set->m_frameWidth = 0.25f;
    set->m_frameHeight = 0.25f;
    set->m_pageFrameWidth = 4;
    set->m_stretchMul = 1.0f;
    return set;
}

void BM_WriteQuads(benchmark::State& state)
{
    StartOnce();
    HuxPtr<XPsParticleSet> set = FullSet();
    std::vector<XPsParticleVertex> vertices(4 * kParticles);
    for (auto _ : state)
    {
        XParticleWriteVertices(*set, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_WriteQuads);

// The sum of sin + cos over every particle's angle, by the function given.
template <class SinPlusCos> void SumSinCos(benchmark::State& state, SinPlusCos sinPlusCos)
{
    std::vector<float> angles(kParticles);
    for (uint32_t i = 0; i < kParticles; ++i)
        angles[i] = Rotation(i);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float a : angles)
            sum += sinPlusCos(a);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}

void BM_SinCosPolynomial(benchmark::State& state)
{
    SumSinCos(state, [](float a) {
        float s = 0.0f, c = 0.0f;
        XParticleSinCos(a, &s, &c);
        return s + c;
    });
}
BENCHMARK(BM_SinCosPolynomial);

void BM_SinCosStd(benchmark::State& state)
{
    SumSinCos(state, [](float a) { return std::sin(a) + std::cos(a); });
}
BENCHMARK(BM_SinCosStd);
} // namespace

BENCHMARK_MAIN();
