/*
 * The device operations here answer E_NOTIMPL; the working part is the class record, which a
 * static registrar hands over at start-up, whose factory makes the objects and to which the
 * constructor reports each new one.
 */
#include "HuxInput/HuxInputDevice.h"

#include "HuxInput/HuxInputModule.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_HuxInputDevice = {
    0x44C18B1F, 0x9378, 0x4F41, {0x8E, 0xC4, 0x42, 0x6B, 0x8B, 0xD1, 0x7A, 0xC0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "HuxInputDevice", 0, sizeof(HuxInputDevice), &CLSID_HuxInputDevice, &g_HuxInputModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(HuxInputDevice::GetStaticClass());
} // namespace

HuxClass* HuxInputDevice::GetStaticClass()
{
    // A local static is built on the first call, so the registrar above gets a finished record
    // during static initialisation, in whatever order the files are initialised.
    static HuxClass record(&kDescriptor, &record, &HuxInputDevice::Create);
    return &record;
}

IXUnknown* HuxInputDevice::Create()
{
    return static_cast<IHuxInputDevice*>(new HuxInputDevice);
}

HuxInputDevice::HuxInputDevice()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* HuxInputDevice::GetClass()
{
    return GetStaticClass();
}

HRESULT HuxInputDevice::Update(uint32_t* out)
{
    // The output is cleared before failing, so a caller that ignores the result still reads 0.
    if (out != nullptr)
        *out = 0;
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::AddControlCallback(XControlCallback, const XInputEvent*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::RemoveControlCallback(XControlCallback, const XInputEvent*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::AddCallback(XInputCallback)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::RemoveCallback(XInputCallback)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::ReservedA(void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::GetName(XString&)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::ReservedB(void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::ReservedC(void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::ReservedD(void*)
{
    return E_NOTIMPL;
}

HRESULT HuxInputDevice::ReservedE(void*)
{
    return E_NOTIMPL;
}
