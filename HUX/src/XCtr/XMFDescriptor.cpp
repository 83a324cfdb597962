/*
 * Copies, compares, prints, stores and resizes the counted array behind a multi-value field,
 * taking element type and size from the field's record. The container's slot is used without a
 * null test, so it must hold an array at all times, if only an empty one. Copy merely adds a
 * reference, which is why Read and PrepareElements replace a shared array before they hand out
 * memory to write. Read has CheckStoredCount judge the count before it makes room for the
 * elements.
 */
#include "XCtr/XMFDescriptor.h"

#include <cstring>

#include "XBase/IXObjectInputBudget.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XTextStream.h"
#include "XCtr/XCtrModule.h"

HuxArrayManager& XMFDescriptor::GetKindManager() const
{
    switch (GetTypeInfo()->GetTypeId())
    {
    case XBase::kTypeId_Container:
        return g_HuxContainerArrayManager;
    case XBase::kTypeId_String:
        return g_HuxStringArrayManager;
    case XBase::kTypeId_Interface:
        return g_HuxInterfaceArrayManager;
    default:
        return g_HuxArrayManager;
    }
}

// These are lower bounds for CheckStoredCount: a figure set too high would refuse good archives.
// Pointers count 4 here whatever their size in memory.
uint32_t XMFDescriptor::GetStoredElementBytes() const
{
    switch (GetTypeInfo()->GetTypeId())
    {
    case XBase::kTypeId_Container:
    case XBase::kTypeId_String:
    case XBase::kTypeId_Interface:
        return 1;
    case XBase::kTypeId_Pointer:
        return 4;
    default:
        return GetValueSize();
    }
}

HRESULT XMFDescriptor::Copy(XContainer* destination, XContainer* source)
{
    HuxArray* shared = GetArray(source);
    // The new reference is taken before the old one is dropped, so copying a container onto itself
    // cannot free the array in between.
    shared->AddRef();
    HuxArray*& slot = GetArray(destination);
    HuxArray* old = slot;
    slot = shared;
    old->Release();
    return S_OK;
}

bool XMFDescriptor::Equals(XContainer* a, XContainer* b)
{
    HuxArray* first = GetArray(a);
    HuxArray* second = GetArray(b);
    if (first->GetCount() != second->GetCount())
        return false;
    // Elements are compared as bytes, so float 0.0 and -0.0 count as different.
    const size_t bytes = size_t(first->GetCount()) * GetValueSize();
    return bytes == 0 || std::memcmp(first->GetElements(), second->GetElements(), bytes) == 0;
}

// An array field takes no floats: the call succeeds and touches nothing.
HRESULT XMFDescriptor::SetFromFloats(XContainer*, uint32_t, const float*)
{
    return S_OK;
}

HRESULT XMFDescriptor::WriteText(XTextStream& text, XContainer* container)
{
    XBase::TypeInfo* type = GetTypeInfo();
    text << type->GetName();
    if (container == nullptr)
    {
        text << "[0] { }";
        return S_OK;
    }
    HuxArray* array = GetArray(container);
    const uint32_t count = array->GetCount();
    const uint32_t size = GetValueSize();
    text << "[" << count << "] { ";
    const auto* element = static_cast<const uint8_t*>(array->GetElements());
    for (uint32_t i = 0; i < count; ++i, element += size)
    {
        if (i != 0)
            text << ", ";
        XWriteValueText(text, type, element, nullptr);
    }
    text << " }";
    return S_OK;
}

HRESULT XMFDescriptor::Write(IXObjectOutputStream* stream, XContainer* container)
{
    HuxArray* array = GetArray(container);
    const uint32_t count = array->GetCount();
    stream->WriteCount(count, GetName());
    // One-byte elements go out as a raw block. Read makes the same choice by size, and the two
    // must stay in step or archives no longer read back.
    if (GetValueSize() == 1)
        return stream->WriteData(array->GetElements(), count, GetName());
    return GetTypeInfo()->WriteValues(stream, array->GetElements(), GetName(), count, nullptr);
}

