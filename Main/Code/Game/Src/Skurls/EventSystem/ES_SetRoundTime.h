// ES_SetRoundTime: the "Set Round Timer" script action. It sets the round clock to Time seconds.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_SetRoundTime : public ES_Actor
{
public:
    ES_SetRoundTime();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_SetRoundTime; }

private:
    float m_time = 1.0f;
};
