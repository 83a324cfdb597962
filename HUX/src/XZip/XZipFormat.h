// The parts of the ZIP format the archive reader uses: the end-of-central-directory record,
// the central-directory file headers and the local header lengths (single disk, no ZIP64, no
// encryption, little-endian). Everything read from the file is checked here against the
// bounds it claims, so the archive never trusts a length or offset blindly.
#pragma once

#include "XBase/HuxByteOrder.h"
#include <cstdint>

#include "XBase/HuxTypes.h"

namespace XZipFormat
{
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kEndRecordSize = 22;
// The record plus the longest comment that may follow it: where the backward search stops.
constexpr uint32_t kEndSearchSpan = kEndRecordSize + 0xFFFF;
constexpr uint32_t kCentralHeaderSize = 46;
constexpr uint32_t kLocalHeaderSize = 30;
// Names of this many bytes or more do not fit an entry record.
constexpr uint32_t kNameCapacity = 116;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

struct EndRecord
{
    uint32_t entryCount = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;
};

// The fields of a record starting at p (kEndRecordSize bytes).
EndRecord ParseEndRecord(const uint8_t* p);
// The last offset in [0, size - kEndRecordSize] holding the signature, or -1.
int64_t FindEndRecord(const uint8_t* data, uint32_t size);

// One central-directory file header, its variable parts checked to lie in the directory.
struct CentralHeader
{
    const char* name = nullptr; // not terminated
    uint32_t nameLength = 0;
    uint16_t method = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t localHeaderOffset = 0;
    uint32_t totalSize = 0; // bytes to the next header
};

// The header at offset within a directory of size bytes; E_FAIL when it runs past the end.
HRESULT ParseCentralHeader(const uint8_t* directory, uint32_t size, uint32_t offset, CentralHeader* out);

// Where an entry's data starts, from its local header (kLocalHeaderSize bytes at localOffset).
inline uint64_t DataOffset(uint32_t localOffset, const uint8_t* localHeader)
{
    return static_cast<uint64_t>(localOffset) + kLocalHeaderSize + HuxLoadLE16(localHeader + 26) +
           HuxLoadLE16(localHeader + 28);
}
} // namespace XZipFormat
