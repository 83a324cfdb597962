// The glyph pages' packing tree: padding, exact fits, the split direction, refusals, and the
// page sizes the manager computes from it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/Fonts/FM_AtlasTree.h"

TEST(FM_AtlasTreeTest, SidesUnderThirtyTwoAreRefused)
{
    FM_AtlasTree tree;
    // Either side being too small is enough for a refusal, and a refused tree is left without a
    // root. 32 is the smallest side accepted.
    EXPECT_FALSE(tree.Initialise(31, 64));
    EXPECT_FALSE(tree.Initialise(64, 31));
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
    EXPECT_EQ(tree.Insert(nullptr, 1, 1), nullptr) << "the page is full";
}

// The 32 x 32 request leaves 32 both ways, and a tie cuts the height first, giving a 64 x 32
// child. That child is then cut in width to 32 x 32, which is why the glyph's node sits two levels
// below the root.
TEST(FM_AtlasTreeTest, ATieSplitsAcrossAndTheFirstChildTakesTheHeight)
{
    FM_AtlasTree tree;
    ASSERT_TRUE(tree.Initialise(64, 64));
    FM_AtlasNode* node = tree.Insert(nullptr, 28, 28); // 32 x 32: 32 left over each way
    ASSERT_NE(node, nullptr);
    const FM_AtlasNode& root = *tree.root;
    ASSERT_TRUE(root.first && root.second);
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

// The border adds 4 to each side, so 60 x 10 needs 64 x 14. A page 63 wide refuses it although the
// bare glyph would fit, and one 64 wide needs a single cut in height.
TEST(FM_AtlasTreeTest, AGlyphSixtyWideNeedsAFreeNodeSixtyFourWide)
{
    FM_AtlasTree narrow;
    ASSERT_TRUE(narrow.Initialise(63, 128));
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
    // Insert returns null once nothing fits, which ends the loop. With the border each rectangle
    // is 12 x 16.
    while (FM_AtlasNode* node = tree.Insert(nullptr, 8, 12))
        placed.push_back(node);
    ASSERT_EQ(placed.size(), 20u) << "5 columns of 12 by 4 rows of 16";
    for (size_t a = 0; a < placed.size(); ++a)
    {
        EXPECT_LE(placed[a]->x + placed[a]->width, 64.0f);
        EXPECT_LE(placed[a]->y + placed[a]->height, 64.0f);
        for (size_t b = a + 1; b < placed.size(); ++b)
        {
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis, so touching edges are allowed.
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

namespace
{
// The packing walked as plainly as it can be: depth first through every node, no bounds kept.
struct PlainNode
{
    float x = 0, y = 0, w = 0, h = 0;
    bool used = false;
    // Both children are made together, so a alone tells whether the node is split. A split node
    // holds no rectangle itself.
    std::unique_ptr<PlainNode> a, b;

    const PlainNode* Insert(float rw, float rh)
    {
        if (a)
        {
            // The first child is tried before the second. This order decides where a rectangle
            // lands, so the tree has to follow the same one.
            if (const PlainNode* found = a->Insert(rw, rh))
                return found;
            return b->Insert(rw, rh);
        }
        if (used || rw > w || rh > h)
            return nullptr;
        // Comparing floats exactly works because the sizes here are small whole numbers, which a
        // float holds without rounding.
        if (rw == w && rh == h)
        {
            used = true;
            return this;
        }
        a = std::make_unique<PlainNode>(*this);
        b = std::make_unique<PlainNode>(*this);
        // The cut goes along the axis with more left over. A 12 x 16 request in 64 x 64 leaves 52
        // and 48, so a becomes 12 x 64 and b starts at x = 12 with width 52.
        if (w - rw > h - rh)
        {
            a->w = rw;
            b->x += rw;
            b->w -= rw;
        }
        else
        {
            a->h = rh;
            b->y += rh;
            b->h -= rh;
        }
        // One side of a now matches the request, so this call either takes a whole or cuts it once
        // more, and it cannot fail.
        return a->Insert(rw, rh);
    }
    // Only the rectangle is copied, so a new child starts unused and without children of its own.
    PlainNode(const PlainNode& other) : x(other.x), y(other.y), w(other.w), h(other.h) {}
    PlainNode() = default;
};
} // namespace

// Whatever the tree keeps to pass over full subtrees, every rectangle lands where the plain
// walk puts it, and is refused where the plain walk refuses it.
TEST(FM_AtlasTreeTest, EveryRectangleLandsWhereThePlainWalkPutsIt)
{
    const struct
    {
        float side;
        uint32_t count, widest, tallest;
    } cases[] = {{64, 200, 12, 12}, {512, 3000, 30, 40}, {2048, 6000, 60, 70}, {256, 2000, 3, 90}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.side << " with rectangles up to " << c.widest << " x " << c.tallest);
        FM_AtlasTree tree;
        ASSERT_TRUE(tree.Initialise(c.side, c.side));
        PlainNode plain;
        plain.w = plain.h = c.side;
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t range) {
            // The seed is fixed, so a failure repeats with the same rectangles. The low 8 bits are
            // shifted out because they repeat quickly in such a generator. Results run from 1 to
            // range.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(1 + (seed >> 8) % range);
        };
        uint32_t placed = 0, refused = 0;
        for (uint32_t i = 0; i < c.count; ++i)
        {
            const float w = next(c.widest), h = next(c.tallest);
            const FM_AtlasNode* node = tree.Insert(nullptr, w, h);
            // The tree adds the border itself and the plain walk does not, so it is added here to
            // make both place the same size.
            const PlainNode* expected = plain.Insert(w + FM_AtlasTree::kPadding, h + FM_AtlasTree::kPadding);
            // Once the two disagree their pages differ, and later comparisons would mean nothing,
            // so the test stops at the first mismatch.
            ASSERT_EQ(node != nullptr, expected != nullptr) << "rectangle " << i << ": " << w << " x " << h;
            if (node == nullptr)
            {
                ++refused;
                continue;
            }
            ++placed;
            ASSERT_EQ(node->x, expected->x) << "rectangle " << i;
            ASSERT_EQ(node->y, expected->y) << "rectangle " << i;
            ASSERT_EQ(node->width, expected->w) << "rectangle " << i;
            ASSERT_EQ(node->height, expected->h) << "rectangle " << i;
        }
        EXPECT_GT(placed, 0u);
        EXPECT_GT(refused, 0u) << "the page fills, so refusals are compared too";
    }
}
