/*
 * Turns one wad entry into a seekable, read-only byte stream. Read picks the stored or the
 * compressed path by the node; both clip the request to what lies after m_position and advance it
 * only once the bytes are delivered. The compressed path takes its length from GetSize and its
 * data from InflateInto, which works in the calling thread's Inflater. The position and the cached
 * data of a stream have no lock, so one stream must not be used by two threads at once.
 */
#include "XWad/XWadStream.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <new>

#include "XBase/HuxByteOrder.h"
#include "XBase/HuxDeflateBound.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadFormat.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadSystem.h"

namespace
{
// One per thread that reads compressed entries: the bytes of the entry as stored, and an
// inflater reset for each entry rather than built anew.
class Inflater
{
public:
    // inflateInit reads the allocator and input fields, so they must be zero before it; null
    // allocators select zlib's own.
    Inflater() { std::memset(&m_stream, 0, sizeof(m_stream)); }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    // A copy would share zlib's internal state and end it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Room for size bytes (grown by doubling, never shrunk), or null without memory.
    uint8_t* Scratch(uint32_t size)
    {
        if (size > m_capacity)
        {
            // 64 bits wide, so doubling cannot wrap: a size of 3000000 goes from 2097152 to
            // 4194304, and one above 2^31 reaches 2^32.
            uint64_t capacity = m_capacity != 0 ? m_capacity : XWadStream::kScratchInitialSize;
            while (capacity < size)
                capacity *= 2;
            // The old bytes are not carried over; each entry fills the buffer from its start.
            m_scratch.reset(new (std::nothrow) uint8_t[capacity]);
            // 2^32 does not fit the field and is noted as the largest 32-bit value. A failed
            // allocation notes 0, so the next call allocates again instead of trusting a null
            // buffer.
            m_capacity =
                m_scratch ? static_cast<uint32_t>(capacity < 0xFFFFFFFFu ? capacity : 0xFFFFFFFFu) : 0;
        }
        return m_scratch.get();
    }

