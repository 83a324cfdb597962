// Glyphs rasterised by FreeType from the fonts of the test folder, and glyphs made from images.
#include <gtest/gtest.h>

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ui/FontTestKit.h"
#include "ui/UiLogCapture.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "ui/Fonts/FM_FontFile.h"

namespace
{
// Exercises glyphs through the whole path a caller takes: a FontWorld is started, this helper
// creates an Arial through its manager, and the font's table is asked for a glyph by code, whose
// metrics and pixels are then compared. Copying of bitmap rows is tested apart from any font, on
// hand-built FT_Bitmap buffers, and image glyphs are made from XImages filled with counted bytes.
// Where no glyph can be made, the tests expect a null result together with a logged line, so the
// log capture is set up before the request.
FM_Font* Arial(FM_FontManager& manager, uint32_t size)
{
    return manager.GetFont(manager.CreateFont("Arial", size, 0));
}
} // namespace

TEST(FM_GlyphTest, SpacesHaveTheMetricsOfAnLAndNoInk)
{
    FontTest::FontWorld world;
    FM_Font* font = Arial(world.manager, 20);
    ASSERT_NE(font, nullptr);
    const FM_Glyph* l = font->GetTable()->GetGlyph('l');
    ASSERT_NE(l, nullptr);
    for (char32_t space : {U' ', U'\u00A0'})
    {
        const FM_Glyph* glyph = font->GetTable()->GetGlyph(space);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->width, l->width);
        EXPECT_EQ(glyph->height, l->height);
        EXPECT_EQ(glyph->advance, l->advance);
        EXPECT_EQ(glyph->yOffset, l->yOffset);
        // The count of zeros must equal the buffer's size, so one inked pixel in the space fails
        // the test.
        EXPECT_EQ(std::count(glyph->pixels.begin(), glyph->pixels.end(), 0), static_cast<long>(glyph->pixels.size()));
    }
    // The l must show ink itself, or the blank spaces above would prove nothing.
    EXPECT_GT(std::count_if(l->pixels.begin(), l->pixels.end(), [](uint8_t p) { return p != 0; }), 0);
}

TEST(FM_GlyphTest, AZeroWidthCharacterHasNoGlyphAndNoWidth)
{
    FontTest::FontWorld world;
    FM_Font* font = Arial(world.manager, 20);
    ASSERT_NE(font, nullptr);
    UiLogCapture log;
    EXPECT_EQ(font->GetTable()->GetGlyph(0x200B), nullptr);
    EXPECT_TRUE(log.Has("FM_Glyph::__MakeGlyph --> Problem Initialising Glyph for Font[Arial] unicode [200b]"));
    // The bytes E2 80 8B are U+200B in UTF-8, the same code the table refused above.
    EXPECT_EQ(font->GetTextWidth("\xE2\x80\x8B", true), 0u);
    EXPECT_EQ(font->GetTextWidth("a\xE2\x80\x8B", true), font->GetTextWidth("a", true));
}

TEST(FM_GlyphTest, ACodeNoFaceHasIsDrawnAsTheWhiteRectangle)
{
    FontTest::FontWorld world;
    FM_Font* font = Arial(world.manager, 20);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->GetFallbackFace(), nullptr);
    const FM_Glyph* missing = font->GetTable()->GetGlyph(0xE7F0);
    const FM_Glyph* rectangle = font->GetTable()->GetGlyph(0x25AF);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(rectangle, nullptr);
    // A glyph index has meaning within one face, so the expected index is looked up in the
    // fallback face and not in Arial's own.
    EXPECT_EQ(missing->glyphIndex, FT_Get_Char_Index(font->GetFallbackFace(), 0x25AF));
    EXPECT_EQ(missing->pixels, rectangle->pixels);
}

TEST(FM_GlyphTest, SizesUnderFourAreRefusedAndTwoSizesShareOneFileRead)
{
    FontTest::FontWorld world;
    EXPECT_EQ(world.manager.CreateFont("Arial", 3, 0), XID());
    const XID four = world.manager.CreateFont("Arial", 4, 0);
    EXPECT_NE(four, XID());
    EXPECT_EQ(world.manager.GetFont(four)->GetPixelSize(), 4u);
    const FM_FontFile& first = FM_GetFontFile("Arial");
    ASSERT_NE(world.manager.CreateFont("Arial", 31, 0), XID());
    // Comparing addresses, not contents, shows that size 31 uses the same file record as size 4.
    EXPECT_EQ(&FM_GetFontFile("Arial"), &first);
    EXPECT_GT(first.size, 0u);
    // The hash starts at 5381 and, for each character, multiplies by 33 and then XORs. For "ab":
    // 5381 * 33 = 177573, XOR 97 gives 177604, times 33 is 5860932, XOR 98 gives 5860902.
    EXPECT_EQ(FM_FontFile::HashName("ab"), ((5381ull * 33) ^ 'a') * 33 ^ 'b');
}

