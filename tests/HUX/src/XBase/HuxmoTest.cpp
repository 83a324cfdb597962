#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "HUX/src/XBase/RunAlone.h"
#include "HUX/src/XBase/TestClassTree.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XString.h"

using namespace HuxTest;

namespace
{
class HuxmoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        manager = Huxmo::GetInstance();
    }
    Huxmo* manager = nullptr;
};

// A plain object that can be registered as a singleton by hand.
class Counted : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    explicit Counted(int* destroyed) : m_pDestroyed(destroyed) {}
    ~Counted() override { ++*m_pDestroyed; }
    HUX_BEGIN_INTERFACE_TABLE(Counted)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

private:
    int* m_pDestroyed;
};

const CLSID CLSID_HandMade = {0x7E570003, 0x0001, 0x0001, {3, 0, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_Unregistered = {0x7E570003, 0x0001, 0x0001, {3, 0, 0, 0, 0, 0, 0, 2}};
constexpr HuxClassDescriptor kUnregisteredDescriptor = {
    "HuxmoTestUnregistered", 0, 0, &CLSID_Unregistered, nullptr, 0, 0, 0, nullptr};

// Position of a class id in the manager's class order, or -1.
int IndexOf(Huxmo* manager, const CLSID* id)
{
    for (uint32_t i = 0; i < manager->GetClassCount(); ++i)
        if (IsEqualGUID(*manager->GetClassAt(i)->GetClassId(), *id))
            return static_cast<int>(i);
    return -1;
}
} // namespace

TEST_F(HuxmoTest, CreateInstanceAnswersAnUnownedObject)
{
    IXUnknown* object = manager->CreateInstance(&CLSID_TestPlain);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->AddRef(), 0u); // count 0 until someone takes it
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(manager->CreateInstance(&CLSID_HandMade), nullptr);
    EXPECT_EQ(HuxCreateInstance(nullptr), nullptr);
}

TEST_F(HuxmoTest, CreateInstanceAsAddsOneReference)
{
    void* out = nullptr;
    ASSERT_EQ(manager->CreateInstanceAs(&CLSID_TestPlain, &IID_ITestThing, &out), S_OK);
    auto* thing = static_cast<ITestThing*>(out);
    EXPECT_EQ(thing->AddRef(), 1u);
    thing->Release();
    thing->Release();
}

