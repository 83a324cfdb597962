/*
 * Delivers one zip entry as a forward-only stream. Read clamps the request to what is left of the
 * uncompressed size and hands it to ReadStored or ReadDeflated, which fetch bytes through
 * PlaceFile because other streams may have moved the shared file. m_position counts bytes
 * delivered and m_consumed compressed bytes fetched, so either path can find its place in the file
 * again. Any data error goes through Fail, which ends the stream for good.
 */
#include "XZip/XZipStream.h"

#include <cstring>
#include <new>

#include "XZip/XZipArchive.h"
#include "XZip/XZipFormat.h"

XZipStream::XZipStream(XZipArchive* archive, IXStream* file, const XZipEntry& entry)
    : m_archive(archive), m_file(file), m_dataOffset(entry.dataOffset),
      m_compressedSize(entry.compressedSize), m_uncompressedSize(entry.uncompressedSize),
      m_stored(entry.method == XZipFormat::kMethodStored)
{
    // Zeroed allocator fields make zlib use its own allocation functions, and avail_in at 0 makes
    // the first deflated read fetch input.
    std::memset(&m_inflater, 0, sizeof(m_inflater));
}

XZipStream::~XZipStream()
{
    if (m_inflating)
        inflateEnd(&m_inflater);
}

HRESULT XZipStream::Create(XZipArchive* archive, IXStream* file, const XZipEntry& entry, IXStream** out)
{
    *out = nullptr;
    HuxPtr<XZipStream> stream = new (std::nothrow) XZipStream(archive, file, entry);
    if (!stream)
        return E_OUTOFMEMORY;
    if (!stream->m_stored)
    {
        // Raw deflate data: no zlib or gzip wrapper, a 32 KiB window.
        if (inflateInit2(&stream->m_inflater, -MAX_WBITS) != Z_OK)
            return E_FAIL;
        // Set only after inflateInit2 succeeded, so the destructor never ends a state that was not
        // started.
        stream->m_inflating = true;
    }
    *out = stream.Detach();
    return S_OK;
}

void XZipStream::Fail()
{
    if (m_inflating)
        inflateEnd(&m_inflater);
    // Cleared so that the destructor does not call inflateEnd a second time.
    m_inflating = false;
    m_failed = true;
}

bool XZipStream::PlaceFile(uint32_t offset)
{
    // A seek by 0 from the current place moves nothing and reports where the file stands.
    uint32_t current = 0;
    if (FAILED(m_file->Seek(0, kXSeek_Current, &current)))
        return false;
    if (current == offset)
        return true;
    // Seek takes a signed 32-bit offset; 0x80000000 would turn negative in the cast below.
    if (offset > 0x7FFFFFFFu)
        return false;
    return SUCCEEDED(m_file->Seek(static_cast<int32_t>(offset), kXSeek_Start, nullptr));
}

HRESULT XZipStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (m_failed)
        return E_FAIL;
    // An empty entry ends here on its first read, before any data is touched.
    if (m_position >= m_uncompressedSize)
        return E_STREAM_END;
    if (count != 0 && buffer == nullptr)
        return E_INVALIDARG;
    // Never past the size the directory promised, whatever the data holds.
    const uint32_t left = m_uncompressedSize - m_position;
    // With 100 bytes in the entry and 90 delivered, a request for 64 becomes 10.
    const uint32_t wanted = count < left ? count : left;
    uint32_t produced = 0;
    const HRESULT hr = m_stored ? ReadStored(static_cast<uint8_t*>(buffer), wanted, &produced)
                                : ReadDeflated(static_cast<uint8_t*>(buffer), wanted, &produced);
    // Advanced even when the read failed, so the position matches the bytes reported to the
    // caller.
    m_position += produced;
    if (bytesRead != nullptr)
        *bytesRead = produced;
    return hr;
}

HRESULT XZipStream::ReadStored(uint8_t* buffer, uint32_t count, uint32_t* produced)
{
    if (count == 0)
        return S_OK;
    uint32_t got = 0;
    if (!PlaceFile(m_dataOffset + m_position) || FAILED(m_file->Read(buffer, count, &got)) || got == 0)
    {
        // The directory placed the data inside the file; finding none there means it changed.
        Fail();
        return E_FAIL;
    }
    *produced = got;
    // A short read is a success; the caller sees the smaller count and reads on from there.
    return S_OK;
}

bool XZipStream::Refill()
{
    const uint32_t left = m_compressedSize - m_consumed;
    // With full reads, 70,000 compressed bytes arrive as 32,768, 32,768 and 4,464.
    const uint32_t step = left < kInputSize ? left : kInputSize;
    uint32_t got = 0;
    if (step == 0 || !PlaceFile(m_dataOffset + m_consumed) || FAILED(m_file->Read(m_input, step, &got)) ||
        got == 0)
        return false;
    m_consumed += got;
    m_inflater.next_in = m_input;
    m_inflater.avail_in = got;
    return true;
}

HRESULT XZipStream::ReadDeflated(uint8_t* buffer, uint32_t count, uint32_t* produced)
{
    // Only the output side is set for each call. Input left in m_input by the previous read stays
    // in next_in and avail_in and is used first.
    m_inflater.next_out = buffer;
    m_inflater.avail_out = count;
    while (m_inflater.avail_out != 0)
    {
        if (m_inflater.avail_in == 0 && m_consumed < m_compressedSize && !Refill())
        {
            *produced = count - m_inflater.avail_out;
            Fail();
            return E_FAIL;
        }
        const uint32_t before = m_inflater.avail_out;
        const int result = inflate(&m_inflater, Z_PARTIAL_FLUSH);
        if (result == Z_STREAM_END)
        {
            // The data ended: it must have delivered exactly the promised size.
            const uint32_t total = m_position + (count - m_inflater.avail_out);
            *produced = count - m_inflater.avail_out;
            if (total != m_uncompressedSize)
            {
                Fail();
                return E_FAIL;
            }
            return S_OK;
        }
        // Stalled means no input in hand, none left in the entry and no output from this round.
        // Without this test Z_BUF_ERROR, which is tolerated while input can still come, would loop
        // forever.
        const bool stalled =
            m_inflater.avail_in == 0 && m_consumed >= m_compressedSize && m_inflater.avail_out == before;
        if ((result != Z_OK && result != Z_BUF_ERROR) || stalled)
        {
            // Corrupt data, or compressed data that ends before the promised size: no read
            // could make progress from here.
            *produced = count - m_inflater.avail_out;
            Fail();
            return E_FAIL;
        }
    }
    *produced = count;
    return S_OK;
}

HRESULT XZipStream::Write(const void*, uint32_t, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    return E_NOTIMPL;
}

HRESULT XZipStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    // Filled in before the origin is judged, so even a refused seek reports the position.
    if (previousPosition != nullptr)
        *previousPosition = m_position;
    if (origin == kXSeek_Start)
        return offset >= 0 && static_cast<uint32_t>(offset) == m_position ? S_OK : E_NOTIMPL;
    if (origin == kXSeek_End)
        return E_NOTIMPL;
    if (origin == kXSeek_Current && offset == 0)
        return S_OK;
    return E_STREAM_BADORIGIN;
}

HRESULT XZipStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XZipStream::Stat(XStreamStat* out)
{
    if (out != nullptr)
    {
        out->size = m_uncompressedSize;
        out->name = nullptr;
        out->type = kXStreamStatType_Stream;
    }
    return S_OK;
}
