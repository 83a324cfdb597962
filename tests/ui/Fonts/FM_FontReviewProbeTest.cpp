// Probes of the font manager at its edges: a glyph replaced while a record of the frame still
// points into it, and special-character images whose headers lie about their size.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "ui/FontTestKit.h"
#include "ui/UiLogCapture.h"

namespace
{
// The font's image of E010 drawn into layer 0: the record that points into the glyph.
const XPrimitive* DrawE010(FontTest::FontWorld& world, FM_Font* font)
{
    const float white[4] = {1, 1, 1, 1};
    font->DrawText(0, 0, "\xEE\x80\x90", white, true, 0, 0);
    const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(0);
    return drawn.size() == 1 ? drawn[0] : nullptr;
}
} // namespace

// The records of a frame read their glyph's texture and rectangle when the layer is flushed:
// loading a font's images again in the same frame must leave what they point at alive, and
// the record then reads the new image's place.
TEST(FM_FontReviewProbeTest, ImagesLoadedAgainKeepTheGlyphsTheFramesRecordsPointAt)
{
    FontTest::FontWorld world;
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Arial", 20, 0));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->LoadSpecialCharacters());
    const FM_Glyph* first = font->GetTable()->GetSlot(0xE010);
    ASSERT_NE(first, nullptr);
    const XPrimitive* record = DrawE010(world, font);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->textureRef0, &first->texture);

    ASSERT_TRUE(font->LoadSpecialCharacters());
    const FM_Glyph* again = font->GetTable()->GetSlot(0xE010);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(record->textureRef0, &again->texture) << "the record reads the glyph that now holds the code";
    EXPECT_EQ(*record->textureRef0, again->texture);
    EXPECT_EQ(record->uvSource[2], again->rect[2]);
    size_t holding = 0;
    for (const FM_Glyph* glyph : font->GetTable()->GetGlyphs())
        holding += glyph != nullptr && glyph->code == 0xE010 ? 1 : 0;
    EXPECT_EQ(holding, 1u) << "one glyph of the code in the packing list";

    // An image that makes no glyph empties the slot; the record still reads, and draws nothing.
    UiLogCapture log;
    EXPECT_EQ(font->GetTable()->MakeGlyphFromImage(0xE010, nullptr), nullptr);
    EXPECT_TRUE(log.Has("FM_Glyph::__MakeGlyph --> Problem making glyph for unicode [e010] from XImage"));
    EXPECT_EQ(font->GetTable()->GetSlot(0xE010), nullptr);
    EXPECT_EQ(*record->textureRef0, nullptr);
}

// A TGA whose header claims far more pixels than the file holds is refused by the loader: the
// special characters then fail as the list's unreadable image makes them, nothing is read past
// the file's end, and the manager is still usable.
TEST(FM_FontReviewProbeTest, AnImageWhoseHeaderOverstatesItsSizeFailsTheSpecialCharacters)
{
    const std::string root = FontTest::FontRoot() + "hostile_" + std::to_string(getpid()) + "/";
    const std::string fonts = root + "ui_fonts/";
    std::filesystem::create_directories(fonts + "extra_mobile");
    const uint8_t red[4] = {0, 0, 255, 255};
    std::vector<uint8_t> tga = FontTest::MakeTga(2, 2, 32, red);
    tga[12] = tga[13] = tga[14] = tga[15] = 0xFF; // 65535 x 65535, 16 bytes of pixels
    FontTest::WriteFile(fonts + "extra_mobile/E000.tga", tga);
    const std::string list = "E000.tga\n";
    FontTest::WriteFile(fonts + "specialchars_mobile.txt", std::vector<uint8_t>(list.begin(), list.end()));

    FontTest::FontWorld base; // the classes started, as the program has them
    cIPB_PathSystem paths;
    paths.Initialise("root:/WorldSystemPathsIOS.txt", root.c_str());
    FontTest::CollectingPrimitives primitives;
    FM_FontManager manager;
    manager.SetPrimitiveSystem(&primitives);
    UiLogCapture log;
    EXPECT_FALSE(manager.Initialise(2048));
    EXPECT_TRUE(log.Has("Cannot initialise the Special Characters in the fontmanager!"));
    EXPECT_EQ(manager.GetSpecialFont(), nullptr);
    EXPECT_TRUE(manager.Update()) << "the manager stays initialised and usable";
}

// Box widths the caller may compute badly: every width still ends, the lines cover the text in
// order, and no more lines are made than characters and breaks call for (a break character just
// after a full line opens an empty one, as in a wide box a CR LF pair does).
TEST(FM_FontReviewProbeTest, AnyBoxWidthEndsAndLaysTheWholeTextOutInOrder)
{
    FontTest::FontWorld world;
    std::vector<std::pair<char32_t, float>> advances;
    for (char32_t c = 33; c < 127; ++c)
        advances.emplace_back(c, 10.0f);
    advances.emplace_back(U' ', 5.0f);
    FontTest::SetAdvanceFont set(advances);
    FM_WideText wide;
    FM_ConvertText("ab cd, efgh.ij\r\nk  l", true, &wide);
    const float widths[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                            -50.0f, 0.0f, 1e-30f, 10.0f, std::numeric_limits<float>::infinity()};
    for (float width : widths)
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const FM_TextLines lines = set.font.LayOut(wide, width, false);
        ASSERT_GE(lines.Count(), 1u);
        EXPECT_EQ(lines.starts.front(), 0u);
        EXPECT_EQ(lines.starts[lines.Count()], wide.size());
        EXPECT_LE(lines.Count(), 2 * wide.size());
        for (uint32_t k = 0; k < lines.Count(); ++k)
            EXPECT_LE(lines.starts[k], lines.starts[k + 1]) << "line " << k;
    }
}

// Text cut off inside a multi-byte character, or not UTF-8 at all, through both converters:
// nothing is read past the text's end (the tests run under the address sanitizer).
TEST(FM_FontReviewProbeTest, TruncatedAndMalformedTextConvertsWithinItsBytes)
{
    const char* texts[] = {"\xF0", "ab\xE2\x82", "\xC3", "\xF4\x90\x80\x80", "\xED\xA0\x80", "\xFF\xFE", "ok"};
    for (const char* text : texts)
    {
        for (bool converter : {true, false})
        {
            const std::string owned(text); // a heap copy, so a read past its end is seen
            FM_WideText wide;
            const uint32_t count = FM_ConvertText(owned.c_str(), converter, &wide);
            EXPECT_EQ(count, wide.size());
            EXPECT_LE(count, owned.size());
        }
    }
}
