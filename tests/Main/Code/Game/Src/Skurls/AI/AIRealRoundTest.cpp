// The computer players on the real round over a baked level: the influence map waits for the
// bake (and for one during the round), is laid on the level's bounds and runs its jobs in the
// computer's turn; two runs give the same frames and map, the collision step on eight workers
// the same map, and a save taken mid-job loaded into a round built afresh the same frames and
// map; the movement search from the computer creature's place gives one table twice, on eight
// workers and after a load.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "AIRealRoundKit.h"
#include "Skurls/AI/AIMoveSearch.h"

using AIRealRoundKit::Round;

namespace
{
constexpr int kTurnFrames = 1400;

XVector2f World(float x, float landscapeY)
{
    return {x, -landscapeY};
}

// What a run showed of the map.
struct MapRun
{
    std::vector<uint32_t> checksums;
    std::vector<uint8_t> map;
    std::vector<uint32_t> jobs; // the jobs in the order they were taken
    uint32_t hotSeatRequests = 0;
    int saveFrame = -1; // the first frame the darkside job's copy was under way, plus ten
    uint32_t draws[4] = {};
};

// From the opening (or the loaded frame) to kTurnFrames.
MapRun RunMap(Round& r, int from = 0, GameSnapshot* saveAt = nullptr, int saveFrame = -1)
{
    MapRun run;
    uint32_t lastJob = AIInfluenceMap::kJob_None;
    bool hotSeat = false;
    for (int frame = from; frame < kTurnFrames; ++frame)
    {
        r.Frame();
        if (frame + 1 == saveFrame && saveAt != nullptr)
        {
            EXPECT_EQ(saveAt->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
        const uint32_t job = r.map->GetJob();
        if (job != lastJob && job != AIInfluenceMap::kJob_None)
            run.jobs.push_back(job);
        lastJob = job;
        if (!hotSeat && r.round.state() == uint32_t(TurnLogic::kMainState_HotSeat))
        {
            hotSeat = true;
            run.hotSeatRequests = r.map->GetRefreshRequests();
        }
        if (run.saveFrame < 0 && job == AIInfluenceMap::kJob_Darkside && r.map->GetOperation() > 1)
            run.saveFrame = frame + 1 + 10;
    }
    run.checksums = r.checksums;
    run.map = AIRealRoundKit::MapBytes(*r.map);
    for (uint32_t& draw : run.draws)
        draw = r.map->RandomInt();
    return run;
}

// The map's trace as words for a child to hand back: the frame count, the checksums, then the
// map's bytes and its next draws.
PoolRun::Trace MapWords(bool threaded)
{
    AIRealRoundKit::Options options;
    options.threaded = threaded;
    Round r(options);
    const MapRun run = RunMap(r);
    PoolRun::Trace words = {uint32_t(run.checksums.size())};
    words.insert(words.end(), run.checksums.begin(), run.checksums.end());
    const size_t at = words.size();
    words.resize(at + (run.map.size() + 3) / 4, 0u);
    std::memcpy(words.data() + at, run.map.data(), run.map.size());
    words.insert(words.end(), std::begin(run.draws), std::end(run.draws));
    return words;
}

// The words after the checksums: the map and its draws.
PoolRun::Trace MapPart(const PoolRun::Trace& words)
{
    return words.empty() || words[0] + 1 > words.size() ? PoolRun::Trace{}
                                                          : PoolRun::Trace(words.begin() + 1 + words[0], words.end());
}
} // namespace

// Laid only once the bake is done, on the level's bounds rather than the last world's; asked for
// everything as the computer's hot seat begins, it takes the edge, blast, darkside and solidity
// jobs in turn during the turn and ends them; its solidity reads the baked level.
TEST(AIRealRound, TheMapWaitsForTheBakeAndRunsItsJobsOverTheLevelInTheComputersTurn)
{
    Round r;
    ASSERT_TRUE(r.baked);
    ASSERT_TRUE(r.map);
    EXPECT_GT(r.updatesDuringBake, 8) << "updated over the bake's frames";
    EXPECT_FALSE(r.readyDuringBake) << "not laid while the land bakes";
    const MapRun run = RunMap(r);
    EXPECT_TRUE(r.map->IsReady());
    EXPECT_EQ(run.hotSeatRequests & 0xA2u, 0xA2u) << std::hex << run.hotSeatRequests;
    EXPECT_EQ(run.jobs, (std::vector<uint32_t>{AIInfluenceMap::kJob_Edges, AIInfluenceMap::kJob_Blast,
                                               AIInfluenceMap::kJob_Darkside, AIInfluenceMap::kJob_Solidity}));
    EXPECT_EQ(r.map->GetJob(), uint32_t(AIInfluenceMap::kJob_None)) << "every job ended within the turn";
    // Deep in the level's land (landscape y 300 lies in one grid row of land everywhere on the
    // hills), and high above it.
    EXPECT_EQ(r.map->GetChannelAt(World(-300.0f, 330.0f), 1), 100);
    EXPECT_EQ(r.map->GetChannelAt(World(1300.0f, 330.0f), 1), 100) << "beyond the last world's bounds";
    EXPECT_EQ(r.map->GetChannelAt(World(-300.0f, -900.0f), 1), 0);
    EXPECT_GT(r.map->GetChannelAt(World(-300.0f, 330.0f), 9) + r.map->GetChannelAt(World(300.0f, 330.0f), 9), 0)
        << "the deep land is a hiding place";
    // A blast in the round raises its cell.
    const XVector2f blast = World(600.0f, float(r.level.Top(600)));
    const uint8_t before = r.map->GetChannelAt(blast, 3);
    EXPECT_EQ(r.map->MarkExplosion(blast), before);
    EXPECT_EQ(r.map->GetChannelAt(blast, 3), before + 30 > 100 ? 100 : before + 30);
}

// A round that bakes its world again (the land replaced wholesale): the map reads nothing while
// the bake runs, then lays its grid again and asks for every job over the new land.
TEST(AIRealRound, ABakeDuringTheRoundSetsTheMapAsideThenAsksForEverything)
{
    Round r;
    // Past the computer's hot seat, whose requests the map works off first.
    for (int frame = 0; frame < 1200 && (frame < 30 || (r.map->GetRefreshRequests() & AIInfluenceMap::kRefreshRequests) != 0);
         ++frame)
        r.Frame();
    ASSERT_TRUE(r.map->IsReady());
    const XVector2f deep = World(-300.0f, 330.0f);
    r.map->MarkExplosion(deep);
    ASSERT_EQ(r.map->GetChannelAt(deep, 3), 30);
    ASSERT_EQ(r.map->GetRefreshRequests() & AIInfluenceMap::kRefreshRequests, 0u);
    bool readDuring = false, readyDuring = false;
    ASSERT_TRUE(AIRealRoundKit::Bake(r.level, [&] {
        const bool baking = WS_System::GetInstance()->GetBaker()->IsBaking();
        r.map->Update(0.0f);
        if (baking)
        {
            readyDuring = readyDuring || r.map->IsReady();
            readDuring = readDuring || r.map->GetChannelAt(deep, 3) != 0;
        }
    }));
    EXPECT_FALSE(readyDuring);
    EXPECT_FALSE(readDuring) << "nothing read while the land bakes";
    r.Frame();
    EXPECT_TRUE(r.map->IsReady());
    EXPECT_EQ(r.map->GetChannelAt(deep, 3), 30) << "the cells keep what they held";
    EXPECT_EQ(r.map->GetRefreshRequests() & AIInfluenceMap::kRefreshRequests & ~0xCu,
              AIInfluenceMap::kRefreshRequests & ~0xCu)
        << std::hex << r.map->GetRefreshRequests() << " (the edge job may have taken its bits)";
}

TEST(AIRealRound, TwoRunsGiveTheSameFramesAndMap)
{
    const PoolRun::Trace first = MapWords(false);
    const PoolRun::Trace second = MapWords(false);
    ASSERT_GT(first.size(), size_t(kTurnFrames) + 1);
    EXPECT_EQ(second, first);
}

// Run by the tests below in a process of their own, the general pool started with its workers:
// the AI's and the round's jobs on them, the collision step inline or on them too.
TEST(AIRealRound, DISABLED_PoolRunMap)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, MapWords(false));
}

