// Test helpers for the draw actions: scene containers made by their class records, and the link
// step that brings the scene actions (the default traversal among them) into the test program.
#pragma once

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

namespace DrawTest
{
// A new T made by its class record, with one reference held by the pointer.
template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

// The container as the serialisable part reference fields hold.
inline IXSerializable* Ref(XContainer* node)
{
    return node != nullptr ? static_cast<IXSerializable*>(node) : nullptr;
}

// Appends the item to the owner's container-array field (the array holds a reference).
template <class Owner> void Append(Owner* owner, HuxArrayRef<HuxContainerArray> Owner::*field, XContainer* item)
{
    XContainer::AppendToArrayField(owner, XFieldOffsetOf(field), Ref(item));
}
} // namespace DrawTest
