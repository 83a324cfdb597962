// ES_SetSequencePosition: the "Set Sequence Position" script action. It moves the event sequence
// of that number to another event, ending the function still waiting at the old one. Its own
// sequence then goes on after the new position; another sequence runs the new position's event
// next. A number past the list does nothing.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SetSequencePosition : public ES_Actor
{
public:
    ES_SetSequencePosition();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SetSequencePosition; }

private:
    uint32_t m_sequence = 0;
    uint32_t m_position = 0;
};
