// The baker: the land-info conversion and its collision plane, the nine jobs of a bake through
// a scripted bake pass (the GPU side drawn by the test), progress and completion, the baked
// world file written and read back, the baked land queries, and the baked world reader's
// refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BakeTestKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "XBase/HuxStartup.h"

namespace
{
using namespace BakeTest;

// What the GPU would have drawn for each job, written into the read-back.
class ScriptedBakePass final : public WS_BakePass
{
public:
    // One Draw call as the baker made it; the defaulted equality lets a test compare the whole
    // sequence of calls in one expectation.
    struct Drawn
    {
        uint32_t type, layer, frameWait;
        bool operator==(const Drawn&) const = default;
    };

    // State 0 moves to 2 and every other state to 3, so the pass needs two steps to become ready.
    // MakeReady depends on exactly that count.
    int32_t Advance(int32_t state) override { return state == 0 ? 2 : 3; }
    void Switch(bool on) override { m_on = on; }
    bool IsOn() const override { return m_on; }
    void Draw(const BakeJob& job, uint32_t frameWait) override
    {
        // The job is logged here and kept in m_job, because ReadBack is not told which job its
        // image belongs to and chooses its pixels by the last job drawn.
        draws->push_back({job.type, job.layerKey, frameWait});
        m_job = job;
    }
    bool ReadBack(uint8_t* image, uint32_t width, uint32_t height) override
    {
        if (failReadBack)
            return false;
        // The image is cleared first, four bytes a pixel, so the pixels set below are the only
        // ones that are not zero.
        std::memset(image, 0, size_t(width) * height * 4);
        if (m_job.type == BakeJob::kLandInfo)
        {
            // These three pixels cover the land-info channels: green gives 0x80, red 0x40, and the
            // alpha's low three bits the building index. (100, 200) therefore becomes 0x80 + 0x40
            // + (2 << 3) = 0xD0, (104, 200) becomes 5 << 3 = 0x28, and (102, 200) plain 0x80.
            SetPixel(image, 100, 200, 255, 255, 0, 2);
            SetPixel(image, 104, 200, 0, 0, 0, 5);
            SetPixel(image, 102, 200, 0, 255, 0, 0);
        }
        else if (m_job.layerKey == 1)
            SetPixel(image, 104, 200, 1, 2, 3, 255);
        else if (m_job.layerKey == 2)
            SetPixel(image, 100, 200, 4, 5, 6, 255);
        else
            SetPixel(image, 300, 300, 7, 8, 9, 200);
        return true;
    }

    std::shared_ptr<std::vector<Drawn>> draws = std::make_shared<std::vector<Drawn>>();
    bool failReadBack = false;

private:
    bool m_on = false;
    BakeJob m_job;
};

// The three arguments of one progress callback, in their order. A progress of 0 marks a report
// that finishes no job, which is why the tests filter on it.
struct Progress
{
    float progress;
    bool success, landInfoDone;
};

class Baking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxRegisterClasses();
        // The land texture scale is static and outlives the fixture's world, so the old value is
        // kept here and put back in TearDown; otherwise later tests in the process would run at
        // half scale.
        m_scale = WS_System::GetLandTextureScale();
        WS_System::SetLandTextureScale(0.5f);
        ASSERT_TRUE(world.Initialise(3, "data:", 0));
        baker = world.GetBaker();
        auto scripted = std::make_unique<ScriptedBakePass>();
        // The raw pointer is taken before the move hands ownership to the baker. It lets a test
        // script the pass, and is good only until TearDown replaces the pass.
        pass = scripted.get();
        baker->SetBakePass(std::move(scripted));
    }
    void TearDown() override
    {
        baker->SetBakePass(nullptr);
        WS_System::SetLandTextureScale(m_scale);
    }

    void MakeReady()
    {
        baker->UpdateBakePassState();
        EXPECT_FALSE(baker->IsBakePassReady()) << "the first step only sets the pass up";
        baker->UpdateBakePassState();
        ASSERT_TRUE(baker->IsBakePassReady());
    }

    // Frames until the queue is empty.
    uint32_t RunJobs()
    {
        uint32_t frames = 0;
        // The limit of 100 frames lets a queue that never empties end as a failed expectation
        // instead of a hang.
        while (baker->HasQueuedJobs() && frames < 100)
        {
            baker->ProcessBakeJobs();
            ++frames;
        }
        return frames;
    }

    bool Start(IXStream* output)
    {
        // A null output asks for a bake kept in the game, a stream for a file bake. Both callbacks
        // only append to the fixture's vectors, so a test that starts a second bake sees the
        // results of both unless it clears them.
        return baker->StartBaking(
            output, [this](float p, bool s, bool l) { reports.push_back({p, s, l}); },
            [this](bool s) { completions.push_back(s); });
    }

    WS_System world;
    WS_Baker* baker = nullptr;
    ScriptedBakePass* pass = nullptr;
    std::vector<Progress> reports;
    std::vector<bool> completions;

