// Crc32: the checksum the network synchronisation test hashes game state with: the reflected
// CRC-32 table (polynomial 0xEDB88320) with no initial or final inversion, so the caller
// chooses the starting state (the synchronisation test starts from 0) and keeps it.
#pragma once

#include <cstddef>
#include <cstdint>

class Crc32
{
public:
    // Makes sure the process-wide table exists (built once, on the first construction).
    Crc32();
    ~Crc32() = default;

    // state := table[(state ^ b) & 0xFF] ^ (state >> 8) for each byte; answers the new state.
    uint32_t Update(uint32_t& state, const void* bytes, size_t length) const;

    // The table entry for an index (the table is built first when needed).
    static uint32_t GetTableEntry(uint8_t index);
};
