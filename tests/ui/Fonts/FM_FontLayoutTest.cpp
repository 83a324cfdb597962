// Wrapping text blocks: where lines end and which take a hyphen, on a bitmap-only font whose
// glyphs have set advances, so every width is known.
#include <gtest/gtest.h>

#include <string>

#include "ui/FontTestKit.h"

using FontTest::SetAdvanceFont;

namespace
{
// Every printable ASCII character 10 wide; the space 5.
std::vector<std::pair<char32_t, float>> TenWide()
{
    std::vector<std::pair<char32_t, float>> advances;
    for (char32_t c = 33; c < 127; ++c)
        advances.emplace_back(c, 10.0f);
    advances.emplace_back(U' ', 5.0f);
    return advances;
}

// The lines as the block shows them, a hyphened one ending in '-'.
std::vector<std::string> Lines(FM_Font& font, const std::string& text, float width, bool cjk = false)
{
    // Line starts are indices into the converted text, not into the UTF-8 bytes, so the characters
    // are read back from the wide copy.
    FM_WideText wide;
    FM_ConvertText(text.c_str(), true, &wide);
    const FM_TextLines lines = font.LayOut(wide, width, cjk);
    std::vector<std::string> out;
    for (uint32_t k = 0; k < lines.Count(); ++k)
    {
        std::string line;
        // Line k ends where line k + 1 starts, so starts holds one entry more than there are
        // lines. The cast to char in the loop limits this helper to ASCII text.
        for (uint32_t i = lines.starts[k]; i < lines.starts[k + 1]; ++i)
            line += static_cast<char>(wide[i]);
        // The hyphen is only a mark beside the line and not a character of the text, so it is
        // added here to make it visible.
        if (lines.hyphen[k] != 0)
            line += '-';
        out.push_back(line);
    }
    return out;
}
} // namespace

TEST(FM_FontLayoutTest, LinesBreakAtSpacesLineFeedsAndInsideLongWords)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(TenWide());
    const struct
    {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"AB CD", 100, {"AB CD"}},
        {"AAAA BBBB", 60, {"AAAA ", "BBBB"}},
        {"A\r\nB", 100, {"A", "\r", "\nB"}},
        {"ABCDEFGHIJKLMNOP", 100, {"ABCDEFGHI-", "JKLMNOP"}},
        {"XX ABCDEFGHIJKLMNOPQRSTU", 100, {"XX ", "ABCDEFGHI-", "JKLMNOPQR-", "STU"}},
    };
    // A line ends before the character that would bring its width up to the limit: nine letters
    // make 90, and a tenth would reach 100. A word that does not fit moves to a new line before it
    // is split, so "XX " stays short. A carriage return or line feed starts a new line and stays
    // at its head.
    for (const auto& c : cases)
        EXPECT_EQ(Lines(set.font, c.text, c.width), c.lines) << c.text;
}

TEST(FM_FontLayoutTest, ABoxNoWiderThanAGlyphStillEndsWithOneCharacterALine)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(TenWide());
    // Even where nothing fits, a line takes one character; otherwise the layout would never get
    // through the text. These forced breaks carry no hyphen.
    for (float width : {10.0f, 1.0f, 0.0f, -5.0f})
    {
        const std::vector<std::string> lines = Lines(set.font, "ABC D", width);
        EXPECT_EQ(lines, (std::vector<std::string>{"A", "B", "C", " ", "D"})) << width;
    }
}

TEST(FM_FontLayoutTest, LongTextsAndManyLineFeedsGrowTheLines)
{
    FontTest::FontWorld world;
    SetAdvanceFont set(TenWide());
    const std::string longLine(10000, 'W');
    const std::vector<std::string> lines = Lines(set.font, longLine, 100);
    // Nine letters a line: 1111 full lines hold 9999 of them, and the last letter has a line of
    // its own, without a hyphen.
    ASSERT_EQ(lines.size(), 10000u / 9 + 1);
    EXPECT_EQ(lines.front(), "WWWWWWWWW-");
    EXPECT_EQ(lines.back().find('-'), std::string::npos);

    const std::string feeds(500, '\n');
    // Each of the 500 feeds starts a line after the one with A, and B shares the line of the last
    // feed.
    EXPECT_EQ(Lines(set.font, "A" + feeds + "B", 100).size(), 501u);

    // Drawn too, through the line buffers.
    set.font.boxRight = 100;
    set.font.DrawTextBlock(0, 0, nullptr, longLine.c_str(), nullptr, 0, true, {}, true);
    EXPECT_EQ(set.font.GetTextHeight(), 10.0f * static_cast<float>(lines.size()));
}

TEST(FM_FontLayoutTest, CjkTextBreaksAtAnyCharacterOutsideDigitsAndLetters)
{
    FontTest::FontWorld world;
    std::vector<std::pair<char32_t, float>> advances = TenWide();
    advances.emplace_back(U'\u3042', 10.0f);
    SetAdvanceFont set(advances);
    const std::string kana = "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"; // four U+3042
    FM_WideText wide;
    FM_ConvertText(kana.c_str(), true, &wide);
    // Two characters take 20 of the 25 and a third would make 30, so both layouts give two lines
    // of two. The hyphen's own 10 is not counted against the width; only the mark differs between
    // the modes.
    const FM_TextLines western = set.font.LayOut(wide, 25, false);
    const FM_TextLines cjk = set.font.LayOut(wide, 25, true);
    ASSERT_EQ(western.Count(), 2u);
    EXPECT_EQ(western.hyphen[0], 1) << "one long word";
    ASSERT_EQ(cjk.Count(), 2u);
    EXPECT_EQ(cjk.hyphen[0], 0) << "each character may start a line";
}
