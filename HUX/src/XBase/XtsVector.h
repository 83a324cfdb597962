// XtsVector: a counted copy-on-write array. The elements follow a 32-byte header {reference
// count, end of the elements, end of the capacity, spin lock}; copying a vector shares the block
// (one more reference, taken under the spin lock), and a holder that means to write first makes
// the block its own with Resize, which copies a shared block element by element and drops one
// reference on it. An empty vector holds no block. Out of memory, Resize changes nothing and
// answers null; nothing throws.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

template <class T> class XtsVector
{
    struct Header
    {
        int32_t refs;
        T* end;
        T* capacityEnd;
        std::atomic<int32_t> lock;
    };
    static_assert(sizeof(Header) <= 32, "the header is 32 bytes");
    static_assert(alignof(T) <= 32, "elements follow the 32-byte header");
    static constexpr size_t kHeaderBytes = 32;

public:
    XtsVector() = default;
    XtsVector(const XtsVector& other) : m_data(other.m_data)
    {
        if (Header* header = HeaderOf(m_data))
        {
            Lock(header);
            ++header->refs;
            Unlock(header);
        }
    }
    XtsVector(XtsVector&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    XtsVector& operator=(XtsVector other) noexcept
    {
        std::swap(m_data, other.m_data);
        return *this;
    }
    ~XtsVector() { Release(); }

    uint32_t Size() const { return m_data != nullptr ? static_cast<uint32_t>(HeaderOf(m_data)->end - m_data) : 0u; }
    uint32_t Capacity() const
    {
        return m_data != nullptr ? static_cast<uint32_t>(HeaderOf(m_data)->capacityEnd - m_data) : 0u;
    }
    bool Empty() const { return Size() == 0; }
    // Another holder shares the block.
    bool IsShared() const
    {
        Header* header = HeaderOf(m_data);
        if (header == nullptr)
            return false;
        Lock(header);
        const bool shared = header->refs > 1;
        Unlock(header);
        return shared;
    }
    const T* Data() const { return m_data; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + Size(); }
    // No check: the index is below Size.
    const T& operator[](uint32_t index) const { return m_data[index]; }

    // The block made this holder's own with count elements and room for at least capacity: the
    // first min(count, old count) elements are kept (copied from a shared block, moved when the
    // block grows or shrinks), later ones destroyed, new ones default-made. The writable
    // elements; null with nothing changed when memory runs out, and null for an empty result.
    T* Resize(uint32_t count, uint32_t capacity)
    {
        if (capacity < count)
            capacity = count;
        const uint32_t old = Size();
        const uint32_t kept = count < old ? count : old;
        if (capacity == 0)
        {
            Release();
            return nullptr;
        }
        if (m_data == nullptr || IsShared() || capacity != Capacity())
        {
            T* data = Allocate(capacity);
            if (data == nullptr)
                return nullptr;
            const bool shared = IsShared();
            for (uint32_t i = 0; i < kept; ++i)
            {
                if (shared)
                    new (data + i) T(m_data[i]);
                else
                    new (data + i) T(std::move(m_data[i]));
            }
            HeaderOf(data)->end = data + kept;
            Release();
            m_data = data;
        }
        Header* header = HeaderOf(m_data);
        for (T* p = m_data + count; p < header->end; ++p)
            p->~T();
        for (T* p = header->end; p < m_data + count; ++p)
            new (p) T();
        header->end = m_data + count;
        return m_data;
    }
    // The block made this holder's own at its size and capacity: every change starts here.
    T* MakeExclusive() { return Resize(Size(), Capacity()); }
    // Appends a copy, the block made this holder's own and grown as needed; null when memory
    // runs out (nothing changed), else the new element.
    T* PushBack(const T& value)
    {
        // One of this block's own elements may be moved away or freed as the block grows: it is
        // copied out first.
        const std::less<const T*> before;
        if (m_data != nullptr && !before(&value, m_data) && before(&value, m_data + Size()))
        {
            const T copy(value);
            return Append(copy);
        }
        return Append(value);
    }
    // Drops this holder's reference; the elements go with the last one.
    void Release()
    {
        Header* header = HeaderOf(m_data);
        if (header == nullptr)
            return;
        Lock(header);
        const bool last = --header->refs == 0;
        Unlock(header);
        if (last)
        {
            for (T* p = m_data; p < header->end; ++p)
                p->~T();
            header->~Header();
            ::operator delete(static_cast<void*>(header), std::align_val_t{kHeaderBytes});
        }
        m_data = nullptr;
    }

private:
    // value lies outside the block.
    T* Append(const T& value)
    {
        const uint32_t count = Size();
        const uint32_t capacity = Capacity();
        T* data = Resize(count, count < capacity ? capacity : (capacity < 4 ? 4 : capacity * 2));
        if (data == nullptr)
            return nullptr;
        new (data + count) T(value);
        HeaderOf(data)->end = data + count + 1;
        return data + count;
    }
    static Header* HeaderOf(T* data)
    {
        return data != nullptr ? reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(data) - kHeaderBytes)
                               : nullptr;
    }
    static T* Allocate(uint32_t capacity)
    {
        void* block = ::operator new(kHeaderBytes + sizeof(T) * static_cast<size_t>(capacity),
                                     std::align_val_t{kHeaderBytes}, std::nothrow);
        if (block == nullptr)
            return nullptr;
        T* data = reinterpret_cast<T*>(static_cast<unsigned char*>(block) + kHeaderBytes);
        Header* header = new (block) Header;
        header->refs = 1;
        header->end = data;
        header->capacityEnd = data + capacity;
        header->lock.store(0, std::memory_order_relaxed);
        return data;
    }
    static void Lock(Header* header)
    {
        while (header->lock.exchange(1, std::memory_order_acquire) != 0)
        {
        }
    }
    static void Unlock(Header* header) { header->lock.store(0, std::memory_order_release); }

    T* m_data = nullptr;
};
