// BaseSound: the base of the game's sound entities, each playing one sound event for the task
// that owns it (the turn's looping wind, a test beep). Create makes one by class id under a
// parent task; no audio is played until the game's sound system exists, but the entity takes
// its place in the tree and keeps whether it plays and its parameters' last values.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"

extern const CLSID CLSID_BaseSound;

class BaseSound : public BaseEntity
{
public:
    // A new sound entity for the event, made by class id, initialised and attached under
    // parent; null without a parent. The caller gets its own reference.
    static BaseSound* Create(TaskObject* parent, const char* eventName);

    const XString& GetEventName() const { return m_eventName; }
    void SetEventName(const char* eventName) { m_eventName = eventName; }
    // Moves the sound to the world position, then plays it.
    void PlayAt(float x, float y);
    // The world position the sound plays from.
    virtual void SetPosition(float x, float y);
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    virtual bool IsPlaying();
    virtual void Play();
    // Mode 1 lets the event play out its end.
    virtual void Stop(int32_t mode);
    // An event parameter ("Strength" for the wind).
    virtual void SetParameter(const char* name, float value);

    static IXUnknown* CreateInstance();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseSound(HuxClass* record = GetStaticClass());
    ~BaseSound() override = default;

private:
    XString m_eventName;
    bool m_playing = false;
    float m_x = 0.0f;
    float m_y = 0.0f;
};