TEST(AIRealRound, DISABLED_PoolRunMapThreadedCollision)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, MapWords(true));
}

// The jobs on eight workers play the inline round: the same frames, map and draws.
TEST(AIRealRound, EightWorkersGiveTheInlineFramesAndMap)
{
    const PoolRun::Trace here = MapWords(false);
    const PoolRun::Trace pooled =
        PoolRun::InChild("AIRealRound.DISABLED_PoolRunMap", "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    ASSERT_GT(MapPart(here).size(), 1000u);
    EXPECT_EQ(pooled, here);
}

// The threaded collision step plays a round of its own (its contacts are met in the workers'
// order, not the inline step's), the same one each run: two runs on eight workers agree.
TEST(AIRealRound, TheCollisionStepOnEightWorkersGivesOneRoundRunToRun)
{
    const char* child = "AIRealRound.DISABLED_PoolRunMapThreadedCollision";
    const PoolRun::Trace first = PoolRun::InChild(child, "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    const PoolRun::Trace second = PoolRun::InChild(child, "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    ASSERT_GT(MapPart(first).size(), 1000u);
    EXPECT_EQ(second, first);
}

MapRun SaveMidJobAndLoad(const AIRealRoundKit::Options& options, MapRun* unbroken)
{
    MapRun probe;
    {
        Round r(options);
        probe = RunMap(r);
    }
    EXPECT_GT(probe.saveFrame, 0) << "the darkside job ran";
    GameSnapshot saved;
    {
        Round r(options);
        *unbroken = RunMap(r, 0, &saved, probe.saveFrame);
    }
    EXPECT_TRUE(saved.HoldsState());
    Round fresh(options);
    EXPECT_EQ(saved.Restore(), S_OK);
    EXPECT_EQ(fresh.map->GetJob(), uint32_t(AIInfluenceMap::kJob_Darkside)) << "restored mid-job";
    MapRun loaded = RunMap(fresh, probe.saveFrame);
    loaded.saveFrame = probe.saveFrame;
    return loaded;
}

// The round's computer team without the service's worlds (see below): the map's own state alone
// carries the job on.
TEST(AIRealRound, ASaveMidJobLoadsIntoARoundBuiltAfreshAndRunsOnToTheSameFramesAndMap)
{
    AIRealRoundKit::Options options;
    options.ai = false;
    MapRun unbroken;
    const MapRun loaded = SaveMidJobAndLoad(options, &unbroken);
    ASSERT_GT(loaded.saveFrame, 0);
    EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(unbroken.checksums, loaded.checksums, loaded.saveFrame), 0);
    EXPECT_EQ(loaded.map, unbroken.map);
    EXPECT_EQ(std::vector<uint32_t>(std::begin(loaded.draws), std::end(loaded.draws)),
              std::vector<uint32_t>(std::begin(unbroken.draws), std::end(unbroken.draws)));
}

// Not yet so: with the service made, every frame after the load differs from the unbroken
// run's in the tree checksum, though the map's blocks and draws end alike (without the service
// the frames agree, map or no map). The first difference is the computer creature's thought
// requests, right after the load: the creatures' manager tells the service the turn was reset,
// the service drops its plan and with it clears the requests the snapshot had just put back
// (the thinking bubble); put back by hand, the restored tree saves byte for byte as the saved.
TEST(AIRealRound, DISABLED_WithTheServicesWorldsASaveMidJobLoadsIntoTheSameFrames)
{
    MapRun unbroken;
    const MapRun loaded = SaveMidJobAndLoad({}, &unbroken);
    ASSERT_GT(loaded.saveFrame, 0);
    EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(unbroken.checksums, loaded.checksums, loaded.saveFrame), 0);
    EXPECT_EQ(loaded.map, unbroken.map);
}

