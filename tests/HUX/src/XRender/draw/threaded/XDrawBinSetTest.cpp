// The bins of the threaded draw action: which bin the add operation files a shape in, the
// 999-record limit of each bin, the three sort orders, which record takes each placement of a
// shape in a frame, and the shared buffer the uniforms of further placements go into.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

using namespace DrawTest;

namespace
{
HuxPtr<XPsShape> ShapeOfKind(uint32_t kind, bool withShader = true)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    if (withShader)
    {
        HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
        instance->SetTransparencyKind(kind);
        shape->m_shader = Ref(instance);
    }
    shape->m_geometry = Ref(Quad(0, 0, 1, 1, 0));
    return shape;
}

// Placed where the walk would place it: identity matrices, its own shader.
XDrawPlacement At(const XPsShape* shape)
{
    XDrawPlacement placement;
    placement.shaderInstance = shape != nullptr ? shape->GetShaderInstance() : nullptr;
    return placement;
}

int Add(XDrawBinSet* bins, XPsShape* shape)
{
    return XDrawBinSetAdd(bins, shape, At(shape));
}

std::unique_ptr<XDrawBinSet> NewBins()
{
    auto bins = std::make_unique<XDrawBinSet>();
    XDrawResetBinSet(bins.get());
    return bins;
}
} // namespace

TEST(DrawBinSet, TheAddOperationFilesByTheShadersRenderBin)
{
    const struct
    {
        uint32_t kind;
        bool shader;
        int queued;
        uint32_t bin;
    } cases[] = {{0, true, 1, 0}, {1, true, 1, 1}, {2, true, 1, 0}, {3, true, 0, 0}, {0, false, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "render bin " << c.kind << (c.shader ? "" : " without shader"));
        std::unique_ptr<XDrawBinSet> bins = NewBins();
        HuxPtr<XPsShape> shape = ShapeOfKind(c.kind, c.shader);
        ASSERT_EQ(Add(bins.get(), shape.Get()), c.queued);
        if (c.queued == 0)
        {
            EXPECT_EQ(bins->incomingCounts[0] + bins->incomingCounts[1], 0u);
            EXPECT_EQ(bins->current, nullptr);
            continue;
        }
        EXPECT_EQ(bins->incomingCounts[c.bin], 1u);
        EXPECT_EQ(bins->incoming[c.bin][0], &shape->m_drawRecord);
        EXPECT_EQ(bins->current, &shape->m_drawRecord);
        EXPECT_EQ(bins->sequence, 1u);
        EXPECT_EQ(shape->m_drawRecord.shape, shape.Get());
        EXPECT_EQ(shape->m_drawRecord.shaderInstance, shape->GetShaderInstance());
    }
    EXPECT_EQ(Add(NewBins().get(), nullptr), 0);
}

TEST(DrawBinSet, ABinRefusesItsThousandthRecordAndLeavesTheOtherBinAlone)
{
    std::unique_ptr<XDrawBinSet> bins = NewBins();
    std::vector<HuxPtr<XPsShape>> shapes;
    for (uint32_t i = 0; i < XDrawBinSet::kMaxRecords; ++i)
    {
        shapes.push_back(ShapeOfKind(0));
        ASSERT_EQ(Add(bins.get(), shapes.back().Get()), 1) << i;
    }
    HuxPtr<XPsShape> thousandth = ShapeOfKind(2);
    EXPECT_EQ(Add(bins.get(), thousandth.Get()), 0);
    EXPECT_EQ(bins->incomingCounts[0], 999u);
    HuxPtr<XPsShape> blended = ShapeOfKind(1);
    EXPECT_EQ(Add(bins.get(), blended.Get()), 1);
    EXPECT_EQ(bins->incomingCounts[1], 1u);
}

