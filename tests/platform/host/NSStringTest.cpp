/*
 * Checks the host's NSString functions, which take UTF-8 text but measure and cut it in UTF-16
 * units, and its character sets. Numeric comparison runs from a table of pairs; the length,
 * cutting and composed-range cases share one mixed string whose characters take one, one, two and
 * one units. Indices in the expectations are therefore unit indices, not byte offsets.
 */
#include <gtest/gtest.h>

#include "host/NSCharacterSet.h"
#include "host/NSString.h"

namespace
{
using namespace host;

struct CompareCase
{
    const char* a;
    const char* b;
    NSComparisonResult result;
};

class NumericCompareTest : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(NumericCompareTest, DigitRunsCompareByValue)
{
    EXPECT_EQ(NSStringCompareNumeric(GetParam().a, GetParam().b), GetParam().result);
}

// Each dotted part is weighed as a number, so 16.4 comes before 16.10 because 4 is less than 10,
// and leading zeros do not count. When one string runs out first, as "7" does against "7.0", the
// shorter one is the lesser.
INSTANTIATE_TEST_SUITE_P(Versions, NumericCompareTest,
                         ::testing::Values(CompareCase{"7.0", "7.0", NSOrderedSame},
                                           CompareCase{"10.0", "7.0", NSOrderedDescending},
                                           CompareCase{"6.10", "7.0", NSOrderedAscending},
                                           CompareCase{"7.0.1", "7.0", NSOrderedDescending},
                                           CompareCase{"7", "7.0", NSOrderedAscending},
                                           CompareCase{"007.0", "7.0", NSOrderedSame},
                                           CompareCase{"16.4", "16.10", NSOrderedAscending}));

// "a", U+00E9, U+20000 (two units), "b".
const std::string kMixed = "a\xC3\xA9\xF0\xA0\x80\x80"
                           "b";

TEST(NSStringTest, LengthsCountUtf16Units)
{
    EXPECT_EQ(NSStringLength(""), 0u);
    EXPECT_EQ(NSStringLength(kMixed), 5u);
    EXPECT_EQ(NSStringLength("\xFF"), 1u); // an invalid byte is one replacement character
}

TEST(NSStringTest, SubstringsCutByUnitsAndLoseHalfAPair)
{
    EXPECT_EQ(NSStringSubstringToIndex(kMixed, 2), "a\xC3\xA9");
    EXPECT_EQ(NSStringSubstringToIndex(kMixed, 4), "a\xC3\xA9\xF0\xA0\x80\x80");
    // Units 2 and 3 are the surrogate pair of U+20000. A cut at 3 keeps just the first half, which
    // has no UTF-8 form and comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(NSStringSubstringToIndex(kMixed, 3), "a\xC3\xA9\xEF\xBF\xBD");
    EXPECT_EQ(NSStringSubstringToIndex(kMixed, 99), kMixed);
}

TEST(NSStringTest, ComposedRangesCoverWholePairs)
{
    // Index 3 is the second half of the pair, so the range has to reach back to unit 2.
    const NSRange inPair = NSStringRangeOfComposedCharacterSequenceAtIndex(kMixed, 3);
    EXPECT_EQ(inPair.location, 2u);
    EXPECT_EQ(inPair.length, 2u);
    EXPECT_EQ(NSStringRangeOfComposedCharacterSequenceAtIndex(kMixed, 4).location, 4u);
    EXPECT_EQ(NSStringRangeOfComposedCharacterSequenceAtIndex(kMixed, 5).location, NSNotFound);
}

TEST(NSStringTest, LettersAndWhitespaceUnite)
{
    auto set = NSMutableCharacterSet::letterCharacterSet();
    EXPECT_FALSE(set->characterIsMember(' '));
    set->formUnionWithCharacterSet(*NSCharacterSet::whitespaceCharacterSet());
    for (char32_t c : {U'a', U'Z', U' ', U'\t', U'\u00E9', U'\u0436', U'\u3042', U'\U00020000'})
        EXPECT_TRUE(set->characterIsMember(c)) << static_cast<uint32_t>(c);
    for (char32_t c : {U'0', U'!', U'\n', U'_', U'\U0001F600'})
        EXPECT_FALSE(set->characterIsMember(c)) << static_cast<uint32_t>(c);
    // Inverted after the union, so it holds what is neither letter nor blank: "ab c" has no such
    // character, while "ab1" has its first at index 2.
    const auto outside = set->invertedSet();
    EXPECT_EQ(NSStringRangeOfCharacterFromSet("ab c", *outside).location, NSNotFound);
    EXPECT_EQ(NSStringRangeOfCharacterFromSet("ab1", *outside).location, 2u);
}
} // namespace
