// StatusMessage (0x1002 keyboard, 0x1003 game pad, 0x1004 mouse): a status report of a device;
// the keyboard and mouse forms carry index 0 or the device's and the value -1.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class StatusMessage : public Message
{
public:
    StatusMessage(uint16_t type, uint32_t deviceIndex, uint32_t statusCode, uint32_t value)
        : Message(type), DeviceIndex(deviceIndex), StatusCode(statusCode), Value(value)
    {
    }

    uint32_t DeviceIndex;
    uint32_t StatusCode;
    uint32_t Value; // -1 for the keyboard and mouse forms
};
