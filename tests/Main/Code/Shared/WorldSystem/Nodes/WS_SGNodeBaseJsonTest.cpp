// The node's JSON form: what each document gives the fields (missing members, members of the
// wrong kind, the old rectangle form, priorities past the last list, numbers past any integer),
// the writer's form read back, a failed write, and parent links from a document that loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Main/Code/Shared/WorldSystem/DiagnosticLog.h"
#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Utility/WS_Utility.h"

using namespace NodeTest;

namespace
{
// One case of the table below: the text of a single member, and what the node must hold once that
// text has been read.
struct Row
{
    // Goes into the trace, so a failure inside the loop tells which row it came from.
    const char* name;
    // The "WS_SGNodeBase" member's text; null leaves the member out.
    const char* block;
    // What the base part's own SerialiseIn must return. It is false only in the two rows that give
    // no object to read; members of the wrong kind still answer true.
    bool answer;
    // Called for each row, also where the answer is false. Those rows carry an empty lambda
    // because calling an empty std::function would throw.
    std::function<void(const WS_SGNodeBase&)> check;
};

// Compares bit patterns, not values, so 0 and -0 count as different. The order is left, top,
// right, bottom, with top the larger y: the untouched bounds are -32, 32, 32, -32.
void ExpectBounds(const WS_SGNodeBase& n, float l, float t, float r, float b)
{
    EXPECT_EQ(Bits(n.GetBounds().left), Bits(l));
    EXPECT_EQ(Bits(n.GetBounds().top), Bits(t));
    EXPECT_EQ(Bits(n.GetBounds().right), Bits(r));
    EXPECT_EQ(Bits(n.GetBounds().bottom), Bits(b));
}

void ExpectVector(const XVector3f& v, float x, float y, float z)
{
    EXPECT_EQ(Bits(v.x), Bits(x));
    EXPECT_EQ(Bits(v.y), Bits(y));
    EXPECT_EQ(Bits(v.z), Bits(z));
}

// A missing member, a null one and one of the wrong kind can each give a different result, so they
// have separate rows. For a flag such as m_bEditable, missing gives true and null gives false.
const Row kRows[] = {
    {"every member missing", "{}", true,
     [](const WS_SGNodeBase& n)
     {
         EXPECT_STREQ(n.GetName(), "NoName");
         EXPECT_EQ(n.GetRenderPriority(), 10u);
         EXPECT_EQ(n.GetTier(), 0u) << "not the reset value 2";
         EXPECT_TRUE(n.IsInvisible()) << "a missing flag reads true, not false";
         EXPECT_TRUE(n.IsBakeable());
         EXPECT_TRUE(n.isActive());
         EXPECT_TRUE(n.IsParentActive());
         EXPECT_TRUE(n.IsEditable());
         EXPECT_TRUE(n.IsClickable());
         EXPECT_FALSE(n.GetAllowVehicleSpawns());
         EXPECT_EQ(n.GetResID().GetFull(), 0u);
         EXPECT_EQ(n.GetParentID().GetFull(), 0u);
         // Bounds that are not in the document stay as the node's reset left them, while a bare
         // constructed node would have 0 to 1.
         ExpectBounds(n, -32, 32, 32, -32);
         ExpectVector(n.GetTranslation(), 0, 0, 0);
         ExpectVector(n.GetScale(), 1, 1, 1);
     }},
    {"a number is not a boolean", R"({"m_bActive": 1, "m_bInvisible": false, "m_bBakeable": "true"})", true,
     [](const WS_SGNodeBase& n)
     {
         // A flag that is present but is not a JSON boolean reads as false, so both the number 1
         // and the text "true" switch it off.
         EXPECT_FALSE(n.isActive());
         EXPECT_FALSE(n.IsInvisible());
         EXPECT_FALSE(n.IsBakeable());
     }},
    {"null members count as present", R"({"m_Name": null, "m_bEditable": null, "m_RenderPriority": null})",
     true,
     [](const WS_SGNodeBase& n)
     {
         // Null is not the same as missing here: a missing name becomes "NoName", a null one
         // leaves no name at all.
         EXPECT_EQ(n.GetName(), nullptr);
         EXPECT_FALSE(n.IsEditable());
         EXPECT_EQ(n.GetRenderPriority(), 0u);
     }},
    {"a name that is not a text leaves no name", R"({"m_Name": 12})", true,
     [](const WS_SGNodeBase& n) { EXPECT_EQ(n.GetName(), nullptr); }},
    {"ids and a tier", R"({"m_ResID": 196609001, "ParentID": 131989506, "m_Tier": 3, "m_Name": "rock"})",
     true,
     [](const WS_SGNodeBase& n)
     {
         // A full id packs the type above the low 16 bits and the index in them: 196609001 = 3000
         // * 65536 + 1001.
         EXPECT_EQ(n.GetResID().GetFull(), 196609001u);
         EXPECT_EQ(n.GetParentID().GetFull(), 131989506u);
         EXPECT_EQ(n.GetTier(), 3u);
         EXPECT_STREQ(n.GetName(), "rock");
     }},
    {"priority 7", R"({"m_RenderPriority": 7})", true,
     [](const WS_SGNodeBase& n) { EXPECT_EQ(n.GetRenderPriority(), 7u); }},
    {"priority 21 goes to the last list", R"({"m_RenderPriority": 21})", true,
     [](const WS_SGNodeBase& n) { EXPECT_EQ(n.GetRenderPriority(), 20u); }},
    {"priority 4294967295 goes to the last list", R"({"m_RenderPriority": 4294967295})", true,
     [](const WS_SGNodeBase& n) { EXPECT_EQ(n.GetRenderPriority(), 20u); }},
    {"priority -1 goes to the last list", R"({"m_RenderPriority": -1})", true,
     [](const WS_SGNodeBase& n) { EXPECT_EQ(n.GetRenderPriority(), 20u); }},
    {"a translation wins over the old rectangle",
     R"({"m_Translation": {"x": 5, "y": 6}, "m_Rect": {"x": -10, "y": 10, "w": 10, "h": -10}})", true,
     [](const WS_SGNodeBase& n)
     {
         ExpectVector(n.GetTranslation(), 5, 6, 0);
         // The bounds show that the old rectangle was skipped altogether once a translation was
         // present; otherwise they would be -10 to 10.
         ExpectBounds(n, -32, 32, 32, -32);
     }},
    {"the old rectangle alone", R"({"m_Rect": {"x": -10, "y": 10, "w": 10, "h": -10}})", true,
     [](const WS_SGNodeBase& n)
     {
         ExpectVector(n.GetTranslation(), 0, 0, 0);
         // The old keys w and h hold the right and bottom edges, not sizes: with x = -10 and w =
         // 10 the right edge is 10, where a width would put it at 0.
         ExpectBounds(n, -10, 10, 10, -10);
     }},
    {"bounds with one key: the others 0", R"({"m_Bounds": {"Top": 5}})", true,
     [](const WS_SGNodeBase& n) { ExpectBounds(n, 0, 5, 0, 0); }},
    {"null bounds, scale and colour leave them", R"({"m_Bounds": null, "m_Scale": null, "m_Colour": null})",
     true,
     [](const WS_SGNodeBase& n)
     {
         // For these object members null acts like a missing member, unlike the names, flags and
         // priorities above.
         ExpectBounds(n, -32, 32, 32, -32);
         ExpectVector(n.GetScale(), 1, 1, 1);
         EXPECT_EQ(Bits(n.GetColour().x), Bits(1.0f));
     }},
    {"scale keys default to 1, colour keys to 0", R"({"m_Scale": {"x": 2}, "m_Colour": {"r": 0.5}})", true,
     [](const WS_SGNodeBase& n)
     {
         // Once the object is present, each absent key takes its own default. An absent scale key
         // gives 1, since 0 would flatten the node; an absent colour key gives 0, the fourth
         // component included.
         ExpectVector(n.GetScale(), 2, 1, 1);
         const XVector4f& c = n.GetColour();
         EXPECT_EQ(Bits(c.x), Bits(0.5f));
         EXPECT_EQ(Bits(c.y), Bits(0.0f));
         EXPECT_EQ(Bits(c.w), Bits(0.0f));
     }},
    {"origin, depth and angle of any number kind",
     R"({"m_Origin": {"x": 3, "z": 1.5}, "m_ZPos": 2, "m_Angle": 4.5e1, "m_FinalPos": {"y": "7"}})", true,
     [](const WS_SGNodeBase& n)
     {
         // Integers and exponent forms are both taken as floats, so 2 gives 2.0 and 4.5e1 gives
         // 45. The text "7" is no number and gives 0.
         ExpectVector(n.GetOrigin(), 3, 0, 1.5f);
         EXPECT_EQ(Bits(n.GetZPos()), Bits(2.0f));
         EXPECT_EQ(Bits(n.GetAngle()), Bits(45.0f));
         ExpectVector(n.GetFinalPos(), 0, 0, 0);
     }},
    {"x = 1e30", R"({"m_Translation": {"x": 1e30, "y": -2}})", true,
     [](const WS_SGNodeBase& n) { ExpectVector(n.GetTranslation(), 1e30f, -2, 0); }},
    {"beyond a float", R"({"m_Translation": {"x": 1e300, "y": -1e300}})", true,
     [](const WS_SGNodeBase& n)
     {
         // 1e300 fits a double but not a float, so it becomes an infinity that keeps its sign.
         EXPECT_TRUE(std::isinf(n.GetTranslation().x) && n.GetTranslation().x > 0);
         EXPECT_TRUE(std::isinf(n.GetTranslation().y) && n.GetTranslation().y < 0);
     }},
    {"the member missing", nullptr, false, [](const WS_SGNodeBase&) {}},
    {"the member null", "null", false, [](const WS_SGNodeBase&) {}},
};

class NodeJson : public WorldNodes
{
};
} // namespace

