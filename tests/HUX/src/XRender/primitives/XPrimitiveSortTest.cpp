// The draw order of a layer and its batches: the comparison as a table, creation order as the
// last tie-break, the depth tolerance, which records share a draw, references resolved before
// sorting, and a sort that stays in its array when the comparison is not an order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PrimitiveTestKit.h"

namespace
{
using namespace PrimitiveTest;

// Turns a small number into a distinct, non-null address that stands for a texture. A larger id
// gives a larger address (1 becomes 0x100, 2 becomes 0x200), and the table's identity row relies
// on that order.
HMetalTexture* Texture(uintptr_t id)
{
    return reinterpret_cast<HMetalTexture*>(id * 0x100);
}

// Builds a detached record whose remaining fields keep the defaults of XPrimitive. Texture 0 means
// no texture, and the sequence is given by hand because no system numbers these records.
XPrimitive Record(uint32_t type, int32_t key, float depth, uintptr_t texture, uint32_t sequence)
{
    XPrimitive p;
    p.type = type;
    p.key = key;
    p.depth = depth;
    p.texture0 = texture != 0 ? Texture(texture) : nullptr;
    p.sequence = sequence;
    return p;
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not its size, and
// the swapped case can simply negate the expectation.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(PrimitiveOrder, TheComparisonAsATable)
{
    // Keys and sequences are set against the widths here. 2.9 truncates to 2 and 1.5 to 1, so the
    // wide line sorts later. 2.9 and 2.1 both truncate to 2 and compare equal, although keys 9 and
    // 0 and the sequences differ.
    XPrimitive lineWide = Record(kPrimitive_Line, 9, 0, 0, 1);
    lineWide.width = 2.9f;
    XPrimitive lineNarrow = Record(kPrimitive_Line, 0, 0, 0, 2);
    lineNarrow.width = 1.5f;
    XPrimitive lineAlmostTwo = Record(kPrimitive_Line, 0, 0, 0, 3);
    lineAlmostTwo.width = 2.1f;
    // In the tolerance rows, 1e-9 and 5e-10 count as equal, so sequence 5 against 4 decides and
    // gives 1. 2e-9 against 0 is too far apart, so depth gives 1 even though sequence 4 against 5
    // would give -1.
    struct Case
    {
        const char* what;
        XPrimitive a, b;
        int expected;
    } const kCases[] = {
        {"kinds differ: key first", Record(kPrimitive_Glyph, 1, 0, 0, 1), Record(kPrimitive_Quad, 2, 0, 0, 2),
         -1},
        {"kinds differ, same key: by kind", Record(kPrimitive_Glyph, 1, 9, 0, 1),
         Record(kPrimitive_Quad, 1, 0, 0, 2), 1},
        {"textures differ: key first", Record(kPrimitive_Quad, 3, 0, 1, 1),
         Record(kPrimitive_Quad, 2, 0, 2, 2), 1},
        {"textures differ: then depth", Record(kPrimitive_Quad, 3, 0.5f, 2, 1),
         Record(kPrimitive_Quad, 3, 0.25f, 1, 2), 1},
        {"textures differ: then identity", Record(kPrimitive_Quad, 3, 0, 1, 2),
         Record(kPrimitive_Quad, 3, 0, 2, 1), -1},
        {"same texture: key", Record(kPrimitive_Quad, -1, 5, 1, 9), Record(kPrimitive_Quad, 0, 0, 1, 1), -1},
        {"same texture: depth", Record(kPrimitive_Quad, 0, 1, 1, 1), Record(kPrimitive_Quad, 0, 2, 1, 9), -1},
        {"same texture: creation order", Record(kPrimitive_Quad, 0, 1, 1, 5),
         Record(kPrimitive_Quad, 0, 1, 1, 4), 1},
        {"depths within 1e-9 are equal", Record(kPrimitive_Quad, 0, 1e-9f, 1, 5),
         Record(kPrimitive_Quad, 0, 5e-10f, 1, 4), 1},
        {"depths 2e-9 apart are not", Record(kPrimitive_Quad, 0, 2e-9f, 1, 4),
         Record(kPrimitive_Quad, 0, 0, 1, 5), 1},
        {"lines compare whole widths only", lineWide, lineNarrow, 1},
        {"2.1 and 2.9 are the same width", lineWide, lineAlmostTwo, 0},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(Sign(ComparePrimitives(&c.a, &c.b)), c.expected) << c.what;
        // Swapping the operands must flip the sign, and a tie must stay a tie. A comparison that
        // broke this could not give a repeatable draw order.
        EXPECT_EQ(Sign(ComparePrimitives(&c.b, &c.a)), -c.expected) << c.what << " (swapped)";
    }
}

// Works on layer 0 of a small recording system, whose flushed list lets a test look at the batches
// and their vertices without a GPU.
class PrimitiveFlush : public ::testing::Test
{
protected:
    void SetUp() override { system.Initialise(2, 256, 0); }
    // Takes the next record of layer 0. The system numbers records as they are created, so the
    // order of the calls is the last tie-break. The pointer leads into the layer's own storage, so
    // a test can still change the record before it is sorted or grouped.
    XPrimitive* Quad(int32_t key, float depth, uintptr_t texture)
    {
        XPrimitive* p = system.NewPrimitive(0, 0);
        p->type = kPrimitive_Quad;
        p->key = key;
        p->depth = depth;
        p->texture0 = texture != 0 ? Texture(texture) : nullptr;
        return p;
    }
    void Flush() { system.FlushLayer(0, {}, nullptr); }

    RecordingPrimitiveSystem system;
};

TEST_F(PrimitiveFlush, EqualQuadsDrawInCreationOrderInOneBatch)
{
    XPrimitive* later = Quad(0, 0, 1);
    later->x = 200; // created first, so drawn first although it lies right of the other
    Quad(0, 0, 1)->x = 100;
    Flush();
    ASSERT_EQ(system.flushed.size(), 1u);
    EXPECT_EQ(system.flushed[0].primitiveCount, 2u);
    // Each quad has four vertices and six indices, so two quads give 12 indices and the second
    // quad's vertices begin at 4.
    EXPECT_EQ(system.flushed[0].indexCount, 12u);
    EXPECT_EQ(system.flushed[0].vertices[0].x, 200.0f);
    EXPECT_EQ(system.flushed[0].vertices[4].x, 100.0f);
    EXPECT_EQ(system.GetLayer(0)->count, 0u);
}

TEST_F(PrimitiveFlush, DepthsWithinTheToleranceSortTogetherButDrawApart)
{
    // The greater depth is created first, so a sort by exact depth would swap the two records and
    // fail the test.
    Quad(0, 5e-10f, 1);
    Quad(0, 0, 1);
    Flush();
    ASSERT_EQ(system.flushed.size(), 2u);
    // Equal for the sort, so creation order decides; unequal for batching.
    EXPECT_SAME_FLOAT(system.flushed[0].vertices[0].z, 5e-10f);
    EXPECT_SAME_FLOAT(system.flushed[1].vertices[0].z, 0.0f);
}

// One difference between two otherwise equal quads: change is applied to the second quad, and
// joins tells whether both still fit in one draw. The lambdas capture nothing, so they convert to
// a plain function pointer.
struct BatchCase
{
    const char* what;
    void (*change)(XPrimitive*);
    bool joins;
};

TEST_F(PrimitiveFlush, WhatKeepsTwoRecordsOutOfOneBatch)
{
    const BatchCase kCases[] = {
        {"nothing", [](XPrimitive*) {}, true},
        {"an effect", [](XPrimitive* p) { p->useFx = 1; }, false},
        {"a scissor rectangle", [](XPrimitive* p) { p->flags |= kPrimitiveFlag_Scissor; }, false},
        {"another texture", [](XPrimitive* p) { p->texture0 = Texture(7); }, false},
        {"another depth", [](XPrimitive* p) { p->depth = 1; }, false},
        {"another flag bit", [](XPrimitive* p) { p->flags |= 0x1000000; }, false},
        {"another shader value", [](XPrimitive* p) { p->shaderValue = 2; }, false},
        {"another parameter", [](XPrimitive* p) { p->param1 = 2; }, false},
        {"another width", [](XPrimitive* p) { p->width = 5; }, true},
        {"another colour",
         [](XPrimitive* p) {
             p->colours[0] = {0, 0, 0, 0};
         },
         true},
        {"another rotation", [](XPrimitive* p) { p->rotation = 1; }, true},
    };
    for (const BatchCase& c : kCases)
    {
        Quad(0, 0, 1);
        c.change(Quad(0, 0, 1));
        XPrimitiveLayer& layer = *system.GetLayer(0);
        // Sorting and grouping are called directly, not through a flush, so the number of batches
        // can be read from the return value.
        SortPrimitives(layer.order.get(), layer.count);
        EXPECT_EQ(GroupPrimitiveBatches(layer.order.get(), layer.count), c.joins ? 1u : 2u) << c.what;
        // Empties layer 0 so the next case starts with two records again. A reused record gets its
        // defaults back, so a change made by one case does not reach the next.
        system.ClearLayers();
    }
}

TEST_F(PrimitiveFlush, SomeKindsAndEveryEffectDrawAlone)
{
    struct Case
    {
        // Two identical records of this kind are grouped: a result of 2 means that each draws
        // alone, 1 that they share a draw.
        uint32_t type;
        uint8_t useFx;
        uint64_t batches;
    } const kCases[] = {
        {kPrimitive_Quad, 1, 2},
        {kPrimitive_Silhouette, 0, 2},
        {kPrimitive_Bake, 0, 2},
        {kPrimitive_Model, 0, 2},
        {kPrimitive_Glyph, 0, 1},
        {kPrimitive_Movie, 0, 1},
        {kPrimitive_WorldSilhouette, 0, 1},
    };
    for (const Case& c : kCases)
    {
        for (int i = 0; i < 2; ++i)
        {
            XPrimitive* p = Quad(0, 0, 1);
            p->type = c.type;
            p->useFx = c.useFx;
        }
        XPrimitiveLayer& layer = *system.GetLayer(0);
        EXPECT_EQ(GroupPrimitiveBatches(layer.order.get(), layer.count), c.batches) << "kind " << c.type;
        system.ClearLayers();
    }
}

TEST_F(PrimitiveFlush, LinesOfOtherWidthsAndEmptyRecordsSplitBatches)
{
    XPrimitiveLayer& layer = *system.GetLayer(0);
    XPrimitive* lines[3];
    for (XPrimitive*& line : lines)
    {
        line = Quad(0, 0, 0);
        line->type = kPrimitive_Line;
        line->width = 2;
    }
    // The sort would see 2 and 2.5 as the same whole width, but batching compares the width
    // itself, so this line starts a batch of its own. For quads a different width does not split a
    // batch.
    lines[2]->width = 2.5f;
    XPrimitive* empty = Quad(0, 0, 0);
    empty->type = kPrimitive_None;
    Quad(0, 0, 0);
    Quad(0, 0, 0);
    // Unsorted: line, line, line, empty, quad, quad.
    EXPECT_EQ(GroupPrimitiveBatches(layer.order.get(), layer.count), 3u);
    // The first record of a batch carries its size and the records that joined it carry 0, so a
    // walk over the order can find where each batch starts.
    EXPECT_EQ(lines[0]->batchSize, 2u);
    EXPECT_EQ(lines[1]->batchSize, 0u);
    EXPECT_EQ(lines[2]->batchSize, 1u);
    EXPECT_EQ(empty->batchSize, 0u);
    EXPECT_EQ(layer.order[4]->batchSize, 2u);
}

TEST_F(PrimitiveFlush, IndirectRecordsReadTheirTexturesAndRectangleBeforeSorting)
{
    HMetalTexture* late = Texture(3);
    HMetalTexture* second = Texture(4);
    const float rectangle[4] = {0.125f, 0.25f, 0.5f, 1.0f};
    XPrimitive* p = Quad(0, 0, 0);
    // The flag makes the resolve step read through the references. They are addresses of the local
    // variables, which have to outlive that step.
    p->flags |= kPrimitiveFlag_Indirect;
    p->textureRef0 = &late;
    p->textureRef1 = &second;
    p->uvSource = rectangle;
    late = Texture(5); // what the reference holds at flush time counts
    XPrimitive* direct = Quad(0, 0, 1);
    direct->uvSource = rectangle; // no flag: not read
    XPrimitiveLayer& layer = *system.GetLayer(0);
    ResolveIndirectPrimitives(layer.order.get(), layer.count);
    EXPECT_EQ(p->texture0, Texture(5));
    EXPECT_EQ(p->texture1, second);
    // textureRef2 was never set, so the third texture stays null.
    EXPECT_EQ(p->texture2, nullptr);
    // The rectangle is read as left, top, right, bottom.
    EXPECT_EQ(p->uLeft, 0.125f);
    EXPECT_EQ(p->vTop, 0.25f);
    EXPECT_EQ(p->uRight, 0.5f);
    EXPECT_EQ(p->vBottom, 1.0f);
    // Resolving clears the indirect flag and leaves the default depth flag, so the record is
    // direct from then on.
    EXPECT_EQ(p->flags, kPrimitiveFlag_Depth);
    EXPECT_EQ(direct->uRight, 1.0f);
}

// A small deterministic generator for the sort's inputs.
uint32_t Next(uint32_t* state)
{
    *state = *state * 1664525u + 1013904223u;
    // The low bits of this kind of generator repeat after very few steps; the lowest one merely
    // alternates. Dropping eight bits keeps the small remainders taken by the callers from
    // following that pattern.
    return *state >> 8;
}

TEST(PrimitiveSort, OrdersConsistentRecordsLikeAnyCorrectSort)
{
    uint32_t state = 7;
    for (uint32_t n : {0u, 1u, 2u, 17u, 100u, 5000u})
    {
        // Sized once before pointers are taken, since growing the vector would move the records
        // and leave the pointers dangling.
        std::vector<XPrimitive> records(n);
        std::vector<XPrimitive*> order;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint32_t type = Next(&state) % 2 != 0 ? kPrimitive_Quad : kPrimitive_Glyph;
            const int32_t key = static_cast<int32_t>(Next(&state) % 5);
            // Depths are 0, 1 or 2, far wider apart than the tolerance, so near-equal depths
            // cannot chain into an inconsistent order. Lines are left out for the same reason,
            // which makes std::stable_sort a valid reference.
            const float depth = static_cast<float>(Next(&state) % 3);
            records[i] = Record(type, key, depth, Next(&state) % 4, i + 1);
            order.push_back(&records[i]);
        }
        std::vector<XPrimitive*> expected = order;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const XPrimitive* a, const XPrimitive* b)
                         { return ComparePrimitives(a, b) < 0; });
        SortPrimitives(order.data(), order.size());
        for (uint32_t i = 1; i < n; ++i)
            ASSERT_LE(ComparePrimitives(order[i - 1], order[i]), 0) << "n " << n << " at " << i;
        // Creation numbers are unique, so every record has one place.
        EXPECT_EQ(order, expected) << "n " << n;
    }
}

