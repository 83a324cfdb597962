/*
 * Applies one input event to a latch's arrays: the two resets act on every slot, while other
 * events change a single slot.
 */
#include "Skurls/Payload/Animals/PayloadInputLatch.h"

namespace PayloadInputLatchRules
{
void Apply(float* values, const float* defaults, uint8_t* states, uint8_t* enabled, uint32_t count, int32_t kind,
           uint32_t slot, float value)
{
    if (kind == InputSlots::kEvent_FrameReset)
    {
        for (uint32_t i = 0; i < count; ++i)
            states[i] &= InputSlots::kLevelMask;
        return;
    }
    if (kind == InputSlots::kEvent_FullReset)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            values[i] = defaults[i];
            states[i] = 0;
        }
        *enabled = kAllEnabled;
        return;
    }
    // A slot of -1 cast to unsigned is 4294967295 and fails this test too, so an action the latch
    // does not follow changes nothing.
    if (slot >= count || kind < InputSlots::kEvent_Value || kind > InputSlots::kEvent_ReleasedAfterNegative)
        return;
    InputSlots::ApplyEvent(kind, value, &states[slot], &values[slot]);
}
} // namespace PayloadInputLatchRules
