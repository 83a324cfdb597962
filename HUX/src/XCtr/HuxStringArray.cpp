/*
 * Builds, copies, resizes and destroys arrays of XString so that every slot of the capacity holds
 * a constructed string, whatever the count says. Construct establishes that, SetCount preserves it
 * and the destructor depends on it. Clone and Realloc share CopyInto, which takes a new block from
 * the manager and copies strings by assignment.
 */
#include "XCtr/HuxStringArray.h"

#include <algorithm>
#include <new>

constinit HuxStringArrayManager g_HuxStringArrayManager;

HuxArray* HuxStringArrayManager::Construct(void* block, uint64_t bytes)
{
    auto* array = new (block) HuxStringArray();
    SetUpNew(array, bytes);
    XString* strings = array->GetStrings();
    for (uint32_t i = 0, n = array->GetSlotCount(); i < n; ++i)
        new (&strings[i]) XString();
    return array;
}

HuxStringArray::~HuxStringArray()
{
    // Runs over the capacity, not the count, because Construct made a string in the unused slots
    // as well.
    XString* strings = GetStrings();
    for (uint32_t i = 0, n = GetSlotCount(); i < n; ++i)
        strings[i].~XString();
}

HuxArrayManager* HuxStringArray::GetManager()
{
    return &g_HuxStringArrayManager;
}

HuxStringArray* HuxStringArray::CopyInto(uint32_t count, bool copy)
{
    HuxArray* made = GetManager()->Allocate(uint64_t(count) * sizeof(XString), m_arrayFlags);
    if (made == nullptr)
        return nullptr;
    auto* clone = static_cast<HuxStringArray*>(made);
    clone->m_count = count;
    clone->m_arrayFlags = m_arrayFlags & ~kFlag_SecondEmpty;
    if (copy)
    {
        XString* from = GetStrings();
        XString* to = clone->GetStrings();
        for (uint32_t i = 0, n = std::min(count, m_count); i < n; ++i)
            to[i] = from[i];
    }
    return clone;
}

HuxArray* HuxStringArray::Clone(uint32_t count, uint32_t, bool copy)
{
    return CopyInto(count, copy);
}

HuxArray* HuxStringArray::Realloc(uint32_t count, uint32_t, bool keep)
{
    // Resizing in place needs a sole holder, since other holders would see the count change.
    if (keep && !IsShared() && m_capacity >= uint64_t(count) * sizeof(XString))
    {
        SetCount(count);
        // The caller adds the reference it keeps, as it does for a new array.
        DropReference();
        return this;
    }
    // Copies with a reference each; releasing this array then drops the old references.
    HuxStringArray* replacement = CopyInto(count, keep);
    if (replacement != nullptr)
        Release();
    return replacement;
}

void HuxStringArray::SetCount(uint32_t count)
{
    XString* strings = GetStrings();
    // Cutting 5 strings to 3 empties slots 3 and 4; growing back to 5 needs no loop, as those
    // slots already hold the empty string.
    for (uint32_t i = count; i < m_count; ++i)
        strings[i] = HuxEmptyString;
    m_count = count;
}
