/*
 * Tests how class records move from the start-up chain to the pending list and on to the
 * initialised list, and how they track their live objects. A record has one link, used by
 * whichever list holds it, so many checks ask that it is on one list and there once. The lists,
 * observers and registration counter are shared by the process: tests drain the engine's records
 * first, compare against a head or count taken beforehand, and reset what they use. Most records
 * are locals that leave their list when destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "HUX/src/XBase/TestClassTree.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/IHuxClassObserver.h"
#include "XBase/XEntityClass.h"
#include "XBase/XLogicEntityClass.h"
#include "XBase/XServiceClass.h"

using namespace HuxTest;

namespace
{
// Records the records it is told about.
class TestObserver : public HuxObject<IHuxClassObserver, HUX::OnHeap>
{
public:
    // Plain pointers, kept for comparison; the records may be locals of a test and are not owned
    // here.
    std::vector<HuxClass*> seen;
    HRESULT OnClassInitialised(HuxClass* record) override
    {
        seen.push_back(record);
        return S_OK;
    }
    HRESULT OnClassRemoved(HuxClass*) override { return S_OK; }
    HUX_BEGIN_INTERFACE_TABLE(TestObserver)
    HUX_INTERFACE_ENTRY(IHuxClassObserver)
    HUX_END_INTERFACE_TABLE()
};

// Fills in the name and leaves the class id null, so such a record can be found by name but not by
// id. The descriptor stores the pointer, so the text must outlive it.
constexpr HuxClassDescriptor Named(const char* name)
{
    return {name, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr};
}
const HuxClassDescriptor kA = Named("ListA"), kB = Named("ListB"), kC = Named("ListC");

bool OnList(HuxClass* head, HuxClass* record, int* times = nullptr)
{
    int n = 0;
    // Walks to the end instead of stopping at the first match, so that a record threaded twice is
    // counted twice.
    for (HuxClass* at = head; at != nullptr; at = at->GetLink())
        n += at == record;
    if (times != nullptr)
        *times = n;
    return n > 0;
}

// Puts local records on the pending list, as the start-up registration would.
// The engine files' own records wait on the chain until the real pass takes them; take
// them first so the chain holds only the test's records.
void DrainEngineRecords()
{
    HuxRegisterClasses();
}

void MakePending(std::initializer_list<HuxClass*> records)
{
    DrainEngineRecords();
    // Each push goes to the front of the chain, so pushing backwards keeps the order given: {&a,
    // &b} ends up as a, then b.
    for (auto it = std::rbegin(records); it != std::rend(records); ++it)
        HuxClass::PushStartupChain(*it);
    HuxClass::RegisterStartupChain(nullptr);
}

// Atomic because the two-thread test counts from both threads. Tests that check the total set it
// to 0 first.
std::atomic<int> g_registrations{0};
HRESULT CountRegistration(HuxClass*)
{
    ++g_registrations;
    return S_OK;
}
// A plain object linked into a record the test owns.
class Outliving : public TestPlain
{
public:
    explicit Outliving(HuxClass& record) : TestPlain(record) {}
};

int g_failuresLeft = 0;
HRESULT FailOnce(HuxClass*)
{
    ++g_registrations;
    // The decrement happens on each call. Starting from 1, the first call sees 1 and fails, the
    // second sees 0 and succeeds.
    return g_failuresLeft-- > 0 ? E_OUTOFMEMORY : S_OK;
}
} // namespace

TEST(HuxClass, StartupChainMovesInOrderInFrontOfPending)
{
    HuxClass a(&kA, nullptr, nullptr), b(&kB, nullptr, nullptr), c(&kC, nullptr, nullptr);
    DrainEngineRecords();
    // Other records may already be pending, so the test checks that its own go in front of this
    // head instead of expecting an empty list.
    HuxClass* pendingBefore = HuxClass::GetPendingHead();
    HuxClass::PushStartupChain(&c);
    HuxClass::PushStartupChain(&b);
    HuxClass::PushStartupChain(&a);
    EXPECT_EQ(HuxClass::GetStartupChainHead(), &a);
    HuxClass::RegisterStartupChain(nullptr);

    EXPECT_EQ(HuxClass::GetStartupChainHead(), nullptr);
    EXPECT_EQ(HuxClass::GetPendingHead(), &a);
    EXPECT_EQ(a.GetLink(), &b);
    EXPECT_EQ(b.GetLink(), &c);
    EXPECT_EQ(c.GetLink(), pendingBefore);
    for (HuxClass* record : {&a, &b, &c})
    {
        EXPECT_TRUE(record->IsRegistered());
        EXPECT_FALSE(record->IsInitialised());
    }
    // A record without a class id is findable by name while it is pending.
    EXPECT_EQ(HuxClass::FindByName("ListB"), &b);
}

TEST(HuxClass, RecordInitialisedBeforeTheRegistrationPassIsOnOneListOnly)
{
    HuxClass early(&kA, nullptr, nullptr), waiting(&kB, nullptr, nullptr);
    DrainEngineRecords();
    HuxClass* pendingBefore = HuxClass::GetPendingHead();
    HuxClass::PushStartupChain(&waiting);
    HuxClass::PushStartupChain(&early);
    ASSERT_EQ(HuxClass::Initialise(&early), S_OK);
    // Still on the chain, not threaded onto the initialised list through the same link.
    EXPECT_EQ(HuxClass::GetStartupChainHead(), &early);
    EXPECT_EQ(early.GetLink(), &waiting);

    // The pass sorts the chain by state: early, already initialised, goes to the initialised list,
    // while waiting goes to the pending one.
    HuxClass::RegisterStartupChain(nullptr);
    EXPECT_EQ(HuxClass::GetStartupChainHead(), nullptr);
    EXPECT_EQ(HuxClass::GetInitialisedHead(), &early);
    EXPECT_EQ(HuxClass::GetPendingHead(), &waiting);
    EXPECT_EQ(waiting.GetLink(), pendingBefore);
    EXPECT_TRUE(early.IsRegistered());
    EXPECT_TRUE(early.IsInitialised());
    EXPECT_FALSE(OnList(HuxClass::GetPendingHead(), &early));
}

TEST(HuxClass, DestroyedRecordLeavesItsList)
{
    DrainEngineRecords();
    HuxClass* pendingBefore = HuxClass::GetPendingHead();
    {
        HuxClass a(&kA, nullptr, nullptr);
        // The record dies at the end of this block. Had it stayed linked, the pending head would
        // point into a dead stack frame.
        MakePending({&a});
        EXPECT_EQ(HuxClass::GetPendingHead(), &a);
    }
    EXPECT_EQ(HuxClass::GetPendingHead(), pendingBefore);
}

// At exit a record built after a static that holds one of its objects dies first (the log
// channels hold fan-out streams so).
TEST(HuxClass, InstancesThatOutliveTheirRecordAreLetGo)
{
    // On the heap so that the test can destroy the record while its two objects are still held.
    auto record = std::make_unique<HuxClass>();
    HuxPtr<ITestThing> first(new Outliving(*record));
    HuxPtr<ITestThing> second(new Outliving(*record));
    EXPECT_EQ(record->GetLiveCount(), 2u);
    record.reset();
    auto part = [](ITestThing* p) { return static_cast<HuxObjectBase*>(static_cast<TestPlain*>(p)); };
    // With the back pointer cleared, the releases below have no record to unlink from; otherwise
    // they would reach into freed memory.
    EXPECT_EQ(part(first.Get())->m_pLiveClass, nullptr);
    EXPECT_EQ(part(second.Get())->m_pLiveClass, nullptr);
    first.Reset();
    second.Reset();
}

TEST(HuxClass, InitialisesParentFirst)
{
    HuxClass parent(&kA, &parent, nullptr, &CountRegistration); // a root: its own parent
    HuxClass child(&kB, &parent, nullptr, &CountRegistration);
    MakePending({&parent, &child});
    g_registrations = 0;

    // Only the child is asked for. The parent is done on the way and enters the list first, which
    // leaves the child in front of it.
    ASSERT_EQ(HuxClass::Initialise(&child), S_OK);
    EXPECT_EQ(g_registrations, 2);
    EXPECT_TRUE(parent.IsInitialised());
    EXPECT_TRUE(child.IsInitialised());
    EXPECT_EQ(HuxClass::GetInitialisedHead(), &child);
    EXPECT_EQ(child.GetLink(), &parent); // the parent below the child
    EXPECT_FALSE(OnList(HuxClass::GetPendingHead(), &parent));
    EXPECT_FALSE(OnList(HuxClass::GetPendingHead(), &child));
}

TEST(HuxClass, InitialiseOnInitialisedRecordDoesNothing)
{
    HuxPtr<TestObserver> observer(new TestObserver);
    ASSERT_EQ(HuxClass::AddObserver(observer), S_OK);
    int signals = 0;
    const HuxClass* signalled = nullptr;
    // The callback captures locals by reference, so it has to be disconnected before this test
    // returns.
    const uint32_t connection = HuxClass::GetInitialisedSignal().Connect(
        [&](const HuxClass* record)
        {
            ++signals;
            signalled = record;
        });

    HuxClass record(&kA, nullptr, nullptr, &CountRegistration);
    g_registrations = 0;
    ASSERT_EQ(HuxClass::Initialise(&record), S_OK);
    EXPECT_EQ(observer->seen, std::vector<HuxClass*>{&record});
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(signalled, &record);

    // The second call succeeds but must not repeat the registration, the observer call or the
    // signal.
    EXPECT_EQ(HuxClass::Initialise(&record), S_OK);
    EXPECT_EQ(g_registrations, 1);
    EXPECT_EQ(observer->seen.size(), 1u);
    EXPECT_EQ(signals, 1);

    HuxClass::GetInitialisedSignal().Disconnect(connection);
    // One reference is the test's own, the other belongs to the observer list, and
    // ReleaseObservers gives the latter back.
    EXPECT_EQ(observer->GetRefCount(), 2u);
    HuxClass::ReleaseObservers();
    EXPECT_EQ(HuxClass::GetObserverCount(), 0u);
    EXPECT_EQ(observer->GetRefCount(), 1u);
}

TEST(HuxClass, ARemovedObserverIsReleasedAndToldNoMore)
{
    HuxPtr<TestObserver> kept(new TestObserver);
    HuxPtr<TestObserver> removed(new TestObserver);
    ASSERT_EQ(HuxClass::AddObserver(kept), S_OK);
    ASSERT_EQ(HuxClass::AddObserver(removed), S_OK);
    EXPECT_EQ(HuxClass::RemoveObserver(removed), S_OK);
    EXPECT_EQ(removed->GetRefCount(), 1u);
    // Removing an observer that is no longer listed is reported as a failure and takes no further
    // reference away.
    EXPECT_EQ(HuxClass::RemoveObserver(removed), E_FAIL);

    HuxClass record(&kA, nullptr, nullptr, &CountRegistration);
    ASSERT_EQ(HuxClass::Initialise(&record), S_OK);
    EXPECT_EQ(kept->seen, std::vector<HuxClass*>{&record});
    EXPECT_TRUE(removed->seen.empty());
    // The observer list outlives this test, so an observer left on it would be told about the
    // records of later tests.
    HuxClass::ReleaseObservers();
}

TEST(HuxClass, FailedRegistrationRunsAgainAndParentFailureStopsChild)
{
    HuxClass parent(&kA, nullptr, nullptr, &FailOnce);
    HuxClass child(&kB, &parent, nullptr, &CountRegistration);
    MakePending({&parent, &child});
    g_failuresLeft = 1;
    g_registrations = 0;

    // The parent's registration fails first and the child's is not reached, so one run is counted
    // here. The retry adds the parent's second run and the child's first, which makes 3.
    EXPECT_EQ(HuxClass::Initialise(&child), E_OUTOFMEMORY);
    EXPECT_FALSE(parent.IsInitialised());
    EXPECT_FALSE(child.IsInitialised());
    EXPECT_TRUE(OnList(HuxClass::GetPendingHead(), &child)); // the child stays pending
    // The parent is moved to the initialised list even though its registration failed. The retry
    // must therefore not thread it again, which the count of 1 at the end confirms.
    EXPECT_TRUE(OnList(HuxClass::GetInitialisedHead(), &parent));

    EXPECT_EQ(HuxClass::Initialise(&child), S_OK);
    EXPECT_EQ(g_registrations, 3); // the parent's registration ran twice
    int times = 0;
    EXPECT_TRUE(OnList(HuxClass::GetInitialisedHead(), &parent, &times));
    EXPECT_EQ(times, 1);
}

TEST(HuxClass, InitialiseFromTwoThreadsRunsRegistrationOnce)
{
    // Repeated because one round may not make the threads overlap. The latch lets both go
    // together, and fresh records in each round give them something to race for.
    for (int round = 0; round < 20; ++round)
    {
        HuxClass parent(&kA, nullptr, nullptr, &CountRegistration);
        HuxClass child(&kB, &parent, nullptr, &CountRegistration);
        MakePending({&parent, &child});
        g_registrations = 0;
        std::latch start(2);
        HRESULT results[2] = {E_FAIL, E_FAIL};
        std::thread first(
            [&]
            {
                start.arrive_and_wait();
                // Reaches the parent through the child while the other thread asks for the parent
                // directly. Whichever comes first, each record registers once, so the total is 2.
                results[0] = HuxClass::Initialise(&child);
            });
        std::thread second(
            [&]
            {
                start.arrive_and_wait();
                results[1] = HuxClass::Initialise(&parent);
            });
        first.join();
        second.join();
        EXPECT_EQ(results[0], S_OK);
        EXPECT_EQ(results[1], S_OK);
        EXPECT_EQ(g_registrations, 2);
        int times = 0;
        OnList(HuxClass::GetInitialisedHead(), &parent, &times);
        EXPECT_EQ(times, 1);
    }
}

TEST(HuxClass, ContainerClassWordReads2C05)
{
    RegisterTestClasses();
    HuxClass& record = TestContainer::Record();
    ASSERT_EQ(HuxClass::Initialise(&record), S_OK);
    // Masked because the upper 16 bits hold the live count, which depends on what other tests left
    // alive. In the lower half the top digit, 2, is the kind, and the 5 at the end is the class
    // index.
    EXPECT_EQ(record.GetClassWord() & 0xFFFF, 0x2C05u);
    EXPECT_EQ(record.GetKind(), kHuxKind_Container);
    EXPECT_EQ(record.GetClassIndex(), 5u);
    EXPECT_EQ(TestContainer::s_registrations, 1);
    // Its parent was initialised first.
    EXPECT_TRUE(TestPlain::Record().IsInitialised());
}

TEST(HuxClass, LiveCountAndListNewestFirst)
{
    HuxClass& record = TestPlain::Record();
    // Counts are checked relative to this, so objects already alive do not matter.
    const uint32_t before = record.GetLiveCount();
    HuxPtr<IXUnknown> first(record.CreateInstance());
    HuxPtr<IXUnknown> second(record.CreateInstance());
    HuxPtr<IXUnknown> third(record.CreateInstance());
    EXPECT_EQ(record.GetLiveCount(), before + 3);
    EXPECT_EQ(record.GetClassWord() >> 16, before + 3);

    // Steps down from IXUnknown through ITestThing to TestPlain, then up to the base that holds
    // the live links. The casts are unchecked and hold because the objects come from TestPlain's
    // own record.
    auto part = [](IXUnknown* p)
    { return static_cast<HuxObjectBase*>(static_cast<TestPlain*>(static_cast<ITestThing*>(p))); };
    // The list runs third, second, first. Taking out the middle one must join its neighbours in
    // both directions; taking out the head below must also move the head and clear the new head's
    // back link.
    second.Reset(); // the middle one
    EXPECT_EQ(record.GetLiveCount(), before + 2);
    EXPECT_EQ(record.GetLiveHead(), part(third));
    EXPECT_EQ(part(third)->m_pNextLive, part(first));
    EXPECT_EQ(part(first)->m_pPrevLive, part(third));

    third.Reset(); // the head
    EXPECT_EQ(record.GetLiveHead(), part(first));
    EXPECT_EQ(part(first)->m_pPrevLive, nullptr);
    first.Reset();
    EXPECT_EQ(record.GetLiveCount(), before);
}

TEST(HuxClass, LiveListsSurviveCreateAndReleaseFromTwoThreads)
{
    RegisterTestClasses();
    HuxClass& record = TestPlain::Record();
    const uint32_t before = record.GetLiveCount();
    // One vector per thread, so the vectors need no lock and the record's live list is the thing
    // under test.
    std::vector<HuxPtr<IXUnknown>> kept[2];
    std::latch start(2);
    auto work = [&](int t)
    {
        start.arrive_and_wait();
        for (int i = 0; i < 1000; ++i)
        {
            // Released at the end of each pass, so removals from the live list mix with insertions
            // from both threads.
            HuxPtr<IXUnknown> dropped(HuxCreateInstance(&CLSID_TestPlain));
            if (i % 4 == 0)
                kept[t].push_back(HuxCreateInstance(&CLSID_TestPlain));
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();

    // i % 4 == 0 holds for 250 of 1000 passes, and two threads keep 250 each.
    EXPECT_EQ(record.GetLiveCount(), before + 500);
    uint32_t walked = 0;
    HuxObjectBase* previous = nullptr;
    bool linked = true;
    // The forward walk also checks that each back link names the object visited just before, so a
    // half-made insertion or removal shows even when the count is right.
    record.ForEachLiveInstance(
        [&](HuxObjectBase* part)
        {
            linked = linked && part->m_pPrevLive == previous && part->m_pLiveClass == &record;
            previous = part;
            ++walked;
        });
    EXPECT_TRUE(linked);
    EXPECT_EQ(walked, before + 500);

    // Released on the main thread, made on the others.
    kept[0].clear();
    kept[1].clear();
    EXPECT_EQ(record.GetLiveCount(), before);
}

TEST(HuxClass, QueryInterfaceThroughChainedTables)
{
    RegisterTestClasses();
    HuxPtr<IXUnknown> object(HuxCreateInstance(&CLSID_TestContainer));
    ASSERT_TRUE(object);
    HuxPtr<ITestThing> thing;
    HuxPtr<ITestExtra> extra;
    HuxPtr<IXTypedObject> typed;
    ASSERT_EQ(object.QueryInterface(IID_ITestThing, thing), S_OK); // from the base's table
    ASSERT_EQ(object.QueryInterface(IID_ITestExtra, extra), S_OK); // its own
    ASSERT_EQ(object.QueryInterface(IID_IXTypedObject, typed), S_OK);
    EXPECT_EQ(thing->Kind(), 2);
    EXPECT_EQ(extra->Extra(), 20);
    EXPECT_EQ(typed->GetClass(), &TestContainer::Record());
    EXPECT_EQ(static_cast<IXUnknown*>(extra.Get()), object.Get()); // IXUnknown is the first entry
    HuxPtr<IXSerializable> none;
    EXPECT_EQ(object.QueryInterface(IID_IXSerializable, none), E_NOINTERFACE);
}

TEST(HuxClass, RecordsArePublishersThatPublishNothing)
{
    HuxClass& record = TestPlain::Record();
    // A plain pointer is enough here: the record's AddRef and Release answer a fixed 1, so there
    // is no count to balance.
    void* out = nullptr;
    ASSERT_EQ(record.QueryInterface(&IID_IXUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IXCallbackPublisher*>(&record)));
    ASSERT_EQ(record.QueryInterface(&IID_IXPublisher, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IXCallbackPublisher*>(&record)));
    EXPECT_EQ(record.AddRef(), 1u);
    EXPECT_EQ(record.Release(), 1u);

    IXCallbackPublisher* publisher = &record;
    EXPECT_EQ(publisher->Publish(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(publisher->GetPublisherType(), nullptr);
    EXPECT_EQ(publisher->SetCallback(nullptr), S_OK);
    EXPECT_EQ(record.SetUserData(&record), S_OK);
    EXPECT_EQ(record.GetUserData(), &record);
    EXPECT_EQ(record.ClassReserved1(), E_FAIL);
    EXPECT_EQ(record.ClassReserved2(), S_OK);
    EXPECT_EQ(record.GetRecord(), &record);
    EXPECT_EQ(record.WriteValues(nullptr, nullptr, nullptr, 0, nullptr), E_NOTIMPL);
}

TEST(HuxClass, KindsAnswerTheirMetaRecords)
{
    // Declared before the records that point to it, so it is destroyed after them.
    const HuxClassDescriptor d = Named("Kinds");
    XEntityClass entity(&d, nullptr, nullptr);
    XServiceClass service(&d, nullptr, nullptr);
    XLogicEntityClass logic(&d, nullptr, nullptr);
    HuxSingletonClass singleton(&d, nullptr, nullptr);
    HuxClass plain(&d, nullptr, nullptr);

    struct Case
    {
        HuxClass* record;
        uint32_t kind;
        const char* meta;
    };
    for (const Case& c : {Case{&entity, 9, "XEntityClass"}, Case{&service, 10, "XServiceClass"},
                          Case{&logic, 11, "XLogicEntityClass"}, Case{&singleton, 7, "HuxClass"},
                          Case{&plain, 0, "HuxClass"}})
    {
        EXPECT_EQ(c.record->GetKind(), c.kind);
        // Compares the whole word: a fresh record has no live objects and has not been registered,
        // so nothing but the kind is set. For the entity class, 9 << 12 is 0x9000.
        EXPECT_EQ(c.record->GetClassWord(), c.kind << 12);
        EXPECT_STREQ(c.record->GetClass()->GetName(), c.meta);
        EXPECT_EQ(c.record->GetClass()->GetKind(), kHuxKind_Meta);
    }
    EXPECT_EQ(HuxClass::GetMetaRecord()->GetClassId(), &CLSID_HuxClass);
    EXPECT_EQ(HuxClass::GetMetaRecord()->CreateInstance(), nullptr);
}

TEST(HuxClass, RecordsTakeCountedTypeIds)
{
    // Ids are handed out as records are constructed, so no other record may be built between this
    // reading and the two below.
    const uint16_t last = XBase::TypeInfo::GetLastTypeId();
    const HuxClassDescriptor d = Named("Ids");
    HuxClass first(&d, nullptr, nullptr);
    HuxClass second(&d, nullptr, nullptr);
    EXPECT_EQ(first.GetTypeId(), last + 1);
    EXPECT_EQ(second.GetTypeId(), last + 2);
    EXPECT_GE(HuxClass::GetMetaRecord()->GetTypeId(), XBase::kTypeId_FirstCounted);
}

TEST(HuxClass, CreateInstanceInitialisesAndNeedsAFactory)
{
    HuxClass record(&kA, nullptr, nullptr, &CountRegistration);
    g_registrations = 0;
    // There is no factory, so nothing is made, yet the record is still initialised: a null result
    // does not mean the call had no effect.
    EXPECT_EQ(record.CreateInstance(), nullptr);
    EXPECT_TRUE(record.IsInitialised());
    EXPECT_EQ(g_registrations, 1);
}
