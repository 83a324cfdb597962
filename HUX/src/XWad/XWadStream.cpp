#include "XWad/XWadStream.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>

#include "XBase/HuxByteOrder.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadSystem.h"

namespace
{
// One per thread that reads compressed entries: the bytes of the entry as stored, and an
// inflater reset for each entry rather than built anew.
class Inflater
{
public:
    Inflater() { std::memset(&m_stream, 0, sizeof(m_stream)); }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Room for size bytes (grown by doubling, never shrunk), or null without memory.
    uint8_t* Scratch(uint32_t size)
    {
        if (size > m_capacity)
        {
            uint64_t capacity = m_capacity != 0 ? m_capacity : XWadStream::kScratchInitialSize;
            while (capacity < size)
                capacity *= 2;
            m_scratch.reset(new (std::nothrow) uint8_t[capacity]);
            m_capacity =
                m_scratch ? static_cast<uint32_t>(capacity < 0xFFFFFFFFu ? capacity : 0xFFFFFFFFu) : 0;
        }
        return m_scratch.get();
    }

    // A fresh zlib stream (with its header), or null.
    z_stream* Begin()
    {
        if (m_ready)
            return inflateReset(&m_stream) == Z_OK ? &m_stream : nullptr;
        if (inflateInit(&m_stream) != Z_OK)
            return nullptr;
        m_ready = true;
        return &m_stream;
    }

private:
    std::unique_ptr<uint8_t[]> m_scratch;
    uint32_t m_capacity = 0;
    z_stream m_stream;
    bool m_ready = false;
};

thread_local Inflater t_inflater;
} // namespace

XWadStream::XWadStream(XWadSystem* system, WadArchive* wad, XWadNode* node)
    : m_system(system), m_node(node), m_wad(wad), m_position(node->GetDataOffset())
{
}

XWadStream::~XWadStream() = default;

XWadStream* XWadStream::Create(XWadSystem* system, WadArchive* wad, XWadNode* node)
{
    if (wad == nullptr || node == nullptr)
        return nullptr;
    return new (std::nothrow) XWadStream(system, wad, node);
}

uint32_t XWadStream::GetEnd() const
{
    return m_node->GetDataOffset() + m_node->GetStoredSize();
}

uint32_t XWadStream::GetPosition() const
{
    return m_position - m_node->GetDataOffset();
}

HRESULT XWadStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (count == 0)
        return S_OK;
    if (buffer == nullptr)
        return E_INVALIDARG;
    uint32_t got = 0;
    const HRESULT hr = m_node->IsCompressed() ? ReadCompressed(static_cast<uint8_t*>(buffer), count, &got)
                                              : ReadStored(static_cast<uint8_t*>(buffer), count, &got);
    if (bytesRead != nullptr)
        *bytesRead = got;
    return hr;
}

HRESULT XWadStream::ReadStored(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    const uint32_t left = GetEnd() - m_position;
    const uint32_t n = count < left ? count : left;
    if (n != 0 && FAILED(m_wad->ReadAt(m_position, buffer, n)))
        return E_FAIL;
    m_position += n;
    *bytesRead = n;
    return count > left ? E_STREAM_END : S_OK;
}

HRESULT XWadStream::ReadCompressed(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (m_position == GetEnd())
        return E_STREAM_END;
    // Inflation starts at the size field: a compressed entry is read whole, from its start.
    if (m_position != m_node->GetDataOffset())
        return E_FAIL;

    // Every stored byte, whatever the count: the count measures inflated bytes.
    const uint32_t stored = m_node->GetStoredSize();
    uint8_t* scratch = t_inflater.Scratch(stored);
    if (scratch == nullptr)
        return E_OUTOFMEMORY;
    if (FAILED(m_wad->ReadAt(m_position, scratch, stored)))
        return E_FAIL;
    m_position = GetEnd();

    const uint32_t inflatedSize = HuxLoadLE32(scratch);
    const uint32_t room = count < inflatedSize ? count : inflatedSize;
    z_stream* z = t_inflater.Begin();
    if (z == nullptr)
        return E_FAIL;
    z->next_in = scratch + 4;
    z->avail_in = stored - 4;
    z->next_out = buffer;
    z->avail_out = room;
    const int result = inflate(z, Z_FINISH);
    const uint32_t written = room - z->avail_out;
    *bytesRead = written;

    if (result == Z_STREAM_END)
    {
        // The data must end exactly where its size field said.
        if (written != inflatedSize)
            return E_FAIL;
        return count > inflatedSize ? E_STREAM_END : S_OK;
    }
    // Out of room before the end: either the caller's buffer was too small, or the data goes
    // on past its stated size.
    const bool bufferTooSmall =
        z->avail_out == 0 && room < inflatedSize && (result == Z_OK || result == Z_BUF_ERROR);
    return bufferTooSmall ? E_OUTOFMEMORY : E_FAIL;
}

HRESULT XWadStream::Write(const void*, uint32_t, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    return E_NOTIMPL;
}

HRESULT XWadStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    const uint32_t current = GetPosition();
    const int64_t size = m_node->GetStoredSize();
    if (previousPosition != nullptr)
        *previousPosition = current;
    int64_t target = 0;
    switch (origin)
    {
    case kXSeek_Start:
        target = offset;
        break;
    case kXSeek_Current:
        target = static_cast<int64_t>(current) + offset;
        break;
    case kXSeek_End:
        target = size + offset;
        break;
    default:
        return E_STREAM_BADORIGIN;
    }
    const bool outside = target < 0 || target > size;
    const int64_t clamped = target < 0 ? 0 : (target > size ? size : target);
    m_position = m_node->GetDataOffset() + static_cast<uint32_t>(clamped);
    return outside && origin == kXSeek_End ? E_STREAM_SEEKRANGE : S_OK;
}

HRESULT XWadStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XWadStream::Stat(XStreamStat* out)
{
    if (out == nullptr)
        return S_OK;
    uint32_t size = m_node->GetStoredSize();
    if (m_node->IsCompressed())
    {
        // Read where the size field lies, wherever the stream stands.
        uint8_t field[4];
        if (FAILED(m_wad->ReadAt(m_node->GetDataOffset(), field, sizeof(field))))
            return E_FAIL;
        size = HuxLoadLE32(field);
    }
    out->size = size;
    out->name = m_node->GetName().c_str();
    out->type = kXStreamStatType_Stream;
    return S_OK;
}
