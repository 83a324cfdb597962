/*
 * Moves a sequence in two steps: the function at the old position is ended, then the new position
 * is set with the current game time.
 */
#include "Skurls/EventSystem/ES_SetSequencePosition.h"

#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"

ES_SetSequencePosition::ES_SetSequencePosition()
{
    SetFunctionName("Set Sequence Position");
    AddArgument("EventSequence", "uint32", &m_sequence, 4);
    AddArgument("EventPosition", "uint32", &m_position, 4);
}

bool ES_SetSequencePosition::Run()
{
    ES_System* events = ES_System::GetInstance();
    ES_EventSequence* sequence = events != nullptr ? events->GetSequence(m_sequence) : nullptr;
    if (sequence == nullptr)
        return true;
    // This must come before SetPosition, after which GetPosition no longer names the old event.
    const ES_EventBase* waiting = sequence->GetEvent(sequence->GetPosition());
    ES_BaseFunction* function = waiting != nullptr ? waiting->GetFunction() : nullptr;
    // Skipping End would leave a started function's hold in place: an ES_EventQuerist, for one,
    // would stay registered with its trigger node.
    if (function != nullptr && function->IsStarted())
        function->End();
    const TaskMan* tasks = TaskMan::GetInstance();
    sequence->SetPosition(m_position, tasks != nullptr ? tasks->GetGameTime() : 0.0f);
    return true;
}
