// The event bits of one gadget input channel, as the creature's input events leave them: bit 7
// pressed positive, 6 released, 5 pressed negative, 4 a positive click done this frame, 3 a
// negative one, 0..2 the held direction. Shared by the gadgets and their helpers.
#pragma once

#include <cstdint>

namespace InputChannelBits
{
// Event kinds of the creature's input slots.
constexpr int32_t kEvent_Clear = -1;
constexpr int32_t kEvent_Reset = -2;
constexpr int32_t kEvent_Value = 13;
constexpr int32_t kEvent_PressedPositive = 14;
constexpr int32_t kEvent_Released = 15;
constexpr int32_t kEvent_PressedNegative = 16;
constexpr int32_t kEvent_ReleasedPositive = 17;
constexpr int32_t kEvent_ReleasedNegative = 18;

// Bits 3..7 go at the end of each frame and on a clear event.
constexpr uint8_t kFrameBits = 0xF8;
// A click done this frame, either way.
constexpr uint8_t kClickBits = 0x18;

// The channel byte after an event of the kind (13..18); other kinds leave it.
inline uint8_t Apply(uint8_t bits, int32_t kind)
{
    switch (kind)
    {
    case kEvent_PressedPositive:
        return uint8_t((bits & 0x78) | 0x84);
    case kEvent_Released:
        return uint8_t((bits & 0xF8) | 0x42);
    case kEvent_PressedNegative:
        return uint8_t((bits & 0xF9) | 0x21);
    case kEvent_ReleasedPositive:
        return uint8_t(bits | 0x10);
    case kEvent_ReleasedNegative:
        return uint8_t(bits | 0x08);
    default:
        return bits;
    }
}
} // namespace InputChannelBits
