// The reader a compiled script chunk is loaded through: the engine's byte-order stream reader
// over a buffered stream made by class id, so that a chunk's many small fields cost one file
// read per block. It counts what is left of the file, so that no table size read from it is
// trusted beyond the bytes that could hold it. Internal to the chunk loader; lives for one load.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/IXStream.h"
#include "XBase/StreamReader.h"

namespace HuxScript
{
class ChunkReader : public StreamReader
{
public:
    // Puts a buffered stream in front of file, learns the file's size and reads the byte-order
    // mark. Fails when the buffered stream cannot be made, the file has no size or is too
    // short for a mark.
    HRESULT Open(IXStream* file);

    // Exactly count bytes, or E_FAIL without reading when fewer are left.
    HRESULT Read(void* buffer, uint32_t count) override;

    // Each fails, leaving the destination untouched, when the stream ends first.
    HRESULT ReadU8(uint8_t* out) { return ReadValue(out); }
    HRESULT ReadU16(uint16_t* out) { return ReadValue(out); }
    HRESULT ReadU32(uint32_t* out) { return ReadValue(out); }
    HRESULT ReadU64(uint64_t* out) { return ReadValue(out); }
    // Raw bytes, never swapped.
    HRESULT ReadBytes(void* out, uint32_t count) { return Read(out, count); }

    // Whether count entries of entrySize bytes each could still be in the stream.
    bool CouldHold(uint64_t count, uint64_t entrySize) const { return count * entrySize <= m_remaining; }
    uint64_t GetRemaining() const { return m_remaining; }
    bool IsSwapped() const { return IsSwapping(); }

private:
    uint64_t m_remaining = 0;
};
} // namespace HuxScript
