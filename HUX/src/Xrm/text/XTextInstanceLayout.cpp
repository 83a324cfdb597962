// Laying a text instance's glyphs out as sprites, measuring the laid-out text and appending
// glyphs at a pen.
#include "Xrm/text/XTextInstance.h"

#include "XS/core/XSChangedFlag.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/text/XTextDescriptor.h"
#include "Xrm/text/XTextGlyphMetrics.h"
#include "Xrm/text/XUtf8Decoder.h"

namespace
{
// The baseline for the vertical alignment bits.
float BaselineOf(uint32_t alignment, const XPsMultiTexFont* font)
{
    const float ascent = font != nullptr ? font->m_ascent : 0.0f;
    const float descent = font != nullptr ? font->m_descent : 0.0f;
    switch (alignment & XTextInstance::kVerticalMask)
    {
    case XTextInstance::kTop:
        // Puts the ascent line at y = 0.5: an ascent of 0.8 gives a baseline of -0.3.
        return 0.5f - ascent;
    case XTextInstance::kBottom:
        // Descent is added to the baseline with its sign, so a font reaching below it has a
        // negative one: -0.2 gives a baseline of -0.3 and a lowest line at -0.5.
        return -0.5f - descent;
    default:
        // Centres the span from descent to ascent on 0: with 0.8 and -0.2 the baseline is -0.3 and
        // the span runs from -0.5 to 0.5.
        return -(ascent + descent) / 2.0f;
    }
}

// The shift of every glyph for the horizontal alignment bits and the laid-out width.
float ShiftOf(uint32_t alignment, float width)
{
    // Glyphs are laid out from x = 0 rightwards, so a width of 10 shifts by -5 with neither bit
    // set, by -10 for right, and by 0 for left or for both bits together.
    switch (alignment & XTextInstance::kHorizontalMask)
    {
    case 0:
        return -width / 2.0f;
    case XTextInstance::kRight:
        return -width;
    default:
        return 0.0f;
    }
}
} // namespace

// Works in two passes, because the horizontal shift depends on the total width: the loop places
// the glyphs from x = 0, then everything is moved at once. With the shadow on, sprite i is the
// shadow copy and n + i the glyph itself, so three glyphs have their copies at 0 to 2 and
// themselves at 3 to 5.
void XTextInstance::Rebuild()
{
    XMultiPageSpriteSet* s = m_sprites;
    XTextDescriptor* descriptor = GetTextDescriptor();
    if (s == nullptr || descriptor == nullptr)
        return;
    const uint32_t n = static_cast<uint32_t>(m_glyphs.size());
    const uint32_t m = SpriteCount();
    const bool shadow = IsShadowOn();

    XSMarkChanged(s);
    // Drops the flags ScrollText set for glyphs outside the box, which belong to the previous
    // layout.
    XrmClearArray<uint8_t>(s->m_enable);
    uint16_t* frames = XrmResizeArray<uint16_t>(s->m_frameNumber, m, 0);
    XCoord3f* positions = XrmResizeArray<XCoord3f>(s->m_position, m, XCoord3f{0.0f, 0.0f, 0.0f});
    XVector2f* sizes = XrmResizeArray<XVector2f>(s->m_size, m, XVector2f{0.0f, 0.0f});
    // Resized before the early return, so that an empty text leaves no old rectangles:
    // GetGlyphRect then fails for index 0 and ScrollText answers -1.
    m_glyphPositions.resize(n, XVector2f{0.0f, 0.0f});
    m_glyphSizes.resize(n, XVector2f{0.0f, 0.0f});
    if (n == 0 || frames == nullptr || positions == nullptr || sizes == nullptr)
        return;

    if (shadow)
    {
        XColor4ub* colours = XrmResizeArray<XColor4ub>(s->m_color, m, XColor4ub{0, 0, 0, 0});
        for (uint32_t i = 0; colours != nullptr && i < n; ++i)
        {
            colours[i] = descriptor->GetBackgroundColour();
            colours[n + i] = descriptor->GetForegroundColour();
        }
    }
    else if (s->m_color.GetCount() > 1 && s->m_color.GetCount() != m)
    {
        SetColour(&descriptor->GetForegroundColour());
    }
    s->m_spritesChanged = 1;

    const XTextKerning& kerning = descriptor->GetKerning();
    const XPsMultiTexFont* font = m_font;
    XTextGlyphReader glyphs(font);
    const XVector2f scale = font != nullptr ? font->m_designScale : XVector2f{0.0f, 0.0f};
    const float y = BaselineOf(m_alignment, font);
    const float shadowX = descriptor->GetShadowX();
    const float shadowY = descriptor->GetShadowY();
    float x = 0.0f;
    // The first glyph is looked up as the pair (0, glyph), which adds nothing unless the font
    // holds such a record.
    uint16_t previous = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        const uint16_t glyph = m_glyphs[i];
        const XTextGlyphMetrics metrics = glyphs.MetricsOf(glyph);
        // Kerning comes before the placing, so it moves this glyph and all that follow; a stored
        // amount of -64 pulls them left by 0.25.
        x += kerning.Kern(previous, glyph);
        const uint32_t main = shadow ? n + i : i;
        frames[main] = glyph;
        // Sprite positions are centres and sizes are half sizes, so the bearing here leads from
        // the pen to the glyph's centre.
        positions[main] = {x + metrics.bearing.x, y + metrics.bearing.y, 0.0f};
        sizes[main] = {scale.x * metrics.size.x, scale.y * metrics.size.y};
        if (shadow)
        {
            frames[i] = glyph;
            sizes[i] = sizes[main];
            // A glyph that ignores recolouring gets its copy exactly behind it, without the shadow
            // offset.
            positions[i] = metrics.ignoreRecoloring ? positions[main]
                                                    : XCoord3f{x + metrics.bearing.x + shadowX,
                                                               y + metrics.bearing.y + shadowY, 0.0f};
        }
        // Kept apart from the sprite arrays because ScrollText overwrites those with clipped
        // values; it starts from these untouched ones on each frame.
        m_glyphPositions[i] = {positions[main].x, positions[main].y};
        m_glyphSizes[i] = sizes[main];
        x += metrics.advance;
        previous = glyph;
    }

    // By now x is the sum of all kerning and advances, the last glyph's advance included.
    const float shift = ShiftOf(m_alignment, x);
    for (uint32_t j = 0; j < m; ++j)
        positions[j].x += shift;
    for (XVector2f& position : m_glyphPositions)
        position.x += shift;
    // The index of the first real glyph, past the shadow copies when there are any.
    s->m_firstGradientCharacter = shadow ? n : 0;
    XSMarkChanged(s);
}

