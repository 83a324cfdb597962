/*
 * Holds the published object's pointer in one atomic slot shared by the whole process.
 */
#include "ios/IOSOpSysImpl.h"

#include <atomic>

namespace HuxPlatform
{
namespace
{
std::atomic<IOSOpSysImpl*> g_pInstance{nullptr};
} // namespace

IOSOpSysImpl::~IOSOpSysImpl()
{
    IOSOpSysImpl* self = this;
    // Clears the slot only while it still names this object, leaving a successor published.
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

IOSOpSysImpl* IOSOpSysImpl::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

void IOSOpSysImpl::Publish(IOSOpSysImpl* instance)
{
    g_pInstance.store(instance, std::memory_order_release);
}
} // namespace HuxPlatform
