// The set of input devices of a platform: creates them, keeps the list of those connected,
// routes callback registrations and injected platform input to the right device and updates
// every connected device once per tick. The input service owns the one manager.
#pragma once

#include <cstdint>

#include "HuxInput/XInputEvent.h"
#include "XBase/IXUnknown.h"

class IHuxInputDevice;
class IXDeviceState;

extern const IID IID_IHuxInputDeviceManager;

class IHuxInputDeviceManager : public IXTypedObject
{
public:
    // Refreshes the connected list, then updates every connected device; the last negative
    // device result, else 0.
    virtual HRESULT Update() = 0;
    // Rebuilds the connected list; pollOne tests one device every 20th call instead.
    virtual HRESULT Refresh(bool pollOne) = 0;
    // The connected list (null entries for disconnected devices) and its length.
    virtual IHuxInputDevice** GetActiveDevices(uint32_t* count) = 0;
    // To the device the event's device type and index select.
    virtual HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) = 0;
    virtual HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) = 0;
    // On the device(s) of a type.
    virtual HRESULT RegisterCallback(XInputCallback function, uint32_t deviceType) = 0;
    virtual HRESULT UnregisterCallback(XInputCallback function, uint32_t deviceType) = 0;
    virtual HRESULT GetDeviceState(uint32_t deviceType, uint32_t index, IXDeviceState** state) = 0;
    virtual HRESULT CallReservedA(uint32_t deviceType, uint32_t index, void* argument) = 0;
    virtual HRESULT GetDeviceName(uint32_t deviceType, uint32_t index, XString& name) = 0;
    // ReservedE on every connected device.
    virtual HRESULT BroadcastReservedE(void* argument) = 0;
    virtual HRESULT ReservedF() = 0;
    virtual HRESULT ReservedG() = 0;
    // Entry of the connected list; null at or beyond its length.
    virtual IHuxInputDevice* GetActiveDevice(uint32_t position) = 0;
    // Consecutive assigned user indices from 0, minus one; -1 with no connected device.
    virtual int32_t GetHighestContiguousUserIndex() = 0;

    // Platform input for the matching device; lost when there is none. Answer 0.
    virtual HRESULT QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x, float y) = 0;
    virtual HRESULT QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y) = 0;
    virtual HRESULT QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text) = 0;
    virtual HRESULT QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control, float value) = 0;

    // The platform's report that a controller for game pad number pad (counted from 0 among the
    // game pads) came or went: the pad connects or disconnects and announces it as a status
    // event at the next update. A pad the manager does not have answers E_FAIL.
    virtual HRESULT SetPadConnected(uint32_t pad, bool connected) = 0;
    // Every game pad announces its connection again at the next update, for a listener that
    // joined after the pads last changed. Answers 0.
    virtual HRESULT AnnouncePadStates() = 0;
};

// The highest contiguous user index over a connected list (null entries skipped).
int32_t HuxHighestContiguousUserIndex(IHuxInputDevice* const* devices, uint32_t count);