    // A fresh zlib stream (with its header), or null.
    z_stream* Begin()
    {
        // Resetting keeps the memory zlib has already allocated for this thread.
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

// The node and wad are plain pointers; the reference in m_system keeps them valid, as the system
// drops its wads only when it is destroyed.
XWadStream::XWadStream(XWadSystem* system, WadArchive* wad, XWadNode* node)
    : m_system(system), m_node(node), m_wad(wad)
{
}

XWadStream::~XWadStream() = default;

XWadStream* XWadStream::Create(XWadSystem* system, WadArchive* wad, XWadNode* node)
{
    if (wad == nullptr || node == nullptr)
        return nullptr;
    return new (std::nothrow) XWadStream(system, wad, node);
}

uint32_t XWadStream::GetPosition() const
{
    return m_position;
}

HRESULT XWadStream::GetSize(uint32_t* size)
{
    if (!m_node->IsCompressed())
    {
        *size = m_node->GetStoredSize();
        return S_OK;
    }
    // The size field is read from the file once. A failed read leaves the flag unset, so the next
    // call tries again.
    if (!m_knowsInflatedSize)
    {
        uint8_t field[XWadFormat::kCompressedPrefix];
        if (FAILED(m_wad->ReadAt(m_node->GetDataOffset(), field, sizeof(field))))
            return E_FAIL;
        m_inflatedSize = HuxLoadLE32(field);
        m_knowsInflatedSize = true;
    }
    *size = m_inflatedSize;
    return S_OK;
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
    // got stays 0 on failure, so the caller is never told of bytes that were not delivered.
    const HRESULT hr = m_node->IsCompressed() ? ReadCompressed(static_cast<uint8_t*>(buffer), count, &got)
                                              : ReadStored(static_cast<uint8_t*>(buffer), count, &got);
    if (bytesRead != nullptr)
        *bytesRead = got;
    return hr;
}

HRESULT XWadStream::ReadStored(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    // Cannot go below zero, since reads and Seek keep the position within the entry. With 100
    // bytes, position 90 and count 20, left and n are 10, the position becomes 100 and the answer
    // is E_STREAM_END.
    const uint32_t left = m_node->GetStoredSize() - m_position;
    const uint32_t n = count < left ? count : left;
    if (n != 0 && FAILED(m_wad->ReadAt(m_node->GetDataOffset() + m_position, buffer, n)))
        return E_FAIL;
    m_position += n;
    *bytesRead = n;
    return count > left ? E_STREAM_END : S_OK;
}

HRESULT XWadStream::ReadCompressed(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (FAILED(m_inflateFailure))
        return m_inflateFailure;
    uint32_t size = 0;
    if (FAILED(GetSize(&size)))
        return E_FAIL;
    const uint64_t compressed = m_node->GetStoredSize() - XWadFormat::kCompressedPrefix;
    // A size field beyond what the data can inflate to is damage, not a reason to allocate.
    if (!HuxCanInflateTo(compressed, size))
    {
        m_inflateFailure = E_FAIL;
        return m_inflateFailure;
    }
    const uint32_t left = size - m_position;
    const uint32_t n = count < left ? count : left;
    if (n != 0)
    {
        // Nothing is kept on this path, so a later partial read inflates the entry again. Once
        // m_inflated exists, copying from it is cheaper than inflating anew.
        if (m_position == 0 && n == size && !m_inflated)
        {
            // The whole entry at once, as the page loaders read it: no copy of our own.
            m_inflateFailure = InflateInto(buffer, size);
            if (FAILED(m_inflateFailure))
                return m_inflateFailure;
        }
        else
        {
            if (!m_inflated)
            {
                std::unique_ptr<uint8_t[]> inflated(new (std::nothrow) uint8_t[size]);
                // Not recorded in m_inflateFailure, so a later read may try again.
                if (!inflated)
                    return E_OUTOFMEMORY;
                m_inflateFailure = InflateInto(inflated.get(), size);
                if (FAILED(m_inflateFailure))
                    return m_inflateFailure;
                // Kept only after a full success, so m_inflated never holds a partly inflated
                // entry.
                m_inflated = std::move(inflated);
            }
            std::memcpy(buffer, m_inflated.get() + m_position, n);
        }
    }
    m_position += n;
    *bytesRead = n;
    return count > left ? E_STREAM_END : S_OK;
}

HRESULT XWadStream::InflateInto(uint8_t* out, uint32_t size)
{
    // Every stored byte: the data only tells where it ends once inflated.
    const uint32_t stored = m_node->GetStoredSize();
    const uint32_t compressed = stored - XWadFormat::kCompressedPrefix;
    uint8_t* scratch = t_inflater.Scratch(stored);
    if (scratch == nullptr)
        return E_OUTOFMEMORY;
    if (FAILED(m_wad->ReadAt(m_node->GetDataOffset(), scratch, stored)))
        return E_FAIL;
    z_stream* z = t_inflater.Begin();
    if (z == nullptr)
        return E_FAIL;
    // The scratch buffer holds the size field too; the zlib data starts after it.
    z->next_in = scratch + XWadFormat::kCompressedPrefix;
    z->avail_in = compressed;
    z->next_out = out;
    z->avail_out = size;
    // The data must end exactly where its size field said: neither short of it nor past it.
    const int result = inflate(z, Z_FINISH);
    return result == Z_STREAM_END && z->avail_out == 0 ? S_OK : E_FAIL;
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
    // Reported before the checks, so the caller gets it even when the seek fails.
    if (previousPosition != nullptr)
        *previousPosition = current;
    if (origin != kXSeek_Start && origin != kXSeek_Current && origin != kXSeek_End)
        return E_STREAM_BADORIGIN;
    uint32_t entrySize = 0;
    if (FAILED(GetSize(&entrySize)))
        return E_FAIL;
    const int64_t size = entrySize;
    // Signed 64-bit arithmetic keeps a negative offset or a large sum from wrapping. With a size
    // of 100, offset 10 from the end gives 110: the position is clamped to 100 and the answer is
    // E_STREAM_SEEKRANGE. Offset 110 from the start lands in the same place with S_OK.
    int64_t target = offset;
    if (origin == kXSeek_Current)
        target += current;
    else if (origin == kXSeek_End)
        target += size;
    const bool outside = target < 0 || target > size;
    const int64_t clamped = target < 0 ? 0 : (target > size ? size : target);
    m_position = static_cast<uint32_t>(clamped);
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
    uint32_t size = 0;
    if (FAILED(GetSize(&size)))
        return E_FAIL;
    out->size = size;
    // Borrowed from the node, not copied: the caller must not free it or use it after the system
    // is gone.
    out->name = m_node->GetName().c_str();
    out->type = kXStreamStatType_Stream;
    return S_OK;
}
