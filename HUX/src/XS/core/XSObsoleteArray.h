// Rows of dropped array fields: older archives stored a count and that many elements under
// the name; the class no longer has the member, so the count and elements are read and thrown
// away (offset 0, no accessors). D is the multi-value descriptor of the element type the old
// archives used.
#pragma once

#include "XS/core/XSFieldAttributes.h"

template <class D>
XFieldEntry XSObsoleteArrayField(const char* name, uint8_t index, const XSFieldAttributes& attributes,
                                 uint8_t extraFlags = 0)
{
    return D::Obsolete(name, index, {.flags = extraFlags, .attributes = attributes.Get()});
}
