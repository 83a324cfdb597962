// BaseSound: the base of the game's sound entities, each playing one sound event for the task
// that owns it. Create makes one under a parent task; no audio is played until the game's
// sound system exists, but the entity takes its place in the tree.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"

extern const CLSID CLSID_BaseSound;

class BaseSound : public BaseEntity
{
public:
    // A new sound entity for the event, initialised and attached under parent; null without a
    // parent. The caller gets its own reference.
    static BaseSound* Create(TaskObject* parent, const char* eventName);

    const XString& GetEventName() const { return m_eventName; }

    static IXUnknown* CreateInstance();
    static HuxClass* GetStaticClass();

protected:
    BaseSound();
    ~BaseSound() override = default;

private:
    XString m_eventName;
};
