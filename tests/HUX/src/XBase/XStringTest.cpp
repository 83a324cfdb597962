/*
 * Checks a string whose copies share one reference-counted block until one of them is changed.
 * Each block records its length in bytes and a capacity that includes the terminator, and empty
 * strings share a single static block. The tests look at the block behind the text as well as the
 * text itself, so they pin when a block is shared, reused or replaced, what happens when a string
 * is changed from its own text, and which calls count bytes and which count UTF-8 characters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/XString.h"

namespace
{
XStringRep* EmptyRep() { return &g_HuxEmptyRep.header; }

TEST(XString, EmptyStringsShareTheStaticRepresentation)
{
    // The static block may already be held elsewhere, by HuxEmptyString for one, so the test
    // compares against the count it starts with.
    const uint32_t before = EmptyRep()->GetRefCount();
    {
        XString a;
        XString b("");
        XString c(static_cast<const char*>(nullptr));
        XString d("x");
        // d had a block of its own; assigning empty text drops it and joins the static one, which
        // makes d the fourth holder.
        d = "";
        for (const XString* s : {&a, &b, &c, &d})
        {
            EXPECT_EQ(s->GetRep(), EmptyRep());
            EXPECT_EQ(s->GetLength(), 0u);
            EXPECT_STREQ(*s, "");
        }
        EXPECT_EQ(HuxEmptyString.GetRep(), EmptyRep());
        EXPECT_EQ(EmptyRep()->GetRefCount(), before + 4);
    }
    EXPECT_EQ(EmptyRep()->GetRefCount(), before);
}

TEST(XString, ConstructionFromTextIsExact)
{
    XString s("hello");
    EXPECT_EQ(s.GetLength(), 5u);
    // Five bytes and the terminator.
    EXPECT_EQ(s.GetRep()->capacity, 6u);
    EXPECT_EQ(s.GetRep()->refCount, 1u);
    EXPECT_STREQ(s, "hello");
}

TEST(XString, NumbersFormatLikePrintf)
{
    EXPECT_STREQ(XString(LONG_MIN), "-9223372036854775808");
    // Nineteen digits and the sign, with a 64-bit long.
    EXPECT_EQ(XString(LONG_MIN).GetLength(), 20u);
    EXPECT_STREQ(XString(1.5), "1.500000");
    EXPECT_STREQ(XString(42), "42");
    // 309 digits before the point, then the point and six decimals. A small fixed buffer would not
    // hold this.
    EXPECT_EQ(XString(1.0e308).GetLength(), 309u + 7u);
}

TEST(XString, CopiesShareAndWritesDetach)
{
    XString a("abc");
    XString b;
    b = a;
    EXPECT_EQ(a.GetRep(), b.GetRep());
    EXPECT_EQ(a.GetRep()->refCount, 2u);

    // The block is shared with a, so b moves to a new one of exactly 4 + 1 bytes and a becomes
    // sole owner of the old one.
    b += 'd';
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "abcd");
    EXPECT_NE(a.GetRep(), b.GetRep());
    EXPECT_EQ(a.GetRep()->refCount, 1u);
    EXPECT_EQ(b.GetRep()->capacity, 5u);

    // Releasing the old block before taking the new reference would free the text here, since both
    // are the same block with one holder.
    a = a;
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(a.GetRep()->refCount, 1u);
}

TEST(XString, AppendReusesRoomAndOtherwiseGrowsExactly)
{
    XString s("abcdef");
    // An unshared string is cut in place, so the 7-byte capacity remains. "abcd" needs 5 and fits;
    // ten characters need 11 and force a new block.
    s.Truncate(2);
    EXPECT_STREQ(s, "ab");
    EXPECT_EQ(s.GetRep()->capacity, 7u);
    s += "cd";
    EXPECT_EQ(s.GetRep()->capacity, 7u);
    s += "efghij";
    EXPECT_STREQ(s, "abcdefghij");
    EXPECT_EQ(s.GetRep()->capacity, 11u);
    // Neither a zero byte nor a null pointer adds anything.
    s += '\0';
    s += static_cast<const char*>(nullptr);
    EXPECT_EQ(s.GetLength(), 10u);
}

// Built byte by byte and piece by piece, past several of its blocks' room: after every append
// the capacity is exactly the content's length + 1, whatever room the block has beyond it.
TEST(XString, BuildingAStringKeepsEveryCapacityExact)
{
    XString bytes;
    XString pieces;
    std::string expected;
    for (int i = 0; i < 600; ++i)
    {
        const char c = static_cast<char>('a' + i % 26);
        bytes += c;
        pieces += i % 3 == 0 ? "xyz" : "q";
        expected += c;
        ASSERT_EQ(bytes.GetLength(), expected.size());
        ASSERT_EQ(bytes.GetRep()->capacity, bytes.GetLength() + 1);
        ASSERT_EQ(pieces.GetRep()->capacity, pieces.GetLength() + 1);
        ASSERT_EQ(static_cast<const char*>(bytes)[bytes.GetLength()], '\0');
    }
    EXPECT_EQ(std::string(bytes), expected);
    // Of the 600 steps, 200 are multiples of 3 and add three bytes; the other 400 add one.
    EXPECT_EQ(pieces.GetLength(), 200u * 3u + 400u);
}

// A string shared halfway through being built: the holder of the copy keeps its text, and
// either side's next append gives it an exact block of its own.
TEST(XString, SharingAStringBeingBuiltDetachesBothWays)
{
    XString built;
    for (int i = 0; i < 30; ++i)
        built += 'b';
    XString copy(built);
    // copy still holds the block, so the append must leave it alone: built gets 31 + 1 bytes and
    // copy ends as the only holder.
    built += 'c';
    EXPECT_EQ(std::string(copy), std::string(30, 'b'));
    EXPECT_EQ(copy.GetRep()->refCount, 1u);
    EXPECT_EQ(built.GetRep()->capacity, 32u);

    XString again(copy);
    again += "dd";
    EXPECT_EQ(std::string(again), std::string(30, 'b') + "dd");
    EXPECT_EQ(again.GetRep()->capacity, 33u);
    EXPECT_EQ(std::string(copy), std::string(30, 'b'));
    EXPECT_EQ(std::string(built), std::string(30, 'b') + "c");
}

// Text taken from the string itself while it grows out of one block into the next.
TEST(XString, AppendingItsOwnTailAcrossBlocksKeepsTheBytes)
{
    XString s;
    s += "0123456789";
    std::string expected = "0123456789";
    for (int i = 0; i < 8; ++i)
    {
        const char* tail = static_cast<const char*>(s) + s.GetLength() - 5;
        // Saved before the append, because tail points into s and may dangle once s moves to
        // another block.
        const std::string tailText(tail);
        s += tail;
        expected += tailText;
        ASSERT_EQ(std::string(s), expected);
        ASSERT_EQ(s.GetRep()->capacity, s.GetLength() + 1);
    }
}

// Assigning text as long as the room of a grown block, and longer, stays exact too.
TEST(XString, AssignmentIntoAGrownBlockIsExact)
{
    XString s;
    for (int i = 0; i < 100; ++i)
        s += 'x';
    s = "short";
    EXPECT_EQ(s.GetRep()->capacity, 101u); // the block is reused and keeps its capacity
    s = std::string(150, 'y').c_str();
    // 150 bytes and the terminator no longer fit in 101, so a new block of exact size replaces the
    // old one.
    EXPECT_EQ(s.GetRep()->capacity, 151u);
    s.Truncate(3);
    s += "zz";
    EXPECT_STREQ(s, "yyyzz");
    EXPECT_EQ(s.GetRep()->capacity, 151u);
}

TEST(XString, AppendOfItsOwnTextSurvivesReallocation)
{
    XString s("abcdefgh");
    s += s;
    EXPECT_STREQ(s, "abcdefghabcdefgh");
    // Sixteen characters, so offset 12 is the last four, "efgh". The old block must stay readable
    // until they are copied.
    s += static_cast<const char*>(s) + 12;
    EXPECT_STREQ(s, "abcdefghabcdefghefgh");
    s = static_cast<const char*>(s) + 8; // assignment from inside the block overlaps
    EXPECT_STREQ(s, "abcdefghefgh");
}

TEST(XString, ChangesOnASharedStringSizeFromTheOldLength)
{
    XString a("Hello World");
    XString b(a);
    b.Truncate(5);
    EXPECT_STREQ(b, "Hello");
    // Detaching sizes the new block from the old length, 11 + 1, not from the 5 characters kept.
    EXPECT_EQ(b.GetRep()->capacity, 12u);
    EXPECT_STREQ(a, "Hello World");

    XString c(a);
    c.MakeUpper();
    EXPECT_STREQ(c, "HELLO WORLD");
    c.MakeLower();
    EXPECT_STREQ(c, "hello world");
    EXPECT_STREQ(a, "Hello World");
}

TEST(XString, CaseChangesLeaveHighBytesAlone)
{
    XString s("\xC3\xA9t\xC3\xA9");
    // Only the plain 't' changes. Altering a byte of the two-byte accented letters would break
    // their encoding.
    s.MakeUpper();
    EXPECT_STREQ(s, "\xC3\xA9T\xC3\xA9");
}

TEST(XString, FormatCutsAt1023Bytes)
{
    const std::string text(2000, 'x');
    XString s;
    s.Format("%s", text.c_str());
    EXPECT_EQ(s.GetLength(), 1023u);
    EXPECT_EQ(std::string(s), text.substr(0, 1023));

    s.Format("%d-%s", 7, "ab");
    EXPECT_STREQ(s, "7-ab");
    s.AppendFormat("/%03d", 5);
    EXPECT_STREQ(s, "7-ab/005");
    s.Format("%s", "");
    // A result without text goes back to the shared empty block.
    EXPECT_EQ(s.GetRep(), EmptyRep());
}

TEST(XString, SearchAnswersByteIndices)
{
    const XString s("h\xE2\x82\xAC-abc-abc");
    // The euro sign fills bytes 1 to 3, so '-' is at 4 and "abc" at 5 and 9.
    EXPECT_EQ(s.Find("abc"), 5);
    EXPECT_EQ(s.Find("abc", 6), 9);
    EXPECT_EQ(s.Find("zzz"), -1);
    EXPECT_EQ(s.FindChar('-'), 4);
    EXPECT_EQ(s.FindChar('-', 5), 8);
    EXPECT_EQ(s.FindChar('q'), -1);
    // A start past the end is simply no match.
    EXPECT_EQ(s.Find("a", 100), -1);
}

TEST(XString, ComparisonsAreBytewise)
{
    const XString a("abc"), b("abd");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a == "abc");
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a != b);
    EXPECT_LT(a.Compare("abd"), 0);
    // Null is accepted and orders before any text here.
    EXPECT_GT(a.Compare(nullptr), 0);
}

TEST(XString, ReplaceDoesNotRescanInsertedText)
{
    struct Case
    {
        const char* text;
        const char* find;
        const char* with;
        const char* all;
        const char* first;
    };
    // In the first case the two pairs of "aaaa" each become "a", giving "aa"; scanning the result
    // again would shrink it further. An empty replacement deletes, and an empty search text
    // changes nothing.
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa", "aaa"},
        {"a.b.c", ".", "::", "a::b::c", "a::b.c"},
        {"abc", "x", "y", "abc", "abc"},
        {"abab", "ab", "", "", "ab"},
        {"abc", "", "y", "abc", "abc"},
    };
    for (const Case& c : cases)
    {
        XString all(c.text), first(c.text);
        all.Replace(c.find, c.with);
        first.ReplaceFirst(c.find, c.with);
        EXPECT_STREQ(all, c.all) << c.text << " / " << c.find;
        EXPECT_STREQ(first, c.first) << c.text << " / " << c.find;
    }
}

// 'h€llo': the euro sign is the three bytes E2 82 AC.
const char kEuroText[] = "h\xE2\x82\xACllo";

TEST(XString, Utf8CharactersCountByLeadBytes)
{
    XString s(kEuroText);
    EXPECT_EQ(s.GetLength(), 7u);
    // Of the 7 bytes, 82 and AC only continue the euro sign, so 5 characters remain.
    EXPECT_EQ(s.GetCharCount(), 5u);
    EXPECT_EQ(XString().GetCharCount(), 0u);

    EXPECT_STREQ(s.MidChars(1, 1), "\xE2\x82\xAC");
    EXPECT_STREQ(s.MidChars(3, 10), "lo");
    // A start equal to the character count is past the last one and gives the empty string.
    EXPECT_EQ(s.MidChars(5, 1).GetRep(), EmptyRep());

    XString t(s);
    t.TruncateChars(2);
    EXPECT_STREQ(t, "h\xE2\x82\xAC");
    t.TruncateChars(9);
    EXPECT_EQ(t.GetLength(), 4u);
}

// Peer text may be malformed: the cut keeps whole code points and stops before a broken one.
TEST(XString, TruncateCharsKeepsWholeCodePointsAndStopsAtAMalformedOne)
{
    struct Case
    {
        const char* text;
        uint32_t n;
        const char* kept;
    };
    // In the third case four code points of 1, 2, 3 and 4 bytes are kept and the z goes. A
    // malformed sequence ends the text even when fewer than n characters were kept. Where "b"
    // stands in a separate literal, it is because b is a hex digit and would otherwise join the
    // escape before it.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"ab", 5, "ab"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 4, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xC3\xA9\xE2\x82\xAC", 2, "a\xC3\xA9"},
        // A lead byte whose sequence is cut short, and a stray continuation byte.
        {"ab\xE2\x82z", 4, "ab"},
        {"ab\x82z", 4, "ab"},
        // A sequence running past the end of the text.
        {"ab\xF0\x9F", 9, "ab"},
        // Overlong and surrogate forms.
        {"a\xC0\xAF" "b", 3, "a"},
        {"a\xED\xA0\x80" "b", 3, "a"},
        {"\xF5\x80\x80\x80", 1, ""},
        {"abc", 0, ""},
    };
    for (const Case& c : cases)
    {
        XString s(c.text);
        s.TruncateChars(c.n);
        EXPECT_STREQ(s, c.kept) << c.text << " " << c.n;
    }
}

TEST(XString, AssignPiecesOfAStringIncludingItself)
{
    const XString source(kEuroText);
    XString s;
    // Four bytes here but two characters two calls further down: both cover the h and the
    // three-byte euro sign.
    s.AssignLeft(source, 4);
    EXPECT_STREQ(s, "h\xE2\x82\xAC");
    s.AssignRight(source, 100);
    EXPECT_STREQ(s, kEuroText);
    s.AssignLeftChars(source, 2);
    EXPECT_STREQ(s, "h\xE2\x82\xAC");
    s.AssignRightChars(source, 4);
    EXPECT_STREQ(s, "\xE2\x82\xAC" "llo");

    XString self(kEuroText);
    // Source and target are one string, so the piece is read from the very block that is being
    // replaced or overwritten.
    self.AssignRightChars(self, 3);
    EXPECT_STREQ(self, "llo");
    self.AssignLeft(self, 2);
    EXPECT_STREQ(self, "ll");
    self.AssignRight(self, 0);
    EXPECT_EQ(self.GetRep(), EmptyRep());
}

TEST(XString, SubstringsClampToTheText)
{
    const XString s("abcdef");
    EXPECT_STREQ(s.Left(2), "ab");
    EXPECT_STREQ(s.Right(2), "ef");
    EXPECT_STREQ(s.Mid(2, 3), "cde");
    EXPECT_STREQ(s.Left(99), "abcdef");
    EXPECT_STREQ(s.Mid(4, 99), "ef");
    // A start at the end is allowed and gives the shared empty block, not a new one.
    EXPECT_EQ(s.Mid(6, 1).GetRep(), EmptyRep());
    EXPECT_EQ(s.Right(0).GetRep(), EmptyRep());
    EXPECT_EQ(XString().Left(3).GetRep(), EmptyRep());
}

TEST(XString, AssignWideEncodesLow16Bits)
{
    const wchar_t wide[] = {0x41, 0xE9, 0x20AC, 0};
    XString s;
    s.AssignWide(wide);
    // The three characters take 1, 2 and 3 bytes in UTF-8.
    EXPECT_EQ(s.GetLength(), 6u);
    EXPECT_EQ(s.GetRep()->capacity, 7u);
    // Seven bytes are compared so that the terminator is checked too.
    EXPECT_EQ(std::memcmp(static_cast<const char*>(s), "\x41\xC3\xA9\xE2\x82\xAC", 7), 0);
    s.AssignWide(nullptr);
    EXPECT_EQ(s.GetRep(), EmptyRep());
}

TEST(XString, SplitSkipsEmptyPieces)
{
    std::vector<std::string> list;
    XString(",a,,b,").Split(',', &list);
    // Leading, doubled and trailing separators give no piece.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    XString("one").Split(',', &list);
    EXPECT_EQ(list.back(), "one");
    // A null list is accepted.
    XString("x").Split(',', nullptr);
}

TEST(XString, GetBufferSetLengthGivesAFreshBlock)
{
    XString a("shared");
    XString b(a);
    // b leaves the block it shares with a. Only three bytes are written through the pointer, and
    // the comparison after it relies on the terminator already being in place.
    char* out = b.GetBufferSetLength(3);
    std::memcpy(out, "xyz", 3);
    EXPECT_STREQ(b, "xyz");
    EXPECT_EQ(b.GetRep()->capacity, 4u);
    EXPECT_STREQ(a, "shared");
    EXPECT_EQ(a.GetRep()->refCount, 1u);
}

TEST(XString, ConcatenationLeavesOperandsAlone)
{
    const XString a("foo"), b("bar");
    const XString c = a + b;
    EXPECT_STREQ(c, "foobar");
    // The sum is a new string, so appending to it cannot reach a's block.
    EXPECT_STREQ(a + "/x", "foo/x");
    EXPECT_STREQ(a, "foo");
}

TEST(XString, MovedFromStringIsEmpty)
{
    XString a("moved");
    XString b(std::move(a));
    EXPECT_STREQ(b, "moved");
    EXPECT_EQ(a.GetRep(), EmptyRep()); // NOLINT: reading a moved-from string is defined here
    // A moved-from string can be assigned again, here taking the same text back.
    a = std::move(b);
    EXPECT_STREQ(a, "moved");
}
} // namespace
