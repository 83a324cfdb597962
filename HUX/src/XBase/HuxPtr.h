// The counted pointer engine code keeps every reference in. Taking a pointer adds a reference,
// dropping it releases one; assignment adds to the new object before releasing the old.
#pragma once

#include <utility>

#include "XBase/HuxTypes.h"

template <class T> class HuxPtr
{
public:
    HuxPtr() = default;
    HuxPtr(T* p) : m_p(p) // NOLINT: implicit on purpose, like a raw pointer
    {
        if (m_p)
            m_p->AddRef();
    }
    HuxPtr(const HuxPtr& other) : HuxPtr(other.m_p) {}
    HuxPtr(HuxPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U> HuxPtr(const HuxPtr<U>& other) : HuxPtr(other.Get()) {}
    ~HuxPtr()
    {
        if (m_p)
            m_p->Release();
    }

    HuxPtr& operator=(T* p)
    {
        if (p)
            p->AddRef();
        T* old = std::exchange(m_p, p);
        if (old)
            old->Release();
        return *this;
    }
    HuxPtr& operator=(const HuxPtr& other) { return *this = other.m_p; }
    HuxPtr& operator=(HuxPtr&& other) noexcept
    {
        if (this != &other)
        {
            T* old = std::exchange(m_p, std::exchange(other.m_p, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    operator T*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Takes over a reference the caller already holds (an out-parameter's), adding none.
    void Attach(T* p)
    {
        T* old = std::exchange(m_p, p);
        if (old)
            old->Release();
    }
    // Hands the reference to the caller.
    T* Detach() { return std::exchange(m_p, nullptr); }
    void Reset() { *this = static_cast<T*>(nullptr); }

    // For out-parameters: releases what is held and answers the slot to fill.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // QueryInterface into another counted pointer.
    template <class U> HRESULT QueryInterface(const IID& iid, HuxPtr<U>& out) const
    {
        if (!m_p)
            return E_POINTER;
        return m_p->QueryInterface(&iid, out.ReceiveVoid());
    }

private:
    T* m_p = nullptr;
};
