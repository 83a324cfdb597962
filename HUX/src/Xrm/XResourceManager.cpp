/*
 * Registers the resource manager's class as a singleton and guards the time in which loading is
 * barred. Access goes through the singleton factory, which the destructor tells when the object
 * goes. Lock and Unlock must be paired on the same thread, since they hold a mutex between them.
 */
#include "Xrm/XResourceManager.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XResourceManager = {
    0x0B84E7D2, 0x5F19, 0x4A63, {0xAE, 0x31, 0x97, 0x2C, 0x60, 0xF4, 0x1D, 0x85}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XResourceManager", 0, sizeof(XResourceManager), &CLSID_XResourceManager, &g_XrmModule, 0, 0, 0, nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XResourceManager>::Create);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XResourceManager* XResourceManager::GetInstance()
{
    return HuxSingletonFactory<XResourceManager>::GetInstance();
}

XResourceManager* XResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XResourceManager>::PeekInstance();
}

HuxClass* XResourceManager::GetStaticClass()
{
    return &g_record;
}

XResourceManager::~XResourceManager()
{
    HuxSingletonFactory<XResourceManager>::Forget(this);
}

void XResourceManager::Lock()
{
    m_lock.lock();
    m_loadingAllowed = false;
}

void XResourceManager::Unlock()
{
    // The flag is set before the mutex is released. The other way round, another thread could lock
    // in between and have its false overwritten with true.
    m_loadingAllowed = true;
    m_lock.unlock();
}
