/*
 * Looks up field attributes and their settings by exact name, in tables that must end with a null
 * name or key, and aborts the program on a member offset that a record cannot hold.
 */
#include "XCtr/XFieldRecord.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const XFieldAttribute* XFieldRecord::FindAttribute(const char* attributeName) const
{
    if (attributes == nullptr)
        return nullptr;
    for (const XFieldAttribute* at = attributes; at->name != nullptr; ++at)
        if (std::strcmp(at->name, attributeName) == 0)
            return at;
    return nullptr;
}

uint8_t XFieldFromVersion(const XFieldAttribute* attribute)
{
    if (attribute == nullptr || attribute->settings == nullptr)
        return 0;
    // Only the low 8 bits of the number are kept, so "4" gives 4 and "260" gives 4 as well.
    for (const XFieldSetting* at = attribute->settings; at->key != nullptr; ++at)
        if (at->value != nullptr && std::strcmp(at->key, "FromVersion") == 0)
            return static_cast<uint8_t>(std::atoi(at->value) & 0xFF);
    return 0;
}

void XFieldOffsetOutOfRange(ptrdiff_t offset)
{
    // The class layout cannot be described: every record of it would read the wrong bytes.
    std::fprintf(stderr, "XFieldOffsetOf: a member at offset %td from its container part does not fit 16 bits\n",
                 offset);
    std::abort();
}
