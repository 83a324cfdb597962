// The growable pointer arrays of the container machinery (own and all fields of a class, the
// container-class table, the binding records): begin, end and capacity end over one malloc
// block, growing to max(n + 1, n + n / 2) entries. Plain data, so the process-wide lists can be
// constant-initialised and outlive every static that might still touch them at exit.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

template <class T> struct XCtrPtrList
{
    T** m_pBegin = nullptr;
    T** m_pEnd = nullptr;
    T** m_pCapacityEnd = nullptr;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_pEnd - m_pBegin); }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_pCapacityEnd - m_pBegin); }
    bool IsEmpty() const { return m_pEnd == m_pBegin; }
    T*& operator[](uint32_t i) { return m_pBegin[i]; }
    T* operator[](uint32_t i) const { return m_pBegin[i]; }
    T** begin() { return m_pBegin; }
    T** end() { return m_pEnd; }
    T* const* begin() const { return m_pBegin; }
    T* const* end() const { return m_pEnd; }

    // False when the block cannot grow; the list is then unchanged.
    bool Append(T* item)
    {
        if (m_pEnd == m_pCapacityEnd && !Reserve(GrownCapacity()))
            return false;
        *m_pEnd++ = item;
        return true;
    }

    // Grows (new entries null) or shrinks to n entries.
    bool SetCount(uint32_t n)
    {
        const uint32_t count = GetCount();
        if (n > GetCapacity() && !Reserve(n))
            return false;
        for (uint32_t i = count; i < n; ++i)
            m_pBegin[i] = nullptr;
        m_pEnd = m_pBegin + n;
        return true;
    }

    // Room for at least room entries, keeping those held; false (list unchanged) when the
    // block cannot grow.
    bool GiveRoom(uint32_t room) { return GetCapacity() >= room || Reserve(room); }

    // Index of the first entry equal to item, or -1.
    int32_t Find(const T* item) const
    {
        for (T* const* at = m_pBegin; at != m_pEnd; ++at)
            if (*at == item)
                return static_cast<int32_t>(at - m_pBegin);
        return -1;
    }

    void Clear() { m_pEnd = m_pBegin; }

    void Free()
    {
        std::free(m_pBegin);
        m_pBegin = m_pEnd = m_pCapacityEnd = nullptr;
    }

    // Takes the other list's block; the other list is left empty.
    void TakeFrom(XCtrPtrList& other)
    {
        Free();
        *this = other;
        other.m_pBegin = other.m_pEnd = other.m_pCapacityEnd = nullptr;
    }

private:
    uint32_t GrownCapacity() const
    {
        const uint32_t n = GetCapacity();
        const uint32_t half = n + n / 2;
        return half > n + 1 ? half : n + 1;
    }

    // A new block, the old entries copied, the old block freed.
    bool Reserve(uint32_t capacity)
    {
        const uint32_t count = GetCount();
        T** block = static_cast<T**>(std::malloc(sizeof(T*) * capacity));
        if (block == nullptr)
            return false;
        if (count != 0)
            std::memcpy(block, m_pBegin, sizeof(T*) * count);
        std::free(m_pBegin);
        m_pBegin = block;
        m_pEnd = block + count;
        m_pCapacityEnd = block + capacity;
        return true;
    }
};
