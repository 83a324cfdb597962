/*
 * Stores bytes in a fixed array whose read and write indexes wrap from its end to its start. Write
 * advances one index; Consume, and Read when asked to, advance the other. Equal indexes mean
 * empty, so one byte of the array stays unused to keep a full buffer apart from an empty one. Read
 * and Write move as much as they can and report a shortfall in their status.
 */
#include "XBase/XCircularBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"

const IID IID_IXDataBuffer = {0xBED72227, 0x1ED4, 0x44B8, {0x81, 0x86, 0xB5, 0x50, 0x99, 0xB9, 0x04, 0xCB}};
const CLSID CLSID_XCircularBuffer = {
    0x8E42A7C3, 0x15D9, 0x4B6E, {0xA3, 0x72, 0x0F, 0xC8, 0x5E, 0x91, 0x2D, 0x46}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XCircularBuffer", 0, sizeof(XCircularBuffer), &CLSID_XCircularBuffer, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XCircularBuffer::Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

IXUnknown* XCircularBuffer::Factory()
{
    XCircularBuffer* buffer = new (std::nothrow) XCircularBuffer();
    if (buffer == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, buffer);
    return static_cast<IXDataBuffer*>(buffer);
}

HuxClass* XCircularBuffer::GetStaticClass()
{
    return &g_record;
}

HuxClass* XCircularBuffer::GetClass()
{
    return &g_record;
}

// 8192 usable bytes need 8193 in the array.
XCircularBuffer::XCircularBuffer() : m_storage(kDefaultCapacity + 1, 0) {}

HRESULT XCircularBuffer::SetCapacity(uint32_t capacity, uint32_t* previousCapacity)
{
    if (previousCapacity != nullptr)
        *previousCapacity = GetAllocationSize() - 1;
    // One byte stays free: a capacity of 2^32 - 1 would need a 2^32-byte array.
    if (capacity == 0xFFFFFFFFu)
        return E_INVALIDARG;
    if (capacity + 1 != GetAllocationSize())
    {
        // The new array is complete before the swap, so an allocation that throws leaves the old
        // contents and indexes as they were.
        std::vector<uint8_t> storage(capacity + 1, 0);
        m_storage.swap(storage);
    }
    // Resetting both indexes drops the contents, also when the size stays the same.
    m_read = 0;
    m_write = 0;
    return S_OK;
}

uint32_t XCircularBuffer::GetUsed()
{
    // With 8193 bytes, read at 8190 and write at 10, the second form gives 10 + 8193 - 8190 = 13.
    return m_write >= m_read ? m_write - m_read : m_write + GetAllocationSize() - m_read;
}

HRESULT XCircularBuffer::Write(const void* bytes, uint32_t n, uint32_t* written)
{
    const uint32_t free = GetFree();
    const uint32_t length = std::min(n, free);
    if (length != 0 && bytes == nullptr)
    {
        if (written != nullptr)
            *written = 0;
        return E_POINTER;
    }
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    // Up to the array's end, then on from its start.
    if (length != 0)
    {
        // Writing 10 bytes at index 8190 of 8193 puts 3 at the end and 7 at the start, and the
        // index becomes 8200 % 8193 = 7.
        const uint32_t toEnd = std::min(length, GetAllocationSize() - m_write);
        std::memcpy(m_storage.data() + m_write, in, toEnd);
        if (length > toEnd)
            std::memcpy(m_storage.data(), in + toEnd, length - toEnd);
        m_write = static_cast<uint32_t>((static_cast<uint64_t>(m_write) + length) % GetAllocationSize());
    }
    if (written != nullptr)
        *written = length;
    // What fitted stays stored, so a caller that tries again must skip the written count.
    return n > free ? E_OUTOFMEMORY : S_OK;
}

HRESULT XCircularBuffer::GetReadRegions(void** first, uint32_t* firstLength, void** second,
                                        uint32_t* secondLength)
{
    const uint32_t used = GetUsed();
    void* a = nullptr;
    void* b = nullptr;
    uint32_t aLength = 0;
    uint32_t bLength = 0;
    if (used != 0)
    {
        // The regions point into the array itself. SetCapacity may replace it, and a Write after
        // Consume may overwrite them.
        a = m_storage.data() + m_read;
        // When the data ends exactly at the array's end, the second pointer is set but its length
        // is 0, so the lengths decide what may be read.
        if (static_cast<uint64_t>(m_read) + used >= GetAllocationSize())
        {
            aLength = GetAllocationSize() - m_read;
            bLength = used - aLength;
            b = m_storage.data();
        }
        else
        {
            aLength = used;
        }
    }
    if (first != nullptr)
        *first = a;
    if (firstLength != nullptr)
        *firstLength = aLength;
    if (second != nullptr)
        *second = b;
    if (secondLength != nullptr)
        *secondLength = bLength;
    return S_OK;
}

HRESULT XCircularBuffer::Consume(uint32_t n, uint32_t* consumed)
{
    const uint32_t used = GetUsed();
    const uint32_t count = std::min(n, used);
    m_read = static_cast<uint32_t>((static_cast<uint64_t>(m_read) + count) % GetAllocationSize());
    if (consumed != nullptr)
        *consumed = count;
    return n > used ? S_FALSE : S_OK;
}

HRESULT XCircularBuffer::Read(void* bytes, uint32_t n, uint32_t* read, int32_t consume)
{
    const uint32_t used = GetUsed();
    const uint32_t length = std::min(n, used);
    if (length != 0 && bytes == nullptr)
    {
        if (read != nullptr)
            *read = 0;
        return E_POINTER;
    }
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstLength = 0;
    uint32_t secondLength = 0;
    GetReadRegions(&first, &firstLength, &second, &secondLength);
    uint8_t* out = static_cast<uint8_t*>(bytes);
    const uint32_t fromFirst = std::min(length, firstLength);
    if (fromFirst != 0)
        std::memcpy(out, first, fromFirst);
    if (length > fromFirst)
        std::memcpy(out + fromFirst, second, length - fromFirst);
    if (read != nullptr)
        *read = length;
    // Without consume this is a peek: the same bytes come back next time.
    if (consume != 0)
        Consume(length, nullptr);
    return n > used ? S_FALSE : S_OK;
}
