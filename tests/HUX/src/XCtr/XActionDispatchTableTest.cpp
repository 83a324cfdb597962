// Dispatch tables on their own: how entries reach subclasses, what "this class only" and
// "protected" change, what a child table inherits from its parent, the shared array of a table
// without entries, and removing entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XCtr/ActionTestKit.h"
#include "XCtr/XActionDispatchTable.h"

using namespace HuxTest;

namespace
{
// The values index the array in ClassOf, so both must keep the same order. Mid derives from Base
// and Leaf from Mid; Other derives from Base directly.
enum Cls
{
    kBase,
    kMid,
    kLeaf,
    kOther
};

// One AddHandler call kept as data. In flags, 1 stands for "this class only", 2 for "protected"
// and 3 for both.
struct Entry
{
    Cls cls;
    XActionHandler handler;
    uint16_t flags;
};

// Adds the reference that each test gives back with Release.
XActionDispatchTable* NewTable()
{
    XActionDispatchTable* table = XActionDispatchTable::Create();
    table->AddRef();
    return table;
}

class XActionDispatchTableTest : public ActionTreeTest
{
protected:
    XContainerClass* ClassOf(Cls cls) const
    {
        XContainerClass* records[] = {Base(), Mid(), Leaf(), Other()};
        return records[cls];
    }
    // Handlers of Base, Mid, Leaf and Other as letters ("-": the default handler).
    std::string Handlers(XActionDispatchTable* table) const
    {
        // The array is indexed by class index, not by Cls. "ABBA" therefore reads: A for Base, B
        // for Mid and Leaf, A for Other.
        const XActionHandler* handlers = table->GetHandlers();
        std::string text;
        for (Cls cls : {kBase, kMid, kLeaf, kOther})
            text += NameOf(handlers[ClassOf(cls)->GetClassIndex()]);
        return text;
    }
    // How each class came by its handler. In the cases below, 0 to 3 are the flags of an own entry
    // for exactly that class, 0x80 marks a class filled from further up in the same table or not
    // at all, and 0x40 one taken from the parent table. An inherited protected entry adds its
    // flag: 0x42.
    std::vector<int> Modes(XActionDispatchTable* table) const
    {
        std::vector<int> modes;
        for (Cls cls : {kBase, kMid, kLeaf, kOther})
            modes.push_back(table->GetMode(ClassOf(cls)->GetClassIndex()));
        return modes;
    }
    // ASSERT_EQ needs a function that returns void, and a failure leaves this helper, not the test
    // that called it.
    void AddAll(XActionDispatchTable* table, const std::vector<Entry>& entries) const
    {
        for (const Entry& entry : entries)
            ASSERT_EQ(table->AddHandler(ClassOf(entry.cls), entry.handler, entry.flags), S_OK);
    }
};

const XActionHandler A = &Tagged<0>;
const XActionHandler B = &Tagged<1>;
const XActionHandler C = &Tagged<2>;
const XActionHandler D = &Tagged<3>;
} // namespace

TEST_F(XActionDispatchTableTest, AssignmentRules)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> parent; // empty: the table has no parent
        std::vector<Entry> own;
        const char* handlers; // Base, Mid, Leaf, Other
        std::vector<int> modes;
    };
    // Entries are applied in the order listed. Take "this class only, then the base passes through
    // it": B lands on Mid alone, then A fills Base and runs on past Mid to Leaf, and to Other.
    // That gives "ABAA", with mode 1 left on Mid.
    const Case cases[] = {
        {"nothing anywhere", {}, {}, "----", {0x80, 0x80, 0x80, 0x80}},
        {"a base handler reaches every subclass", {}, {{kBase, A, 0}}, "AAAA", {0, 0x80, 0x80, 0x80}},
        {"a subclass entry after the base", {}, {{kBase, A, 0}, {kMid, B, 0}}, "ABBA", {0, 0, 0x80, 0x80}},
        {"a subclass entry before the base", {}, {{kMid, B, 0}, {kBase, A, 0}}, "ABBA", {0, 0, 0x80, 0x80}},
        {"the first entry for a class wins", {}, {{kMid, B, 0}, {kMid, C, 0}}, "-BB-", {0x80, 0, 0x80, 0x80}},
        {"this class only", {}, {{kMid, B, 1}}, "-B--", {0x80, 1, 0x80, 0x80}},
        {"this class only, then the base passes through it",
         {},
         {{kMid, B, 1}, {kBase, A, 0}},
         "ABAA",
         {0, 1, 0x80, 0x80}},
        {"protected and this class only", {}, {{kBase, A, 0}, {kMid, B, 3}}, "ABAA", {0, 3, 0x80, 0x80}},
        {"an own protected entry survives a later ordinary one",
         {},
         {{kMid, B, 2}, {kMid, C, 0}},
         "-BB-",
         {0x80, 2, 0x80, 0x80}},
        {"inherited from the parent", {{kBase, A, 0}}, {{kOther, C, 1}}, "AAAC", {0x40, 0x40, 0x40, 1}},
        {"an own entry overrides inherited ordinary ones below it",
         {{kBase, A, 0}, {kLeaf, D, 0}},
         {{kMid, B, 0}},
         "ABBA",
         {0x40, 0, 0x80, 0x40}},
        {"an inherited protected handler survives an ordinary entry",
         {{kMid, B, 2}},
         {{kMid, C, 0}},
         "-BB-",
         {0x40, 0x42, 0x40, 0x40}},
        {"an inherited protected handler survives a base entry",
         {{kMid, B, 2}},
         {{kBase, A, 0}},
         "ABBA",
         {0, 0x42, 0x40, 0x80}},
        {"a protected entry replaces an inherited protected one",
         {{kMid, B, 2}},
         {{kMid, C, 2}},
         "-CC-",
         {0x40, 2, 0x80, 0x40}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        XActionDispatchTable* parent = nullptr;
        XActionDispatchTable* table = NewTable();
        // The parent is filled and attached before the own entries go in, so these meet inherited
        // handlers, protected ones included.
        if (!c.parent.empty())
        {
            parent = NewTable();
            AddAll(parent, c.parent);
            ASSERT_EQ(table->SetParent(parent), S_OK);
        }
        AddAll(table, c.own);
        EXPECT_EQ(Handlers(table), c.handlers);
        EXPECT_EQ(Modes(table), c.modes);
        table->Release();
        if (parent != nullptr)
            parent->Release();
    }
}

