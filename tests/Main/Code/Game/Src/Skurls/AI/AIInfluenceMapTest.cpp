// The influence map over a fixture land: solidity sampling, blasts, the jobs the request bits
// start and their 35-cell walks, the blur, the darkside pairs and the darkside target, the
// generator, and a restore in the middle of a job.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "../Landscape/LandscapeManKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIInfluenceGrid.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace LandscapeManKit;

namespace
{
// The fixture world: x -1000..1000, y -500..500; cells 2000/49 wide and 40 high.
constexpr float kLeft = -1000.0f, kBottom = -500.0f;
// The world is 49 columns by 25 rows, 1225 cells: 2000 / 49 is about 40.82 and 1000 / 25 is 40.
constexpr float kCellWidth = 2000.0f / 49.0f, kCellHeight = 40.0f;

// The half step gives the middle of the cell, away from its borders, where rounding could pick the
// neighbour. Cell (10, 7) gives about (-571.4, -200).
XVector2f CellCentre(uint32_t column, uint32_t row)
{
    return {kLeft + kCellWidth * (float(column) + 0.5f), kBottom + kCellHeight * (float(row) + 0.5f)};
}

class AIInfluenceMapTest : public Round
{
protected:
    // The land is made before the map is attached, so the first Update can already start a job.
    // The map is attached only when the handle is empty, so repeated calls return the same one; a
    // test that needs two maps passes its own handles.
    AIInfluenceMap* Map(HuxPtr<AIInfluenceMap>& held)
    {
        Land();
        if (!held)
            held = harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
        return held.Get();
    }
    AIInfluenceMap* Map() { return Map(map); }
    static void Run(AIInfluenceMap* m, uint32_t updates)
    {
        for (uint32_t i = 0; i < updates; ++i)
            m->Update(0.0f);
    }
    // Updates until the job ends (at most limit).
    static uint32_t RunJob(AIInfluenceMap* m, uint32_t limit = 400)
    {
        uint32_t n = 0;
        do
        {
            m->Update(0.0f);
            ++n;
        } while (m->GetJob() != AIInfluenceMap::kJob_None && n < limit);
        return n;
    }
    // Runs every requested job to its end.
    static void RunAll(AIInfluenceMap* m)
    {
        for (int i = 0; i < 8 && (m->GetRefreshRequests() != 0 || m->GetJob() != 0); ++i)
            RunJob(m);
    }
    // Writes the map, then its root, then the root's children in index order, with nothing between
    // them. Load must walk the same order, as the bytes carry no marks of their own to tell one
    // object from the next.
    static std::vector<uint8_t> Save(AIInfluenceMap* m)
    {
        std::vector<TaskObject*> tasks{m, m->GetRoot()};
        for (uint32_t e = 0; e < AIInfluenceMapCell::kEntries; ++e)
            tasks.push_back(m->GetRoot()->GetChild(e));
        std::vector<uint8_t> bytes;
        for (TaskObject* t : tasks)
        {
            std::vector<uint8_t> own(t->GetSnapshotSize(0));
            EXPECT_EQ(t->SaveSnapshot(own.data()), own.size());
            bytes.insert(bytes.end(), own.begin(), own.end());
        }
        return bytes;
    }
    static void Load(AIInfluenceMap* m, const std::vector<uint8_t>& bytes)
    {
        std::vector<TaskObject*> tasks{m, m->GetRoot()};
        for (uint32_t e = 0; e < AIInfluenceMapCell::kEntries; ++e)
            tasks.push_back(m->GetRoot()->GetChild(e));
        size_t at = 0;
        // Each object reports how many bytes it read, which places the next one. The sum must
        // match the whole buffer, or an object read more or less than it had written.
        for (TaskObject* t : tasks)
            at += t->LoadSnapshot(bytes.data() + at);
        EXPECT_EQ(at, bytes.size());
    }
    // The harness root holds the attached map as well, so it is detached there before the handle
    // is let go.
    void Drop(HuxPtr<AIInfluenceMap>& m)
    {
        TaskMan::DetachChild(harness.root.Get(), m.Get());
        m.Reset();
    }
    HuxPtr<AIInfluenceMap> map;
};
} // namespace