TEST_F(NodeJson, EachDocumentGivesTheFieldsItHolds)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        std::string text = R"({"WSIDBase": {"m_ID": 131989505})";
        // The priority 7 row, for example, adds a second member "WS_SGNodeBase" holding
        // {"m_RenderPriority": 7} next to the id.
        if (row.block != nullptr)
            text += std::string(R"(, "WS_SGNodeBase": )") + row.block;
        text += "}";
        bool answer = false;
        auto* node = Read<WS_SGNodeBase>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, text, &answer);
        ASSERT_NE(node, nullptr);
        // The branch answers for its class member; the base part's own answer is the row's.
        const rapidjson::Document doc = Parse(text);
        // The qualified name bypasses virtual dispatch, so the base's code runs even though the
        // node is a branch.
        EXPECT_EQ(node->WS_SGNodeBase::SerialiseIn(doc), row.answer);
        row.check(*node);
        // The rows all carry the same m_ID, so this node leaves the graph before the next row
        // makes its own.
        World().DeleteNode(*node->GetID());
    }
}

TEST_F(NodeJson, WhatIsWrittenReadsBackAsTheSameNode)
{
    auto* node = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    node->SetName("ledge");
    node->SetResID(XID(3002, 1001));
    node->SetRenderPriority(7, false);
    node->SetTier(4294967295u);
    node->SetActive(false);
    node->SetInvisible(true);
    node->SetBakeable(true);
    node->SetAllowVehicleSpawns(true);
    node->SetClickable(false);
    // Values such as 10.7 and 0.1 have no exact binary form, so the text comparison below also
    // fails if the writer drops digits that matter.
    node->SetTranslation(XVector3f{10.7f, -3.2f, 1e30f});
    node->SetOrigin({0.1f, 0.2f, 0.3f});
    node->SetAngle(-12.5f);
    node->SetZPos(3.25f);
    node->SetColour(0.1f, 0.2f, 0.3f, 0.4f);
    node->SetWidth(17.3f);
    node->SetResourceCount(2);
    node->SetResourceFilename(0, "hill");
    node->SetResourceFilename(1, "cliff");
    node->__ED_Update(0, true, WS_SGNodeBase().GetGlobalMatrix(), 12.5f);

    const std::string written = Write(*node);
    const XID id = *node->GetID();
    auto* back = ReadBack<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, node);
    // Comparing the texts covers whatever the writer puts out, but a member it left out would go
    // unnoticed; the checks after this look at the node itself.
    EXPECT_EQ(Write(*back), written);
    EXPECT_EQ(*back->GetID(), id);
    EXPECT_EQ(back->GetResourceCount(), 2u);
    EXPECT_STREQ(back->GetResource(1).m_Filename, "cliff");
}

