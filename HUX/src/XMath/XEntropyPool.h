// The process-wide entropy pool from which the engine's cryptographic random generator draws
// fresh material each time it reseeds: 4,096 bytes filled once from the platform's secure
// random source before the first read, then stirred with Tiger digests on every read so that
// no two reads answer the same block. Reads are serialised by a lock of the pool's own.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class XEntropyPool
{
public:
    static constexpr uint32_t kPoolSize = 4096;
    static constexpr uint32_t kReadSize = 32;
    // Stirring walks the pool in windows of one digest's width.
    static constexpr uint32_t kWindow = 24;

    // Stirs the pool and copies its first 32 bytes to out. Answers 0x80004005 (and writes
    // zeros) when the secure source could not fill the pool; the fill is tried again next time.
    static HRESULT Read(uint8_t* out);

    // The stirring step of every read, on any 4,096-byte block: for each 24-byte window in
    // order, the Tiger digest of the whole block as it stands is exclusive-ored into it.
    static void Stir(uint8_t* pool);

private:
    // Fills the pool from the platform source; false when the source fails.
    static bool Fill(uint8_t* pool);
};