TEST_F(AIInfluenceMapTest, IsMadeByClassIdWithItsThirtySixBlocksAndWaitsForTheLand)
{
    // Attached directly rather than through Map(), which would make the land first.
    HuxPtr<AIInfluenceMap> early = harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
    ASSERT_TRUE(early);
    ASSERT_NE(early->GetRoot(), nullptr);
    for (uint32_t e = 0; e < AIInfluenceMapCell::kEntries; ++e)
        ASSERT_NE(early->GetRoot()->GetChild(e), nullptr) << e;
    // A block covers 7 columns by 5 rows, and a grid index is row * 49 + column. Child 8 therefore
    // runs from column 7, row 5 at its cell 0 to column 13, row 9 at its cell 34.
    EXPECT_EQ(early->GetRoot()->GetChild(8)->GetGridIndex(0), 5 * 49 + 7) << "block column 1, row 1";
    EXPECT_EQ(early->GetRoot()->GetChild(8)->GetGridIndex(34), 9 * 49 + 13);
    // No landscape yet: nothing is read or changed, not even with a position inside the world.
    early->RequestRefresh();
    early->Update(0.0f);
    EXPECT_FALSE(early->IsReady());
    EXPECT_EQ(early->GetJob(), 0u);
    EXPECT_EQ(early->MarkExplosion({0.0f, 0.0f}), 0);
    EXPECT_EQ(early->GetChannelAt({0.0f, 0.0f}, 3), 0);
    Land();
    // The refresh asked for before the land existed was kept, so this first update with land
    // starts its job without a new request.
    early->Update(0.0f);
    EXPECT_TRUE(early->IsReady());
    EXPECT_EQ(early->GetJob(), uint32_t(AIInfluenceMap::kJob_Edges));
}

TEST_F(AIInfluenceMapTest, SolidityIsTheShareOfNineSamplePointsInLand)
{
    Fill(-600, -260, -400, -140); // covers cell (10, 7) whole
    // Four of the nine sample points, the centre among them, fall in the filled quadrant: 4 * 100
    // / 9 gives 44. The fill starts one unit left of the truncated centre, so the middle column of
    // points is covered.
    const XVector2f partial = CellCentre(30, 15); // (244.9, 120): the upper-right quadrant filled
    Fill(int32_t(partial.x) - 1, int32_t(partial.y), int32_t(partial.x) + 20, int32_t(partial.y) + 20);
    AIInfluenceMap* m = Map();
    m->RequestRefresh();
    Run(m, 34);
    EXPECT_EQ(m->GetJob(), uint32_t(AIInfluenceMap::kJob_Edges));
    EXPECT_EQ(m->GetOperation(), 1u) << "34 updates cover 1190 of the 1225 cells";
    Run(m, 1);
    EXPECT_EQ(m->GetOperation(), 5u) << "the 35th finishes the pass";
    EXPECT_EQ(m->GetChannelAt(CellCentre(10, 7), 1), 100);
    EXPECT_EQ(m->GetChannelAt(CellCentre(30, 15), 1), 44);
    EXPECT_EQ(m->GetChannelAt(CellCentre(20, 20), 1), 0);
    // Channels 2, 5 and 10 are never written; 6 and 11 are no channels.
    for (uint32_t channel : {2u, 5u, 6u, 10u, 11u})
        EXPECT_EQ(m->GetChannelAt(CellCentre(10, 7), channel), 0) << channel;
}

