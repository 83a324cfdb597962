// HuxInputDeviceManager: the null device manager, for platforms without input devices. It has
// no devices: Update updates nothing, the connected list is empty and the routing operations
// are not implemented; injected input is dropped. Made through the object registry.
#pragma once

#include "HuxInput/IHuxInputDeviceManager.h"
#include "XBase/HuxObject.h"

class HuxClass;

extern const CLSID CLSID_HuxInputDeviceManager;

class HuxInputDeviceManager : public HuxObject<IHuxInputDeviceManager, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(HuxInputDeviceManager)
    HUX_INTERFACE_ENTRY(IHuxInputDeviceManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IHuxInputDeviceManager)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;

    // Updates every device of GetActiveDevices (there is none); 0.
    HRESULT Update() override;
    HRESULT Refresh(bool pollOne) override;
    IHuxInputDevice** GetActiveDevices(uint32_t* count) override;
    HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT RegisterCallback(XInputCallback function, uint32_t deviceType) override;
    HRESULT UnregisterCallback(XInputCallback function, uint32_t deviceType) override;
    HRESULT GetDeviceState(uint32_t deviceType, uint32_t index, IXDeviceState** state) override;
    HRESULT CallReservedA(uint32_t deviceType, uint32_t index, void* argument) override;
    HRESULT GetDeviceName(uint32_t deviceType, uint32_t index, XString& name) override;
    HRESULT BroadcastReservedE(void* argument) override;
    HRESULT ReservedF() override;
    HRESULT ReservedG() override;
    IHuxInputDevice* GetActiveDevice(uint32_t) override { return nullptr; }
    int32_t GetHighestContiguousUserIndex() override;
    HRESULT QueueMouseEvent(int32_t, bool, bool, float, float) override { return S_OK; }
    HRESULT QueueTouchEvent(uint32_t, uint32_t, float, float) override { return S_OK; }
    HRESULT QueueKeyEvent(uint8_t, bool, bool, const char*) override { return S_OK; }
    HRESULT QueueJoystickEvent(bool, bool, int32_t, float) override { return S_OK; }
    // There are no pads.
    HRESULT SetPadConnected(uint32_t, bool) override { return E_FAIL; }
    HRESULT AnnouncePadStates() override { return S_OK; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    HuxInputDeviceManager();
    ~HuxInputDeviceManager() override = default;
};
