// How the generic graph actions (compare, clone, verify) read a container's fields from its
// class's descriptor list: which fields are values, single container references or arrays of
// them, and the objects a reference field holds. Descriptors of those two kinds are the
// single-reference and array descriptors the field tables make for container members.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class XContainer;
class XContainerClass;
class XFieldDescriptor;

enum class XSFieldKind : uint8_t
{
    Value,         // compared, copied and written as a value
    Reference,     // one container reference
    ReferenceArray // an array of container references
};

XSFieldKind XSGetFieldKind(const XFieldDescriptor* field);
// The object of a Reference field (no reference added), or null.
IXSerializable* XSGetReference(XFieldDescriptor* field, XContainer* container);
// The elements of a ReferenceArray field and their count (no copy, no references added).
IXSerializable* const* XSGetReferences(XFieldDescriptor* field, XContainer* container, uint32_t* count);
// The object's class record as a container class with its field list registered; null for an
// object of another kind.
XContainerClass* XSGetFieldClass(XContainer* object);
