/*
 * Checks a hash that starts at 5381 and, for each byte, multiplies by 33 and then xors the byte
 * in; the 32-bit form also works at compile time.
 */
#include "XBase/HuxNameHash.h"

#include <gtest/gtest.h>

TEST(HuxNameHash, HashesEachByteUnsignedFromTheSeed)
{
    static_assert(HuxNameHash("") == 5381u);
    EXPECT_EQ(HuxNameHash(nullptr), 5381u);
    EXPECT_EQ(HuxNameHash("a"), (5381u * 33u) ^ 97u);
    EXPECT_EQ(HuxNameHash("ab"), (((5381u * 33u) ^ 97u) * 33u) ^ 98u);
    // A byte above 127 counts as itself, not as a negative char.
    EXPECT_EQ(HuxNameHash("\xff"), (5381u * 33u) ^ 255u);
}

TEST(HuxNameHash, TheWideFormWrapsLaterAndKeepsTheNarrowOneInItsLowHalf)
{
    const char* name = "Skurls/Frontend_Music/Qyv and a long tail to wrap both widths";
    const uint64_t wide = HuxNameHash64(name);
    // Multiplying and xoring carry nothing downwards, so the low 32 bits come out the same at
    // either width.
    EXPECT_EQ(static_cast<uint32_t>(wide), HuxNameHash(name));
    EXPECT_NE(wide >> 32, 0u);
}
