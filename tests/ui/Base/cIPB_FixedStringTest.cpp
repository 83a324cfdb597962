// The fixed UI text: it never holds more than 3,071 characters, whatever fills it, and its
// length always counts what it holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/Base/cIPB_FixedString.h"
#include "ui/Base/cIPB_String.h"

namespace
{
void ExpectHeld(const cIPB_FixedString& s, const std::string& text)
{
    EXPECT_EQ(s.GetLength(), static_cast<int64_t>(text.size()));
    EXPECT_EQ(std::strlen(s.GetBuffer()), text.size());
    EXPECT_EQ(std::string(s.GetBuffer()), text);
}
} // namespace

TEST(cIPB_FixedStringTest, ALongTextIsCutAt3071)
{
    const std::string text(5000, 'q');
    ExpectHeld(cIPB_FixedString(text.c_str()), text.substr(0, 3071));
    cIPB_FixedString set;
    set.Set(text.c_str());
    ExpectHeld(set, text.substr(0, 3071));
    ExpectHeld(cIPB_FixedString(static_cast<const char*>(nullptr)), "");
    ExpectHeld(cIPB_FixedString('z'), "z");
}

TEST(cIPB_FixedStringTest, ACutNeverSplitsACharacter)
{
    const struct
    {
        size_t prefix;
        const char* tail;
        size_t held; // of the prefix and tail together
    } cases[] = {
        {3070, "\xC3\xA9z", 3070},         // a two-byte character across the cut
        {3069, "\xE2\x82\xACz", 3069},     // three bytes
        {3068, "\xF0\x9F\x98\x80z", 3068}, // four bytes
        {3069, "\xC3\xA9", 3071},          // ends exactly at the capacity: kept whole
        {3068, "\xE2\x82\xAC", 3071},
        {3071, "\xC3\xA9", 3071},          // starts past the cut
        {3069, "\xC3\xA9\xC3\xA9", 3071},  // the next one starts past the cut
    };
    for (const auto& c : cases)
    {
        const std::string text = std::string(c.prefix, 'a') + c.tail;
        cIPB_FixedString set;
        set.Set(text.c_str());
        ExpectHeld(set, text.substr(0, c.held));
        std::string shorter = std::string(c.prefix > 0 ? c.prefix - 1 : 0, 'a') + "b";
        cIPB_FixedString grown(shorter.c_str());
        grown.Replace("b", (std::string("a") + c.tail).c_str());
        ExpectHeld(grown, text.substr(0, c.held));
    }
}

TEST(cIPB_FixedStringTest, AssigningAnEmptyOneEmptiesIt)
{
    cIPB_FixedString s("full");
    s = cIPB_FixedString();
    ExpectHeld(s, "");
    EXPECT_TRUE(s == nullptr);
    EXPECT_FALSE(s == "");
    s = cIPB_FixedString("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(s != "ABC");
}

TEST(cIPB_FixedStringTest, FindUsesTheHeldLength)
{
    const cIPB_FixedString s("abcabc");
    EXPECT_EQ(s.Find("c", 3), 5);
    EXPECT_EQ(s.Find("c", 6), -1);
    EXPECT_EQ(s.Find("c", -4), 2);
    EXPECT_EQ(cIPB_FixedString().Find("a", 0), -1);
}

// A replacement that grows past the capacity is cut there, the length agreeing (checked under
// the address sanitiser: nothing is written past the buffer).
TEST(cIPB_FixedStringTest, AReplacementPastTheCapacityIsCutThere)
{
    const std::string text(3000, 'a');
    cIPB_FixedString s(text.c_str());
    EXPECT_EQ(s.Replace("a", "bb"), 3000);
    ExpectHeld(s, std::string(3071, 'b'));

    cIPB_FixedString same("abc");
    EXPECT_EQ(same.Replace("", "x"), 0);
    ExpectHeld(same, "abc");
    EXPECT_EQ(same.Replace("abc", ""), 1);
    ExpectHeld(same, "");
    cIPB_FixedString path("a\\\\b//c\\d");
    EXPECT_TRUE(path.NormalisePath());
    ExpectHeld(path, "a/b/c/d");
}

TEST(cIPB_FixedStringTest, FormatAnswersMinusOneWhenCut)
{
    cIPB_FixedString s;
    EXPECT_EQ(s.Format("%*s", 3071, "x"), 3071);
    EXPECT_EQ(s.GetLength(), 3071);
    EXPECT_EQ(s.Format("%*s", 3072, "x"), -1);
    EXPECT_EQ(s.GetLength(), 3071);
    EXPECT_EQ(s.Format("%d-%s", 7, "Up"), 4);
    ExpectHeld(s, "7-Up");
    s.ToLower();
    ExpectHeld(s, "7-up");
}

TEST(cIPB_FixedStringTest, TheStaticHashIsTheStringHashSigned)
{
    for (const char* text : {"abc", "\xFF", "[SYSTEM]"})
        EXPECT_EQ(cIPB_FixedString::GetHash(text), static_cast<int32_t>(cIPB_String(text).GetHash())) << text;
    EXPECT_EQ(cIPB_FixedString::GetHash("\xFF"), -1);
    EXPECT_EQ(cIPB_FixedString::GetHash(""), 0);
}
