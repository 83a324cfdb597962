#include "Xrm/text/XTextGlyphMetrics.h"

#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"

namespace
{
template <class E> E EntryOf(const HuxArrayRef<HuxArray>& field, uint32_t index, E none)
{
    return index < field.GetCount() ? field.GetElementsAs<E>()[index] : none;
}
} // namespace

XTextGlyphMetrics XTextMetricsOf(const XPsMultiTexFont* font, uint16_t glyph)
{
    XTextGlyphMetrics metrics = {{0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, false};
    const XPsMultiTexFontPage* page = font != nullptr ? font->GetPage(glyph >> 8) : nullptr;
    if (page == nullptr)
        return metrics;
    const uint32_t entry = glyph & 0xFFu;
    metrics.size = EntryOf(page->m_glyphSizes, entry, metrics.size);
    metrics.bearing = EntryOf(page->m_bearings, entry, metrics.bearing);
    metrics.advance = EntryOf(page->m_advances, entry, 0.0f);
    metrics.ignoreRecoloring = page->m_ignoreRecoloring;
    return metrics;
}

float XTextAdvanceOf(const XPsMultiTexFont* font, uint16_t glyph)
{
    const XPsMultiTexFontPage* page = font != nullptr ? font->GetPage(glyph >> 8) : nullptr;
    return page != nullptr ? EntryOf(page->m_advances, glyph & 0xFFu, 0.0f) : 0.0f;
}
