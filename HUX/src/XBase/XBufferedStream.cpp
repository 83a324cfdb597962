/*
 * Keeps one aligned block of the source in memory and answers reads by copying from it, at a
 * position of its own that Seek moves without moving the source. Read asks LoadBlock for another
 * block when the position leaves the loaded one, and LoadBlock uses SeekSource to bring the source
 * to the block's start. A block length of 0 means nothing is loaded; SetSource, Write and SetSize
 * set it so that the next read goes back to the source.
 */
#include "XBase/XBufferedStream.h"

#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XBase/XBaseModule.h"

const CLSID CLSID_XBufferedStream = {
    0x3B6E1D52, 0x8C47, 0x4F19, {0x9A, 0x0D, 0x61, 0xE2, 0x5B, 0x7C, 0x30, 0x84}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XBufferedStream", 0, sizeof(XBufferedStream), &CLSID_XBufferedStream, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XBufferedStream::Factory);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

IXUnknown* XBufferedStream::Factory()
{
    XBufferedStream* stream = new (std::nothrow) XBufferedStream();
    if (stream == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_record, stream);
    return static_cast<IXStream*>(stream);
}

HuxClass* XBufferedStream::GetStaticClass()
{
    return &g_record;
}

HuxClass* XBufferedStream::GetClass()
{
    return &g_record;
}

XBufferedStream* XBufferedStream::Create(IXStream* source)
{
    // Only our own record's objects may be taken for buffered streams.
    Huxmo* manager = Huxmo::GetInstance();
    if (manager->FindCreatableClass(&CLSID_XBufferedStream) != &g_record)
        return nullptr;
    IXUnknown* object = manager->CreateInstance(&CLSID_XBufferedStream);
    if (object == nullptr)
        return nullptr;
    // Factory returned the object through its IXStream base, so the way back passes through the
    // same base.
    XBufferedStream* stream = static_cast<XBufferedStream*>(static_cast<IXStream*>(object));
    stream->SetSource(source);
    return stream;
}

XBufferedStream::~XBufferedStream()
{
    delete[] m_pBlock;
}

void XBufferedStream::SetSource(IXStream* source)
{
    // The position is kept, so the next read continues at the same offset in the new source. The
    // block's memory stays for reuse.
    m_source = source;
    m_blockLength = 0;
}

HRESULT XBufferedStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (count != 0 && buffer == nullptr)
        return E_POINTER;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t total = 0;
    while (count > 0)
    {
        // 64 bits, because the last block starts at 0xFFFF0000 and its end, 0x100000000, would
        // wrap to 0 in 32.
        uint64_t end = static_cast<uint64_t>(m_blockStart) + m_blockLength;
        if (m_blockLength == 0 || m_position < m_blockStart || m_position >= end)
        {
            const HRESULT hr = LoadBlock();
            if (FAILED(hr))
            {
                // Bytes copied from earlier blocks still count, and the position already stands
                // behind them.
                if (bytesRead != nullptr)
                    *bytesRead = total;
                return hr;
            }
            end = static_cast<uint64_t>(m_blockStart) + m_blockLength;
        }
        // At or past the end of the source (a seek may have put the position there).
        if (m_position < m_blockStart || m_position >= end)
            break;
        const uint64_t available = end - m_position;
        const uint32_t n = available < count ? static_cast<uint32_t>(available) : count;
        std::memcpy(out, m_pBlock + (m_position - m_blockStart), n);
        out += n;
        count -= n;
        total += n;
        m_position += n;
    }
    if (bytesRead != nullptr)
        *bytesRead = total;
    return S_OK;
}

HRESULT XBufferedStream::LoadBlock()
{
    if (m_pBlock == nullptr)
    {
        m_pBlock = new (std::nothrow) uint8_t[m_blockSize];
        if (m_pBlock == nullptr)
            return E_OUTOFMEMORY;
        m_blockLength = 0;
    }
    // Clearing the low bits rounds down to a block start, which works only for a power of two:
    // 200000 & ~65535 is 196608.
    const uint32_t wanted = m_position & ~(m_blockSize - 1);
    // Read also gets here at the end of a short block. The same block is kept then, and Read sees
    // that the position is still outside it and stops.
    if (wanted == m_blockStart && m_blockLength != 0)
        return S_OK;
    if (!m_source)
        return E_FAIL;
    m_blockStart = wanted;
    // The length is 0 until the read succeeds, so a failure below leaves no block that claims
    // bytes it lacks.
    m_blockLength = 0;
    HRESULT hr = SeekSource(wanted);
    // A block start past the source's end holds nothing.
    if (hr == E_STREAM_SEEKRANGE)
        return S_OK;
    if (FAILED(hr))
        return hr;
    uint32_t got = 0;
    hr = m_source->Read(m_pBlock, m_blockSize, &got);
    // The end of the source is no failure here: the bytes that came before it make a short block.
    if (FAILED(hr) && hr != E_STREAM_END)
        return hr;
    m_blockLength = got <= m_blockSize ? got : m_blockSize;
    return S_OK;
}

HRESULT XBufferedStream::SeekSource(uint32_t target)
{
    uint32_t current = 0;
    // A move by 0 only asks where the source stands, since Seek hands back the position it had
    // before.
    HRESULT hr = m_source->Seek(0, kXSeek_Current, &current);
    if (FAILED(hr))
        return hr;
    // Sequential reading finds the source where the last block ended: no seek.
    if (current == target)
        return S_OK;
    if (target <= 0x7FFFFFFFu)
        return m_source->Seek(static_cast<int32_t>(target), kXSeek_Start, nullptr);
    // Seek takes signed 32-bit offsets, so far targets are reached in relative steps. From 0 to
    // 0xC0000000 the steps are 0x7FFFFFFF and 0x40000001.
    int64_t delta = static_cast<int64_t>(target) - current;
    while (delta != 0)
    {
        const int64_t step = delta > 0x7FFFFFFF ? 0x7FFFFFFF : (delta < -0x7FFFFFFF ? -0x7FFFFFFF : delta);
        hr = m_source->Seek(static_cast<int32_t>(step), kXSeek_Current, nullptr);
        if (FAILED(hr))
            return hr;
        delta -= step;
    }
    return S_OK;
}

HRESULT XBufferedStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    m_blockLength = 0;
    if (!m_source)
    {
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        return E_FAIL;
    }
    return m_source->Write(buffer, count, bytesWritten);
}

HRESULT XBufferedStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    // Written before the checks, so the caller gets it even when the seek is refused.
    if (previousPosition != nullptr)
        *previousPosition = m_position;
    int64_t target = 0;
    switch (origin)
    {
    case kXSeek_Start:
        target = offset;
        break;
    case kXSeek_Current:
        target = static_cast<int64_t>(m_position) + offset;
        break;
    case kXSeek_End:
    {
        XStreamStat stat;
        const HRESULT hr = Stat(&stat);
        if (FAILED(hr))
            return hr;
        target = static_cast<int64_t>(stat.size) + offset;
        break;
    }
    default:
        return E_INVALIDARG;
    }
    if (target < 0 || target > 0xFFFFFFFFll)
        return E_STREAM_SEEKRANGE;
    m_position = static_cast<uint32_t>(target);
    return S_OK;
}

HRESULT XBufferedStream::SetSize(uint32_t size)
{
    if (!m_source)
        return E_FAIL;
    m_blockLength = 0;
    return m_source->SetSize(size);
}

HRESULT XBufferedStream::Stat(XStreamStat* out)
{
    if (!m_source)
        return E_FAIL;
    return m_source->Stat(out);
}
