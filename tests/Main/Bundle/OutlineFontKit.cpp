/*
 * Builds a text resource in memory whose font is drawn from the character patterns of OutlineFont.
 * MakeText asks MakeFont for the font, which asks MakePage for its single page, which has
 * DrawTexture paint the image. CellX and CellY place a pattern both when its pixels are painted
 * and when its texture coordinates are computed, so the two stay in step. The order of Glyphs
 * gives each glyph its index in the page's arrays and in the font's character list.
 */
#include "OutlineFontKit.h"

#include <gtest/gtest.h>

#include "BootDataKit.h"
#include "OutlineFontGlyphs.h"
#include "XMath/XCoord.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "Xrm/instances/XrmArrayFields.h"

namespace OutlineFontKit
{
// The patterns in order, then the lower-case letters drawing the capitals'.
std::vector<Glyph> Glyphs()
{
    std::vector<Glyph> glyphs;
    for (uint32_t i = 0; i < OutlineFont::kPatternCount; ++i)
        glyphs.push_back({OutlineFont::kPatterns[i].code, i});
    // A lower-case entry reuses the capital's pattern number, so 'a' (65 - 65 + 97) points at the
    // cell of 'A' and needs no pixels of its own. These entries come after all the patterns, which
    // leaves a pattern's glyph index equal to its pattern number.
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
    // Cells run left to right, then down: pattern kCellsPerRow starts the second row, at x 0 and y
    // kCell.
    return static_cast<int32_t>(pattern) % kCellsPerRow * kCell;
}

int32_t CellY(uint32_t pattern)
{
    return static_cast<int32_t>(pattern) / kCellsPerRow * kCell;
}

namespace
{
// The field's type does not name its element type, so the vector decides it: codes have to arrive
// as uint16_t and advances as float. An empty vector resizes the field to zero and writes nothing.
template <class E> void Fill(HuxArrayRef<HuxArray>& field, const std::vector<E>& values)
{
    E* slots = XrmResizeArray<E>(field, static_cast<uint32_t>(values.size()), E{});
    for (size_t i = 0; i < values.size(); ++i)
        slots[i] = values[i];
}

// Rows top first, one byte of alpha a pixel.
HuxPtr<XImage> DrawTexture(const char* name)
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    image->m_name = name;
    image->m_format = kImageFormat_A8;
    image->m_width = kTextureSize;
    image->m_height = kTextureSize;
    // Needs the format and size set above, and comes before the pixels are fetched because Resize
    // is given the count found in m_data. The check below expects exactly one byte a pixel, which
    // leaves no room for smaller mip levels.
    EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
    auto* pixels =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    EXPECT_EQ(image->m_data.GetCount(), uint32_t(kTextureSize) * kTextureSize);
    // The + 1 moves a glyph one column into its cell, so a pattern never paints its cell's first
    // column. For pattern 0, the mark at row 2, column 0 goes to byte 2 * kTextureSize + 1.
    for (uint32_t i = 0; i < OutlineFont::kPatternCount; ++i)
        for (int32_t r = 0; r < OutlineFont::kGlyphHeight; ++r)
            for (int32_t c = 0; c < OutlineFont::kGlyphWidth; ++c)
                if (OutlineFont::kPatterns[i].rows[r][c] == '#')
                    pixels[(CellY(i) + r) * kTextureSize + CellX(i) + 1 + c] = 0xFF;
    // Comes after the painting, so that the finished alpha is what gets classified.
    EXPECT_EQ(XImage::ClassifyAlpha(image.Get()), S_OK);
    return image;
}

HuxPtr<XPsMultiTexFontPage> MakePage(const char* name)
{
    HuxPtr<XPsMultiTexFontPage> page;
    page.Attach(XSNew<XPsMultiTexFontPage>());
    page->m_name = name;
    std::vector<uint16_t> codes;
    std::vector<XCoord2f> coords;
    // The arrays filled from here are parallel: entry g of each describes the same glyph, so they
    // must keep equal lengths and one order.
    for (const Glyph& glyph : Glyphs())
    {
        codes.push_back(glyph.code);
        // Coordinates are fractions of the texture, so a cell starting halfway across gets 0.5.
        // Without the float casts the integer division would give 0 for every cell.
        coords.push_back({float(CellX(glyph.pattern)) / kTextureSize, float(CellY(glyph.pattern)) / kTextureSize});
    }
    Fill(page->m_characterMap, codes);
    Fill(page->m_glyphCoords, coords);
    // All glyphs share one size, bearing and advance, which makes the font fixed in pitch.
    Fill(page->m_glyphSizes, std::vector<XVector2f>(codes.size(), kGlyphSize));
    Fill(page->m_bearings, std::vector<XVector2f>(codes.size(), kBearing));
    Fill(page->m_advances, std::vector<float>(codes.size(), kAdvance));

    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    map->m_texture = static_cast<IXSerializable*>(DrawTexture(name).Get());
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

HuxPtr<XPsMultiTexFont> MakeFont(const char* name)
{
    HuxPtr<XPsMultiTexFont> font;
    font.Attach(XSNew<XPsMultiTexFont>());
    font->m_name = name;
    font->m_designScale = kDesignScale;
    font->m_ascent = kAscent;
    font->m_descent = kDescent;
    HuxPtr<XPsMultiTexFontPage> page = MakePage(name);
    XContainer::AppendToArrayField(font, XFieldOffsetOf(&XPsMultiTexFont::m_fontPages),
                                   static_cast<IXSerializable*>(page.Get()));
    // Every glyph of the page is a character; the list's first entry is not.
    std::vector<uint16_t> characters = {0};
    // Entry c + 1 stands for glyph c: a page of three glyphs gives {0, 0, 1, 2}. The page must
    // already be filled, as its character count sets the length.
    for (uint16_t g = 0; g < page->m_characterMap.GetCount(); ++g)
        characters.push_back(g);
    Fill(font->m_characterMap, characters);
    return font;
}

} // namespace

// The one name goes to the font, its page, the image, the group and the resource id. The same font
// object is both the shape's shader and the font handed to SetTextGraph, and the character map is
// built last, once graph and font are in place.
HuxPtr<XTextDescriptor> MakeText(const char* name)
{
    HuxPtr<XPsMultiTexFont> font = MakeFont(name);
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    shape->m_shader = static_cast<IXSerializable*>(font.Get());
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    group->m_name = name;
    group->AddChild(shape.Get());
    HuxPtr<XTextDescriptor> text;
    text.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
    text->SetResourceId(name);
    text->SetTextGraph(group.Get(), shape.Get(), font.Get());
    text->SetShadow(kShadowX, kShadowY);
    text->SetFlags(XTextDescriptor::kFlagShadow);
    text->BuildCharacterMap();
    return text;
}
} // namespace OutlineFontKit
