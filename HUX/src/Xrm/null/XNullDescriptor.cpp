/*
 * Defines the null resource's descriptor and registers its class during static initialisation.
 * Loading touches no data: LoadFrom and Load only set the loaded flag that Initialise tests, and
 * Unload clears it. Instances are taken from and given back to a pool through the inherited
 * helpers.
 */
#include "Xrm/null/XNullDescriptor.h"

#include <atomic>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XNullDescriptor = {
    0x6C2E7B43, 0x9A15, 0x4D8C, {0xB7, 0x0E, 0x52, 0xF1, 0x3D, 0x86, 0xA4, 0x19}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XNullDescriptor", 0, sizeof(XNullDescriptor), &CLSID_XNullDescriptor, &g_XrmModule, 0, 0, 0, nullptr};
// Must stay above g_registrar: statics in one source file are constructed in order of definition,
// and the registrar is handed this record's address.
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XNullDescriptor::Factory);
const HuxClassRegistrar g_registrar(&g_record);

std::atomic<uint32_t> g_live{0};
} // namespace

HuxClass* XNullDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XNullDescriptor::Factory()
{
    return MakeLinked<XNullDescriptor>();
}

uint32_t XNullDescriptor::GetLiveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

XNullDescriptor::XNullDescriptor()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
}

XNullDescriptor::~XNullDescriptor()
{
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

// The prototype is never read, so null is accepted and the outcome equals Load's.
HRESULT XNullDescriptor::LoadFrom(IXBaseResourceDescriptor*)
{
    SetLoaded(true);
    return S_OK;
}

HRESULT XNullDescriptor::Load()
{
    SetLoaded(true);
    return S_OK;
}

HRESULT XNullDescriptor::Unload()
{
    SetLoaded(false);
    return S_OK;
}

HRESULT XNullDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneLayer,
                                        uint32_t sceneFlag)
{
    return TakePooledInstance(instance, sceneLayer, sceneFlag);
}

HRESULT XNullDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    return GivePooledInstanceBack(instance);
}
