// The debug text overlay: the stream's language parsed into the screen text, the prints, the
// font's cell grid, and a stream that is emptied by every draw.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../primitives/PrimitiveTestKit.h"
#include "DebugFontTestKit.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XS/images/XImage.h"

namespace
{
using DebugFontTest::LoadBundledFont;

// An image loader that fails for whatever name it is given, so that an overlay can be created
// without a font.
HRESULT LoadNothing(const char*, XImage** out)
{
    *out = nullptr;
    return E_FAIL;
}

struct Line
{
    std::string text;
    float x, y;
};

// Copies the screen text into plain values, pairing m_text and m_position by index. The strings
// are copied because the next Parse changes the overlay's own arrays.
std::vector<Line> Lines(const XRM_DebugText& overlay)
{
    std::vector<Line> lines;
    const XScreenText& screen = *overlay.GetScreenText();
    for (uint32_t i = 0; i < screen.m_text.GetCount(); ++i)
    {
        const XCoord2f& p = screen.m_position.GetElementsAs<XCoord2f>()[i];
        lines.push_back({static_cast<const char*>(screen.m_text.GetElementsAs<XString>()[i]), p.x, p.y});
    }
    return lines;
}

// The size check has to be fatal: it leaves this helper before the loop could index past the
// shorter list. It does not end the calling test.
void ExpectLines(const std::vector<Line>& actual, const std::vector<Line>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_EQ(actual[i].text, expected[i].text) << what << " line " << i;
        EXPECT_SAME_FLOAT(actual[i].x, expected[i].x);
        EXPECT_SAME_FLOAT(actual[i].y, expected[i].y);
    }
}

class XRM_DebugTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        overlay = XRM_DebugText::Create(XDebugFont::kImageName, LoadBundledFont);
        ASSERT_NE(overlay->GetShape(), nullptr) << "the font image the build made into the bundle";
    }
    // Puts raw bytes into the stream with an explicit length, so a test can include zero bytes and
    // incomplete markers that the print calls would not produce.
    void Write(const std::string& bytes) { overlay->GetStream()->Write(bytes.data(), bytes.size(), nullptr); }
    std::unique_ptr<XRM_DebugText> overlay;
};
} // namespace

TEST_F(XRM_DebugTextTest, PlainAndPositionedTextIsPlacedLineByLine)
{
    struct Case
    {
        const char* what;
        void (*write)(XRM_DebugText&);
        std::vector<Line> lines;
    };
    // One line height is 12, so "CD" lands at y 12. Positioned text leaves the line cursor alone:
    // after P at (100, 50), X still starts at (0, 0), and B follows A at y 12 despite P and Q in
    // between. A line of a lone "@" does not advance y, which leaves Z at 0.
    const Case cases[] = {
        {"two lines", [](XRM_DebugText& t) { t.PrintText("AB\nCD\n"); }, {{"AB", 0, 0}, {"CD", 0, 12}}},
        {"positioned, then a line at the current line's start",
         [](XRM_DebugText& t)
         {
             t.PrintAt(100, 50, "P");
             t.PrintText("X\n");
         },
         {{"P", 100, 50}, {"X", 0, 0}}},
        {"two positioned strings keep the line start",
         [](XRM_DebugText& t)
         {
             t.PrintText("A\n");
             t.PrintAt(5, 6, "P");
             t.PrintAt(7, 8, "Q");
             t.PrintText("B");
         },
         {{"A", 0, 0}, {"P", 5, 6}, {"Q", 7, 8}, {"B", 0, 12}}},
        {"at signs alone do not move the cursor", [](XRM_DebugText& t) { t.PrintText("@\nZ\n"); },
         {{"@", 0, 0}, {"Z", 0, 0}}},
        {"an empty stream", [](XRM_DebugText&) {}, {}},
    };
    for (const Case& c : cases)
    {
        // All cases share one overlay, so each relies on the Parse before it having emptied the
        // stream.
        c.write(*overlay);
        overlay->Parse();
        ExpectLines(Lines(*overlay), c.lines, c.what);
        EXPECT_EQ(overlay->GetStream()->GetSize(), 0u) << c.what;
    }
    const XScreenText& screen = *overlay->GetScreenText();
    // The last case parsed an empty stream, so a count of zero shows that Parse drops the elements
    // of earlier parses. The empty case must stay last for this to hold.
    EXPECT_EQ(screen.m_fontSize.GetCount(), 0u);
}

TEST_F(XRM_DebugTextTest, AMarkerCutShortAtTheEndIsTextAndNothingIsReadPastIt)
{
    // "@@" with fewer than eight bytes after it: no position is read beyond the stream.
    Write(std::string("ab@@xyz", 7));
    overlay->Parse();
    ExpectLines(Lines(*overlay), {{"ab@@xyz", 0, 0}}, "short marker");
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end. That byte yields no element of its own.
    Write(std::string("\0@@", 3));
    overlay->Parse();
    ExpectLines(Lines(*overlay), {{"@@", 0, 0}}, "marker at the very end");
}

TEST_F(XRM_DebugTextTest, ElementsTakeTheOverlaysColourAndLineHeight)
{
    overlay->PrintText("Q\n");
    overlay->Parse();
    const XScreenText& screen = *overlay->GetScreenText();
    ASSERT_EQ(screen.m_color.GetCount(), 1u);
    const XColor4f& colour = screen.m_color.GetElementsAs<XColor4f>()[0];
    EXPECT_SAME_FLOAT(colour.r, 1.0f);
    EXPECT_SAME_FLOAT(colour.g, 0.0f);
    EXPECT_SAME_FLOAT(colour.b, 0.5f);
    EXPECT_SAME_FLOAT(colour.a, 0.5f);
    // The font size equals the 12 units between lines in the placement test.
    EXPECT_EQ(screen.m_fontSize.GetElementsAs<uint16_t>()[0], 12);
}

