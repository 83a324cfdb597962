#include "host/BatchSemaphore.h"

#include <cerrno>
#include <climits>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace host
{
namespace
{
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t), "the futex word is the atomic itself");

int* Word(std::atomic<int32_t>& value)
{
    return reinterpret_cast<int*>(&value);
}

// Sleeps while the word still holds expected; returns on a wake-up, a signal or a changed word.
void FutexWait(std::atomic<int32_t>& value, int32_t expected)
{
    syscall(SYS_futex, Word(value), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWake(std::atomic<int32_t>& value, int32_t count)
{
    syscall(SYS_futex, Word(value), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}
} // namespace

bool BatchSemaphore::TryWait()
{
    int32_t value = m_value.load(std::memory_order_relaxed);
    while (value > 0)
    {
        if (m_value.compare_exchange_weak(value, value - 1, std::memory_order_acquire, std::memory_order_relaxed))
            return true;
    }
    return false;
}

void BatchSemaphore::Wait()
{
    while (!TryWait())
    {
        // Counted before the look the kernel makes at the word, and the signal adds its units
        // before it reads the count, both in one order: either the signal sees this waiter and
        // wakes it, or the kernel sees the units and does not let it sleep.
        m_waiters.fetch_add(1, std::memory_order_seq_cst);
        if (m_value.load(std::memory_order_seq_cst) <= 0)
            FutexWait(m_value, 0);
        m_waiters.fetch_sub(1, std::memory_order_relaxed);
    }
}

void BatchSemaphore::Signal(int32_t count)
{
    if (count <= 0)
        return;
    m_value.fetch_add(count, std::memory_order_seq_cst);
    if (m_waiters.load(std::memory_order_seq_cst) > 0)
        FutexWake(m_value, count);
}
} // namespace host
