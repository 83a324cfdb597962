// The one process-wide recursive lock that guards every datum (counts, tokens, children and
// the node pool), and the pool itself. Internal to the datum language.
#pragma once

#include <cstdint>
#include <mutex>

namespace HuxScript
{
// Children lists of at most this capacity keep their entries in pooled storage.
constexpr uint32_t kPooledListEntries = 8;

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
// Under the datum lock: storage for kPooledListEntries children-list entries (null when none
// can be had), and its return.
void* TakeListStorage();
void GiveListStorage(void* storage);
// Frees every block of nodes and list storage; the caller guarantees no datum is alive.
void FreeDatumBlocks();
} // namespace HuxScript
