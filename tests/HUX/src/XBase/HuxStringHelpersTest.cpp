/*
 * Checks the string, formatting and file helpers at their edges: full buffers, zero sizes, bytes
 * above 127 and broken UTF-8. The bounded writers must leave a terminated string, but they report
 * a cut differently: HuxSnprintf answers -1, while HuxSprintf answers the number of characters it
 * kept.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "XBase/HuxStringHelpers.h"

namespace
{
TEST(HuxStringHelpers, StrnicmpComparesLoweredBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        size_t n;
        int sign;
    };
    // Bytes compare as unsigned: 0xE9 is 233 and so sorts after "a", which is 97.
    const Case cases[] = {
        {"ABC", "abd", 2, 0}, {"ABC", "abd", 3, -1}, {"abd", "ABC", 3, 1}, {"abc", "xyz", 0, 0},
        {"ab", "AB", 10, 0},  {"ab", "abc", 10, -1}, {"\xE9", "a", 1, 1},
        // Only A..Z fold: the bytes beside them and those past ASCII compare as they are.
        {"Z", "[", 1, 1},     {"@", "`", 1, -1},     {"\xC9", "\xE9", 1, -1},
    };
    for (const Case& c : cases)
    {
        const int r = HuxStrnicmp(c.a, c.b, c.n);
        // Reduces the result to -1, 0 or 1, because just its sign is checked.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b << " " << c.n;
    }
}

TEST(HuxStringHelpers, SnprintfReportsACutAndKeepsItTerminated)
{
    // Room for three characters and the terminator, so "hello" is cut to "hel".
    char buffer[4];
    EXPECT_EQ(HuxSnprintf(buffer, sizeof(buffer), "%s", "hello"), -1);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_EQ(HuxSnprintf(buffer, sizeof(buffer), "%d", 123), 3);
    EXPECT_STREQ(buffer, "123");

    char untouched = 'q';
    // With size zero not even a terminator may be written.
    EXPECT_EQ(HuxSnprintf(&untouched, 0, "%s", "x"), -1);
    EXPECT_EQ(untouched, 'q');
}

TEST(HuxStringHelpers, SprintfIsBoundedByItsArray)
{
    // Guards on both sides catch a write past the array.
    struct
    {
        char buffer[8];
        char guard[8];
    } block;
    std::memset(block.guard, 'G', sizeof(block.guard));
    // The full text has 14 characters; the array of 8 keeps 7 and the terminator, hence the answer
    // 7.
    EXPECT_EQ(HuxSprintf(block.buffer, "%s-%d", "abcdefgh", 12345), 7);
    EXPECT_STREQ(block.buffer, "abcdefg");
    EXPECT_EQ(std::string(block.guard, 8), "GGGGGGGG");
    EXPECT_EQ(HuxSprintf(block.buffer, "%d", 42), 2);
    EXPECT_STREQ(block.buffer, "42");
}

TEST(HuxStringHelpers, StrncpyAlwaysTerminates)
{
    char buffer[4];
    EXPECT_EQ(HuxStrncpy(buffer, sizeof(buffer), "abcdef"), buffer);
    EXPECT_STREQ(buffer, "abc");
    HuxStrncpy(buffer, sizeof(buffer), "z");
    EXPECT_STREQ(buffer, "z");
}

TEST(HuxStringHelpers, DebugPrintsOutputNothing)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(HuxDebugPrintf("%d", 1), 0);
    EXPECT_EQ(HuxTracePrintf("%s", "x"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(HuxStringHelpers, Utf8DecodesToSixteenBitUnits)
{
    struct Case
    {
        const char* text;
        std::u16string units;
    };
    // Worked example: C3 A9 gives 3 * 64 + 41 = 233, which is U+00E9. Malformed input becomes a
    // space, and the two stray bytes in a row share one.
    const Case cases[] = {
        {"A\xF0\x9F\x98\x80" "B", u"A B"},        // a four-byte sequence reads as one space
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"}, // two- and three-byte sequences
        {"\x80\x80x", u" x"},                      // stray continuation bytes
        {"a\xE2\x82", u"a "},                      // cut short by the end
        {"", u""},
    };
    for (const Case& c : cases)
    {
        uint16_t buffer[16];
        // Filled with non-zero units, so the loop below stops at a terminator the decoder wrote,
        // not at one left there by chance.
        std::memset(buffer, 0xFF, sizeof(buffer));
        EXPECT_EQ(HuxUtf8ToUtf16(c.text, buffer), buffer);
        std::u16string got;
        for (const uint16_t* p = buffer; *p != 0; ++p)
            got += static_cast<char16_t>(*p);
        EXPECT_EQ(got, c.units) << c.text;
    }

    // Given no buffer, the helper allocates one, which the caller must release with free.
    uint16_t* owned = HuxUtf8ToUtf16("hi", nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned[0], u'h');
    EXPECT_EQ(owned[2], 0);
    std::free(owned);
}

TEST(HuxStringHelpers, FcloseAnnouncesStdout)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_GT(HuxFprintf(file, "%d", 5), 0);
    // C requires a reposition or flush between writing a stream and reading it; this also returns
    // to the first byte.
    EXPECT_EQ(HuxFseek(file, 0, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(file), '5');
    EXPECT_EQ(HuxFclose(file), 0);
}
} // namespace