TEST(PrimitiveSort, StaysInItsArrayWhenTheComparisonIsNotAnOrder)
{
    // Lines of one texture compare only widths, everything else keys: a < b < c < a is common.
    uint32_t state = 99;
    for (int round = 0; round < 50; ++round)
    {
        const uint32_t n = 17 + Next(&state) % 2000;
        std::vector<XPrimitive> records(n);
        std::vector<XPrimitive*> order;
        for (uint32_t i = 0; i < n; ++i)
        {
            const int32_t key = static_cast<int32_t>(Next(&state) % 8);
            // An example of a cycle: A has texture 1, width 1, key 5; B has texture 1, width 2,
            // key 1; C has texture 2, key 3. A < B by width, B < C by key and C < A by key.
            records[i] = Record(kPrimitive_Line, key, 0, Next(&state) % 3, i + 1);
            records[i].width = static_cast<float>(Next(&state) % 4);
            order.push_back(&records[i]);
        }
        // With such a comparison std::sort may leave its range, and no order is the right one. The
        // test therefore asks just for a permutation of the input.
        SortPrimitives(order.data(), order.size());
        std::vector<XPrimitive*> sorted = order;
        // Sorted by address, the pointers must match the records one by one, since the records lie
        // in one array. A lost or doubled pointer would shift the match and show up.
        std::sort(sorted.begin(), sorted.end());
        for (uint32_t i = 0; i < n; ++i)
            ASSERT_EQ(sorted[i], &records[i]) << "every record exactly once, round " << round;
    }
}
} // namespace
