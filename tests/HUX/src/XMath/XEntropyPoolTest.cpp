#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XBase/TigerHasher.h"
#include "XMath/XEntropyPool.h"

TEST(XEntropyPool, ConsecutiveReadsDiffer)
{
    uint8_t first[XEntropyPool::kReadSize];
    uint8_t second[XEntropyPool::kReadSize];
    ASSERT_EQ(XEntropyPool::Read(first), S_OK);
    ASSERT_EQ(XEntropyPool::Read(second), S_OK);
    EXPECT_NE(std::memcmp(first, second, sizeof first), 0);
}

TEST(XEntropyPool, StirXorsTheDigestOfTheWholePoolIntoEachWindowInTurn)
{
    // A known block, stirred by the pool and by hand: 170 windows of 24 bytes and one of 16,
    // each digest taken over the pool as the earlier windows left it.
    std::vector<uint8_t> pool(XEntropyPool::kPoolSize);
    for (uint32_t i = 0; i < pool.size(); ++i)
        pool[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> expected = pool;
    uint32_t windows = 0;
    for (uint32_t offset = 0; offset < expected.size(); offset += 24, ++windows)
    {
        TigerHasher hasher;
        hasher.Update(expected.data(), expected.size());
        const uint8_t* digest = hasher.Final();
        for (uint32_t i = 0; i < 24 && offset + i < expected.size(); ++i)
            expected[offset + i] ^= digest[i];
    }
    EXPECT_EQ(windows, 171u);

    XEntropyPool::Stir(pool.data());
    EXPECT_EQ(pool, expected);
}
