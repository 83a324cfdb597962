// What scene container field records carry besides their type: the attribute lists
// ("Description", "Schema" and "Obsolete" with their FromVersion), the names the scene classes
// use for the runtime and bulk flags, and the row of an obsolete field (no member, no
// accessors). Class files keep their attribute lists as static objects beside their field tables.
#pragma once

#include <cstdint>

#include "XBase/TypeInfo.h"
#include "XCtr/XFieldRecord.h"

// Never written to an archive or read from one; still copied by clone and copy.
constexpr uint8_t kXSField_Runtime = kXField_NotSerialised;
// Arrays of vertex components, index lists, palettes and raw bytes: they start from the bulk
// set of shared empty arrays.
constexpr uint8_t kXSField_Bulk = kXField_RawBytes;

// One field's attribute list: an optional version attribute ("Schema" or "Obsolete" from a
// class version) and an optional "Description". The list points into the object itself, so
// it is neither copied nor moved; declare it static next to the field table that uses it.
class XSFieldAttributes
{
public:
    // A "Description" only.
    explicit XSFieldAttributes(const char* description);
    // versionKey is "Schema" or "Obsolete"; fromVersion its decimal text ("3").
    XSFieldAttributes(const char* versionKey, const char* fromVersion, const char* description = nullptr);
    XSFieldAttributes(const XSFieldAttributes&) = delete;
    XSFieldAttributes& operator=(const XSFieldAttributes&) = delete;

    // The null-ended list for XFieldOptions::attributes.
    const XFieldAttribute* Get() const { return m_list; }

private:
    XFieldSetting m_version[2] = {};
    XFieldSetting m_description[2] = {};
    XFieldAttribute m_list[3] = {};
};

// The row of a field the class no longer has, served by descriptor D of the type older
// archives stored it with, and its "Obsolete" list; offset 0 and no accessors, so reading hands
// its descriptor no container.
template <class D>
XFieldEntry XSObsoleteField(const char* name, uint8_t index, const XSFieldAttributes& attributes)
{
    return D::Obsolete(name, index, {.attributes = attributes.Get()});
}
