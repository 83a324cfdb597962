// GestureIndexMessage (0x100C): a gesture a game pad recognised, by index.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class GestureIndexMessage : public Message
{
public:
    GestureIndexMessage(uint32_t deviceIndex, uint32_t control, uint32_t gesture)
        : Message(kInputMsg_GestureIndex), DeviceIndex(deviceIndex), Control(control), Gesture(gesture)
    {
    }

    uint32_t DeviceIndex;
    uint32_t Control;
    uint32_t Gesture;
};
