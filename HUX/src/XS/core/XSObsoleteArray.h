// Records of dropped array fields: older archives stored a count and that many elements under
// the name; the class no longer has the member, so the count and elements are read and thrown
// away (offset 0, no accessors). Register the record with the multi-value descriptor of the
// element type the old archives used.
#pragma once

#include "XS/core/XSFieldAttributes.h"

inline XFieldRecord XSObsoleteArrayField(const char* name, uint8_t index, XBase::TypeInfo* elementType,
                                         const XSFieldAttributes& attributes, uint8_t extraFlags = 0)
{
    return XMakeFieldRecord(
        name, 0, index, elementType,
        {.flags = static_cast<uint8_t>(kXField_Obsolete | kXField_MultiValue | extraFlags),
         .attributes = attributes.Get()});
}
