// The attribute arrays of shaders as the preparing actions edit them: finding the first
// attribute of a class, and putting an attribute in, where it replaces the first one of its
// class (or a subclass) or else goes at the end. The array's change counter moves with every
// edit, so renderers that cached the list see it changed.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"

class HuxClass;
class XAttribute;
class XContainer;

// The first element whose class is record or derives from it, or null.
XAttribute* XSFindAttribute(const HuxArrayRef<HuxContainerArray>& attributes, const HuxClass* record);
template <class T> T* XSFindAttribute(const HuxArrayRef<HuxContainerArray>& attributes)
{
    return static_cast<T*>(XSFindAttribute(attributes, T::GetStaticClass()));
}

// Puts attribute into the array field of owner at offset (a reference is taken). Answers the
// array helper's status.
HRESULT XSPutAttribute(XContainer* owner, uint32_t offset, XAttribute* attribute);
