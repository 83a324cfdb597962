/*
 * Finds a glyph's metrics by splitting its number into a page and an entry: glyph 0x0123 is entry
 * 0x23 of page 1.
 */
#include "Xrm/text/XTextGlyphMetrics.h"

#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"

namespace
{
// E has to match the element type the list really holds, as nothing here checks it.
template <class E> E EntryOf(const HuxArrayRef<HuxArray>& field, uint32_t index, E none)
{
    return index < field.GetCount() ? field.GetElementsAs<E>()[index] : none;
}
} // namespace

const XPsMultiTexFontPage* XTextGlyphReader::PageOf(uint16_t glyph)
{
    const uint32_t index = glyph >> 8;
    // A 16-bit glyph gives a page of at most 255, so the starting index of 0xFFFFFFFF forces a
    // lookup the first time. A missing page is remembered as null too.
    if (index != m_pageIndex)
    {
        m_pageIndex = index;
        m_page = m_font != nullptr ? m_font->GetPage(index) : nullptr;
    }
    return m_page;
}

XTextGlyphMetrics XTextGlyphReader::MetricsOf(uint16_t glyph)
{
    XTextGlyphMetrics metrics = {{0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, false};
    const XPsMultiTexFontPage* page = PageOf(glyph);
    if (page == nullptr)
        return metrics;
    const uint32_t entry = glyph & 0xFFu;
    // Each list is bounded on its own: with 10 sizes but 5 advances, entry 7 has a size and a zero
    // advance.
    metrics.size = EntryOf(page->m_glyphSizes, entry, metrics.size);
    metrics.bearing = EntryOf(page->m_bearings, entry, metrics.bearing);
    metrics.advance = EntryOf(page->m_advances, entry, 0.0f);
    metrics.ignoreRecoloring = page->m_ignoreRecoloring;
    return metrics;
}

float XTextGlyphReader::AdvanceOf(uint16_t glyph)
{
    const XPsMultiTexFontPage* page = PageOf(glyph);
    return page != nullptr ? EntryOf(page->m_advances, glyph & 0xFFu, 0.0f) : 0.0f;
}
