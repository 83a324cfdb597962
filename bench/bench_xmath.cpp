// The fast approximations against the library functions they stand in for and against the
// deterministic sine and cosine game arithmetic takes instead, and 4 x 4 matrix product
// throughput. Each loop maps a table of 1,024 inputs to a table of outputs, so nothing folds to
// a constant and independent calls can overlap; items per second counts inputs (or products).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"

namespace
{
// Small enough that a table of floats takes 4 KB, so the loops measure arithmetic more than
// memory.
constexpr int kInputs = 1024;

// Evenly spaced values from the lower bound up to, but not including, the upper. Spread(-1, 1)
// starts at -1, reaches 0 at i = 512 and ends at 0.998046875.
std::vector<float> Spread(float from, float to)
{
    std::vector<float> values(kInputs);
    for (int i = 0; i < kInputs; ++i)
        values[i] = from + (to - from) * static_cast<float>(i) / kInputs;
    return values;
}

// The three sine and cosine rows use the same angles, one full turn, and the same loop and
// barriers, so their rates compare directly.
void BM_SinCos_Fast(benchmark::State& state)
{
    const std::vector<float> angles = Spread(-XMath::kPi, XMath::kPi);
    std::vector<float> sines(kInputs);
    std::vector<float> cosines(kInputs);
    for (auto _ : state)
    {
        for (int i = 0; i < kInputs; ++i)
            XMath::FastSinCos(&sines[i], &cosines[i], angles[i]);
        // The pointers escape and the clobber makes the stores count as seen. Without them the
        // compiler could remove the loop, since the tables are never read.
        benchmark::DoNotOptimize(sines.data());
        benchmark::DoNotOptimize(cosines.data());
        benchmark::ClobberMemory();
    }
    // One item is one angle, which yields both a sine and a cosine.
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_SinCos_Fast);

void BM_SinCos_Library(benchmark::State& state)
{
    const std::vector<float> angles = Spread(-XMath::kPi, XMath::kPi);
    std::vector<float> sines(kInputs);
    std::vector<float> cosines(kInputs);
    for (auto _ : state)
    {
        for (int i = 0; i < kInputs; ++i)
        {
            // The library row makes two separate calls per angle, where the other two rows get
            // both results from one.
            sines[i] = std::sin(angles[i]);
            cosines[i] = std::cos(angles[i]);
        }
        benchmark::DoNotOptimize(sines.data());
        benchmark::DoNotOptimize(cosines.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_SinCos_Library);

// What game arithmetic calls instead of the library: the same bits on every CPU.
void BM_SinCos_Deterministic(benchmark::State& state)
{
    const std::vector<float> angles = Spread(-XMath::kPi, XMath::kPi);
    std::vector<float> sines(kInputs);
    std::vector<float> cosines(kInputs);
    for (auto _ : state)
    {
        for (int i = 0; i < kInputs; ++i)
            XMath::SinCos(&sines[i], &cosines[i], angles[i]);
        benchmark::DoNotOptimize(sines.data());
        benchmark::DoNotOptimize(cosines.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_SinCos_Deterministic);

// Inputs cover -1 up to just below 1, the same table the library row uses.
void BM_Atan_Fast(benchmark::State& state)
{
    const std::vector<float> xs = Spread(-1.0f, 1.0f);
    std::vector<float> out(kInputs);
    for (auto _ : state)
    {
        for (int i = 0; i < kInputs; ++i)
            out[i] = XMath::FastAtan(xs[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_Atan_Fast);

void BM_Atan_Library(benchmark::State& state)
{
    const std::vector<float> xs = Spread(-1.0f, 1.0f);
    std::vector<float> out(kInputs);
    for (auto _ : state)
    {
        // The float argument selects the float overload of std::atan, so no conversion to double
        // enters the comparison.
        for (int i = 0; i < kInputs; ++i)
            out[i] = std::atan(xs[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_Atan_Library);

void BM_InvSqrt_SeedNewton(benchmark::State& state)
{
    // Done before the loop, so preparing the table is not part of the measured time.
    XMath::InitInvSqrtTable();
    // Starts above zero to keep the reciprocal root finite. The steps are even, about 0.98 apart,
    // so the second input is already near 0.99 and very small values are hardly represented.
    const std::vector<float> ms = Spread(0.01f, 1000.0f);
    std::vector<float> out(kInputs);
    for (auto _ : state)
    {
        for (int i = 0; i < kInputs; ++i)
            out[i] = XMath::FastInvSqrt(ms[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_InvSqrt_SeedNewton);

void BM_InvSqrt_Library(benchmark::State& state)
{
    const std::vector<float> ms = Spread(0.01f, 1000.0f);
    std::vector<float> out(kInputs);
    for (auto _ : state)
    {
        // The reference costs a square root and a division per input.
        for (int i = 0; i < kInputs; ++i)
            out[i] = 1.0f / std::sqrt(ms[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_InvSqrt_Library);

// A chain of products, each depending on the last, as a transform hierarchy walk does.
void BM_Matrix4_Multiply(benchmark::State& state)
{
    XMatrix4 step;
    // The axis has unit length (0.2304 + 0.36 + 0.4096 = 1), so repeated products keep turning and
    // don't steadily grow or shrink over millions of iterations.
    XMatrix4::MakeRotation(step, 0.48f, 0.6f, 0.64f, 0.01f);
    XMatrix4 accumulated;
    XMatrix4::SetIdentity(accumulated);
    for (auto _ : state)
    {
        // The product goes into a separate matrix, so Multiply never writes over an operand it is
        // still reading. The copy back is part of the measured time.
        XMatrix4 next;
        XMatrix4::Multiply(next, accumulated, step);
        accumulated = next;
        benchmark::DoNotOptimize(accumulated);
    }
    // One product per iteration, each waiting for the one before, so the rate reflects a product's
    // latency.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Matrix4_Multiply);

// Independent products over an array: the throughput a batch of world transforms sees.
void BM_Matrix4_MultiplyBatch(benchmark::State& state)
{
    std::vector<XMatrix4> locals(256);
    // The angles run from 0 to 2.55 in steps of 0.01, giving each local matrix its own values.
    for (size_t i = 0; i < locals.size(); ++i)
        XMatrix4::MakeRotation(locals[i], 0, 0, 1, static_cast<float>(i) * 0.01f);
    XMatrix4 parent;
    XMatrix4::MakeTranslation(parent, 1, 2, 3);
    std::vector<XMatrix4> worlds(locals.size());
    for (auto _ : state)
    {
        // All products share one parent and none reads another's result, so the processor can
        // overlap them, unlike in the chain above.
        for (size_t i = 0; i < locals.size(); ++i)
            XMatrix4::Multiply(worlds[i], locals[i], parent);
        benchmark::DoNotOptimize(worlds.data());
        benchmark::ClobberMemory();
    }
    // Each iteration counts as 256 items, which keeps the rate in products per second, as in
    // BM_Matrix4_Multiply.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(locals.size()));
}
BENCHMARK(BM_Matrix4_MultiplyBatch);
} // namespace
