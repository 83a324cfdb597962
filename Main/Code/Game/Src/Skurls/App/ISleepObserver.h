// ISleepObserver: a listener of the sleep service. The service tells it the state it finds
// when the listener registers and every change after that, and asks it whether it is ready to
// sleep while a sleep request waits. The game flow is the game's listener.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class ISleepObserver : public IXUnknown
{
public:
    // The service's state when the listener registered.
    virtual void SetInitialState(int32_t state) = 0;
    // Every later change, with the new state. Called while the service holds its lock: the
    // listener may register and unregister listeners, but must not change the service's state.
    virtual void OnStateChanged(int32_t state) = 0;
    // For the service's log.
    virtual const char* GetName() = 0;
    // The last state the listener heard of.
    virtual int32_t GetState() = 0;
    // Whether the listener has nothing left to do before the application sleeps.
    virtual bool IsReady() = 0;
};
