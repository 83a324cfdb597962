#include "Xrm/null/XNullDescriptor.h"

#include <atomic>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "Xrm/XrmModule.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/instances/XResourceInstance.h"
#include "Xrm/pools/XGrmInstancePool.h"

const CLSID CLSID_XNullDescriptor = {
    0x6C2E7B43, 0x9A15, 0x4D8C, {0xB7, 0x0E, 0x52, 0xF1, 0x3D, 0x86, 0xA4, 0x19}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XNullDescriptor", 0, sizeof(XNullDescriptor), &CLSID_XNullDescriptor, &g_XrmModule, 0, 0, 0, nullptr};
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
    XGrmInstancePool* pool = XGrmInstancePools::Get(kResourceType_Null);
    uint16_t index = 0;
    if (instance == nullptr || FAILED(pool->Take(&index)))
        return E_FAIL;
    XResourceInstance* record = pool->GetRecord(index);
    record->AddRef();
    if (*instance != nullptr)
        (*instance)->Release();
    *instance = record;
    const HRESULT hr = record->Initialise(this, sceneLayer, sceneFlag);
    if (FAILED(hr))
        return hr;
    XGrmNumberedBundles::AddLive(m_sectionId, 1);
    AddToInstanceCount(1);
    return S_OK;
}

HRESULT XNullDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    AddToInstanceCount(-1);
    XGrmNumberedBundles::AddLive(instance->GetSectionId(), -1);
    XGrmInstancePools::Get(kResourceType_Null)->GiveBack(instance->GetPoolIndex());
    return S_OK;
}

int32_t XNullDescriptor::FindFirstInstance()
{
    return XResourceInstance::FindLiveRecord(kResourceType_Null, this, 0);
}

IXResourceInstance* XNullDescriptor::NextInstance(int32_t* cursor)
{
    return XResourceInstance::NextLiveRecord(kResourceType_Null, this, cursor);
}