private:
    float m_scale = 1.0f;
};

TEST_F(Baking, NothingStartsBeforeTheBakePassIsReady)
{
    EXPECT_FALSE(Start(nullptr));
    EXPECT_FALSE(baker->HasQueuedJobs());
    EXPECT_FALSE(baker->IsBaking());
    // A single step leaves the pass set up but not ready, and starting must still be refused
    // without queuing a job.
    baker->UpdateBakePassState();
    EXPECT_FALSE(Start(nullptr));
    EXPECT_FALSE(baker->HasQueuedJobs());
}

TEST_F(Baking, AGameBakeRunsItsNineJobsAndReportsEachInOrder)
{
    MakeReady();
    ASSERT_TRUE(Start(nullptr));
    EXPECT_TRUE(baker->IsBaking());
    EXPECT_EQ(baker->GetJobTotal(), 9u);
    // Nine jobs make twelve draws, since the three tile jobs are drawn twice. A job is finished in
    // the frame that draws the next one, so only the last needs a frame of its own: 12 + 1 = 13.
    EXPECT_EQ(RunJobs(), 13u) << "each job drawn in one frame, finished in the next; tile jobs twice";

    using D = ScriptedBakePass::Drawn;
    // Each entry is type, layer key, frame wait. The type 3 job runs first, last and between the
    // others, five times in all; with one type 1 job and three type 2 jobs that makes nine. The
    // tile jobs appear with waits 0 and 1.
    const std::vector<D> draws = {{3, 3, 0}, {1, 4, 0}, {3, 3, 0}, {2, 1, 0}, {2, 1, 1}, {3, 3, 0}, {2, 2, 0},
                                  {2, 2, 1}, {3, 3, 0}, {2, 3, 0}, {2, 3, 1}, {3, 3, 0}};
    EXPECT_EQ(*pass->draws, draws);

    std::vector<float> steps;
    for (const Progress& report : reports)
        if (report.progress != 0.0f)
        {
            steps.push_back(report.progress);
            EXPECT_TRUE(report.success);
            // The land-info job is second in the queue, so the first report must still say it is
            // not done and all later ones that it is.
            EXPECT_EQ(report.landInfoDone, steps.size() >= 2) << "step " << steps.size();
        }
    ASSERT_EQ(steps.size(), 9u);
    for (uint32_t k = 1; k <= 9; ++k)
        EXPECT_EQ(steps[k - 1], float(k) / 9.0f) << k;
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_FALSE(baker->IsBaking());
    EXPECT_TRUE(baker->IsBaked());

    // The land-info pass: (pixel, land-info byte, collision bit).
    struct Case
    {
        uint32_t x, y;
        uint8_t info;
        bool solid;
    };
    // (300, 300) is not touched by the land-info image; its 0x01 comes from the pixel that layer
    // 3's tile job reads back. (103, 200) lies between two written pixels and must stay empty,
    // which shows that nothing spreads to a neighbour.
    const Case cases[] = {{100, 200, 0xD0, true}, {104, 200, 0x28, false}, {102, 200, 0x80, true},
                          {300, 300, 0x01, false}, {103, 200, 0x00, false}};
    WS_CollisionManager* collision = world.GetCollisionManager();
    for (const Case& c : cases)
    {
        EXPECT_EQ(baker->GetLandInfo().Get(c.x, c.y), c.info) << c.x << ", " << c.y;
        // Land pixels count from the corner of an 8192 x 4096 map, while collision points count
        // from its middle, hence the shift by 4096 and 2048.
        EXPECT_EQ(collision->IsPointSolid(int32_t(c.x) - 4096, int32_t(c.y) - 2048), c.solid) << c.x << ", " << c.y;
    }
    EXPECT_EQ(collision->GetSolidPixelCount(), 2u);

    // Half scale: land pixel (100, 200) is texel (50, 100) of tile 0 of an 8 x 4 grid.
    for (int32_t layer = 1; layer <= 3; ++layer)
    {
        const LandTileGrid& grid = baker->GetTileSet(layer)->GetGrid();
        // The grid follows from the scale: 8192 x 0.5 / 512 = 8 columns and 4096 x 0.5 / 512 = 4
        // rows.
        EXPECT_EQ(grid.GetColumns(), 8u);
        EXPECT_EQ(grid.GetRows(), 4u);
        EXPECT_EQ(grid.GetTile(0).opaqueCount, 1u) << "layer " << layer;
        EXPECT_TRUE(grid.GetTile(0).dataIndex == 0);
        EXPECT_TRUE(world.GetBakedLayer(layer)->GetLayerGeometry().IsBuilt());
    }
}

