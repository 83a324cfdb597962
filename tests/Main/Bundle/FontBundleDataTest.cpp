// The Font bundle and the code that makes it: the text resource "OutlineFont", one page of a
// paged font whose shader carries the "textureSize" uniform the boot binds to the page's own
// texture, and that texture, 64 x 64 alpha pixels holding the glyphs drawn in
// OutlineFontGlyphs.h. The bundle is read back and the text laid out as the game lays it out.
//
// Font units: one unit is a glyph cell's 8 pixels. Each glyph is a 6 x 8 pixel quad (a blank
// column to its left, the pattern, a blank row under the baseline) at the top-left corner of
// its 8 x 8 cell; the pen moves 6 pixels a glyph; the quad's centre lies 3 pixels right of the
// pen and 3 above the baseline.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "OutlineFontGlyphs.h"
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
constexpr const char* kFontBundle = "DataIOS/Bundles/Font.bdl";
constexpr const char* kResourceName = "OutlineFont";
constexpr const char* kTextureSizeUniform = "textureSize";
constexpr const char* kTextureParameter = "FontTexture";

constexpr uint16_t kTextureSize = 64;
constexpr int32_t kCell = 8;
constexpr int32_t kCellsPerRow = kTextureSize / kCell;
constexpr float kPixel = 1.0f / kCell;
constexpr XVector2f kGlyphSize = {6 * kPixel, 8 * kPixel};
constexpr XVector2f kBearing = {3 * kPixel, 3 * kPixel};
constexpr float kAdvance = 6 * kPixel;
// The sprite sets take half extents: half the glyph sizes.
constexpr XVector2f kDesignScale = {0.5f, 0.5f};
constexpr float kAscent = 7 * kPixel;
constexpr float kDescent = -1 * kPixel;
// A one-pixel shadow down and to the right, on for every new instance.
constexpr float kShadowX = kPixel;
constexpr float kShadowY = -kPixel;

// One glyph of the page: its code and the pattern its cell shows.
struct Glyph
{
    uint16_t code;
    uint32_t pattern;
};

// The patterns in order, then the lower-case letters drawing the capitals'.
std::vector<Glyph> Glyphs()
{
    std::vector<Glyph> glyphs;
    for (uint32_t i = 0; i < OutlineFont::kPatternCount; ++i)
        glyphs.push_back({OutlineFont::kPatterns[i].code, i});
    for (uint32_t i = 0; i < OutlineFont::kPatternCount; ++i)
    {
        const uint16_t code = OutlineFont::kPatterns[i].code;
        if (code >= 'A' && code <= 'Z')
            glyphs.push_back({static_cast<uint16_t>(code - 'A' + 'a'), i});
    }
    return glyphs;
}

// The top-left pixel of a pattern's cell.
int32_t CellX(uint32_t pattern)
{
    return static_cast<int32_t>(pattern) % kCellsPerRow * kCell;
}

int32_t CellY(uint32_t pattern)
{
    return static_cast<int32_t>(pattern) / kCellsPerRow * kCell;
}

// ---- what the code makes -----------------------------------------------------------------------

template <class E> void Fill(HuxArrayRef<HuxArray>& field, const std::vector<E>& values)
{
    E* slots = XrmResizeArray<E>(field, static_cast<uint32_t>(values.size()), E{});
    for (size_t i = 0; i < values.size(); ++i)
        slots[i] = values[i];
}

// Rows top first, one byte of alpha a pixel.
HuxPtr<XImage> DrawTexture()
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    image->m_name = kResourceName;
    image->m_format = kImageFormat_A8;
    image->m_width = kTextureSize;
    image->m_height = kTextureSize;
    EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    EXPECT_EQ(image->m_data.GetCount(), uint32_t(kTextureSize) * kTextureSize);
    for (uint32_t i = 0; i < OutlineFont::kPatternCount; ++i)
        for (int32_t r = 0; r < OutlineFont::kGlyphHeight; ++r)
            for (int32_t c = 0; c < OutlineFont::kGlyphWidth; ++c)
                if (OutlineFont::kPatterns[i].rows[r][c] == '#')
                    pixels[(CellY(i) + r) * kTextureSize + CellX(i) + 1 + c] = 0xFF;
    EXPECT_EQ(XImage::ClassifyAlpha(image.Get()), S_OK);
    return image;
}

HuxPtr<XPsMultiTexFontPage> MakePage()
{
    HuxPtr<XPsMultiTexFontPage> page;
    page.Attach(XSNew<XPsMultiTexFontPage>());
    page->m_name = kResourceName;
    std::vector<uint16_t> codes;
    std::vector<XCoord2f> coords;
    for (const Glyph& glyph : Glyphs())
    {
        codes.push_back(glyph.code);
        coords.push_back({float(CellX(glyph.pattern)) / kTextureSize, float(CellY(glyph.pattern)) / kTextureSize});
    }
    Fill(page->m_characterMap, codes);
    Fill(page->m_glyphCoords, coords);
    Fill(page->m_glyphSizes, std::vector<XVector2f>(codes.size(), kGlyphSize));
    Fill(page->m_bearings, std::vector<XVector2f>(codes.size(), kBearing));
    Fill(page->m_advances, std::vector<float>(codes.size(), kAdvance));

    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    map->m_texture = static_cast<IXSerializable*>(DrawTexture().Get());
    HuxPtr<XPsTextureReference> texture;
    texture.Attach(XSNew<XPsTextureReference>());
    texture->m_psParameterName = kTextureParameter;
    texture->SetTextureMap(map);
    XContainer::AppendToArrayField(page, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                   static_cast<IXSerializable*>(texture.Get()));

    // Sized at draw time from the texture the boot binds to it.
    HuxPtr<XUniformTextureSize> size;
    size.Attach(XSNew<XUniformTextureSize>());
    size->m_name = kTextureSizeUniform;
    HuxPtr<XUniformInstance> uniform;
    uniform.Attach(XSNew<XUniformInstance>());
    uniform->SetContents(size);
    XContainer::AppendToArrayField(page, XFieldOffsetOf(&XPsShaderInstance::m_uniforms),
                                   static_cast<IXSerializable*>(uniform.Get()));
    return page;
}

HuxPtr<XPsMultiTexFont> MakeFont()
{
    HuxPtr<XPsMultiTexFont> font;
    font.Attach(XSNew<XPsMultiTexFont>());
    font->m_name = kResourceName;
    font->m_designScale = kDesignScale;
    font->m_ascent = kAscent;
    font->m_descent = kDescent;
    HuxPtr<XPsMultiTexFontPage> page = MakePage();
    XContainer::AppendToArrayField(font, XFieldOffsetOf(&XPsMultiTexFont::m_fontPages),
                                   static_cast<IXSerializable*>(page.Get()));
    // Every glyph of the page is a character; the list's first entry is not.
    std::vector<uint16_t> characters = {0};
    for (uint16_t g = 0; g < page->m_characterMap.GetCount(); ++g)
        characters.push_back(g);
    Fill(font->m_characterMap, characters);
    return font;
}

std::string MakeFontBundle()
{
    HuxPtr<XPsMultiTexFont> font = MakeFont();
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    shape->m_shader = static_cast<IXSerializable*>(font.Get());
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    group->m_name = kResourceName;
    group->AddChild(shape.Get());
    HuxPtr<XTextDescriptor> text;
    text.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
    text->SetResourceId(kResourceName);
    text->SetTextGraph(group.Get(), shape.Get(), font.Get());
    text->SetShadow(kShadowX, kShadowY);
    text->SetFlags(XTextDescriptor::kFlagShadow);
    text->BuildCharacterMap();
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
