// A counting semaphore whose signal hands out many units and wakes as many waiters in one
// system call, for pools that release a batch's workers at once: a semaphore of single
// signals costs the waker one call per waiter, or a chain of wake-ups each waiting for the last
// woken thread to be scheduled. A wait with a unit ready takes it without a system call.
// Made at zero; never fails.
#pragma once

#include <atomic>
#include <cstdint>

namespace host
{
class BatchSemaphore
{
public:
    BatchSemaphore() = default;
    BatchSemaphore(const BatchSemaphore&) = delete;
    BatchSemaphore& operator=(const BatchSemaphore&) = delete;

    // Takes one unit, blocking until there is one.
    void Wait();
    // Takes one unit if there is one; answers whether it did.
    bool TryWait();
    // Adds count units (none for 0 or less) and wakes up to count waiters.
    void Signal(int32_t count);
    // Units not taken yet.
    int32_t GetValue() const { return m_value.load(std::memory_order_acquire); }

private:
    std::atomic<int32_t> m_value{0};
    // Threads inside Wait that found no unit: a signal with none skips the system call.
    std::atomic<int32_t> m_waiters{0};
};
} // namespace host
