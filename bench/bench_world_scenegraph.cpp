// Reading a full world scene graph (1,500 nodes: a root, three layers and texture nodes below
// them, each entry with every member the node writers write) against rapidjson's bare parse of
// the same text, side by side in one run: the graph's read (nodes made by type, each reading its
// blocks, the tree linked) over the parse that precedes it.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <chrono>
#include <string>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr uint32_t kNodes = 1500;

// Builds one keyed node entry. The j in the key counts from 0 while index counts from 1. The ID
// holds the type in its upper 16 bits and the index in the lower: type 2005 with index 7 gives
// 131399687. An index of 65536 or more would spill into the type.
std::string Entry(uint32_t j, uint32_t type, uint32_t index, uint32_t parent, const std::string& classBlock)
{
    const std::string n = std::to_string(index);
    // Several values vary with the index so that entries differ: the resource cycles through 1 to
    // 4 and the priority through 0 to 20. The product is cast to int before 4096 is taken off, so
    // low indices give negative positions: index 5 gives -4071.5.
    return "\"Node_[" + std::to_string(j) + "]\":{\"WSIDBase\":{\"m_ID\":" + std::to_string((type << 16) | index) +
           "},\"WS_SGNodeBase\":{\"m_ResID\":" + std::to_string((3002u << 16) | (1 + index % 4)) +
           ",\"m_RenderPriority\":" + std::to_string(index % 21) + ",\"ParentID\":" + std::to_string(parent) +
           ",\"m_Name\":\"node" + n +
           "\",\"m_bActive\":true,\"m_bParentActive\":true,\"m_bInvisible\":false,\"m_bSelected\":false,"
           "\"m_bEditable\":true,\"m_bClickable\":true,\"m_bBakeable\":true,\"m_bAllowVehicleSpawns\":false,"
           "\"m_Bounds\":{\"Top\":16.0,\"Bottom\":-16.0,\"Left\":-16.0,\"Right\":16.0},"
           "\"m_Translation\":{\"x\":" + std::to_string(static_cast<int>(index * 5) - 4096) +
           ".5,\"y\":-640.25,\"z\":0.0},\"m_Origin\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"m_ZPos\":0.0,"
           "\"m_Angle\":" + std::to_string(index % 360) +
           ".0,\"m_FinalPos\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"m_Scale\":{\"x\":1.0,\"y\":1.0,\"z\":1.0},"
           "\"m_Colour\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0},\"m_Tier\":2}," + classBlock + "}";
}

// The text is built at the first call and shared by every benchmark, which all fetch it before
// their loops, so building it is never timed.
const std::string& Document()
{
    static const std::string text = [] {
        // The same packing Entry uses, so the layers' ParentID equals the m_ID the root entry
        // writes for type 2001 and index 1.
        const uint32_t root = (2001u << 16) | 1;
        std::string t = "{\"scenegraph\":{\"nodeloop\":" + std::to_string(kNodes) + ",";
        t += Entry(0, 2001, 1, 0, "\"WS_SGNodeRoot\":{\"nothing_here_yet\":0}");
        for (uint32_t layer = 2; layer <= 4; ++layer)
            t += "," + Entry(layer - 1, 2009, layer, root,
                             "\"WS_SGNodeLayer\":{\"m_DepthLevel\":0.0,\"m_bCollidable\":true}");
        // Indices 5 to 1500 make 1,496 texture nodes, which with the root and three layers come to
        // the nodeloop count. 2 + index % 3 spreads them over layers 2 to 4: index 5 hangs below
        // layer 4, index 6 below layer 2.
        for (uint32_t index = 5; index <= kNodes; ++index)
            t += "," + Entry(index - 1, 2005, index, (2009u << 16) | (2 + index % 3),
                             "\"WS_SGNodeTexture\":{\"m_bIndestructible\":false,\"m_bWorldTextureSilhouette\":false}");
        return t + "}}";
    }();
    return text;
}

// Touches the type ID system before initialising the world system. Both benchmarks that read a
// graph call this before they make one.
void StartWorld()
{
    XID_TypeIDSystem::GetInstance();
    WS_System::GetInstance()->Initialise("data:");
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
    {
        // Declared inside the loop, so this row also pays for freeing the parsed tree each time.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document);
    }
}

void BM_SceneGraphRead(benchmark::State& state)
{
    StartWorld();
    rapidjson::Document document;
    // Parsed once, ahead of the loop, leaving only the graph's read in the measured time.
    document.Parse(Document().data(), Document().size());
    WS_SceneGraph graph;
    for (auto _ : state)
        if (!graph.SerialiseIn(document, nullptr, nullptr))
            state.SkipWithError("read failed");
    // Taken after the loop, so it shows the nodes in use after the last read.
    state.counters["nodes"] = static_cast<double>(graph.GetUID().GetUsedCount());
}

// Both in turn each iteration, each timed on its own; the read includes the deletion of the
// nodes the previous read made, as a world load does.
void BM_SideBySide(benchmark::State& state)
{
    StartWorld();
    const std::string& text = Document();
    WS_SceneGraph graph;
    // Running totals over all iterations: parse first, read second.
    double seconds[2] = {};
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document);
        auto end = std::chrono::steady_clock::now();
        const double parse = std::chrono::duration<double>(end - start).count();
        start = std::chrono::steady_clock::now();
        // The count is checked as well as the result, so a read that made too few nodes, or left
        // earlier ones behind, fails the run. The check falls within the read's time.
        if (!graph.SerialiseIn(document, nullptr, nullptr) || graph.GetUID().GetUsedCount() != kNodes)
            state.SkipWithError("read failed");
        end = std::chrono::steady_clock::now();
        const double read = std::chrono::duration<double>(end - start).count();
        seconds[0] += parse;
        seconds[1] += read;
        // Only the two measured spans are reported. The document is freed at the end of the
        // iteration, after both, so unlike in BM_BareParse that cost is left out.
        state.SetIterationTime(parse + read);
    }
    const double runs = static_cast<double>(state.iterations());
    // Totals in seconds become milliseconds per iteration: 0.6 s over 100 iterations is 6 ms. The
    // ratio below needs no such division, as both totals cover the same iterations.
    state.counters["parse_ms"] = 1e3 * seconds[0] / runs;
    state.counters["read_ms"] = 1e3 * seconds[1] / runs;
    state.counters["read_vs_parse"] = seconds[1] / seconds[0];
}
} // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneGraphRead)->Unit(benchmark::kMillisecond);
// Manual time makes the library take the value given to SetIterationTime in place of its own
// clock.
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();
