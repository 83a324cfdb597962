/*
 * Converts the archive header and TYPE records between structs and fixed 64-byte images, and
 * supplies the comparison that sorts classes. Encode and Decode of one struct must agree on every
 * offset. The comparison gets its names from XArchiveClassName, which turns a missing record,
 * descriptor or name into an empty text, so strcmp is never handed null.
 */
#include "XBase/XObjectArchiveFormat.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"

void ObjectArchiveHeader::Encode(uint8_t out[kObjectArchiveHeaderSize]) const
{
    // Bytes 8 to 23 and 36 to 63 belong to no field; clearing them first makes equal headers
    // encode to equal bytes.
    std::memset(out, 0, kObjectArchiveHeaderSize);
    std::memcpy(out, magic, 4);
    HuxStoreLE32(out + 4, version);
    HuxStoreLE32(out + 24, typeCount);
    HuxStoreLE32(out + 28, objectCount);
    HuxStoreLE32(out + 32, rootObject);
}

void ObjectArchiveHeader::Decode(const uint8_t in[kObjectArchiveHeaderSize])
{
    // The magic is taken as found; HasMagic tests it afterwards.
    std::memcpy(magic, in, 4);
    version = HuxLoadLE32(in + 4);
    typeCount = HuxLoadLE32(in + 24);
    objectCount = HuxLoadLE32(in + 28);
    rootObject = HuxLoadLE32(in + 32);
}

void ObjectArchiveTypeRecord::Encode(uint8_t out[kObjectArchiveTypeRecordSize]) const
{
    std::memset(out, 0, kObjectArchiveTypeRecordSize);
    std::memcpy(out, "TYPE", 4);
    out[4] = version;
    HuxStoreLE32(out + 8, instanceCount);
    std::memcpy(out + 16, &classId, sizeof(GUID));
    // Offset 32 plus 32 name bytes ends exactly at the record's 64.
    std::memcpy(out + 32, name, kObjectArchiveClassNameBytes);
}

void ObjectArchiveTypeRecord::Decode(const uint8_t in[kObjectArchiveTypeRecordSize])
{
    // The tag in bytes 0 to 3 is not compared here.
    version = in[4];
    instanceCount = HuxLoadLE32(in + 8);
    std::memcpy(&classId, in + 16, sizeof(GUID));
    std::memcpy(name, in + 32, kObjectArchiveClassNameBytes);
    // A damaged record may fill all 32 bytes: the name stays a terminated text.
    name[kObjectArchiveClassNameBytes - 1] = '\0';
}

void ObjectArchiveTypeRecord::SetName(const char* text)
{
    // Clearing supplies the final NUL, which strncpy does not write for a long name: 40 characters
    // keep their first 31. A null text leaves the name empty.
    std::memset(name, 0, sizeof(name));
    if (text != nullptr)
        std::strncpy(name, text, kObjectArchiveClassNameBytes - 1);
}

const char* XArchiveClassName(HuxClass* record)
{
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "";
}

bool XArchiveClassOrder::operator()(HuxClass* a, HuxClass* b) const
{
    const int byName = std::strcmp(XArchiveClassName(a), XArchiveClassName(b));
    if (byName != 0)
        return byName < 0;
    // kNoId keeps null away from memcmp. Both records must be non-null once their names tie,
    // because they are dereferenced here.
    static const GUID kNoId = {};
    const GUID* idA = a->GetClassId() != nullptr ? a->GetClassId() : &kNoId;
    const GUID* idB = b->GetClassId() != nullptr ? b->GetClassId() : &kNoId;
    const int byId = std::memcmp(idA, idB, sizeof(GUID));
    if (byId != 0)
        return byId < 0;
    // Only two id-less records of one name get here; the writer refuses objects of such
    // classes, so this order only places ancestors.
    return a < b;
}
