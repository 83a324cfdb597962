// Positioned exact reads over a seekable stream, for the archive readers: a directory record
// or an entry's data either arrives whole from where the directory said it lies, or the read
// fails. Streams may answer fewer bytes than asked; the loop keeps asking until nothing comes.
#pragma once

#include <cstdint>

#include "XBase/IXStream.h"

// Offsets travel through the signed 32-bit seek of the stream interface.
constexpr uint32_t kXStreamLargestSeek = 0x7FFFFFFFu;

// count bytes from the stream's current position; E_FAIL unless every byte arrived.
inline HRESULT XStreamReadExactly(IXSequentialStream* stream, void* buffer, uint32_t count)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count)
    {
        uint32_t got = 0;
        if (FAILED(stream->Read(bytes + done, count - done, &got)) || got == 0)
            return E_FAIL;
        done += got;
    }
    return S_OK;
}

// count bytes starting at the absolute offset; E_FAIL when the seek or the read falls short.
inline HRESULT XStreamReadExactlyAt(IXStream* stream, uint32_t offset, void* buffer, uint32_t count)
{
    if (stream == nullptr || offset > kXStreamLargestSeek ||
        FAILED(stream->Seek(static_cast<int32_t>(offset), kXSeek_Start, nullptr)))
        return E_FAIL;
    return XStreamReadExactly(stream, buffer, count);
}
