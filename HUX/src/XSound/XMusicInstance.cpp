/*
 * Makes the music class available through the object registry. The static registrar hands over the
 * class record, which carries the descriptor and the factory, and the factory adds each new object
 * to that same record before returning it.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XSound/XMusicInstance.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XSound/XSoundModule.h"

const CLSID CLSID_XMusicInstance = {
    0x1F9C3D58, 0xA62E, 0x47B0, {0x95, 0x0D, 0xE8, 0x41, 0x7C, 0x26, 0xB3, 0x9A}};

IXUnknown* XMusicInstanceFactory();

namespace
{
constexpr HuxClassDescriptor kMusicDescriptor = {
    "XMusicInstance", 0, sizeof(XMusicInstance), &CLSID_XMusicInstance, &g_XSoundModule, 0, 0, 0, nullptr};
HuxClass g_musicRecord(&kMusicDescriptor, &g_musicRecord, &XMusicInstanceFactory);
const HuxClassRegistrar g_musicRegistrar(&g_musicRecord);
} // namespace

IXUnknown* XMusicInstanceFactory()
{
    // The nothrow form gives null when memory runs out, which the factory passes on instead of
    // throwing.
    XMusicInstance* music = new (std::nothrow) XMusicInstance();
    if (music == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_musicRecord, music);
    return static_cast<IXMusicInstance*>(music);
}

HuxClass* XMusicInstance::GetStaticClass()
{
    return &g_musicRecord;
}

HuxClass* XMusicInstance::GetClass()
{
    return &g_musicRecord;
}