TEST(DrawBinSet, EachSortModeOrdersItsRecords)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Depth, key A, key B of records 0 to 5.
    const struct
    {
        float depth;
        uint64_t keyA;
        uint64_t keyB;
    } records[] = {{0.5f, ~0ull, 7}, {0.2f, ~0ull, 3}, {nan, ~0ull, 9},
                   {0.2f, ~0ull, 8}, {0.2f, 5, 1},     {0.9f, ~0ull, 6}};
    const struct
    {
        uint32_t mode;
        std::vector<int> order;
    } cases[] = {
        // Key A ascending, then key B descending; depth not looked at.
        {0, {4, 2, 3, 0, 5, 1}},
        // Nearest first, equal depths by key A then key B descending; not-a-number last.
        {1, {4, 3, 1, 0, 5, 2}},
        // Farthest first; not-a-number still last.
        {2, {5, 0, 4, 3, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        std::unique_ptr<XDrawBinSet> bins = NewBins();
        XDrawSetSortModes(bins.get(), c.mode, c.mode);
        XDrawRecord made[std::size(records)];
        for (size_t i = 0; i < std::size(records); ++i)
        {
            made[i].depth = records[i].depth;
            made[i].keyA = records[i].keyA;
            made[i].keyB = records[i].keyB;
            bins->drawLists[0][i] = &made[i];
        }
        bins->drawCounts[0] = uint32_t(std::size(records));
        XDrawSortBin(bins.get(), 0);
        std::vector<int> order;
        for (size_t i = 0; i < std::size(records); ++i)
            order.push_back(int(bins->drawLists[0][i] - made));
        EXPECT_EQ(order, c.order);
    }
    // A mode past 2 does not sort.
    EXPECT_EQ(XDrawCompareOfMode(3), nullptr);
}

// ---- a shape placed more than once in a frame ----

TEST(DrawBinSet, AShapesFirstPlacementOfAFrameTakesItsOwnRecordAndLaterOnesTheSetsStorage)
{
    std::unique_ptr<XDrawBinSet> first = NewBins();
    std::unique_ptr<XDrawBinSet> second = NewBins();
    XDrawReservePlacements(first.get(), 2);
    XDrawReservePlacements(second.get(), 2);
    HuxPtr<XPsShape> shape = ShapeOfKind(0);
    XDrawPlacement here = At(shape.Get());
    XDrawPlacement there = here;
    there.depth = 0.75f;
    there.world.m[3][0] = 2.0f;
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        XDrawAdvancePlacementFrame();
        XDrawResetBinSet(first.get());
        XDrawResetBinSet(second.get());
        // Two layers' sets: the first to place the shape takes its record, the other a record of
        // its own storage, with the placement's matrices and the shape's own as its base.
        ASSERT_EQ(XDrawBinSetQueue(first.get(), shape.Get(), here), &shape->m_drawRecord);
        XDrawRecord* further = XDrawBinSetQueue(second.get(), shape.Get(), there);
        ASSERT_EQ(further, XDrawPlacementRecord(second.get(), 0));
        EXPECT_EQ(further->base, &shape->m_drawRecord);
        EXPECT_EQ(further->shape, shape.Get());
        EXPECT_EQ(further->depth, 0.75f);
        EXPECT_EQ(further->world.m[3][0], 2.0f);
        EXPECT_EQ(shape->m_drawRecord.world.m[3][0], 0.0f) << "the first placement keeps its own";
        // In one set, again: the storage's next records, in turn.
        EXPECT_EQ(XDrawBinSetQueue(first.get(), shape.Get(), there), XDrawPlacementRecord(first.get(), 0));
        EXPECT_EQ(XDrawBinSetQueue(first.get(), shape.Get(), there), XDrawPlacementRecord(first.get(), 1));
        EXPECT_EQ(first->incomingCounts[0], 3u);
    }
    EXPECT_EQ(first->refusedPlacements, 0u);
    EXPECT_EQ(second->refusedPlacements, 0u);
    // Between frames the storage grows to half again past the most a frame asked for (two).
    XDrawResetBinSet(first.get());
    XDrawGrowPlacements(first.get());
    EXPECT_GE(first->placementCapacity, 3u);
    const uint32_t grown = first->placementCapacity;
    XDrawGrowPlacements(first.get());
    EXPECT_EQ(first->placementCapacity, grown) << "a frame that asked for less leaves it";
}

