// XTextCharacterMap: the text descriptor's map from Unicode code points to the glyphs of its
// font, sorted by code point and searched by halves. A character the font lacks shows as '?',
// and as glyph 0 when the font lacks that too. The descriptor reads it from its stream or
// builds it from the font.
#pragma once

#include <cstdint>
#include <vector>

class XPsMultiTexFont;

struct XTextCharEntry
{
    uint16_t unicode;
    // The glyph: font page x 256 + index in the page.
    uint16_t mappedVal;
    // The glyph's place in the font's character list, from 1.
    uint16_t index;
};

class XTextCharacterMap
{
public:
    static constexpr uint16_t kFallback = '?';

    // The glyph of the character ('?', else 0, when absent).
    uint16_t GlyphOf(uint32_t code) const;
    // The entry of the code point, or null.
    const XTextCharEntry* Find(uint32_t code) const;
    // One entry per glyph of the font's character list after its first entry, the code point
    // taken from the glyph's page; a glyph its page does not hold is left out. Sorted.
    void Build(const XPsMultiTexFont* font);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    const std::vector<XTextCharEntry>& GetEntries() const { return m_entries; }
    std::vector<XTextCharEntry>& GetEntries() { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<XTextCharEntry> m_entries;
};