TEST_F(AIInfluenceMapTest, BlastsRiseByThirtyToAHundredAndNothingOutsideTheWorldOrNotFinite)
{
    AIInfluenceMap* m = Map();
    m->Update(0.0f);
    const XVector2f at = CellCentre(3, 4);
    // The call returns the value from before the blast. The fourth blast finds 90 and would make
    // 120, but the cell stops at 100, which the fifth call returns.
    for (uint8_t before : {0, 30, 60, 90, 100})
        EXPECT_EQ(m->MarkExplosion(at), before);
    EXPECT_EQ(m->GetChannelAt(at, 3), 100);
    EXPECT_EQ(m->GetChannelAt(at, 4), 100) << "channels 3 and 4 share the blast";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN fails every comparison, and turning NaN, an infinity or 3e38 into an integer is
    // undefined in C++. The position must be rejected as a float, before a cell index is made from
    // it.
    for (const XVector2f& outside : {XVector2f{1200.0f, 0.0f}, XVector2f{0.0f, -501.0f}, XVector2f{nan, 0.0f},
                                     XVector2f{0.0f, inf}, XVector2f{3e38f, 3e38f}})
    {
        EXPECT_EQ(m->MarkExplosion(outside), 0);
        EXPECT_EQ(m->GetChannelAt(outside, 3), 0);
    }
    uint32_t blasted = 0;
    // Goes over the whole world, so a rejected blast that had been clamped onto an edge cell would
    // be counted here.
    for (uint32_t c = 0; c < 49; ++c)
        for (uint32_t r = 0; r < 25; ++r)
            blasted += m->GetChannelAt(CellCentre(c, r), 3) != 0 ? 1 : 0;
    EXPECT_EQ(blasted, 1u);
}

TEST_F(AIInfluenceMapTest, RequestBitsStartTheJobsInTheirOrder)
{
    struct Case
    {
        uint32_t bits;
        std::vector<uint32_t> jobs;
    };
    // 0xAE is 0x80, 0x20, 0x08, 0x04 and 0x02 together. Both 0x04 and 0x08 lead to job 5, 0x80 to
    // 3, 0x20 to 9 and 0x02 to 1, so five bits give four jobs. 0x40 and 0x01 start nothing and
    // stay set.
    for (const Case& c : {Case{0xAE, {5, 3, 9, 1}}, Case{0x04, {5}}, Case{0x08, {5}}, Case{0x82, {3, 1}},
                          Case{0x20, {9}}, Case{0x40, {}}, Case{0x01, {}}})
    {
        HuxPtr<AIInfluenceMap> m;
        Map(m);
        m->Request(c.bits);
        std::vector<uint32_t> seen;
        // Well above the length of all four jobs in a row, and it shows that no further job starts
        // afterwards.
        for (int i = 0; i < 1000; ++i)
        {
            m->Update(0.0f);
            // Only a change of job is noted, so two runs of the same job in a row would appear as
            // one entry.
            if (m->GetJob() != 0 && (seen.empty() || seen.back() != m->GetJob()))
                seen.push_back(m->GetJob());
        }
        EXPECT_EQ(seen, c.jobs) << std::hex << c.bits;
        EXPECT_EQ(m->GetRefreshRequests(), c.bits & ~0xAEu) << "the bits a job takes are cleared";
        Drop(m);
    }
}

TEST_F(AIInfluenceMapTest, EachJobRunsItsOperationsAndRecordsTheLast)
{
    struct Case
    {
        uint32_t bits;
        std::vector<uint32_t> operations;
        // For bits 0x08, operations 1, 5 and 7 walk for 35 updates each and operation 6 takes one:
        // 3 * 35 + 1 = 106. For 0x80 it is 2 * 35 + 1 = 71.
        uint32_t updates;
    };
    // 35 updates a walk; an operation 6 walk ends at once but takes its own update.
    for (const Case& c : {Case{0x08, {1, 5, 6, 7}, 106}, Case{0x80, {3, 6, 4}, 71}, Case{0x20, {1, 6, 9}, 71},
                          Case{0x02, {1}, 35}})
    {
        HuxPtr<AIInfluenceMap> m;
        Map(m);
        m->Request(c.bits);
        std::vector<uint32_t> seen;
        uint32_t updates = 0;
        do
        {
            m->Update(0.0f);
            ++updates;
            // Skipped once the job has ended, so whatever the operation reads after that does not
            // enter the list.
            if (m->GetJob() != 0 && (seen.empty() || seen.back() != m->GetOperation()))
                seen.push_back(m->GetOperation());
        } while (m->GetJob() != 0 && updates < 500);
        // The operation seen after each update is the one still to run; the first is seen
        // before its first update.
        std::vector<uint32_t> expected(c.operations.begin(), c.operations.end());
        EXPECT_EQ(seen, expected) << std::hex << c.bits;
        EXPECT_EQ(updates, c.updates) << std::hex << c.bits;
        // Still readable after the job has ended, when GetJob is back to none.
        EXPECT_EQ(m->GetLastOperation(), c.operations.back());
        Drop(m);
    }
}

