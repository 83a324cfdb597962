// Random level generation on the level generator's test theme: a small, a medium and a worst
// template (about 500 pieces), each generated on the caller's thread (an editor run mode), and,
// in the same run, a plain loop of the rectangle tests a fitting can make on the same pieces
// (every texture of a piece against every texture placed before it, boxes turned by their
// angles): the yardstick the generation is measured against. The generation alone is timed;
// a second figure times the whole cycle of a new level (the previous one released, the
// template read, the generation).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Random/RandomThemeData.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Utility/WS_ShapeTests.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "platform/ios/TempDir.h"

using namespace RandomKit;

namespace
{
constexpr uint32_t kSeed = 1234567;

// starts random starts on a grid, each growing chains of steps pieces in up to four directions.
std::string Template(int starts, int chains, int steps)
{
    static const char* const kDirections[4] = {"1,0", "-1,0", "0,1", "0,-1"};
    std::vector<NodeSpec> nodes;
    for (int i = 0; i < starts; ++i)
    {
        NodeSpec start(2013, static_cast<uint16_t>(i + 1), 0, 0, -3600.0f + static_cast<float>(i % 5) * 1800.0f,
                       1500.0f - static_cast<float>(i / 5) * 1000.0f);
        std::vector<std::string> list;
        for (int c = 0; c < chains; ++c)
        {
            // Each start draws on a group of its own: a database holds 75 pieces.
            const std::string group = "bulk_" + std::to_string(i % kBulkGroups);
            std::string chain = std::string(kDirections[c]) + ":";
            for (int s = 0; s < steps; ++s)
                chain += (s == 0 ? "" : "|") + group;
            list.push_back(chain);
        }
        start.member = StartMember(0, "bulk_" + std::to_string(i % kBulkGroups), list);
        nodes.push_back(start);
    }
    return SceneDocument(nodes);
}

bool Started()
{
    static TempDir folder;
    static const bool started = StartTestTheme(folder.Path());
    if (started)
        WS_System::GetInstance()->Initialise("data:", 1);
    return started;
}

WS_SceneGraph* World()
{
    return &WS_System::GetInstance()->GetWorldSceneGraph();
}

// The level of the template, the one before released first (both on the caller's thread).
void Generate(const std::string& document)
{
    WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
    generator->RequestRelease(World());
    generator->Update();
    World()->Clear();
    LoadTemplate(document);
    generator->ChooseWorldSeed(kSeed);
    generator->RequestGenerate(World(), 1, 2, false);
}

// timeRelease: the previous level's release and the template's reading are timed too.
void Cycle(benchmark::State& state, int starts, int chains, int steps, bool timeRelease)
{
    if (!Started())
    {
        state.SkipWithError("the test theme did not start");
        return;
    }
    const std::string document = Template(starts, chains, steps);
    for (auto _ : state)
    {
        if (!timeRelease)
            state.PauseTiming();
        Generate(document);
        if (!timeRelease)
            state.ResumeTiming();
        WS_RandomGenerator::GetInstance()->Update();
    }
    state.counters["pieces"] = WS_RandomGenerator::GetInstance()->GetResourceManager().GetResolvedRandomPrefabCount();
}

void BM_Generate(benchmark::State& state, int starts, int chains, int steps)
{
    Cycle(state, starts, chains, steps, false);
}

void BM_ReleaseAndGenerate(benchmark::State& state, int starts, int chains, int steps)
{
    Cycle(state, starts, chains, steps, true);
}

// The boxes of every active texture of the placed pieces, in placed order, with their piece.
struct Box
{
    XRect_T<float> box;
    float angle;
    uint32_t piece;
};

void BM_PlainRectangleLoop(benchmark::State& state, int starts, int chains, int steps)
{
    if (!Started())
    {
        state.SkipWithError("the test theme did not start");
        return;
    }
    Generate(Template(starts, chains, steps));
    WS_RandomGenerator::GetInstance()->Update();
    std::vector<Box> boxes;
    uint32_t piece = 0;
    for (WS_SGNodePrefabRandom* placed : WS_RandomGenerator::GetInstance()->GetResourceManager().GetPlacedList())
    {
        std::vector<WS_SGNodeTexture*> textures;
        WS_Utility::CollectNodesTypeIfActive(placed->GetCurrentlyActiveNode(), textures);
        for (const WS_SGNodeTexture* texture : textures)
        {
            const XVector3f at = texture->GetFinalPos();
            boxes.push_back({{at.x, at.y, at.x + texture->GetWidth(), at.y - texture->GetHeight()},
                             texture->GetGlobalAngle() * 3.14159265f / 180.0f, piece});
        }
        ++piece;
    }
    for (auto _ : state)
    {
        uint32_t overlaps = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = 0; j < i && boxes[j].piece < boxes[i].piece; ++j)
                overlaps += RotatedRectanglesOverlap(boxes[i].box, boxes[i].angle, boxes[j].box, boxes[j].angle) ? 1 : 0;
        benchmark::DoNotOptimize(overlaps);
    }
    state.counters["pairs"] = static_cast<double>(boxes.size()) * static_cast<double>(boxes.size()) / 2.0;
}
} // namespace

BENCHMARK_CAPTURE(BM_Generate, small, 1, 1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, medium, 5, 4, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, worst, 20, 4, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReleaseAndGenerate, small, 1, 1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReleaseAndGenerate, medium, 5, 4, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReleaseAndGenerate, worst, 20, 4, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainRectangleLoop, small, 1, 1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainRectangleLoop, medium, 5, 4, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainRectangleLoop, worst, 20, 4, 6)->Unit(benchmark::kMillisecond);
