/*
 * Keeps one position into the caller's block, shared by Read, Write and Seek, which hold it
 * between 0 and m_size. Reads, seeks and statistics go through XStreamCursor; Write does its own
 * clipping.
 */
#include "XBase/XStaticStream.h"

#include <cstring>
#include <new>

#include "XBase/XStreamCursor.h"

XStaticStream* XStaticStream::Create(void* buffer, uint32_t size)
{
    // With size 0 every transfer is clipped to nothing, so the null pointer is never dereferenced.
    if (buffer == nullptr)
        size = 0;
    return new (std::nothrow) XStaticStream(static_cast<uint8_t*>(buffer), size);
}

HRESULT XStaticStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    return XStreamCursor::ReadBytes(m_pData, m_size, m_position, buffer, count, bytesRead);
}

HRESULT XStaticStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    const uint32_t remaining = XStreamCursor::Remaining(m_position, m_size);
    // With 10 bytes and the position at 8, a write of 5 copies 2 and moves to 10.
    const uint32_t n = count < remaining ? count : remaining;
    // Tests the clipped n, so a null source at the buffer's end is not E_INVALIDARG.
    if (n != 0 && buffer == nullptr)
    {
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        return E_INVALIDARG;
    }
    if (n != 0)
    {
        std::memcpy(m_pData + m_position, buffer, n);
        m_position += n;
    }
    if (bytesWritten != nullptr)
        *bytesWritten = n;
    // The buffer is the caller's and cannot grow: a cut write is a failure, not a success.
    return n == count ? S_OK : E_OUTOFMEMORY;
}

HRESULT XStaticStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    // True makes the end origin subtract: size 10 and offset 3 give 7.
    return XStreamCursor::Seek(offset, origin, true, m_size, m_position, previousPosition);
}

HRESULT XStaticStream::SetSize(uint32_t)
{
    return S_OK;
}

HRESULT XStaticStream::Stat(XStreamStat* out)
{
    XStreamCursor::FillStat(out, m_size, nullptr);
    return S_OK;
}

HRESULT XStaticStream::GetBuffer(XStreamBuffer* out)
{
    if (out == nullptr)
        return S_OK;
    // This is the live block, so changes made through it show in later reads.
    out->data = m_pData;
    out->capacity = m_capacity;
    return S_OK;
}