TEST_F(Baking, AReadBackThatFailsFailsTheBake)
{
    MakeReady();
    pass->failReadBack = true;
    ASSERT_TRUE(Start(nullptr));
    RunJobs();
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back().success);
    // The completion callback must come exactly once even when the bake fails, carrying false.
    EXPECT_EQ(completions, std::vector<bool>{false});
}

// At the end of a bake the standing buildings are handed to the destruction manager in the
// graph's order, each under its building index with its bounds; a hidden or switched-off one is
// not, and the manager keeps the first seven.
TEST_F(Baking, TheEndOfABakeRegistersTheStandingBuildingsForDamage)
{
    struct Case
    {
        const char* what;
        // The entries are matched against the loop number i, not the index given to the building:
        // 2 stands for the building whose index is 12.
        std::vector<uint8_t> hidden, inactive; // building indices
        uint32_t buildings, registered;
    };
    const Case cases[] = {{"hidden and switched off", {2}, {4}, 5, 3}, {"more than seven", {}, {}, 9, 7}};
    // The node types, as the program registers them.
    XID_TypeIDSystem::Shutdown();
    ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WS_SceneGraph& graph = world.GetWorldSceneGraph();
        // Both cases share one world, so the graph is emptied and the building count set to 0
        // before each; a leftover from the first case could otherwise satisfy the second.
        graph.Clear();
        graph.Initialise();
        std::vector<WS_SGNodePrefabBuilding*> buildings;
        for (uint16_t i = 1; i <= c.buildings; ++i)
        {
            auto* building = dynamic_cast<WS_SGNodePrefabBuilding*>(
                graph.CreateNode(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_BUILDING, i, nullptr, true, true));
            ASSERT_NE(building, nullptr);
            building->SetBuildingIndex(uint8_t(10 + i));
            if (std::find(c.hidden.begin(), c.hidden.end(), uint8_t(i)) != c.hidden.end())
                building->SetInvisible(true);
            if (std::find(c.inactive.begin(), c.inactive.end(), uint8_t(i)) != c.inactive.end())
                building->SetActive(false);
            buildings.push_back(building);
        }
        WS_DestructionManager& destruction = world.GetDestructionManager();
        destruction.SetBuildingCount(0);
        // MakeReady expects a pass that is not ready yet, so it may run for the first case only.
        if (!baker->IsBakePassReady())
            MakeReady();
        ASSERT_TRUE(Start(nullptr));
        RunJobs();
        ASSERT_FALSE(baker->IsBaking());
        EXPECT_EQ(destruction.GetBuildingCount(), c.registered);

        uint32_t taken = 0;
        for (WS_SGNodePrefabBuilding* building : buildings)
        {
            float rect[4] = {};
            destruction.GetBuildingRect(building->GetBuildingIndex(), rect);
            const bool standing = building->isActive() && !building->IsInvisible();
            // The counter moves only for a standing building, because && stops early. A hidden one
            // therefore uses up none of the seven places, and with nine standing the eighth and
            // ninth are expected to give an all-zero rectangle.
            const bool kept = standing && taken++ < 7;
            const XRect_T<float> bounds = building->GetBoundsRect();
            const float expected[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(rect[k], kept ? expected[k] : 0.0f) << int(building->GetBuildingIndex()) << " " << k;
        }
    }
    // The nodes are cleared away before the type system they were created through is shut down.
    world.GetWorldSceneGraph().Clear();
    XID_TypeIDSystem::Shutdown();
}

