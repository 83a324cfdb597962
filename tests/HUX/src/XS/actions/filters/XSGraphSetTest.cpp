// Graph sets: finding entries by type and by type and name, removing them, the order and
// names of the typed writes, an archive round trip, and a read that fails part-way keeping the
// entries read whole.
#include <gtest/gtest.h>

#include "XBase/Huxmo.h"
#include "XS/actions/filters/XGraphSet.h"
#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// Each test creates a set through Huxmo, fills it with named XGroup graphs and checks what
// IXGraphSet hands back, comparing graphs by name through NameOf. TUT supplies the entries most
// tests share: two types interleaved, so a position within a type differs from a position in the
// set. The last two tests write the set out and read it into another, through an archive or
// through recording streams. The two type GUIDs differ only in their last byte, so telling them
// apart takes a comparison of the whole GUID.
const GUID kTypeT = {0x7E575E70, 0x0001, 0x0001, {7, 0x37, 0, 0, 0, 0, 0, 1}};
const GUID kTypeU = {0x7E575E70, 0x0001, 0x0001, {7, 0x37, 0, 0, 0, 0, 0, 2}};

// A failed creation is recorded without ending the test, since the fatal ASSERT macros cannot be
// used in a function that returns a value.
HuxPtr<IXGraphSet> NewSet()
{
    HuxPtr<IXGraphSet> set;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid()),
              S_OK);
    return set;
}

// The entry's graph name, or "(none)".
std::string NameOf(IXSerializable* graph)
{
    if (graph == nullptr)
        return "(none)";
    return static_cast<const char*>(XContainer::FromSerializable(graph)->GetName());
}

// This is the graph's own name, separate from the entry name passed to AddGraph.
HuxPtr<XGroup> Named(const char* name)
{
    HuxPtr<XGroup> group = Make<XGroup>();
    group->m_name = name;
    return group;
}

// t "first", u "second", t "third".
HuxPtr<IXGraphSet> TUT()
{
    HuxPtr<IXGraphSet> set = NewSet();
    EXPECT_EQ(set->AddGraph(kTypeT, Ref(Named("first")), "a"), S_OK);
    EXPECT_EQ(set->AddGraph(kTypeU, Ref(Named("second")), "b"), S_OK);
    // A null entry name is accepted and behaves as an empty one: lookups by "" and by null both
    // find this entry.
    EXPECT_EQ(set->AddGraph(kTypeT, Ref(Named("third")), nullptr), S_OK);
    return set;
}

TEST(XSGraphSet, EntriesAreFoundByTypeAndByTypeAndName)
{
    HuxPtr<IXGraphSet> set = TUT();
    EXPECT_EQ(set->AddGraph(kTypeT, nullptr, "x"), E_INVALIDARG);
    EXPECT_EQ(set->GetGraphCount(), 3u);
    EXPECT_EQ(set->CountGraphsOfType(kTypeT), 2u);
    EXPECT_EQ(set->CountGraphsOfType(kTypeU), 1u);

    // n counts from zero among entries of one type: type T with n = 1 skips "second" and gives the
    // entry at set index 2.
    const struct
    {
        const GUID* type;
        uint32_t n;
        HRESULT status;
        const char* graph;
    } byType[] = {{&kTypeT, 0, S_OK, "first"},
                  {&kTypeT, 1, S_OK, "third"},
                  {&kTypeU, 0, S_OK, "second"},
                  {&kTypeU, 1, E_FAIL, "(none)"}};
    for (const auto& c : byType)
    {
        HuxPtr<IXSerializable> found;
        EXPECT_EQ(set->FindGraphOfType(*c.type, c.n, found.Receive()), c.status);
        EXPECT_EQ(NameOf(found), c.graph) << c.n;
    }

    // Type and name must match in the same entry: "a" exists, but under type T, so asking for it
    // under type U fails.
    const struct
    {
        const GUID* type;
        const char* name;
        HRESULT status;
        const char* graph;
    } byName[] = {{&kTypeU, "b", S_OK, "second"},
                  {&kTypeT, "", S_OK, "third"},
                  {&kTypeT, nullptr, S_OK, "third"},
                  {&kTypeU, "a", E_FAIL, "(none)"}};
    for (const auto& c : byName)
    {
        HuxPtr<IXSerializable> found;
        EXPECT_EQ(set->FindGraphByTypeAndName(*c.type, c.name, found.Receive()), c.status);
        EXPECT_EQ(NameOf(found), c.graph) << (c.name != nullptr ? c.name : "null");
    }

    GUID type = {};
    HuxPtr<IXSerializable> graph;
    XString name;
    EXPECT_EQ(set->GetGraphAt(1, &type, graph.Receive(), &name), S_OK);
    EXPECT_TRUE(type == kTypeU);
    EXPECT_EQ(NameOf(graph), "second");
    EXPECT_STREQ(name, "b");
    // Index 3 is one past the last entry. The pointer held "second" from the call above, so the
    // null check below shows that a failed call leaves no stale graph.
    EXPECT_EQ(set->GetGraphAt(3, &type, graph.Receive(), nullptr), E_INVALIDARG);
    EXPECT_EQ(graph.Get(), nullptr);
}