TEST_F(XRM_DebugTextTest, FormattedPrintsStopAt1023CharactersAndPlainTextIsNeverAFormat)
{
    overlay->Print("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(overlay->GetStream()->GetSize(), 1023u);
    // Parse empties the stream, so the sizes checked from here on count from zero.
    overlay->Parse();
    overlay->PrintText("100% %s %n");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(overlay->GetStream()->GetData()),
                          overlay->GetStream()->GetSize()),
              "100% %s %n");
    overlay->Print("%d:%s", 7, "ok");
    // Prints append: the plain text is 10 bytes and "7:ok" adds 4, with no terminator counted for
    // either.
    EXPECT_EQ(overlay->GetStream()->GetSize(), 10u + 4u);
}

TEST_F(XRM_DebugTextTest, A256FontImageGives256CellsFromTheTopLeft)
{
    const XTexFont& font = *overlay->GetFont();
    ASSERT_EQ(font.m_charCoords.GetCount(), 256u);
    ASSERT_EQ(font.m_charSizes.GetCount(), 256u);
    const XCoord2f* coords = font.m_charCoords.GetElementsAs<XCoord2f>();
    const XVector2f* sizes = font.m_charSizes.GetElementsAs<XVector2f>();
    // The image is a grid of 16 by 16 cells, each 1/16 = 0.0625 wide and high. Codes run from the
    // top left while y is measured from the bottom: code 17 is column 1, row 1, so x is 1/16 and y
    // is 1 - 2/16 = 0.875.
    EXPECT_SAME_FLOAT(sizes[0].x, 0.0625f);
    EXPECT_SAME_FLOAT(sizes[255].y, 0.0625f);
    EXPECT_SAME_FLOAT(coords[0].x, 0.0f);
    EXPECT_SAME_FLOAT(coords[0].y, 0.9375f);
    EXPECT_SAME_FLOAT(coords[17].x, 0.0625f);
    EXPECT_SAME_FLOAT(coords[17].y, 0.875f);
    EXPECT_SAME_FLOAT(coords[255].y, 0.0f);
    EXPECT_EQ(overlay->GetShape()->m_name, XString("Debug Text"));
    EXPECT_EQ(overlay->GetShape()->m_geometry.Get(), static_cast<IXSerializable*>(overlay->GetScreenText()));
}

TEST(XRM_DebugTextFontTest, WithoutAFontTheOverlayHasNoShapeAndEveryDrawEmptiesTheStream)
{
    std::unique_ptr<XRM_DebugText> overlay = XRM_DebugText::Create("missing.tga", LoadNothing);
    EXPECT_EQ(overlay->GetShape(), nullptr);
    overlay->PrintText("lost each frame\n");
    // Without a shape the draw returns 0 and gets by with null arguments, yet it still empties the
    // stream; otherwise text would pile up frame after frame.
    EXPECT_EQ(overlay->Draw(nullptr, nullptr), 0u);
    EXPECT_EQ(overlay->GetStream()->GetSize(), 0u);
    EXPECT_EQ(overlay->GetDrawCounter(), 2u);
}

TEST(XRM_DebugTextFontTest, TheBundledFontHoldsWhiteGlyphsInTheirCellsAndNothingForSpace)
{
    XImage* image = nullptr;
    ASSERT_EQ(LoadBundledFont(XDebugFont::kImageName, &image), S_OK);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_width, XDebugFont::kImageSize);
    EXPECT_EQ(image->m_height, XDebugFont::kImageSize);
    EXPECT_EQ(image->m_format, static_cast<uint32_t>(kImageFormat_A8R8G8B8));
    const uint8_t* pixels = image->m_data->GetElementsAs<uint8_t>();
    // The image's rows are stored bottom first: cell row r (from the top) starts at row 255 - 16r.
    auto pixel = [&](uint32_t code, uint32_t x, uint32_t y)
    {
        // For 'A', code 65, the cell is row 4, column 1. Its pixel (5, 8) is in stored row 255 -
        // (64 + 8) = 183, column 16 + 5 = 21, with four bytes to a pixel.
        const uint32_t row = 255 - ((code / 16) * 16 + y);
        return pixels + (row * 256 + (code % 16) * 16 + x) * 4;
    };
    // Sums the alpha bytes of one cell. A full cell would give 256 * 255 = 65280, so the 2000
    // asked of 'A' is about eight opaque pixels.
    auto coverage = [&](uint32_t code)
    {
        uint32_t sum = 0;
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x)
                sum += pixel(code, x, y)[3];
        return sum;
    };
    EXPECT_EQ(coverage(' '), 0u);
    EXPECT_GT(coverage('A'), 2000u);
    EXPECT_GT(coverage('#'), coverage('.'));
    // 'T': the bar across the top of its cell, the stem below.
    uint32_t top = 0, bottom = 0;
    // Compares the cell's top six rows with its bottom six and leaves out the four between. A font
    // stored upside down would put the bar in the bottom sum and fail.
    for (uint32_t x = 0; x < 16; ++x)
    {
        for (uint32_t y = 0; y < 6; ++y)
            top += pixel('T', x, y)[3];
        for (uint32_t y = 10; y < 16; ++y)
            bottom += pixel('T', x, y)[3];
    }
    EXPECT_GT(top, bottom) << "the cells are upright";
    for (uint32_t c = 0; c < 3; ++c)
        EXPECT_EQ(pixel('A', 5, 8)[c], 255) << "white: the glyphs are their alpha";
    // Gives back the one reference that LoadBundledFont handed over.
    static_cast<IXSerializable*>(image)->Release();
}
