#include "Skurls/Replay/ReplaySeg.h"

#include <cstring>
#include <new>

namespace
{
// Room for count more, growing by step at a time; false when the memory is exhausted.
template <class T> bool Grow(std::vector<T>& items, size_t count, size_t step)
{
    if (items.size() + count <= items.capacity())
        return true;
    try
    {
        const size_t wanted = items.size() + count;
        items.reserve((wanted + step - 1) / step * step);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

void ReplaySeg::Clear()
{
    stream.clear();
    guiState.reset();
    equipRequests.clear();
    events.clear();
    Rewind();
}

void ReplaySeg::Rewind()
{
    cursor = 0;
    equipCursor = 0;
}

bool ReplaySeg::AppendByte(uint8_t byte)
{
    return AppendBytes(&byte, 1);
}

bool ReplaySeg::AppendBytes(const void* bytes, uint32_t count)
{
    if (!Grow(stream, count, kStreamStep))
        return false;
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    stream.insert(stream.end(), first, first + count);
    return true;
}

bool ReplaySeg::ReadByte(uint8_t* out)
{
    return ReadBytes(out, 1);
}

bool ReplaySeg::ReadBytes(void* out, uint32_t count)
{
    if (stream.size() - cursor < count)
        return false;
    std::memcpy(out, stream.data() + cursor, count);
    cursor += count;
    return true;
}
