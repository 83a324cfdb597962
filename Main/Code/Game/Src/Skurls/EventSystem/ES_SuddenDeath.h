// ES_SuddenDeath: the "Trigger Sudden Death" script action. It sets the round clock to five
// seconds; the round logic does what a clock that runs out means.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SuddenDeath : public ES_Actor
{
public:
    static constexpr float kRoundSeconds = 5.0f;

    ES_SuddenDeath();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SuddenDeath; }
};
