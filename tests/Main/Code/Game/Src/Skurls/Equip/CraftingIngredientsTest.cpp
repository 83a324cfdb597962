// The ingredient counts: subtraction stops at 0 per count, coverage asks every count.
#include <gtest/gtest.h>

#include "CraftingTestKit.h"

using CraftingTestKit::Same;
using CraftingTestKit::Show;

namespace
{
// Checks the arithmetic of the four ingredient counts against tables of worked results.
// Subtraction and addition treat each count on its own, coverage needs all four to suffice, and
// access by index tolerates an index past the end.
TEST(CraftingIngredientsTest, EachCountStopsAtZeroAndAdditionWraps)
{
    struct Case
    {
        CraftingIngredients a, b, difference, sum;
    };
    // In the last row 0xFFFFFFFF + 1 wraps to 0 and 2 + 0xFFFFFFFF to 1, while 2 - 0xFFFFFFFF
    // stops at 0.
    const Case cases[] = {
        {{{5, 1, 0, 3}}, {{2, 4, 1, 3}}, {{3, 0, 0, 0}}, {{7, 5, 1, 6}}},
        {{{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}},
        {{{0xFFFFFFFFu, 1, 2, 3}}, {{1, 1, 0xFFFFFFFFu, 0}}, {{0xFFFFFFFEu, 0, 0, 3}}, {{0, 2, 1, 3}}},
    };
    for (const Case& c : cases)
    {
        // Both work on copies, so the failure text can still show the untouched operands.
        CraftingIngredients less = c.a, more = c.a;
        less.Subtract(c.b);
        more.Add(c.b);
        EXPECT_TRUE(Same(less, c.difference)) << Show(c.a) << " - " << Show(c.b) << " = " << Show(less);
        EXPECT_TRUE(Same(more, c.sum)) << Show(c.a) << " + " << Show(c.b) << " = " << Show(more);
        CraftingIngredients byOperator = c.a;
        byOperator -= c.b;
        EXPECT_TRUE(Same(byOperator, c.difference)) << "the operator is the same subtraction";
    }
}

TEST(CraftingIngredientsTest, CoversAsksEveryCount)
{
    struct Case
    {
        CraftingIngredients stock, cost;
        bool covers;
    };
    // An exact match covers, and a surplus in three counts cannot make up for one missing in the
    // fourth.
    const Case cases[] = {
        {{{3, 0, 0, 0}}, {{2, 0, 0, 0}}, true},
        {{{3, 0, 0, 0}}, {{2, 1, 0, 0}}, false},
        {{{3, 0, 0, 0}}, {{3, 0, 0, 0}}, true},
        {{{0, 0, 0, 0}}, {{0, 0, 0, 0}}, true},
        {{{9, 9, 9, 0}}, {{0, 0, 0, 1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stock.Covers(c.cost), c.covers) << Show(c.stock) << " over " << Show(c.cost);
}

TEST(CraftingIngredientsTest, GetAndSetByIndexIgnorePastTheFour)
{
    CraftingIngredients counts{};
    // The fifth write, 14 at index 4, must change nothing; reading index 4 then gives 0.
    for (uint32_t i = 0; i < 5; ++i)
        counts.Set(i, 10 + i);
    EXPECT_TRUE(Same(counts, CraftingIngredients{{10, 11, 12, 13}}));
    EXPECT_EQ(counts.Get(2), 12u);
    EXPECT_EQ(counts.Get(4), 0u);
    EXPECT_STREQ(CraftingIngredients::kKeys[0], "DezeziRorovarEvero");
    EXPECT_STREQ(CraftingIngredients::kKeys[3], "TearsOfASkurl");
}
} // namespace
