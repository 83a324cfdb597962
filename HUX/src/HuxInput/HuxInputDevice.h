// HuxInputDevice: the null input device, for platforms without input. It reports device type
// 6, is never connected and implements nothing but the user assignment; its queue operations
// accept input and drop it. Made through the object registry by its class id.
#pragma once

#include "HuxInput/XInputDeviceBase.h"

class HuxClass;

extern const CLSID CLSID_HuxInputDevice;

class HuxInputDevice : public XInputDeviceBase
{
public:
    HuxClass* GetClass() override;

    // Writes 0 to *out when given; not implemented.
    HRESULT Update(uint32_t* out = nullptr) override;
    HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT AddCallback(XInputCallback function) override;
    HRESULT RemoveCallback(XInputCallback function) override;
    IXDeviceState* GetState() override { return nullptr; }
    uint32_t GetDeviceType() override { return kInputDevice_Any; }
    bool IsConnected() override { return false; }
    HRESULT ReservedA(void* argument) override;
    HRESULT GetName(XString& name) override;
    HRESULT ReservedB(void* argument) override;
    HRESULT ReservedC(void* argument) override;
    HRESULT ReservedD(void* argument) override;
    HRESULT ReservedE(void* argument) override;
    HRESULT ReleaseShiftKey() override { return S_OK; }
    HRESULT QueueMouseEvent(int32_t, bool, bool, float, float) override { return S_OK; }
    HRESULT QueueTouchEvent(uint32_t, uint32_t, float, float) override { return S_OK; }
    HRESULT QueueKeyEvent(uint8_t, bool, bool, const char*) override { return S_OK; }
    HRESULT QueueJoystickEvent(bool, bool, int32_t, float) override { return S_OK; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    HuxInputDevice();
    ~HuxInputDevice() override = default;
};
