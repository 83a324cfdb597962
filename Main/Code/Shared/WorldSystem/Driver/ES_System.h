// ES_System: the mission event system. The application's start-up asks whether it is ready
// (or resets it) before the resource groups and the scene-script callbacks are set up; after
// an instant replay has restored an earlier state, every event sequence is given the restored
// game time. The newest live one is current; the process has one from its first use on.
// Until the event system is built it is always ready and resets successfully.
#pragma once

#include "XBase/HuxPublished.h"

class ES_System : public HuxPublished<ES_System>
{
public:
    ES_System() = default;
    virtual ~ES_System() = default;

    // The event system.
    static ES_System* GetInstance();
    void SetCurrentTime(float time) { m_time = time; }

    // Whether its sequences are loaded and it can run them.
    virtual bool IsReady() { return true; }
    // Empties it back to its first state; true when it is then ready.
    virtual bool Reset() { return true; }

private:
    float m_time = 0.0f;
};
