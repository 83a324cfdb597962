/*
 * Turns a font's list of kerning records into a hash table and answers pair lookups from it. Build
 * must run before Find can give anything but 0, and again whenever the records change, since the
 * amounts are copied. FindLinear needs no table and gives the same answers straight from the
 * records.
 */
#include "Xrm/text/XTextKerning.h"

#include <cstddef>

namespace
{
uint32_t KeyOf(uint16_t first, uint16_t second)
{
    return (uint32_t(first) << 16) | second;
}
} // namespace

int16_t XTextKerning::FindLinear(const uint16_t* records, uint32_t count, uint16_t first, uint16_t second)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t* record = records + 3 * i;
        if (record[0] == first && record[1] == second)
            return static_cast<int16_t>(record[2]);
    }
    return 0;
}

uint32_t XTextKerning::Home(uint32_t key) const
{
    // Fibonacci hashing: the top bits of the product spread neighbouring glyph numbers.
    return static_cast<uint32_t>((key * 0x9E3779B1u) >> m_shift);
}

void XTextKerning::Build(const uint16_t* records, uint32_t count)
{
    m_slots.clear();
    m_count = 0;
    m_shift = 32;
    if (count == 0)
        return;
    // At least two slots per record, so a probe always meets an empty slot: 5 records take 16
    // slots, with a shift of 28.
    uint32_t bits = 1;
    while ((1u << bits) < 2 * count)
        ++bits;
    m_shift = 32 - bits;
    m_slots.assign(std::size_t(1) << bits, Slot{0, 0, 0});
    const uint32_t mask = (1u << bits) - 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t* record = records + 3 * i;
        const uint32_t key = KeyOf(record[0], record[1]);
        uint32_t at = Home(key);
        while (m_slots[at].used != 0 && m_slots[at].key != key)
            at = (at + 1) & mask;
        // A later record of a pair already held is passed over: the first one counts.
        if (m_slots[at].used != 0)
            continue;
        m_slots[at] = {key, static_cast<int16_t>(record[2]), 1};
        ++m_count;
    }
}

int16_t XTextKerning::Find(uint16_t first, uint16_t second) const
{
    // Also keeps Home from running with a shift of 32, which is undefined for a 32-bit value.
    if (m_count == 0)
        return 0;
    const uint32_t key = KeyOf(first, second);
    const uint32_t mask = static_cast<uint32_t>(m_slots.size() - 1);
    // Follows the same wrapping path as Build, so the first empty slot proves the pair absent.
    for (uint32_t at = Home(key);; at = (at + 1) & mask)
    {
        const Slot& slot = m_slots[at];
        if (slot.used == 0)
            return 0;
        if (slot.key == key)
            return slot.amount;
    }
}
