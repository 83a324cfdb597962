/*
 * Converts between raw little-endian wad records and plain structs, with the same byte offsets on
 * the parse and the store side. The functions take no buffer length and do not judge the size and
 * type fields they read, so the caller supplies a full record and checks the values. Parsing a
 * group or an entry can fail, but only on its text. NameHash stands apart and works on the name
 * alone.
 */
#include "XWad/XWadFormat.h"

#include <bit>
#include <cstring>

#include "XBase/HuxByteOrder.h"

namespace XWadFormat
{
namespace
{
// The text up to the first zero byte inside the field; false when the field holds none.
bool ParseText(const uint8_t* field, uint32_t capacity, std::string* out)
{
    // The search ends with the field, so an unterminated text is refused instead of running on
    // into the next field; out is then left as it was.
    const void* end = std::memchr(field, 0, capacity);
    if (end == nullptr)
        return false;
    out->assign(reinterpret_cast<const char*>(field), static_cast<const uint8_t*>(end) - field);
    return true;
}

void StoreText(const std::string& text, uint8_t* field, uint32_t capacity)
{
    std::memset(field, 0, capacity);
    // One byte is held back for the terminator that memset has already written: a 128-byte field
    // takes at most 127 characters. The capacity must be at least 1, or the subtraction wraps.
    const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(field, text.data(), n);
}
} // namespace

Header ParseHeader(const uint8_t* p)
{
    Header header;
    header.reserved0 = HuxLoadLE32(p + 0);
    header.reserved4 = HuxLoadLE32(p + 4);
    // The version is stored as the bit pattern of a 32-bit float, so it is reinterpreted, not
    // converted as a number.
    header.version = std::bit_cast<float>(HuxLoadLE32(p + 8));
    header.firstGroupOffset = HuxLoadLE32(p + 12);
    header.reserved16 = HuxLoadLE32(p + 16);
    header.groupCount = HuxLoadLE32(p + 20);
    header.variant = HuxLoadLE32(p + 24);
    header.reserved28 = HuxLoadLE32(p + 28);
    for (uint32_t i = 0; i < kStampCount; ++i)
        header.stamp[i] = HuxLoadLE16(p + 32 + 2 * i);
    return header;
}

bool ParseGroup(const uint8_t* p, GroupRecord* out)
{
    out->recordSize = HuxLoadLE32(p + 0);
    out->entryCount = HuxLoadLE32(p + 140);
    // The text is parsed last, so on false the numbers in out are already overwritten while the
    // path keeps its former value.
    return ParseText(p + 8, kGroupPathField, &out->path);
}

bool ParseEntry(const uint8_t* p, EntryRecord* out)
{
    out->value0 = HuxLoadLE64(p + 0);
    out->recordSize = HuxLoadLE32(p + 8);
    out->value144 = HuxLoadLE32(p + 144);
    out->dataOffset = HuxLoadLE32(p + 148);
    out->storedSize = HuxLoadLE32(p + 152);
    out->flags = HuxLoadLE32(p + 156);
    out->pageId = HuxLoadLE32(p + 164);
    for (uint32_t i = 0; i < 4; ++i)
        out->rect[i] = HuxLoadLE16(p + 168 + 2 * i);
    out->fullWidth = HuxLoadLE16(p + 176);
    out->fullHeight = HuxLoadLE16(p + 178);
    // These eight bytes overlap the variant read from 184: a value180 of 0x0000000500000001 gives
    // variant 5.
    out->value180 = HuxLoadLE64(p + 180);
    out->variant = HuxLoadLE32(p + 184);
    return ParseText(p + 16, kEntryNameField, &out->name);
}

RectRecord ParseRect(const uint8_t* p)
{
    RectRecord record;
    record.size = HuxLoadLE32(p + 0);
    record.type = HuxLoadLE32(p + 4);
    for (uint32_t i = 0; i < 4; ++i)
        record.values[i] = HuxLoadLE16(p + 8 + 2 * i);
    return record;
}

ScaleRecord ParseScale(const uint8_t* p)
{
    ScaleRecord record;
    record.size = HuxLoadLE32(p + 0);
    record.type = HuxLoadLE32(p + 4);
    record.a = HuxLoadLE16(p + 8);
    record.b = HuxLoadLE16(p + 10);
    return record;
}

void StoreHeader(const Header& header, uint8_t* p)
{
    HuxStoreLE32(p + 0, header.reserved0);
    HuxStoreLE32(p + 4, header.reserved4);
    HuxStoreLE32(p + 8, std::bit_cast<uint32_t>(header.version));
    HuxStoreLE32(p + 12, header.firstGroupOffset);
    HuxStoreLE32(p + 16, header.reserved16);
    HuxStoreLE32(p + 20, header.groupCount);
    HuxStoreLE32(p + 24, header.variant);
    HuxStoreLE32(p + 28, header.reserved28);
    for (uint32_t i = 0; i < kStampCount; ++i)
        HuxStoreLE16(p + 32 + 2 * i, header.stamp[i]);
}

void StoreGroup(const GroupRecord& group, uint8_t* p)
{
    // Bytes 4..7 belong to no field and stay zero through this clearing.
    std::memset(p, 0, kGroupRecordSize);
    HuxStoreLE32(p + 0, group.recordSize);
    StoreText(group.path, p + 8, kGroupPathField);
    HuxStoreLE32(p + 140, group.entryCount);
}

void StoreEntry(const EntryRecord& entry, uint8_t* p)
{
    // Bytes 12..15, 160..163 and 188..191 have no field; without this they would keep whatever the
    // caller's buffer held.
    std::memset(p, 0, kEntryRecordSize);
    HuxStoreLE64(p + 0, entry.value0);
    HuxStoreLE32(p + 8, entry.recordSize);
    StoreText(entry.name, p + 16, kEntryNameField);
    HuxStoreLE32(p + 144, entry.value144);
    HuxStoreLE32(p + 148, entry.dataOffset);
    HuxStoreLE32(p + 152, entry.storedSize);
    HuxStoreLE32(p + 156, entry.flags);
    HuxStoreLE32(p + 164, entry.pageId);
    for (uint32_t i = 0; i < 4; ++i)
        HuxStoreLE16(p + 168 + 2 * i, entry.rect[i]);
    HuxStoreLE16(p + 176, entry.fullWidth);
    HuxStoreLE16(p + 178, entry.fullHeight);
    // The variant shares the upper half of the value at 180: the variant wins.
    HuxStoreLE64(p + 180, (entry.value180 & 0xFFFFFFFFull) | static_cast<uint64_t>(entry.variant) << 32);
}

void StoreRect(const RectRecord& record, uint8_t* p)
{
    HuxStoreLE32(p + 0, record.size);
    HuxStoreLE32(p + 4, record.type);
    for (uint32_t i = 0; i < 4; ++i)
        HuxStoreLE16(p + 8 + 2 * i, record.values[i]);
}

void StoreScale(const ScaleRecord& record, uint8_t* p)
{
    HuxStoreLE32(p + 0, record.size);
    HuxStoreLE32(p + 4, record.type);
    HuxStoreLE16(p + 8, record.a);
    HuxStoreLE16(p + 10, record.b);
}

int32_t NameHash(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    // The cast fixes the sign of bytes from 0x80 up, whatever plain char is on the platform: 0xE9
    // counts as -23, so a hash can be negative.
    int32_t h = static_cast<int8_t>(name[0]);
    for (const char* c = name + 1; *c != '\0'; ++c)
    {
        // Wrapping arithmetic in unsigned, then back to the signed value it stands for.
        const uint32_t step =
            static_cast<uint32_t>(h) * 128u + static_cast<uint32_t>(static_cast<int8_t>(*c));
        h = static_cast<int32_t>(step);
        // For "ab" the step is 97 * 128 + 98 = 12514, below the modulus and so unchanged. A
        // negative h stays negative or becomes 0, and the next step builds on that.
        h %= kNameHashModulus;
    }
    return h;
}
} // namespace XWadFormat
