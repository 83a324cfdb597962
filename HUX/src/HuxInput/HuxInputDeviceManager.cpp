/*
 * Provides a device manager that runs with no devices at all. Update and the user index query both
 * take their list from GetActiveDevices, which answers null and a count of 0, so each follows its
 * normal path over nothing. The routing calls return E_NOTIMPL. Objects are made by Create, which
 * the class record registered at start-up refers to.
 */
#include "HuxInput/HuxInputDeviceManager.h"

#include "HuxInput/HuxInputModule.h"
#include "HuxInput/IHuxInputDevice.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_HuxInputDeviceManager = {
    0xDF0B6ECB, 0xC560, 0x49A4, {0x88, 0xC9, 0x68, 0xE4, 0xC5, 0x20, 0xF2, 0xA2}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"HuxInputDeviceManager",
                                            0,
                                            sizeof(HuxInputDeviceManager),
                                            &CLSID_HuxInputDeviceManager,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(HuxInputDeviceManager::GetStaticClass());
} // namespace

HuxClass* HuxInputDeviceManager::GetStaticClass()
{
    // The record passes its own address to its constructor, which is allowed because the storage
    // already exists.
    static HuxClass record(&kDescriptor, &record, &HuxInputDeviceManager::Create);
    return &record;
}

IXUnknown* HuxInputDeviceManager::Create()
{
    return static_cast<IHuxInputDeviceManager*>(new HuxInputDeviceManager);
}

HuxInputDeviceManager::HuxInputDeviceManager()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* HuxInputDeviceManager::GetClass()
{
    return GetStaticClass();
}

HRESULT HuxInputDeviceManager::Update()
{
    uint32_t count = 0;
    IHuxInputDevice** devices = GetActiveDevices(&count);
    HRESULT result = S_OK;
    // With a null list the loop body is skipped and S_OK comes back. GetActiveDevices is virtual,
    // so devices listed by an override would be updated here.
    for (uint32_t i = 0; devices != nullptr && i < count; ++i)
    {
        if (devices[i] == nullptr)
            continue;
        const HRESULT hr = devices[i]->Update();
        // A failure does not stop the round; the last one is returned, and a later success does
        // not hide it.
        if (FAILED(hr))
            result = hr;
    }
    return result;
}

HRESULT HuxInputDeviceManager::Refresh(bool)
{
    return E_NOTIMPL;
}

IHuxInputDevice** HuxInputDeviceManager::GetActiveDevices(uint32_t* count)
{
    // count may be null; when given, it is set to 0 so that it matches the null list.
    if (count != nullptr)
        *count = 0;
    return nullptr;
}

HRESULT HuxInputDeviceManager::AddControlCallback(XControlCallback, const XInputEvent*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::RemoveControlCallback(XControlCallback, const XInputEvent*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::RegisterCallback(XInputCallback, uint32_t)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::UnregisterCallback(XInputCallback, uint32_t)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::GetDeviceState(uint32_t, uint32_t, IXDeviceState**)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::CallReservedA(uint32_t, uint32_t, void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::GetDeviceName(uint32_t, uint32_t, XString&)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::BroadcastReservedE(void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::ReservedF()
{
    return E_NOTIMPL;
}

HRESULT HuxInputDeviceManager::ReservedG()
{
    return E_NOTIMPL;
}

int32_t HuxInputDeviceManager::GetHighestContiguousUserIndex()
{
    uint32_t count = 0;
    IHuxInputDevice** devices = GetActiveDevices(&count);
    // The helper is handed a null list together with a count of 0.
    return HuxHighestContiguousUserIndex(devices, count);
}
