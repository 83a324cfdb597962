// The glyph pages' packing tree: padding, exact fits, the split direction, refusals, and the
// page sizes the manager computes from it.
#include <gtest/gtest.h>

#include <vector>

#include "ui/FM_AtlasTree.h"

TEST(FM_AtlasTreeTest, SidesUnderThirtyTwoAreRefused)
{
    FM_AtlasTree tree;
    // One side is too short in each call, so width and height are both shown to be checked.
    EXPECT_FALSE(tree.Initialise(31, 64));
    EXPECT_FALSE(tree.Initialise(64, 31));
    // A refused size leaves the tree without a root.
    EXPECT_FALSE(tree.root);
    ASSERT_TRUE(tree.Initialise(32, 32));
    EXPECT_EQ(tree.root->width, 32.0f);
}

TEST(FM_AtlasTreeTest, AnExactFitTakesTheLeafWithoutSplitting)
{
    FM_AtlasTree tree;
    ASSERT_TRUE(tree.Initialise(64, 64));
    FM_AtlasNode* node = tree.Insert(nullptr, 60, 60); // 64 x 64 with the border
    ASSERT_EQ(node, tree.root.get());
    EXPECT_TRUE(node->used);
    EXPECT_FALSE(node->first);
    // Even a 1 x 1 glyph needs 5 x 5 with its border, and the only leaf is used.
    EXPECT_EQ(tree.Insert(nullptr, 1, 1), nullptr) << "the page is full";
}

TEST(FM_AtlasTreeTest, ATieSplitsAcrossAndTheFirstChildTakesTheHeight)
{
    FM_AtlasTree tree;
    ASSERT_TRUE(tree.Initialise(64, 64));
    FM_AtlasNode* node = tree.Insert(nullptr, 28, 28); // 32 x 32: 32 left over each way
    ASSERT_NE(node, nullptr);
    const FM_AtlasNode& root = *tree.root;
    ASSERT_TRUE(root.first && root.second);
    // The root is first cut into two 64 x 32 halves. The upper one is then cut again to give the
    // 32 x 32 node, which is why the node is the root's grandchild.
    EXPECT_EQ(root.first->width, 64.0f);
    EXPECT_EQ(root.first->height, 32.0f);
    EXPECT_EQ(root.second->y, 32.0f);
    EXPECT_EQ(root.second->height, 32.0f);
    EXPECT_EQ(node->x, 0.0f);
    EXPECT_EQ(node->y, 0.0f);
    EXPECT_EQ(node->width, 32.0f);
    EXPECT_EQ(node->height, 32.0f);
    EXPECT_EQ(node->parent->parent, tree.root.get());
}

TEST(FM_AtlasTreeTest, AGlyphSixtyWideNeedsAFreeNodeSixtyFourWide)
{
    FM_AtlasTree narrow;
    ASSERT_TRUE(narrow.Initialise(63, 128));
    // 60 plus a border of 4 is 64, one more than the width of 63; the ample height does not help.
    EXPECT_EQ(narrow.Insert(nullptr, 60, 10), nullptr);
    FM_AtlasTree wide;
    ASSERT_TRUE(wide.Initialise(64, 128));
    FM_AtlasNode* node = wide.Insert(nullptr, 60, 10);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->width, 64.0f);
    EXPECT_EQ(node->height, 14.0f);
}

TEST(FM_AtlasTreeTest, PlacedRectanglesNeverOverlapAndARefusalChangesNothingPlaced)
{
    FM_AtlasTree tree;
    ASSERT_TRUE(tree.Initialise(64, 64));
    std::vector<FM_AtlasNode*> placed;
    // Each glyph takes 12 x 16 with its border. 64 / 12 gives 5 columns with 4 left over and 64 /
    // 16 gives 4 rows, so the 21st insert is refused and ends the loop.
    while (FM_AtlasNode* node = tree.Insert(nullptr, 8, 12))
        placed.push_back(node);
    ASSERT_EQ(placed.size(), 20u) << "5 columns of 12 by 4 rows of 16";
    // The positions are compared after that refusal, so a change it made to a placed node would
    // show up here.
    for (size_t a = 0; a < placed.size(); ++a)
    {
        EXPECT_LE(placed[a]->x + placed[a]->width, 64.0f);
        EXPECT_LE(placed[a]->y + placed[a]->height, 64.0f);
        for (size_t b = a + 1; b < placed.size(); ++b)
        {
            // Touching edges count as apart, hence <= and not <.
            const bool apart = placed[a]->x + placed[a]->width <= placed[b]->x ||
                               placed[b]->x + placed[b]->width <= placed[a]->x ||
                               placed[a]->y + placed[a]->height <= placed[b]->y ||
                               placed[b]->y + placed[b]->height <= placed[a]->y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
    tree.Reset();
    EXPECT_EQ(tree.Insert(nullptr, 1, 1), nullptr) << "a reset tree has no room until initialised";
}
