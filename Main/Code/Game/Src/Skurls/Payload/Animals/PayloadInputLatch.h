// The input latch of the payloads that listen to their owner's buttons while they live: per
// followed action its last value, its default and a state byte with the bit scheme of the
// creature's input slots, and one byte of enabled bits. It lies in the payload's snapshot block
// as N values, N defaults, N state bytes and the enabled bits, padded to four bytes, so its
// layout is fixed.
#pragma once

#include <cstdint>
#include <cstring>

#include "Skurls/Creature/InputSlots.h"

namespace PayloadInputLatchRules
{
// A press since the last routing pass, towards either side.
constexpr uint8_t kPressedMask = 0xA0;
// Held towards either side.
constexpr uint8_t kHeldMask = 0x05;
// Every action may trigger.
constexpr uint8_t kAllEnabled = 255;

// One routing event on a latch of count actions; slot is the event's action's number, or any
// value at or past count for an action the latch does not follow.
void Apply(float* values, const float* defaults, uint8_t* states, uint8_t* enabled, uint32_t count, int32_t kind,
           uint32_t slot, float value);
} // namespace PayloadInputLatchRules

template <uint32_t N> struct PayloadInputLatch
{
    float values[N];
    float defaults[N];
    uint8_t states[N];
    uint8_t enabled;

    // The padding behind the enabled bits is part of the saved block: it is cleared too.
    void Clear()
    {
        std::memset(this, 0, sizeof(*this));
        for (uint32_t i = 0; i < N; ++i)
        {
            values[i] = defaults[i] = 0.0f;
            states[i] = 0;
        }
        enabled = PayloadInputLatchRules::kAllEnabled;
    }
    void Apply(int32_t kind, uint32_t slot, float value)
    {
        PayloadInputLatchRules::Apply(values, defaults, states, &enabled, N, kind, slot, value);
    }
    // An event from the input handler: the followed action's number from the class's slot map
    // (the two resets act on every action).
    void Route(InputActionSlotMap& slots, int32_t kind, int32_t action, float value)
    {
        const bool reset = kind == InputSlots::kEvent_FrameReset || kind == InputSlots::kEvent_FullReset;
        Apply(kind, reset ? 0u : uint32_t(slots.SlotOf(action)), value);
    }
    bool IsEnabled(uint32_t slot) const { return slot < N && slot < 8 && (enabled & (1u << slot)) != 0; }
    // Enabled and pressed since the last routing pass.
    bool WasPressed(uint32_t slot) const
    {
        return IsEnabled(slot) && (states[slot] & PayloadInputLatchRules::kPressedMask) != 0;
    }
    // Enabled and released since the last routing pass.
    bool WasReleased(uint32_t slot) const
    {
        return IsEnabled(slot) && (states[slot] & InputSlots::kEdge_Released) != 0;
    }
    bool IsHeld(uint32_t slot) const { return slot < N && (states[slot] & PayloadInputLatchRules::kHeldMask) != 0; }
};

static_assert(sizeof(PayloadInputLatch<1>) == 12, "one action's latch and its padding");
static_assert(sizeof(PayloadInputLatch<2>) == 20, "two actions' latch and its padding");
