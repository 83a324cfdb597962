#include "ios/XIOSStream.h"

#include <new>

HRESULT XIOSStream::Open(XIOSStorage* owner, const char* path, const char* mode, XIOSFileCallback onOpen,
                         XIOSFileCallback onClose, IXStream** out)
{
    *out = nullptr;
    HuxPtr<XIOSStream> stream = new (std::nothrow) XIOSStream(owner, onOpen, onClose);
    if (!stream)
        return E_OUTOFMEMORY;
    stream->m_file = std::fopen(path, mode);
    if (stream->m_file == nullptr)
        return E_STREAM_OPENFAILED; // the stream goes with its last reference
    const long offset = std::ftell(stream->m_file);
    if (offset >= 0)
        stream->m_position = static_cast<uint32_t>(offset);
    else
        stream->m_last = kLast_None;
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

uint32_t XIOSStream::TellPosition() const
{
    const long offset = std::ftell(m_file);
    return offset >= 0 ? static_cast<uint32_t>(offset) : 0;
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
    const size_t got = count != 0 ? std::fread(buffer, 1, count, m_file) : 0;
    if (got == count)
        m_position += count;
    else
        m_position = TellPosition();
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
    if (!SwitchTo(kLast_Write))
        return E_FAIL;
    const size_t put = count != 0 ? std::fwrite(buffer, 1, count, m_file) : 0;
    if (put == count)
        m_position += count;
    else
        m_position = TellPosition();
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
        const bool failed = std::fseek(m_file, offset, SEEK_END) != 0;
        m_position = TellPosition();
        return failed ? E_STREAM_SEEKRANGE : S_OK;
    }
    case kXSeek_Current:
        if (offset == 0)
            return S_OK;
        m_last = kLast_None;
        if (std::fseek(m_file, offset, SEEK_CUR) != 0)
        {
            m_position = TellPosition();
            return E_STREAM_SEEKRANGE;
        }
        m_position = static_cast<uint32_t>(static_cast<int64_t>(m_position) + offset);
        return S_OK;
    case kXSeek_Start:
        if (offset >= 0 && static_cast<uint32_t>(offset) == m_position)
            return S_OK;
        m_last = kLast_None;
        if (std::fseek(m_file, offset, SEEK_SET) != 0)
        {
            m_position = TellPosition();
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
    if (m_file != nullptr)
    {
        // Measured by seeking to the end and back, which also settles a pending direction.
        m_last = kLast_None;
        if (std::fseek(m_file, 0, SEEK_END) == 0)
            size = TellPosition();
        std::fseek(m_file, static_cast<long>(m_position), SEEK_SET);
    }
    out->size = size;
    out->name = m_path;
    out->type = kXStreamStatType_Stream;
    return S_OK;
}
