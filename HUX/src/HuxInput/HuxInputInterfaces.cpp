/*
 * Defines the input layer's interface ids and computes, from a connected list, how far the
 * assigned user indices run without a gap.
 */
#include <bit>

#include "HuxInput/IHuxInputDevice.h"
#include "HuxInput/IHuxInputDeviceManager.h"

const IID IID_IHuxInputDevice = {
    0xE460158F, 0x8425, 0x4DEA, {0xBB, 0x7C, 0xDF, 0x7C, 0x28, 0xE2, 0xB4, 0xEB}};
const IID IID_IHuxInputDeviceManager = {
    0xCFD1EA55, 0xA8E6, 0x44CB, {0x81, 0xB2, 0x7B, 0x23, 0xAF, 0x0B, 0xFF, 0x0A}};

int32_t HuxHighestContiguousUserIndex(IHuxInputDevice* const* devices, uint32_t count)
{
    if (devices == nullptr)
        return -1;
    uint32_t mask = 0;
    bool anyConnected = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        IHuxInputDevice* device = devices[i];
        if (device == nullptr)
            continue;
        anyConnected = true;
        if (device->IsAssigned())
            mask |= 1u << (static_cast<uint32_t>(device->GetUserIndex()) % 32u);
    }
    if (!anyConnected)
        return -1;
    // Users 0, 1 and 3 give the mask 1011 in binary, which has two trailing ones, so the answer is
    // 1.
    return std::countr_one(mask) - 1;
}
