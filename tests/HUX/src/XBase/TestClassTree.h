// Test helper: a small class tree made by id through the object manager. A plain root class,
// a container-kind class under it (with a second interface and a chained interface table),
// a singleton class, and two singletons where A holds the only outside reference to B.
#pragma once

#include <atomic>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"

namespace HuxTest
{
extern const IID IID_ITestThing;
extern const IID IID_ITestExtra;
extern const CLSID CLSID_TestPlain;
extern const CLSID CLSID_TestContainer;
extern const CLSID CLSID_TestSingleton;
extern const CLSID CLSID_TestSingletonA;
extern const CLSID CLSID_TestSingletonB;
extern const CLSID CLSID_TestNoFactory;

class ITestThing : public IXTypedObject
{
public:
    virtual int Kind() = 0;
};

class ITestExtra : public IXUnknown
{
public:
    virtual int Extra() = 0;
};

class TestPlain : public HuxObject<ITestThing, HUX::OnHeap>
{
public:
    static HuxClass& Record();
    static IXUnknown* Create();
    ~TestPlain() override;

    int Kind() override { return 1; }
    HuxClass* GetClass() override { return m_pClass; }

    HUX_BEGIN_INTERFACE_TABLE(TestPlain)
    HUX_INTERFACE_ENTRY(ITestThing)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, ITestThing)
    HUX_END_INTERFACE_TABLE()

protected:
    explicit TestPlain(HuxClass& record);

private:
    HuxClass* m_pClass;
};

class TestContainer : public TestPlain, public ITestExtra
{
public:
    static HuxClass& Record();
    static IXUnknown* Create();
    // Times the container class's field registration has run.
    static std::atomic<int> s_registrations;

    int Kind() override { return 2; }
    int Extra() override { return 20; }
    uint32_t AddRef() override { return TestPlain::AddRef(); }
    uint32_t Release() override { return TestPlain::Release(); }

    HUX_BEGIN_INTERFACE_TABLE(TestContainer)
    HUX_INTERFACE_ENTRY(ITestExtra)
    HUX_CHAIN_ENTRY(TestPlain)
    HUX_END_INTERFACE_TABLE()

private:
    TestContainer() : TestPlain(Record()) {}
};

// Counts made and destroyed instances of a singleton class.
struct SingletonCounts
{
    std::atomic<int> made{0};
    std::atomic<int> destroyed{0};
};

template <class Self> class TestSingletonBase : public HuxObject<ITestThing, HUX::OnHeap>
{
public:
    int Kind() override { return 7; }
    HuxClass* GetClass() override { return Self::GetStaticClass(); }
    HUX_BEGIN_INTERFACE_TABLE(TestSingletonBase)
    HUX_INTERFACE_ENTRY(ITestThing)
    HUX_END_INTERFACE_TABLE()

protected:
    TestSingletonBase() { ++Self::s_counts.made; }
    ~TestSingletonBase() override { ++Self::s_counts.destroyed; }
};

class TestSingleton : public TestSingletonBase<TestSingleton>
{
public:
    static HuxClass* GetStaticClass();
    static SingletonCounts s_counts;

private:
    friend class HuxSingletonFactory<TestSingleton>;
    TestSingleton() = default;
    ~TestSingleton() override { HuxSingletonFactory<TestSingleton>::Forget(this); }
};

// Its id sorts before A's, so a single pass in id order would meet it while A still holds it.
class TestSingletonB : public TestSingletonBase<TestSingletonB>
{
public:
    static HuxClass* GetStaticClass();
    static SingletonCounts s_counts;
    // Order of destruction across A and B: 'A' and 'B' appended.
    static char s_order[4];

private:
    friend class HuxSingletonFactory<TestSingletonB>;
    TestSingletonB() = default;
    ~TestSingletonB() override;
};

class TestSingletonA : public TestSingletonBase<TestSingletonA>
{
public:
    static HuxClass* GetStaticClass();
    static SingletonCounts s_counts;

private:
    friend class HuxSingletonFactory<TestSingletonA>;
    TestSingletonA();
    ~TestSingletonA() override;

    HuxPtr<IXUnknown> m_b;
};

// A record with a class id and no factory.
HuxClass& NoFactoryRecord();

// Registers the tree with the current object manager (idempotent; the first call also runs
// the start-up registration step over the tree's records).
void RegisterTestClasses();
} // namespace HuxTest