TEST(LandInfo, TheLandInfoImageBecomesLandInfoBytesAndCollisionBits)
{
    WS_System world;
    WS_Baker baker(&world);
    // The test writes straight into the baker's own image and converts it in place, so it needs
    // neither a bake pass nor an initialised world.
    uint8_t* image = baker.GetBakeImage();
    struct Case
    {
        uint8_t r, g, a;
        uint8_t info;
        bool solid;
    };
    // Any green above zero sets 0x80, as the value 1 shows, and the alpha is cut to its low three
    // bits: 255 gives 7 << 3 = 0x38. Red alone sets 0x40 without 0x80, yet the point still answers
    // solid.
    const Case cases[] = {{0, 0, 5, 0x28, false}, {255, 255, 2, 0xD0, true}, {255, 0, 3, 0x58, true},
                          {0, 1, 7, 0xB8, true},  {0, 0, 0, 0x00, false},    {0, 0, 255, 0x38, false}};
    for (uint32_t i = 0; i < std::size(cases); ++i)
        SetPixel(image, 8 + i, 4095, cases[i].r, cases[i].g, 0, cases[i].a);
    baker.ConvertLandInfo();
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(baker.GetLandInfo().Get(8 + i, 4095), cases[i].info) << i;
        EXPECT_EQ(world.GetCollisionManager()->IsPointSolid(int32_t(8 + i) - 4096, 2047), cases[i].solid) << i;
    }
    // Three of the points above answer solid but the count is 2, so the count cannot stand in for
    // the number of points that answer solid.
    EXPECT_EQ(world.GetCollisionManager()->GetSolidPixelCount(), 2u);
}

TEST(LandInfo, TheBakedLandQueriesReadTheMap)
{
    WS_System world;
    WS_Baker baker(&world);
    // 0xE8 is 0x80 + 0x40 + (5 << 3). The queries take world coordinates from the middle of the
    // map, so (10, -5) reads pixel (4106, 2043).
    baker.GetLandInfo().At(4096 + 10, 2048 - 5) = 0xE8; // building 5, indestructible, solid
    EXPECT_EQ(baker.GetBakedLandInfo(10, -5, 2), 5u);
    EXPECT_EQ(baker.GetBakedLandInfo(10, -5, 1), 0x40u);
    EXPECT_EQ(baker.GetBakedLandInfo(10, -5, 3), 0u);
    // World x 4096 is pixel 8192, one past the last column, and y -2049 is row -1; outside the map
    // the answer is 0.
    EXPECT_EQ(baker.GetBakedLandInfo(4096, 0, 1), 0u);
    EXPECT_EQ(baker.GetBakedLandInfo(0, -2049, 1), 0u);

    // Both flags start true, so the scan has to write false itself to pass the first check.
    bool found = true, solid = true;
    baker.GetLandInfo().At(50, 60) = 0x80;
    // The area is given as x0, x1, y0, y1 in land pixels, not world coordinates, with y0 the
    // larger row. The found flag answers to the 0x40 bit and the solid flag to 0x80.
    baker.ScanBakedArea(50, 50, 60, 60, 4, &found, &solid);
    EXPECT_FALSE(found);
    EXPECT_TRUE(solid) << "one pixel sampled";
    baker.ScanBakedArea(51, 51, 60, 60, 4, &found, &solid);
    EXPECT_FALSE(solid);
    baker.GetLandInfo().At(70, 10) = 0x40;
    baker.ScanBakedArea(70, 70, 10, 10, 0, &found, &solid);
    EXPECT_TRUE(found) << "no samples count as one";
    baker.ScanBakedArea(0, 100, 100, 0, 1, &found, &solid);
    EXPECT_FALSE(found) << "one sample a side steps over it";
    baker.ScanBakedArea(0, 100, 100, 0, 100, &found, &solid);
    EXPECT_TRUE(found) << "a sample a pixel";
    baker.ScanBakedArea(60, 50, 100, 0, 1, &found, &solid);
    EXPECT_FALSE(found) << "x1 < x0 scans nothing";
    // Rows run from 10 down to but not including 9, so the marked pixel (70, 10) is seen here;
    // with 11 and 10 it is the excluded row.
    EXPECT_TRUE(baker.ScanBakedColumns(70, 71, 10, 9));
    EXPECT_FALSE(baker.ScanBakedColumns(70, 71, 11, 10)) << "the bottom row is outside";
    EXPECT_FALSE(baker.ScanBakedColumns(71, 80, 100, 0));
}

// A file bake of the scripted world, kept for the readers.
class BakedFile : public Baking
{
protected:
    std::vector<uint8_t> Bake()
    {
        // This expects a pass that is not ready and a single completion, so a test can call Bake
        // only once.
        MakeReady();
        auto stream = EmptyStream();
        EXPECT_TRUE(Start(stream.Get()));
        RunJobs();
        EXPECT_EQ(completions, std::vector<bool>{true});
        return BytesOf(*stream);
    }

