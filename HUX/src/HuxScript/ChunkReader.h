// The reader a compiled script chunk is loaded through: it takes the two-byte byte-order mark
// at the front of a ".lef" stream, swaps every multi-byte field when the writer's order differs,
// and counts what is left of the stream so that no table size read from the file is trusted
// beyond the bytes that could hold it. Internal to the chunk loader; lives for one load.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/IXStream.h"

namespace HuxScript
{
class ChunkReader
{
public:
    // The mark read as a little-endian 16-bit value that says "swap".
    static constexpr uint16_t kSwappedMark = 0xFF00;

    // Takes a reference to the stream, learns its size and reads the mark. Fails when the
    // stream has no size or is too short for a mark.
    HRESULT Attach(IXStream* stream);

    // Each fails with E_FAIL, leaving the destination untouched, when the stream ends first.
    HRESULT ReadU8(uint8_t* out);
    HRESULT ReadU16(uint16_t* out);
    HRESULT ReadU32(uint32_t* out);
    HRESULT ReadU64(uint64_t* out);
    // Raw bytes, never swapped.
    HRESULT ReadBytes(void* out, uint32_t count);

    // Whether count entries of entrySize bytes each could still be in the stream.
    bool CouldHold(uint64_t count, uint64_t entrySize) const { return count * entrySize <= m_remaining; }
    uint64_t GetRemaining() const { return m_remaining; }
    bool IsSwapped() const { return m_swap; }

private:
    HRESULT ReadSwapped(void* out, uint32_t width);

    HuxPtr<IXStream> m_stream;
    uint64_t m_remaining = 0;
    bool m_swap = false;
};
} // namespace HuxScript
