// The UI base string: its two empty forms, searches, cuts, replacements, trims, hash, formatting
// and path operations, on the edge cases the UI readers meet.
#include <gtest/gtest.h>

#include <string>

#include "ui/Base/cIPB_String.h"

namespace
{
// Keeps the two empty forms apart in the tables below: a null buffer shows as <null>, an empty one
// as nothing.
std::string Text(const cIPB_String& s)
{
    return s.GetString() != nullptr ? s.GetString() : "<null>";
}
} // namespace

TEST(cIPB_StringTest, BothEmptyFormsAreEmptyButOnlyTheFirstIsNull)
{
    const cIPB_String none;
    const cIPB_String blank("");
    cIPB_String trimmed("   ");
    trimmed.TrimRight();
    // The cast gives the three pointers one type, which the braced list needs: the first two point
    // to const strings and trimmed is not const.
    for (const cIPB_String* s : {&none, &blank, static_cast<const cIPB_String*>(&trimmed)})
    {
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_FALSE(s->IsSet());
        EXPECT_EQ(s->GetLength(), 0);
        // Comparing with nullptr asks whether the string is empty, not whether its buffer is null,
        // so it holds for the blank and trimmed ones as well.
        EXPECT_TRUE(*s == nullptr);
        EXPECT_FALSE(*s == "") << "an empty non-null text never equals";
        EXPECT_TRUE(*s == none);
    }
    EXPECT_EQ(none.GetString(), nullptr);
    ASSERT_NE(blank.GetString(), nullptr);
    ASSERT_NE(trimmed.GetString(), nullptr) << "three blanks trim to an empty buffer, not null";
    // Copying does not keep the form, so code that needs a non-null GetString cannot count on it
    // after a copy.
    EXPECT_EQ(cIPB_String(blank).GetString(), nullptr) << "a copy of an empty string is null";
}

TEST(cIPB_StringTest, ComparisonsAreByteEqualityAnsweringZeroOrOne)
{
    const cIPB_String abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == "ABC");
    EXPECT_EQ(abc.Compare("abc"), 0);
    EXPECT_EQ(abc.Compare("abd"), 1);
    EXPECT_EQ(abc.Compare("abb"), 1) << "never negative";
    // Both orders of "abc" and "b" answer 1, so Compare tells only equal from different and cannot
    // be used for sorting.
    EXPECT_EQ(abc.Compare(cIPB_String("b")), 1);
    EXPECT_EQ(cIPB_String("b").Compare(abc), 1);
    EXPECT_FALSE(abc != cIPB_String("abc"));
}

TEST(cIPB_StringTest, FindLeftAndRight)
{
    const cIPB_String s("abcabc");
    const struct
    {
        int32_t start;
        int32_t found;
    } finds[] = {{3, 5}, {6, -1}, {-4, 2}, {0, 2}};
    for (const auto& f : finds)
        EXPECT_EQ(s.Find("c", f.start), f.found) << f.start;
    // Empty text is found at the start position itself, while a null one is not found.
    EXPECT_EQ(s.Find("", 4), 4);
    EXPECT_EQ(s.Find(nullptr, 0), -1);
    EXPECT_EQ(cIPB_String().Find("a", 0), -1);
    // A negative start means the beginning, not a distance from the end: counted back from the
    // end, -3 would start at 3 and find the b at 4.
    EXPECT_EQ(s.FindChar('b', -3), 1);
    EXPECT_EQ(s.FindChar('b', 6), -1);

    const cIPB_String abc("abc");
    // A negative count or one past the length gives the whole text. A count of zero gives an empty
    // string whose buffer is not null, or the table would show <null>.
    const struct
    {
        int32_t n;
        const char* left;
        const char* right;
    } cuts[] = {{2, "ab", "bc"}, {7, "abc", "abc"}, {-1, "abc", "abc"}, {0, "", ""}};
    for (const auto& c : cuts)
    {
        EXPECT_EQ(Text(abc.Left(c.n)), c.left) << c.n;
        EXPECT_EQ(Text(abc.Right(c.n)), c.right) << c.n;
    }
    // Here the source itself is empty, and the result is null, unlike Left(0) of a text with
    // characters.
    EXPECT_EQ(cIPB_String("").Left(2).GetString(), nullptr);
}

TEST(cIPB_StringTest, GetAtAnswersZeroOutsideTheText)
{
    const cIPB_String s("ab");
    // Position 2 is the length, where the terminator would be; the positions beyond it and the
    // negative one must be answered without reading the buffer.
    const struct
    {
        int32_t position;
        char c;
    } cases[] = {{0, 'a'}, {1, 'b'}, {2, '\0'}, {3, '\0'}, {-1, '\0'}, {1 << 30, '\0'}};
    for (const auto& c : cases)
        EXPECT_EQ(s.GetAt(c.position), c.c) << c.position;
    EXPECT_EQ(cIPB_String().GetAt(0), '\0');
}