TEST(DrawBinSet, StorageUsedUpInAFrameGrowsByABlockAndLeavesTheRecordsQueuedWhereTheyAre)
{
    std::unique_ptr<XDrawBinSet> bins = NewBins();
    ASSERT_EQ(bins->placementCapacity, 0u) << "a set no frame has grown";
    HuxPtr<XPsShape> shape = ShapeOfKind(0);
    XDrawAdvancePlacementFrame();
    XDrawResetBinSet(bins.get());
    ASSERT_EQ(Add(bins.get(), shape.Get()), 1);
    // Further placements past two blocks; each keeps the depth it was placed with.
    const uint32_t further = 2 * XDrawBinSet::kPlacementBlock + 1;
    for (uint32_t i = 0; i < further; ++i)
    {
        XDrawPlacement placement = At(shape.Get());
        placement.depth = float(i);
        ASSERT_NE(XDrawBinSetQueue(bins.get(), shape.Get(), placement), nullptr) << i;
    }
    ASSERT_EQ(bins->incomingCounts[0], further + 1);
    EXPECT_EQ(bins->refusedPlacements, 0u);
    EXPECT_GE(bins->placementCapacity, further);
    for (uint32_t i = 0; i < further; ++i)
    {
        EXPECT_EQ(bins->incoming[0][i + 1], XDrawPlacementRecord(bins.get(), i));
        EXPECT_EQ(bins->incoming[0][i + 1]->depth, float(i));
    }
}

TEST(DrawBinSet, AFullBinRefusalIsCounted)
{
    std::unique_ptr<XDrawBinSet> bins = NewBins();
    std::vector<HuxPtr<XPsShape>> shapes;
    for (uint32_t i = 0; i <= XDrawBinSet::kMaxRecords; ++i)
    {
        shapes.push_back(ShapeOfKind(0));
        Add(bins.get(), shapes.back().Get());
    }
    EXPECT_EQ(bins->refusedFull, 1u);
}

TEST(DrawBinSet, TheDisplayListWalkKeepsItsOrderInTheFirstBin)
{
    std::unique_ptr<XDrawBinSet> bins = NewBins();
    bins->keepOrder = 1;
    HuxPtr<XPsShape> blended = ShapeOfKind(1);
    HuxPtr<XPsShape> opaque = ShapeOfKind(0);
    HuxPtr<XPsShape> none = ShapeOfKind(3);
    EXPECT_EQ(Add(bins.get(), blended.Get()), 1);
    EXPECT_EQ(Add(bins.get(), opaque.Get()), 1);
    EXPECT_EQ(Add(bins.get(), none.Get()), 0) << "render bin 3 is never drawn";
    EXPECT_EQ(bins->incomingCounts[0], 2u);
    EXPECT_EQ(bins->incomingCounts[1], 0u);
    EXPECT_EQ(bins->incoming[0][0], &blended->m_drawRecord);
    EXPECT_EQ(bins->incoming[0][1], &opaque->m_drawRecord);
}

// ---- the uniforms of further placements ----

using RecordedUniformArena = MetalDeviceTest::RecordingDeviceTest;

TEST_F(RecordedUniformArena, RangesAreAlignedRefusedWhenFullAndGrowTheNextFrame)
{
    XDrawUniformArena& arena = XDrawUniformArena::Get();
    arena.BeginFrame();
    ASSERT_GE(arena.GetCapacity(), XDrawUniformArena::kInitialSize);
    const uint32_t fits = arena.GetCapacity() / XDrawUniformArena::kAlignment;
    const uint32_t refusedBefore = arena.GetRefused();
    XMetalUniformRange range;
    for (uint32_t i = 0; i < fits; ++i)
    {
        ASSERT_TRUE(arena.Take(100, &range)) << i;
        EXPECT_EQ(range.offset, i * XDrawUniformArena::kAlignment);
        EXPECT_EQ(range.length, 100u);
    }
    EXPECT_FALSE(arena.Take(100, &range));
    EXPECT_FALSE(arena.Take(100, &range));
    EXPECT_EQ(arena.GetRefused(), refusedBefore + 2);
    // The next frame has room for what this one asked for, and starts from the beginning.
    arena.BeginFrame();
    EXPECT_GE(arena.GetCapacity(), (fits + 2) * XDrawUniformArena::kAlignment);
    EXPECT_TRUE(arena.Take(100, &range));
    EXPECT_EQ(range.offset, 0u);
}
