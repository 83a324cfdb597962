// The slot table of a bitmap layer: the lowest free slot first, slots appended only when none
// is free, the word array growing by half, and the first used slot found again after a release.
#include <gtest/gtest.h>

#include <vector>

#include "Xrm/bitmaps/XBitmapSlotTable.h"

namespace
{
TEST(XBitmapSlotTable, TakesTheLowestFreeSlotAndAppendsOnlyWhenFull)
{
    XBitmapSlotTable table;
    bool appended = false;
    std::vector<uint32_t> taken;
    for (int i = 0; i < 5; ++i)
    {
        taken.push_back(table.Take(&appended));
        EXPECT_TRUE(appended);
    }
    EXPECT_EQ(taken, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    table.Free(3);
    table.Free(1);
    EXPECT_EQ(table.GetFirstFree(), 1u);
    EXPECT_EQ(table.Take(&appended), 1u);
    EXPECT_FALSE(appended);
    EXPECT_EQ(table.Take(&appended), 3u);
    EXPECT_FALSE(appended);
    EXPECT_EQ(table.Take(&appended), 5u);
    EXPECT_TRUE(appended);
    EXPECT_EQ(table.GetSlotCount(), 6u);
}

TEST(XBitmapSlotTable, FindsAFreeSlotInALaterWord)
{
    XBitmapSlotTable table;
    bool appended = false;
    for (int i = 0; i < 70; ++i)
        table.Take(&appended);
    // One word, then 1.5 times (at least one more) as the slots pass each 32.
    EXPECT_EQ(table.GetWordCount(), 3u);
    table.Free(66);
    table.Free(40);
    EXPECT_EQ(table.Take(&appended), 40u);
    EXPECT_EQ(table.Take(&appended), 66u);
    EXPECT_FALSE(appended);
    EXPECT_EQ(table.Take(&appended), 70u);
    EXPECT_TRUE(appended);
}

TEST(XBitmapSlotTable, FindsTheFirstUsedSlotAgainAfterARelease)
{
    XBitmapSlotTable table;
    bool appended = false;
    for (int i = 0; i < 40; ++i)
        table.Take(&appended);
    for (uint32_t slot = 0; slot < 35; ++slot)
        table.Free(slot);
    EXPECT_EQ(table.GetFirstUsed(), 0u);
    table.RefreshFirstUsed();
    EXPECT_EQ(table.GetFirstUsed(), 35u);
    EXPECT_TRUE(table.AnyTaken());
    for (uint32_t slot = 35; slot < 40; ++slot)
        table.Free(slot);
    table.RefreshFirstUsed();
    EXPECT_EQ(table.GetFirstUsed(), XBitmapSlotTable::kNone);
    EXPECT_FALSE(table.AnyTaken());
    // A slot taken below the first used one becomes it.
    EXPECT_EQ(table.Take(&appended), 0u);
    EXPECT_EQ(table.GetFirstUsed(), 0u);
}
} // namespace
