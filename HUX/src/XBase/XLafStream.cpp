/*
 * Limits reads of a source stream to a window: SetWindow sets the bounds and the position, and
 * Read clips the count to what is left before asking the source.
 */
#include "XBase/XLafStream.h"

#include <new>

#include "XBase/XStreamCursor.h"

XLafStream* XLafStream::Create(IXStream* source)
{
    if (source == nullptr)
        return nullptr;
    return new (std::nothrow) XLafStream(source);
}

// Only the bounds and position change; the source is not moved, so it must already stand at start.
void XLafStream::SetWindow(uint32_t start, uint32_t end)
{
    m_windowStart = start;
    // An end before start gives an empty window, which keeps the subtraction in Stat from
    // wrapping.
    m_windowEnd = end < start ? start : end;
    m_position = start;
}

HRESULT XLafStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    const uint32_t remaining = XStreamCursor::Remaining(m_position, m_windowEnd);
    const uint32_t clipped = count < remaining ? count : remaining;
    m_position += clipped;
    return m_source->Read(buffer, clipped, bytesRead);
}

HRESULT XLafStream::Write(const void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XLafStream::Seek(int32_t, int32_t, uint32_t* previousPosition)
{
    if (previousPosition != nullptr)
        *previousPosition = m_position;
    return S_OK;
}

HRESULT XLafStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XLafStream::Stat(XStreamStat* out)
{
    XStreamCursor::FillStat(out, m_windowEnd - m_windowStart, nullptr);
    return S_OK;
}
