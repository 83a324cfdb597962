/*
 * Turns input events into a slot's state byte and value, and finds the slot that belongs to an
 * input action. The map from action to slot is built on demand and rebuilt when the action table's
 * revision changes.
 */
#include "Skurls/Creature/InputSlots.h"

#include <cstring>

#include "Skurls/Input/InputActions.h"

namespace InputSlots
{
float ClampValue(float value)
{
    // NaN fails both comparisons below and every infinity is caught by them, but NaN must not
    // pass through as itself.
    if (!(value == value))
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    if (value < -1.0f)
        return -1.0f;
    return value;
}

void ApplyEvent(int32_t kind, float value, uint8_t* state, float* stored)
{
    uint8_t s = *state;
    switch (kind)
    {
    case kEvent_Value:
        break;
    case kEvent_PressedPositive:
        s = PressedPositive(s);
        break;
    case kEvent_Released:
        // The mask 0xB8 clears the level and bit 6 and keeps the other edges: 0x84, pressed
        // positive this frame, becomes 0xC2.
        s = uint8_t((s & 0xB8) | kLevel_Released | kEdge_Released);
        break;
    case kEvent_PressedNegative:
        s = uint8_t((s & 0xD8) | kLevel_Negative | kEdge_PressedNegative);
        break;
    case kEvent_ReleasedAfterPositive:
        s |= kEdge_ReleasedAfterPositive;
        break;
    case kEvent_ReleasedAfterNegative:
        s |= kEdge_ReleasedAfterNegative;
        break;
    default:
        // Returns before the writes below, so neither state nor value changes.
        return;
    }
    *state = s;
    *stored = ClampValue(value);
}
} // namespace InputSlots

void InputActionSlotMap::Fill()
{
    std::memset(m_map, kNone, sizeof(m_map));
    for (uint32_t slot = 0; slot < m_count; ++slot)
    {
        // Names the table does not know are left out; if two names give the same action, the later
        // slot wins.
        const int32_t action = FindInputAction(m_names[slot]);
        if (action >= 0 && action < kSize)
            m_map[action] = uint8_t(slot);
    }
    m_filledRevision = GetInputActionRevision();
    m_filled = true;
}

uint8_t InputActionSlotMap::SlotOf(int32_t action)
{
    if (action < 0 || action >= kSize)
        return kNone;
    if (!m_filled || m_filledRevision != GetInputActionRevision())
        Fill();
    return m_map[action];
}
