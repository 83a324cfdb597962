/*
 * Clearing and popping move only the head and the count, so old values stay in the array until a
 * push overwrites them.
 */
#include "Skurls/AI/AIWorkQueue.h"

#include "Skurls/App/SkurlsModule.h"

void AIWorkQueue::Clear()
{
    m_head = 0;
    m_count = 0;
}

bool AIWorkQueue::PushBack(uint32_t value)
{
    if (m_count >= int32_t(kCapacity))
    {
        GameLogWarning("AIWorkQueue: full at %u values, 0x%x is not queued", kCapacity, value);
        return false;
    }
    // With head 4095 and count 2 the value lands in slot 1.
    m_items[(m_head + uint32_t(m_count)) % kCapacity] = value;
    ++m_count;
    return true;
}

void AIWorkQueue::PopFront(int32_t n)
{
    if (n <= 0)
        return;
    if (n >= m_count)
        n = m_count;
    m_head = (m_head + uint32_t(n)) % kCapacity;
    m_count -= n;
}
