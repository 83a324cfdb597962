#include "Xrm/text/XTextCharacterMap.h"

#include <algorithm>
#include <cstddef>

#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "Xrm/XrmModule.h"

const XTextCharEntry* XTextCharacterMap::Find(uint32_t code) const
{
    if (code > 0xFFFFu || m_entries.empty())
        return nullptr;
    // Halving without a branch on the comparison, which text makes unpredictable: the step is
    // a conditional move.
    const XTextCharEntry* base = m_entries.data();
    for (size_t length = m_entries.size(); length > 1;)
    {
        const size_t half = length / 2;
        base = base[half].unicode < code ? base + half : base;
        length -= half;
    }
    // The first entry not below the code, as a search of a map holding a code twice must find.
    base += base->unicode < code ? 1 : 0;
    return base != m_entries.data() + m_entries.size() && base->unicode == code ? base : nullptr;
}

uint16_t XTextCharacterMap::GlyphOf(uint32_t code) const
{
    const XTextCharEntry* entry = Find(code);
    if (entry == nullptr)
        entry = Find(kFallback);
    return entry != nullptr ? entry->mappedVal : 0;
}

void XTextCharacterMap::Build(const XPsMultiTexFont* font)
{
    m_entries.clear();
    const uint32_t listed = font != nullptr ? font->m_characterMap.GetCount() : 0;
    // The list's first entry is no character.
    const uint32_t count = listed > 1 ? listed - 1 : 0;
    const uint16_t* glyphs = count != 0 ? font->m_characterMap.GetElementsAs<uint16_t>() : nullptr;
    m_entries.reserve(count);
    uint32_t dropped = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t glyph = glyphs[i + 1];
        const XPsMultiTexFontPage* page = font->GetPage(glyph >> 8);
        const uint32_t entry = glyph & 0xFFu;
        if (page == nullptr || entry >= page->m_characterMap.GetCount())
        {
            ++dropped;
            continue;
        }
        m_entries.push_back(
            {page->m_characterMap.GetElementsAs<uint16_t>()[entry], glyph, static_cast<uint16_t>(i + 1)});
    }
    if (dropped != 0)
        XrmLogWarning("Text font \"%s\": %u glyphs of its character list are on no page",
                      static_cast<const char*>(font->m_name), dropped);
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const XTextCharEntry& a, const XTextCharEntry& b) { return a.unicode < b.unicode; });
}
