/*
 * Looks the target sequence up by number at each run and sets its pause flag to the Pause
 * argument; one action thus serves for pausing and resuming.
 */
#include "Skurls/EventSystem/ES_PauseSequence.h"

#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_EventSequence.h"

ES_PauseSequence::ES_PauseSequence()
{
    SetFunctionName("Pause Sequence");
    AddArgument("EventSequence", "uint32", &m_sequence, 4);
    AddArgument("Pause", "bool", &m_pause, 1);
}

bool ES_PauseSequence::Run()
{
    ES_System* events = ES_System::GetInstance();
    if (ES_EventSequence* sequence = events != nullptr ? events->GetSequence(m_sequence) : nullptr)
        sequence->SetPaused(m_pause);
    return true;
}
