// HuxInputDeviceManagerIOS: the device set of iOS, made by the input service. It holds a
// keyboard (index 0), the touch surface (1) and four game pads (2 to 5: pad 2 connected from the
// start, the others while the platform reports a controller for them), keeps the connected
// list, routes callback registrations and platform input to them and updates the connected ones
// once per tick (a pad that has just gone is updated once more, to announce it). Its arrays are used by the input service's thread
// only; the devices lock their own queues.
#pragma once

#include <vector>

#include "HuxInput/IHuxInputDeviceManager.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"

class HuxClass;
class IHuxInputDevice;
class XJoystickDeviceIOS;

extern const CLSID CLSID_HuxInputDeviceManagerIOS;

// Game pads the manager makes; the first is connected from the start.
constexpr uint32_t kInputManagerPads = 4;
// GetActiveDevices tests one device on every this many calls.
constexpr uint32_t kInputRefreshPeriod = 20;

class HuxInputDeviceManagerIOS : public HuxObject<IHuxInputDeviceManager, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(HuxInputDeviceManagerIOS)
    HUX_INTERFACE_ENTRY(IHuxInputDeviceManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IHuxInputDeviceManager)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;

    // Refresh(false), then Update of every connected device in order, and of every pad with a
    // status still to announce.
    HRESULT Update() override;
    HRESULT Refresh(bool pollOne) override;
    // Refresh(true), then the connected list (null when empty).
    IHuxInputDevice** GetActiveDevices(uint32_t* count) override;
    HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) override;
    HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) override;
    // Type 0 the first device, 2 the second, 3 every device from the third on, 6 every device.
    HRESULT RegisterCallback(XInputCallback function, uint32_t deviceType) override;
    // As RegisterCallback, but type 1 (not 2) selects the second device.
    HRESULT UnregisterCallback(XInputCallback function, uint32_t deviceType) override;
    HRESULT GetDeviceState(uint32_t deviceType, uint32_t index, IXDeviceState** state) override;
    HRESULT CallReservedA(uint32_t deviceType, uint32_t index, void* argument) override;
    HRESULT GetDeviceName(uint32_t deviceType, uint32_t index, XString& name) override;
    HRESULT BroadcastReservedE(void* argument) override;
    HRESULT ReservedF() override { return S_OK; }
    HRESULT ReservedG() override { return S_OK; }
    IHuxInputDevice* GetActiveDevice(uint32_t position) override;
    int32_t GetHighestContiguousUserIndex() override;
    // To the first connected device reporting type 1 (on iOS the touch surface, which drops it).
    HRESULT QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x, float y) override;
    // To every connected device reporting type 1.
    HRESULT QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y) override;
    // To the first connected keyboard.
    HRESULT QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text) override;
    // To the first connected game pad.
    HRESULT QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control, float value) override;
    // Pad 0 is the one the game's own pad input goes to: it stays connected whatever is reported.
    HRESULT SetPadConnected(uint32_t pad, bool connected) override;
    HRESULT AnnouncePadStates() override;

    // ReleaseShiftKey on every connected keyboard; the last negative result, else 0.
    virtual HRESULT ReleaseShiftKeys();

    // The created devices, in creation order (a device that could not be made is null).
    uint32_t GetDeviceCount() const { return static_cast<uint32_t>(m_devices.size()); }
    IHuxInputDevice* GetDevice(uint32_t position) const;

    // The process-wide call counter of the one-device refresh.
    static uint32_t GetRefreshCounter();
    static void SetRefreshCounter(uint32_t value);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    HuxInputDeviceManagerIOS();
    ~HuxInputDeviceManagerIOS() override = default;

private:
    // The device a per-device operation names, or null (type 0, 1, 3 by pad index, 6 by position).
    IHuxInputDevice* SelectOne(uint32_t deviceType, uint32_t index, uint32_t* position) const;
    // The first connected device reporting the type.
    IHuxInputDevice* FirstActiveOfType(uint32_t deviceType) const;
    // Applies a callback operation to the devices a routing type selects; secondDeviceType is
    // the type (2 to register, 1 to unregister) that names the second device.
    HRESULT ForEachRouted(uint32_t deviceType, uint32_t secondDeviceType, XInputCallback function,
                          HRESULT (IHuxInputDevice::*operation)(XInputCallback));
    static IHuxInputDevice* Tested(IHuxInputDevice* device);

    std::vector<HuxPtr<IHuxInputDevice>> m_devices;
    std::vector<IHuxInputDevice*> m_active;
    // The pads in the devices array, in order (the array holds their references).
    std::vector<XJoystickDeviceIOS*> m_pads;
    uint32_t m_deviceCursor = 0;
    uint32_t m_activeCursor = 0;
    uint32_t m_nextDeviceIndex = 2;
};