TEST_F(AIInfluenceMapTest, BlurSpreadsASpikeByGaussianWeightsTruncatingEachTerm)
{
    struct Case
    {
        uint32_t radius;
        // The values at the spike and one, two and three cells along its row and its column:
        // the row pass truncates first, so the column keeps a little more.
        uint16_t row[4], column[4];
        // The blur is one pass along rows and one along columns, so a diagonal cell gets about the
        // row value times the column value over the spike: 83 * 83 / 618 is 11, and 115 * 116 /
        // 282 is 47.
        uint16_t diagonal;
    };
    for (const Case& c : {Case{2, {618, 83, 0, 0}, {618, 83, 0, 0}, 11}, Case{3, {282, 115, 7, 0}, {282, 116, 8, 0}, 47}})
    {
        AIInfluenceGrid::Grid grid = {}, temp = {};
        // The spike sits in the middle of the grid, so the cells up to three steps away that are
        // read below stay clear of the edges and their clamping.
        grid[AIInfluenceGrid::Index(24, 12)] = 1000;
        AIInfluenceGrid::Blur(grid, temp, c.radius);
        for (uint32_t d = 0; d < 4; ++d)
        {
            EXPECT_EQ(grid[AIInfluenceGrid::Index(24 + d, 12)], c.row[d]) << c.radius << " " << d;
            EXPECT_EQ(grid[AIInfluenceGrid::Index(24 - d, 12)], c.row[d]) << "symmetric";
            EXPECT_EQ(grid[AIInfluenceGrid::Index(24, 12 + d)], c.column[d]) << c.radius << " " << d;
            EXPECT_EQ(grid[AIInfluenceGrid::Index(24, 12 - d)], c.column[d]);
        }
        EXPECT_EQ(grid[AIInfluenceGrid::Index(25, 13)], c.diagonal);
    }
    // An edge reads its own value for the cells beyond it: a flat grid stays flat, lowered only
    // by the truncation after each term (a plain sum would keep 100).
    AIInfluenceGrid::Grid grid = {}, temp = {};
    for (uint32_t x = 0; x < 49; ++x)
        for (uint32_t y = 0; y < 25; ++y)
            grid[AIInfluenceGrid::Index(x, y)] = 100;
    AIInfluenceGrid::Blur(grid, temp, 3);
    EXPECT_EQ(grid[AIInfluenceGrid::Index(0, 0)], 95);
    EXPECT_EQ(grid[AIInfluenceGrid::Index(48, 24)], 95);
    // A corner equal to the centre shows that cells beyond the edge count with the edge's own
    // value; counted as 0, they would leave the corner lower.
    EXPECT_EQ(grid[AIInfluenceGrid::Index(0, 0)], grid[AIInfluenceGrid::Index(24, 12)]);
}

TEST_F(AIInfluenceMapTest, DarksidePeaksLowerTheirNeighboursWithoutWrappingBelowZero)
{
    AIInfluenceGrid::Grid grid = {};
    // The three values lie within columns 2 to 4 and rows 3 to 5. The largest, 95, becomes 100 and
    // the others lose 1, so 90 turns to 89 and 7 to 6.
    grid[AIInfluenceGrid::Index(2, 3)] = 90;
    grid[AIInfluenceGrid::Index(3, 4)] = 95;
    grid[AIInfluenceGrid::Index(4, 3)] = 7;
    AIInfluenceGrid::MarkDarksidePeaks(grid);
    EXPECT_EQ(grid[AIInfluenceGrid::Index(3, 4)], 100) << "the block's largest";
    EXPECT_EQ(grid[AIInfluenceGrid::Index(2, 3)], 89);
    EXPECT_EQ(grid[AIInfluenceGrid::Index(4, 3)], 6);
    EXPECT_EQ(grid[AIInfluenceGrid::Index(2, 5)], 0) << "a 0 stays 0, never 65535";
    EXPECT_EQ(grid[AIInfluenceGrid::Index(4, 5)], 0);
    // A peak too near the right edge has no block: nothing changes there.
    AIInfluenceGrid::Grid edge = {};
    edge[AIInfluenceGrid::Index(47, 3)] = 90;
    AIInfluenceGrid::MarkDarksidePeaks(edge);
    EXPECT_EQ(edge[AIInfluenceGrid::Index(47, 3)], 90);
}

