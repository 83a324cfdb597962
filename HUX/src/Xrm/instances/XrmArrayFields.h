// Writing the copy-on-write array fields of scene containers (the per-sprite arrays of sprite
// sets, the frame lists of fonts), as the bitmap, sprite-set and text instances do: an array
// shared with another container is copied before the write, so the write touches this
// container only. New entries always get a value the caller names: storage grown in place may
// still hold an earlier array's values.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"

// The elements of the field made private, its count kept; null when it is empty or memory ran
// out.
template <class E> E* XrmWritableArray(HuxArrayRef<HuxArray>& field)
{
    const uint32_t count = field.GetCount();
    if (count == 0)
        return nullptr;
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}

// The field made private with count elements, those past the old count set to fill; its
// storage is reused when it holds enough. Null when memory ran out (the field unchanged) and,
// for count 0, whatever is left of the emptied array.
template <class E> E* XrmResizeArray(HuxArrayRef<HuxArray>& field, uint32_t count, const E& fill)
{
    const uint32_t old = field.GetCount();
    if (count == old && count == 0)
        return nullptr;
    E* elements = static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
    if (elements == nullptr)
        return nullptr;
    for (uint32_t i = old; i < count; ++i)
        elements[i] = fill;
    return elements;
}

// The field emptied; a private array keeps its storage for the next resize.
template <class E> void XrmClearArray(HuxArrayRef<HuxArray>& field)
{
    if (field.GetCount() != 0)
        HuxArray::Resize(field.GetField(), 0, sizeof(E), field->IsShared() ? HuxArray::kResize_Discard : 0);
}
