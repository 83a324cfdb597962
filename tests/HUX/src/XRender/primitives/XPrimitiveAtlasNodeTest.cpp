// The capture atlas's packing tree: where a sequence of requests lands, what freeing gives
// back and merges, and the texture rectangle of an area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PrimitiveTestKit.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"

namespace
{
using namespace PrimitiveTest;

struct Placement
{
    float width, height;
    bool placed;
    float x, y;
};

TEST(XPrimitiveAtlasNode, PacksASequenceOfRectanglesAtTheseTexels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Placement kSequence[] = {
        {100, 50, true, 0, 0},   // cut across first (412 is not more than 462), then along
        {100, 50, true, 100, 0}, // the rest of the first strip
        {512, 100, true, 0, 50}, // too wide for the strip: the area below it
        {300, 300, true, 0, 150},   {512, 512, false, 0, 0}, // nothing that large is free any more
        {212, 362, true, 300, 150},                          // exactly the area beside the 300 x 300 one
        {0, 10, false, 0, 0},                                // empty requests are refused
        {10, -5, false, 0, 0},      {nan, 10, false, 0, 0},  // and so is a request of no size at all
        {312, 50, true, 200, 0},                             // the end of the first strip
        {300, 62, true, 0, 450},                             // the last free area
        {1, 1, false, 0, 0},
    };
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    for (const Placement& step : kSequence)
    {
        XPrimitiveAtlasNode* node = XPrimitiveAtlasNode::Insert(&root, step.width, step.height);
        if (!step.placed)
        {
            EXPECT_EQ(node, nullptr) << step.width << " x " << step.height;
            continue;
        }
        ASSERT_NE(node, nullptr) << step.width << " x " << step.height;
        EXPECT_EQ(node->x, step.x) << step.width << " x " << step.height;
        EXPECT_EQ(node->y, step.y) << step.width << " x " << step.height;
        EXPECT_EQ(node->width, step.width);
        EXPECT_EQ(node->height, step.height);
        EXPECT_EQ(node->occupied, 1);
        EXPECT_TRUE(node->IsLeaf());
    }
}

TEST(XPrimitiveAtlasNode, TheFirstSplitsFollowTheSideWithMoreRoomToSpare)
{
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    XPrimitiveAtlasNode* node = XPrimitiveAtlasNode::Insert(&root, 100, 50);
    ASSERT_NE(node, nullptr);
    const XPrimitiveAtlasNode* top = root.child0.get();
    const XPrimitiveAtlasNode* below = root.child1.get();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(top->width, 512);
    EXPECT_EQ(top->height, 50);
    EXPECT_EQ(below->y, 50);
    EXPECT_EQ(below->height, 462);
    EXPECT_EQ(top->child0.get(), node);
    EXPECT_EQ(top->child1->x, 100);
    EXPECT_EQ(top->child1->width, 412);
    EXPECT_EQ(node->parent, top);
    EXPECT_EQ(top->parent, &root);
}

TEST(XPrimitiveAtlasNode, TheWholeAtlasIsTheRootAndFreeingItFreesTheAtlas)
{
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    EXPECT_EQ(XPrimitiveAtlasNode::Insert(&root, 512, 512), &root);
    EXPECT_EQ(XPrimitiveAtlasNode::Insert(&root, 1, 1), nullptr);
    XPrimitiveAtlasNode::Free(&root);
    EXPECT_EQ(root.occupied, 0);
    EXPECT_EQ(XPrimitiveAtlasNode::Insert(&root, 512, 512), &root);
}

TEST(XPrimitiveAtlasNode, FreeingTheOnlyOccupiedLeafMergesEverySplitBack)
{
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    XPrimitiveAtlasNode::Free(XPrimitiveAtlasNode::Insert(&root, 100, 50));
    EXPECT_TRUE(root.IsLeaf());
    EXPECT_EQ(root.occupied, 0);
    EXPECT_EQ(XPrimitiveAtlasNode::Insert(&root, 512, 512), &root);
}

TEST(XPrimitiveAtlasNode, AFreedAreaIsHandedOutAgainWhileItsNeighboursStay)
{
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    XPrimitiveAtlasNode* first = XPrimitiveAtlasNode::Insert(&root, 100, 50);
    XPrimitiveAtlasNode* second = XPrimitiveAtlasNode::Insert(&root, 100, 50);
    ASSERT_NE(second, nullptr);
    XPrimitiveAtlasNode::Free(first);
    // The sibling strip is still split, so nothing above the freed leaf merges.
    EXPECT_FALSE(root.IsLeaf());
    XPrimitiveAtlasNode* again = XPrimitiveAtlasNode::Insert(&root, 100, 50);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
    EXPECT_EQ(second->occupied, 1);
    EXPECT_EQ(second->x, 100);

    XPrimitiveAtlasNode::Free(second);
    XPrimitiveAtlasNode::Free(again);
    EXPECT_TRUE(root.IsLeaf());
}

TEST(XPrimitiveAtlasNode, ClearDropsTheSubtreeAndTheArea)
{
    XPrimitiveAtlasNode root(0, 0, 512, 512);
    XPrimitiveAtlasNode::Insert(&root, 30, 40);
    root.centreX = 5;
    XPrimitiveAtlasNode::Clear(&root);
    EXPECT_TRUE(root.IsLeaf());
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.width, 1);
    EXPECT_EQ(root.height, 1);
    EXPECT_EQ(root.centreX, 0);
    EXPECT_EQ(root.contentWidth, 0);
    EXPECT_EQ(root.contentHeight, 0);
    EXPECT_EQ(root.occupied, 0);
}

TEST(XPrimitiveAtlasNode, TheTextureRectangleReadsTexelCentresWithVOneAtTheFirstRow)
{
    XPrimitiveAtlasNode node(100, 50, 40, 20);
    const XPrimitiveUVRect uv = XPrimitiveAtlasNode::GetUVRect(&node, 1024, 512);
    EXPECT_SAME_FLOAT(uv.uLeft, 100.5f / 1024.0f);
    EXPECT_SAME_FLOAT(uv.vTop, 1.0f - 50.5f / 512.0f);
    EXPECT_SAME_FLOAT(uv.uRight, 139.5f / 1024.0f);
    EXPECT_SAME_FLOAT(uv.vBottom, 1.0f - 69.5f / 512.0f);
    const XPrimitiveUVRect none = XPrimitiveAtlasNode::GetUVRect(&node, 0, 0);
    EXPECT_EQ(none.uLeft, 0);
    EXPECT_EQ(none.vBottom, 0);
}
} // namespace
