// The Font bundle and the code that makes it: the text resource "OutlineFont", the outline font
// OutlineFontKit.h makes. The bundle is read back and the text laid out as the game lays it out.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "OutlineFontGlyphs.h"
#include "OutlineFontKit.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/text/XTextDescriptor.h"

namespace
{
using namespace OutlineFontKit;

constexpr const char* kFontBundle = "DataIOS/Bundles/Font.bdl";
constexpr const char* kResourceName = "OutlineFont";

std::string MakeFontBundle()
{
    HuxPtr<XTextDescriptor> text = OutlineFontKit::MakeText(kResourceName);
    return BootData::BundleBytes({{BootData::kDescriptorGraph, text.Get(), kResourceName}});
}

// ---- reading back ------------------------------------------------------------------------------

class FontBundleDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BootData::StartClasses();
        set = BootData::ReadShippedBundle(kFontBundle);
        ASSERT_TRUE(set);
        ASSERT_EQ(set->GetGraphCount(), 1u);
        text = BootData::GraphOf<XTextDescriptor>(set, 0);
        ASSERT_TRUE(text) << "the graph is a text descriptor";
        ASSERT_EQ(text->Load(), S_OK);
        ASSERT_EQ(text->Initialise(), S_OK);
        font = text->GetTextFont();
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(font->GetPageCount(), 1u);
        page = font->GetPage(0);
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        if (text)
            text->Unload();
    }

    // The pattern the glyph's quad shows in the page's texture, '#' for a set pixel.
    std::vector<std::string> Shown(uint16_t glyph) const
    {
        const XTextureMap* map = page->GetTexture(0)->GetTextureMap();
        const XImage* image = XSCast<XImage>(map->m_texture.Get());
        const uint8_t* pixels = image->m_data.GetElementsAs<uint8_t>();
        const XCoord2f at = page->m_glyphCoords.GetElementsAs<XCoord2f>()[glyph];
        const auto x0 = static_cast<int32_t>(at.x * kTextureSize);
        const auto y0 = static_cast<int32_t>(at.y * kTextureSize);
        std::vector<std::string> rows;
        for (int32_t r = 0; r < kCell; ++r)
        {
            std::string row;
            for (int32_t c = 0; c < 6; ++c)
                row += pixels[(y0 + r) * kTextureSize + x0 + c] != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // The pattern as its quad shows it: the blank column and row around it.
    static std::vector<std::string> Framed(const OutlineFont::Pattern& pattern)
    {
        std::vector<std::string> rows;
        for (const char* row : pattern.rows)
            rows.push_back(std::string(".") + row);
        rows.push_back("......");
        return rows;
    }

    HuxPtr<IXGraphSet> set;
    HuxPtr<XTextDescriptor> text;
    XPsMultiTexFont* font = nullptr;
    XPsMultiTexFontPage* page = nullptr;
};
} // namespace

// First: with HUX_WRITE_BOOT_DATA set it writes the bundle the other tests read.
TEST(FontBundleData, TheBundleIsWhatThisCodeMakes)
{
    BootData::StartClasses();
    EXPECT_EQ(MakeFontBundle(), MakeFontBundle()) << "the same content gives the same bytes";
    EXPECT_TRUE(BootData::ShipsAsMade(kFontBundle, MakeFontBundle()));
}

TEST_F(FontBundleDataTest, TheOutlineFontsPageCarriesItsTextureAndTheTextureSizeUniform)
{
    EXPECT_STREQ(text->GetName(), kResourceName);
    EXPECT_EQ(text->GetResourceType(), kResourceType_Text);
    // The boot binds the uniform to the page's own texture.
    EXPECT_NE(XSCast<XUniformTextureSize>(page->FindUniform(kTextureSizeUniform)), nullptr);
    ASSERT_EQ(page->GetTextureCount(), 1u);
    const XPsTextureReference* texture = page->GetTexture(0);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->m_psParameterName, kTextureParameter);
    const XTextureMap* map = texture->GetTextureMap();
    ASSERT_NE(map, nullptr);
    const auto* image = XSCast<XImage>(map->m_texture.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_width, kTextureSize);
    EXPECT_EQ(image->m_height, kTextureSize);
    EXPECT_EQ(image->m_format, static_cast<uint32_t>(kImageFormat_A8));
    EXPECT_EQ(image->m_data.GetCount(), uint32_t(kTextureSize) * kTextureSize);
    // It names no programme: the shader library has none to give.
    EXPECT_STREQ(page->m_libraryName, "");
    EXPECT_EQ(page->GetPrototype(), nullptr);
    // The shape draws with the font.
    EXPECT_EQ(text->GetTextShape()->m_shader.Get(), static_cast<IXSerializable*>(font));
}

TEST_F(FontBundleDataTest, EveryCharacterShowsItsPatternAndLowerCaseShowsTheCapital)
{
    const uint32_t glyphs = page->m_characterMap.GetCount();
    ASSERT_EQ(glyphs, OutlineFont::kPatternCount + 26);
    ASSERT_EQ(text->GetNumChars(), glyphs);
    for (const OutlineFont::Pattern& pattern : OutlineFont::kPatterns)
    {
        const uint16_t glyph = text->GlyphOf(pattern.code);
        EXPECT_EQ(page->m_characterMap.GetElementsAs<uint16_t>()[glyph], pattern.code);
        EXPECT_EQ(Shown(glyph), Framed(pattern)) << "character " << pattern.code;
        if (pattern.code >= 'A' && pattern.code <= 'Z')
        {
            EXPECT_EQ(Shown(text->GlyphOf(pattern.code - 'A' + 'a')), Framed(pattern))
                << "character " << char(pattern.code - 'A' + 'a');
        }
    }
    // A character the font lacks shows as '?'.
    EXPECT_EQ(text->GlyphOf(0x20AC), text->GlyphOf('?'));
    EXPECT_EQ(text->GlyphOf('#'), text->GlyphOf('?'));
    // Every glyph's quad lies inside the texture.
    const XCoord2f* coords = page->m_glyphCoords.GetElementsAs<XCoord2f>();
    ASSERT_EQ(page->m_glyphCoords.GetCount(), glyphs);
    for (uint32_t g = 0; g < glyphs; ++g)
    {
        EXPECT_LE(coords[g].x * kTextureSize + 6, float(kTextureSize)) << g;
        EXPECT_LE(coords[g].y * kTextureSize + kCell, float(kTextureSize)) << g;
    }
}

// Six pixels a character, exactly, and a glyph is as wide, against its reference glyph's
// height, as its 6 x 8 quad.
TEST_F(FontBundleDataTest, TextMeasuresSixPixelsACharacter)
{
    EXPECT_EQ(std::bit_cast<uint32_t>(text->MeasureText("Skurls 42!", nullptr)),
              std::bit_cast<uint32_t>(10 * kAdvance));
    EXPECT_EQ(text->CountFittingChars("SKURLS", 6 * 0.75f * 16, 16), 6u);
    EXPECT_EQ(text->CountFittingChars("SKURLS", 6 * 0.75f * 16 - 1, 16), 5u);
    EXPECT_EQ(text->GetFlags(), XTextDescriptor::kFlagShadow);
    EXPECT_EQ(std::bit_cast<uint32_t>(text->GetShadowX()), std::bit_cast<uint32_t>(kShadowX));
    EXPECT_EQ(std::bit_cast<uint32_t>(text->GetShadowY()), std::bit_cast<uint32_t>(kShadowY));
    EXPECT_EQ(std::bit_cast<uint32_t>(font->m_ascent - font->m_descent), std::bit_cast<uint32_t>(1.0f))
        << "a line is one cell";
}
