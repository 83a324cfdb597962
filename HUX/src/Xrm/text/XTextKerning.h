// XTextKerning: the kerning pairs of a text font as an open-addressed hash table keyed by
// (first glyph, second glyph), so that laying out or measuring a text costs about one probe
// per character instead of a walk of every record. The font stores records of three 16-bit
// values (first glyph, second glyph, signed amount in 1/256 units); of two records of one pair
// the earlier counts, as it does in the walk. The text descriptor keeps one, rebuilt when the
// font's records change.
#pragma once

#include <cstdint>
#include <vector>

class XTextKerning
{
public:
    // The amount of the first record of the pair among count records, 0 when none: the walk
    // of the records as they are stored.
    static int16_t FindLinear(const uint16_t* records, uint32_t count, uint16_t first, uint16_t second);

    // The table of count records (three values each).
    void Build(const uint16_t* records, uint32_t count);
    // The amount of the pair's first record, 0 when none.
    int16_t Find(uint16_t first, uint16_t second) const;
    // The same in font units.
    float Kern(uint16_t first, uint16_t second) const { return Find(first, second) / 256.0f; }
    // The distinct pairs held.
    uint32_t GetCount() const { return m_count; }

private:
    struct Slot
    {
        uint32_t key; // first << 16 | second
        int16_t amount;
        uint8_t used;
    };
    // The slot the key's probe starts at.
    uint32_t Home(uint32_t key) const;

    std::vector<Slot> m_slots; // a power of two, at most half full
    uint32_t m_shift = 32;
    uint32_t m_count = 0;
};
