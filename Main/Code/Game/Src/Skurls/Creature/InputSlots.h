// InputSlots: the per-action slot bytes the creature and the creature selection keep for their
// input actions. A slot has an analogue value and a state byte: bits 0..2 the level (1 pressed
// towards negative, 2 released, 4 pressed towards positive), bit 3 released after negative,
// bit 4 released after positive, bit 5 pressed negative this frame, bit 6 released this
// frame, bit 7 pressed positive this frame. Values are kept to -1..1 where they enter.
#pragma once

#include <cstdint>

namespace InputSlots
{
constexpr uint8_t kLevelMask = 0x07;
constexpr uint8_t kLevel_Negative = 0x01;
constexpr uint8_t kLevel_Released = 0x02;
constexpr uint8_t kLevel_Positive = 0x04;
constexpr uint8_t kEdge_ReleasedAfterNegative = 0x08;
constexpr uint8_t kEdge_ReleasedAfterPositive = 0x10;
constexpr uint8_t kEdge_PressedNegative = 0x20;
constexpr uint8_t kEdge_Released = 0x40;
constexpr uint8_t kEdge_PressedPositive = 0x80;
// The event kinds of a slot; the two resets act on every slot at once.
constexpr int32_t kEvent_Value = 13;
constexpr int32_t kEvent_PressedPositive = 14;
constexpr int32_t kEvent_Released = 15;
constexpr int32_t kEvent_PressedNegative = 16;
constexpr int32_t kEvent_ReleasedAfterPositive = 17;
constexpr int32_t kEvent_ReleasedAfterNegative = 18;
constexpr int32_t kEvent_FrameReset = -1;
constexpr int32_t kEvent_FullReset = -2;

// -1..1; a value that is not finite reads 0.
float ClampValue(float value);
// One event of kinds 13..18 on a slot (others leave it as it is).
void ApplyEvent(int32_t kind, float value, uint8_t* state, float* stored);
// The slot pressed towards positive this frame (edges 3..6 kept).
inline uint8_t PressedPositive(uint8_t state)
{
    return uint8_t((state & 0x78) | kLevel_Positive | kEdge_PressedPositive);
}
inline bool IsHeld(uint8_t state)
{
    const uint8_t level = state & kLevelMask;
    return level == kLevel_Negative || level == kLevel_Positive;
}
inline bool IsPressed(uint8_t state) { return (state & (kEdge_PressedNegative | kEdge_PressedPositive)) != 0; }
inline bool IsReleased(uint8_t state) { return (state & kEdge_Released) != 0; }
} // namespace InputSlots

// Input-action index to slot for a fixed list of action names, filled on first use from the
// input-action table. The table may be cleared and filled again (a run that starts over), in
// another order and to the same count, so the map is filled anew whenever the table's revision
// is not the one it was filled at.
class InputActionSlotMap
{
public:
    static constexpr int32_t kSize = 130;
    static constexpr uint8_t kNone = 255;

    InputActionSlotMap(const char* const* names, uint32_t count) : m_names(names), m_count(count) {}
    // The slot of the action, kNone for another action or an index outside 0..129.
    uint8_t SlotOf(int32_t action);

private:
    void Fill();

    const char* const* m_names;
    uint32_t m_count;
    uint8_t m_map[kSize] = {};
    uint32_t m_filledRevision = 0;
    bool m_filled = false;
};