TEST_F(AIInfluenceMapTest, ADeepBlockGivesPairsAtTheirWorldPointsAboveTheWater)
{
    Fill(-400, -500, 400, 300);
    BaseTurnStats::SetWaterLevel(false, 300.0f); // compared with the height above the bottom
    AIInfluenceMap* m = Map();
    m->RequestRefresh();
    RunAll(m);
    const AIInfluenceMapCell* root = m->GetRoot();
    ASSERT_GT(root->GetPairCount(), 0u);
    for (uint32_t i = 0; i < root->GetPairCount(); ++i)
    {
        const AIInfluenceMapCell::DarksidePair& p = root->GetPair(i);
        EXPECT_FLOAT_EQ(p.x, kLeft + kCellWidth * (float(p.column) + 0.5f));
        EXPECT_FLOAT_EQ(p.y, kBottom + kCellHeight * (float(p.row) + 0.5f));
        // Row 7 is the lowest that passes: 40 * 7.5 is exactly 300, and equal to the water level
        // is enough.
        EXPECT_GE(kCellHeight * (float(p.row) + 0.5f), 300.0f) << "below the water level: skipped";
        // The lowest bit is masked off before the comparison, so the smallest cell value that
        // passes is 58.
        EXPECT_GT(m->GetWorkGrid()[AIInfluenceGrid::Index(p.column, p.row)] & ~1u, 57u);
        // The land from x -400 to 400 touches columns 14 to 34; the bounds leave room for three
        // more columns on each side.
        EXPECT_GE(p.column, 11u);
        EXPECT_LE(p.column, 37u);
        if (i > 0)
        {
            const AIInfluenceMapCell::DarksidePair& q = root->GetPair(i - 1);
            // The strict comparison also rules out the same cell appearing twice.
            EXPECT_TRUE(q.column < p.column || (q.column == p.column && q.row < p.row)) << "column by column";
        }
    }
    EXPECT_GT(m->GetChannelAt(CellCentre(24, 10), 9), 85) << "deep inside";
    EXPECT_EQ(m->GetChannelAt(CellCentre(2, 10), 9), 0);
}

TEST_F(AIInfluenceMapTest, The513thPairIsRefusedWithItsLine)
{
    // The whole world is solid, so there are more candidate cells than the 512 pairs the list
    // holds.
    Fill(-1000, -500, 1000, 500);
    AIInfluenceMap* m = Map();
    // Set up before the job runs, since the line is written during the collection.
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    // Asks for the darkside job alone, so the pairs and the log line come from a single
    // collection.
    m->Request(0x20);
    RunJob(m);
    EXPECT_EQ(m->GetRoot()->GetPairCount(), 512u);
    const std::string logged = log.Logged();
    const std::string line = "[AIInfluenceMapData] No more darkside pairs left; consider extending.";
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    // Searches again from one character after the first hit; finding nothing proves there was one
    // line, not one for each refused pair.
    EXPECT_EQ(logged.find(line, logged.find(line) + 1), std::string::npos) << "once: the collection stops";
}

