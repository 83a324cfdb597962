// RewardSlots: the eight reward names a team wears (an empty name is a free slot). User teams
// keep one; the match description hands a team's to the turn logic and the crafting code,
// which ask whether it holds a reward such as "Rank1".
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class RewardSlots
{
public:
    static constexpr uint32_t kSlotCount = 8;

    RewardSlots() = default;

    // Every slot free.
    void Clear();
    // An index above 7 writes and reads slot 7.
    void SetName(uint32_t slot, const XString& name);
    const XString& GetName(uint32_t slot) const;
    // Whether one of the eight names is the text, byte for byte.
    bool Contains(const char* name) const;

private:
    static uint32_t Slot(uint32_t slot) { return slot < kSlotCount ? slot : kSlotCount - 1; }

    XString m_names[kSlotCount];
};
