// The wad file layout (little-endian, offsets from the start of the file): the 44-byte header,
// the 144-byte group records and 192-byte entry records of the directory, the two extension
// records that later versions put after each entry, and the entry name hash. The reader and
// the writer both go through these parse and store functions, so the layout lives here once.
#pragma once

#include <cstdint>
#include <string>

namespace XWadFormat
{
constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kGroupRecordSize = 144;
constexpr uint32_t kEntryRecordSize = 192;
constexpr uint32_t kRectRecordSize = 16;  // extension record of type 6
constexpr uint32_t kScaleRecordSize = 12; // extension record of type 7
constexpr uint32_t kGroupPathField = 132; // bytes 8..139 of a group record
constexpr uint32_t kEntryNameField = 128; // bytes 16..143 of an entry record
constexpr uint32_t kStampCount = 6;
// A compressed entry's data begins with its uncompressed size.
constexpr uint32_t kCompressedPrefix = 4;

// Entry flags.
constexpr uint32_t kFlag_Page = 1;          // an atlas page image
constexpr uint32_t kFlag_AlternatePage = 2; // a page's alternate image (flag 1 clear)
constexpr uint32_t kFlag_Compressed = 4;    // u32 size, then a zlib stream with its header

constexpr uint32_t kExtension_Rect = 6;
constexpr uint32_t kExtension_Scale = 7;

// The versions at which the format gained its steps.
constexpr float kVersion_RectRecord = 0.002f;
constexpr float kVersion_BuildStamp = 0.003f;
constexpr float kVersion_ScaleRecord = 0.004f;

// A stamp value that no base wad has set yet.
constexpr uint16_t kStampUnset = 0xFFFF;

struct Header
{
    uint32_t reserved0 = 0; // bytes 0..7 and 16..19, 28..31: not interpreted, kept for the writer
    uint32_t reserved4 = 0;
    float version = 0.0f;
    uint32_t firstGroupOffset = 0;
    uint32_t reserved16 = 0;
    uint32_t groupCount = 0;
    uint32_t variant = 0;
    uint32_t reserved28 = 0;
    uint16_t stamp[kStampCount] = {};
};

struct GroupRecord
{
    uint32_t recordSize = kGroupRecordSize;
    std::string path;
    uint32_t entryCount = 0;
};

struct EntryRecord
{
    uint64_t value0 = 0;
    uint32_t recordSize = kEntryRecordSize;
    std::string name;
    uint32_t value144 = 0;
    uint32_t dataOffset = 0;
    uint32_t storedSize = 0;
    uint32_t flags = 0;
    uint32_t pageId = 0;
    uint16_t rect[4] = {}; // x, y, width, height within the page
    uint16_t fullWidth = 0;
    uint16_t fullHeight = 0;
    uint64_t value180 = 0; // its upper half is the variant
    uint32_t variant = 0;
};

struct RectRecord
{
    uint32_t size = kRectRecordSize;
    uint32_t type = kExtension_Rect;
    uint16_t values[4] = {};
};

struct ScaleRecord
{
    uint32_t size = kScaleRecordSize;
    uint32_t type = kExtension_Scale;
    uint16_t a = 0;
    uint16_t b = 0;
};

// Which extension records follow every entry in a wad of this version.
inline bool HasRectRecord(float version)
{
    return version >= kVersion_RectRecord;
}
inline bool HasBuildStamp(float version)
{
    return version >= kVersion_BuildStamp;
}
inline bool HasScaleRecord(float version)
{
    return version >= kVersion_ScaleRecord;
}

Header ParseHeader(const uint8_t* p);
// False when the path is not terminated inside its field.
bool ParseGroup(const uint8_t* p, GroupRecord* out);
// False when the name is not terminated inside its field.
bool ParseEntry(const uint8_t* p, EntryRecord* out);
RectRecord ParseRect(const uint8_t* p);
ScaleRecord ParseScale(const uint8_t* p);

// Each writes its record's full size, every byte defined; texts too long for their field are
// cut so the terminator always fits.
void StoreHeader(const Header& header, uint8_t* p);
void StoreGroup(const GroupRecord& group, uint8_t* p);
void StoreEntry(const EntryRecord& entry, uint8_t* p);
void StoreRect(const RectRecord& record, uint8_t* p);
void StoreScale(const ScaleRecord& record, uint8_t* p);

// The entry name hash: the first byte, then h * 128 + byte for each further byte (bytes taken
// as signed, 32-bit wrapping), each step reduced by truncating remainder; "" hashes to 0.
constexpr int32_t kNameHashModulus = 937908721;
int32_t NameHash(const char* name);
} // namespace XWadFormat
