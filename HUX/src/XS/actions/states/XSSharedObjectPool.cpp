/*
 * Holds the process-wide provider function and asks it for a pool on each sharing request, keeping
 * no pool between calls. XSShareObject answers the given object when no pool comes back.
 */
#include <atomic>

#include "XS/actions/states/IXSharedObjectPool.h"

const IID IID_IXSharedObjectPool = {
    0x3E7C91A4, 0x2B56, 0x4F0D, {0x8A, 0x13, 0x6C, 0xD2, 0x95, 0x47, 0xB1, 0x0E}};

namespace
{
std::atomic<XSSharedObjectPoolProvider> s_provider{nullptr};
} // namespace

void XSSetSharedObjectPoolProvider(XSSharedObjectPoolProvider provider)
{
    s_provider.store(provider, std::memory_order_release);
}

XSSharedObjectPoolProvider XSGetSharedObjectPoolProvider()
{
    return s_provider.load(std::memory_order_acquire);
}

HuxPtr<IXSharedObjectPool> XSGetSharedObjectPool()
{
    HuxPtr<IXSharedObjectPool> pool;
    // The provider's answer already carries the caller's reference, so Attach takes it over
    // without counting again.
    if (const XSSharedObjectPoolProvider provider = XSGetSharedObjectPoolProvider())
        pool.Attach(provider());
    return pool;
}

XContainer* XSShareObject(XContainer* object)
{
    if (object == nullptr)
        return nullptr;
    const HuxPtr<IXSharedObjectPool> pool = XSGetSharedObjectPool();
    if (pool == nullptr)
        return object;
    XContainer* shared = pool->Share(object);
    // A null answer also falls back to the object itself.
    return shared != nullptr ? shared : object;
}
