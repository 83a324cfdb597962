// The small font the text tests lay out in: a paged font of two pages whose metrics are exact
// in binary, so layouts can be compared bit for bit. Page 0 holds the reference glyph 0, 'A',
// 'V', '?', ' ', 'e' with an acute accent and the euro sign; page 1 holds 'W'. A kerning pair
// pulls V towards A by a quarter unit.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XMath/XColor.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/text/XTextDescriptor.h"

namespace TextTest
{
// Glyph numbers of the font.
constexpr uint16_t kGlyphA = 1;
constexpr uint16_t kGlyphV = 2;
constexpr uint16_t kGlyphQuestion = 3;
constexpr uint16_t kGlyphSpace = 4;
constexpr uint16_t kGlyphEAcute = 5;
constexpr uint16_t kGlyphEuro = 6;
constexpr uint16_t kGlyphW = 256;

struct Glyph
{
    uint16_t unicode;
    XVector2f size;
    XVector2f bearing;
    float advance;
};

template <class E> void Fill(HuxArrayRef<HuxArray>& field, const std::vector<E>& values)
{
    E* slots = XrmResizeArray<E>(field, static_cast<uint32_t>(values.size()), E{});
    for (size_t i = 0; i < values.size(); ++i)
        slots[i] = values[i];
}

inline HuxPtr<XPsMultiTexFontPage> MakePage(const std::vector<Glyph>& glyphs)
{
    HuxPtr<XPsMultiTexFontPage> page;
    page.Attach(XSNew<XPsMultiTexFontPage>());
    std::vector<uint16_t> codes;
    std::vector<XVector2f> sizes;
    std::vector<XVector2f> bearings;
    std::vector<float> advances;
    for (const Glyph& glyph : glyphs)
    {
        codes.push_back(glyph.unicode);
        sizes.push_back(glyph.size);
        bearings.push_back(glyph.bearing);
        advances.push_back(glyph.advance);
    }
    Fill(page->m_characterMap, codes);
    Fill(page->m_glyphSizes, sizes);
    Fill(page->m_bearings, bearings);
    Fill(page->m_advances, advances);
    return page;
}

// A "colour0" uniform for the first page, as gradient fonts carry.
inline void AddColourUniform(XPsShaderInstance* page, const char* name)
{
    HuxPtr<XUniformVector4f> value;
    value.Attach(XSNew<XUniformVector4f>());
    value->m_name = name;
    HuxPtr<XUniformInstance> instance;
    instance.Attach(XSNew<XUniformInstance>());
    instance->SetContents(value);
    XContainer::AppendToArrayField(page, XFieldOffsetOf(&XPsShaderInstance::m_uniforms),
                                   static_cast<IXSerializable*>(instance.Get()));
}

inline HuxPtr<XPsMultiTexFont> MakeFont()
{
    HuxPtr<XPsMultiTexFont> font;
    font.Attach(XSNew<XPsMultiTexFont>());
    font->m_name = "TestFont";
    font->m_designScale = {2.0f, 2.0f};
    font->m_ascent = 0.75f;
    font->m_descent = 0.25f;
    const XVector2f size = {0.25f, 0.5f};
    const XVector2f bearing = {0.125f, 0.25f};
    HuxPtr<XPsMultiTexFontPage> first = MakePage({{0, {0.5f, 2.0f}, {0.0f, 0.0f}, 0.0f},
                                                  {'A', size, bearing, 0.5f},
                                                  {'V', size, bearing, 0.75f},
                                                  {'?', size, bearing, 0.5f},
                                                  {' ', size, {0.0f, 0.0f}, 0.25f},
                                                  {0xE9, size, bearing, 0.5f},
                                                  {0x20AC, size, bearing, 1.0f}});
    AddColourUniform(first, "colour0");
    HuxPtr<XPsMultiTexFontPage> second = MakePage({{'W', size, bearing, 1.0f}});
    for (XPsMultiTexFontPage* page : {first.Get(), second.Get()})
        XContainer::AppendToArrayField(font, XFieldOffsetOf(&XPsMultiTexFont::m_fontPages),
                                       static_cast<IXSerializable*>(page));
    // The list's first entry is no character.
    Fill<uint16_t>(font->m_characterMap,
                   {0, kGlyphA, kGlyphV, kGlyphQuestion, kGlyphSpace, kGlyphEAcute, kGlyphEuro, kGlyphW});
    Fill<uint16_t>(font->m_kerning, {kGlyphA, kGlyphV, static_cast<uint16_t>(-64)});
    return font;
}

// A text descriptor over the font (its map built), not yet loaded.
inline HuxPtr<XTextDescriptor> MakeText(const char* name, uint8_t section = 0, uint16_t flags = 0)
{
    HuxPtr<XPsMultiTexFont> font = MakeFont();
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    HuxPtr<XShape> shape;
    shape.Attach(XSNew<XShape>());
    shape->m_shader = static_cast<IXSerializable*>(font.Get());
    group->AddChild(shape.Get());
    HuxPtr<XTextDescriptor> text;
    text.Attach(XBaseResourceDescriptor::New<XTextDescriptor>());
    text->SetResourceId(name);
    text->SetSectionId(section);
    text->SetFlags(flags);
    text->SetTextGraph(group.Get(), shape.Get(), font.Get());
    text->SetShadow(0.0625f, -0.0625f);
    text->SetColours({10, 20, 30, 255}, {1, 2, 3, 128});
    text->BuildCharacterMap();
    return text;
}
} // namespace TextTest
