// ES_System: the mission event system. After an instant replay has restored an earlier state,
// every event sequence is given the restored game time.
#pragma once

class ES_System
{
public:
    // The event system, or null while none exists.
    static ES_System* GetInstance();
    void SetCurrentTime(float time) { m_time = time; }

private:
    float m_time = 0.0f;
};
