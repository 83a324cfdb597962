// Exact reads and writes of the baked world stream: a part either passes whole or the step fails.
#pragma once

#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/XStreamReadAt.h"

namespace WS_BakeStream
{
// count bytes, false unless every one arrived.
inline bool Read(IXSequentialStream* stream, void* buffer, uint32_t count)
{
    return SUCCEEDED(XStreamReadExactly(stream, buffer, count));
}

inline bool Write(IXSequentialStream* stream, const void* buffer, uint32_t count)
{
    uint32_t written = 0;
    return SUCCEEDED(stream->Write(buffer, count, &written)) && written == count;
}

inline bool ReadU32(IXSequentialStream* stream, uint32_t* value) { return Read(stream, value, sizeof(*value)); }
inline bool WriteU32(IXSequentialStream* stream, uint32_t value) { return Write(stream, &value, sizeof(value)); }
} // namespace WS_BakeStream
