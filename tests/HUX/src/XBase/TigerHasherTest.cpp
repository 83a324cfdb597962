/*
 * Checks the hasher against fixed digests and against a second calculation that lays out the
 * padding itself and calls only the compression step. HexOf goes through Update and Final, while
 * HexByHand shares just TigerCompress and the state with it, so a mistake in buffering or padding
 * shows as a difference. The lengths tested lie around the block boundary.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "XBase/TigerHasher.h"

namespace
{
std::string HexOf(const std::string& input)
{
    TigerHasher hasher;
    hasher.Update(input.data(), input.size());
    hasher.Final();
    return std::string(hasher.GetHexDigest());
}

// The digest built by hand: every block laid out by the test, compressed one by one.
std::string HexByHand(const std::string& input)
{
    // One 0x01 byte, then zeros up to 56 modulo 64, leaving eight bytes for the length. An input
    // of 55 bytes becomes 56 and needs no zeros; one of 56 becomes 57, is filled to 64 and then to
    // 120.
    std::string padded = input + '\x01';
    if (padded.size() % 64 > 56)
        padded.append(64 - padded.size() % 64, '\0');
    padded.append((56 - padded.size() % 64) % 64, '\0');
    // The length word counts the padded bytes, not just the message: for 55 input bytes it is 56 *
    // 8 = 448.
    const uint64_t bits = static_cast<uint64_t>(padded.size()) * 8;
    for (int i = 0; i < 8; ++i)
        padded += static_cast<char>(bits >> (8 * i));
    TigerHasher hasher;
    for (size_t block = 0; block < padded.size(); block += 64)
    {
        // Copies over the start of the object, so it relies on the block buffer being the hasher's
        // first 64 bytes. The state carries over from one block to the next.
        std::memcpy(reinterpret_cast<uint8_t*>(&hasher), padded.data() + block, 64);
        TigerCompress(&hasher);
    }
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint64_t word : hasher.m_state)
        for (int i = 0; i < 8; ++i)
        {
            // Each state word is printed from its lowest byte up, with the high digit of each byte
            // first.
            const uint8_t byte = static_cast<uint8_t>(word >> (8 * i));
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        }
    return hex;
}
} // namespace

TEST(TigerHasherTest, PublishedDigestsOfTheEngineFinish)
{
    EXPECT_EQ(HexOf(""), "81E746640611E891088CAFD36E9910A48E7E7813C154616D");
    EXPECT_EQ(HexOf("abc"), "F5CD607D5702CEFC27FA981039878611CA366D6CEB66D208");
    TigerHasher hasher;
    for (char c : std::string("abc"))
        hasher.Update(&c, 1);
    hasher.Final();
    EXPECT_EQ(std::string(hasher.GetHexDigest()), "F5CD607D5702CEFC27FA981039878611CA366D6CEB66D208");
}

TEST(TigerHasherTest, FiftyFiveBytesFitOneBlockFiftySixNeedTwo)
{
    struct Case
    {
        size_t length;
        uint32_t count; // message and padding bytes once finished (the length word not counted)
        const char* hex;
    } cases[] = {
        {55, 56, "DFAE23D3DF4E14A4D17BB5FE9EB51A263FD5687E767EF285"},
        {56, 120, "0FA176E9F53B493CDA5F78C9892850129CB6C9006BF85FDC"},
        {64, 120, nullptr},
        {119, 120, nullptr},
        {120, 184, nullptr},
    };
    for (const Case& test : cases)
    {
        const std::string input(test.length, 'a');
        TigerHasher hasher;
        hasher.Update(input.data(), input.size());
        hasher.Final();
        EXPECT_EQ(hasher.m_count, test.count) << test.length;
        EXPECT_EQ(std::string(hasher.GetHexDigest()), HexByHand(input)) << test.length;
        if (test.hex)
        {
            EXPECT_EQ(std::string(hasher.GetHexDigest()), test.hex) << test.length;
        }
    }
}

TEST(TigerHasherTest, SplitUpdatesAndResetAgree)
{
    std::string input;
    for (int i = 0; i < 1000; ++i)
        input += static_cast<char>(i * 7);
    TigerHasher hasher;
    hasher.Update("junk", 4);
    hasher.Reset();
    // Pieces of 13 bytes do not line up with 64-byte blocks, so updates cross block ends; the last
    // piece has only 12 bytes. The earlier "junk" must leave no trace after Reset.
    for (size_t i = 0; i < input.size(); i += 13)
        hasher.Update(input.data() + i, std::min<size_t>(13, input.size() - i));
    hasher.Final();
    EXPECT_EQ(std::string(hasher.GetHexDigest()), HexOf(input));
    EXPECT_EQ(std::string(hasher.GetHexDigest()), HexByHand(input));
    const uint8_t* digest = nullptr;
    {
        TigerHasher again;
        again.Update(input.data(), input.size());
        digest = again.Final();
        // Hash32 is the first four digest bytes, lowest first. The last one is widened before the
        // shift because a byte of 0x80 or more would not fit a signed int.
        EXPECT_EQ(TigerHasher::Hash32(input.data(), input.size()),
                  static_cast<uint32_t>(digest[0] | digest[1] << 8 | digest[2] << 16 | static_cast<uint32_t>(digest[3]) << 24));
    }
}
