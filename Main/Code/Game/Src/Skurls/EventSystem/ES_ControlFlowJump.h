// ES_ControlFlowJump: the "Jump" script function. It moves its sequence to the event NextIndex
// and, chaining, lets the runner go on there within the same trigger; an index past the last
// event leaves the sequence idle.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_ControlFlowJump : public ES_ControlFlowBase
{
public:
    ES_ControlFlowJump();
    bool Run() override { return true; }
    int32_t GetNextPosition() override { return m_nextIndex; }

    static ES_BaseFunction* Make() { return new ES_ControlFlowJump; }

private:
    int32_t m_nextIndex = 0;
};