TEST(cIPB_StringTest, ReplaceIsOnePassAndNormalisePathIsThree)
{
    // Replaced text is not searched again: //// holds two pairs, each becomes one slash, and the
    // // that results stays. If it were, replacing a with text that contains a would not end. A
    // replacement that leaves no characters sets the string to null.
    const struct
    {
        const char* text;
        const char* from;
        const char* to;
        int32_t count;
        const char* result;
    } cases[] = {
        {"aaa", "a", "bb", 3, "bbbbbb"},
        {"abc", "abc", "", 1, "<null>"},
        {"////", "//", "/", 2, "//"},
        {"abc", "x", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},
        {"aXbXc", "X", "--", 2, "a--b--c"},
    };
    for (const auto& c : cases)
    {
        cIPB_String s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(Text(s), c.result) << c.text;
    }
    cIPB_String s("abc");
    // A null on either side counts as no match and leaves the text alone; the a is still there in
    // the check below.
    EXPECT_EQ(s.Replace(nullptr, "x"), 0);
    EXPECT_EQ(s.Replace("a", nullptr), 0);
    EXPECT_EQ(s.ReplaceChar('b', 'B'), 1);
    EXPECT_EQ(Text(s), "aBc");

    // Doubled separators are folded before single backslashes are turned into slashes. So a\/b has
    // no pair to fold at first and ends as a//b, and a result may still hold a double slash that a
    // second call would fold.
    const struct
    {
        const char* path;
        const char* normalised;
    } paths[] = {
        {"a\\\\b//c\\d", "a/b/c/d"},
        {"////", "//"},
        {"a\\/b", "a//b"},
        {"uidata:system/", "uidata:system/"},
    };
    for (const auto& p : paths)
    {
        cIPB_String path(p.path);
        EXPECT_TRUE(path.NormalisePath());
        EXPECT_EQ(Text(path), p.normalised) << p.path;
    }
}

TEST(cIPB_StringTest, TrimsKeepTheOtherSide)
{
    // Blanks, tabs and both line-end characters are trimmed. The trailing ones have to survive
    // TrimLeft, so the first check still sees them.
    cIPB_String left(" \tx \r\n");
    left.TrimLeft();
    EXPECT_EQ(Text(left), "x \r\n");
    left.TrimRight();
    EXPECT_EQ(Text(left), "x");
    cIPB_String blanks("   ");
    blanks.TrimLeft();
    ASSERT_NE(blanks.GetString(), nullptr);
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST(cIPB_StringTest, HashesAreTheStepwiseRemainders)
{
    // The first byte starts the hash, and each later one is added to 128 times the value so far:
    // ab is 98 + 97 * 128 = 12514, and abc is 99 + 12514 * 128 = 1601891. Bytes count as signed,
    // so 0xFF is -1 and shows as 4294967295.
    const struct
    {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"a", 97u},
        {"ab", 12514u},
        {"abc", 1601891u},
        {"ABC", 1073475u},
        {"\xFF", 4294967295u},
        {"", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cIPB_String(c.text).GetHash(), c.hash) << c.text;
    EXPECT_EQ(cIPB_String().GetHash(), 0u);
}

// The product wraps long before 200 bytes; the answer must be that of wrapping 32-bit arithmetic
// (and, under the sanitiser, reached without signed overflow).
TEST(cIPB_StringTest, ALongTextHashesAsWrappingArithmeticGives)
{
    const std::string text(200, '\x7F');
    int64_t h = 0x7F;
    for (size_t i = 1; i < text.size(); ++i)
    {
        // The product is formed in unsigned 64 bits, where wrapping is defined, and then cut to
        // its low 32 bits; a negative h converts so that those bits are still right.
        const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(0x7F + static_cast<uint64_t>(h) * 128u));
        // The remainder keeps the sign of the value, so h can be negative. It runs 127, 16383,
        // 2097151, 268435455; the fifth byte gives 2^35 - 1, whose low 32 bits are -1, and 127 -
        // 128 keeps it there to the end.
        h = wrapped % 937908721;
    }
    EXPECT_EQ(cIPB_String(text.c_str()).GetHash(), static_cast<uint32_t>(static_cast<int32_t>(h)));
    const std::string high(200, '\x80');
    EXPECT_NE(cIPB_String(high.c_str()).GetHash(), 0u);
}

