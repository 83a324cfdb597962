// One input device (a keyboard, a mouse, a touch surface, a game pad). The platform layer
// queues raw input into it from any thread; Update, run by the device manager once per tick,
// turns the queue into XInputEvent records for the callbacks. The device manager creates the
// devices and the input service is the one registrant of callbacks.
#pragma once

#include <cstdint>

#include "HuxInput/XInputEvent.h"
#include "XBase/IXUnknown.h"

class IXDeviceState;

extern const IID IID_IHuxInputDevice;

// User indices.
constexpr int32_t kInputUser_Unassigned = -1;
constexpr int32_t kInputUser_Reserved = -2;

class IHuxInputDevice : public IXTypedObject
{
public:
    // Drains queued input into events; writes 0 to *out when given.
    virtual HRESULT Update(uint32_t* out = nullptr) = 0;
    virtual HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) = 0;
    // E_FAIL when no entry matches.
    virtual HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) = 0;
    // Appends; the same function may be added twice and then runs twice.
    virtual HRESULT AddCallback(XInputCallback function) = 0;
    // Removes the first occurrence, keeping the order; E_FAIL when absent.
    virtual HRESULT RemoveCallback(XInputCallback function) = 0;
    virtual IXDeviceState* GetState() = 0;
    virtual uint32_t GetDeviceType() = 0;
    // True while the device can deliver input.
    virtual bool IsConnected() = 0;
    virtual HRESULT ReservedA(void* argument) = 0;
    // Assigns the device's name; answers 0.
    virtual HRESULT GetName(XString& name) = 0;
    virtual HRESULT ReservedB(void* argument) = 0;
    virtual HRESULT ReservedC(void* argument) = 0;
    virtual HRESULT ReservedD(void* argument) = 0;
    virtual HRESULT ReservedE(void* argument) = 0;
    // Keyboards queue a release of right Shift.
    virtual HRESULT ReleaseShiftKey() = 0;

    virtual HRESULT SetUserData(void* data) = 0;
    virtual void* GetUserData() = 0;
    virtual HRESULT SetUserIndex(int32_t index) = 0;
    virtual int32_t GetUserIndex() = 0;
    // User index := -2.
    virtual HRESULT ReserveUser() = 0;
    // User index := -1.
    virtual HRESULT ClearUser() = 0;
    virtual bool IsUnassigned() = 0;
    // User index >= 0.
    virtual bool IsAssigned() = 0;
    virtual HRESULT AssignUser(void* data, int32_t index) = 0;

    // Platform input; a device of another kind ignores it and answers 0.
    virtual HRESULT QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x, float y) = 0;
    virtual HRESULT QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y) = 0;
    virtual HRESULT QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text) = 0;
    virtual HRESULT QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control, float value) = 0;
};
