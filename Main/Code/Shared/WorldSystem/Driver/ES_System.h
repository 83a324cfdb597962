// ES_System: the mission event system. The application's start-up asks whether it is ready
// (or resets it) before the resource groups and the scene-script callbacks are set up; after
// an instant replay has restored an earlier state, every event sequence is given the restored
// game time. The newest live one is current; the process has one from its first use on.
// Until the event system is built it is always ready and resets successfully.
#pragma once

#include <cstdint>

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

    // Whether it runs sequences this frame (a mission is loaded).
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The frame's driver has stepped it; read back, then cleared, by whoever needs it.
    void MarkUpdated() { m_updated = true; }
    bool WasUpdated() const { return m_updated; }
    void ClearUpdated() { m_updated = false; }
    // Fires the sequences' triggers of a kind (4: every frame) at a game time. Until the
    // sequences exist it keeps the last trigger and counts them.
    virtual void Trigger(int32_t kind, float gameTime)
    {
        m_lastTrigger = kind;
        m_lastTriggerTime = gameTime;
        ++m_triggers;
    }
    int32_t GetLastTrigger() const { return m_lastTrigger; }
    float GetLastTriggerTime() const { return m_lastTriggerTime; }
    uint32_t GetTriggerCount() const { return m_triggers; }

private:
    float m_time = 0.0f;
    bool m_active = false;
    bool m_updated = false;
    int32_t m_lastTrigger = -1;
    float m_lastTriggerTime = 0.0f;
    uint32_t m_triggers = 0;
};
