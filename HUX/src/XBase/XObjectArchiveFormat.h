// The byte layout shared by the binary object archive's writer and reader (and their
// validating variant): the 64-byte header and TYPE records, the archive varint, and the class
// order that numbers objects (fields go through HuxByteOrder.h). Both sides number objects by
// this one order, so it lives here and nowhere else.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "XBase/HuxByteOrder.h"
#include "XBase/HuxTypes.h"

class HuxClass;

// Archives are little-endian and bulk arrays travel as they lie in memory.
static_assert(std::endian::native == std::endian::little, "object archives assume a little-endian machine");

constexpr uint32_t kObjectArchiveVersion = 0x02000000u;
constexpr uint32_t kObjectArchiveHeaderSize = 64;
constexpr uint32_t kObjectArchiveTypeRecordSize = 64;
constexpr uint32_t kObjectArchiveClassNameBytes = 32;    // 31 characters and the NUL
constexpr uint32_t kObjectArchiveSectionHeaderSize = 16; // GUID and SCHM
constexpr uint32_t kObjectArchiveStringHeaderSize = 12;  // STRS
constexpr uint32_t kArchiveVarintMaxBytes = 5;
// More objects than this in one archive is taken as a damaged header: the reader would
// otherwise make whatever count a broken file claims.
constexpr uint32_t kObjectArchiveMaxObjects = 1u << 24;

// The header's fields; the rest of its 64 bytes are zero.
struct ObjectArchiveHeader
{
    char magic[4] = {'M', 'O', 'I', 'K'};
    uint32_t version = kObjectArchiveVersion;
    uint32_t typeCount = 0;
    uint32_t objectCount = 0;
    uint32_t rootObject = 0; // 1 to objectCount

    void Encode(uint8_t out[kObjectArchiveHeaderSize]) const;
    void Decode(const uint8_t in[kObjectArchiveHeaderSize]);
    bool HasMagic() const { return std::memcmp(magic, "MOIK", 4) == 0; }
};

// One class of the TYPE table: objects of exactly this class, or 0 for an ancestor.
struct ObjectArchiveTypeRecord
{
    uint8_t version = 0;
    uint32_t instanceCount = 0;
    GUID classId = {};
    char name[kObjectArchiveClassNameBytes] = {}; // NUL-padded, always terminated

    void Encode(uint8_t out[kObjectArchiveTypeRecordSize]) const;
    void Decode(const uint8_t in[kObjectArchiveTypeRecordSize]);
    // Copies at most 31 characters of the name.
    void SetName(const char* text);
};

namespace XArchiveBytes
{
// Unsigned LEB128 of a 32-bit value into out; answers the byte count (1 to 5).
inline uint32_t EncodeVarint(uint32_t value, uint8_t out[kArchiveVarintMaxBytes])
{
    uint32_t n = 0;
    while (value >= 0x80)
    {
        out[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<uint8_t>(value);
    return n;
}
} // namespace XArchiveBytes

// The order of the TYPE table and thus of object numbers: class name in strcmp order, then
// the class id's bytes, so two records that share a name still sort the same on both sides.
struct XArchiveClassOrder
{
    bool operator()(HuxClass* a, HuxClass* b) const;
};

// The name a class is stored under ("" without a descriptor).
const char* XArchiveClassName(HuxClass* record);
