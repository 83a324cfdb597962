// JoystickAxisMessage (0x1006): a game-pad axis value, after the dead zone unless the axis was
// queued raw.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class JoystickAxisMessage : public Message
{
public:
    JoystickAxisMessage(uint32_t axis, uint8_t deviceIndex, float value)
        : Message(kInputMsg_JoystickAxis), Axis(axis), DeviceIndex(deviceIndex), Value(value)
    {
    }

    uint32_t Axis;
    uint8_t DeviceIndex;
    float Value;
};
