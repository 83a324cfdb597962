// AIWorkQueue: a fixed first-in-first-out ring of 4096 32-bit values, the movement search's
// pending simulation requests. Positions wrap modulo 4096; a push into a full ring is refused
// and logged, a pop of more than it holds leaves it empty.
#pragma once

#include <cstdint>

class AIWorkQueue
{
public:
    static constexpr uint32_t kCapacity = 4096;

    void Clear();
    // False (and a log line) when the ring is full.
    bool PushBack(uint32_t value);
    void PopFront(int32_t n = 1);
    // The value i places after the head (ring position, whether held or not).
    uint32_t At(int32_t i) const { return m_items[(m_head + uint32_t(i)) % kCapacity]; }
    bool IsEmpty() const { return m_count <= 0; }
    int32_t GetCount() const { return m_count; }
    uint32_t GetHead() const { return m_head; }

private:
    uint32_t m_items[kCapacity] = {};
    uint32_t m_head = 0;
    int32_t m_count = 0;
};
