// XSNew<T>: makes a scene container through its class's factory and hands it out with one
// reference for the caller, so code that builds containers at run time (derived library
// entries, wrapped source texts, test scenes) never holds a count-0 object.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

template <class T> T* XSNew()
{
    IXUnknown* made = XContainerFactory<T>();
    if (made == nullptr)
        return nullptr;
    T* object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    object->AddRef();
    return object;
}

// A T made through its class record's own creator (attributes take their state slot there),
// the one reference held by the answer; null when it cannot be made.
template <class T> HuxPtr<T> XSMakeByRecord()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}
