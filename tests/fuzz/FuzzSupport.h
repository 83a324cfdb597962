// Shared pieces of the fuzz targets: the engine's class registration run once per process,
// and reading a stream to its end with a bound, so a reader that claims a huge entry is still
// read in small steps and a stream that never ends cannot hang the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxStartup.h"
#include "XBase/IXStream.h"

namespace Fuzz
{
// Registers every linked class record with the object manager the first time it is called.
inline void RegisterClassesOnce()
{
    static const bool registered = (HuxRegisterClasses(), true);
    (void)registered;
}

// Reads in steps of step bytes until the stream fails, ends (a short or empty read) or limit
// bytes came; answers the bytes read.
inline uint64_t Drain(IXStream* stream, uint64_t limit = 1u << 20, uint32_t step = 4096)
{
    std::vector<uint8_t> buffer(step);
    uint64_t total = 0;
    while (total < limit)
    {
        uint32_t got = 0;
        const HRESULT hr = stream->Read(buffer.data(), step, &got);
        if (got > step)
            __builtin_trap(); // a stream that claims more than it was asked for
        total += got;
        if (hr != S_OK || got < step)
            break;
    }
    return total;
}

inline std::string AsString(const uint8_t* data, size_t size)
{
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}
} // namespace Fuzz