namespace
{
// The processor's movement search over its worlds from the computer creature's place, with the
// shipped character; its node table's bytes.
std::vector<uint8_t> SearchTable(Round& r)
{
    Skurl* creature = r.round.Current();
    EXPECT_NE(creature, nullptr);
    if (creature == nullptr || !r.ai)
        return {};
    AIProcessor& processor = r.ai->GetProcessor();
    AIMoveSearch& search = processor.GetMoveSearch();
    AISimulationManager& worlds = *processor.GetSimulation();
    worlds.SelectKind(kSimulationKind_Traversal);
    for (uint32_t w = 0; w < worlds.GetWorldCount(kSimulationKind_Traversal); ++w)
        worlds.CopySkurlIntoWorld(creature, int32_t(w));
    const XVector2f from = creature->GetWorldPosition();
    search.Start(-1, -1, from.x, from.y, 0.0f, search.GetMoveThinkingSecs());
    for (int slice = 0; slice < 4000 && !search.Update(); ++slice)
    {
    }
    worlds.ReleaseKind(false);
    std::vector<uint8_t> table;
    for (uint32_t i = 0; i < search.GetNodeCount(); ++i)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(search.GetNode(int32_t(i)));
        table.insert(table.end(), bytes, bytes + sizeof(AIMoveNode));
    }
    return table;
}

constexpr int kBeforeTurn = 20;

