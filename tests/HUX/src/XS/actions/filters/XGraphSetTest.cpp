// The graph set as bundles use it: typed look-ups by occurrence and by name, removal, and a set
// of scene groups written to an archive and read back holding the same entries in order.
#include <gtest/gtest.h>

#include <cstring>

#include "HUX/src/XS/XSTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/nodes/XGroup.h"

namespace
{
// Each graph in these tests is an XGroup, so a look-up can only tell entries apart by the type
// passed to AddGraph, not by the class of the graph.
const GUID kTypeT = {0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
const GUID kTypeU = {0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};

HuxPtr<XGroup> Group(const char* name)
{
    HuxPtr<XGroup> group = XSTest::Make<XGroup>();
    group->m_name = name;
    return group;
}

HuxPtr<IXGraphSet> NewSet()
{
    HuxPtr<IXGraphSet> set;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid()),
              S_OK);
    return set;
}

// A null graph reads as "(none)", so a look-up that came back empty shows up as a plain string
// mismatch.
const char* NameOf(IXSerializable* graph)
{
    return graph != nullptr ? static_cast<const char*>(XContainer::FromSerializable(graph)->GetName())
                            : "(none)";
}

TEST(XGraphSet, FindsTheNthGraphOfAType)
{
    // The types are filed T, U, T, so an entry's number within its type differs from its place in
    // the set.
    HuxPtr<IXGraphSet> set = NewSet();
    ASSERT_EQ(set->AddGraph(kTypeT, Group("first"), "a"), S_OK);
    ASSERT_EQ(set->AddGraph(kTypeU, Group("second"), "b"), S_OK);
    ASSERT_EQ(set->AddGraph(kTypeT, Group("third"), "c"), S_OK);
    EXPECT_EQ(set->CountGraphsOfType(kTypeT), 2u);

    HuxPtr<IXSerializable> found;
    // Occurrences count from zero within the type: "first" is 0 and "third" is 1, though "third"
    // stands at place 2 in the set.
    ASSERT_EQ(set->FindGraphOfType(kTypeT, 1, found.Receive()), S_OK);
    EXPECT_STREQ(NameOf(found), "third");
    // One past the last of two. The pointer still holds "third" from the look-up above, so the
    // null check after it shows that a failed look-up clears its output.
    EXPECT_EQ(set->FindGraphOfType(kTypeT, 2, found.Receive()), E_FAIL);
    EXPECT_EQ(found.Get(), nullptr);

    ASSERT_EQ(set->FindGraphByTypeAndName(kTypeT, "c", found.Receive()), S_OK);
    EXPECT_STREQ(NameOf(found), "third");
    // "c" is in the set, but under the other type: type and name must both match.
    EXPECT_EQ(set->FindGraphByTypeAndName(kTypeU, "c", found.Receive()), E_FAIL);
    EXPECT_EQ(found.Get(), nullptr);

    // This takes out "first", which makes "third" occurrence 0 of its type, so occurrence 1 is
    // gone and "second" moves up to place 0.
    EXPECT_EQ(set->RemoveGraphOfType(kTypeT, 0), S_OK);
    EXPECT_EQ(set->RemoveGraphOfType(kTypeT, 1), E_FAIL);
    ASSERT_EQ(set->GetGraphCount(), 2u);
    GUID type{};
    XString name;
    ASSERT_EQ(set->GetGraphAt(0, &type, found.Receive(), &name), S_OK);
    EXPECT_STREQ(NameOf(found), "second");
    EXPECT_STREQ(name, "b");
}

TEST(XGraphSet, AnEmptyNameStandsForNone)
{
    HuxPtr<IXGraphSet> set = NewSet();
    // The named entry goes in first, so a look-up that ignored an empty name would return it and
    // fail the test.
    ASSERT_EQ(set->AddGraph(kTypeT, Group("named"), "x"), S_OK);
    ASSERT_EQ(set->AddGraph(kTypeT, Group("unnamed"), nullptr), S_OK);
    HuxPtr<IXSerializable> found;
    ASSERT_EQ(set->FindGraphByTypeAndName(kTypeT, nullptr, found.Receive()), S_OK);
    EXPECT_STREQ(NameOf(found), "unnamed");
    ASSERT_EQ(set->FindGraphByTypeAndName(kTypeT, "", found.Receive()), S_OK);
    EXPECT_STREQ(NameOf(found), "unnamed");
}

TEST(XGraphSet, ReadsBackWhatItWrote)
{
    HuxPtr<IXGraphSet> set = NewSet();
    // The greater type value goes in first, so a copy ordered by type instead of by insertion
    // would be caught.
    ASSERT_EQ(set->AddGraph(kTypeU, Group("one"), "first"), S_OK);
    ASSERT_EQ(set->AddGraph(kTypeT, Group("two"), "second"), S_OK);

    HuxPtr<IXSerializable> read;
    ASSERT_EQ(XSTest::ReadArchive(XSTest::WriteArchive(set), read), S_OK);
    HuxPtr<IXGraphSet> copy;
    ASSERT_EQ(read.QueryInterface(IID_IXGraphSet, copy), S_OK);
    ASSERT_EQ(copy->GetGraphCount(), 2u);
    const GUID types[] = {kTypeU, kTypeT};
    const char* names[] = {"first", "second"};
    const char* graphs[] = {"one", "two"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        GUID type{};
        HuxPtr<IXSerializable> graph;
        XString name;
        ASSERT_EQ(copy->GetGraphAt(i, &type, graph.Receive(), &name), S_OK);
        EXPECT_EQ(std::memcmp(&type, &types[i], sizeof(GUID)), 0);
        EXPECT_STREQ(name, names[i]);
        EXPECT_STREQ(NameOf(graph), graphs[i]);
    }
}
} // namespace
