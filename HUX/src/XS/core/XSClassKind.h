// Kind checks for scene containers reached through references and arrays: whether an object's
// class is a given class or derives from it, and the checked downcast built on that. Archives
// may put any container into a reference field, so code that needs a particular kind asks
// first instead of trusting the field's declared element class.
#pragma once

#include "XBase/HuxClass.h"
#include "XBase/IXUnknown.h"
#include "XCtr/XContainer.h"

// True when record is ancestor or one of its descendants.
bool XSIsKindOf(const HuxClass* record, const HuxClass* ancestor);

// The object as a T (T::GetStaticClass() names its record), or null when it is another kind.
template <class T> T* XSCast(IXSerializable* object)
{
    if (object == nullptr || !XSIsKindOf(object->GetClass(), T::GetStaticClass()))
        return nullptr;
    return static_cast<T*>(XContainer::FromSerializable(object));
}

template <class T> T* XSCast(XContainer* object)
{
    return object != nullptr ? XSCast<T>(static_cast<IXSerializable*>(object)) : nullptr;
}