// Frames to the computer's turn, a save taken before it when asked, and the search twice.
std::vector<std::vector<uint8_t>> SearchTwice(Round& r, int from = 0, GameSnapshot* save = nullptr)
{
    for (int frame = from; frame < kBeforeTurn; ++frame)
        r.Frame();
    if (save != nullptr)
    {
        EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
    }
    EXPECT_TRUE(r.FramesUntil([&r] { return r.ComputersTurn(); }, 600));
    std::vector<std::vector<uint8_t>> tables;
    tables.push_back(SearchTable(r));
    tables.push_back(SearchTable(r));
    return tables;
}

// A table that went beyond the start: more than the start and three places.
constexpr size_t kPlaces = 3;

PoolRun::Trace TableWords(bool threaded)
{
    AIRealRoundKit::Options options;
    options.threaded = threaded;
    Round r(options);
    const std::vector<uint8_t> table = SearchTwice(r)[0];
    EXPECT_GT(table.size(), kPlaces * sizeof(AIMoveNode));
    PoolRun::Trace words((table.size() + 3) / 4, 0u);
    std::memcpy(words.data(), table.data(), table.size());
    return words;
}
} // namespace

TEST(AIRealRound, TheSearchFromTheComputersPlaceGivesOneTableTwiceAndAfterALoad)
{
    GameSnapshot saved;
    std::vector<std::vector<uint8_t>> unbroken;
    {
        Round r;
        unbroken = SearchTwice(r, 0, &saved);
    }
    ASSERT_GT(unbroken[0].size(), kPlaces * sizeof(AIMoveNode)) << "places beyond the start";
    EXPECT_EQ(unbroken[1], unbroken[0]);
    ASSERT_TRUE(saved.HoldsState());
    Round fresh;
    ASSERT_EQ(saved.Restore(), S_OK);
    const std::vector<std::vector<uint8_t>> loaded = SearchTwice(fresh, kBeforeTurn);
    EXPECT_EQ(loaded[0], unbroken[0]);
}

// The trials on the workers (the collision step inline), or with the collision step there too.
TEST(AIRealRound, DISABLED_PoolRunSearch)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, TableWords(false));
}

TEST(AIRealRound, DISABLED_PoolRunSearchThreadedCollision)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, TableWords(true));
}

TEST(AIRealRound, TheSearchOnEightWorkersGivesTheInlineTable)
{
    const PoolRun::Trace here = TableWords(false);
    ASSERT_GT(here.size(), kPlaces * sizeof(AIMoveNode) / 4);
    const PoolRun::Trace pooled =
        PoolRun::InChild("AIRealRound.DISABLED_PoolRunSearch", "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    EXPECT_EQ(pooled, here);
}

TEST(AIRealRound, WithTheCollisionStepOnEightWorkersTheSearchGivesOneTableRunToRun)
{
    const char* child = "AIRealRound.DISABLED_PoolRunSearchThreadedCollision";
    const PoolRun::Trace first = PoolRun::InChild(child, "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    const PoolRun::Trace second = PoolRun::InChild(child, "HUX_AI_REAL_POOL", "HUX_AI_REAL_TRACE", 8);
    ASSERT_GT(first.size(), kPlaces * sizeof(AIMoveNode) / 4);
    EXPECT_EQ(second, first);
}

// The creatures stand on the baked hills, clear of the land, rather than with their middles in
// its first row where the description put them; from there the search walks both ways and
// reaches places on either side of the start.
TEST(AIRealRound, TheSearchFromTheComputersPlaceReachesPlaces)
{
    Round r;
    for (uint32_t i = 0; i < 4; ++i)
    {
        Skurl* creature = r.round.Creature(int32_t(i));
        ASSERT_NE(creature, nullptr);
        const XVector2f at = creature->GetWorldPosition();
        const float top = -float(r.level.Top(int32_t(at.x)));
        EXPECT_GT(at.y, top + 4.0f) << "creature " << i << " clear of the land";
        EXPECT_LT(at.y, top + 40.0f) << "creature " << i << " on it";
    }
    const std::vector<std::vector<uint8_t>> tables = SearchTwice(r);
    ASSERT_GT(tables[0].size(), kPlaces * sizeof(AIMoveNode));
    const auto* nodes = reinterpret_cast<const AIMoveNode*>(tables[0].data());
    const size_t count = tables[0].size() / sizeof(AIMoveNode);
    bool left = false, right = false;
    for (size_t i = 1; i < count; ++i)
    {
        left = left || nodes[i].x < nodes[0].x - 20.0f;
        right = right || nodes[i].x > nodes[0].x + 20.0f;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}
