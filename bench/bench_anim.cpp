// Curve evaluation, the animation instance's inner loop: an unweighted (Hermite) curve against
// a weighted (Bezier) one whose time control points are off the thirds, so every call solves
// the time cubic, and a weighted one on the thirds, which skips the solve. Each of those
// iterations is 1,000,000 evaluations at times spread over eight keys; items per second counts
// evaluations. Then one instance's Evaluate (blend and apply) for 60 bindings (three
// components of the transforms of 20 bones) under 3 weighted clips, one call per iteration.
// Every allocation of the program is counted: the evaluations and the instance's Evaluate
// report theirs per call, and neither should make any.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchAllocations.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XS/nodes/XGroup.h"
#include "XS/skinning/XBone.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimCurveEvaluator.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XSAnimClasses.h"

namespace
{
constexpr int kCalls = 1000000;

void ReportAllocations(benchmark::State& state, uint64_t before, double callsPerIteration)
{
    state.counters["allocs_per_call"] = static_cast<double>(g_allocations.load() - before) /
                                        (static_cast<double>(state.iterations()) * callsPerIteration);
}
constexpr int kTimes = 1024;
constexpr int kKeys = 8;

// Keys spacing apart; every key's tangents have time components inX and outX.
XAnimChannelRecord Curve(bool weighted, float spacing, float inX, float outX)
{
    XAnimChannelRecord channel;
    channel.Bits =
        static_cast<uint16_t>(kAnimChannel_MustContribute | (weighted ? kAnimChannel_IsWeighted : 0));
    for (int i = 0; i < kKeys; ++i)
    {
        const float value = (i % 2 == 0) ? 0.0f : 1.0f + 0.25f * static_cast<float>(i);
        channel.Keys.push_back({spacing * static_cast<float>(i), value, inX, 1.5f, outX, -0.5f});
    }
    return channel;
}

// Inside the key range, avoiding the key times themselves (those answer without a segment).
std::vector<float> Times(float spacing)
{
    std::vector<float> times(kTimes);
    const float length = spacing * (kKeys - 1);
    for (int i = 0; i < kTimes; ++i)
        times[i] = length * (static_cast<float>(i) + 0.5f) / kTimes;
    return times;
}

void Run(benchmark::State& state, const XAnimChannelRecord& channel, float spacing)
{
    const std::vector<float> times = Times(spacing);
    XAnimCurveEvaluator evaluator;
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kCalls; ++i)
            sum += evaluator.EvaluateCurve(&channel, times[i & (kTimes - 1)]);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, before, kCalls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Curve_Hermite(benchmark::State& state)
{
    Run(state, Curve(false, 1.0f, 1.0f, 1.5f), 1.0f);
}
BENCHMARK(BM_Curve_Hermite)->Unit(benchmark::kMillisecond);

void BM_Curve_WeightedBezier(benchmark::State& state)
{
    Run(state, Curve(true, 1.0f, 1.0f, 1.5f), 1.0f);
}
BENCHMARK(BM_Curve_WeightedBezier)->Unit(benchmark::kMillisecond);

void BM_Curve_WeightedOnTheThirds(benchmark::State& state)
{
    // Tangent times of 3 over segments of 3: control points at exactly one and two thirds.
    Run(state, Curve(true, 3.0f, 3.0f, 3.0f), 3.0f);
}
BENCHMARK(BM_Curve_WeightedOnTheThirds)->Unit(benchmark::kMillisecond);

// ---- one instance: 60 bindings, 3 clips ----

constexpr int kBones = 20;
constexpr uint8_t kBoneTransform = 6;

template <class T> HuxPtr<T> MakeContainer(const CLSID& id)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&id);
    return HuxPtr<T>(static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made))));
}

HuxPtr<IXAnimClipLibrary> InstanceLibrary()
{
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           library.ReceiveVoid());
    library->SetBindingCount(kBones * 3);
    for (int bone = 0; bone < kBones; ++bone)
    {
        char name[8];
        std::snprintf(name, sizeof(name), "B%02d", bone);
        for (int c = 0; c < 3; ++c)
        {
            XAnimBindingRecord& binding = *library->GetBinding(static_cast<uint32_t>(bone * 3 + c));
            binding.NodePath = name;
            binding.Field = kBoneTransform;
            binding.SubEntry = static_cast<uint8_t>(12 + c); // the translation row
        }
    }
    for (const char* clipName : {"Idle", "Run", "Walk"})
    {
        XAnimClipRecord clip;
        clip.Name = clipName;
        clip.Duration = 2.0f;
        XAnimChannelList* channels = nullptr;
        library->AddClip(clip, &channels);
        for (size_t b = 0; b < channels->size(); ++b)
        {
            XAnimChannelRecord& channel = (*channels)[b];
            channel.Bits = kAnimChannel_MustContribute | (kInfinityCycle << kAnimChannel_PostShift);
            for (int k = 0; k < kKeys; ++k)
            {
                const float time = 2.0f * static_cast<float>(k) / (kKeys - 1);
                const float value = static_cast<float>((b + static_cast<size_t>(k)) % 5) - 2.0f;
                channel.Keys.push_back({time, value, 0.3f, 0.5f, 0.3f, -0.25f});
            }
        }
    }
    library->Finalise();
    return library;
}

void BM_Instance_Evaluate60Bindings3Clips(benchmark::State& state)
{
    static const bool started = (XSAnimLinkClasses(nullptr, 0), HuxRunStartupPasses() >= 0);
    (void)started;
    HuxPtr<XGroup> root = MakeContainer<XGroup>(CLSID_XGroup);
    for (int bone = 0; bone < kBones; ++bone)
    {
        HuxPtr<XBone> node = MakeContainer<XBone>(CLSID_XBone);
        char name[8];
        std::snprintf(name, sizeof(name), "B%02d", bone);
        node->m_name = name;
        root->AddChild(node.Get());
    }
    HuxPtr<IXAnimClipLibrary> library = InstanceLibrary();
    HuxPtr<IXAnimInstance> instance;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance, instance.ReceiveVoid());
    instance->SetClipLibrary(library);
    if (FAILED(instance->BindByName(root)))
    {
        state.SkipWithError("binding failed");
        return;
    }
    const float weights[] = {0.5f, 0.3f, 0.2f};
    for (uint32_t clip = 0; clip < 3; ++clip)
        instance->SetClipWeight(clip, weights[clip]);
    float time = 0.0f;
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        time += 1.0f / 60.0f;
        instance->SetTime(time);
        benchmark::DoNotOptimize(instance->Evaluate());
    }
    ReportAllocations(state, before, 1.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Instance_Evaluate60Bindings3Clips)->Unit(benchmark::kNanosecond);
} // namespace
