/*
 * Holds at most one stream, which Open and Create obtain from the default storage, and forwards
 * the stream operations to it. Being open means nothing more than m_stream being set, so each
 * operation tests that pointer before forwarding, and Close just drops it.
 */
#include "XBase/XFile.h"

#include "XBase/XDefaultStorage.h"

HRESULT XFile::Open(const char* path, uint32_t flags)
{
    // The earlier stream is let go first, so a failed open leaves the file closed and not on its
    // old stream.
    m_stream.Reset();
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return E_FAIL;
    const HRESULT hr = storage->OpenStream(path, flags, m_stream.Receive());
    if (FAILED(hr))
    {
        m_stream.Reset();
        return hr;
    }
    // Other success codes become S_OK, and a success that delivered no stream counts as a failure.
    return m_stream ? S_OK : E_FAIL;
}

HRESULT XFile::Create(const char* path, uint32_t option)
{
    m_stream.Reset();
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return E_FAIL;
    const HRESULT hr = storage->CreateFile(path, option, m_stream.Receive());
    if (FAILED(hr))
    {
        m_stream.Reset();
        return hr;
    }
    return S_OK;
}

HRESULT XFile::Close()
{
    if (!m_stream)
        return E_FAIL;
    m_stream.Reset();
    return S_OK;
}

HRESULT XFile::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (!m_stream)
    {
        // No stream is there to set the count, so it is cleared here.
        if (bytesRead != nullptr)
            *bytesRead = 0;
        return E_FAIL;
    }
    return m_stream->Read(buffer, count, bytesRead);
}

HRESULT XFile::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (!m_stream)
    {
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        return E_FAIL;
    }
    return m_stream->Write(buffer, count, bytesWritten);
}

HRESULT XFile::Seek(int32_t offset, int32_t origin, uint32_t* previousPosition)
{
    if (!m_stream)
        return E_FAIL;
    return m_stream->Seek(offset, origin, previousPosition);
}

HRESULT XFile::SetSize(uint32_t size)
{
    if (!m_stream)
        return E_FAIL;
    return m_stream->SetSize(size);
}

HRESULT XFile::Stat(XStreamStat* out)
{
    if (!m_stream)
        return E_FAIL;
    return m_stream->Stat(out);
}

uint32_t XFile::IsWadEntry()
{
    return m_stream ? m_stream->IsWadEntry() : 0;
}

HRESULT XFile::GetExtendedInfo(void* info)
{
    // A closed file answers E_NOTIMPL here, the same as a stream without the extended interface,
    // not E_FAIL.
    if (!m_stream)
        return E_NOTIMPL;
    HuxPtr<IXExtendedStream> extended;
    if (FAILED(m_stream.QueryInterface(IID_IXExtendedStream, extended)) || !extended)
        return E_NOTIMPL;
    return extended->GetExtendedInfo(info);
}
