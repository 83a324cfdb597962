// Actions over a container class tree: handlers from "_Methods" records inherited along both
// class trees, an action's own entries, Apply and its hooks, first-failure walks, rebuilds when
// container classes register (also deferred ones) and the action class records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XCtr/ActionTestKit.h"
#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XCtrModule.h"

using namespace HuxTest;

namespace
{
// The last id is used by two tests, each with a local class record that is gone before the next
// test registers its own.
const CLSID CLSID_WalkAction = {0x7E57AC71, 0x0001, 0x0001, {7, 1, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_DerivedWalkAction = {0x7E57AC71, 0x0001, 0x0001, {7, 1, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_ActNewLeaf = {0x7E57AC71, 0x0001, 0x0001, {7, 1, 0, 0, 0, 0, 0, 3}};

// An action whose hooks count their calls; PreApply answers what the test sets.
class WalkAction : public XAction
{
public:
    static XActionClass* GetStaticClass();
    // Counts before answering, so a refused Apply is counted too.
    HRESULT PreApply(XContainer*) override
    {
        ++preCalls;
        return preResult;
    }
    HRESULT PostApply(XContainer*) override
    {
        ++postCalls;
        return E_FAIL; // never looked at
    }
    int preCalls = 0;
    int postCalls = 0;
    HRESULT preResult = S_OK;
};

// Adds a class record and no behaviour, so any difference between its walks and those of
// WalkAction comes from the handler tables.
class DerivedWalkAction : public WalkAction
{
public:
    static XActionClass* GetStaticClass();
};

// A on Base, B on Mid (protected); a skipped entry, an entry of an unknown kind and one for a
// class that registers later.
const XActionMethodEntry kWalkEntries[] = {
    {&CLSID_ActBase, &Tagged<0>, kXActionMethod_Plain, 0},
    {&CLSID_ActMid, &Tagged<1>, kXActionMethod_Protected, 0},
    {&CLSID_ActOther, &Tagged<5>, kXActionMethod_Plain, 1},
    {&CLSID_ActLeaf, &Tagged<5>, 7, 0},
    {&CLSID_ActLate, &Tagged<4>, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};
// C on Leaf, then D on Base: D cannot pass the protected Mid entry it inherits.
const XActionMethodEntry kDerivedEntries[] = {
    {&CLSID_ActLeaf, &Tagged<2>, kXActionMethod_Plain, 0},
    {&CLSID_ActBase, &Tagged<3>, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

// Tied to its action class by the class id and kept in the component registry under the name given
// here. It is also passed to the class record below, and both must name the same action.
HuxComponentRecord g_walkMethods =
    XActionMethodsRecord(&CLSID_WalkAction, "WalkAction_Methods", kWalkEntries);
HuxComponentRecord g_derivedMethods =
    XActionMethodsRecord(&CLSID_DerivedWalkAction, "DerivedWalkAction_Methods", kDerivedEntries);

constexpr HuxClassDescriptor kWalkDescriptor = {
    "WalkAction", 0, sizeof(WalkAction), &CLSID_WalkAction, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kDerivedDescriptor = {
    "DerivedWalkAction", 0, sizeof(DerivedWalkAction), &CLSID_DerivedWalkAction, nullptr, 0, 0, 0, nullptr};
// The parent argument sets the inheritance of handlers: DerivedWalkAction takes from WalkAction,
// which takes from XAction. The class tables are linked in the same way.
XActionClass g_walkClass(&kWalkDescriptor, XAction::GetStaticClass(), &XActionFactory<WalkAction>,
                         &g_walkMethods);
XActionClass g_derivedClass(&kDerivedDescriptor, &g_walkClass, &XActionFactory<DerivedWalkAction>,
                            &g_derivedMethods);

XActionClass* WalkAction::GetStaticClass()
{
    return &g_walkClass;
}
XActionClass* DerivedWalkAction::GetStaticClass()
{
    return &g_derivedClass;
}

// Shared by the walk tests: container classes from ActionTreeTest, plus the action classes above
// with their entries in place.
class XActionTest : public ActionTreeTest
{
protected:
    void SetUp() override
    {
        ActionTreeTest::SetUp();
        HuxComponentRegistry::RunPass(); // the "_Methods" records queued before main
    }
    // Deferral is a static setting of XActionClass. A test that stops at a failed ASSERT while it
    // is on would otherwise pass it on to the next test.
    void TearDown() override
    {
        XActionClass::SetRebuildDeferred(false);
        ActionTreeTest::TearDown();
    }

    // Empties the shared log first, so the returned copy holds the calls of this one Apply. The
    // status is handed out only when the caller passes a place for it.
    static std::vector<std::string> Walk(IXAction* action, XContainer* root, HRESULT* result = nullptr)
    {
        ActionLog().clear();
        const HRESULT hr = action->Apply(root);
        if (result != nullptr)
            *result = hr;
        return ActionLog();
    }
    // Short name for expected logs. The tests put Log{...} in parentheses because the commas in
    // the braces would otherwise split the macro's arguments.
    typedef std::vector<std::string> Log;
};
} // namespace

// WalkAction has A on Base, which also serves Other, and a protected B on Mid, which also serves
// Leaf. DerivedWalkAction starts from that: its C takes Leaf, and its D takes Base and Other but
// stops at Mid.
TEST_F(XActionTest, HandlersComeFromBothClassTrees)
{
    WalkAction* walk = XNewAction<WalkAction>();
    DerivedWalkAction* derived = XNewAction<DerivedWalkAction>();
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(walk->GetClass(), &g_walkClass);
    EXPECT_EQ(derived->GetClass(), &g_derivedClass);
    WalkNode* root = MakeGraph();

    // Mid's handler serves Leaf; Base's serves Other; the skipped and unknown-kind entries do nothing.
    EXPECT_EQ(Walk(walk, root), (Log{"A:root", "B:m", "B:l", "A:o"}));
    // The derived class overrides Base and Leaf; the protected Mid entry stays.
    EXPECT_EQ(Walk(derived, root), (Log{"D:root", "B:m", "C:l", "D:o"}));

    // Neither action has entries of its own: each shares its class table's array.
    EXPECT_EQ(walk->GetHandlerArray(), g_walkClass.GetClassTable()->GetHandlers());
    // Equal addresses, not just equal contents: an action without entries holds no array of its
    // own.
    EXPECT_EQ(derived->GetHandlerArray(), g_derivedClass.GetClassTable()->GetHandlers());
    EXPECT_EQ(g_derivedClass.GetClassTable()->GetParent(), g_walkClass.GetClassTable());
    EXPECT_EQ(g_walkClass.GetClassTable()->GetParent(), XAction::GetStaticClass()->GetClassTable());

    root->Release();
    walk->Release();
    derived->Release();
}

// An entry in one action's own table hides the class table for that action alone, and only while
// the entry is there.
TEST_F(XActionTest, OwnEntriesOverrideTheClassTableUntilRemoved)
{
    WalkAction* walk = XNewAction<WalkAction>();
    WalkNode* root = MakeGraph();
    IXActionDispatchTable* own = walk->GetDispatchTable();
    // Kept to compare addresses: the action leaves this array when it gets an own entry and must
    // be back on it after the removal.
    const XActionHandler* shared = g_walkClass.GetClassTable()->GetHandlers();

    ASSERT_EQ(own->AddHandler(Leaf(), &Tagged<3>, 0), S_OK);
    EXPECT_EQ(Walk(walk, root), (Log{"A:root", "B:m", "D:l", "A:o"}));
    EXPECT_NE(walk->GetHandlerArray(), shared);
    // Another action of the class is not touched.
    WalkAction* other = XNewAction<WalkAction>();
    EXPECT_EQ(Walk(other, root), (Log{"A:root", "B:m", "B:l", "A:o"}));

    ASSERT_EQ(own->RemoveHandler(Leaf(), &Tagged<3>), S_OK);
    EXPECT_EQ(Walk(walk, root), (Log{"A:root", "B:m", "B:l", "A:o"}));
    EXPECT_EQ(walk->GetHandlerArray(), shared);
    root->Release();
    walk->Release();
    other->Release();
}

TEST_F(XActionTest, ApplyRunsTheHooksAroundTheHandler)
{
    WalkAction* walk = XNewAction<WalkAction>();
    WalkNode* root = MakeGraph();
    HRESULT hr = S_OK;

    // A null root fails before PreApply, so neither hook is counted.
    EXPECT_EQ(walk->Apply(nullptr), E_FAIL);
    EXPECT_EQ(walk->preCalls, 0);
    EXPECT_EQ(walk->postCalls, 0);
    EXPECT_EQ(walk->GetActionClass(), &g_walkClass); // stored before the null test

    // Four log lines, one for each node of the graph: the hooks run once for each Apply, not once
    // for each node.
    EXPECT_EQ(Walk(walk, root, &hr).size(), 4u);
    EXPECT_EQ(hr, S_OK); // PostApply's failure is ignored
    EXPECT_EQ(walk->preCalls, 1);
    EXPECT_EQ(walk->postCalls, 1);

    // A failing PreApply ends the Apply with its status. No handler runs, and postCalls stays at 1
    // from the walk before.
    walk->preResult = E_FAIL;
    EXPECT_TRUE(Walk(walk, root, &hr).empty());
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(walk->postCalls, 1);

    // A node of a class without a handler anywhere: the default handler answers 0.
    walk->preResult = S_OK;
    // CreateInstance hands back an object with a count of 0, so AddRef comes before the walk and
    // Release ends its life. The class is XContainer itself, above Base, where no entry of the
    // walk reaches.
    IXUnknown* plain = XContainer::GetStaticClass()->CreateInstance();
    XContainer* bare = XContainer::FromSerializable(static_cast<IXSerializable*>(plain));
    bare->AddRef();
    EXPECT_TRUE(Walk(walk, bare, &hr).empty());
    EXPECT_EQ(hr, S_OK);
    bare->Release();
    root->Release();
    walk->Release();
}

// The failing node stands between the root and a sibling. It is still logged, because its handler
// ran, but the sibling is not, and Apply returns the node's status unchanged.
TEST_F(XActionTest, AWalkStopsAtTheFirstNegativeStatus)
{
    struct Case
    {
        const char* failing;
        HRESULT expected;
    };
    // The name of the node picks the status that its handler answers. A search match is negative
    // as well, so a hit ends a walk in the same way as an error.
    const Case cases[] = {{"fail", E_FAIL}, {"found", HuxSearchMatchStatus()}};
    WalkAction* walk = XNewAction<WalkAction>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failing);
        WalkNode* root = WalkNode::Make(Base(), "root");
        WalkNode* bad = WalkNode::Make(Mid(), c.failing);
        WalkNode* after = WalkNode::Make(Other(), "o");
        root->Add(bad);
        root->Add(after);
        HRESULT hr = S_OK;
        EXPECT_EQ(Walk(walk, root, &hr), (Log{"A:root", std::string("B:") + c.failing}));
        EXPECT_EQ(hr, c.expected);
        bad->Release();
        after->Release();
        root->Release();
    }
    walk->Release();
}

// Registers two classes under existing ones and reads the handler arrays of actions that were
// created earlier.
TEST_F(XActionTest, ANewContainerClassReachesLiveActionsWithItsInheritedHandler)
{
    WalkAction* walk = XNewAction<WalkAction>();
    DerivedWalkAction* derived = XNewAction<DerivedWalkAction>();
    WalkNode* root = MakeGraph();
    // Both actions walk once first, so their arrays are already in use when the new classes
    // arrive.
    Walk(walk, root);
    Walk(derived, root);

    // Registered while both actions live: no Apply needed to see it.
    RuntimeContainerClass newLeaf("ActNewLeaf", &CLSID_ActNewLeaf, Leaf());
    RuntimeContainerClass late("ActLate", &CLSID_ActLate, Other());
    // The class indexes are read after Initialise, which is what gives each record its place in
    // the class table.
    ASSERT_EQ(HuxClass::Initialise(newLeaf.record.get()), S_OK);
    ASSERT_EQ(HuxClass::Initialise(late.record.get()), S_OK);
    const uint32_t newIndex = newLeaf.record->GetClassIndex();
    const uint32_t lateIndex = late.record->GetClassIndex();
    // The new class sits below Leaf. For WalkAction that means B, passed from Mid through Leaf;
    // for DerivedWalkAction it means C, its own entry on Leaf.
    EXPECT_EQ(NameOf(walk->GetHandlerArray()[newIndex]), "B");
    EXPECT_EQ(NameOf(derived->GetHandlerArray()[newIndex]), "C");
    // The "_Methods" entry naming the late class takes effect now.
    EXPECT_EQ(NameOf(walk->GetHandlerArray()[lateIndex]), "E");
    // The derived class's Base entry overrides the inherited ordinary handler below Other.
    EXPECT_EQ(NameOf(derived->GetHandlerArray()[lateIndex]), "D");
    // The arrays must have grown past both new indexes, or the lookups above would read beyond
    // their end.
    EXPECT_GT(g_walkClass.GetClassTable()->GetHandlerCount(), std::max(newIndex, lateIndex));

    // The actions are released while the two local class records still exist; those go when the
    // test returns.
    root->Release();
    walk->Release();
    derived->Release();
}

// While rebuilds are deferred, registering a class only marks tables as out of date. RebuildAll
// then brings them up to date in one go and makes the tables that are still missing.
TEST_F(XActionTest, DeferredRebuildsWaitForTheStartUpRebuild)
{
    WalkAction* walk = XNewAction<WalkAction>();
    WalkNode* root = MakeGraph();
    Walk(walk, root);

    XActionClass::SetRebuildDeferred(true);
    RuntimeContainerClass newLeaf("ActNewLeaf", &CLSID_ActNewLeaf, Leaf());
    ASSERT_EQ(HuxClass::Initialise(newLeaf.record.get()), S_OK);
    // The built flag is off, so the array must not be relied on for the new class until the
    // rebuild below.
    EXPECT_EQ(g_walkClass.GetClassTable()->GetState() & XActionDispatchTable::kBuilt, 0);

    // An action class registering now gets its slot but no table yet.
    const CLSID lateActionId = {0x7E57AC71, 0x0001, 0x0001, {7, 1, 0, 0, 0, 0, 0, 9}};
    // The record keeps no factory and no method entries. Its id and descriptor are locals declared
    // ahead of it, so they outlive it, and the unique_ptr lets the test destroy it at a chosen
    // point.
    const HuxClassDescriptor lateDescriptor = {"LateAction", 0, 0, &lateActionId, nullptr, 0, 0, 0, nullptr};
    auto lateAction = std::make_unique<XActionClass>(&lateDescriptor, &g_walkClass, nullptr);
    ASSERT_EQ(HuxClass::Initialise(lateAction.get()), S_OK);
    EXPECT_EQ(XActionClass::GetTableEntry(lateAction->GetClassIndex()), lateAction.get());
    EXPECT_EQ(lateAction->GetClassTable(), nullptr);

    // Deferral is turned off first, then the rebuild is asked for explicitly.
    XActionClass::SetRebuildDeferred(false);
    XActionClass::RebuildAll();
    ASSERT_NE(lateAction->GetClassTable(), nullptr);
    EXPECT_EQ(lateAction->GetClassTable()->GetParent(), g_walkClass.GetClassTable());
    EXPECT_EQ(NameOf(walk->GetHandlerArray()[newLeaf.record->GetClassIndex()]), "B");
    // LateAction has no entries, so B can only come through its parent table, that of WalkAction.
    EXPECT_EQ(NameOf(lateAction->GetClassTable()->GetHandlers()[newLeaf.record->GetClassIndex()]), "B");

    // The index is read while the record still exists. Destroying the record must empty its slot,
    // or the table would keep a dangling pointer.
    const uint32_t slot = lateAction->GetClassIndex();
    lateAction.reset();
    EXPECT_EQ(XActionClass::GetTableEntry(slot), nullptr);
    root->Release();
    walk->Release();
}

// Checks the record of WalkAction, the interfaces an action answers and its option bits.
TEST_F(XActionTest, ActionRecordsAndOptionBits)
{
    WalkAction* walk = XNewAction<WalkAction>();
    EXPECT_EQ(g_walkClass.GetClassWord() & 0xF000u, 0x1000u);
    EXPECT_STREQ(g_walkClass.GetClass()->GetName(), "HuxClass");
    EXPECT_EQ(XActionClass::GetTableEntry(g_walkClass.GetClassIndex()), &g_walkClass);
    // Counts the one action made above, so it relies on the earlier tests having released theirs.
    // The Release at the end brings it to 0.
    EXPECT_EQ(g_walkClass.GetLiveCount(), 1u);
    EXPECT_EQ(g_walkClass.GetMethods(), &g_walkMethods);
    EXPECT_NE(g_walkClass.GetClassTable()->GetState() & XActionDispatchTable::kClassBased, 0);
    EXPECT_EQ(HuxComponentRegistry::Find(kHuxComponent_ActionMethods, "WalkAction_Methods"), &g_walkMethods);

    IXAction* asAction = nullptr;
    // A successful QueryInterface adds a reference, hence the Release after each of the two
    // queries.
    ASSERT_EQ(walk->QueryInterface(&IID_IXAction, reinterpret_cast<void**>(&asAction)), S_OK);
    EXPECT_EQ(asAction, static_cast<IXAction*>(walk));
    asAction->Release();
    IXTypedObject* typed = nullptr;
    ASSERT_EQ(walk->QueryInterface(&IID_IXTypedObject, reinterpret_cast<void**>(&typed)), S_OK);
    EXPECT_EQ(typed->GetClass(), &g_walkClass);
    typed->Release();

    // Bit 0 is set from the start. Setting bit 33 wraps to 33 - 32 = 1 and makes the flags 3;
    // clearing bit 0 then leaves 2.
    EXPECT_EQ(walk->GetFlag(0), 1u);
    EXPECT_EQ(walk->SetFlag(33, true), S_OK); // bit 33 is bit 1
    EXPECT_EQ(walk->GetFlag(1), 1u);
    EXPECT_EQ(walk->GetFlag(33), 1u);
    walk->SetFlag(0, false);
    EXPECT_EQ(walk->GetFlag(0), 0u);
    EXPECT_EQ(walk->GetActionFlags(), 2u);
    walk->Release();
    EXPECT_EQ(g_walkClass.GetLiveCount(), 0u);
}

// Walks the module's linked list of start records and compares the names in list order.
TEST(XActionModule, TheStartRecordSitsBetweenTheArraysAndTheContainers)
{
    std::vector<std::string> names;
    const HuxModuleStartRecord* action = nullptr;
    for (const HuxModuleStartRecord* record = g_XCtrModule.startRecords; record != nullptr;
         record = record->next)
    {
        names.push_back(record->name);
        if (names.back() == "XAction")
            action = record;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MFImpl", "XAction", "XContainer"}));
    // Stops the test here if the record was not found, since the checks below read through the
    // pointer. The record has no start function, only a stop function.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->priority, 10);
    EXPECT_EQ(action->start, nullptr);
    EXPECT_EQ(action->stop, &XActionClass::Stop);
}
