// The placement storage of the draw bins at its edges: the most further placements a frame can
// make in one set (and one past it), a layer culled for three passes, and the sets of several
// layers' producers placing the same shapes at once on their own threads.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

using namespace DrawTest;

namespace
{
HuxPtr<XPsShape> ShapeOfKind(uint32_t kind)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    instance->SetTransparencyKind(kind);
    shape->m_shader = Ref(instance);
    shape->m_geometry = Ref(Quad(0, 0, 1, 1, 0));
    return shape;
}

XDrawPlacement AtDepth(const XPsShape* shape, float depth)
{
    XDrawPlacement placement;
    placement.shaderInstance = shape->GetShaderInstance();
    placement.depth = depth;
    return placement;
}

std::unique_ptr<XDrawBinSet> NewBins()
{
    auto bins = std::make_unique<XDrawBinSet>();
    XDrawResetBinSet(bins.get());
    return bins;
}
} // namespace

// Both bins filled with further placements only (the shapes' own records went to another
// layer's set first): every one finds a record, all of them distinct and where they were queued,
// and the one past a full bin is refused as full, not for want of storage. The next frame, after
// the growth between frames, does the same in the storage it has.
TEST(DrawBinSetReviewProbe, TheMostFurtherPlacementsAFrameCanMakeAllFindARecord)
{
    std::unique_ptr<XDrawBinSet> first = NewBins();
    std::unique_ptr<XDrawBinSet> bins = NewBins();
    HuxPtr<XPsShape> opaque = ShapeOfKind(0);
    HuxPtr<XPsShape> blended = ShapeOfKind(1);
    const uint32_t most = XDrawBinSet::kBins * XDrawBinSet::kMaxRecords;
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        XDrawAdvancePlacementFrame();
        XDrawResetBinSet(first.get());
        XDrawResetBinSet(bins.get());
        ASSERT_EQ(XDrawBinSetQueue(first.get(), opaque.Get(), AtDepth(opaque.Get(), 0)), &opaque->m_drawRecord);
        ASSERT_EQ(XDrawBinSetQueue(first.get(), blended.Get(), AtDepth(blended.Get(), 0)), &blended->m_drawRecord);

        std::vector<XDrawRecord*> queued;
        for (uint32_t i = 0; i < XDrawBinSet::kMaxRecords; ++i)
            for (XPsShape* shape : {opaque.Get(), blended.Get()})
            {
                XDrawRecord* record = XDrawBinSetQueue(bins.get(), shape, AtDepth(shape, float(queued.size())));
                ASSERT_NE(record, nullptr) << queued.size();
                queued.push_back(record);
            }
        ASSERT_EQ(queued.size(), most);
        EXPECT_EQ(bins->refusedPlacements, 0u);
        EXPECT_EQ(std::set<XDrawRecord*>(queued.begin(), queued.end()).size(), size_t(most));
        for (uint32_t i = 0; i < most; ++i)
        {
            EXPECT_EQ(XDrawPlacementRecord(bins.get(), i), queued[i]) << i;
            EXPECT_EQ(queued[i]->depth, float(i)) << "moved or overwritten: " << i;
        }
        EXPECT_EQ(XDrawPlacementRecord(bins.get(), bins->placementCapacity), nullptr);

        // One past: both bins are full.
        for (XPsShape* shape : {opaque.Get(), blended.Get()})
            EXPECT_EQ(XDrawBinSetAdd(bins.get(), shape, AtDepth(shape, 0)), 0);
        EXPECT_EQ(bins->refusedFull, 2u * (frame + 1));
        EXPECT_EQ(bins->refusedPlacements, 0u);

        XDrawResetBinSet(bins.get());
        XDrawResetBinSet(first.get());
        XDrawGrowPlacements(bins.get());
        EXPECT_GE(bins->placementCapacity, most);
        EXPECT_LE(bins->placementCapacity, XDrawBinSet::kPlacementBlocks * XDrawBinSet::kPlacementBlock);
    }
}

// One layer culled for three passes, each into its own set: the first set takes the shape's own
// record, the other two a record of their own storage based on it, each with its own matrices;
// frame after frame with the sets reset and reused.
TEST(DrawBinSetReviewProbe, ALayerInThreePassesKeepsEachPassesPlacement)
{
    std::unique_ptr<XDrawBinSet> passes[3] = {NewBins(), NewBins(), NewBins()};
    HuxPtr<XPsShape> shape = ShapeOfKind(0);
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        XDrawAdvancePlacementFrame();
        XDrawRecord* records[3] = {};
        for (int p = 0; p < 3; ++p)
        {
            XDrawResetBinSet(passes[p].get());
            XDrawPlacement placement = AtDepth(shape.Get(), float(p + 1));
            placement.world.m[3][1] = float(10 * (p + 1));
            records[p] = XDrawBinSetQueue(passes[p].get(), shape.Get(), placement);
            ASSERT_NE(records[p], nullptr) << p;
        }
        EXPECT_EQ(records[0], &shape->m_drawRecord);
        for (int p = 0; p < 3; ++p)
        {
            EXPECT_EQ(records[p]->depth, float(p + 1)) << p;
            EXPECT_EQ(records[p]->world.m[3][1], float(10 * (p + 1))) << p;
            EXPECT_EQ(records[p]->shape, shape.Get());
            if (p > 0)
            {
                EXPECT_EQ(records[p], XDrawPlacementRecord(passes[p].get(), 0));
                EXPECT_EQ(records[p]->base, &shape->m_drawRecord);
            }
        }
        for (auto& pass : passes)
            XDrawGrowPlacements(pass.get());
    }
}

// The producers of several layers, each on its own thread with its own set, place the same
// shapes at once, each many times: per shape and frame exactly one set takes the shape's own
// record, and every other placement lands in its set's storage, grown where it ran out.
TEST(DrawBinSetReviewProbe, ProducersOnSeveralThreadsPlaceSharedShapesOnceOwnedEachFrame)
{
    constexpr int kProducers = 4;
    constexpr int kShapes = 40;
    constexpr int kRepeats = 5;
    std::vector<HuxPtr<XPsShape>> shapes;
    for (int i = 0; i < kShapes; ++i)
        shapes.push_back(ShapeOfKind(uint32_t(i % 2)));
    std::vector<std::unique_ptr<XDrawBinSet>> sets;
    for (int p = 0; p < kProducers; ++p)
        sets.push_back(NewBins());
    for (int frame = 0; frame < 20; ++frame)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        XDrawAdvancePlacementFrame();
        for (auto& set : sets)
            XDrawResetBinSet(set.get());
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([&, p] {
                for (int r = 0; r < kRepeats; ++r)
                    for (const HuxPtr<XPsShape>& shape : shapes)
                        XDrawBinSetAdd(sets[p].get(), shape.Get(), AtDepth(shape.Get(), float(p)));
            });
        for (std::thread& producer : producers)
            producer.join();
        uint32_t owned = 0;
        for (const auto& set : sets)
        {
            EXPECT_EQ(set->incomingCounts[0] + set->incomingCounts[1], uint32_t(kShapes * kRepeats));
            EXPECT_EQ(set->refusedPlacements, 0u);
            for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
                for (uint32_t i = 0; i < set->incomingCounts[bin]; ++i)
                {
                    const XDrawRecord* record = set->incoming[bin][i];
                    if (record->base == nullptr)
                        ++owned;
                    else
                        EXPECT_EQ(record->base, &record->shape->m_drawRecord);
                }
        }
        EXPECT_EQ(owned, uint32_t(kShapes)) << "each shape's own record taken once";
        for (auto& set : sets)
            XDrawGrowPlacements(set.get());
    }
}
