// XBitmapSlotTable: which sprite slots of one scene layer's bitmap sprite set are taken, one
// bit per slot. The bitmap descriptor keeps one per layer; its instances take the lowest free
// slot (from a first-free hint below which every slot is taken) or append one, and free theirs
// at shutdown. The first-used index lets the descriptor hide the layer once no slot is taken.
// Slots are never removed: the sprite set keeps one sprite per slot ever made.
#pragma once

#include <cstdint>
#include <vector>

class XBitmapSlotTable
{
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // The lowest free slot, marked taken; *appended tells whether it is a new one (the slot
    // count grew by one).
    uint32_t Take(bool* appended);
    // Marks the slot free; a slot below the hint becomes the hint.
    void Free(uint32_t slot);
    // Finds the first used slot again after a release: nothing when the slot at the first-used
    // index is still taken, else the next taken one after it (or none).
    void RefreshFirstUsed();
    bool IsTaken(uint32_t slot) const;
    // Whether any slot is taken (after RefreshFirstUsed).
    bool AnyTaken() const { return m_firstUsed != kNone && IsTaken(m_firstUsed); }

    uint32_t GetSlotCount() const { return m_slotCount; }
    uint32_t GetFirstFree() const { return m_firstFree; }
    uint32_t GetFirstUsed() const { return m_firstUsed; }
    uint32_t GetWordCount() const { return static_cast<uint32_t>(m_words.size()); }

private:
    // The first slot from 'from' on (below the slot count) whose bit equals taken, or kNone.
    uint32_t Search(uint32_t from, bool taken) const;
    void Mark(uint32_t slot, bool taken);

    std::vector<uint32_t> m_words;
    uint32_t m_slotCount = 0;
    uint32_t m_firstFree = kNone;
    uint32_t m_firstUsed = kNone;
};
