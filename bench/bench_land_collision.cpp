// The land collision map's queries against a per-pixel std::vector<bool> of the same map: a
// point, a 64 x 64 rectangle, a 256-pixel segment and a 32 x 32 mask, each over open sky (the
// whole area scanned) beside land; a drop down a column through 1024 pixels of sky; both
// segment walks with a few collidable objects listed; and the destruction manager's explosions
// and world updates after its start-up, whose allocations are counted (there must be none).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchAllocations.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XMath/XMatrix4.h"
#include "XS/textures/XTextureMap.h"

namespace
{
constexpr int32_t kW = WS_CollisionManager::kMapWidth;
constexpr int32_t kH = WS_CollisionManager::kMapHeight;

// Land below world y 0 with a ragged top, open sky above.
bool IsLand(int32_t c, int32_t r)
{
    // Row 0 is the map's bottom and row kH / 2 is world y 0. The multiplication scatters the
    // column number, and its top bits masked with 7 lower the land's top by 0 to 7 rows. Column 0
    // gives 0, so its highest solid pixel is y -1; column 1 gives 9 & 7 = 1, so its highest is y
    // -2. Row y -8 is therefore land in each column.
    return r < kH / 2 - int32_t((uint32_t(c) * 2654435761u >> 28) & 7);
}

// Holds one map twice, as the collision manager's packed plane and as plain bits, so a query and
// its reference loop see the same land.
struct Maps
{
    Maps() : bits(size_t(kW) * kH)
    {
        // The plane is written in place and bits are only ever set, so it has to start out clear.
        uint8_t* plane = map.GetSolidPlane();
        for (int32_t r = 0; r < kH; ++r)
            for (int32_t c = 0; c < kW; ++c)
                if (IsLand(c, r))
                {
                    // One bit per pixel, lowest bit first: column 11 is bit 3 of byte 1, mask
                    // 0x08.
                    plane[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |= uint8_t(1u << (c % 8));
                    bits[size_t(r) * kW + size_t(c)] = true;
                }
        // Points and areas just above the land (sky), spread along the map.
        for (int32_t i = 0; i < 1024; ++i)
            spots.push_back({-4000 + int32_t((uint32_t(i) * 7919u) % 7900u), 8 + (i % 64)});
    }
    bool Bit(int32_t x, int32_t y) const
    {
        // World coordinates have their origin at the map's centre, so half the size is added to
        // get a column and row. The range tests come before the lookup, and a position off the map
        // reads as not solid.
        const int32_t c = x + kW / 2;
        const int32_t r = y + kH / 2;
        return c >= 0 && c < kW && r >= 0 && r < kH && bits[size_t(r) * kW + size_t(c)];
    }

    WS_CollisionManager map;
    std::vector<bool> bits;
    struct Spot
    {
        int32_t x, y;
    };
    std::vector<Spot> spots;
};

Maps& Shared()
{
    // Built on the first call and kept, so filling the map stays outside the timed loops. It is
    // returned non-const because WalksWithObjects attaches objects to it.
    static Maps maps;
    return maps;
}

void BM_PointQuery(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        // There are exactly 1024 spots, so the mask wraps the counter without a division. The
        // reference loops step through them in the same order.
        const Maps::Spot& s = m.spots[i++ & 1023];
        // Spot heights run from 8 to 71, so the points tested lie from y -1 to 62; only one spot
        // in 64 touches the land's top row, the others are in the sky.
        benchmark::DoNotOptimize(m.map.IsPointSolid(s.x, s.y - 9));
    }
}
// Five repetitions are run and only their aggregates, such as mean and deviation, are printed.
BENCHMARK(BM_PointQuery)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PointBitRead(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        benchmark::DoNotOptimize(m.Bit(s.x, s.y - 9));
    }
}
BENCHMARK(BM_PointBitRead)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Rect64Query(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // The order is left, top, right, bottom with y upwards. The lowest bottom edge is 8 and
        // the highest land pixel is -1, so no rectangle meets land and none can end early.
        const WS_Rect rect = {float(s.x), float(s.y + 64), float(s.x + 64), float(s.y)};
        benchmark::DoNotOptimize(m.map.IsRectSolid(rect));
    }
}
BENCHMARK(BM_Rect64Query)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Rect64Scan(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // The scan would stop at its first solid pixel, but over the sky it reads all 64 x 64 =
        // 4096 bits.
        bool hit = false;
        for (int32_t y = s.y; y < s.y + 64 && !hit; ++y)
            for (int32_t x = s.x; x < s.x + 64 && !hit; ++x)
                hit = m.Bit(x, y);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Rect64Scan)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Segment256Query(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // The segment climbs 8 pixels over 256, starting at y 8 or higher, so it stays above the
        // land and is walked to its end.
        benchmark::DoNotOptimize(
            m.map.GetDistanceToSolid(float(s.x), float(s.y), float(s.x + 256), float(s.y + 8)));
    }
}
BENCHMARK(BM_Segment256Query)->Repetitions(5)->ReportAggregatesOnly(true);

