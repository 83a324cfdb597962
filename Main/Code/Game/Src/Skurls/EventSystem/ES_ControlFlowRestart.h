// ES_ControlFlowRestart: the "Restart" script function. It sets its sequence back to the first
// event, which runs at the next trigger of its kind (the runner stops after it).
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_ControlFlowRestart : public ES_ControlFlowBase
{
public:
    ES_ControlFlowRestart();
    bool Run() override { return true; }
    int32_t GetNextPosition() override { return 0; }

    static ES_BaseFunction* Make() { return new ES_ControlFlowRestart; }
};
