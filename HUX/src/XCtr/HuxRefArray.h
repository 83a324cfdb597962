// The shared behaviour of the two kinds of arrays of counted interface pointers (container
// references and any engine interface): every slot below the count holds null or one
// reference; arrays are sized exactly; cutting the count releases the cut items.
#pragma once

#include <algorithm>
#include <new>
#include <utility>

#include "XCtr/HuxArray.h"

template <class E> class HuxRefArray : public HuxArray
{
public:
    typedef E* Element;

    E** GetItems() { return GetElementsAs<E*>(); }

    HuxArray* Clone(uint32_t count, uint32_t, bool copy) override
    {
        HuxArray* clone = GetManager()->Allocate(uint64_t(count) * sizeof(E*), m_arrayFlags);
        if (clone == nullptr)
            return nullptr;
        auto* typed = static_cast<HuxRefArray*>(clone);
        typed->m_count = count;
        typed->m_arrayFlags = m_arrayFlags & ~kFlag_SecondEmpty;
        if (copy)
        {
            E** from = GetItems();
            E** to = typed->GetItems();
            for (uint32_t i = 0, n = std::min(count, m_count); i < n; ++i)
            {
                to[i] = from[i];
                if (to[i] != nullptr)
                    to[i]->AddRef();
            }
        }
        return clone;
    }

    HuxArray* Realloc(uint32_t count, uint32_t size, bool keep) override
    {
        if (!keep || IsShared())
        {
            HuxArray* clone = Clone(count, size, keep);
            if (clone != nullptr)
                Release();
            return clone;
        }
        if (m_capacity >= uint64_t(count) * sizeof(E*))
        {
            SetCount(count);
            // The caller adds the reference it keeps, as it does for a new array.
            DropReference();
            return this;
        }
        // Held alone: the references move to the new block unchanged.
        HuxArray* grown = GetManager()->Allocate(uint64_t(count) * sizeof(E*), m_arrayFlags);
        if (grown == nullptr)
            return nullptr;
        auto* typed = static_cast<HuxRefArray*>(grown);
        typed->m_count = count;
        typed->m_arrayFlags = m_arrayFlags;
        const uint32_t moved = std::min(count, m_count);
        std::copy(GetItems(), GetItems() + moved, typed->GetItems());
        m_count = 0;
        Release();
        return grown;
    }

    void SetCount(uint32_t count) override
    {
        E** items = GetItems();
        for (uint32_t i = count; i < m_count; ++i)
        {
            if (items[i] != nullptr)
                std::exchange(items[i], nullptr)->Release();
        }
        for (uint32_t i = m_count; i < count; ++i)
            items[i] = nullptr;
        m_count = count;
    }

protected:
    HuxRefArray() = default;
    ~HuxRefArray() override
    {
        E** items = GetItems();
        for (uint32_t i = 0; i < m_count; ++i)
            if (items[i] != nullptr)
                items[i]->Release();
    }
};

// The manager of a counted-pointer kind A.
template <class A> class HuxRefArrayManager : public HuxArrayManager
{
public:
    constexpr HuxRefArrayManager() = default;

protected:
    HuxArray* Construct(void* block, uint64_t bytes) override
    {
        HuxArray* array = new (block) A();
        SetUpNew(array, bytes);
        return array;
    }
};
