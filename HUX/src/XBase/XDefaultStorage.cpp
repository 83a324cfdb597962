/*
 * Holds three process-wide pointers that can be read without a lock. The default storage is
 * created on first request, and g_defaultLock orders that creation with replacement by
 * SetDefaultStorage. Unless a default was set, a factory has to be installed before that request
 * for it to succeed.
 */
#include "XBase/XDefaultStorage.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<IXStorage*> g_defaultStorage{nullptr};
std::atomic<XPlatformStorageFactory> g_platformFactory{nullptr};
std::atomic<XFileIdleHook> g_fileIdleHook{nullptr};
// Loader threads may ask for the storage first; only one of them creates it.
std::mutex g_defaultLock;
} // namespace

IXStorage* GetDefaultStorage()
{
    IXStorage* storage = g_defaultStorage.load(std::memory_order_acquire);
    if (storage != nullptr)
        return storage;

    std::lock_guard<std::mutex> guard(g_defaultLock);
    // Another thread may have created or set it while this one waited for the lock.
    storage = g_defaultStorage.load(std::memory_order_acquire);
    if (storage != nullptr)
        return storage;
    const XPlatformStorageFactory factory = g_platformFactory.load(std::memory_order_acquire);
    if (factory == nullptr)
        return nullptr;
    // Runs under a non-recursive mutex, so the factory must not call GetDefaultStorage or
    // SetDefaultStorage.
    storage = factory(); // its reference becomes the global's
    g_defaultStorage.store(storage, std::memory_order_release);
    return storage;
}

void SetDefaultStorage(IXStorage* storage)
{
    // Added first, so setting the current storage again can't drop its last reference.
    if (storage != nullptr)
        storage->AddRef();
    IXStorage* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_defaultLock);
        old = g_defaultStorage.exchange(storage, std::memory_order_acq_rel);
    }
    // Released outside the lock, since a destructor may come back to these functions.
    if (old != nullptr)
        old->Release();
}

void SetPlatformStorageFactory(XPlatformStorageFactory factory)
{
    g_platformFactory.store(factory, std::memory_order_release);
}

XPlatformStorageFactory GetPlatformStorageFactory()
{
    return g_platformFactory.load(std::memory_order_acquire);
}

void SetFileIdleHook(XFileIdleHook hook)
{
    g_fileIdleHook.store(hook, std::memory_order_release);
}

XFileIdleHook GetFileIdleHook()
{
    return g_fileIdleHook.load(std::memory_order_acquire);
}

void CallFileIdleHook()
{
    if (const XFileIdleHook hook = GetFileIdleHook())
        hook(0, 0);
}
