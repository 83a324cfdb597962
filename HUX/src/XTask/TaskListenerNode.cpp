/*
 * Takes a listener registration out of its owner's doubly linked list and calls its handler
 * through a member pointer.
 */
#include "XTask/TaskListenerNode.h"

#include "XTask/BaseTask.h"

void TaskListenerNode::Unlink()
{
    if (Owner != nullptr)
    {
        if (Prev != nullptr)
            Prev->Next = Next;
        else if (Owner->m_pListeners == this)
            Owner->m_pListeners = Next;
        if (Next != nullptr)
            Next->Prev = Prev;
    }
    // With Owner null, a second Unlink, such as the destructor's, touches no list.
    Next = nullptr;
    Prev = nullptr;
    Owner = nullptr;
    Handler = nullptr;
}

int32_t TaskListenerNode::Invoke(Message* message) const
{
    if (Handler == nullptr)
        return 0;
    const TaskListenerMethod method = Method != nullptr ? Method : &BaseTask::HandleMessage;
    return (Handler->*method)(message);
}