// Adds up the same kerning and advances as Rebuild, but from the glyph codes and the descriptor's
// font, so it needs no sprites. Codes added by AppendText count too.
float XTextInstance::GetUnscaledTextWidth()
{
    XTextDescriptor* descriptor = GetTextDescriptor();
    if (descriptor == nullptr)
        return 0.0f;
    const XTextKerning& kerning = descriptor->GetKerning();
    XTextGlyphReader glyphs(descriptor->GetTextFont());
    float width = 0.0f;
    uint16_t previous = 0;
    for (uint16_t glyph : m_glyphs)
    {
        width += kerning.Kern(previous, glyph) + glyphs.AdvanceOf(glyph);
        previous = glyph;
    }
    return width;
}

float XTextInstance::GetTextWidth()
{
    return GetUnscaledTextWidth() * m_scale.x;
}

// Answers from what the last Rebuild stored: the alignment shift is included, the instance's scale
// and the ticker's movement are not. Glyphs added by AppendText have no entry here.
HRESULT XTextInstance::GetGlyphRect(uint32_t index, XVector2f* centre, XVector2f* halfSize) const
{
    if (index >= m_glyphPositions.size())
        return E_FAIL;
    if (centre != nullptr)
        *centre = m_glyphPositions[index];
    if (halfSize != nullptr)
        *halfSize = m_glyphSizes[index];
    return S_OK;
}

HRESULT XTextInstance::AppendText(const char* begin, const char* end, XVector3f* pen, const XVector2f& scale,
                                  const XColor4ub& colour, uint32_t* added)
{
    XMultiPageSpriteSet* s = m_sprites;
    XTextDescriptor* descriptor = GetTextDescriptor();
    if (pen == nullptr || s == nullptr || descriptor == nullptr)
        return E_POINTER;
    const uint32_t first = static_cast<uint32_t>(m_glyphs.size());
    // The new codes join m_glyphs, so the sprite arrays must grow to the full count, with the new
    // sprites starting at first.
    XUtf8ForEach(begin, end, [&](const XUtf8Char& c) { m_glyphs.push_back(descriptor->GlyphOf(c.code)); });
    const uint32_t count = static_cast<uint32_t>(m_glyphs.size());
    uint16_t* frames = XrmResizeArray<uint16_t>(s->m_frameNumber, count, 0);
    XCoord3f* positions = XrmResizeArray<XCoord3f>(s->m_position, count, XCoord3f{0.0f, 0.0f, 0.0f});
    XVector2f* sizes = XrmResizeArray<XVector2f>(s->m_size, count, XVector2f{0.0f, 0.0f});
    XColor4ub* colours = XrmResizeArray<XColor4ub>(s->m_color, count, XColor4ub{0, 0, 0, 0});
    // Written before the checks below, so an empty text reports 0 along with its S_OK.
    if (added != nullptr)
        *added = count - first;
    if (count == first)
        return S_OK;
    if (frames == nullptr || positions == nullptr || sizes == nullptr || colours == nullptr)
        return E_OUTOFMEMORY;

    const XTextKerning& kerning = descriptor->GetKerning();
    const XPsMultiTexFont* font = m_font;
    XTextGlyphReader glyphs(font);
    const XVector2f design = font != nullptr ? font->m_designScale : XVector2f{0.0f, 0.0f};
    // Starts afresh on each call, so the last glyph of one run and the first of the next are not
    // kerned as a pair.
    uint16_t previous = 0;
    for (uint32_t i = first; i < count; ++i)
    {
        const uint16_t glyph = m_glyphs[i];
        const XTextGlyphMetrics metrics = glyphs.MetricsOf(glyph);
        // The pen moves in scaled units: at a scale of 2 an advance of 0.5 moves it by 1. Only its
        // x changes, so a caller that wants a new line has to move y itself.
        pen->x += kerning.Kern(previous, glyph) * scale.x;
        frames[i] = glyph;
        positions[i] = {pen->x + scale.x * metrics.bearing.x, pen->y + scale.y * metrics.bearing.y, pen->z};
        sizes[i] = {scale.x * design.x * metrics.size.x, scale.y * design.y * metrics.size.y};
        colours[i] = colour;
        pen->x += metrics.advance * scale.x;
        previous = glyph;
    }
    s->m_spritesChanged = 1;
    XSMarkChanged(s);
    return S_OK;
}
