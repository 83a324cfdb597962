/*
 * Exercises reference counting, interface lookup, the live-object list and the smart pointer on
 * small classes made for the purpose. Objects start at count zero, so a test either calls AddRef
 * by hand or lets a HuxPtr take the first reference, and the release that brings a heap object
 * back to zero destroys it. TestBase and the classes derived from it share one class record and
 * one destruction counter. The tests that read those compare with a value taken at their start,
 * not with zero.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"

namespace
{
const IID IID_ITestA = {0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
const IID IID_ITestB = {0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};
const IID IID_ITestC = {0x33333333, 0x3333, 0x3333, {3, 3, 3, 3, 3, 3, 3, 3}};

class ITestA : public IXUnknown
{
public:
    virtual int A() = 0;
};
class ITestB : public IXUnknown
{
public:
    virtual int B() = 0;
};
class ITestC : public IXUnknown
{
public:
    virtual int C() = 0;
};

HuxClass g_baseRecord;
int g_destroyed = 0;

// A heap object with a record, two interfaces, the second listed first in its table.
class TestBase : public HuxObject<ITestA, HUX::OnHeap>, public ITestB
{
public:
    // Puts the object at the head of the record's live list, so the newest object is the first one
    // found there.
    TestBase() { HuxClass::AddInstance(&g_baseRecord, this); }
    // The counter is not reset between tests; compare it with an earlier reading.
    ~TestBase() override { ++g_destroyed; }
    int A() override { return 1; }
    int B() override { return 2; }
    // Overrides AddRef for both interface bases, so a call through an ITestB pointer changes the
    // same count as one through ITestA. Release below does the same.
    uint32_t AddRef() override { return HuxObject::AddRef(); }
    uint32_t Release() override { return HuxObject::Release(); }

    // Order matters: the first entry also answers IID_IXUnknown, so that query yields the ITestB
    // part here.
    HUX_BEGIN_INTERFACE_TABLE(TestBase)
    HUX_INTERFACE_ENTRY(ITestB)
    HUX_INTERFACE_ENTRY(ITestA)
    HUX_END_INTERFACE_TABLE()
};

// A derived class whose table chains to its base's.
class TestDerived : public TestBase, public ITestC
{
public:
    int C() override { return 3; }
    uint32_t AddRef() override { return TestBase::AddRef(); }
    uint32_t Release() override { return TestBase::Release(); }

    // An id that is not ITestC goes on through the chain entry to TestBase's table, which answers
    // ITestA and ITestB.
    HUX_BEGIN_INTERFACE_TABLE(TestDerived)
    HUX_INTERFACE_ENTRY(ITestC)
    HUX_CHAIN_ENTRY(TestBase)
    HUX_END_INTERFACE_TABLE()
};

// A class whose chained base is its second base, so the base part lies past the start.
class TestBaseSecond : public ITestC, public TestBase
{
public:
    int C() override { return 30; }
    uint32_t AddRef() override { return TestBase::AddRef(); }
    uint32_t Release() override { return TestBase::Release(); }

    HUX_BEGIN_INTERFACE_TABLE(TestBaseSecond)
    HUX_INTERFACE_ENTRY(ITestC)
    HUX_CHAIN_ENTRY(TestBase)
    HUX_END_INTERFACE_TABLE()
};

// Reads where each field of the policy part lies, from the part's own start.
class LayoutProbe : public HuxObjectBase
{
public:
    std::vector<ptrdiff_t> Offsets() const
    {
        // Measured from the HuxObjectBase part, so the offsets do not depend on where that part
        // sits in a larger object.
        const auto* base = reinterpret_cast<const unsigned char*>(static_cast<const HuxObjectBase*>(this));
        auto at = [base](const void* field) { return reinterpret_cast<const unsigned char*>(field) - base; };
        // Listed in the order the layout test expects to find them in memory; keep the two in
        // step.
        return {at(&m_refCount),  at(&m_classIndex), at(&m_flags),
                at(&m_pNextLive), at(&m_pPrevLive),  at(&m_pLiveClass)};
    }
};

// Reaching count zero leaves this object alive, so it may be a local variable.
class NoDestroy : public HuxObject<ITestA, HUX::OnHeapNoDestroy>
{
public:
    int A() override { return 7; }
    HUX_BEGIN_INTERFACE_TABLE(NoDestroy)
    HUX_INTERFACE_ENTRY(ITestA)
    HUX_END_INTERFACE_TABLE()
};

class OnStackObject : public HuxObject<ITestA, HUX::OnStack>
{
public:
    int handled = 0;
    int A() override { return 8; }
    // Runs when the count reaches zero, in place of destruction; the object's scope ends its life.
    void OnFinalRelease() override { ++handled; }
    HUX_BEGIN_INTERFACE_TABLE(OnStackObject)
    HUX_INTERFACE_ENTRY(ITestA)
    HUX_END_INTERFACE_TABLE()
};

// AddRef and Release both answer 1 and the stored count stays at 0.
class Uncounted : public HuxObject<ITestA, HUX::OnStackNoRefCnt>
{
public:
    int A() override { return 9; }
    HUX_BEGIN_INTERFACE_TABLE(Uncounted)
    HUX_INTERFACE_ENTRY(ITestA)
    HUX_END_INTERFACE_TABLE()
};
} // namespace

TEST(HuxObject, NewObjectHasCountZeroAndNewFlagWord)
{
    auto* obj = new TestBase;
    EXPECT_EQ(obj->GetRefCount(), 0u);
    EXPECT_EQ(obj->GetFlags(), 0x02000000u);
    EXPECT_EQ(obj->AddRef(), 0u); // answers the count before the increment
    EXPECT_EQ(obj->AddRef(), 1u);
    EXPECT_EQ(obj->Release(), 1u);
    // The count goes from 1 to 0 and the object is destroyed, so obj must not be used after this.
    EXPECT_EQ(obj->Release(), 0u);
}

TEST(HuxObject, QueryInterfaceNullOutAddsNoReference)
{
    HuxPtr<TestBase> obj(new TestBase);
    EXPECT_EQ(obj->QueryInterface(&IID_ITestA, nullptr), E_POINTER);
    EXPECT_EQ(obj->GetRefCount(), 1u);
}

TEST(HuxObject, UnknownAnswersFirstEntryEvenIfItNamesAnotherInterface)
{
    HuxPtr<TestBase> obj(new TestBase);
    void* out = nullptr;
    ASSERT_EQ(obj->QueryInterface(&IID_IXUnknown, &out), S_OK);
    // The cast to ITestB comes before the one to void, because it moves the pointer to that base
    // part; a void pointer compares by plain address.
    EXPECT_EQ(out, static_cast<void*>(static_cast<ITestB*>(obj.Get())));
    EXPECT_EQ(obj->GetRefCount(), 2u);
    // Gives back the reference the query added, so that the HuxPtr holds the last one.
    static_cast<IXUnknown*>(out)->Release();
}

TEST(HuxObject, MissingInterfaceLeavesOutNull)
{
    HuxPtr<TestBase> obj(new TestBase);
    // Starts non-null, so a null afterwards proves that the failed query wrote to it.
    void* out = &out;
    EXPECT_EQ(obj->QueryInterface(&IID_ITestC, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(obj->GetRefCount(), 1u);
}

TEST(HuxObject, ChainEntryAnswersBaseInterfacesAtBaseOffset)
{
    HuxPtr<TestDerived> obj(new TestDerived);
    HuxPtr<ITestA> a;
    HuxPtr<ITestB> b;
    HuxPtr<ITestC> c;
    ASSERT_EQ(obj.QueryInterface(IID_ITestA, a), S_OK);
    ASSERT_EQ(obj.QueryInterface(IID_ITestB, b), S_OK);
    ASSERT_EQ(obj.QueryInterface(IID_ITestC, c), S_OK);
    EXPECT_EQ(a.Get(), static_cast<ITestA*>(obj.Get()));
    EXPECT_EQ(b.Get(), static_cast<ITestB*>(obj.Get()));
    EXPECT_EQ(c.Get(), static_cast<ITestC*>(obj.Get()));
    EXPECT_EQ(a->A() + b->B() + c->C(), 6);
    // One reference each for obj, a, b and c.
    EXPECT_EQ(obj->GetRefCount(), 4u);
}

TEST(HuxObject, PolicyPartHoldsCountIndexFlagsThenLiveLinks)
{
    const LayoutProbe probe;
    const std::vector<ptrdiff_t> offsets = probe.Offsets();
    EXPECT_EQ(offsets.front(), 0) << "the reference count comes first";
    for (size_t i = 1; i < offsets.size(); ++i)
        EXPECT_LT(offsets[i - 1], offsets[i]) << "field " << i;
}

TEST(HuxObject, ChainEntryReachesABaseAtANonZeroOffset)
{
    HuxPtr<TestBaseSecond> obj(new TestBaseSecond);
    const auto* start = reinterpret_cast<const unsigned char*>(obj.Get());
    // If TestBase lay at the start of the object, the cases below would pass even with the chain
    // offset ignored.
    ASSERT_NE(reinterpret_cast<const unsigned char*>(static_cast<TestBase*>(obj.Get())), start);

    struct Case
    {
        const IID* iid;
        void* expected;
    };
    // IID_IXUnknown expects the ITestC part, since that is the first entry of the outer table.
    const Case cases[] = {
        {&IID_ITestC, static_cast<ITestC*>(obj.Get())},
        {&IID_ITestA, static_cast<ITestA*>(obj.Get())},
        {&IID_ITestB, static_cast<ITestB*>(obj.Get())},
        {&IID_IXUnknown, static_cast<ITestC*>(obj.Get())},
    };
    for (const Case& c : cases)
    {
        void* out = nullptr;
        ASSERT_EQ(obj->QueryInterface(c.iid, &out), S_OK);
        EXPECT_EQ(out, c.expected);
        static_cast<IXUnknown*>(out)->Release();
    }
    HuxPtr<ITestA> a;
    ASSERT_EQ(obj.QueryInterface(IID_ITestA, a), S_OK);
    EXPECT_EQ(a->A(), 1);
    // obj and a hold one each; the loop gave back every reference it took.
    EXPECT_EQ(obj->GetRefCount(), 2u);
}

TEST(HuxObject, FinalReleaseUnlinksAndLowersLiveCount)
{
    const uint32_t before = g_baseRecord.GetLiveCount();
    const int destroyedBefore = g_destroyed;
    TestBase* first = new TestBase;
    TestBase* second = new TestBase;
    TestBase* third = new TestBase;
    EXPECT_EQ(g_baseRecord.GetLiveCount(), before + 3);
    // The list now runs third, second, first.
    EXPECT_EQ(g_baseRecord.GetLiveHead(), static_cast<HuxObjectBase*>(third));

    // The count must go up to 1 first, so that the Release after it is the one that reaches zero.
    // Taking out the middle object makes the list join its two neighbours.
    second->AddRef();
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(g_destroyed, destroyedBefore + 1);
    EXPECT_EQ(g_baseRecord.GetLiveCount(), before + 2);
    // The survivors are linked to each other both ways.
    EXPECT_EQ(third->m_pNextLive, static_cast<HuxObjectBase*>(first));
    EXPECT_EQ(first->m_pPrevLive, static_cast<HuxObjectBase*>(third));

    // Now the head goes, so the record must point to first, which is left with no predecessor.
    third->AddRef();
    third->Release();
    EXPECT_EQ(g_baseRecord.GetLiveHead(), static_cast<HuxObjectBase*>(first));
    EXPECT_EQ(first->m_pPrevLive, nullptr);
    first->AddRef();
    first->Release();
    EXPECT_EQ(g_baseRecord.GetLiveCount(), before);
}

TEST(HuxObject, LiveListSurvivesTwoThreads)
{
    const uint32_t before = g_baseRecord.GetLiveCount();
    auto work = [] {
        // Each pass makes and destroys one object, so the threads together link and unlink 4000 on
        // the same record. A lost update would leave the count away from its starting value.
        for (int i = 0; i < 2000; ++i)
            HuxPtr<TestBase> p(new TestBase);
    };
    std::thread t1(work), t2(work);
    t1.join();
    t2.join();
    EXPECT_EQ(g_baseRecord.GetLiveCount(), before);
}

TEST(HuxObject, PoliciesAtZero)
{
    NoDestroy keep;
    keep.AddRef();
    EXPECT_EQ(keep.Release(), 0u);
    EXPECT_EQ(keep.A(), 7); // still usable

    OnStackObject stack;
    stack.AddRef();
    EXPECT_EQ(stack.Release(), 0u);
    // The hook ran once for the single drop to zero.
    EXPECT_EQ(stack.handled, 1);

    Uncounted fixed;
    EXPECT_EQ(fixed.AddRef(), 1u);
    EXPECT_EQ(fixed.Release(), 1u);
    EXPECT_EQ(fixed.GetRefCount(), 0u);
}

TEST(HuxPtr, SelfAssignmentKeepsCount)
{
    HuxPtr<TestBase> p(new TestBase);
    HuxPtr<TestBase>& alias = p;
    // p holds the sole reference. Releasing the old object before taking the new one would destroy
    // it here, as both are the same; the raw pointer assignment below has the same trap.
    p = alias;
    EXPECT_EQ(p->GetRefCount(), 1u);
    p = p.Get();
    EXPECT_EQ(p->GetRefCount(), 1u);
    HuxPtr<TestBase> q;
    q = p;
    EXPECT_EQ(p->GetRefCount(), 2u);
    // Assigning null drops q's reference and leaves p as the sole holder.
    q = nullptr;
    EXPECT_EQ(p->GetRefCount(), 1u);
}
