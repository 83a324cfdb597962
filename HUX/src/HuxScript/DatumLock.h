// The one process-wide recursive lock that guards every datum (counts, tokens, children and
// the node pool), and the pool itself. Internal to the datum language.
#pragma once

#include <mutex>

namespace HuxScript
{
std::recursive_mutex& GetDatumLock();

class DatumLockGuard
{
public:
    DatumLockGuard() : m_lock(GetDatumLock()) { m_lock.lock(); }
    ~DatumLockGuard() { m_lock.unlock(); }
    DatumLockGuard(const DatumLockGuard&) = delete;
    DatumLockGuard& operator=(const DatumLockGuard&) = delete;

private:
    std::recursive_mutex& m_lock;
};

// Under the datum lock: a node's storage (null when none can be had), and its return.
void* TakeDatumNode();
void GiveDatumNode(void* node);
// Frees every block; the caller guarantees no node is alive.
void FreeDatumBlocks();
} // namespace HuxScript