TEST(XSGraphSet, EntriesAreRemovedByIndexAndByType)
{
    HuxPtr<IXGraphSet> set = TUT();
    HuxPtr<IXSerializable> third;
    // Taken before the removal, so the graph outlives its entry and its reference count can still
    // be read.
    set->FindGraphOfType(kTypeT, 1, third.Receive());
    EXPECT_EQ(set->RemoveGraphOfType(kTypeU, 1), E_FAIL);
    EXPECT_EQ(set->RemoveGraphOfType(kTypeT, 1), S_OK);
    // AddRef is expected to return the count from before the increment, so 1 means a single
    // holder. The Release below undoes the increment.
    EXPECT_EQ(third->AddRef(), 1u) << "the set let its reference go: only this pointer holds it";
    third->Release();
    // With "third" gone, removing index 0 moves "second" down to it, which puts index 1 out of
    // range.
    EXPECT_EQ(set->RemoveGraphAt(0), S_OK);
    EXPECT_EQ(set->RemoveGraphAt(1), E_INVALIDARG);
    ASSERT_EQ(set->GetGraphCount(), 1u);
    HuxPtr<IXSerializable> left;
    set->GetGraphAt(0, nullptr, left.Receive(), nullptr);
    EXPECT_EQ(NameOf(left), "second");
}

TEST(XSGraphSet, TheWritesAreTheCountThenTypeGraphAndNamePerEntry)
{
    HuxPtr<IXGraphSet> set = NewSet();
    set->AddGraph(kTypeT, Ref(Named("g")), "n");
    HuxTest::RecordingObjectOutputStream out;
    EXPECT_EQ(set->Write(&out), S_OK);
    // The count carries the same tag as the GUIDs, Type, so a change of tag fails here as well as
    // a change of order.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"WriteCount(Type)", "WriteGuid(Type)",
                                                   "WriteObject(Graph)", "WriteString(Name)"}));
}

TEST(XSGraphSet, AnArchiveRoundTripKeepsTheEntriesInOrder)
{
    HuxPtr<IXGraphSet> set = TUT();
    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadArchive(WriteArchive(set), read), S_OK);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetClass(), XGraphSet::GetStaticClass());
    HuxPtr<IXGraphSet> copy;
    ASSERT_EQ(read->QueryInterface(&IID_IXGraphSet, copy.ReceiveVoid()), S_OK);
    ASSERT_EQ(copy->GetGraphCount(), 3u);
    const struct
    {
        const GUID* type;
        const char* graph;
        const char* name;
    } expected[] = {{&kTypeT, "first", "a"}, {&kTypeU, "second", "b"}, {&kTypeT, "third", ""}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        GUID type = {};
        HuxPtr<IXSerializable> graph;
        XString name;
        ASSERT_EQ(copy->GetGraphAt(i, &type, graph.Receive(), &name), S_OK);
        EXPECT_TRUE(type == *expected[i].type) << i;
        EXPECT_EQ(NameOf(graph), expected[i].graph);
        EXPECT_STREQ(name, expected[i].name);
        EXPECT_EQ(graph->GetClass(), XGroup::GetStaticClass());
    }
}

TEST(XSGraphSet, AReadThatFailsPartWayKeepsTheEntriesReadWhole)
{
    HuxPtr<IXGraphSet> source = TUT();
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(source->Write(&out), S_OK);
    HuxTest::RecordingObjectInputStream in(out);
    in.strings.pop_back(); // the third name is missing

    HuxPtr<IXGraphSet> target = NewSet();
    target->AddGraph(kTypeU, Ref(Named("held")), "h");
    // Read appends to what the set holds: "held" stays at index 0, "first" and "second" follow at
    // 1 and 2, and the third entry fails at its name.
    EXPECT_EQ(target->Read(&in), E_FAIL);
    ASSERT_EQ(target->GetGraphCount(), 3u) << "the held entry and two read";
    HuxPtr<IXSerializable> graph;
    target->GetGraphAt(2, nullptr, graph.Receive(), nullptr);
    EXPECT_EQ(NameOf(graph), "second");
    // The third graph, read without its name, was let go.
    HuxPtr<IXSerializable> third;
    source->FindGraphOfType(kTypeT, 1, third.Receive());
    // A reference kept by the failed read would make this 3.
    EXPECT_EQ(third->AddRef(), 2u) << "held by the source set and this pointer only";
    third->Release();
}
} // namespace
