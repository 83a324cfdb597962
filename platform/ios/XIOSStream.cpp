#include "ios/XIOSStream.h"

#include <sys/stat.h>

#include <new>

namespace
{
// The farthest position a stream can hold: a file's place past it cannot be told in 32 bits.
constexpr uint32_t kLastPosition = UINT32_MAX;

bool FitsPosition(long offset)
{
    return offset >= 0 && static_cast<unsigned long>(offset) <= kLastPosition;
}
} // namespace

HRESULT XIOSStream::Open(XIOSStorage* owner, const char* path, const char* mode, XIOSFileCallback onOpen,
                         XIOSFileCallback onClose, IXStream** out)
{
    *out = nullptr;
    HuxPtr<XIOSStream> stream = new (std::nothrow) XIOSStream(owner, onClose);
    if (!stream)
        return E_OUTOFMEMORY;
    stream->m_file = std::fopen(path, mode);
    if (stream->m_file == nullptr)
        return E_STREAM_OPENFAILED; // the stream goes with its last reference
    const long offset = std::ftell(stream->m_file);
    if (offset > 0 && !FitsPosition(offset))
    {
        // Appending to a file already past 4 GiB: no position of the stream could say where it
        // writes. Refused as a file that would not open.
        std::fclose(stream->m_file);
        stream->m_file = nullptr;
        return E_STREAM_OPENFAILED;
    }
    if (offset >= 0)
        stream->m_position = static_cast<uint32_t>(offset);
    stream->m_path = path;
    if (onOpen != nullptr)
        onOpen(path);
    *out = stream.Detach();
    return S_OK;
}

XIOSStream::~XIOSStream()
{
    if (m_file == nullptr)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    if (m_onClose != nullptr)
        m_onClose(m_path);
}

bool XIOSStream::TellPosition(uint32_t* position) const
{
    const long offset = std::ftell(m_file);
    if (!FitsPosition(offset))
        return false;
    *position = static_cast<uint32_t>(offset);
    return true;
}

bool XIOSStream::SwitchTo(LastOperation next)
{
    if (m_last != kLast_None && m_last != next && std::fseek(m_file, 0, SEEK_CUR) != 0)
        return false;
    return true;
}

HRESULT XIOSStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (m_file == nullptr)
        return count != 0 ? E_STREAM_END : S_OK;
    if (count != 0 && buffer == nullptr)
        return E_INVALIDARG;
    if (!SwitchTo(kLast_Read))
        return E_FAIL;
    // The position stops at 4 GiB. A read that could pass it asks for one byte more than fits
    // (the caller's buffer has room for it): a byte there means the file goes on beyond what the
    // stream can reach, which is a failure, not the end of the data.
    const uint32_t room = kLastPosition - m_position;
    const uint32_t asked = count <= room ? count : room + 1;
    const size_t got = asked != 0 ? std::fread(buffer, 1, asked, m_file) : 0;
    if (got > room)
    {
        std::fseek(m_file, -1, SEEK_CUR);
        m_last = kLast_None;
        m_position = kLastPosition;
        if (bytesRead != nullptr)
            *bytesRead = room;
        return E_FAIL;
    }
    if (got == count)
        m_position += count;
    else
        TellPosition(&m_position);
    if (bytesRead != nullptr)
        *bytesRead = static_cast<uint32_t>(got);
    m_last = kLast_Read;
    if (got < count && std::ferror(m_file) != 0)
    {
        // The platform could not read (a folder, a device error): not the end of the data.
        std::clearerr(m_file);
        return E_FAIL;
    }
    return count != 0 && got == 0 ? E_STREAM_END : S_OK;
}

HRESULT XIOSStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (m_file == nullptr)
        return S_OK;
    if (count != 0 && buffer == nullptr)
        return E_INVALIDARG;
    // Bytes past 4 GiB could never be read back through a stream: none of them is written.
    if (count > kLastPosition - m_position)
        return E_FAIL;
    if (!SwitchTo(kLast_Write))
        return E_FAIL;
    const size_t put = count != 0 ? std::fwrite(buffer, 1, count, m_file) : 0;
    if (put == count)
        m_position += count;
    else
        TellPosition(&m_position);
    if (bytesWritten != nullptr)
        *bytesWritten = static_cast<uint32_t>(put);
    m_last = kLast_Write;
    return S_OK;
}

HRESULT XIOSStream::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    if (previousPosition != nullptr)
        *previousPosition = m_position;
    if (m_file == nullptr)
        return E_FAIL;
    switch (origin)
    {
    case kXSeek_End:
    {
        m_last = kLast_None;
        const uint32_t before = m_position;
        if (std::fseek(m_file, offset, SEEK_END) == 0 && TellPosition(&m_position))
            return S_OK;
        // Outside the file, or past what a position can hold: the stream stays where it was.
        std::fseek(m_file, static_cast<long>(before), SEEK_SET);
        m_position = before;
        return E_STREAM_SEEKRANGE;
    }
    case kXSeek_Current:
    {
        if (offset == 0)
            return S_OK;
        const int64_t target = static_cast<int64_t>(m_position) + offset;
        if (target < 0 || target > static_cast<int64_t>(kLastPosition))
            return E_STREAM_SEEKRANGE;
        m_last = kLast_None;
        if (std::fseek(m_file, offset, SEEK_CUR) != 0)
        {
            TellPosition(&m_position);
            return E_STREAM_SEEKRANGE;
        }
        m_position = static_cast<uint32_t>(target);
        return S_OK;
    }
    case kXSeek_Start:
        if (offset >= 0 && static_cast<uint32_t>(offset) == m_position)
            return S_OK;
        m_last = kLast_None;
        if (std::fseek(m_file, offset, SEEK_SET) != 0)
        {
            TellPosition(&m_position);
            return E_STREAM_SEEKRANGE;
        }
        m_position = static_cast<uint32_t>(offset);
        return S_OK;
    default:
        return E_STREAM_BADORIGIN;
    }
}

HRESULT XIOSStream::SetSize(uint32_t)
{
    return S_OK;
}

HRESULT XIOSStream::Stat(XStreamStat* out)
{
    if (out == nullptr)
        return S_OK;
    uint32_t size = 0;
    HRESULT hr = S_OK;
    if (m_file != nullptr)
    {
        // A folder has no bytes to read, whatever a seek to its end answers.
        struct stat info;
        if (fstat(fileno(m_file), &info) == 0 && S_ISDIR(info.st_mode))
            hr = E_FAIL;
        // Measured by seeking to the end and back, which also settles a pending direction. A
        // file larger than a size can hold is a failure: any smaller size would cut it short.
        m_last = kLast_None;
        if (SUCCEEDED(hr) && (std::fseek(m_file, 0, SEEK_END) != 0 || !TellPosition(&size)))
            hr = E_FAIL;
        std::fseek(m_file, static_cast<long>(m_position), SEEK_SET);
    }
    out->size = SUCCEEDED(hr) ? size : 0;
    out->name = m_path;
    out->type = kXStreamStatType_Stream;
    return hr;
}