    // The length may be shorter than the bytes, which is how the tests present a file that is cut
    // off.
    bool Read(const std::vector<uint8_t>& bytes, size_t length)
    {
        auto stream = StreamOf(bytes, length);
        return baker->ReadBakedWorld(stream.Get());
    }
};

TEST_F(BakedFile, AFileBakeReadsBackToTheLandItBaked)
{
    const std::vector<uint8_t> bytes = Bake();
    EXPECT_EQ(Word(bytes, 0), 6u);
    EXPECT_EQ(Word(bytes, 4), 3u);
    // The first layer's record starts at byte 8, after the version and the layer count. Word 5 is
    // the layer key and word 8 the tile size; the last two are the grid, 8192 / 512 = 16 by 4096 /
    // 512 = 8.
    const std::vector<uint32_t> record = {1, 3, 8192, 4096, 0, 1, 2, 1, 512, 8192, 4096, 16, 8};
    for (size_t i = 0; i < record.size(); ++i)
        EXPECT_EQ(Word(bytes, 8 + i * 4), record[i]) << "record word " << i;
    const uint8_t bakedInfo = baker->GetLandInfo().Get(100, 200);
    EXPECT_EQ(bakedInfo, 0xD0);
    EXPECT_EQ(Word(bytes, bytes.size() - 4), 0u) << "no buildings";

    // The passes are switched off first, so that finding them on afterwards proves the load did
    // it.
    world.GetWaterManager().SetPassesEnabled(false);
    ASSERT_TRUE(Read(bytes, bytes.size()));
    EXPECT_TRUE(world.GetWaterManager().ArePassesEnabled()) << "the loaded world's water is drawn";
    EXPECT_TRUE(baker->GetSuccess());
    EXPECT_TRUE(baker->IsBaked());
    // The bake left 0xD0 here. The load keeps 0x80 and 0x40 of the middle tile but not its
    // building index, 2 << 3 = 0x10, so 0xC0 remains.
    EXPECT_EQ(baker->GetLandInfo().Get(100, 200), 0xC0) << "the middle tile's solid and indestructible bits";
    EXPECT_EQ(baker->GetLandInfo().Get(104, 200), 0x28) << "the background tile's building index";
    EXPECT_TRUE(world.GetCollisionManager()->IsPointSolid(100 - 4096, 200 - 2048));
    EXPECT_FALSE(world.GetCollisionManager()->IsPointSolid(104 - 4096, 200 - 2048));
    // The bake counted two solid pixels. (102, 200) was solid only in the land-info image and no
    // tile job drew it, so it does not survive the file.
    EXPECT_EQ(world.GetCollisionManager()->GetSolidPixelCount(), 1u);
    for (int32_t layer = 1; layer <= 3; ++layer)
    {
        const LandTileGrid& grid = baker->GetTileSet(layer)->GetGrid();
        EXPECT_EQ(grid.GetColumns(), 16u) << "full resolution";
        EXPECT_EQ(grid.GetTile(0).opaqueCount, 1u) << layer;
    }
}

// The file bake's tile passes build full-resolution grids (16 x 8 tiles of 512 rows) and keep
// the display alive every 101 texel rows of each, as the game bake's do.
TEST_F(BakedFile, AFileBakeKeepsTheDisplayAliveThroughItsTilePasses)
{
    Bake();
    size_t keepAlives = 0;
    for (const Progress& report : reports)
        keepAlives += report.progress == 0.0f && !report.success && !report.landInfoDone ? 1 : 0;
    // The division is done for each layer: 16 x 8 x 512 = 65536 rows, / 101 = 648, times 3 = 1944.
    // Dividing the sum of the three layers instead would give 1946.
    EXPECT_EQ(keepAlives, 3u * (16 * 8 * 512 / 101));
}

