// TaskListenerNode: one registration of a handler with the task it listens to. The registering
// handler owns the node; BaseTask::AddListener links it at the head of the owner task's list,
// and the owner decides when to call the handlers (the input service hands its input messages
// out this way). The owner's destruction leaves its nodes detached, and a node unlinks itself
// when its handler destroys it.
#pragma once

#include <cstdint>

class BaseTask;
class Message;

// The handler's member to call; null stands for the handler's HandleMessage.
typedef int32_t (BaseTask::*TaskListenerMethod)(Message* message);

class TaskListenerNode
{
public:
    TaskListenerNode() = default;
    ~TaskListenerNode() { Unlink(); }
    TaskListenerNode(const TaskListenerNode&) = delete;
    TaskListenerNode& operator=(const TaskListenerNode&) = delete;

    // Leaves the owner's list (fixing its head when first) and clears the links, the owner and
    // the handler; on a detached node it only clears.
    void Unlink();
    // Calls the handler's method with the message; 0 without a handler.
    int32_t Invoke(Message* message) const;

    TaskListenerNode* Next = nullptr;
    TaskListenerNode* Prev = nullptr;
    BaseTask* Owner = nullptr;
    BaseTask* Handler = nullptr;
    uint32_t Value = 0;
    TaskListenerMethod Method = nullptr;
};
