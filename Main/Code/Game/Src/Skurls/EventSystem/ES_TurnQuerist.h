// ES_TurnQuerist: the "Check Turn" script condition: the turns played in the round, against Turn.
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_QueristFunction.h"

class ES_TurnQuerist : public ES_QueristFunction
{
public:
    ES_TurnQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_TurnQuerist; }

private:
    uint32_t m_turn = 0;
};
