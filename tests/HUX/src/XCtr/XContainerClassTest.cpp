// Container class records: kind and meta-record, all-fields order, class indexes and their
// announcement, the hierarchy limit, and re-indexing by binding tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XCtr/TestContainers.h"
#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XFieldDescriptor.h"

using namespace HuxTest;

namespace
{
// Registration step for the run-time classes: it completes the record and adds no fields, which is
// why their field counts stay at 0.
HRESULT OnlyComplete(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}

// A container class made at run time: its own descriptor and class id, no fields.
struct RuntimeClass
{
    // The descriptor points at this name and id, and the record is built on the descriptor, so an
    // object must stay where it was built; moving it would leave those pointers behind. The record
    // is declared last so that it is destroyed first, while the data it was given still exists.
    std::string name;
    CLSID id;
    HuxClassDescriptor descriptor;
    std::unique_ptr<XContainerClass> record;

    RuntimeClass(const std::string& className, uint32_t idWord, HuxClass* parent) : name(className)
    {
        // Only the first word varies, so each run-time class in the process needs an idWord of its
        // own.
        id = {idWord, 0x0BAD, 0xC1A5, {1, 2, 3, 4, 5, 6, 7, 8}};
        descriptor = {name.c_str(), 0, sizeof(XContainer), &id, nullptr, 0, 0, 0, nullptr};
        // A null parent means directly under XContainer. The factory makes plain XContainer
        // objects, so tests that need an instance of this record use RuntimeObject::Make.
        record = std::make_unique<XContainerClass>(&descriptor,
                                                   parent != nullptr ? parent : XContainer::GetStaticClass(),
                                                   &XContainerFactory<XContainer>, &OnlyComplete);
    }
};

// A live instance of any container class record (a runtime class has no factory of its own).
class RuntimeObject : public XContainer
{
public:
    // Attaches a new object to the given record, so that it reports that record's class index, and
    // returns it with one reference for the caller to release.
    static XContainer* Make(HuxClass* record)
    {
        auto* object = new RuntimeObject();
        object->AttachToClass(record);
        object->AddRef();
        return object;
    }
};

// The hook is a plain function with nowhere to keep a count, so it lives here and the test resets
// it before use.
int g_rebuilds = 0;
void CountRebuild()
{
    ++g_rebuilds;
}
} // namespace

TEST(XContainerClass, RecordKindFieldsAndIndex)
{
    XContainerClass* record = TestDerivedNode::GetStaticClass();
    ASSERT_EQ(HuxClass::Initialise(record), S_OK);
    // The top four bits of the class word give the kind of record; the value 2 there marks a
    // container class.
    EXPECT_EQ(record->GetClassWord() & 0xF000u, 0x2000u);
    EXPECT_STREQ(record->GetClass()->GetName(), "XContainerClass");
    EXPECT_EQ(record->GetFieldCount(), 9u);
    // 24 fields in all less 9 of its own leaves 15 inherited. Those come first, at 0 to 14, so the
    // class's own first field, "Position", is at 15.
    ASSERT_EQ(record->GetAllFieldCount(), 24u);
    EXPECT_STREQ(record->GetAllField(0)->GetName(), "Flag");
    EXPECT_STREQ(record->GetAllField(15)->GetName(), "Position");
    // Index and table must agree both ways: the entry at a record's index is that record.
    EXPECT_EQ(XContainerClass::GetTableEntry(record->GetClassIndex()), record);
    EXPECT_EQ(XContainerClass::FindRegisteredById(*record->GetClassId()), record);

    TestDerivedNode* node = TestDerivedNode::Create();
    EXPECT_EQ(node->GetClassIndex(), record->GetClassIndex());
    EXPECT_EQ(node->GetClass(), record);
    IXTypedObject* typed = nullptr;
    ASSERT_EQ(node->QueryInterface(&IID_IXTypedObject, reinterpret_cast<void**>(&typed)), S_OK);
    EXPECT_EQ(typed->GetClass(), record);
    typed->Release();
    node->Release();
}

TEST(XContainerClass, AnnouncesNewContainerClasses)
{
    // Done before connecting, so the handler hears of the run-time class alone and the count of 1
    // below holds even when this test runs by itself.
    ASSERT_EQ(HuxClass::Initialise(XContainer::GetStaticClass()), S_OK); // parents announce themselves too
    std::vector<uint32_t> announced;
    const uint32_t id = XContainerClass::ContainerClassRegistered().Connect([&](uint32_t index)
                                                                            { announced.push_back(index); });
    RuntimeClass runtime("RuntimeAnnounced", 0x51000001, nullptr);
    ASSERT_EQ(HuxClass::Initialise(runtime.record.get()), S_OK);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], runtime.record->GetClassIndex());
    // The handler captures a local vector by reference, so it must be gone before the test
    // returns.
    XContainerClass::ContainerClassRegistered().Disconnect(id);
}

