// TouchEventMessage (0x1008): one touch of the screen: its phase (0 ended, 1 began, 2 moved,
// 3 cancelled), its slot 0 to 3 and its position in drawable pixels from the bottom left.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class TouchEventMessage : public Message
{
public:
    TouchEventMessage(uint32_t phase, uint32_t slot, float x, float y)
        : Message(kInputMsg_TouchEvent), Phase(phase), Slot(slot), X(x), Y(y)
    {
    }

    uint32_t Phase;
    uint32_t Slot;
    float X;
    float Y;
};