TEST_F(NodeJson, ANodeWithoutANameIsWrittenAsNONE)
{
    auto* node = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
    node->SetName("");
    EXPECT_EQ(node->GetName(), nullptr);
    auto* back = ReadBack<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, node);
    // A nameless node does not survive the round trip as nameless: it comes back with the text
    // "NONE", which differs from the "NoName" of a missing member.
    EXPECT_STREQ(back->GetName(), "NONE");
}

TEST_F(NodeJson, AWriteIntoAValueThatHoldsNoMembersFailsAndSaysSo)
{
    auto* node = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, 9);
    node->SetName("gap");
    DiagnosticLog log;
    // A plain integer cannot take named members, which is what makes the write fail.
    Json::Value number(5);
    EXPECT_FALSE(node->SerialiseOut(number));
    // The base reports, and the class once more.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Problem Saving out [gap][9]", "Problem Saving out [gap][9]"}));
    EXPECT_EQ(number.asInt(), 5);
}

TEST_F(NodeJson, ParentLinksThatLoopLeaveOneNodeARootAndWalksEnd)
{
    // A names B and B names A; C names itself; D names an index no node holds.
    const uint16_t branch = g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH;
    const auto doc = [branch](int index, int parent)
    {
        return R"({"WSIDBase": {"m_ID": )" + std::to_string(branch * 65536 + index) +
               R"(}, "WS_SGNodeBase": {"ParentID": )" + std::to_string(branch * 65536 + parent) +
               R"(}, "WS_SGNodeBranch": {}})";
    };
    // Indexed by node index, so entry 0 is only a filler: 1 names 2, 2 names 1, 3 names 3, and 4
    // names 40.
    const int parents[] = {0, 2, 1, 3, 40};
    for (int index = 1; index <= 4; ++index)
    {
        auto* node = Make<WS_SGNodeBase>(branch, static_cast<uint16_t>(index));
        const rapidjson::Document json = Parse(doc(index, parents[index]));
        ASSERT_TRUE(node->SerialiseIn(json));
    }
    // The reader's linking step: in index order, each stored parent with a type and an index.
    for (uint32_t index = 1; index <= 4; ++index)
    {
        WS_SGNodeBase* node = World().GetNode(index);
        const XID parent = node->GetParentID();
        // Linking waits until all four nodes exist, because node 1 names node 2 before that one is
        // made. Node 1 goes under 2 first, so 2 under 1 is then refused. Index 40 finds no node,
        // and SetParent gets null.
        if (parent.GetType() != 0 && parent.GetIndex() != 0)
            node->SetParent(World().GetNode(parent.GetIndex()), true);
    }

    WS_SGNodeBase* a = World().GetNode(1);
    WS_SGNodeBase* b = World().GetNode(2);
    EXPECT_EQ(a->GetParent(), b);
    EXPECT_EQ(a->GetParentID(), *b->GetID());
    EXPECT_EQ(b->GetParent(), nullptr) << "b would be its own grandparent";
    // A refused link also clears the stored parent id, so the loop is not written out again.
    EXPECT_EQ(b->GetParentID().GetFull(), 0u);
    EXPECT_EQ(World().GetNode(3)->GetParent(), nullptr);
    EXPECT_EQ(World().GetNode(3)->GetParentID().GetFull(), 0u);
    EXPECT_EQ(World().GetNode(4)->GetParent(), nullptr);
    EXPECT_EQ(World().GetNode(4)->GetParentID().GetFull(), 0u);

    // Static, so the lambda can count without a capture; the reset below is needed because the
    // value outlives a run of the test.
    static int visits;
    visits = 0;
    EXPECT_TRUE(WS_Utility::RLGExecuteOnWorldSceneGraphIf(
        branch, [](WS_SGNodeBase*) { ++visits; }, [](WS_SGNodeBase*) { return true; }));
    // Four visits for four nodes: the walk ends, and node 1 is still reached through its parent,
    // node 2.
    EXPECT_EQ(visits, 4);
}