TEST(cIPB_StringTest, FormatKeepsAtMost10239Characters)
{
    // The width pads an empty text with blanks, so it sets the length of the result exactly. One
    // character over the limit answers -1, but the first 10239 are still stored.
    const struct
    {
        int width;
        int32_t answer;
        int32_t kept;
    } cases[] = {{10239, 10239, 10239}, {10240, -1, 10239}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        cIPB_String s("old");
        // A -1 does not mean the string was left alone: the old text is gone by then, so a caller
        // must not go on as if it were kept.
        EXPECT_EQ(s.Format("%*s", c.width, ""), c.answer) << c.width;
        EXPECT_EQ(s.GetLength(), c.kept) << c.width;
    }
    cIPB_String s("old");
    s.Format("%s", "");
    EXPECT_EQ(s.GetString(), nullptr) << "an empty result leaves the string null";
}

TEST(cIPB_StringTest, AppendsAndSetFromItself)
{
    cIPB_String s;
    s.Append("ab");
    s.Append('c');
    // Adding a zero character or a null text changes nothing; a stored zero would end the text
    // early for anything reading the buffer.
    s.Append('\0');
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(Text(s), "abc");
    // The added text is the string's own buffer, so it must not be released or overwritten before
    // it has been copied.
    s.Append(s);
    EXPECT_EQ(Text(s), "abcabc");
    // The source points into the middle of the buffer being replaced. Releasing that buffer before
    // copying would read freed memory.
    s.Set(s.GetString() + 3);
    EXPECT_EQ(Text(s), "abc");
    EXPECT_EQ(Text(s + cIPB_String("d")), "abcd");
    s = s;
    EXPECT_EQ(Text(s), "abc");
}

TEST(cIPB_StringTest, PathParts)
{
    using Op = bool (*)(const cIPB_String&, cIPB_String&);
    // True does not promise a part was found: GetDirectory answers true with a null output for
    // plain, and GetFileName gives dir/ back whole. Only empty sources, and GetExtension without a
    // dot, answer false here. A name ending in its dot comes back whole as the extension. In
    // a/b\c/d the directory is cut at the backslash although a slash follows. GetFileTitle drops
    // the last extension only, leaving file.tar.
    const struct
    {
        Op op;
        const char* source;
        bool answer;
        const char* out;
    } cases[] = {
        {&cIPB_String::GetExtension, "a.b.txt", true, "txt"},
        {&cIPB_String::GetExtension, ".txt", true, "txt"},
        {&cIPB_String::GetExtension, "name.", true, "name."},
        {&cIPB_String::GetExtension, "name", false, "<null>"},
        {&cIPB_String::GetDirectory, "a/b\\c/d", true, "a/b"},
        {&cIPB_String::GetDirectory, "/top", true, "<null>"},
        {&cIPB_String::GetDirectory, "plain", true, "<null>"},
        {&cIPB_String::GetDirectory, "", false, "<null>"},
        {&cIPB_String::GetFileName, "dir/sub\\file.png", true, "file.png"},
        {&cIPB_String::GetFileName, "dir/", true, "dir/"},
        {&cIPB_String::GetFileName, "", false, "<null>"},
        {&cIPB_String::GetFileTitle, "dir/file.tar.gz", true, "file.tar"},
    };
    for (const auto& c : cases)
    {
        // Old text in the output shows that it is replaced or cleared in every case, including
        // those that answer false.
        cIPB_String out("stale");
        EXPECT_EQ(c.op(cIPB_String(c.source), out), c.answer) << c.source;
        EXPECT_EQ(Text(out), c.out) << c.source;
    }
    cIPB_String dot(".hidden");
    EXPECT_TRUE(dot.RemoveExtension());
    // The dot is the first character, so nothing remains, but the buffer stays; only IsEmpty
    // tells.
    ASSERT_NE(dot.GetString(), nullptr);
    EXPECT_TRUE(dot.IsEmpty());
    EXPECT_TRUE(cIPB_String("/abs").IsAbsolutePath());
    // The root:/ mark counts anywhere in the path, not only at its start.
    EXPECT_TRUE(cIPB_String("x/root:/y").IsAbsolutePath());
    EXPECT_FALSE(cIPB_String("rel/x").IsAbsolutePath());
    EXPECT_FALSE(cIPB_String().IsAbsolutePath());
}

TEST(cIPB_StringTest, CaseChanges)
{
    cIPB_String s("MiXeD 1");
    s.ToUpper();
    EXPECT_EQ(Text(s), "MIXED 1");
    s.ToLower();
    EXPECT_EQ(Text(s), "mixed 1");
    cIPB_String none;
    // Changing the case of a null string must not touch its buffer or create one.
    none.ToUpper();
    EXPECT_EQ(none.GetString(), nullptr);
}
