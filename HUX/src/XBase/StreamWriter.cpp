/*
 * Puts a byte-order mark and then fixed-width values on a stream. Attach has to come first, since
 * Write fails while no stream is held. The mark and the values all pass through the virtual Write,
 * so an override sees every byte.
 */
#include "XBase/StreamWriter.h"

HRESULT StreamWriter::Attach(IXStream* stream, int swap)
{
    m_stream = stream;
    m_swap = swap != 0 ? 1 : 0;
    const uint16_t mark = m_swap != 0 ? kStreamByteOrderMarkSwapped : kStreamByteOrderMark;
    const HRESULT hr = Write(&mark, sizeof(mark));
    return FAILED(hr) ? hr : S_OK;
}

HRESULT StreamWriter::Detach()
{
    m_stream.Reset();
    return S_OK;
}

HRESULT StreamWriter::Write(const void* buffer, uint32_t n)
{
    if (!m_stream)
        return E_FAIL;
    uint32_t written = 0;
    const HRESULT hr = m_stream->Write(buffer, n, &written);
    if (FAILED(hr))
        return hr;
    // A short write would shift every later value: it is a failure, not a success.
    return written < n ? E_FAIL : hr;
}

HRESULT StreamWriter::WriteValue(const void* src, uint32_t n)
{
    if (n == 0 || n > kMaxValueBytes)
        return E_INVALIDARG;
    if (m_swap == 0)
        return Write(src, n);
    const uint8_t* in = static_cast<const uint8_t*>(src);
    uint8_t scratch[kMaxValueBytes];
    // With n = 4, bytes 11 22 33 44 go out as 44 33 22 11; scratch leaves the caller's value
    // unchanged.
    for (uint32_t i = 0; i < n; ++i)
        scratch[i] = in[n - 1 - i];
    return Write(scratch, n);
}
