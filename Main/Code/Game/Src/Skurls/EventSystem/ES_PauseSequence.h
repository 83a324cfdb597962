// ES_PauseSequence: the "Pause Sequence" script action. It pauses or resumes the event sequence
// of that number (counted from 0); a paused sequence does not run from its next trigger on. A
// number past the list does nothing.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_PauseSequence : public ES_Actor
{
public:
    ES_PauseSequence();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_PauseSequence; }

private:
    uint32_t m_sequence = 0;
    bool m_pause = true;
};
