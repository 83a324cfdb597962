/*
 * Keeps the client's initialised flag, running time and application identity in memory; these
 * methods send no requests and answer S_OK. The class record names Create as its factory, and the
 * constructor adds each new object to that record.
 */
#include "online/XHttpManager.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "online/XNetModule.h"

const CLSID CLSID_XHttpManager = {
    0xE6172B3D, 0x4A90, 0x4C8E, {0xA2, 0x0F, 0x59, 0xD1, 0x7B, 0x34, 0xC8, 0x6E}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XHttpManager", 0, sizeof(XHttpManager), &CLSID_XHttpManager, &g_XNetModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XHttpManager::GetStaticClass());
} // namespace

HuxClass* XHttpManager::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XHttpManager::Create);
    return &record;
}

IXUnknown* XHttpManager::Create()
{
    return static_cast<IXTypedObject*>(new XHttpManager);
}

XHttpManager::XHttpManager()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HRESULT XHttpManager::Initialise(const HuxScript::Datum*)
{
    m_initialised = true;
    return S_OK;
}

HRESULT XHttpManager::Update(uint32_t elapsedMs)
{
    // Adds up whether or not Initialise has run, and Shutdown does not reset it.
    m_elapsedMs += elapsedMs;
    return S_OK;
}

HRESULT XHttpManager::Shutdown()
{
    m_initialised = false;
    return S_OK;
}

HRESULT XHttpManager::RegisterApplication(const char* name, const char* build)
{
    // Null becomes an empty string.
    m_applicationName = name != nullptr ? name : "";
    m_applicationBuild = build != nullptr ? build : "";
    return S_OK;
}
