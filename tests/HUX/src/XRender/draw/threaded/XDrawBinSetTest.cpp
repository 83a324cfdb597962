// The bins of the threaded draw action: which bin the add operation files a shape in, the
// 999-record limit of each bin, and the three sort orders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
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
