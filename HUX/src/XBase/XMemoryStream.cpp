#include "XBase/XMemoryStream.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "XBase/XStreamCursor.h"

namespace
{
constexpr uint64_t kGrowStep = 16384;

// Small copies inline (two overlapping moves cover every length up to 16), larger ones by memcpy:
// writers of archives and snapshots issue mostly 1- to 8-byte writes.
inline void CopyBytes(uint8_t* to, const uint8_t* from, uint32_t count)
{
    if (count >= 8 && count <= 16)
    {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    }
    else if (count >= 4 && count < 8)
    {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    }
    else if (count < 4)
    {
        for (uint32_t i = 0; i < count; ++i)
            to[i] = from[i];
    }
    else
    {
        std::memmove(to, from, count); // a caller may write from inside the block itself
    }
}
} // namespace

XMemoryStream* XMemoryStream::Create()
{
    return new (std::nothrow) XMemoryStream;
}

XMemoryStream* XMemoryStream::CreateCopy(const void* buffer, uint32_t length)
{
    XMemoryStream* stream = Create();
    if (stream == nullptr || buffer == nullptr || length == 0)
        return stream;
    if (FAILED(stream->Reserve(length)))
    {
        delete stream;
        return nullptr;
    }
    std::memcpy(stream->m_pData, buffer, length);
    stream->m_size = length;
    return stream;
}

XMemoryStream::~XMemoryStream()
{
    std::free(m_pData);
}

uint32_t XMemoryStream::CapacityFor(uint32_t n)
{
    const uint64_t capacity = (static_cast<uint64_t>(n) + kGrowStep) & ~(kGrowStep - 1);
    return capacity > UINT32_MAX ? 0 : static_cast<uint32_t>(capacity);
}

HRESULT XMemoryStream::Reserve(uint32_t n)
{
    if (n <= m_capacity)
        return S_OK;
    const uint32_t capacity = CapacityFor(n);
    if (capacity == 0)
        return E_OUTOFMEMORY;
    auto* block = static_cast<uint8_t*>(std::realloc(m_pData, capacity));
    if (block == nullptr)
        return E_OUTOFMEMORY; // the old block and every counter stay as they were
    // Keep the tail zero: a later write past the end then skips only zero bytes.
    std::memset(block + m_capacity, 0, capacity - m_capacity);
    m_pData = block;
    m_capacity = capacity;
    return S_OK;
}

HRESULT XMemoryStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    return XStreamCursor::ReadBytes(m_pData, m_size, m_position, buffer, count, bytesRead);
}

HRESULT XMemoryStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    // The common case, many small writes into a block with room: no call, no growth.
    const uint32_t position = m_position;
    const uint32_t end = position + count;
    if (end >= position && end <= m_capacity && buffer != nullptr)
    {
        CopyBytes(m_pData + position, static_cast<const uint8_t*>(buffer), count);
        if (end > m_size)
            m_size = end; // bytes between the old size and the position are zero already
        m_position = end;
        if (bytesWritten != nullptr)
            *bytesWritten = count;
        return S_OK;
    }
    return WriteGrowing(buffer, count, bytesWritten);
}

HRESULT XMemoryStream::WriteGrowing(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (count == 0)
        return S_OK;
    if (buffer == nullptr)
        return E_INVALIDARG;
    const uint32_t position = m_position;
    if (count > UINT32_MAX - position)
        return E_OUTOFMEMORY; // past 4 GiB
    const uint32_t end = position + count;
    const HRESULT hr = Reserve(end);
    if (FAILED(hr))
        return hr;
    std::memcpy(m_pData + position, buffer, count);
    if (end > m_size)
        m_size = end;
    m_position = end;
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    return S_OK;
}

HRESULT XMemoryStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    return XStreamCursor::Seek(offset, origin, false, m_size, m_position, previousPosition);
}

HRESULT XMemoryStream::SetSize(uint32_t size)
{
    if (size > m_capacity)
    {
        const HRESULT hr = Reserve(size);
        if (FAILED(hr))
            return hr;
    }
    else if (size < m_size)
    {
        // The block stays; clear what the shrink gives up so the tail stays zero.
        std::memset(m_pData + size, 0, m_size - size);
    }
    m_size = size;
    return S_OK;
}

HRESULT XMemoryStream::Stat(XStreamStat* out)
{
    XStreamCursor::FillStat(out, m_size, nullptr);
    return S_OK;
}

HRESULT XMemoryStream::GetBuffer(XStreamBuffer* out)
{
    if (out == nullptr)
        return S_OK;
    out->data = m_pData;
    out->capacity = m_capacity;
    return S_OK;
}