HRESULT XMFDescriptor::CheckStoredCount(IXObjectInputStream* stream, uint32_t n) const
{
    // No stream exceeds 4 GiB, so neither does an array read from one.
    const uint64_t bytes = uint64_t(n) * GetValueSize();
    // The product is formed in 64 bits: 1073741824 elements of 4 bytes make 4294967296, which is
    // refused here but would wrap to 0 in 32 bits.
    if (bytes > UINT32_MAX)
    {
        XCtrLogError("%s: a stored count of %u elements of %u bytes cannot be real", GetName(), n,
                     GetValueSize());
        return E_OUTOFMEMORY;
    }
    IXObjectInputBudget* budget = nullptr;
    // A stream that offers no budget interface passes with only the 4 GiB limit applied.
    if (FAILED(stream->QueryInterface(&IID_IXObjectInputBudget, reinterpret_cast<void**>(&budget))) ||
        budget == nullptr)
        return S_OK;
    uint64_t left = 0;
    const HRESULT hr = budget->GetBytesLeft(&left);
    budget->Release();
    const uint64_t stored = uint64_t(n) * GetStoredElementBytes();
    // A budget that cannot tell what is left does not refuse the count. Otherwise 100 strings need
    // at least 100 bytes left, and 99 are too few.
    if (SUCCEEDED(hr) && stored > left)
    {
        XCtrLogError("%s: a stored count of %u elements needs %llu bytes, the archive has %llu left",
                     GetName(), n, static_cast<unsigned long long>(stored),
                     static_cast<unsigned long long>(left));
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT XMFDescriptor::Read(IXObjectInputStream* stream, XContainer* container)
{
    uint32_t n = 0;
    if (FAILED(stream->ReadCount(&n, GetName())) || n == 0)
        return S_OK;
    const HRESULT checked = CheckStoredCount(stream, n);
    if (FAILED(checked))
        return checked;

    const uint32_t size = GetValueSize();
    void* destination = nullptr;
    if (container != nullptr)
    {
        HuxArray*& slot = GetArray(container);
        HuxArray* array = slot;
        // An unshared array that already has n elements is overwritten in place.
        if (array->IsShared() || array->GetCount() != n)
        {
            // Capacity is in bytes, so it is compared with n times the element size.
            if (array->IsShared() || array->GetCapacity() < uint64_t(n) * size)
            {
                // The old content is about to be overwritten: no copy.
                HuxArray* replacement = array->Realloc(n, size, false);
                if (replacement == nullptr)
                    return E_OUTOFMEMORY;
                replacement->AddRef();
                slot = array = replacement;
            }
            else
            {
                array->SetCount(n);
            }
        }
        array->Touch();
        destination = array->GetElements();
    }
    // Without a container the destination is still null here, and the stream is read all the same
    // so that the next field starts at the right place.
    if (size == 1)
        return stream->ReadData(destination, n, GetName());
    return GetTypeInfo()->ReadValues(stream, destination, GetName(), n, nullptr);
}

const void* XMFDescriptor::GetElements(XContainer* container, uint32_t* count)
{
    HuxArray* array = GetArray(container);
    if (count != nullptr)
        *count = array->GetCount();
    return array->GetElements();
}

void* XMFDescriptor::PrepareElements(XContainer* container, uint32_t n, uint32_t flags, uint32_t* oldCount)
{
    HuxArray*& slot = GetArray(container);
    HuxArray* array = slot;
    const uint32_t current = array->GetCount();
    if (oldCount != nullptr)
        *oldCount = current;
    if ((flags & kPrepare_Relative) != 0)
    {
        // Tested by subtraction so that the sum cannot wrap: with 10 elements present, at most
        // 4294967285 can be added.
        if (n > UINT32_MAX - current)
            return nullptr;
        n += current;
    }
    // With 5 elements present, a request for 3 becomes 5. After a relative request n is never
    // below the current count, so this changes nothing.
    if ((flags & kPrepare_GrowOnly) != 0 && n < current)
        n = current;

    const uint32_t size = GetValueSize();
    if (array->IsShared() || array->GetCount() != n)
    {
        // Writing into a shared array would change the other holders too, so it is replaced even
        // when it has room.
        if (array->IsShared() || array->GetCapacity() < uint64_t(n) * size)
        {
            HuxArray* replacement = array->Realloc(n, size, (flags & kPrepare_Discard) == 0);
            if (replacement == nullptr)
                return nullptr;
            replacement->AddRef();
            slot = array = replacement;
        }
        else
        {
            array->SetCount(n);
            if (n == 0 && (flags & kPrepare_EmptyToShared) != 0)
            {
                // The field gives up its own array and its memory for the common empty one. The
                // slot is switched before the old array is released, so it never points at a freed
                // one.
                HuxArray* empty = GetKindManager().GetEmpty();
                empty->AddRef();
                slot = empty;
                array->Release();
                array = empty;
            }
        }
    }
    array->Touch();
    return array->GetElements();
}
