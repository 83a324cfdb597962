// ES_DelayQuerist: the "Delay" script condition: the game time since the sequence reached the
// event, against DelayTime. A DelayTime of 0 is turned into -1 in the argument itself, so it
// holds at the first test; the runner then goes straight on. The clock starts anew each time the
// sequence reaches the event; paused game time does not count. The start time and the DelayTime
// go with a snapshot's run state.
#pragma once

#include "WorldSystem/Events/ES_QueristFunction.h"

class ES_DelayQuerist : public ES_QueristFunction
{
public:
    ES_DelayQuerist();
    void Begin() override;
    float GetValue() override;
    float GetCompareValue() override;
    void WriteRunState(std::vector<uint8_t>& out) const override;
    bool ReadRunState(const uint8_t* bytes, size_t size) override;

    static ES_BaseFunction* Make() { return new ES_DelayQuerist; }

private:
    float m_delayTime = 0.0f;
    float m_startTime = 0.0f;
};
