// XPtrArray<T>: a growable array of counted pointers, a plain value owned by one thread at a
// time. Class records keep their observers in one and many engine lists use it. Every slot
// holds null or one reference, and slots at or past the count are always null. Capacity grows
// by a step that starts at 4 and doubles after each growth (4, 8, 16, ... when appending).
#pragma once

#include <cstdint>
#include <utility>

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"

template <class T> class XPtrArray
{
public:
    // The growth rule keeps capacity in 16 bits.
    static constexpr uint32_t kMaxCapacity = 0xFFFF;

    XPtrArray() = default;
    XPtrArray(const XPtrArray& other) { Assign(other); }
    XPtrArray(XPtrArray&& other) noexcept
        : m_count(std::exchange(other.m_count, 0)), m_capacity(std::exchange(other.m_capacity, 0)),
          m_growBy(std::exchange(other.m_growBy, kFirstStep)), m_pData(std::exchange(other.m_pData, nullptr))
    {
    }
    ~XPtrArray() { Clear(); }
    XPtrArray& operator=(const XPtrArray& other) { return Assign(other); }
    XPtrArray& operator=(XPtrArray&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            m_count = std::exchange(other.m_count, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
            m_growBy = std::exchange(other.m_growBy, kFirstStep);
            m_pData = std::exchange(other.m_pData, nullptr);
        }
        return *this;
    }

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    HuxPtr<T>& operator[](uint32_t i) { return m_pData[i]; }
    const HuxPtr<T>& operator[](uint32_t i) const { return m_pData[i]; }
    HuxPtr<T>* begin() { return m_pData; }
    HuxPtr<T>* end() { return m_pData + m_count; }
    const HuxPtr<T>* begin() const { return m_pData; }
    const HuxPtr<T>* end() const { return m_pData + m_count; }

    // Shrinking releases the dropped elements and keeps the block; growing moves to an exact
    // block of n slots. More than kMaxCapacity elements is refused with E_OUTOFMEMORY.
    HRESULT SetSize(uint32_t n)
    {
        if (m_capacity >= n)
        {
            for (uint32_t i = n; i < m_count; ++i)
                m_pData[i].Reset();
            m_count = n;
            return S_OK;
        }
        if (n > kMaxCapacity)
            return E_OUTOFMEMORY;
        HuxPtr<T>* block = new HuxPtr<T>[n];
        for (uint32_t i = 0; i < m_count; ++i)
            block[i] = m_pData[i];
        delete[] m_pData; // releases every old slot, last to first
        m_pData = block;
        m_count = n;
        m_capacity = static_cast<uint16_t>(n);
        return S_OK;
    }

    // Room for n elements: the next multiple of the growth step above n, then the step doubles.
    HRESULT Reserve(uint32_t n)
    {
        if (m_capacity >= n)
            return S_OK;
        if (n > kMaxCapacity)
            return E_OUTOFMEMORY;
        const uint32_t step = m_growBy == 0 ? 0x10000u : m_growBy;
        uint32_t capacity = (n + step) / step * step;
        if (capacity > kMaxCapacity)
            capacity = kMaxCapacity;
        const uint32_t count = m_count;
        const HRESULT hr = SetSize(capacity);
        if (FAILED(hr))
            return hr;
        m_count = count;
        m_growBy = static_cast<uint16_t>(m_growBy * 2u); // wraps to 0 past 32,768, read as 65,536
        return S_OK;
    }

    // Stores p (one more reference) after the last element.
    HRESULT Append(T* p)
    {
        const HRESULT hr = Reserve(m_count + 1);
        if (FAILED(hr))
            return hr;
        m_pData[m_count] = p;
        ++m_count;
        return S_OK;
    }

    // Releases [first, last) and closes the gap, keeping order. Answers first.
    uint32_t Erase(uint32_t first, uint32_t last)
    {
        if (last > m_count)
            last = m_count;
        if (first >= last)
            return first;
        for (uint32_t i = first; i < last; ++i)
            m_pData[i].Reset();
        uint32_t to = first;
        for (uint32_t from = last; from < m_count; ++from, ++to)
            m_pData[to] = std::move(m_pData[from]); // the moved-from slot is left null
        m_count -= last - first;
        return first;
    }

    // Element for element, adding to other's before releasing this one's (self-assignment safe).
    XPtrArray& Assign(const XPtrArray& other)
    {
        if (SetSize(other.m_count) == S_OK)
        {
            for (uint32_t i = 0; i < other.m_count; ++i)
                m_pData[i] = other.m_pData[i].Get();
        }
        return *this;
    }

    // Releases every slot from the last to the first and frees the block.
    void Clear()
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_count = 0;
        m_capacity = 0;
        m_growBy = kFirstStep;
    }

private:
    static constexpr uint16_t kFirstStep = 4;

    uint32_t m_count = 0;
    uint16_t m_capacity = 0;
    uint16_t m_growBy = kFirstStep;
    HuxPtr<T>* m_pData = nullptr;
};
