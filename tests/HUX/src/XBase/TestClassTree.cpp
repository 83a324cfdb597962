/*
 * Defines the records, factories and ids of a small class tree that tests create through the
 * object manager. Each record joins a descriptor, a parent and a factory, and RegisterTestClasses
 * must run before the classes can be made by id. The static counters and the order string are
 * shared by the whole process, so tests see what earlier ones left in them. The singleton pair
 * shows the order of destruction when one object holds the other.
 */
#include "HUX/src/XBase/TestClassTree.h"

#include <cstring>
#include <mutex>

#include "XBase/Huxmo.h"

namespace HuxTest
{
const IID IID_ITestThing = {0x7E570001, 0x0001, 0x0001, {1, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_ITestExtra = {0x7E570001, 0x0001, 0x0001, {1, 0, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_TestPlain = {0x7E570002, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_TestContainer = {0x7E570002, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_TestSingleton = {0x7E570002, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 3}};
// In memory A's first byte is 0x01 and B's 0x00: B sorts first by bytes though its number
// is the larger one.
const CLSID CLSID_TestSingletonA = {0x7E570101, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 4}};
const CLSID CLSID_TestSingletonB = {0x7E570200, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 5}};
const CLSID CLSID_TestNoFactory = {0x7E570002, 0x0001, 0x0001, {2, 0, 0, 0, 0, 0, 0, 6}};

std::atomic<int> TestContainer::s_registrations{0};
SingletonCounts TestSingleton::s_counts;
SingletonCounts TestSingletonA::s_counts;
SingletonCounts TestSingletonB::s_counts;
char TestSingletonB::s_order[4] = {};

namespace
{
// Appends one letter and keeps the last byte as the terminator: the four-byte array takes at most
// three letters, and further ones are dropped. If A goes before B it reads "AB".
void NoteDestroyed(char who)
{
    const size_t n = std::strlen(TestSingletonB::s_order);
    if (n + 1 < sizeof(TestSingletonB::s_order))
        TestSingletonB::s_order[n] = who;
}

// Passed to the container's record as its registration step; the counter lets a test see how often
// it ran.
HRESULT RegisterContainerFields(HuxClass* record)
{
    ++TestContainer::s_registrations;
    record->SetClassIndex(5);
    return S_OK;
}

constexpr HuxClassDescriptor kPlain = {"TestPlain", 0, sizeof(TestPlain), &CLSID_TestPlain, nullptr, 0, 0, 0,
                                       nullptr};
constexpr HuxClassDescriptor kContainer = {
    "TestContainer", 0, sizeof(TestContainer), &CLSID_TestContainer, nullptr, 0, 0, 3, nullptr};
constexpr HuxClassDescriptor kSingleton = {
    "TestSingleton", 0, sizeof(TestSingleton), &CLSID_TestSingleton, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kSingletonA = {
    "TestSingletonA", 0, sizeof(TestSingletonA), &CLSID_TestSingletonA, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kSingletonB = {
    "TestSingletonB", 0, sizeof(TestSingletonB), &CLSID_TestSingletonB, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kNoFactory = {"TestNoFactory", 0, 0, &CLSID_TestNoFactory, nullptr, 0, 0, 0,
                                           nullptr};

// A record that names itself as parent is a root; g_container names g_plain and so sits below it.
HuxClass g_plain(&kPlain, &g_plain, &TestPlain::Create);
HuxClass g_container(&kContainer, &g_plain, &TestContainer::Create, &RegisterContainerFields,
                     kHuxKind_Container);
HuxSingletonClass g_singleton(&kSingleton, &g_singleton, &HuxSingletonFactory<TestSingleton>::Create);
HuxSingletonClass g_singletonA(&kSingletonA, &g_singletonA, &HuxSingletonFactory<TestSingletonA>::Create);
HuxSingletonClass g_singletonB(&kSingletonB, &g_singletonB, &HuxSingletonFactory<TestSingletonB>::Create);
HuxClass g_noFactory(&kNoFactory, &g_noFactory, nullptr);
} // namespace

HuxClass& TestPlain::Record()
{
    return g_plain;
}
IXUnknown* TestPlain::Create()
{
    return static_cast<ITestThing*>(new TestPlain(g_plain));
}
// The record comes from the caller, so a TestContainer is linked to its own record and answers it
// from GetClass, although this base constructor does the linking.
TestPlain::TestPlain(HuxClass& record) : m_pClass(&record)
{
    HuxClass::AddInstance(&record, this);
}
TestPlain::~TestPlain() = default;

HuxClass& TestContainer::Record()
{
    return g_container;
}
IXUnknown* TestContainer::Create()
{
    // TestContainer reaches IXUnknown through two bases, so the cast must pick one. Choosing
    // ITestExtra hands out the pointer of the second base, whose address differs from that of the
    // ITestThing part.
    return static_cast<ITestExtra*>(new TestContainer);
}

HuxClass* TestSingleton::GetStaticClass()
{
    return &g_singleton;
}
HuxClass* TestSingletonA::GetStaticClass()
{
    return &g_singletonA;
}
HuxClass* TestSingletonB::GetStaticClass()
{
    return &g_singletonB;
}

// Asking the manager for B here means that B exists before A is finished, and A keeps it alive
// through m_b.
TestSingletonA::TestSingletonA() : m_b(Huxmo::GetInstance()->GetSingleton(&CLSID_TestSingletonB)) {}
TestSingletonA::~TestSingletonA()
{
    // The letter is noted before m_b is destroyed, because members go after the destructor's body.
    // If A held the last reference to B, 'B' therefore follows 'A'.
    NoteDestroyed('A');
    HuxSingletonFactory<TestSingletonA>::Forget(this);
}
TestSingletonB::~TestSingletonB()
{
    NoteDestroyed('B');
    HuxSingletonFactory<TestSingletonB>::Forget(this);
}

HuxClass& NoFactoryRecord()
{
    return g_noFactory;
}

void RegisterTestClasses()
{
    HuxClass* const records[] = {&g_plain,      &g_container,  &g_singleton,
                                 &g_singletonA, &g_singletonB, &g_noFactory};
    // Pushing the records on the start-up chain and running it happens once per process. The
    // records must be pushed before the chain is registered, and registration is marked done last.
    static std::once_flag once;
    std::call_once(once,
                   [&records]
                   {
                       for (HuxClass* record : records)
                           HuxClass::PushStartupChain(record);
                       HuxClass::RegisterStartupChain(Huxmo::GetInstance());
                       HuxClass::SetRegistrationDone(true);
                   });
    Huxmo* manager = Huxmo::GetInstance();
    // Runs on every call, outside the once-only step, so that an object manager made since the
    // last call learns the classes too.
    for (HuxClass* record : records)
        manager->RegisterCreatableClass(record);
}
} // namespace HuxTest