// Down a column from 1024 pixels up in the sky to the land, as the placement's ground probes go.
void BM_ColumnDropQuery(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // Half a pixel keeps the vertical line in the middle of its column instead of on the
        // border between two.
        const float x = float(s.x) + 0.5f;
        // The drop is 1088 pixels long. From a spot at y 8 it runs from 1032 to -56, through the
        // land's top; from spots at y 64 and higher it ends at 0 or above, still in the sky.
        benchmark::DoNotOptimize(m.map.GetDistanceToSolid(x, float(s.y + 1024), x, float(s.y - 64)));
    }
}
BENCHMARK(BM_ColumnDropQuery)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Segment256Scan(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // Stays -1 when nothing is hit.
        float found = -1.0f;
        for (int32_t k = 0; k <= 256; ++k)
            if (m.Bit(s.x + k, s.y + k / 32))
            {
                // The distance is counted in columns, not along the slope; y rises one pixel for
                // each 32 columns, which gives the same 8 over 256 as the query's segment.
                found = float(k);
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Segment256Scan)->Repetitions(5)->ReportAggregatesOnly(true);

// One byte per mask pixel, all set, so no pixel of the mask can be skipped.
const std::vector<uint8_t> kMask(32 * 32, 1);

void BM_Mask32Query(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        benchmark::DoNotOptimize(m.map.IsMaskOverlapping(s.x, s.y + 16, kMask.data(), 32, 32, 16, 16));
    }
}
BENCHMARK(BM_Mask32Query)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Mask32Scan(benchmark::State& state)
{
    const Maps& m = Shared();
    size_t i = 0;
    for (auto _ : state)
    {
        const Maps::Spot& s = m.spots[i++ & 1023];
        // Mask rows run downwards while world y runs upwards, so y falls as j grows; k starts 16
        // columns left of the spot to centre the mask.
        bool hit = false;
        for (int32_t j = 0; j < 32 && !hit; ++j)
            for (int32_t k = 0; k < 32 && !hit; ++k)
                hit = kMask[size_t(j) * 32 + size_t(k)] != 0 && m.Bit(s.x - 16 + k, s.y + 16 - j);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Mask32Scan)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- the destruction manager after its start-up ------------------------------------------------

XTextureMap* ThemeTexture(const char*)
{
    // The name is ignored and each call makes a new texture; Detach passes it out of the temporary
    // holder, which would otherwise let go of it on return.
    return XSMakeByRecord<XTextureMap>().Detach();
}

// No GPU here: read-backs copy nothing.
class NoTarget final : public WS_CollisionReadback
{
public:
    // Reporting success lets the caller carry on, with its buffer left as it was.
    bool Read(uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t) override { return true; }
};

// Stands in for script functions that would change render state; the result argument is left
// untouched.
HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

// The render manager holding the bundle's scene script (no device), the world system started.
struct Started
{
    Started()
    {
        // The classes have to be registered before the instance can be made from its class id.
        HuxRegisterClasses();
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
        // The casts are unchecked, so the class id above must name this very type.
        renderer = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
        std::ifstream file(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/SceneScript_Metal.xss");
        std::stringstream text;
        text << file.rdbuf();
        script = new SceneScript(1024, 768);
        // The names are bound before Parse, so script text that calls them finds a function.
        for (const char* name : {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
            script->RegisterFunction(&NoEffect, name);
        script->Parse(text.str().c_str());
        renderer->SetSceneScript(script.Get());
        WS_System* system = WS_System::GetInstance();
        system->Initialise(WS_System::kRunMode_Game, "", 0);
        system->GetCollisionManager()->SetReadback(std::make_unique<NoTarget>());
        system->GetCollisionManager()->StartForWorld();
        // Set before LoadThemeTextures, so that the theme's textures come from ThemeTexture.
        WS_DestructionManager::SetTextureLookup(&ThemeTexture);
        WS_DestructionManager& destruction = system->GetDestructionManager();
        destruction.Update();
        destruction.CreateDamageGeometry(nullptr);
        destruction.LoadThemeTextures();
        // The destruction manager gets its tiles from the same land that the query benchmarks use,
        // building the shared map if this is its first use.
        destruction.BuildTileMapFromMask(Shared().map.GetSolidPlane());
        // These updates run before any measuring, to keep start-up work out of the counts.
        for (int i = 0; i < 3; ++i)
            destruction.Update();
    }

    HuxPtr<XMetalRenderManager> renderer;
    HuxPtr<SceneScript> script;
};

void BM_ExplosionsAndUpdate(benchmark::State& state)
{
    // Separate from the statics in ListedObjects and FullHistory: each runs the start-up again, on
    // the same world system, when it is first reached.
    static Started started;
    WS_DestructionManager& destruction = WS_System::GetInstance()->GetDestructionManager();
    XDamageGeomSet* set = destruction.GetGeometrySet();
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        // The queue is emptied before this frame's four explosions could overfill it. The clearing
        // is neither timed nor part of the allocation count, which is sampled below.
        if (destruction.GetQueueCount() + 8 > WS_DestructionManager::kExplosions)
        {
            state.PauseTiming();
            destruction.Clear();
            state.ResumeTiming();
        }
        // Sampling around the explosions and the update leaves out allocations by the benchmark
        // library.
        const uint64_t before = g_allocations.load();
        // The explosions move along the map from frame to frame, at a height within the land's
        // ragged top. Frame 1 with k = 2 gives 37 + 1822 = 1859, so x is -2141.
        for (int k = 0; k < 4; ++k)
            destruction.AddExplosion(0, 1.0f, float((frames * 37 + k * 911) % 8000 - 4000), -4.5f, 0.0f, 12.0f, 0.5f);
        destruction.SetSimulationAdvanced(1);
        destruction.Update();
        allocations += g_allocations.load() - before;
        // As the renderer does once the frame is drawn.
        set->m_submissionQueueCount = set->m_submissionQueueCountBLAST = 0;
        ++frames;
    }
    // A total over all iterations, not a rate per frame.
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_ExplosionsAndUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- the walks with collidable engine objects listed -------------------------------------------

// Four collidable engine objects (crates, barrels) listed over the land, away from the walks,
// as the match lists a few: what the walks pay for the objects the point test also counts.
struct ListedObjects
{
    ListedObjects()
    {
        // The world system must be running before nodes are created.
        static Started started;
        // The type registry numbers the node types.
        XID_TypeIDSystem::GetInstance();
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        for (int i = 0; i < 4; ++i)
        {
            auto* node = dynamic_cast<WS_RSGNodeHUXObject*>(runtime.GetSceneGraph().CreateNode(
                g_XIDTypeNumbers.WS_TYPE_NODE_HUX_OBJECT, 0, nullptr, true, false));
            // The cast gives null for a node of another type or none at all; such an object is
            // left out, and the benchmark's object counter shows how many were listed.
            if (node == nullptr)
                continue;
            // Left edges at -3000, -1000, 1000 and 3000. The boxes are 40 x 40 with their bottom
            // at 1460, while the walks stay between y -327 and 79.
            const float left = -3000.0f + 2000.0f * float(i);
            node->SetCollidable(true);
            node->SetRect(left, 1500.0f, left + 40.0f, 1460.0f);
            // With all dirty flags set, the update brings the node's state up to date from its new
            // rectangle before it is sorted into the lists.
            node->__ED_Update(kWSDirty_All, true, identity, 0.0f);
            runtime.SortIntoLists(node);
        }
    }
    WS_RunTimeSceneGraph runtime;
};

void WalksWithObjects(benchmark::State& state, bool toSolid)
{
    static ListedObjects objects;
    Maps& m = Shared();
    // The shared map only borrows the objects; they are static and so outlive the loop.
    m.map.SetCollidableObjects(&objects.runtime);
    state.counters["objects"] = double(objects.runtime.GetCollidableCount());
    size_t i = 0;
    for (auto _ : state)
    {
        // For a spot at y 8 the free-distance walk climbs from -264 to -8. As -8 is its highest
        // end for any spot, it stays within rows that are land in each column and covers its full
        // length.
        const Maps::Spot& s = m.spots[i++ & 1023];
        const float x = float(s.x);
        const float y = float(s.y);
        // Along the sky to the land ahead, or up out of the land.
        benchmark::DoNotOptimize(toSolid ? m.map.GetDistanceToSolid(x, y, x + 256.0f, y + 8.0f)
                                         : m.map.GetFreeDistanceAlongSegment(x, -y - 256.0f, x + 8.0f, -y));
    }
    // The map is shared, so the objects are taken off again, or later benchmarks on it would pay
    // for them too.
    m.map.SetCollidableObjects(nullptr);
}

void BM_Segment256QueryWithObjects(benchmark::State& state)
{
    // Walks the same segments as BM_Segment256Query, so the difference between the two is the cost
    // of having objects listed.
    WalksWithObjects(state, true);
}
BENCHMARK(BM_Segment256QueryWithObjects)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FreeSegment256QueryWithObjects(benchmark::State& state)
{
    WalksWithObjects(state, false);
}
BENCHMARK(BM_FreeSegment256QueryWithObjects)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- a full explosion history in a snapshot ----------------------------------------------------

// The manager holding 75,000 drawn explosions, and their snapshot.
const std::vector<uint8_t>& FullHistory()
{
    static Started started;
    static std::vector<uint8_t> bytes;
    // Later calls return the kept bytes and do not refill the manager, whose state is then
    // whatever the last benchmark left.
    if (!bytes.empty())
        return bytes;
    WS_DestructionManager& destruction = WS_System::GetInstance()->GetDestructionManager();
    // Starting from an empty queue makes the snapshot hold just the explosions added here, as many
    // as the queue takes.
    destruction.Clear();
    // The two coordinates wrap at different lengths, which spreads the explosions over the map: i
    // = 8500 lands at x -3500, y 1000.
    for (uint32_t i = 0; i < WS_DestructionManager::kExplosions; ++i)
        destruction.AddExplosion(0, 1.0f, float(i % 8000) - 4000.0f, float(i % 3000) - 1500.0f, 0.0f, 12.0f, 0.5f);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    destruction.WriteState(&writer);
    // The bytes are copied out because the stream is released on return.
    bytes.assign(stream->GetData(), stream->GetData() + stream->GetSize());
    return bytes;
}

void BM_HistoryWrite(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = FullHistory();
    WS_DestructionManager& destruction = WS_System::GetInstance()->GetDestructionManager();
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    for (auto _ : state)
    {
        // Rewinding makes each pass write over the previous snapshot instead of adding to it.
        stream->Seek(0, 0, nullptr);
        StreamWriter writer;
        writer.Attach(stream.Get(), 0);
        benchmark::DoNotOptimize(destruction.WriteState(&writer));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_HistoryWrite)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_HistoryRead(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = FullHistory();
    WS_DestructionManager& destruction = WS_System::GetInstance()->GetDestructionManager();
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size())));
    for (auto _ : state)
    {
        // The last read left the stream at its end, so it is rewound first.
        stream->Seek(0, 0, nullptr);
        StreamReader reader;
        reader.Attach(stream.Get());
        benchmark::DoNotOptimize(destruction.ReadState(&reader));
    }
}
BENCHMARK(BM_HistoryRead)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_HistoryMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = FullHistory();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state)
    {
        // The reference for both directions: a copy of exactly the snapshot's bytes.
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HistoryMemcpy)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The updates a loaded history takes until nothing is left to draw.
void BM_HistoryRedraw(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = FullHistory();
    WS_DestructionManager& destruction = WS_System::GetInstance()->GetDestructionManager();
    XDamageGeomSet* set = destruction.GetGeometrySet();
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size())));
    int64_t updates = 0;
    for (auto _ : state)
    {
        // Each pass needs a freshly loaded history, since redrawing uses up the pending queue; the
        // loading is kept out of the time.
        state.PauseTiming();
        stream->Seek(0, 0, nullptr);
        StreamReader reader;
        reader.Attach(stream.Get());
        destruction.ReadState(&reader);
        state.ResumeTiming();
        // Reset for each pass, so the counter reports the last pass and not a sum.
        updates = 0;
        // The limit ends the loop even if the queue never empties; a reported count of 100 means
        // that it may have been reached.
        while (destruction.IsQueuePending() && updates < 100)
        {
            destruction.SetSimulationAdvanced(1);
            destruction.Update();
            // Takes the renderer's part by emptying the submission queues, so that the next update
            // starts with room in them.
            set->m_submissionQueueCount = set->m_submissionQueueCountBLAST = 0;
            set->m_submissionQueueCountOMG = set->m_submissionQueueCountGIRDER = 0;
            ++updates;
        }
    }
    state.counters["updates"] = double(updates);
}
BENCHMARK(BM_HistoryRedraw)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
} // namespace

// Supplies main, which runs the benchmarks registered in the program, including those registered
// during static initialisation.
BENCHMARK_MAIN();
