/*
 * Checks the pairing of a gamer handle with a sibling index: when it is valid, when two compare
 * equal and what a reset leaves behind. The first two tests walk tables whose case names label
 * failures; the last compares a reset object with a copy taken beforehand.
 */
#include <gtest/gtest.h>

#include "Skurls/Online/PlatformHandles.h"

namespace
{
const HuxPlatform::Gamer kSeven(7, 0, "Seven");
const HuxPlatform::Gamer kEight(8, 0, "Eight");
constexpr uint32_t kNone = GamerSibling::kNoSibling;

TEST(GamerSiblingTest, ValidNeedsAGamerAndAnIndex)
{
    struct Case
    {
        const char* name;
        GamerSibling sibling;
        bool valid;
        uint64_t code;
    };
    // Reading the code does not depend on validity: code 7 with index kNone is invalid yet still
    // yields 7.
    const Case cases[] = {
        {"default", GamerSibling(), false, 0},
        {"gamer, no index", GamerSibling(kSeven, kNone), false, 7},
        {"no gamer, index 0", GamerSibling(HuxPlatform::Gamer(), 0), false, 0},
        {"gamer, index 0", GamerSibling(kSeven, 0), true, 7},
        {"gamer, index 3", GamerSibling(kEight, 3), true, 8},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.sibling.IsValid(), c.valid) << c.name;
        EXPECT_EQ(c.sibling.GetGamer(), c.code) << c.name;
        EXPECT_EQ(c.sibling.GetGamerHandle().GetGamerCode(), c.code) << c.name;
    }
    EXPECT_EQ(GamerSibling().GetSiblingIndex(), 0xFFFFFFFFu);
}

TEST(GamerSiblingTest, EqualityNeedsBothGamersSetWithOneCodeAndOneIndex)
{
    struct Case
    {
        const char* name;
        GamerSibling a, b;
        bool equal;
    };
    // The first row differs in the handle's second argument and name, so only code and index may
    // decide. Validity is not required: code 7 with kNone on both sides is equal, while two empty
    // siblings are not.
    const Case cases[] = {
        {"same gamer and index", GamerSibling(kSeven, 1), GamerSibling(HuxPlatform::Gamer(7, 5, "Other"), 1),
         true},
        {"same gamer, other index", GamerSibling(kSeven, 0), GamerSibling(kSeven, 1), false},
        {"other gamer", GamerSibling(kSeven, 0), GamerSibling(kEight, 0), false},
        {"both empty", GamerSibling(), GamerSibling(), false},
        {"empty against set", GamerSibling(HuxPlatform::Gamer(), 0), GamerSibling(kSeven, 0), false},
        {"same gamer, both none", GamerSibling(kSeven, kNone), GamerSibling(kSeven, kNone), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Swapping the operands also covers the empty sibling on the right, which the table lists
        // only on the left.
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    }
}

TEST(GamerSiblingTest, ResetLeavesAnEmptySibling)
{
    GamerSibling sibling(kSeven, 2);
    const GamerSibling copy = sibling;
    sibling.Reset();
    EXPECT_FALSE(sibling.IsValid());
    EXPECT_EQ(sibling.GetGamer(), 0u);
    EXPECT_EQ(sibling.GetSiblingIndex(), kNone);
    EXPECT_TRUE(copy.IsValid()) << "a copy keeps its own handle";
}
} // namespace
