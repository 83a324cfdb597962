/*
 * Counts bytes instead of storing them: Write moves the position and raises the size to it, while
 * Seek moves the position alone. It also registers the class record, whose factory makes these
 * streams through Create, the same route direct callers take.
 */
#include "XBase/XFakeStream.h"

#include <new>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XBaseModule.h"
#include "XBase/XStreamCursor.h"

const CLSID CLSID_XFakeStream = {
    0xC44D5342, 0x79CE, 0x4A2D, {0xB8, 0xD5, 0xFD, 0x37, 0x3F, 0xBA, 0x10, 0xB2}};

namespace
{
IXUnknown* Factory()
{
    return static_cast<IXStream*>(XFakeStream::Create());
}

constexpr HuxClassDescriptor kDescriptor = {
    "XFakeStream", 0, sizeof(XFakeStream), &CLSID_XFakeStream, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XFakeStream::XFakeStream()
{
    HuxClass::AddInstance(&g_record, this);
}

XFakeStream* XFakeStream::Create()
{
    return new (std::nothrow) XFakeStream;
}

HuxClass* XFakeStream::GetStaticClass()
{
    return &g_record;
}

HRESULT XFakeStream::Read(void*, uint32_t, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    return E_NOTIMPL;
}

HRESULT XFakeStream::Write(const void*, uint32_t count, uint32_t* bytesWritten)
{
    // A measured size that wrapped would hand a too-small buffer to the second pass.
    if (count > UINT32_MAX - m_position)
    {
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        return E_OUTOFMEMORY;
    }
    // The buffer is never read, so it may be null. A write of 0 bytes after a seek to 100 in an
    // empty stream still raises the size to 100.
    m_position += count;
    if (m_position > m_size)
        m_size = m_position;
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    return S_OK;
}

HRESULT XFakeStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    if (previousPosition != nullptr)
        *previousPosition = m_position;
    uint32_t base = 0;
    switch (origin)
    {
    case kXSeek_Start:
        base = 0;
        break;
    case kXSeek_Current:
        base = m_position;
        break;
    case kXSeek_End:
        base = m_size;
        break;
    default:
        // The position is unchanged here, though previousPosition has already been filled in.
        return E_STREAM_BADORIGIN;
    }
    // A negative offset works through the wrap: from position 10, -4 adds 4294967292 and gives 6.
    m_position = base + static_cast<uint32_t>(offset); // modulo 2^32, like every 32-bit position
    return S_OK;
}

HRESULT XFakeStream::SetSize(uint32_t size)
{
    // The position stays, even beyond the new size; the next write then raises the size to the
    // position again.
    m_size = size;
    return S_OK;
}

HRESULT XFakeStream::Stat(XStreamStat* out)
{
    XStreamCursor::FillStat(out, m_size, "fake");
    return S_OK;
}

HuxClass* XFakeStream::GetClass()
{
    return &g_record;
}