// Follows one table from sharing to an array of its own and back, comparing array addresses as
// well as contents.
TEST_F(XActionDispatchTableTest, ATableWithoutEntriesSharesItsParentsArray)
{
    XActionDispatchTable* parent = NewTable();
    XActionDispatchTable* table = NewTable();
    parent->AddHandler(Base(), A, 0);
    table->SetParent(parent);
    EXPECT_EQ(table->GetParent(), parent);
    EXPECT_EQ(table->GetHandlers(), parent->GetHandlers());

    ASSERT_EQ(table->AddHandler(Leaf(), B, 0), S_OK);
    // The first own entry clears the flag and gives the table a separate array, in which Leaf
    // alone differs from the parent's.
    EXPECT_EQ(table->GetState() & XActionDispatchTable::kNoOwnEntries, 0);
    const XActionHandler* copy = table->GetHandlers();
    EXPECT_NE(copy, parent->GetHandlers());
    EXPECT_EQ(Handlers(table), "AABA");

    // Removal needs the class and the handler to match. Taking out the last own entry brings the
    // shared array back, and a second attempt finds nothing to remove.
    EXPECT_EQ(table->RemoveHandler(Leaf(), A), E_FAIL); // not that handler
    ASSERT_EQ(table->RemoveHandler(Leaf(), B), S_OK);
    EXPECT_NE(table->GetState() & XActionDispatchTable::kNoOwnEntries, 0);
    EXPECT_EQ(table->GetHandlers(), parent->GetHandlers());
    EXPECT_EQ(table->RemoveHandler(Leaf(), B), E_FAIL);

    // A change in the parent shows through the shared array at once.
    parent->AddHandler(Other(), C, 0);
    EXPECT_EQ(Handlers(table), "AAAC");
    table->Release();
    parent->Release();
}

TEST_F(XActionDispatchTableTest, RebuildsInPlaceAndRefusesBadEntriesAndParents)
{
    XActionDispatchTable* table = NewTable();
    table->AddHandler(Base(), A, 0);
    const XActionHandler* first = table->GetHandlers();
    // Mid's entry changes two slots, Mid and Leaf, while the address of the array stays the same.
    table->AddHandler(Mid(), B, 0);
    // The same storage: a handler walking the old array keeps a valid one.
    EXPECT_EQ(table->GetHandlers(), first);
    EXPECT_EQ(Handlers(table), "ABBA");
    // One slot for each place in the container class table, since class indexes are used as
    // subscripts.
    EXPECT_EQ(table->GetHandlerCount(), XContainerClass::GetTableSize());

    // A missing class, the dispatch table's own class record and a missing handler are all
    // refused, and the entry count stays at the two added above.
    EXPECT_EQ(table->AddHandler(nullptr, A, 0), E_INVALIDARG);
    EXPECT_EQ(table->AddHandler(XActionDispatchTable::GetStaticClass(), A, 0), E_INVALIDARG);
    EXPECT_EQ(table->AddHandler(Base(), nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(table->GetEntryCount(), 2u);

    XActionDispatchTable* child = NewTable();
    ASSERT_EQ(child->SetParent(table), S_OK);
    // Child already has table as its parent, so this link would close a loop and a lookup along
    // the parents would not end. A table as its own parent is the shortest such loop. Both
    // refusals leave the parent null.
    EXPECT_EQ(table->SetParent(child), E_INVALIDARG);
    EXPECT_EQ(table->SetParent(table), E_INVALIDARG);
    EXPECT_EQ(table->GetParent(), nullptr);
    child->Release();
    table->Release();
}
