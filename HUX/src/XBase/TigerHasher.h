// TigerHasher: the 192-bit Tiger digest of a byte stream, with its hexadecimal text. Save data
// is signed with it, peers compare the hash of their "NetworkVersion" block, and 32-bit byte
// hashes take the digest's first four bytes. Lives on its user's stack: reset, fed, finished.
// The length word of the last block counts message and padding bytes, not the message alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XBase/XString.h"

class TigerHasher
{
public:
    static constexpr uint32_t kBlockSize = 64;
    static constexpr uint32_t kDigestSize = 24;

    TigerHasher() { Reset(); }

    // Initial chaining values, nothing counted.
    void Reset();
    // Appends n bytes, compressing every block that fills.
    void Update(const void* bytes, size_t n);
    // Pads, compresses the last block(s) and answers the 24 digest bytes (valid while the
    // hasher lives and is not reset).
    const uint8_t* Final();
    // The digest bytes in memory order as 48 upper-case hexadecimal digits; call after Final.
    XString GetHexDigest() const;

    // The 32-bit hash of a byte range: the first four digest bytes, little-endian.
    static uint32_t Hash32(const void* bytes, size_t n);

    // Fields in order; public for TigerCompress and for the entropy pool, which stirs with it.
    uint8_t m_block[kBlockSize - 8];
    uint64_t m_lengthWord; // the block's last 8 bytes, where the final bit count goes
    uint64_t m_state[3];   // a, b, c; the digest once finished
    uint32_t m_count;      // bytes put into blocks; the low 6 bits are the block position
    uint8_t m_digest[kDigestSize]; // the state in byte order, filled by Final

private:
    uint8_t* BlockBytes();
    void PutByte(uint8_t byte);
};

// One Tiger compression of the context's 64-byte block into its state.
void TigerCompress(TigerHasher* context);
