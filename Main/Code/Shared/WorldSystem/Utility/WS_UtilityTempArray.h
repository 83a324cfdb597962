// WS_Utility::TempArray: a fixed array of 100 node pointers with a count, in which walks collect
// nodes without allocating. Beyond the 100th, nodes are dropped (and so not looked at).
#pragma once

#include <cstdint>

namespace WS_Utility
{
template <class T> class TempArray
{
public:
    static constexpr uint32_t kCapacity = 100;

    void Reset() { m_count = 0; }
    uint32_t GetCount() const { return m_count; }
    // The slot when index is below the count, else null.
    T Get(uint32_t index) const { return index < m_count ? m_slots[index] : nullptr; }
    // Stored at the count while there is room; otherwise dropped.
    void Add(T value)
    {
        if (m_count < kCapacity)
            m_slots[m_count++] = value;
    }

private:
    T m_slots[kCapacity] = {};
    uint32_t m_count = 0;
};
} // namespace WS_Utility
