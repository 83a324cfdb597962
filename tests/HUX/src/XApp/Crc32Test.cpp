/*
 * Checks the Crc32 class against fixed values, zlib and itself. Update takes the caller's state by
 * reference, folds the bytes in and both returns and stores the result, with no inversion before
 * or after. That is why its values differ from zlib's crc32, and why pieces can be chained on one
 * state.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "XApp/Crc32.h"

TEST(Crc32Test, AbcFromZero)
{
    Crc32 crc;
    uint32_t state = 0;
    EXPECT_EQ(crc.Update(state, "abc", 3), 0xCA6598D0u);
    EXPECT_EQ(state, 0xCA6598D0u) << "the state is stored back";
}

TEST(Crc32Test, TableIsTheReflectedPolynomialTable)
{
    EXPECT_EQ(Crc32::GetTableEntry(0), 0x00000000u);
    EXPECT_EQ(Crc32::GetTableEntry(1), 0x77073096u);
    // Entry 128 is the polynomial itself: the set bit reaches the bottom after seven shifts, and
    // the eighth applies the polynomial to zero.
    EXPECT_EQ(Crc32::GetTableEntry(128), 0xEDB88320u);
    EXPECT_EQ(Crc32::GetTableEntry(255), 0x2D02EF8Du);
}

// Without zlib's inversions the update is zlib's crc32 taken on the complemented state and
// complemented again.
TEST(Crc32Test, MatchesZlibWithoutTheInversions)
{
    Crc32 crc;
    std::vector<uint8_t> bytes(1000);
    uint32_t seed = 1;
    for (uint8_t& b : bytes)
    {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    const uint32_t starts[] = {0u, 1u, 0xFFFFFFFFu, 0x12345678u};
    // Length 0 must leave the state as it was.
    const size_t lengths[] = {0, 1, 7, 64, 1000};
    for (uint32_t start : starts)
    {
        for (size_t length : lengths)
        {
            uint32_t state = start;
            crc.Update(state, bytes.data(), length);
            const uint32_t oracle =
                ~static_cast<uint32_t>(crc32(~start, bytes.data(), static_cast<uInt>(length)));
            EXPECT_EQ(state, oracle) << start << " " << length;
        }
    }
}

TEST(Crc32Test, UpdatesChainAcrossPieces)
{
    Crc32 crc;
    uint32_t whole = 0;
    crc.Update(whole, "hello world", 11);
    uint32_t pieces = 0;
    crc.Update(pieces, "hello", 5);
    crc.Update(pieces, " world", 6);
    EXPECT_EQ(pieces, whole);
}
