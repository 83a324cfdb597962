// The version attributes the bundler project classes put on their fields: "Schema" n for a
// field stored from class version n on, "Obsolete" n for one no longer stored from version n.
// Shared constant tables, indexed by version (entries 0 and 1 are unused).
#pragma once

#include "XCtr/XFieldRecord.h"

constexpr int kXBundleMaxFieldVersion = 7;

// A field stored from class version n on (2 to 7).
const XFieldAttribute* XBundleSchemaFrom(int version);
// A field no longer stored from class version n on (2 to 7); it has no storage of its own.
const XFieldAttribute* XBundleObsoleteFrom(int version);

// An obsolete field's row: no storage (reading hands its descriptor no container), served by
// descriptor D of the type older documents stored.
template <class D> XFieldEntry XBundleObsoleteField(const char* name, uint8_t index, int fromVersion)
{
    return D::Obsolete(name, index, {.attributes = XBundleObsoleteFrom(fromVersion)});
}
