#include "HuxScript/ChunkReader.h"

#include <cstring>

namespace HuxScript
{
HRESULT ChunkReader::Attach(IXStream* stream)
{
    m_stream = stream;
    m_remaining = 0;
    m_swap = false;
    if (!m_stream)
        return E_POINTER;

    // The bounds below rest on the size; a stream that cannot give one is not read.
    XStreamStat stat;
    uint32_t position = 0;
    if (FAILED(m_stream->Stat(&stat)) || FAILED(m_stream->Seek(0, kXSeek_Current, &position)) ||
        position > stat.size)
        return E_FAIL;
    m_remaining = stat.size - position;

    uint8_t mark[2];
    const HRESULT hr = ReadBytes(mark, sizeof(mark));
    if (FAILED(hr))
        return hr;
    m_swap = static_cast<uint16_t>(mark[0] | (mark[1] << 8)) == kSwappedMark;
    return S_OK;
}

HRESULT ChunkReader::ReadBytes(void* out, uint32_t count)
{
    if (count > m_remaining)
        return E_FAIL;
    // A stream may deliver a read in pieces; a read that brings nothing ends it.
    uint8_t* cursor = static_cast<uint8_t*>(out);
    uint32_t left = count;
    while (left > 0)
    {
        uint32_t got = 0;
        const HRESULT hr = m_stream->Read(cursor, left, &got);
        if (FAILED(hr))
            return hr;
        if (got == 0 || got > left)
            return E_FAIL;
        cursor += got;
        left -= got;
    }
    m_remaining -= count;
    return S_OK;
}

HRESULT ChunkReader::ReadSwapped(void* out, uint32_t width)
{
    uint8_t scratch[8];
    const HRESULT hr = ReadBytes(scratch, width);
    if (FAILED(hr))
        return hr;
    if (m_swap)
    {
        for (uint32_t i = 0; i < width / 2; ++i)
        {
            const uint8_t byte = scratch[i];
            scratch[i] = scratch[width - 1 - i];
            scratch[width - 1 - i] = byte;
        }
    }
    // The file's order is little-endian unless swapped, as is every target of the game.
    std::memcpy(out, scratch, width);
    return S_OK;
}

HRESULT ChunkReader::ReadU8(uint8_t* out)
{
    return ReadBytes(out, 1);
}

HRESULT ChunkReader::ReadU16(uint16_t* out)
{
    return ReadSwapped(out, 2);
}

HRESULT ChunkReader::ReadU32(uint32_t* out)
{
    return ReadSwapped(out, 4);
}

HRESULT ChunkReader::ReadU64(uint64_t* out)
{
    return ReadSwapped(out, 8);
}
} // namespace HuxScript
