// XSNew<T>: makes a scene container through its class's factory and hands it out with one
// reference for the caller, so code that builds containers at run time (derived library
// entries, wrapped source texts, test scenes) never holds a count-0 object.
#pragma once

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
