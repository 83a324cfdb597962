// The per-glyph metrics of a paged text font as the text descriptor and instance read them:
// glyph g is entry g & 255 of page g >> 8, which holds its size, bearing and advance. A glyph
// beyond its page's lists (or on a missing page) measures as nothing rather than reading past
// them.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class XPsMultiTexFont;

struct XTextGlyphMetrics
{
    XVector2f size;
    XVector2f bearing;
    float advance;
    // The page's shadow sits under its glyph rather than beside it.
    bool ignoreRecoloring;
};

// The metrics of the glyph in the font; zeros for one it does not hold.
XTextGlyphMetrics XTextMetricsOf(const XPsMultiTexFont* font, uint16_t glyph);
// Only the advance, for measuring.
float XTextAdvanceOf(const XPsMultiTexFont* font, uint16_t glyph);
