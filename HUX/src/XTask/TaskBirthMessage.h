// TaskBirthMessage (type 64): sent by the task manager straight to a task's HandleMessage once
// the task has a slot in the table; it carries the task's new handle.
#pragma once

#include "XTask/Message.h"
#include "XTask/TaskHandle.h"

class TaskBirthMessage : public Message
{
public:
    explicit TaskBirthMessage(TaskHandle handle) : Message(kTaskMsg_Birth), Handle(handle) {}

    TaskHandle Handle;
};
