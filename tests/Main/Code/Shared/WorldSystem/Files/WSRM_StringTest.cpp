// The world system's text and its path operations: one table of (operation, input, result).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WorldSystem/Files/WSRM_String.h"

namespace
{
// What a string holds: "<null>" for no text, else the text (so "" is an allocated empty text).
std::string Held(const WSRM_String& s)
{
    // A string without a buffer and one whose buffer holds only the terminator both count as
    // empty, so the marker is what keeps the two states apart in the table. The null check must
    // come first, because building a std::string from a null pointer is undefined.
    return s.GetBuffer() != nullptr ? std::string(s.GetBuffer()) : std::string("<null>");
}

// Reduces whatever an operation does to one text and one number, so that a single loop can check
// them all. A bool answer becomes 1 or 0 and a char becomes its code: CharAt(1) on "abc" is
// expected as 'b'.
struct Outcome
{
    std::string text; // what the string (or the operation's output) holds afterwards
    int answer;       // the operation's answer, 0 when it has none
};

// One row of the table. The loop builds a string from input, passes it to operation and compares
// the returned Outcome with expected. Each row works on a string of its own, so rows can be added
// or reordered freely.
struct StringCase
{
    // Shown with a failure through SCOPED_TRACE; the rows share the same two EXPECT lines, so the
    // line number alone would not tell which row failed.
    const char* label;
    const char* input; // null: a default-made string
    // Takes the string by non-const reference so that an operation may change it in place. Plain
    // functions such as FolderOf fit here as well as lambdas.
    std::function<Outcome(WSRM_String&)> operation;
    Outcome expected;
};

// Keeps the two empty starting states apart: null gives a default-made string, which the table
// expects to have no buffer, while "" goes through the text constructor and is expected to hold an
// allocated empty text.
WSRM_String Make(const char* input)
{
    return input != nullptr ? WSRM_String(input) : WSRM_String();
}

// Reports on s itself. In a call such as Same(s, s.Replace(".", "")) the argument is evaluated
// before this body runs, so Held sees the text after the change: "./a.b" gives "/ab" with the
// answer 2. Rows that ignore an answer leave it at 0.
Outcome Same(WSRM_String& s, int answer = 0)
{
    return {Held(s), answer};
}

// Long input for the static hash test below.
const std::string k200 = std::string(200, 'x');

// The path operations that write into an out string, with what they leave there. The out
// string starts non-empty so that emptying it shows.
Outcome FolderOf(WSRM_String& s)
{
    WSRM_String out("x");
    // A backslash takes precedence here: "a\b/c.d" is expected to give "a", cut at the backslash
    // although a slash comes later. Without a backslash the last slash is the cut, so "a/b/c.d"
    // gives "a/b". With no separator at all, out ends up without a buffer.
    s.GetFolder(out);
    return {Held(out), 0};
}

Outcome FileNameOf(WSRM_String& s)
{
    WSRM_String out("x");
    // Unlike the folder, the file name starts after whichever separator comes last, of either
    // kind: both "a\b/c.d" and "a/b\c.d" give "c.d".
    s.GetFileName(out);
    return {Held(out), 0};
}

Outcome ExtensionOf(WSRM_String& s)
{
    WSRM_String out("x");
    // The extension is what follows the last dot of the whole text, folders included, so "x.y/z"
    // answers true with "y/z". Without a dot the answer is false and out is emptied.
    const bool found = s.GetExtension(out);
    return {Held(out), found};
}

// Builds a table operation for one extension. The lambda keeps the pointer and not the characters,
// so the text must live as long as the returned function; the string literals in the table do. A
// null extension may be passed, to test how it is refused.
std::function<Outcome(WSRM_String&)> WithExtension(const char* extension)
{
    return [extension](WSRM_String& s) {
        WSRM_String out("x");
        // Replaces from the last dot of the whole text, so "x.y/z" becomes "x.tco", and appends
        // when there is none, so "a/b" becomes "a/b.tco". A last dot directly before a backslash
        // is not a cut: "a.\b" becomes "a.\b.tco". An empty string or a null extension answers
        // false and empties out.
        const bool set = s.SetExtension(extension, out);
        // The type is spelled out because a lambda without a declared return type cannot deduce
        // one from a bare braced list.
        return Outcome{Held(out), set};
    };
}

// The rows fix edge cases that callers can depend on. Constructing from "" keeps an allocated
// empty text, but Set(""), copying an empty string, or replacing or trimming everything away
// leaves no buffer. An empty string does not equal the text "" but does equal a null text. The
// hash figures can be followed by hand: for "abc", 97 * 128 * 128 + 98 * 128 + 99 = 1601891. A
// byte above 0x7f counts as negative, so "\xe9" hashes to 233 - 256 = -23.
TEST(WSRM_StringTest, Operations)
{
    // clang-format off
    const StringCase cases[] = {
        // Null and allocated empty.
        {"construct empty text", "", [](WSRM_String& s) { return Same(s, s.IsEmpty()); }, {"", 1}},
        {"construct default", nullptr, [](WSRM_String& s) { return Same(s, s.IsEmpty()); }, {"<null>", 1}},
        {"set empty text", "abc",
         [](WSRM_String& s) { s.Set(""); return Same(s, s.IsEmpty()); }, {"<null>", 1}},
        {"set null", "abc", [](WSRM_String& s) { s.Set(nullptr); return Same(s); }, {"<null>", 0}},
        {"copy of allocated empty", "",
         [](WSRM_String& s) { WSRM_String copy(s); return Outcome{Held(copy), copy.IsEmpty()}; },
         {"<null>", 1}},
        {"assign self", "abc", [](WSRM_String& s) { s.Assign(s); return Same(s); }, {"abc", 0}},
        {"length", "abcd", [](WSRM_String& s) { return Same(s, s.GetLength()); }, {"abcd", 4}},
        {"length of empty", "", [](WSRM_String& s) { return Same(s, s.GetLength()); }, {"", 0}},
        {"char at", "abc", [](WSRM_String& s) { return Same(s, s.CharAt(1)); }, {"abc", 'b'}},
        {"char at of empty", nullptr, [](WSRM_String& s) { return Same(s, s.CharAt(3)); }, {"<null>", 0}},
        // Appending and inserting.
        {"append", "ab", [](WSRM_String& s) { s.Append("cd"); return Same(s); }, {"abcd", 0}},
        {"append to allocated empty", "", [](WSRM_String& s) { s.Append("cd"); return Same(s); }, {"cd", 0}},
        {"append itself", "ab", [](WSRM_String& s) { s.Append(s); return Same(s); }, {"abab", 0}},
        {"append char 0", "ab", [](WSRM_String& s) { s.AppendChar('\0'); return Same(s); }, {"ab", 0}},
        {"append char", "ab", [](WSRM_String& s) { s.AppendChar('c'); return Same(s); }, {"abc", 0}},
        {"insert inside", "ad", [](WSRM_String& s) { s.Insert(1, "bc"); return Same(s); }, {"abcd", 0}},
        {"insert at start", "cd", [](WSRM_String& s) { s.Insert(0, "ab"); return Same(s); }, {"abcd", 0}},
        {"insert past end", "ab", [](WSRM_String& s) { s.Insert(9, "cd"); return Same(s); }, {"abcd", 0}},
        {"insert into empty", nullptr, [](WSRM_String& s) { s.Insert(4, "cd"); return Same(s); }, {"cd", 0}},
        {"left", "abcd", [](WSRM_String& s) { return Outcome{Held(s.Left(2)), 0}; }, {"ab", 0}},
        {"left 0", "abcd", [](WSRM_String& s) { return Outcome{Held(s.Left(0)), 0}; }, {"<null>", 0}},
        {"left negative", "abcd", [](WSRM_String& s) { return Outcome{Held(s.Left(-1)), 0}; }, {"abcd", 0}},
        {"left past end", "abcd", [](WSRM_String& s) { return Outcome{Held(s.Left(9)), 0}; }, {"abcd", 0}},
        // Searching.
        {"find", "a.b.c", [](WSRM_String& s) { return Same(s, s.Find('.', 2)); }, {"a.b.c", 3}},
        {"find negative from", "a.b", [](WSRM_String& s) { return Same(s, s.Find('.', -5)); }, {"a.b", 1}},
        {"find from at end", "a.b", [](WSRM_String& s) { return Same(s, s.Find('a', 3)); }, {"a.b", -1}},
        {"find none", "abc", [](WSRM_String& s) { return Same(s, s.Find('z')); }, {"abc", -1}},
        {"find text", "abcabc", [](WSRM_String& s) { return Same(s, s.FindText("bc", 2)); }, {"abcabc", 4}},
        {"find text in empty", "", [](WSRM_String& s) { return Same(s, s.FindText("")); }, {"", -1}},
        {"find text from past end", "abc",
         [](WSRM_String& s) { return Same(s, s.FindText("c", 3)); }, {"abc", -1}},
        // Replacing.
        {"replace dots", "./a.b", [](WSRM_String& s) { return Same(s, s.Replace(".", "")); }, {"/ab", 2}},
        {"replace in empty", nullptr,
         [](WSRM_String& s) { return Same(s, s.Replace(".", "x")); }, {"<null>", 0}},
        {"replace non-overlapping", "aaaa", [](WSRM_String& s) { return Same(s, s.Replace("aa", "b")); },
         {"bb", 2}},
        {"replace longer", "a-b",
         [](WSRM_String& s) { return Same(s, s.Replace("-", "--+")); }, {"a--+b", 1}},
        {"replace all away", "..", [](WSRM_String& s) { return Same(s, s.Replace(".", "")); }, {"<null>", 2}},
        {"replace null text", "a.b",
         [](WSRM_String& s) { return Same(s, s.Replace(".", nullptr)); }, {"a.b", 0}},
        {"replace empty pattern", "ab",
         [](WSRM_String& s) { return Same(s, s.Replace("", "x")); }, {"ab", 0}},
        {"replace char", "a\\b\\c", [](WSRM_String& s) { return Same(s, s.ReplaceChar('\\', '/')); },
         {"a/b/c", 2}},
        // Trimming and case.
        {"trim left", " \t\r\nab ", [](WSRM_String& s) { s.TrimLeft(); return Same(s); }, {"ab ", 0}},
        {"trim left keeps vertical tab", "\vab", [](WSRM_String& s) { s.TrimLeft(); return Same(s); },
         {"\vab", 0}},
        {"trim right", " ab \t\r\n", [](WSRM_String& s) { s.TrimRight(); return Same(s); }, {" ab", 0}},
        {"trim right keeps form feed", "ab\f", [](WSRM_String& s) { s.TrimRight(); return Same(s); },
         {"ab\f", 0}},
        {"trim all away", " \t ", [](WSRM_String& s) { s.TrimRight(); return Same(s); }, {"<null>", 0}},
        {"to upper", "aZ9_\xe9", [](WSRM_String& s) { s.ToUpper(); return Same(s); }, {"AZ9_\xe9", 0}},
        {"to lower", "aZ9_\xc9", [](WSRM_String& s) { s.ToLower(); return Same(s); }, {"az9_\xc9", 0}},
        // Comparing.
        {"equals both empty", "", [](WSRM_String& s) { return Same(s, s.Equals(WSRM_String())); }, {"", 1}},
        {"equals", "ab", [](WSRM_String& s) { return Same(s, s.Equals(WSRM_String("ab"))); }, {"ab", 1}},
        {"differs", "ab", [](WSRM_String& s) { return Same(s, s.Differs(WSRM_String("aB"))); }, {"ab", 1}},
        {"empty equals empty text", "", [](WSRM_String& s) { return Same(s, s.EqualsText("")); }, {"", 0}},
        {"empty equals null", nullptr, [](WSRM_String& s) { return Same(s, s.EqualsText(nullptr)); },
         {"<null>", 1}},
        {"equals text", "ab", [](WSRM_String& s) { return Same(s, s.EqualsText("ab")); }, {"ab", 1}},
        {"empty differs from empty text", nullptr,
         [](WSRM_String& s) { return Same(s, s.DiffersFromText("")); }, {"<null>", 1}},
        {"differs from null", "ab", [](WSRM_String& s) { return Same(s, s.DiffersFromText(nullptr)); },
         {"ab", 1}},
        {"compare no case", "Data:/A",
         [](WSRM_String& s) { return Same(s, s.CompareNoCase(WSRM_String("data:/a"))); },
         {"Data:/A", 0}},
        {"compare no case both empty", "",
         [](WSRM_String& s) { return Same(s, s.CompareNoCase(WSRM_String())); }, {"", 0}},
        {"compare no case one empty", nullptr,
         [](WSRM_String& s) { return Same(s, s.CompareNoCase(WSRM_String("a")) != 0); }, {"<null>", 1}},
        {"compare no case text null", nullptr,
         [](WSRM_String& s) { return Same(s, s.CompareNoCaseText(nullptr)); }, {"<null>", 0}},
        {"compare no case text empty", nullptr,
         [](WSRM_String& s) { return Same(s, s.CompareNoCaseText("") != 0); }, {"<null>", 1}},
        {"compare no case text", "ABC", [](WSRM_String& s) { return Same(s, s.CompareNoCaseText("abc")); },
         {"ABC", 0}},
        // Hashing.
        {"hash abc", "abc", [](WSRM_String& s) { return Same(s, s.Hash()); }, {"abc", 1601891}},
        {"hash hello", "hello", [](WSRM_String& s) { return Same(s, s.Hash()); }, {"hello", -58070447}},
        {"hash one character", "A", [](WSRM_String& s) { return Same(s, s.Hash()); }, {"A", 65}},
        {"hash one byte above 0x7f", "\xe9", [](WSRM_String& s) { return Same(s, s.Hash()); }, {"\xe9", -23}},
        {"hash empty", "", [](WSRM_String& s) { return Same(s, s.Hash()); }, {"", 0}},
        // Formatting.
        {"format", nullptr, [](WSRM_String& s) { return Same(s, s.Format("%s_[%d]", "Node", 12)); },
         {"Node_[12]", 9}},
        {"format nothing", "abc", [](WSRM_String& s) { return Same(s, s.Format("%s", "")); }, {"<null>", 0}},
        {"format cut", nullptr,
         [](WSRM_String& s) { return Same(s, s.Format("%s", std::string(12000, 'q').c_str())); },
         {std::string(10239, 'q'), 10239}},
        // Paths.
        {"folder backslash first", "a\\b/c.d", FolderOf, {"a", 0}},
        {"folder slash", "a/b/c.d", FolderOf, {"a/b", 0}},
        {"folder none", "c.d", FolderOf, {"<null>", 0}},
        {"folder in place", "a/b/c.d", [](WSRM_String& s) { s.GetFolder(); return Same(s); }, {"a/b", 0}},
        {"file name later separator", "a\\b/c.d", FileNameOf, {"c.d", 0}},
        {"file name after backslash", "a/b\\c.d", FileNameOf, {"c.d", 0}},
        {"file name whole", "c.d", [](WSRM_String& s) { s.GetFileName(); return Same(s); }, {"c.d", 0}},
        {"file name of folder", "a/", [](WSRM_String& s) { s.GetFileName(); return Same(s); }, {"<null>", 0}},
        {"extension", "a.b.c", ExtensionOf, {"c", 1}},
        {"extension of folders", "x.y/z", ExtensionOf, {"y/z", 1}},
        {"extension none", "abc", ExtensionOf, {"<null>", 0}},
        {"set extension", "a/b.dds", WithExtension("tco"), {"a/b.tco", 1}},
        {"set extension none", "a/b", WithExtension("tco"), {"a/b.tco", 1}},
        {"set extension last dot of all", "x.y/z", WithExtension("tco"), {"x.tco", 1}},
        {"set extension after dot backslash", "a.\\b", WithExtension("tco"), {"a.\\b.tco", 1}},
        {"set extension of dot slash", "./a", WithExtension("tco"), {".tco", 1}},
        {"set extension of empty", "", WithExtension("tco"), {"<null>", 0}},
        {"set extension null", "a.b", WithExtension(nullptr), {"<null>", 0}},
        {"set extension in place", "themes/a.lnd",
         [](WSRM_String& s) { return Same(s, s.SetExtension("tco")); },
         {"themes/a.tco", 1}},
        {"base name", "a/b/c.tar.gz", [](WSRM_String& s) { s.GetBaseName(); return Same(s); }, {"c.tar", 0}},
        {"base name without dot", "a.d/c", [](WSRM_String& s) { s.GetBaseName(); return Same(s); }, {"c", 0}},
        {"normalise", "a\\\\b//c", [](WSRM_String& s) { s.NormaliseSeparators(); return Same(s); },
         {"a/b/c", 0}},
        {"normalise three slashes", "a///b", [](WSRM_String& s) { s.NormaliseSeparators(); return Same(s); },
         {"a//b", 0}},
        {"normalise mixed", "uidata:\\themes\\a/b",
         [](WSRM_String& s) { s.NormaliseSeparators(); return Same(s); },
         {"uidata:/themes/a/b", 0}},
        {"starts with slash", "/a", [](WSRM_String& s) { return Same(s, s.StartsWithSlash()); }, {"/a", 1}},
        {"starts with slash empty", nullptr, [](WSRM_String& s) { return Same(s, s.StartsWithSlash()); },
         {"<null>", 0}},
    };
    // clang-format on
    for (const StringCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        WSRM_String s = Make(c.input);
        // The outcome holds its own std::string copy, so the checks below do not depend on the
        // buffer of s.
        const Outcome got = c.operation(s);
        EXPECT_EQ(got.text, c.expected.text);
        // For operations without an answer this compares 0 with 0, and the text check above
        // carries the row.
        EXPECT_EQ(got.answer, c.expected.answer);
    }
}

// The static overload takes plain text and the member hashes the string's own text; both must give
// the same number, or a hash taken one way could not be compared with one taken the other way.
TEST(WSRM_StringTest, StaticHashMatchesTheMember)
{
    const char* path = "themes/china/land/hill.lnd";
    EXPECT_EQ(WSRM_String::Hash(path), WSRM_String(path).Hash());
    // A null text hashes to 0, the same as the empty string in the table above.
    EXPECT_EQ(WSRM_String::Hash(nullptr), 0);
    // A long text wraps the product at every step, which must not be a signed overflow.
    const int32_t h = WSRM_String::Hash(k200.c_str());
    // Both bounds are exclusive, as for a signed remainder of a division by 937908721. The result
    // may be negative, as the table's "hello" shows, so the lower bound needs a check of its own.
    EXPECT_GT(h, -937908721);
    EXPECT_LT(h, 937908721);
}

// Covers the copy constructor, copy assignment and move. The copies are taken first and the source
// is changed afterwards, since only a later change can reveal a shared buffer.
TEST(WSRM_StringTest, CopiesAreDeep)
{
    WSRM_String a("path/file.png");
    WSRM_String b(a);
    WSRM_String c;
    c = a;
    // If b or c shared this buffer, the backslashes would show up in their text too.
    a.ReplaceChar('/', '\\');
    EXPECT_STREQ(b.GetBuffer(), "path/file.png");
    EXPECT_STREQ(c.GetBuffer(), "path/file.png");
    // The texts are equal, so this compares addresses: the two copies must not share a buffer with
    // each other either.
    EXPECT_NE(b.GetBuffer(), c.GetBuffer());
    // Only the new string is looked at from here on; nothing is assumed about what b holds after
    // the move.
    WSRM_String moved(std::move(b));
    EXPECT_STREQ(moved.GetBuffer(), "path/file.png");
    // GetText stands in an empty text where GetBuffer would answer null, so its result can be
    // passed on as a C string.
    EXPECT_STREQ(WSRM_String().GetText(), "");
}
} // namespace

namespace
{
TEST(WSRM_StringTest, AReplacementTooLongForItsLengthIsRefused)
{
    // 4,096 matches, each growing by 2^20: the result's length, 4,096 + 2^32, wraps a 32-bit
    // length to 4,096, the buffer the whole result would have been written into.
    const std::string dots(4096, '.');
    WSRM_String s(dots.c_str());
    // Each one-character dot would become 2^20 + 1 characters, which is the growth of 2^20 per
    // match. The answer 0 means that nothing was replaced.
    EXPECT_EQ(s.Replace(".", std::string((1u << 20) + 1, 'y').c_str()), 0);
    // The refusal has to come before any character is changed, so the text is still the 4,096
    // dots.
    EXPECT_STREQ(s.GetBuffer(), dots.c_str());
    // A growth that fits still happens.
    EXPECT_EQ(s.Replace(".", "ab"), 4096);
    // Every dot became two characters: 4,096 * 2 = 8,192.
    EXPECT_EQ(s.GetLength(), 8192);
}
} // namespace
