// ES_RoundEndedQuerist: the "Has Round Ended" script condition: 1 once the round has a result that ends it.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"

class ES_RoundEndedQuerist : public ES_QueristFunction
{
public:
    ES_RoundEndedQuerist();
    float GetValue() override;
    float GetCompareValue() override;

    static ES_BaseFunction* Make() { return new ES_RoundEndedQuerist; }
};
