// The per-device control state every device carries beside its interface part: the current
// value of each button, axis, relative axis and point of view, and the one operation that
// returns every active control to rest with notification. Values only, no history; the
// owning device sizes the arrays and its platform code may write them.
#pragma once

#include <cstdint>

#include "HuxInput/XInputEvent.h"

class IHuxInputDevice;

class IXDeviceState
{
public:
    virtual ~IXDeviceState() = default;
    // The arrays and their lengths; null when empty.
    virtual uint8_t* GetButtonStates(uint32_t* count) = 0;
    // The same array as GetButtonStates (a keyboard's key states).
    virtual uint8_t* GetKeyStates(uint32_t* count) = 0;
    virtual float* GetAxes(uint32_t* count) = 0;
    virtual int32_t* GetRelativeAxes(uint32_t* count) = 0;
    virtual float* GetPovs(uint32_t* count) = 0;
    // Every control off its rest value: its control callbacks, then one event to every
    // callback, then back to rest. Either list may be null. Answers 0.
    virtual HRESULT ReleaseAll(IHuxInputDevice* device, uint32_t deviceIndex, uint32_t deviceType,
                               const XControlCallbackList* controlCallbacks,
                               const XInputCallbackList* callbacks) = 0;
};
