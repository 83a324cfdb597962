/*
 * Copies, compares and checksums raw state blocks for the snapshot slots. The copy and compare
 * calls return how far to advance, so a class can handle its own block and pass the rest to its
 * base. The Keeping variants leave out one range, and fall back to the plain calls when that range
 * is empty.
 */
#include "Skurls/Snapshot/Snapshot.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Skurls/Snapshot/SnapshotChecksumCache.h"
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

// When from equals base, as with the pointer ReportDiff returns, the result is simply length.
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
        // The count runs on across blocks, so only the first difference of the whole walk is
        // noted. With start set, byte 3 of a block lying 40 bytes in gives offset 43.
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
    if (SnapshotChecksumCache* cache = SnapshotChecksumCache::GetCurrent())
        return cache->Checksum(bytes, length);
    return TigerHasher::Hash32(bytes, length);
}

namespace
{
// The kept range cut to the block.
uint32_t KeptEnd(uint32_t length, uint32_t keptOffset, uint32_t keptLength)
{
    // For a 16-byte block, offset 8 with length 4 ends at 12, and with length 20 at 16. Offset 20
    // also gives 16, which is not past the offset, so callers see no range. Subtracting before the
    // min avoids overflow.
    return keptOffset >= length ? length : keptOffset + std::min(keptLength, length - keptOffset);
}
} // namespace

uint32_t ReadBytesKeeping(void* block, const uint8_t* base, const uint8_t* from, uint32_t length,
                          uint32_t keptOffset, uint32_t keptLength)
{
    const uint32_t end = KeptEnd(length, keptOffset, keptLength);
    if (end <= keptOffset)
        return ReadBytes(block, base, from, length);
    uint8_t* bytes = static_cast<uint8_t*>(block);
    std::memcpy(bytes, from, keptOffset);
    std::memcpy(bytes + end, from + end, length - end);
    return length + static_cast<uint32_t>(from - base);
}

uint32_t CompareBytesKeeping(const char* className, const uint8_t* a, const uint8_t* b, uint32_t length,
                             uint32_t keptOffset, uint32_t keptLength, int32_t desyncChecked,
                             SnapshotCompare* compare)
{
    const uint32_t end = KeptEnd(length, keptOffset, keptLength);
    if (end <= keptOffset)
        return CompareBytes(className, a, b, length, desyncChecked, compare);
    CompareBytes(className, a, b, keptOffset, desyncChecked, compare);
    // Passing a + end keeps offsets counted from compare->start correct for the second piece.
    CompareBytes(className, a + end, b + end, length - end, desyncChecked, compare);
    return length;
}

uint32_t ChecksumKeeping(const void* block, uint32_t length, uint32_t keptOffset, uint32_t keptLength)
{
    const uint32_t end = KeptEnd(length, keptOffset, keptLength);
    if (end <= keptOffset)
        return Checksum(block, length);
    if (SnapshotChecksumCache* cache = SnapshotChecksumCache::GetCurrent())
        return cache->Checksum(block, length, keptOffset, end);
    // Zeroes a copy, so the live block is untouched and two blocks that differ only in the kept
    // range get equal checksums.
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(block), static_cast<const uint8_t*>(block) + length);
    std::fill(bytes.begin() + keptOffset, bytes.begin() + end, uint8_t(0));
    return Checksum(bytes.data(), length);
}
} // namespace Snapshot