TEST(FM_GlyphTest, BitmapRowsAreReadByTheirPitch)
{
    // Three rows of five, each padded to eight bytes; row r holds r + 1 after its padding 0xEE.
    std::vector<uint8_t> padded(24, 0xEE);
    for (uint32_t r = 0; r < 3; ++r)
        std::fill(padded.begin() + r * 8, padded.begin() + r * 8 + 5, static_cast<uint8_t>(r + 1));
    // Stored bottom-up: the buffer starts with the last row.
    std::vector<uint8_t> bottomUp;
    for (int r = 2; r >= 0; --r)
        bottomUp.insert(bottomUp.end(), padded.begin() + r * 8, padded.begin() + r * 8 + 8);
    // Both layouts must come out top row first and tightly packed; a 0xEE here would mean that
    // padding was copied.
    const std::vector<uint8_t> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    for (auto& [buffer, pitch] : {std::pair{&padded, 8}, std::pair{&bottomUp, -8}})
    {
        FT_Bitmap bitmap{};
        bitmap.rows = 3;
        bitmap.width = 5;
        // With a pitch of -8 the top row lies last in the buffer, at byte 2 * 8 = 16, and each
        // following row is 8 bytes earlier.
        bitmap.pitch = pitch;
        bitmap.buffer = buffer->data();
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        std::vector<uint8_t> out;
        FM_Glyph::CopyRows(bitmap, &out);
        EXPECT_EQ(out, expected) << pitch;
    }
}

TEST(FM_GlyphTest, ARenderedGlyphKeepsItsRowsInOrder)
{
    FontTest::FontWorld world;
    FM_Font* font = Arial(world.manager, 24);
    ASSERT_NE(font, nullptr);
    const FM_Glyph* glyph = font->GetTable()->GetGlyph('F');
    ASSERT_NE(glyph, nullptr);
    // The F's top row is its bar, full across; its bottom row is the stem alone.
    const uint32_t w = static_cast<uint32_t>(glyph->width);
    const uint32_t h = static_cast<uint32_t>(glyph->height);
    // Counts the pixels above half coverage, so faint antialiased edges do not weigh in. Rows have
    // no padding: with w = 12, row 2 is pixels 24 to 35.
    const auto inked = [&](uint32_t row) {
        return std::count_if(glyph->pixels.begin() + row * w, glyph->pixels.begin() + (row + 1) * w,
                             [](uint8_t p) { return p > 128; });
    };
    EXPECT_GT(inked(0), inked(h - 1));
    EXPECT_EQ(glyph->pixels.size(), static_cast<size_t>(w) * h);
}

TEST(FM_GlyphTest, ImageGlyphsTakeThirtyTwoAndTwentyFourBitImages)
{
    FontTest::FontWorld world;
    FontTest::SetAdvanceFont set({});
    const struct
    {
        uint32_t format;
        uint32_t bytes;
        bool made;
    } cases[] = {
        {kImageFormat_A8R8G8B8, 4, true},
        {kImageFormat_R8G8B8, 3, true},
        {kImageFormat_A8, 1, false},
    };
    UiLogCapture log;
    for (const auto& c : cases)
    {
        HuxPtr<XImage> image;
        image.Attach(XSNew<XImage>());
        image->m_width = 3;
        image->m_height = 2;
        image->m_format = c.format;
        // Size and format are set before this call because the layout of the pixel data follows
        // from them; the bytes are written afterwards.
        XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData);
        uint8_t* data = const_cast<uint8_t*>(image->m_data.GetElementsAs<uint8_t>());
        // The bytes count up from 1, so a value in the glyph tells which source byte it came from.
        for (uint32_t i = 0; i < 6 * c.bytes; ++i)
            data[i] = static_cast<uint8_t>(i + 1);
        FM_Glyph* glyph = set.font.GetTable()->MakeGlyphFromImage(0xE100, image);
        ASSERT_EQ(glyph != nullptr, c.made) << c.format;
        if (glyph == nullptr)
        {
            EXPECT_TRUE(log.Has("FM_Glyph::__MakeGlyph --> Problem making glyph for unicode [e100] from XImage"));
            continue;
        }
        EXPECT_EQ(glyph->kind, 2);
        EXPECT_EQ(glyph->advance, 2.0f);
        // Both formats end as four bytes a pixel: 3 * 2 * 4 = 24, though the 24-bit image holds
        // just 18 bytes.
        ASSERT_EQ(glyph->pixels.size(), 24u);
        // Byte 3 is the first pixel's alpha: copied from the fourth source byte in the 32-bit
        // image, filled in as opaque 255 for the 24-bit one.
        EXPECT_EQ(glyph->pixels[3], c.bytes == 4 ? 4 : 255);
        EXPECT_EQ(glyph->pixels[4], c.bytes == 4 ? 5 : 4) << "the second pixel starts at its own bytes";
    }
}
