// TaskDeathMessage (type 66): sent by the task manager straight to a task's HandleMessage after
// the task has left the table. It carries nothing; the object may still be alive afterwards.
#pragma once

#include "XTask/Message.h"

class TaskDeathMessage : public Message
{
public:
    TaskDeathMessage() : Message(kTaskMsg_Death) {}
};
