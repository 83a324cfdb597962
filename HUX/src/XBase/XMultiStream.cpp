#include "XBase/XMultiStream.h"

#include <new>

XMultiStream* XMultiStream::Create()
{
    return new (std::nothrow) XMultiStream;
}

XMultiStream::~XMultiStream()
{
    // In order, first held first released; the vector's own order of destruction is unspecified.
    for (HuxPtr<IXSequentialStream>& stream : m_streams)
        stream.Reset();
}

HRESULT XMultiStream::AddStream(IXSequentialStream* stream)
{
    if (stream == nullptr)
        return E_INVALIDARG;
    try
    {
        m_streams.emplace_back(stream);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT XMultiStream::Read(void*, uint32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    for (HuxPtr<IXSequentialStream>& stream : m_streams)
    {
        const HRESULT hr = stream->Write(buffer, count, bytesWritten);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XMultiStream::Seek(int32_t, int32_t, uint32_t*)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::SetSize(uint32_t)
{
    return E_NOTIMPL;
}

HRESULT XMultiStream::Stat(XStreamStat*)
{
    return E_NOTIMPL;
}

HuxClass* XMultiStream::GetClass()
{
    return nullptr;
}
