/*
 * Adds names to a table of log channel names shared by the whole process. An equal name gets its
 * old index back, while a null name, or a new one once the table is full, gets -1. Filling the
 * table comes last, as the earlier checks need free slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxLogChannelNames.h"

TEST(HuxLogChannelNames, ANameIsHeldOnceComparedExactlyUntilTheTableIsFull)
{
    const uint32_t before = HuxGetLogChannelNameCount();
    const int32_t first = HuxAddLogChannelName("Test.Channel");
    ASSERT_GE(first, 0);
    const std::string copy = "Test.Channel";
    EXPECT_EQ(HuxAddLogChannelName(copy.c_str()), first) << "an equal name, not the same pointer";
    const int32_t other = HuxAddLogChannelName("test.channel");
    EXPECT_EQ(other, first + 1) << "case counts";
    EXPECT_EQ(HuxGetLogChannelNameCount(), before + 2);
    EXPECT_STREQ(HuxGetLogChannelName(static_cast<uint32_t>(first)), "Test.Channel");
    EXPECT_EQ(HuxGetLogChannelName(HuxGetLogChannelNameCount()), nullptr);
    EXPECT_EQ(HuxAddLogChannelName(nullptr), -1);

    // The table keeps the pointers: the names must live as long as the process.
    static std::vector<std::string> fillers;
    // Reserving the full capacity keeps the strings where they are; a reallocation would leave the
    // table with dangling pointers.
    fillers.reserve(kHuxLogChannelNameCapacity);
    while (HuxGetLogChannelNameCount() < kHuxLogChannelNameCapacity)
    {
        fillers.push_back("Filler." + std::to_string(fillers.size()));
        ASSERT_GE(HuxAddLogChannelName(fillers.back().c_str()), 0);
    }
    EXPECT_EQ(HuxAddLogChannelName("One.Too.Many"), -1);
    EXPECT_EQ(HuxAddLogChannelName("Test.Channel"), first) << "a held name is still found";
}
