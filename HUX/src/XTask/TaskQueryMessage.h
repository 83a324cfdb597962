// TaskQueryMessage (type 65): any sender may ask whether a task is there; every task answers by
// setting Answered. No engine code sends it.
#pragma once

#include "XTask/Message.h"

class TaskQueryMessage : public Message
{
public:
    explicit TaskQueryMessage(uint32_t word = 0) : Message(kTaskMsg_Query), Word(word) {}

    uint32_t Word;
    uint8_t Answered = 0;
};
