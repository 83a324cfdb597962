#include "XBase/StreamReader.h"

#include <cstring>

#include "XBase/StreamWriter.h"

HRESULT StreamReader::Attach(IXStream* stream)
{
    m_stream = stream;
    uint16_t mark = 0;
    const HRESULT hr = Read(&mark, sizeof(mark));
    if (FAILED(hr))
        return hr;
    m_swap = mark == kStreamByteOrderMarkSwapped ? 1 : 0;
    return S_OK;
}

HRESULT StreamReader::Detach()
{
    m_stream.Reset();
    return S_OK;
}

HRESULT StreamReader::Read(void* buffer, uint32_t n)
{
    if (!m_stream)
        return E_FAIL;
    uint32_t got = 0;
    const HRESULT hr = m_stream->Read(buffer, n, &got);
    if (FAILED(hr))
        return hr;
    return got < n ? E_FAIL : hr;
}

HRESULT StreamReader::ReadValue(void* dest, uint32_t n)
{
    // Refused in both byte orders, so a program does not work on one machine only.
    if (n == 0 || n > kMaxValueBytes)
        return E_INVALIDARG;
    // Through scratch in both orders: a stream that ends inside the value must not leave
    // part of it in dest.
    uint8_t scratch[kMaxValueBytes];
    const HRESULT hr = Read(scratch, n);
    if (FAILED(hr))
        return hr;
    uint8_t* out = static_cast<uint8_t*>(dest);
    if (m_swap == 0)
    {
        std::memcpy(out, scratch, n);
        return hr;
    }
    for (uint32_t i = 0; i < n; ++i)
        out[i] = scratch[n - 1 - i];
    return S_OK;
}