TEST(XContainerClass, RefusesHierarchiesDeeperThanThirtyTwoClasses)
{
    // XContainer plus 31 levels is the deepest allowed hierarchy; one more is refused.
    std::vector<std::unique_ptr<RuntimeClass>> chain;
    HuxClass* parent = XContainer::GetStaticClass();
    for (uint32_t level = 0; level < 32; ++level)
    {
        // Each class is held by pointer because the vector moves its elements as it grows, while
        // the records keep addresses inside the class objects.
        chain.push_back(
            std::make_unique<RuntimeClass>("Deep" + std::to_string(level), 0x52000000 + level, parent));
        parent = chain.back()->record.get();
    }
    // chain[0] is the second class of the hierarchy after XContainer, so chain[30] is the 32nd and
    // allowed, and chain[31] the 33rd and refused.
    EXPECT_EQ(HuxClass::Initialise(chain[30]->record.get()), S_OK);
    EXPECT_EQ(chain[30]->record->GetAllFieldCount(), 0u);
    // Taken after the allowed classes are in, so the comparison below shows that the refused one
    // left no entry behind.
    const uint32_t tableSize = XContainerClass::GetTableSize();
    EXPECT_EQ(HuxClass::Initialise(chain[31]->record.get()), E_FAIL);
    EXPECT_FALSE(chain[31]->record->IsInitialised());
    EXPECT_EQ(XContainerClass::GetTableSize(), tableSize);
    while (!chain.empty())
        chain.pop_back(); // children first
}

TEST(XContainerClass, BindingTableMovesAClassAndTheOneItDisplaces)
{
    RuntimeClass x("RuntimeX", 0x53000001, nullptr);
    ASSERT_EQ(HuxClass::Initialise(x.record.get()), S_OK);
    XContainerClass* z = XContainerClass::GetTableEntry(0);
    ASSERT_NE(z, nullptr);
    const uint32_t xSlot = x.record->GetClassIndex();
    // If X already held index 0 there would be nothing to displace and the checks below would
    // prove nothing.
    ASSERT_NE(xSlot, 0u);
    std::vector<XContainerClass*> before;
    for (uint32_t i = 0; i < XContainerClass::GetTableSize(); ++i)
        before.push_back(XContainerClass::GetTableEntry(i));

    // Both objects exist before the indexes change, to show that live instances report the new
    // index and not the one they were created under.
    XContainer* xObject = RuntimeObject::Make(x.record.get());
    XContainer* zObject = RuntimeObject::Make(z);
    int reindexed = 0;
    const uint32_t id = XContainerClass::ContainerClassesReindexed().Connect([&] { ++reindexed; });
    g_rebuilds = 0;
    XContainerClass::SetDispatchRebuildHook(&CountRebuild);

    // Lives as long as the process: the binding list keeps it (X's id, by value).
    static const CLSID kXId = x.id;
    // The entry with a null id ends the table.
    static const XClassIndexBinding bindings[] = {{&kXId, 0}, {nullptr, 0}};
    static HuxComponentRecord record = {nullptr,
                                        kHuxComponent_IndexBindings,
                                        0,
                                        nullptr,
                                        "RuntimeX_Bindings",
                                        &XContainerClass::RegisterIndexBindings,
                                        bindings,
                                        0};
    EXPECT_EQ(XContainerClass::RegisterIndexBindings(&record), S_OK);

    // X takes index 0; its former holder takes the lowest index left free, X's old one.
    EXPECT_EQ(x.record->GetClassIndex(), 0u);
    EXPECT_EQ(z->GetClassIndex(), xSlot);
    for (uint32_t i = 0; i < XContainerClass::GetTableSize(); ++i)
    {
        XContainerClass* entry = XContainerClass::GetTableEntry(i);
        // Only the two swapped positions may change; every other one must hold what it held
        // before, empty ones included.
        if (i != 0 && i != xSlot)
        {
            EXPECT_EQ(entry, before[i]) << i;
        }
        if (entry != nullptr)
        {
            EXPECT_EQ(entry->GetClassIndex(), i);
        }
    }
    EXPECT_EQ(xObject->GetClassIndex(), 0u);
    EXPECT_EQ(zObject->GetClassIndex(), xSlot);
    EXPECT_EQ(reindexed, 1);
    EXPECT_EQ(g_rebuilds, 2); // re-indexing, then the binding registration itself

    // Nothing moves a second time.
    XContainerClass::ReassignIndexes();
    EXPECT_EQ(reindexed, 1);

    // The hook and the signal outlast this test, and the handler refers to a local counter, so
    // both are detached here. The objects are released next, before x and its record go out of
    // scope.
    XContainerClass::SetDispatchRebuildHook(nullptr);
    XContainerClass::ContainerClassesReindexed().Disconnect(id);
    xObject->Release();
    zObject->Release();
}