TEST_F(AIInfluenceMapTest, DarksideTargetFollowsTheSideAndTheWedge)
{
    // A definition of our own with a first wedge of 20..60 degrees, in a row no test reads.
    const uint32_t row = 74; // StaticMortarFragment
    const HuxScript::Datum* old = GetEquipRowDatum(row);
    // Holds a reference to the row's present definition while another takes its place, so it is
    // still alive when it is put back at the end. The cast is there because the handle takes a
    // non-const pointer.
    HuxPtr<HuxScript::Datum> held(old != nullptr ? const_cast<HuxScript::Datum*>(old) : nullptr);
    const char kText[] = "Row = { Gadget = { AimAngleHelper = { Wedges = { Wedge0 = { Min = 20; Max = 60; } } } } }";
    // The end pointer leaves out the array's closing null character, which is not part of the
    // text.
    HuxPtr<HuxScript::Datum> doc = HuxScript::Datum::Load("wedge", kText, kText + sizeof kText - 1);
    ASSERT_TRUE(doc);
    SetEquipDefinition(row, doc.Get());
    AIInfluenceMap* m = Map();
    m->Update(0.0f);
    float x = 0.0f, y = 0.0f;
    EXPECT_FALSE(m->FindDarksideTarget({0.0f, 0.0f}, 1, row, &x, &y)) << "no pairs";
    struct Case
    {
        const char* what;
        std::vector<XVector2f> pairs;
        // 0 takes only pairs to the left, 1 only those to the right, and 2 either side, where the
        // first pair wins without a look at the wedge.
        uint32_t direction;
        XVector2f expected;
    };
    // The results fit angles measured from straight up: (10, 200) is about 3 degrees, below the
    // wedge; (100, 100) is 45, inside; (100, -10) is about 96 and (100, -100) is 135, both above.
    // Order counts too: a pair above the wedge that is already chosen is not replaced by a farther
    // one inside it.
    for (const Case& c : {
             Case{"either side: the first", {{100, 100}, {50, 50}}, 2, {100, 100}},
             Case{"in the wedge: the nearest", {{-50, 50}, {100, 100}, {50, 50}}, 1, {50, 50}},
             Case{"left only", {{-100, 100}, {-50, 50}, {50, 50}}, 0, {-50, 50}},
             Case{"below the wedge: never", {{100, -10}, {10, 200}}, 1, {100, -10}},
             Case{"above it: the smallest angle", {{100, -100}, {100, -10}}, 1, {100, -10}},
             Case{"in the wedge beats a later one above", {{100, 100}, {100, -10}}, 1, {100, 100}},
             Case{"above, then a farther one in the wedge", {{100, -10}, {100, 100}}, 1, {100, -10}},
             Case{"none qualifies: the first", {{10, 200}, {-100, 100}}, 1, {10, 200}},
         })
    {
        // The list is emptied for each case, since the first pair is the fallback and one left
        // over would change the result.
        m->GetRoot()->ClearPairs();
        for (const XVector2f& p : c.pairs)
            m->GetRoot()->AddPair({p.x, p.y, 0, 0});
        ASSERT_TRUE(m->FindDarksideTarget({0.0f, 0.0f}, c.direction, row, &x, &y)) << c.what;
        EXPECT_EQ(x, c.expected.x) << c.what;
        EXPECT_EQ(y, c.expected.y) << c.what;
    }
    // The definition table is shared beyond this test, so the row gets its earlier definition
    // back.
    SetEquipDefinition(row, held.Get());
}

