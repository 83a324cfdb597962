// JoystickButtonMessage (0x1005): a game-pad button pressed or released.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

// Holds plain values copied at construction and owns nothing; the base gets the fixed type
// kInputMsg_JoystickButton, which tells this message from the others.
class JoystickButtonMessage : public Message
{
public:
    JoystickButtonMessage(uint32_t button, uint8_t deviceIndex, bool pressed)
        : Message(kInputMsg_JoystickButton), Button(button), DeviceIndex(deviceIndex), Pressed(pressed)
    {
    }

    uint32_t Button;
    uint8_t DeviceIndex;
    bool Pressed;
};
