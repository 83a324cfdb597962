// The helpers through which containers append to, replace in and remove from their arrays of
// interface pointers (container references or any interface).
#include <algorithm>
#include <utility>

#include "XCtr/HuxContainerArray.h"
#include "XCtr/HuxInterfaceArray.h"
#include "XCtr/XContainer.h"

namespace
{
HuxArray*& FieldAt(XContainer* container, uint32_t offset)
{
    // The result is a reference to the field itself, so MakeWritable can store another array in
    // it.
    return *reinterpret_cast<HuxArray**>(reinterpret_cast<uint8_t*>(container) + offset);
}

HuxArrayManager* KindManager(const HuxContainerArray*)
{
    return &g_HuxContainerArrayManager;
}
HuxArrayManager* KindManager(const HuxInterfaceArray*)
{
    return &g_HuxInterfaceArrayManager;
}

// The field's array as kind A, or null when the field holds another kind.
template <class A> A* ArrayOfKind(XContainer* container, uint32_t offset)
{
    HuxArray* array = FieldAt(container, offset);
    // Each kind has its own manager object, so comparing manager addresses makes the downcast
    // below valid. The null A pointer merely selects the KindManager overload.
    if (array == nullptr || array->GetManager() != KindManager(static_cast<const A*>(nullptr)))
        return nullptr;
    return static_cast<A*>(array);
}

// Makes the field's array writable with n items; null when memory runs out.
template <class A> A* MakeWritable(XContainer* container, uint32_t offset, uint32_t n)
{
    HuxArray*& slot = FieldAt(container, offset);
    HuxArray* array = slot;
    // A shared array is replaced even when it has room, so its other holders see no change.
    // Capacity is in bytes. The 64-bit product cannot wrap where size_t has 32 bits: 0x40000000
    // items of 4 bytes would come out as 0 and seem to fit.
    if (!array->IsShared() && array->GetCapacity() >= uint64_t(n) * sizeof(void*))
    {
        array->SetCount(n);
    }
    else
    {
        HuxArray* replacement = array->Realloc(n, sizeof(void*), true);
        if (replacement == nullptr)
            return nullptr;
        replacement->AddRef();
        slot = replacement;
    }
    slot->Touch();
    return static_cast<A*>(slot);
}

template <class A, class E> HRESULT Append(XContainer* container, uint32_t offset, E* item)
{
    A* array = ArrayOfKind<A>(container, offset);
    if (array == nullptr)
        return E_INVALIDARG;
    const uint32_t count = array->GetCount();
    if (count == UINT32_MAX)
        return E_OUTOFMEMORY;
    // From here on the returned pointer must be used, since the field may now hold a different
    // array.
    array = MakeWritable<A>(container, offset, count + 1);
    if (array == nullptr)
        return E_OUTOFMEMORY;
    // The old count is the index of the added slot: with 3 items the array grows to 4 and slot 3
    // is filled.
    array->GetItems()[count] = item;
    if (item != nullptr)
        item->AddRef();
    return S_OK;
}

template <class A, class E> HRESULT SetItem(XContainer* container, uint32_t offset, E* item, uint32_t index)
{
    A* array = ArrayOfKind<A>(container, offset);
    if (array == nullptr || index >= array->GetCount())
        return E_INVALIDARG;
    if (array->IsShared())
    {
        array = MakeWritable<A>(container, offset, array->GetCount());
        if (array == nullptr)
            return E_OUTOFMEMORY;
    }
    // The new reference is taken before the old one is dropped. If item is already in the slot and
    // the array holds its last reference, releasing first would destroy it.
    if (item != nullptr)
        item->AddRef();
    E* old = std::exchange(array->GetItems()[index], item);
    if (old != nullptr)
        old->Release();
    return S_OK;
}

template <class A> HRESULT Remove(XContainer* container, uint32_t offset, uint32_t index, uint32_t n)
{
    A* array = ArrayOfKind<A>(container, offset);
    if (array == nullptr)
        return E_INVALIDARG;
    if (n == 0)
        return S_OK;
    const uint32_t count = array->GetCount();
    // Written without index + n, which could wrap: with 5 items, index 3 and n = UINT32_MAX the
    // sum would be 2 and pass, while n > 2 refuses it.
    if (index > count || n > count - index)
        return E_INVALIDARG;
    if (array->IsShared())
    {
        array = MakeWritable<A>(container, offset, count);
        if (array == nullptr)
            return E_OUTOFMEMORY;
    }
    auto** items = array->GetItems();
    for (uint32_t i = index; i < index + n; ++i)
        if (items[i] != nullptr)
            std::exchange(items[i], nullptr)->Release();
    // Copies the pointers down without AddRef or Release, so each kept item still has its one
    // reference. With 5 items, index 1 and n 2, slots 3 and 4 move to 1 and 2, and the count
    // becomes 3.
    std::move(items + index + n, items + count, items + index);
    // The slots past the new count hold moved copies without references of their own: cleared,
    // so cutting the count below releases nothing and a later growth finds them null.
    std::fill(items + count - n, items + count, nullptr);
    array->SetCount(count - n);
    return S_OK;
}
} // namespace

HRESULT XContainer::AppendToArrayField(XContainer* container, uint32_t offset, IXSerializable* item)
{
    return Append<HuxContainerArray>(container, offset, item);
}

HRESULT XContainer::AppendToArrayField(XContainer* container, uint32_t offset, IXUnknown* item)
{
    return Append<HuxInterfaceArray>(container, offset, item);
}

HRESULT XContainer::SetArrayFieldItem(XContainer* container, uint32_t offset, IXSerializable* item,
                                      uint32_t index)
{
    return SetItem<HuxContainerArray>(container, offset, item, index);
}

HRESULT XContainer::SetArrayFieldItem(XContainer* container, uint32_t offset, IXUnknown* item, uint32_t index)
{
    return SetItem<HuxInterfaceArray>(container, offset, item, index);
}

HRESULT XContainer::RemoveArrayFieldItems(XContainer* container, uint32_t offset, uint32_t index, uint32_t n)
{
    // No item type can pick the kind here, so the field's array decides. A null field or a third
    // kind falls through to the second call, which answers E_INVALIDARG.
    if (ArrayOfKind<HuxContainerArray>(container, offset) != nullptr)
        return Remove<HuxContainerArray>(container, offset, index, n);
    return Remove<HuxInterfaceArray>(container, offset, index, n);
}
