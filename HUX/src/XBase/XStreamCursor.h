// Position arithmetic shared by the streams over a block of bytes (memory and static streams):
// clipped reads, range-checked seeks and the statistics record. A position past the size (after a shrink)
// reads nothing rather than underflowing.
#pragma once

#include <cstdint>
#include <cstring>

#include "XBase/IXStream.h"

namespace XStreamCursor
{
// Bytes left between the position and the size; 0 when the position lies past the size.
inline uint32_t Remaining(uint32_t position, uint32_t size)
{
    return position < size ? size - position : 0;
}

// Copies up to count bytes from the block at the position, advancing it.
inline HRESULT ReadBytes(const uint8_t* data, uint32_t size, uint32_t& position, void* buffer, uint32_t count,
                         uint32_t* bytesRead)
{
    const uint32_t remaining = Remaining(position, size);
    const uint32_t n = count < remaining ? count : remaining;
    if (n != 0 && buffer == nullptr)
    {
        if (bytesRead != nullptr)
            *bytesRead = 0;
        return E_INVALIDARG;
    }
    if (n != 0)
    {
        std::memcpy(buffer, data + position, n);
        position += n;
    }
    if (bytesRead != nullptr)
        *bytesRead = n;
    return S_OK;
}

// Moves by offset from the origin when the target lies within [0, size]; otherwise the position
// stays. The position held before the seek is reported either way. With endCountsBack, origin 2
// takes size - offset (a positive offset moves towards the start).
inline HRESULT Seek(int32_t offset, int32_t origin, bool endCountsBack, uint32_t size, uint32_t& position,
                    uint32_t* previousPosition)
{
    if (previousPosition != nullptr)
        *previousPosition = position;
    int64_t target = 0;
    switch (origin)
    {
    case kXSeek_Start:
        target = offset;
        break;
    case kXSeek_Current:
        target = static_cast<int64_t>(position) + offset;
        break;
    case kXSeek_End:
        target = endCountsBack ? static_cast<int64_t>(size) - offset : static_cast<int64_t>(size) + offset;
        break;
    default:
        return E_STREAM_BADORIGIN;
    }
    if (target < 0 || target > static_cast<int64_t>(size))
        return E_STREAM_SEEKRANGE;
    position = static_cast<uint32_t>(target);
    return S_OK;
}

inline void FillStat(XStreamStat* out, uint32_t size, const char* name)
{
    if (out == nullptr)
        return;
    out->size = size;
    out->name = name;
    out->type = kXStreamStatType_Stream;
}
} // namespace XStreamCursor
