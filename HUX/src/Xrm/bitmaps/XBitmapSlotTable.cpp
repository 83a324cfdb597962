/*
 * Hands out sprite slots from a bitmap, reusing free ones before it appends. The free and
 * first-used indexes are lower bounds that may point at a stale slot, so Take and RefreshFirstUsed
 * test the bit first and search upwards only when it is wrong. Take lowers the first-used index
 * and Free lowers the free hint, which keeps both bounds true.
 */
#include "Xrm/bitmaps/XBitmapSlotTable.h"

#include <bit>
#include <cstddef>

namespace
{
constexpr uint32_t kBits = 32;
} // namespace

bool XBitmapSlotTable::IsTaken(uint32_t slot) const
{
    return slot < m_slotCount && (m_words[slot / kBits] & (1u << (slot % kBits))) != 0;
}

void XBitmapSlotTable::Mark(uint32_t slot, bool taken)
{
    const uint32_t bit = 1u << (slot % kBits);
    m_words[slot / kBits] = taken ? (m_words[slot / kBits] | bit) : (m_words[slot / kBits] & ~bit);
}

uint32_t XBitmapSlotTable::Search(uint32_t from, bool taken) const
{
    // Word by word: a word with no bit of the wanted kind is passed over whole.
    for (uint32_t slot = from; slot < m_slotCount;)
    {
        const uint32_t word = taken ? m_words[slot / kBits] : ~m_words[slot / kBits];
        // The mask drops the bits below the start: slot 35 is bit 3 of word 1, so bits 0 to 2 are
        // ignored.
        const uint32_t wanted = word & (~0u << (slot % kBits));
        if (wanted != 0)
        {
            const uint32_t found = (slot / kBits) * kBits + static_cast<uint32_t>(std::countr_zero(wanted));
            // Inverted unused bits look free. With five slots, all taken, the search finds bit 5,
            // which is past the count and gives kNone.
            return found < m_slotCount ? found : kNone;
        }
        slot = (slot / kBits + 1) * kBits;
    }
    return kNone;
}

uint32_t XBitmapSlotTable::Take(bool* appended)
{
    uint32_t slot = kNone;
    if (m_slotCount != 0 && m_firstFree < m_slotCount)
    {
        if (!IsTaken(m_firstFree))
        {
            // The hint stays on the slot now taken; the next Take sees that and searches on from
            // it.
            slot = m_firstFree;
        }
        else
        {
            m_firstFree = Search(m_firstFree + 1, false);
            slot = m_firstFree;
        }
    }
    *appended = slot == kNone;
    if (slot == kNone)
    {
        slot = m_slotCount;
        if (slot / kBits >= m_words.size())
        {
            // Growth is by half, but at least one word: 0, 1, 2, 3, 4, 6. New words are zero, so
            // their slots start free.
            const size_t size = m_words.size();
            const size_t grown = size + size / 2;
            m_words.resize(grown > size ? grown : size + 1, 0u);
        }
        ++m_slotCount;
    }
    Mark(slot, true);
    if (slot < m_firstUsed)
        m_firstUsed = slot;
    return slot;
}

void XBitmapSlotTable::Free(uint32_t slot)
{
    if (slot >= m_slotCount)
        return;
    Mark(slot, false);
    if (slot < m_firstFree)
        m_firstFree = slot;
}

void XBitmapSlotTable::RefreshFirstUsed()
{
    if (m_firstUsed != kNone && IsTaken(m_firstUsed))
        return;
    m_firstUsed = m_firstUsed == kNone ? kNone : Search(m_firstUsed + 1, true);
}
