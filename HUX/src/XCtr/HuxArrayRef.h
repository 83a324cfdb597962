// The member a container declares for an array field: one pointer to an array of kind A
// holding one reference, never null (a new field shares the kind's empty array). Copying the
// holder shares the array. Multi-value descriptors reach the pointer at the member's address.
#pragma once

#include <type_traits>

#include "XCtr/HuxArray.h"
#include "XCtr/HuxContainerArray.h"
#include "XCtr/HuxInterfaceArray.h"
#include "XCtr/HuxStringArray.h"

template <class A> struct HuxArrayKind;
template <> struct HuxArrayKind<HuxArray>
{
    static HuxArrayManager& Manager() { return g_HuxArrayManager; }
};
template <> struct HuxArrayKind<HuxContainerArray>
{
    static HuxArrayManager& Manager() { return g_HuxContainerArrayManager; }
};
template <> struct HuxArrayKind<HuxInterfaceArray>
{
    static HuxArrayManager& Manager() { return g_HuxInterfaceArrayManager; }
};
template <> struct HuxArrayKind<HuxStringArray>
{
    static HuxArrayManager& Manager() { return g_HuxStringArrayManager; }
};

template <class A> class HuxArrayRef
{
public:
    HuxArrayRef() : m_pArray(HuxArrayKind<A>::Manager().GetEmpty()) { m_pArray->AddRef(); }
    HuxArrayRef(const HuxArrayRef& other) : m_pArray(other.m_pArray) { m_pArray->AddRef(); }
    HuxArrayRef& operator=(const HuxArrayRef& other)
    {
        other.m_pArray->AddRef();
        m_pArray->Release();
        m_pArray = other.m_pArray;
        return *this;
    }
    ~HuxArrayRef() { m_pArray->Release(); }

    A* Get() const { return static_cast<A*>(m_pArray); }
    A* operator->() const { return Get(); }
    uint32_t GetCount() const { return m_pArray->GetCount(); }
    template <class E> const E* GetElementsAs() const { return m_pArray->GetElementsAs<E>(); }
    // The slot the array helpers and descriptors work on.
    HuxArray** GetField() { return &m_pArray; }

private:
    HuxArray* m_pArray;
};

static_assert(std::is_standard_layout_v<HuxArrayRef<HuxArray>> &&
              sizeof(HuxArrayRef<HuxArray>) == sizeof(void*));
