// TouchPadMessage (0x100B): the touch-pad fields of a game-pad event, copied unchanged.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

// Copies its seven arguments into fields without interpreting them and gives the base the fixed
// type kInputMsg_TouchPad; it owns nothing. WordA and WordB keep 16 bits and Byte 8, so a wider
// argument is narrowed.
class TouchPadMessage : public Message
{
public:
    TouchPadMessage(uint32_t deviceIndex, uint32_t control, uint32_t value, uint32_t extra, uint16_t wordA,
                    uint16_t wordB, uint8_t byte)
        : Message(kInputMsg_TouchPad), DeviceIndex(deviceIndex), Control(control), Value(value), Extra(extra),
          WordA(wordA), WordB(wordB), Byte(byte)
    {
    }

    uint32_t DeviceIndex;
    uint32_t Control;
    uint32_t Value;
    uint32_t Extra;
    uint16_t WordA;
    uint16_t WordB;
    uint8_t Byte;
};
