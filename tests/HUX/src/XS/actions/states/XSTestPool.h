// Test helper: a shared-attribute pool as the resource manager keeps one (the first stored
// attribute that Equals answers, else the new one, stored), installed as the scene actions'
// pool for the life of a ScopedTestPool.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/XPtrArray.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSClassKind.h"

namespace XSTest
{
class TestPool final : public HuxObject<IXSharedObjectPool, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(TestPool)
    HUX_INTERFACE_ENTRY(IXSharedObjectPool)
    HUX_END_INTERFACE_TABLE()

    XContainer* Share(XContainer* object) override
    {
        ++shareCalls;
        XAttribute* attribute = XSCast<XAttribute>(object);
        for (const HuxPtr<XAttribute>& stored : m_stored)
        {
            if (attribute != nullptr && attribute->Equals(stored.Get()))
                return stored.Get();
        }
        if (attribute != nullptr)
            m_stored.Append(attribute);
        return object;
    }
    uint32_t GetStoredCount() const { return m_stored.GetCount(); }

    uint32_t shareCalls = 0;

private:
    XPtrArray<XAttribute> m_stored;
};

// Installs a fresh pool; the previous provider comes back at the end of the scope. The classes
// named are initialised first: the render-state manager offers the default of every attribute
// class that registers to the pool, which would otherwise land in this one.
class ScopedTestPool
{
public:
    explicit ScopedTestPool(std::initializer_list<HuxClass*> initialiseFirst)
        : m_previous(XSGetSharedObjectPoolProvider())
    {
        for (HuxClass* record : initialiseFirst)
            EXPECT_EQ(HuxClass::Initialise(record), S_OK);
        s_pool = new TestPool;
        s_pool->AddRef();
        XSSetSharedObjectPoolProvider(&Provide);
    }
    ~ScopedTestPool()
    {
        XSSetSharedObjectPoolProvider(m_previous);
        s_pool->Release();
        s_pool = nullptr;
    }
    ScopedTestPool(const ScopedTestPool&) = delete;
    ScopedTestPool& operator=(const ScopedTestPool&) = delete;

    TestPool* operator->() const { return s_pool; }

private:
    static IXSharedObjectPool* Provide()
    {
        s_pool->AddRef();
        return s_pool;
    }

    static inline TestPool* s_pool = nullptr;
    XSSharedObjectPoolProvider m_previous;
};
} // namespace XSTest
