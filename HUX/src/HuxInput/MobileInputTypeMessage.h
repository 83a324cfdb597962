// MobileInputTypeMessage (0x1011): which input the player uses now, as the sender says (the
// game: 0 a hardware controller, 1 the on-screen game pad, 2 the on-screen touch controls).
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class MobileInputTypeMessage : public Message
{
public:
    explicit MobileInputTypeMessage(uint32_t inputType)
        : Message(kInputMsg_MobileInputType), InputType(inputType)
    {
    }

    uint32_t InputType;
};
