/*
 * Gives the engine one shared platform default storage: the factory, installed before main, finds
 * or makes the live object, whose constructor and destructor publish and withdraw its pointer.
 */
#include "ios/XDefaultIOSStorage.h"

#include <atomic>
#include <mutex>
#include <new>

#include "XBase/XDefaultStorage.h"

namespace
{
std::atomic<XDefaultIOSStorage*> g_instance{nullptr};
std::mutex g_instanceLock;

// Before main: the engine's first GetDefaultStorage finds the factory in place.
const bool g_installed = (XDefaultIOSStorage::Install(), true);
} // namespace

XDefaultIOSStorage::XDefaultIOSStorage() : XIOSStorage("")
{
    g_instance.store(this, std::memory_order_release);
}

XDefaultIOSStorage::~XDefaultIOSStorage()
{
    XDefaultIOSStorage* self = this;
    // Withdraws only its own pointer; if another storage is published, the exchange fails and
    // leaves it.
    g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

IXStorage* XDefaultIOSStorage::CreatePlatformDefault()
{
    // Held over both the lookup and the creation, so two threads cannot each make a storage.
    std::lock_guard<std::mutex> guard(g_instanceLock);
    XDefaultIOSStorage* storage = g_instance.load(std::memory_order_acquire);
    if (storage == nullptr)
        storage = new (std::nothrow) XDefaultIOSStorage();
    if (storage != nullptr)
        storage->AddRef();
    return storage;
}

XDefaultIOSStorage* XDefaultIOSStorage::GetInstance()
{
    return g_instance.load(std::memory_order_acquire);
}

void XDefaultIOSStorage::Install()
{
    (void)g_installed;
    SetPlatformStorageFactory(&XDefaultIOSStorage::CreatePlatformDefault);
}
