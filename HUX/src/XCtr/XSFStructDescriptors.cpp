/*
 * Merges the masked floats into a four-byte colour and stores it whole.
 */
#include "XCtr/XSFStructDescriptors.h"

#include "XCtr/XFloatConvert.h"

HRESULT XSFColor4ubDescriptor::SetFromFloats(XContainer* container, uint32_t mask, const float* values)
{
    uint8_t channels[4] = {};
    // The getter is needed only when a channel is missing from the mask.
    if ((mask & 0x0F) != 0x0F)
    {
        const XColor4ub current = GetValue(container);
        std::memcpy(channels, &current, sizeof(channels));
    }
    // Channels wrap, not clamp: 256.0 stores 0 and -1.0 stores 255.
    for (uint32_t i = 0; i < 4; ++i)
        if ((mask & (1u << i)) != 0)
            channels[i] = static_cast<uint8_t>(XFloatToInt32(values[i]) & 0xFF);
    XColor4ub value;
    std::memcpy(&value, channels, sizeof(value));
    SetValue(container, value);
    return S_OK;
}
