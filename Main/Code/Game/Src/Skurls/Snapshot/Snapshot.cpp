#include "Skurls/Snapshot/Snapshot.h"

#include <cstring>

#include "XBase/TigerHasher.h"

namespace Snapshot
{
uint32_t WriteBytes(const char*, uint8_t* out, const void* block, uint32_t length)
{
    std::memcpy(out, block, length);
    return length;
}

const uint8_t* ReportDiff(const char*, const void*, const uint8_t* in, uint32_t, int32_t, uint32_t* outCount)
{
    if (outCount != nullptr)
        *outCount = 0;
    return in;
}

uint32_t ReadBytes(void* block, const uint8_t* base, const uint8_t* from, uint32_t length)
{
    std::memcpy(block, from, length);
    return length + static_cast<uint32_t>(from - base);
}

uint32_t CompareBytes(const char* className, const uint8_t* a, const uint8_t* b, uint32_t length,
                      int32_t desyncChecked, SnapshotCompare* compare)
{
    if (compare == nullptr || desyncChecked == 0 || std::memcmp(a, b, length) == 0)
        return length;
    for (uint32_t i = 0; i < length; ++i)
    {
        if (a[i] == b[i])
            continue;
        if (compare->differing == 0)
        {
            compare->firstOffset =
                compare->start != nullptr ? static_cast<uint32_t>(a + i - compare->start) : i;
            compare->firstClass = className;
        }
        compare->differing += 1;
    }
    return length;
}

uint32_t Checksum(const void* bytes, uint32_t length)
{
    return TigerHasher::Hash32(bytes, length);
}
} // namespace Snapshot
