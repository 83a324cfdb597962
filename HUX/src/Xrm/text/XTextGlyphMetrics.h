// The per-glyph metrics of a paged text font as the text descriptor and instance read them:
// glyph g is entry g & 255 of page g >> 8, which holds its size, bearing and advance. A glyph
// beyond its page's lists (or on a missing page) measures as nothing rather than reading past
// them. A reader keeps the page it last found, as the glyphs of a text mostly share one.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class XPsMultiTexFont;
class XPsMultiTexFontPage;

struct XTextGlyphMetrics
{
    XVector2f size;
    XVector2f bearing;
    float advance;
    // The page's shadow sits under its glyph rather than beside it.
    bool ignoreRecoloring;
};

class XTextGlyphReader
{
public:
    explicit XTextGlyphReader(const XPsMultiTexFont* font) : m_font(font) {}

    // The metrics of the glyph; zeros for one the font does not hold.
    XTextGlyphMetrics MetricsOf(uint16_t glyph);
    // Only the advance, for measuring.
    float AdvanceOf(uint16_t glyph);

private:
    const XPsMultiTexFontPage* PageOf(uint16_t glyph);

    const XPsMultiTexFont* m_font;
    uint32_t m_pageIndex = 0xFFFFFFFFu;
    const XPsMultiTexFontPage* m_page = nullptr;
};