TEST_F(AIInfluenceMapTest, MapsSeededWithZeroDrawAlike)
{
    HuxPtr<AIInfluenceMap> a, b;
    Map(a);
    Map(b);
    for (int i = 0; i < 200; ++i)
    {
        // Whole numbers and fractions are drawn in turn, so the two maps must stay in step across
        // both kinds of draw, not just within one.
        EXPECT_EQ(a->RandomInt(), b->RandomInt()) << i;
        const float u = a->RandomUnit();
        EXPECT_EQ(u, b->RandomUnit());
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
    Drop(b);
}

TEST_F(AIInfluenceMapTest, ARestoreHalfwayThroughTheDarksideCopyEndsAlike)
{
    Fill(-500, -400, 300, 350);
    Fill(420, -300, 700, 100);
    AIInfluenceMap* m = Map();
    m->RequestRefresh();
    m->MarkExplosion({100.0f, 0.0f});
    // On to the middle of job 9's last walk: the work grid holds the blurred darkside.
    uint32_t guard = 0;
    while (!(m->GetJob() == AIInfluenceMap::kJob_Darkside && m->GetOperation() == 9) && ++guard < 1000)
        m->Update(0.0f);
    // 17 updates of 35 cells copy 595 of the 1225 cells, so the snapshot is taken with the walk
    // partly done and the rest still to come from the work grid.
    Run(m, 17);
    ASSERT_EQ(m->GetOperation(), 9u);
    ASSERT_EQ(m->GetBlock().resume, 1);
    const std::vector<uint8_t> saved = Save(m);
    // The snapshot must be larger than the blocks alone, because finishing this walk also needs
    // the contents of the work grid.
    EXPECT_GT(saved.size(), sizeof(AIInfluenceMap::Block) + 36 * sizeof(AIInfluenceMapCell::Block));

    // The first map runs on undisturbed and gives the expected result; the second takes over from
    // the saved bytes and must end with the same grid, pairs and cells.
    RunAll(m);
    HuxPtr<AIInfluenceMap> fresh;
    Map(fresh);
    Load(fresh.Get(), saved);
    RunAll(fresh.Get());

    EXPECT_EQ(std::memcmp(m->GetWorkGrid(), fresh->GetWorkGrid(), sizeof(AIInfluenceGrid::Grid)), 0);
    EXPECT_EQ(m->GetRoot()->GetPairCount(), fresh->GetRoot()->GetPairCount());
    EXPECT_EQ(std::memcmp(&m->GetRoot()->GetBlock(), &fresh->GetRoot()->GetBlock(), sizeof(AIInfluenceMapCell::Block)),
              0);
    for (uint32_t e = 0; e < AIInfluenceMapCell::kEntries; ++e)
        EXPECT_EQ(std::memcmp(&m->GetRoot()->GetChild(e)->GetBlock(), &fresh->GetRoot()->GetChild(e)->GetBlock(),
                              sizeof(AIInfluenceMapCell::Block)),
                  0)
            << e;
    // The random state must have travelled with the snapshot as well, or the next draws would
    // differ.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m->RandomInt(), fresh->RandomInt()) << i;
    // Without this the comparisons above could pass on two maps whose cells were both left at
    // zero.
    EXPECT_GT(m->GetChannelAt(CellCentre(20, 12), 9), 0) << "the copy reached the cells";
    Drop(fresh);
}

TEST_F(AIInfluenceMapTest, AHostileLoadedBlockNeitherReadsPastThePairsNorStallsTheJobs)
{
    Fill(-400, -500, 400, 300);
    AIInfluenceMap* m = Map();
    m->Request(0x20);
    RunJob(m);
    ASSERT_GT(m->GetRoot()->GetPairCount(), 0u);
    std::vector<uint8_t> bytes = Save(m);

    // The map's block leads, then the root's: a job and a walk no map writes, a pair count past the list.
    AIInfluenceMap::Block block;
    // Copied out, changed and copied back, because a byte buffer gives no promise of the alignment
    // the struct needs.
    std::memcpy(&block, bytes.data(), sizeof block);
    block.job = 0xDEAD;
    block.operation = 0xFFFFFFFF;
    for (uint16_t& at : block.walk)
        at = 0xFFFF;
    block.resume = 1;
    std::memcpy(bytes.data(), &block, sizeof block);
    // The root's bytes follow the map's and begin with its block, so the count lies at the map's
    // snapshot size plus the field's offset.
    const size_t root = m->GetSnapshotSize(0) + offsetof(AIInfluenceMapCell::Block, pairCount);
    const uint16_t hostileCount = 0xFFFF;
    std::memcpy(bytes.data() + root, &hostileCount, sizeof hostileCount);

    HuxPtr<AIInfluenceMap> fresh;
    Map(fresh);
    Load(fresh.Get(), bytes);
    // The loaded count of 65535 must be brought down to the size of the list, or the search below
    // would read beyond its end.
    EXPECT_LE(fresh->GetRoot()->GetPairCount(), AIInfluenceMapCell::kMaxPairs);
    float x = 0.0f, y = 0.0f;
    EXPECT_TRUE(fresh->FindDarksideTarget({0.0f, 0.0f}, 1, 0, &x, &y));
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));

    // The unknown job ends, and a refresh then runs as on a clean map.
    RunJob(fresh.Get());
    // RunJob also returns when it reaches its limit of 400 updates, so the job is checked to tell
    // a real end from a stall.
    EXPECT_EQ(fresh->GetJob(), AIInfluenceMap::kJob_None);
    // The same request the first map ran over the same land, so pair count and work grid must
    // match it exactly if nothing of the altered block is left behind.
    fresh->Request(0x20);
    RunJob(fresh.Get());
    EXPECT_EQ(fresh->GetRoot()->GetPairCount(), m->GetRoot()->GetPairCount());
    EXPECT_EQ(std::memcmp(fresh->GetWorkGrid(), m->GetWorkGrid(), sizeof(AIInfluenceGrid::Grid)), 0);
    Drop(fresh);
}
