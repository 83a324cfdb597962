// Measuring text in the descriptor's font and counting what fits a width.
#include "Xrm/text/XTextDescriptor.h"

#include "XS/progeometry/XPsMultiTexFont.h"
#include "Xrm/text/XTextGlyphMetrics.h"
#include "Xrm/text/XUtf8Decoder.h"

// Adds the kerning between each glyph and the one before it, then the glyph's advance. With
// advances 10 and 8 and a kerning of -1 between them the width is 17. The first glyph is looked up
// as a pair with glyph 0, since previous starts there.
float XTextDescriptor::MeasureText(const char* begin, const char* end)
{
    const XTextKerning& kerning = GetKerning();
    XTextGlyphReader glyphs(GetTextFont());
    float width = 0.0f;
    uint16_t previous = 0;
    XUtf8ForEach(begin, end,
                 [&](const XUtf8Char& c)
                 {
                     const uint16_t glyph = GlyphOf(c.code);
                     width += kerning.Kern(previous, glyph) + glyphs.AdvanceOf(glyph);
                     previous = glyph;
                 });
    return width;
}

float XTextDescriptor::MeasureWideText(const char16_t* begin, const char16_t* end)
{
    const XTextKerning& kerning = GetKerning();
    XTextGlyphReader glyphs(GetTextFont());
    float width = 0.0f;
    uint16_t previous = 0;
    // A zero ends the text even before end. Each char16_t is looked up alone, so a surrogate pair
    // counts as two characters.
    for (const char16_t* at = begin; at != nullptr && (end == nullptr || at < end) && *at != 0; ++at)
    {
        const uint16_t glyph = GlyphOf(*at);
        width += kerning.Kern(previous, glyph) + glyphs.AdvanceOf(glyph);
        previous = glyph;
    }
    return width;
}

float XTextDescriptor::ReferenceHeight() const
{
    // Comes out as 0 when the font, its page 0 or the size entry is missing.
    return XTextGlyphReader(GetTextFont()).MetricsOf(0).size.y;
}

uint32_t XTextDescriptor::CountFitting(const char* text, float width, float size, bool bytes)
{
    const float height = ReferenceHeight();
    // Without a reference height no glyph can be given a width.
    if (!(height > 0.0f))
        return 0;
    XTextGlyphReader glyphs(GetTextFont());
    float total = 0.0f;
    uint32_t count = 0;
    const char* at = text;
    XUtf8Char c;
    while (at != nullptr && XUtf8Decode(at, nullptr, &c))
    {
        // Fitting adds up scaled glyph widths, without advances or kerning, so it need not agree
        // with MeasureText. With height 32 and size 16 a glyph 20 wide takes 10: a width of 25
        // holds two, as the third makes 30.
        total += glyphs.MetricsOf(GlyphOf(c.code)).size.x * size / height;
        // A total exactly equal to the width still fits.
        if (total > width)
            break;
        // A character of three UTF-8 bytes adds 3 or 1 here, while the position moves on by 3 in
        // both cases.
        count += bytes ? c.bytes : 1u;
        at += c.bytes;
    }
    return count;
}

uint32_t XTextDescriptor::CountFittingChars(const char* text, float width, float size)
{
    return CountFitting(text, width, size, false);
}

uint32_t XTextDescriptor::CountFittingBytes(const char* text, float width, float size)
{
    return CountFitting(text, width, size, true);
}

uint32_t XTextDescriptor::CountFittingWideChars(const char16_t* text, float width, float size)
{
    const float height = ReferenceHeight();
    // Negated so that a NaN height is turned away along with zero and negative ones.
    if (!(height > 0.0f))
        return 0;
    XTextGlyphReader glyphs(GetTextFont());
    float total = 0.0f;
    uint32_t count = 0;
    for (const char16_t* at = text; at != nullptr && *at != 0; ++at)
    {
        const uint16_t glyph = GlyphOf(*at);
        // A glyph from 0xF000 on is still counted, but leaves the total as it was.
        if (glyph < kFirstWidthlessGlyph)
            total += glyphs.MetricsOf(glyph).size.x * size / height;
        if (total > width)
            break;
        ++count;
    }
    return count;
}
