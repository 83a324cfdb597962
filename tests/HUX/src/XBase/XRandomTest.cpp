/*
 * Checks a seeded generator of 32-bit numbers against a model written out here. The state is four
 * words, filled by a linear rule and then mixed by one MD5 compression; draws hand out its words
 * from the highest index down, a cheap shuffle refreshes them when they run out, and after 64
 * draws the state is compressed again. The tests copy the generator's state and step the model
 * beside it, so the order of shuffles and rehashes must match exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "XBase/XRandom.h"

namespace
{
// RFC 1321's compression function, written out here to check the generator's rehash.
void Md5Compress(uint32_t state[4], const uint32_t block[16])
{
    static const uint32_t k[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    // Left-rotate amounts, four per round. They run from 4 to 23, so neither shift in the rotation
    // below reaches 32, which would be undefined.
    static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                              14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        // f is the round's mixing function and g the block word it takes; each round visits all 16
        // words once, in its own order.
        uint32_t f;
        int g;
        if (i < 16)
            f = (b & c) | (~b & d), g = i;
        else if (i < 32)
            f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
        else if (i < 48)
            f = b ^ c ^ d, g = (3 * i + 5) % 16;
        else
            f = c ^ (b | ~d), g = (7 * i) % 16;
        const uint32_t sum = a + f + k[i] + block[g];
        a = d;
        d = c;
        c = b;
        b = b + ((sum << r[i]) | (sum >> (32 - r[i])));
    }
    // The working words are added to the old state, not stored over it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void ExpectedRehash(uint32_t s[4])
{
    // The state repeated four times fills the block, with no padding or length, so this is a bare
    // compression and not an MD5 digest. The block is filled first because the compression changes
    // s in place.
    uint32_t block[16];
    for (int i = 0; i < 16; ++i)
        block[i] = s[i & 3];
    Md5Compress(s, block);
}

void ExpectedShuffle(uint32_t s[4])
{
    // Each new word mixes three old ones, so all four are saved before the first is overwritten.
    const uint32_t s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
    s[0] = s1 ^ ((s3 >> 3) + (s2 << 3));
    s[1] = s2 ^ ((s3 << 3) + (s0 >> 3));
    s[2] = s3 ^ ((s1 >> 3) + (s0 << 3));
    s[3] = s0 ^ ((s2 >> 3) + (s1 << 3));
}
} // namespace

TEST(XRandomTest, SeedFillsByTheLinearRuleThenRehashes)
{
    uint32_t s[4];
    uint32_t v = 1;
    // Each word feeds the next, modulo 2^32: 1 * 214013 + 2531011 = 2745024.
    for (uint32_t& word : s)
        word = v = v * 214013u + 2531011u;
    EXPECT_EQ(s[0], 2745024u);
    ExpectedRehash(s);

    XRandom random;
    random.Seed(1);
    EXPECT_EQ(random.GetBank(), 3);
    EXPECT_EQ(random.GetRepeats(), 64);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(random.GetState()[i], s[i]) << i;
    char text[128];
    std::snprintf(text, sizeof(text), "Bank:3 Rept:64 Data:0x%.8X 0x%.8X 0x%.8X 0x%.8X", s[0], s[1], s[2], s[3]);
    EXPECT_EQ(std::string(random.ToString()), text);
    // Literal values pin the result on their own, whatever the helpers above compute.
    EXPECT_EQ(std::string(random.ToString()), "Bank:3 Rept:64 Data:0x97C966B5 0x7FDEE73F 0xBA01E239 0x19B83E95");
}

TEST(XRandomTest, DrawOrderShuffleAndRehash)
{
    XRandom random;
    random.Seed(12345);
    uint32_t s[4] = {random.GetState()[0], random.GetState()[1], random.GetState()[2], random.GetState()[3]};
    // After a seed or rehash the bank is 3 and a draw steps it down first, so s[3] is skipped and
    // only three words come out.
    EXPECT_EQ(random.GetRandU(), s[2]);
    EXPECT_EQ(random.GetRandU(), s[1]);
    EXPECT_EQ(random.GetRandU(), s[0]);
    int drawn = 3;
    // Then shuffled states, four words each, until the 65th draw rehashes first.
    while (drawn < 64)
    {
        // 61 draws remain: fifteen full shuffles give 60, and the sixteenth gives only its s[3].
        // Its other three words are never drawn, but they do enter the rehash.
        ExpectedShuffle(s);
        for (int bank = 3; bank >= 0 && drawn < 64; --bank, ++drawn)
            EXPECT_EQ(random.GetRandU(), s[bank]) << drawn;
    }
    EXPECT_EQ(random.GetRepeats(), 0);
    ExpectedRehash(s);
    EXPECT_EQ(random.GetRandU(), s[2]); // the 65th
    EXPECT_EQ(random.GetRepeats(), 64);
    // A rehash resets the repeats but not the draw count.
    EXPECT_EQ(random.GetDrawCount(), 65);
}

TEST(XRandomTest, SameSeedSameSequenceDifferentSeedDifferent)
{
    XRandom a, b, c;
    a.Seed(0);
    b.Seed(0);
    c.Seed(1);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        const uint32_t x = a.GetRandU();
        EXPECT_EQ(x, b.GetRandU());
        differs |= x != c.GetRandU();
    }
    EXPECT_TRUE(differs);
}

TEST(XRandomTest, DrawCounterWrapsWithoutChangingValues)
{
    XRandom a, b;
    a.Seed(7);
    b.Seed(7);
    for (int i = 0; i < 65536; ++i)
        a.GetRandU();
    // The counter has 16 bits, so 65536 draws bring it back to 0.
    EXPECT_EQ(a.GetDrawCount(), 0);
    for (int i = 0; i < 65536; ++i)
        b.GetRandU();
    EXPECT_EQ(a.GetRandU(), b.GetRandU());
    EXPECT_EQ(a.GetDrawCount(), 1);
}
