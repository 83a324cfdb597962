// ES_SetTurnTime: the "Set Turn Timer" script action. It sets the seconds left on the turn clock.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SetTurnTime : public ES_Actor
{
public:
    ES_SetTurnTime();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SetTurnTime; }

private:
    float m_time = 1.0f;
};
