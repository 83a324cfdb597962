/*
 * Registers the manager base class under its id, with an Update that does no work of its own.
 */
#include "Skurls/TaskTree/BaseManager.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseManager = {
    0x71B04C8E, 0xD2A5, 0x4693, {0xB0, 0x3F, 0x4E, 0x88, 0x19, 0xAC, 0x62, 0xD7}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "BaseManager", 0, sizeof(BaseManager), &CLSID_BaseManager, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BaseManager::GetStaticClass());
} // namespace

HuxClass* BaseManager::GetStaticClass()
{
    static XEntityClass record(&kDescriptor, TaskObject::GetStaticClass(), &BaseManager::Create);
    return &record;
}

IXUnknown* BaseManager::Create()
{
    return static_cast<IXSerializable*>(new BaseManager);
}

// A derived class passes its own record; null falls back to this class's, so the task part gets a
// record either way.
BaseManager::BaseManager(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass()) {}

int32_t BaseManager::GetRunState()
{
    return 1;
}

float BaseManager::Update(float)
{
    // TaskMan's update walk ignores this result.
    return 1.0f;
}
