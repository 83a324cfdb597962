// GamepadTypeMessage (0x1010): the kind of game pad a device reported.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class GamepadTypeMessage : public Message
{
public:
    GamepadTypeMessage(uint32_t deviceIndex, uint32_t padType)
        : Message(kInputMsg_GamepadType), DeviceIndex(deviceIndex), PadType(padType)
    {
    }

    uint32_t DeviceIndex;
    uint32_t PadType;
};