TEST_F(HuxmoTest, CreateInstanceAsDestroysAnObjectWithoutTheInterface)
{
    HuxClass& record = TestPlain::Record();
    const uint32_t before = record.GetLiveCount();
    void* out = &out;
    EXPECT_EQ(manager->CreateInstanceAs(&CLSID_TestPlain, &IID_ITestExtra, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(record.GetLiveCount(), before);

    out = &out;
    EXPECT_EQ(manager->CreateInstanceAs(&CLSID_HandMade, &IID_ITestThing, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(manager->CreateInstanceAs(&CLSID_TestPlain, &IID_ITestThing, nullptr), E_POINTER);
    EXPECT_EQ(record.GetLiveCount(), before);
}

TEST_F(HuxmoTest, ClassesInIdByteOrder)
{
    const uint32_t count = manager->GetClassCount();
    EXPECT_EQ(manager->GetClassAt(count), nullptr);
    EXPECT_EQ(manager->GetCreatableClassAt(manager->GetCreatableClassCount()), nullptr);
    // B's id is the larger number but its first byte in memory is the smaller.
    const int a = IndexOf(manager, &CLSID_TestSingletonA);
    const int b = IndexOf(manager, &CLSID_TestSingletonB);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_LT(b, a);
    for (uint32_t i = 1; i < count; ++i)
        EXPECT_LT(
            std::memcmp(manager->GetClassAt(i - 1)->GetClassId(), manager->GetClassAt(i)->GetClassId(), 16),
            0);
    // Keys compare by bytes, not by pointer.
    const CLSID copy = CLSID_TestPlain;
    EXPECT_EQ(manager->FindClass(&copy), &TestPlain::Record());
    EXPECT_EQ(manager->FindCreatableClass(&copy), &TestPlain::Record());
    EXPECT_EQ(manager->ResolveClassById(&copy), &TestPlain::Record());
}

TEST_F(HuxmoTest, UnregisterClassForgetsIt)
{
    HuxClass& record = NoFactoryRecord();
    EXPECT_EQ(manager->FindCreatableClass(&CLSID_TestNoFactory), &record);
    EXPECT_EQ(manager->UnregisterCreatableClass(&record), S_OK);
    EXPECT_EQ(manager->FindCreatableClass(&CLSID_TestNoFactory), nullptr);
    EXPECT_EQ(manager->FindClass(&CLSID_TestNoFactory), nullptr);
    EXPECT_EQ(manager->UnregisterClass(&record), E_FAIL);
    EXPECT_EQ(manager->RegisterCreatableClass(&record), S_OK);
}

TEST_F(HuxmoTest, FindClassByNameIsCaseSensitiveAndSeesPendingRecords)
{
    // The no-factory record is registered but never initialised: it stays pending.
    EXPECT_FALSE(NoFactoryRecord().IsInitialised());
    EXPECT_EQ(manager->FindClassByName("TestNoFactory"), &NoFactoryRecord());
    EXPECT_EQ(manager->FindClassByName("testnofactory"), nullptr);
    EXPECT_EQ(manager->ResolveClassByName("TestPlain"), &TestPlain::Record());
    EXPECT_EQ(manager->FindClassByName(nullptr), nullptr);
}

TEST_F(HuxmoTest, Names)
{
    XString host;
    ASSERT_EQ(manager->GetHostName(host), S_OK);
    EXPECT_STREQ(host, "localhost");
    manager->SetApplicationName(XString("Skurls"));
    XString application;
    manager->GetApplicationName(application);
    EXPECT_STREQ(application, "Skurls");
    XString auxiliary("x");
    manager->GetAuxiliaryName(auxiliary);
    EXPECT_STREQ(auxiliary, "");
}

TEST_F(HuxmoTest, QueryInterfaceAnswersBothParts)
{
    HuxPtr<Huxmo> hold(manager);
    void* out = nullptr;
    ASSERT_EQ(manager->QueryInterface(&IID_IXTypeResolver, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IXTypeResolver*>(manager)));
    static_cast<IXTypeResolver*>(out)->Release();
    ASSERT_EQ(manager->QueryInterface(&IID_IXUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(static_cast<IHuxmo*>(manager)));
    static_cast<IHuxmo*>(out)->Release();
}

TEST_F(HuxmoTest, SingletonIsSharedAndHeldByTheManager)
{
    IXUnknown* first = manager->GetSingleton(&CLSID_TestSingleton);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->GetSingleton(&CLSID_TestSingleton), first);
    EXPECT_EQ(manager->CreateInstance(&CLSID_TestSingleton), first);
    EXPECT_EQ(first->AddRef(), 1u); // the manager's reference only
    first->Release();
    EXPECT_EQ(TestSingleton::GetStaticClass()->GetLiveCount(), 1u);
    EXPECT_TRUE(TestSingleton::GetStaticClass()->IsInitialised());

    HuxPtr<IXUnknown> held(first);
    EXPECT_EQ(manager->ReleaseSingletonIfUnused(&CLSID_TestSingleton), S_FALSE);
    held.Reset();
    const int made = TestSingleton::s_counts.made;
    EXPECT_EQ(manager->ReleaseSingletonIfUnused(&CLSID_TestSingleton), S_OK);
    EXPECT_EQ(TestSingleton::GetStaticClass()->GetLiveCount(), 0u);
    EXPECT_EQ(TestSingleton::s_counts.made, TestSingleton::s_counts.destroyed);

    // The first factory is back: the next request makes a fresh instance.
    ASSERT_NE(manager->GetSingleton(&CLSID_TestSingleton), nullptr);
    EXPECT_EQ(TestSingleton::s_counts.made, made + 1);
    EXPECT_EQ(manager->ReleaseSingletonIfUnused(&CLSID_TestSingleton), S_OK);
    EXPECT_EQ(manager->ReleaseSingletonIfUnused(&CLSID_TestSingleton), E_FAIL);
}

TEST_F(HuxmoTest, ReleaseUnusedSingletonsTakesAsManyPassesAsNeeded)
{
    std::memset(TestSingletonB::s_order, 0, sizeof(TestSingletonB::s_order));
    ASSERT_NE(manager->GetSingleton(&CLSID_TestSingletonA), nullptr); // A takes B
    IXUnknown* b = manager->GetSingleton(&CLSID_TestSingletonB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->AddRef(), 2u); // the manager's and A's
    b->Release();

    // B comes first in id order and is still held by A in the first pass.
    EXPECT_EQ(manager->ReleaseUnusedSingletons(), S_OK);
    EXPECT_STREQ(TestSingletonB::s_order, "AB");
    EXPECT_EQ(TestSingletonA::s_counts.made, TestSingletonA::s_counts.destroyed);
    EXPECT_EQ(TestSingletonB::s_counts.made, TestSingletonB::s_counts.destroyed);
    EXPECT_EQ(manager->ReleaseSingletonIfUnused(&CLSID_TestSingletonB), E_FAIL);
}

TEST_F(HuxmoTest, RegisterSingletonReleasesTheObjectItReplaces)
{
    int destroyed = 0;
    HuxPtr<Counted> first(new Counted(&destroyed));
    ASSERT_EQ(manager->RegisterSingleton(&CLSID_HandMade, first), S_OK);
    EXPECT_EQ(first->GetRefCount(), 2u);
    // Registering the same object again keeps one manager reference.
    ASSERT_EQ(manager->RegisterSingleton(&CLSID_HandMade, first), S_OK);
    EXPECT_EQ(first->GetRefCount(), 2u);

    ASSERT_EQ(manager->RegisterSingleton(&CLSID_HandMade, new Counted(&destroyed)), S_OK);
    EXPECT_EQ(first->GetRefCount(), 1u);
    first.Reset();
    EXPECT_EQ(destroyed, 1);

    EXPECT_EQ(manager->UnregisterSingleton(&CLSID_HandMade, nullptr), S_OK);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager->UnregisterSingleton(&CLSID_HandMade, nullptr), E_FAIL);
    EXPECT_EQ(manager->RegisterSingleton(&CLSID_HandMade, nullptr), E_POINTER);
}

TEST_F(HuxmoTest, FinalReleaseReleasesSingletonsAndANewManagerKnowsTheProcesssClasses)
{
    // Only a manager nobody else holds can be taken down, and the start-up passes keep one
    // reference for the life of the process once another test has run them: in a child alone.
    HUX_RUN_ALONE_IN_CHILD();
    ASSERT_EQ(manager->GetRefCount(), 0u) << "the object manager is held in a process that ran nothing else";
    int destroyed = 0;
    manager->AddRef();
    manager->RegisterSingleton(&CLSID_HandMade, new Counted(&destroyed));
    ASSERT_NE(manager->GetSingleton(&CLSID_TestSingleton), nullptr);
    const int singletonsMade = TestSingleton::s_counts.made;
    manager->SetHostName(XString("elsewhere"));
    // Taken out of the first manager by hand: the next one starts from the registration again.
    ASSERT_EQ(manager->UnregisterCreatableClass(&NoFactoryRecord()), S_OK);
    // A record the registration never took is not carried to the next manager.
    HuxClass unregistered(&kUnregisteredDescriptor, nullptr, nullptr);
    ASSERT_EQ(HuxClass::Initialise(&unregistered), S_OK);
    ASSERT_EQ(manager->RegisterCreatableClass(&unregistered), S_OK);

    EXPECT_EQ(manager->Release(), 0u);
    EXPECT_EQ(Huxmo::PeekInstance(), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(TestSingleton::s_counts.destroyed, singletonsMade);

    Huxmo* fresh = Huxmo::GetInstance();
    EXPECT_EQ(fresh->GetRefCount(), 0u);
    XString host;
    fresh->GetHostName(host);
    EXPECT_STREQ(host, "localhost");
    EXPECT_EQ(fresh->GetSingleton(&CLSID_HandMade), nullptr);
    EXPECT_EQ(TestSingleton::s_counts.made, singletonsMade);
    // Every class the start-up registration took, the engine's own and this program's, is
    // known again by id; nothing registered by hand outside it is.
    EXPECT_EQ(fresh->FindCreatableClass(&CLSID_TestPlain), &TestPlain::Record());
    EXPECT_EQ(fresh->FindCreatableClass(&CLSID_TestNoFactory), &NoFactoryRecord());
    EXPECT_EQ(fresh->FindCreatableClass(&CLSID_Unregistered), nullptr);
    HuxPtr<XMemoryStream> bytes(XMemoryStream::CreateCopy("abc", 3));
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(bytes));
    EXPECT_TRUE(buffered) << "the engine's stream classes are made by id";
    uint32_t classes = 0;
    for (HuxClass* list : {HuxClass::GetInitialisedHead(), HuxClass::GetPendingHead()})
        for (HuxClass* record = list; record != nullptr; record = record->GetLink())
            classes += record->IsRegistered() && record->GetClassId() != nullptr ? 1u : 0u;
    EXPECT_EQ(fresh->GetCreatableClassCount(), classes);
    EXPECT_EQ(fresh->GetClassCount(), classes);
}

// A manager made again is filled from the process's registered records before it is
// published; a record destroyed meanwhile found no manager to leave, so the published one
// kept a pointer to it.
TEST_F(HuxmoTest, ARecordDestroyedWhileAManagerIsMadeAgainIsNotInIt)
{
    HUX_RUN_ALONE_IN_CHILD();
    ASSERT_EQ(manager->GetRefCount(), 0u) << "the object manager is held in a process that ran nothing else";
    const bool registrationWasDone = HuxClass::IsRegistrationDone();
    HuxClass::SetRegistrationDone(true);
    manager->AddRef();
    manager->Release();
    static const CLSID kPassing = {0x7E570003, 0x0001, 0x0001, {3, 0, 0, 0, 0, 0, 0, 3}};
    static constexpr HuxClassDescriptor kPassingDescriptor = {
        "HuxmoTestPassing", 0, 0, &kPassing, nullptr, 0, 0, 0, nullptr};
    int kept = 0;
    for (int round = 0; round < 400 && kept == 0; ++round)
    {
        ASSERT_EQ(Huxmo::PeekInstance(), nullptr);
        auto record = std::make_unique<HuxClass>(&kPassingDescriptor, nullptr, nullptr);
        HuxClass::PushStartupChain(record.get());
        HuxClass::RegisterStartupChain(nullptr);
        std::atomic<int> started{0};
        Huxmo* made = nullptr;
        std::thread maker([&] {
            started.fetch_add(1);
            while (started.load() < 2) {}
            made = Huxmo::GetInstance();
        });
        started.fetch_add(1);
        while (started.load() < 2) {}
        record.reset();
        maker.join();
        kept += made->FindCreatableClass(&kPassing) != nullptr ? 1 : 0;
        made->AddRef();
        made->Release();
    }
    EXPECT_EQ(kept, 0) << "a destroyed record stayed in the manager published after it";
    HuxClass::SetRegistrationDone(registrationWasDone);
}

// Holding and dropping the object manager in a process nobody else held it in took the
// process's classes with it: a buffered stream, made by id, could no longer be made.
TEST(HuxmoOrder, TheManagersLastReleaseBeforeTheStreamTestsLeavesThemTheirClasses)
{
    const char* const first = "HuxmoTest.QueryInterfaceAnswersBothParts";
    std::string log;
    EXPECT_TRUE(RunAlone::RunInChild(std::string(first) + ":BufferedStream.*", 8, &log)) << log;
    const size_t held = log.find(std::string("[ RUN      ] ") + first);
    const size_t streams = log.find("[ RUN      ] BufferedStream.");
    ASSERT_NE(held, std::string::npos) << log;
    ASSERT_NE(streams, std::string::npos) << log;
    EXPECT_LT(held, streams) << "the hold must come first to meet the fault";
}
