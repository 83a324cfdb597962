// XInputDeviceIOS: what the four iOS devices share: the control-state block, the recursive
// lock that serialises the platform's queue calls against Update, the device index the
// manager gives, the callback list and the connected answer. Each device adds its queue and
// its Update; queue operations for other kinds of device answer 0 and drop the input.
#pragma once

#include <cstdint>

#include "HuxInput/XDeviceState.h"
#include "HuxInput/XInputDeviceBase.h"
#include "XT/XTCriticalSection.h"

class XInputDeviceIOS : public XInputDeviceBase, public XDeviceState
{
public:
    // Not stored: only the game pad keeps control callbacks.
    HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT AddCallback(XInputCallback function) override;
    HRESULT RemoveCallback(XInputCallback function) override;
    IXDeviceState* GetState() override { return this; }
    bool IsConnected() override { return true; }
    HRESULT ReservedA(void*) override { return S_OK; }
    HRESULT ReservedB(void*) override { return S_OK; }
    HRESULT ReservedC(void*) override { return S_OK; }
    HRESULT ReservedD(void*) override { return S_OK; }
    HRESULT ReservedE(void*) override { return S_OK; }
    HRESULT ReleaseShiftKey() override { return S_OK; }
    HRESULT QueueMouseEvent(int32_t, bool, bool, float, float) override { return S_OK; }
    HRESULT QueueTouchEvent(uint32_t, uint32_t, float, float) override { return S_OK; }
    HRESULT QueueKeyEvent(uint8_t, bool, bool, const char*) override { return S_OK; }
    HRESULT QueueJoystickEvent(bool, bool, int32_t, float) override { return S_OK; }

    void SetDeviceIndex(uint32_t index) { m_deviceIndex = index; }
    uint32_t GetDeviceIndex() const { return m_deviceIndex; }
    const XInputCallbackList& GetCallbacks() const { return m_callbacks; }

protected:
    XInputDeviceIOS();
    ~XInputDeviceIOS() override = default;

    // The event to every callback in list order. The list is walked by position so that a
    // callback may add or remove callbacks meanwhile.
    void Send(const XInputEvent& event);
    // An event of this device: its type in events, its index, the kind and control.
    XInputEvent MakeEvent(uint32_t eventDeviceType, uint32_t kind, uint32_t control) const;

    // Held around every queue access; recursive, so a callback may queue into its own device.
    using Guard = XTCriticalSectionHold;

    XTCriticalSection m_lock;
    uint32_t m_deviceIndex = 0;
    XInputCallbackList m_callbacks;
};
