// The line script: which characters begin a line, comments, line ends, long lines, the
// warnings; and the UTF-8 and wide text conversions on broken input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ios/TempDir.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_Script.h"

namespace
{
// ParseBuffer takes a writable heap buffer, and no test deletes the copy after handing it over. It
// is made with new[] and includes the terminating zero, which is how the parser, given no length,
// can find the end.
char* Owned(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Reads GetString without a null check. That holds because blank and comment-only lines are not
// stored, so a stored line has at least one character.
std::vector<std::string> Lines(const cIPB_Script& script)
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < script.GetLineCount(); ++i)
        lines.push_back(script.GetLine(i)->m_Text.GetString());
    return lines;
}

// Uses a new script for each text, since a script adds new lines to those it already holds.
std::vector<std::string> Parsed(const std::string& text)
{
    cIPB_Script script;
    EXPECT_TRUE(script.ParseBuffer(Owned(text)));
    EXPECT_TRUE(script.IsLoaded());
    return Lines(script);
}

using Texts = std::vector<std::string>;
} // namespace

TEST(cIPB_ScriptTest, LinesAreCutFromTheirFirstUsableCharacter)
{
    // Blanks, a quote, #, ~, ?, ;, a backquote and the byte 0x80 are skipped only while looking
    // for the start of a line; once it has begun they stay, so "quoted "text" loses just its first
    // quote. Two slashes end the line but the blanks before them are kept, giving "a " in the
    // first case, while a single slash is ordinary text. The carriage return is dropped, and a
    // last line without a line end still counts.
    const struct
    {
        const char* text;
        Texts lines;
    } cases[] = {
        {"a // comment\n", {"a "}},
        {"a// comment\n", {"a"}},
        {"\n   \n// only a comment\n", {}},
        {"  a  \n", {"a  "}},
        {"\"quoted \"text\"\n", {"quoted \"text\""}},
        {"# heading\n", {"heading"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a/b/c\n", {"a/b/c"}},
        {"x//\ny\n", {"x", "y"}},
        {"~?;`\x80z\n", {"z"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.lines) << c.text;
}

TEST(cIPB_ScriptTest, ALineKeepsItsFirst2047Characters)
{
    const std::string longLine(5000, 'L');
    // The 2953 characters past the limit are dropped, not carried into a second line: the next
    // stored line is the next one in the text.
    EXPECT_EQ(Parsed(longLine + "\nnext\n"), (Texts{longLine.substr(0, 2047), "next"}));
    EXPECT_EQ(Parsed(std::string(2047, 'k')), (Texts{std::string(2047, 'k')}));
}

TEST(cIPB_ScriptTest, WarningsAndTwoLoadsAppended)
{
    XDefaultIOSStorage::Install();
    TempDir folder;
    folder.Write("one.txt", "first\r\nsecond\r\n");
    folder.Write("two.txt", "third");
    folder.Write("empty.txt", "");
    UiLogCapture log;
    cIPB_Script script;
    EXPECT_TRUE(script.Load(folder.File("one.txt").c_str()));
    EXPECT_TRUE(script.Load(folder.File("two.txt").c_str()));
    // The second Load adds to the first one's lines. The last file has no line end, and its line
    // is still stored.
    EXPECT_EQ(Lines(script), (Texts{"first", "second", "third"}));
    EXPECT_TRUE(log.Lines().empty());

    cIPB_Script other;
    const std::string missing = folder.File("missing.txt");
    const std::string empty = folder.File("empty.txt");
    EXPECT_FALSE(other.Load(""));
    EXPECT_FALSE(other.Load(nullptr));
    EXPECT_FALSE(other.Load(missing.c_str()));
    EXPECT_FALSE(other.ParseBuffer(nullptr));
    // None of the four failed calls marks the script as loaded.
    EXPECT_FALSE(other.IsLoaded());
    // The warnings are compared in the order of the calls above; a null name prints the same empty
    // brackets as an empty one.
    EXPECT_EQ(log.Lines(), (Texts{UiLogCapture::Warning("Bad Inputs Parsing Script []"),
                                  UiLogCapture::Warning("Bad Inputs Parsing Script []"),
                                  UiLogCapture::Warning("Cannot Load script file [" + missing + "]"),
                                  UiLogCapture::Warning("NULL Pointer parsing Buffer")}));
    // An empty file reads as nothing at all: the whole-file read reports it and the load fails.
    log.Clear();
    EXPECT_FALSE(other.Load(empty.c_str()));
    EXPECT_EQ(log.Lines(), (Texts{UiLogCapture::Warning("Problem Reading File [" + empty + "]"),
                                  UiLogCapture::Warning("Cannot Load script file [" + empty + "]")}));
    EXPECT_EQ(other.GetLineCount(), 0u);
}

TEST(cIPB_ScriptTest, SkipToTokenStopsAtALineStart)
{
    const char data[] = "  // note\n\t;x";
    uint32_t position = 0;
    cIPB_Script::SkipToToken(data, &position, sizeof(data) - 1);
    // Traced: two blanks, the comment from 2 to its line end at 9, the tab at 10 and the semicolon
    // at 11 are passed, which leaves the x at 12.
    EXPECT_EQ(position, 12u);
    position = 0;
    cIPB_Script::SkipToToken("   ", &position, 3);
    // With nothing usable left, the position stops at the length, so a caller must compare the two
    // before reading a character there.
    EXPECT_EQ(position, 3u);
}

TEST(cIPB_ScriptTest, ToLowerText)
{
    char text[] = "MiXeD-9";
    // The text is changed in place and the same pointer comes back, so it must be a writable array
    // and not a literal. Null passes straight through.
    EXPECT_EQ(cIPB_ToLowerText(text), text);
    EXPECT_STREQ(text, "mixed-9");
    EXPECT_EQ(cIPB_ToLowerText(nullptr), nullptr);
}

TEST(cIPB_ScriptTest, Utf8DecodesToUtf16Units)
{
    std::wstring wide(L"stale");
    // The count is in UTF-16 units, not characters: a, 0xE9 and 0x20AC take one each and U+1F600
    // takes two. 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give 0xD83D and lower ten
    // 0xDE00. The old text is replaced, not added to.
    EXPECT_EQ(cIPB_UTF8ToWide("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", &wide, true), 5u);
    EXPECT_EQ(wide, (std::wstring{L'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(cIPB_UTF8ToWide("\xC3\xA9", &wide, false), 2u) << "without decoding, a unit a byte";
    EXPECT_EQ(wide, (std::wstring{0xC3, 0xA9}));
    EXPECT_EQ(cIPB_UTF8ToWide(nullptr, &wide, true), 0u);
    EXPECT_TRUE(wide.empty());
}

// Each broken sequence gives one U+FFFD and the text after it reads on.
TEST(cIPB_ScriptTest, BrokenUtf8GivesTheReplacementCharacter)
{
    // The replacement stands for the whole broken sequence, not for each byte: C0 AF gives one,
    // while FF FE gives two because neither byte can lead. A byte that breaks a sequence off is
    // not consumed with it, which is why the x after a lone C3 survives.
    const struct
    {
        const char* text;
        std::wstring wide;
    } cases[] = {
        {"\x80x", {0xFFFD, L'x'}},              // a continuation byte alone
        {"\xC3x", {0xFFFD, L'x'}},              // cut before its continuation
        {"\xE2\x82", {0xFFFD}},                 // cut by the end of the text
        {"\xC0\xAFx", {0xFFFD, L'x'}},          // overlong slash
        {"\xED\xA0\x80x", {0xFFFD, L'x'}},      // an encoded surrogate
        {"\xF4\x90\x80\x80x", {0xFFFD, L'x'}},  // past U+10FFFF
        {"\xFF\xFEx", {0xFFFD, 0xFFFD, L'x'}},  // bytes that lead nothing
        {"\xF0\x9F\x98x", {0xFFFD, L'x'}},      // four bytes cut at three
    };
    for (const auto& c : cases)
    {
        std::wstring wide;
        EXPECT_EQ(cIPB_UTF8ToWide(c.text, &wide, true), c.wide.size()) << c.text;
        EXPECT_EQ(wide, c.wide) << c.text;
    }
}

TEST(cIPB_ScriptTest, WideEncodesToUtf8)
{
    // These cases need a 32-bit wchar_t, as on iOS: 0x1F600 would not fit in 16 bits. Surrogate
    // halves are joined as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, so a pair and the whole code
    // point give the same four bytes. EF BF BD is U+FFFD in UTF-8.
    const struct
    {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"a", "a"},
        {{0xE9, 0x20AC}, "\xC3\xA9\xE2\x82\xAC"},
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},                     // a pair joined
        {{0x1F600}, "\xF0\x9F\x98\x80"},                            // a code point whole
        {{0xDE00, L'x'}, "\xEF\xBF\xBDx"},                          // a low half alone
        {{0xD83D}, "\xEF\xBF\xBD"},                                 // a high half alone
        {{static_cast<wchar_t>(0x110000), L'x'}, "\xEF\xBF\xBDx"},  // past U+10FFFF
        {{static_cast<wchar_t>(-1)}, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
    {
        std::string out("stale");
        // The answer counts bytes, so a joined pair counts four.
        EXPECT_EQ(cIPB_WideToUTF8(c.wide.c_str(), &out), c.utf8.size());
        EXPECT_EQ(out, c.utf8);
    }
    std::string out("stale");
    EXPECT_EQ(cIPB_WideToUTF8(L"", &out), 0u);
    EXPECT_TRUE(out.empty());
    std::wstring back;
    // Decoding gives two units here, and encoding must join them again; taken one by one they
    // would come out as two replacement characters.
    cIPB_UTF8ToWide("\xF0\x9F\x98\x80", &back, true);
    cIPB_WideToUTF8(back.c_str(), &out);
    EXPECT_EQ(out, "\xF0\x9F\x98\x80") << "the round trip";
}
