// The world's worst message frame: 100 world messages against 100 listed triggers of 20
// conditions each (200,000 condition tests), against a bare loop of the same 200,000 strict box
// pretests on plain arrays. "Overlapping": every condition's shape matches and its rule never
// passes, so each test runs the pretest and the exact rotated test; "Apart": every pretest
// fails, the cheapest full frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XMath/XMatrix4.h"

namespace
{
constexpr uint32_t kMessages = 100;
constexpr uint32_t kTriggers = 100;
constexpr uint32_t kConditions = 20;

struct Frame
{
    explicit Frame(float messageX)
    {
        XID_TypeIDSystem::GetInstance();
        for (uint32_t t = 0; t < kTriggers; ++t)
        {
            auto* trigger = dynamic_cast<WS_RSGNodeTrigger*>(
                runtime.GetSceneGraph().CreateNode(2016, 0, nullptr, true, false));
            trigger->SetTranslation(static_cast<float>(t), 0.0f);
            trigger->SetAngle(30.0f);
            for (uint32_t c = 0; c < kConditions; ++c)
            {
                RT_Message m;
                m.Left = -100.0f, m.Right = 100.0f, m.Top = 50.0f, m.Bottom = -50.0f;
                m.m_MessageType = RT_Message::kOnExit;
                trigger->AddMessage(m);
            }
        }
        runtime.RT_InitFromSceneGraph();
        XMatrix4::SetIdentity(identity);
        runtime.Update(nullptr, true, identity, 0.0f);
        x = messageX;
    }
    void Run()
    {
        for (uint32_t i = 0; i < kMessages; ++i)
            runtime.PostMessage(1, x + static_cast<float>(i % 7), 0.0f, 50.0f, 50.0f);
        runtime.Update(nullptr, true, identity, 0.0f);
    }
    WS_RunTimeSceneGraph runtime;
    XMatrix4f identity;
    float x = 0.0f;
};

// Argument 0: overlapping; 1: apart.
void WorstFrame(benchmark::State& state)
{
    Frame frame(state.range(0) == 0 ? 50.0f : 5000.0f);
    state.SetLabel(state.range(0) == 0 ? "overlapping" : "apart");
    for (auto _ : state)
        frame.Run();
    state.SetItemsProcessed(state.iterations() * kMessages * kTriggers * kConditions);
}
BENCHMARK(WorstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same 200,000 strict pretests on plain arrays of centred boxes.
void BarePretests(benchmark::State& state)
{
    const uint32_t boxes = kTriggers * kConditions;
    std::vector<float> cx(boxes), cy(boxes), w(boxes, 200.0f), h(boxes, 100.0f);
    for (uint32_t i = 0; i < boxes; ++i)
        cx[i] = static_cast<float>(i / kConditions), cy[i] = 0.0f;
    std::vector<float> mx(kMessages), my(kMessages, 0.0f), mw(kMessages, 50.0f), mh(kMessages, 50.0f);
    for (uint32_t i = 0; i < kMessages; ++i)
        mx[i] = 50.0f + static_cast<float>(i % 7);
    for (auto _ : state)
    {
        uint32_t hits = 0;
        for (uint32_t m = 0; m < kMessages; ++m)
            for (uint32_t b = 0; b < boxes; ++b)
                hits += (std::fabs(cx[b] - mx[m]) < (w[b] + mw[m]) / 2.0f &&
                         std::fabs(cy[b] - my[m]) < (h[b] + mh[m]) / 2.0f)
                            ? 1u
                            : 0u;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kMessages * boxes);
}
BENCHMARK(BarePretests)->Unit(benchmark::kMicrosecond);
} // namespace
