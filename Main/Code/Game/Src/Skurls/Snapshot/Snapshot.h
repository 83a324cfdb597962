// Snapshot: the byte helpers every stateful game class uses for each fixed-size block of its
// state, so that a task's part of a whole-game snapshot is its most derived class's blocks
// first and the task flags byte last. Blocks are copied as they lie in memory: no per-field
// encoding, and no uninitialised bytes in any block.
#pragma once

#include <cstdint>

// What a compare walk gathers: the differing bytes and where the first difference lies.
struct SnapshotCompare
{
    static constexpr uint32_t kNoDifference = 0xFFFFFFFFu;

    // The start of the first buffer's task part: offsets are counted from it.
    const uint8_t* start = nullptr;
    // Bytes that differ in blocks whose task is desync-checked.
    uint32_t differing = 0;
    uint32_t firstOffset = kNoDifference;
    const char* firstClass = nullptr;
};

namespace Snapshot
{
// Copies length bytes of block to out; answers length.
uint32_t WriteBytes(const char* className, uint8_t* out, const void* block, uint32_t length);
// Sets *outCount to 0 and answers in: the bytes to load block from.
const uint8_t* ReportDiff(const char* className, const void* block, const uint8_t* in, uint32_t length,
                          int32_t desyncChecked, uint32_t* outCount);
// Copies length bytes from from into block; answers length + (from - base).
uint32_t ReadBytes(void* block, const uint8_t* base, const uint8_t* from, uint32_t length);
// Counts the bytes of a and b that differ into compare (only when desyncChecked) and notes the
// first; answers length, by which the walk advances.
uint32_t CompareBytes(const char* className, const uint8_t* a, const uint8_t* b, uint32_t length,
                      int32_t desyncChecked, SnapshotCompare* compare);
// The low 32 bits of the first word of the bytes' Tiger digest.
uint32_t Checksum(const void* bytes, uint32_t length);

// The same three with a kept range (keptLength 0: none) inside the block: a load leaves it as
// it is, a compare does not count it and the checksum reads it as zero bytes.
uint32_t ReadBytesKeeping(void* block, const uint8_t* base, const uint8_t* from, uint32_t length,
                          uint32_t keptOffset, uint32_t keptLength);
uint32_t CompareBytesKeeping(const char* className, const uint8_t* a, const uint8_t* b, uint32_t length,
                             uint32_t keptOffset, uint32_t keptLength, int32_t desyncChecked,
                             SnapshotCompare* compare);
uint32_t ChecksumKeeping(const void* block, uint32_t length, uint32_t keptOffset, uint32_t keptLength);
} // namespace Snapshot
