/*
 * Checks that over-long formatted text is cut to fit its buffer and that short text comes through
 * whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Skurls/Rewards/FormatBuffer.h"

TEST(FormatBufferTest, TextIsCutAtTheBufferLessOneAndAlwaysTerminated)
{
    const std::string longer(100, 'x');
    char shortBuffer[32];
    // The fill leaves no zero byte, so the terminator must come from the call: 8 characters of
    // "Entered_" and 23 of x make 31.
    std::memset(shortBuffer, '#', sizeof(shortBuffer));
    EXPECT_EQ(FormatBuffer32(shortBuffer, "Entered_%s", longer.c_str()), shortBuffer);
    EXPECT_EQ(std::strlen(shortBuffer), 31u);
    EXPECT_EQ(std::string(shortBuffer), "Entered_" + std::string(23, 'x'));
    char wide[64];
    FormatBuffer64(wide, "%s_FAILED", longer.c_str());
    EXPECT_EQ(std::strlen(wide), 63u);
    FormatBuffer64(wide, "%s_FAILED", "Ranked");
    EXPECT_STREQ(wide, "Ranked_FAILED");
    FormatBuffer32(shortBuffer, "%s%d", "CrateCollected", 3);
    EXPECT_STREQ(shortBuffer, "CrateCollected3");
}