// Two worlds read from files in one process, after a bake of a world with buildings: each load
// stands its own buildings for damage (a file's world graph holds none), never the bake's.
TEST_F(BakedFile, EachWorldReadFromAFileReplacesTheBakedBuildingsForDamage)
{
    XID_TypeIDSystem::Shutdown();
    ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    // The file is baked while the graph holds no buildings; the three added next belong only to
    // the second bake, made without a stream.
    const std::vector<uint8_t> plain = Bake();
    WS_SceneGraph& graph = world.GetWorldSceneGraph();
    graph.Clear();
    graph.Initialise();
    for (uint16_t i = 1; i <= 3; ++i)
    {
        auto* building = dynamic_cast<WS_SGNodePrefabBuilding*>(
            graph.CreateNode(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_BUILDING, i, nullptr, true, true));
        ASSERT_NE(building, nullptr);
        building->SetBuildingIndex(uint8_t(i));
    }
    completions.clear();
    ASSERT_TRUE(Start(nullptr));
    RunJobs();
    WS_DestructionManager& destruction = world.GetDestructionManager();
    // This has to hold before the loads, or the zero expected after them would prove nothing.
    ASSERT_EQ(destruction.GetBuildingCount(), 3u) << "the bake's buildings";

    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE(load);
        ASSERT_TRUE(Read(plain, plain.size()));
        EXPECT_EQ(destruction.GetBuildingCount(), 0u);
        EXPECT_TRUE(destruction.IsBuildingPointDestroyed(0.0f, 0.0f, 2)) << "no building stands to keep the point";
    }
    XID_TypeIDSystem::Shutdown();
}

// Every world taken in, baked or read from a file, sets the world's bounds and the floor below
// them from its header, whatever stood before: the drowning line lies below the water.
TEST_F(BakedFile, ABakeAndALoadSetTheWorldsBoundsAndFloor)
{
    const auto expectTheWorlds = [this](const char* what) {
        SCOPED_TRACE(what);
        const WS_Rect& bounds = world.GetWorldBounds();
        const XRect_T<float>& header = world.GetWorldInfo().GetWorldRect();
        EXPECT_EQ(bounds.left, header.left);
        EXPECT_EQ(bounds.top, header.top);
        EXPECT_EQ(bounds.right, header.right);
        EXPECT_EQ(bounds.bottom, header.bottom);
        EXPECT_EQ(world.GetFloorDepth(), WS_System::kFloorDepth);
        EXPECT_LT(bounds.bottom - world.GetFloorDepth(), WS_System::kInitialWaterLevel);
        EXPECT_LT(bounds.bottom - world.GetFloorDepth(), bounds.bottom) << "below the water a round starts with";
    };
    // A tiny rectangle with no floor depth is set so that stale values cannot pass. It is set
    // again before the load, because the bake has already put the right ones in place.
    world.SetWorldBounds({-1.0f, 1.0f, 1.0f, -1.0f}, 0.0f);
    const std::vector<uint8_t> bytes = Bake();
    expectTheWorlds("after a bake");
    world.SetWorldBounds({-1.0f, 1.0f, 1.0f, -1.0f}, 0.0f);
    ASSERT_TRUE(Read(bytes, bytes.size()));
    expectTheWorlds("after a load");
}

TEST_F(BakedFile, AnOldVersionIsReadOnButNotASuccess)
{
    std::vector<uint8_t> bytes = Bake();
    SetWord(bytes, 0, 5);
    // Reading and success are separate answers: with version 5 the read returns true and the land
    // is taken in, while GetSuccess stays false.
    EXPECT_TRUE(Read(bytes, bytes.size()));
    EXPECT_FALSE(baker->GetSuccess());
    EXPECT_EQ(baker->GetLandInfo().Get(100, 200), 0xC0);
}

TEST_F(BakedFile, ABrokenFileIsNotRead)
{
    std::vector<uint8_t> bytes = Bake();
    // Each broken file is a fresh copy with one word changed, so a refusal can only come from that
    // word.
    std::vector<uint8_t> tooMany = bytes;
    SetWord(tooMany, 4, 4);
    EXPECT_FALSE(Read(tooMany, tooMany.size())) << "four layers";
    std::vector<uint8_t> badTiles = bytes;
    SetWord(badTiles, 8 + 8 * 4, 256);
    EXPECT_FALSE(Read(badTiles, badTiles.size())) << "a tile section of 256 tiles";
    std::vector<uint8_t> badKey = bytes;
    SetWord(badKey, 8 + 5 * 4, 9);
    EXPECT_FALSE(Read(badKey, badKey.size())) << "a layer key without a tile set";
    // The cuts fall before any data, inside the two header words, inside the first record (bytes 8
    // to 59), 100 bytes past its end, further on at 2000, and one byte short, inside the closing
    // building count.
    for (size_t cut : {size_t(0), size_t(7), size_t(20), size_t(8 + 13 * 4 + 100), size_t(2000), bytes.size() - 1})
        EXPECT_FALSE(Read(bytes, cut)) << "cut at " << cut;
}
} // namespace
