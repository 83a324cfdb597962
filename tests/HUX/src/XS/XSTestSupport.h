// Test helper for the scene containers: new objects with one reference, field descriptors by
// name, and binary object archives written to memory and read back through the object manager,
// the way bundles travel. The start-up environment links the scene classes and actions first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"

namespace XSTest
{
// A new T made by its class record, with one reference held by the pointer.
template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    IXUnknown* made = T::GetStaticClass()->CreateInstance();
    if (made != nullptr)
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

// The descriptor of the field with this name in the class's full field list, or null.
XFieldDescriptor* FindField(HuxClass* record, const char* name);

// The archive ("MOIK") rooted at root.
std::vector<uint8_t> WriteArchive(IXSerializable* root);
// Reads an archive; the root comes back with one reference.
HRESULT ReadArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXSerializable>& root);

// Writes root and reads it back as a T (null when the read failed or made another class).
template <class T> HuxPtr<T> RoundTrip(IXSerializable* root)
{
    HuxPtr<IXSerializable> read;
    HuxPtr<T> typed;
    if (SUCCEEDED(ReadArchive(WriteArchive(root), read)) && read.Get() != nullptr &&
        read->GetClass() == T::GetStaticClass())
        typed = static_cast<T*>(XContainer::FromSerializable(read.Get()));
    return typed;
}
} // namespace XSTest
