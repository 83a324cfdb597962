// Prefab nodes over a small table of prefab resources: the header, the class member, the
// priorities a prefab hands its content, prefabs placed inside themselves however the cycle is
// made, the centring of the content and the random prefab's choice.
#include <gtest/gtest.h>

#include "../DiagnosticLog.h"
#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_PrefabLoadChain.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XMath/XMatrix4.h"

using namespace PrefabTest;
using NodeTest::Bits;

namespace
{
// Adds the two smallest documents the tests build on, a prefab with nothing but a root and a
// prefab wrapped around another, from which they make chains, cycles and trees.
class PrefabNode : public PrefabNodes
{
protected:
    // A prefab holding one root.
    XID PlainPrefab(uint16_t kind, uint16_t index, const std::string& header = "")
    {
        // An empty header text leaves the "prefab" member to the defaults, which the headerless
        // test relies on.
        return AddPrefab(kind, index, Document({Entry(kRoot, 1, "WS_SGNodeRoot")}, header));
    }
    // A prefab holding a root and a prefab node naming inner.
    XID PrefabAround(uint16_t index, XID inner)
    {
        // The inner prefab is named by id alone and need not exist yet. That lets a test close a
        // cycle, or build a chain from either end.
        return AddPrefab(kLand, index,
                         Document({Entry(kRoot, 1, "WS_SGNodeRoot"), PrefabEntry(kPrefab, 2, inner)}));
    }
    XMatrix4f Identity()
    {
        XMatrix4f m;
        XMatrix4::SetIdentity(m);
        return m;
    }
};
} // namespace

TEST_F(PrefabNode, AHeaderlessPrefabLoadsWithTheDefaults)
{
    const XID id = PlainPrefab(kLand, 7);
    // Index 5 differs from the resource's 7 so that the name checked below, "Land[5]", shows its
    // number to be the node's while its word comes from the resource's kind.
    auto* node = Make<WS_SGNodePrefab>(kPrefab, 5);
    ASSERT_TRUE(node->LoadLocal(id));
    EXPECT_STREQ(node->GetTitle().GetText(), "Skurls Q.Y.V World Editor Prefab File");
    EXPECT_EQ(Bits(node->GetVersion()), Bits(1.0f));
    EXPECT_STREQ(node->GetDescription().GetText(), ".");
    // The default type is the plain prefab's, not the resource's own kind, which is kLand here.
    EXPECT_EQ(node->GetPrefabType(), kPrefab);
    EXPECT_EQ(node->GetThemeID().GetFull(), 0u);
    EXPECT_STREQ(node->GetName(), "Land[5]");
    EXPECT_EQ(node->GetResID().GetFull(), id.GetFull());
    EXPECT_NE(node->GetLocalSceneGraph()->GetNode(1), nullptr);

    // The world system's load answers the same, with its name.
    WS_SceneGraph graph;
    WS_PrefabHeader header;
    // Loads into a graph that belongs to no node, so the name in the header is the general
    // "Prefab" and not one built from a node's index.
    ASSERT_TRUE(WS_System::GetInstance()->LoadPrefab(id, &graph, &header, nullptr, nullptr));
    EXPECT_STREQ(header.m_Name.GetText(), "Prefab");
    EXPECT_EQ(header.m_Type, kPrefab);
    EXPECT_STREQ(header.m_Title.GetText(), "Skurls Q.Y.V World Editor Prefab File");
}

TEST_F(PrefabNode, TheHeaderIsReadAndWrongKindsGiveZeroOrEmpty)
{
    // Title, version and type have the right kinds and are taken as they are. The description is a
    // number and the theme id a string, so they come out empty and 0.
    const XID id = PlainPrefab(kLand, 7,
                               R"({"title": "Hill", "version": 2.5, "description": 4, "type": 3012, "themeID": "x"})");
    auto* node = Make<WS_SGNodePrefab>(kPrefab);
    ASSERT_TRUE(node->LoadLocal(id));
    EXPECT_STREQ(node->GetTitle().GetText(), "Hill");
    EXPECT_EQ(Bits(node->GetVersion()), Bits(2.5f));
    // A wrong kind is not the same as a missing member: without a header the description is ".",
    // here it is empty.
    EXPECT_STREQ(node->GetDescription().GetText(), "");
    EXPECT_EQ(node->GetPrefabType(), kConglomerate);
    EXPECT_EQ(node->GetThemeID().GetFull(), 0u);
}

TEST_F(PrefabNode, LoadLocalRefusesWhatItCannotHave)
{
    auto* node = Make<WS_SGNodePrefab>(kPrefab);
    // Four refusals on one node: an id with index 0, an id with type 0, a well-formed id no
    // resource was added for, and a resource whose JSON breaks off after its first key.
    EXPECT_FALSE(node->LoadLocal(XID(kLand, 0)));
    EXPECT_FALSE(node->LoadLocal(XID(0, 4)));
    EXPECT_FALSE(node->LoadLocal(XID(kLand, 99))) << "no such resource";
    const XID broken = AddPrefab(kLand, 8, "{\"scenegraph\": ");
    EXPECT_FALSE(node->LoadLocal(broken));
}

TEST_F(PrefabNode, OnlyTheLiteralTrueMakesAPrefabUnique)
{
    const XID id = PlainPrefab(kLand, 7);
    struct Case
    {
        const char* member;
        bool unique;
    };
    // The number 1 is not taken for true, and an empty class member is enough for the read to
    // succeed with the flag off.
    for (const Case& c : {Case{R"({"m_bUnique": true})", true}, Case{R"({"m_bUnique": 1})", false},
                          Case{R"({})", false}})
    {
        World().Initialise();
        // Spelled out by hand to control the "WS_SGNodePrefab" member, the only part that changes
        // between the cases.
        const std::string entry = "{\"WSIDBase\": {\"m_ID\": " + std::to_string(XID(kPrefab, 3).GetFull()) +
                                  "}, \"WS_SGNodeBase\": {\"m_ResID\": " + std::to_string(id.GetFull()) +
                                  "}, \"WS_SGNodePrefab\": " + c.member + "}";
        ASSERT_TRUE(ReadWorld(Document({entry})));
        auto* node = dynamic_cast<WS_SGNodePrefab*>(World().GetNode(3));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->IsUnique(), c.unique) << c.member;
    }
}

TEST_F(PrefabNode, AReadWithoutItsClassMemberFails)
{
    const XID id = PlainPrefab(kLand, 7);
    // The same entry as in the test above but without "WS_SGNodePrefab". An empty object there was
    // accepted, so it is the missing member that fails the read.
    const std::string entry = "{\"WSIDBase\": {\"m_ID\": " + std::to_string(XID(kPrefab, 3).GetFull()) +
                              "}, \"WS_SGNodeBase\": {\"m_ResID\": " + std::to_string(id.GetFull()) + "}}";
    EXPECT_FALSE(ReadWorld(Document({entry})));
}

TEST_F(PrefabNode, OnlyAConglomerateKeepsThePrioritiesOfItsPieces)
{
    // One piece lies below the placing node's 12 and one above, so neither a minimum nor a maximum
    // of the two priorities could give the results expected below.
    const std::vector<std::string> pieces = {
        Entry(kRoot, 1, "WS_SGNodeRoot", "{}", "\"m_RenderPriority\": 5"),
        Entry(kRoot, 2, "WS_SGNodeRoot", "{}", "\"m_RenderPriority\": 15")};
    const XID plain = AddPrefab(kLand, 1, Document(pieces));
    // Both the resource's kind and the header's type say conglomerate, so this test does not tell
    // which of the two decides.
    const XID conglomerate = AddPrefab(kConglomerate, 2, Document(pieces, R"({"type": 3012})"));
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kPrefab, 1, plain, "\"m_RenderPriority\": 12"),
                                    PrefabEntry(kPrefab, 2, conglomerate, "\"m_RenderPriority\": 12")})));
    const WS_SceneGraph* a = dynamic_cast<WS_SGNodePrefab*>(World().GetNode(1))->GetLocalSceneGraph();
    const WS_SceneGraph* b = dynamic_cast<WS_SGNodePrefab*>(World().GetNode(2))->GetLocalSceneGraph();
    // In the plain prefab 5 and 15 both become 12; in the conglomerate they stay as written,
    // although its node has priority 12 too.
    EXPECT_EQ(a->GetNode(1)->GetRenderPriority(), 12u);
    EXPECT_EQ(a->GetNode(2)->GetRenderPriority(), 12u);
    EXPECT_EQ(b->GetNode(1)->GetRenderPriority(), 5u);
    EXPECT_EQ(b->GetNode(2)->GetRenderPriority(), 15u);
}

// However a prefab comes to contain itself, the load ends, fails and names the chain innermost
// first on a failure list.
TEST_F(PrefabNode, APrefabInsideItselfFailsHoweverTheCycleIsMade)
{
    // A places A.
    const XID a(kLand, 1);
    // The prefab gets index 1 on kLand, which is the very id it is given to place.
    PrefabAround(1, a);
    EXPECT_FALSE(ReadWorld(Document({PrefabEntry(kPrefab, 1, a)})));

    // B places C places B.
    const XID b(kLand, 2), c(kLand, 3);
    // Prefab 2 names prefab 3 before that is added; the ids are looked up when the load runs.
    PrefabAround(2, c);
    PrefabAround(3, b);
    World().Initialise();
    EXPECT_FALSE(ReadWorld(Document({PrefabEntry(kPrefab, 1, b)})));
    WS_SceneGraph graph;
    std::vector<XID> failed;
    EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(b, &graph, nullptr, nullptr, &failed));
    // Read from the inside out: the second b is the one refused, c failed because of it, and the
    // outer b because of c.
    EXPECT_EQ(failed, (std::vector<XID>{b, c, b}));

    // Twenty distinct prefabs nested in a line: deeper than the limit.
    for (uint16_t i = 20; i >= 1; --i)
        PrefabAround(static_cast<uint16_t>(100 + i), XID(kLand, static_cast<uint16_t>(100 + i + 1)));
    // Ends the line: 101 places 102 and so on up to 120, which places this one. Nothing repeats,
    // so depth alone can stop the load.
    PlainPrefab(kLand, 121);
    World().Initialise();
    EXPECT_FALSE(ReadWorld(Document({PrefabEntry(kPrefab, 1, XID(kLand, 101))})));
    failed.clear();
    EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(XID(kLand, 101), &graph, nullptr, nullptr, &failed));
    // One entry for the prefab refused and one for each of the kMaxDepth loads around it.
    ASSERT_EQ(failed.size(), WS_PrefabLoadChain::kMaxDepth + 1);
    // Prefab 101 is level 1, so level n is prefab 100 + n, and the first one refused is at level
    // kMaxDepth + 1.
    EXPECT_EQ(failed.front(), XID(kLand, 100 + WS_PrefabLoadChain::kMaxDepth + 1));
    EXPECT_EQ(failed.back(), XID(kLand, 101));
    // Sixteen deep loads.
    failed.clear();
    // From 106 to 121 is sixteen prefabs, each inside the one before. The same line that failed
    // from 101 loads from here.
    EXPECT_TRUE(WS_System::GetInstance()->LoadPrefab(XID(kLand, 106), &graph, nullptr, nullptr, &failed));
    EXPECT_TRUE(failed.empty());

    // The editor's direct case: a prefab node inside the prefab it edits loading that prefab.
    auto* node = Make<WS_SGNodePrefab>(kPrefab);
    std::vector<XID> list;
    // Tells the node which prefab it is being edited in and where to list failures. Loading that
    // prefab is refused at once, so the list holds it a single time and no chain.
    node->SetLoadContext(&a, &list);
    EXPECT_FALSE(node->LoadLocal(a));
    EXPECT_EQ(list, (std::vector<XID>{a}));
    // The context points at two locals of this test while the node lives until teardown, so the
    // pointers are taken back as soon as they are not needed.
    node->SetLoadContext(nullptr, nullptr);
    EXPECT_FALSE(node->LoadLocal(b)) << "through its own chain";
    // The node still loads a good prefab after two refusals.
    EXPECT_TRUE(node->LoadLocal(XID(kLand, 121)));
}

TEST_F(PrefabNode, PrefabsThatEachPlaceTheNextTwiceStopAtTheLoadLimit)
{
    // Fifteen levels, each placing the next twice: 65,535 loads without a cycle or a level too deep.
    for (uint16_t i = 1; i <= 15; ++i)
        AddPrefab(kLand, static_cast<uint16_t>(200 + i),
                  Document({Entry(kRoot, 1, "WS_SGNodeRoot"),
                            PrefabEntry(kPrefab, 2, XID(kLand, static_cast<uint16_t>(200 + i + 1))),
                            PrefabEntry(kPrefab, 3, XID(kLand, static_cast<uint16_t>(200 + i + 1)))}));
    PlainPrefab(kLand, 216);
    World().Initialise();
    WS_SceneGraph graph;
    std::vector<XID> failed;
    EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(XID(kLand, 201), &graph, nullptr, nullptr, &failed));
    EXPECT_FALSE(failed.empty());
    // Six levels (63 loads) stay well inside the limit.
    failed.clear();
    EXPECT_TRUE(WS_System::GetInstance()->LoadPrefab(XID(kLand, 210), &graph, nullptr, nullptr, &failed));
    EXPECT_TRUE(failed.empty());
}

// Each prefab node read reaches the loading screen's hook once, so the hook counts the loads.
uint32_t s_prefabReads = 0;
// The hook is a plain function without an argument, so the count lives outside the fixture and has
// to be set to zero before each read that is measured.
void CountPrefabRead()
{
    ++s_prefabReads;
}

// A world of three top-level prefabs, each a tree of 1,023 loads (ten levels, each placing the
// next twice): the three share one read's budget, so the read stops at the limit instead of
// making 3,069 loads, says why, and leaves no part of the world behind.
TEST_F(PrefabNode, TopLevelPrefabsOfOneWorldShareOneLoadBudget)
{
    // Prefabs 301 to 309 double and 310 is the leaf, ten levels in all: 1 + 2 + 4 and so on up to
    // 512 makes 1,023.
    for (uint16_t i = 1; i <= 9; ++i)
        AddPrefab(kLand, static_cast<uint16_t>(300 + i),
                  Document({Entry(kRoot, 1, "WS_SGNodeRoot"),
                            PrefabEntry(kPrefab, 2, XID(kLand, static_cast<uint16_t>(300 + i + 1))),
                            PrefabEntry(kPrefab, 3, XID(kLand, static_cast<uint16_t>(300 + i + 1)))}));
    PlainPrefab(kLand, 310);
    const std::string world = Document({Entry(kRoot, 1, "WS_SGNodeRoot"), PrefabEntry(kPrefab, 2, XID(kLand, 301)),
                                        PrefabEntry(kPrefab, 3, XID(kLand, 301)),
                                        PrefabEntry(kPrefab, 4, XID(kLand, 301))});
    WS_System* system = WS_System::GetInstance();
    system->SetLoadingHook(&CountPrefabRead);
    s_prefabReads = 0;
    // One tree first, to show that the tree itself is sound and that the hook's count matches the
    // arithmetic. The failure further down is then due to the sum of the three.
    ASSERT_TRUE(ReadWorld(Document({Entry(kRoot, 1, "WS_SGNodeRoot"), PrefabEntry(kPrefab, 2, XID(kLand, 301))})));
    EXPECT_EQ(s_prefabReads, 1023u) << "one tree alone is within the budget";

    // Made after the read that fits, so that the messages searched below come from the refused
    // one.
    DiagnosticLog log;
    s_prefabReads = 0;
    EXPECT_FALSE(ReadWorld(world));
    // The system outlives the test, so the hook is taken off before the results are looked at.
    system->SetLoadingHook(nullptr);
    // The hook sees every prefab node read: each of the budget's loads, then the one refused.
    EXPECT_EQ(s_prefabReads, WS_PrefabLoadChain::kMaxLoads + 1) << "nodes read before the read gave up";
    EXPECT_EQ(World().GetRootNode(), nullptr) << "nothing of the world is kept";
    EXPECT_LE(World().GetUID().GetOptimizedLoopMax(), 1u) << "no id in use but the reserved one";
    bool said = false;
    // The message has to be logged as an error; the same words at another level would not count.
    for (const DiagnosticLog::Entry& entry : log.Entries())
        said = said || (entry.error && entry.text.find("Too many prefab loads") != std::string::npos);
    EXPECT_TRUE(said);
}

TEST_F(PrefabNode, TheContentIsCentredOnTheNode)
{
    // One piece spanning (100, 50) to (300, -50).
    // The prefab's root is moved to its origin when it loads: an inactive one takes no part.
    const XID id = AddPrefab(kLand, 1,
                             Document({Entry(kRoot, 1, "WS_SGNodeRoot", "{}", "\"m_bActive\": false"),
                                       Entry(kPlacement, 2, "WS_SGNodePlacement", "{}",
                                             "\"m_Translation\": {\"x\": 200, \"y\": 0, \"z\": 0}, "
                                             "\"m_Bounds\": {\"Left\": -100, \"Top\": 50, \"Right\": 100, "
                                             "\"Bottom\": -50}")}));
    auto* node = Make<WS_SGNodePrefab>(kPrefab);
    ASSERT_TRUE(node->LoadLocal(id));
    // The bounds, the centring matrix and the final positions read below are worked out by this
    // update, not by the load.
    node->__ED_Update(0, true, Identity(), 0.0f);
    const XRect_T<float>& content = node->GetContentBounds();
    EXPECT_EQ(Bits(content.left), Bits(100.0f));
    EXPECT_EQ(Bits(content.top), Bits(50.0f));
    EXPECT_EQ(Bits(content.right), Bits(300.0f));
    EXPECT_EQ(Bits(content.bottom), Bits(-50.0f));
    // The node's own bounds keep the size of the content but lie about the node: 200 wide, so -100
    // to 100.
    EXPECT_EQ(Bits(node->GetBounds().left), Bits(-100.0f));
    EXPECT_EQ(Bits(node->GetBounds().top), Bits(50.0f));
    EXPECT_EQ(Bits(node->GetBounds().right), Bits(100.0f));
    EXPECT_EQ(Bits(node->GetBounds().bottom), Bits(-50.0f));
    // The content's middle is (100 + 300) / 2 = 200, so it is shifted by -200. The translation
    // sits in the matrix's last row.
    EXPECT_EQ(Bits(node->GetCentringMatrix().m[3][0]), Bits(-200.0f));
    const WS_SGNodeBase* piece = node->GetLocalSceneGraph()->GetNode(2);
    // The piece's own 200 and the shift of -200 cancel out, which puts it exactly on the node.
    EXPECT_EQ(Bits(piece->GetFinalPos().x), Bits(0.0f));
    EXPECT_EQ(Bits(piece->GetFinalPos().y), Bits(0.0f));
    // This rectangle is read differently from GetBounds: right holds the width, 300 - 100 = 200,
    // and bottom the height, 50 - (-50) = 100.
    const XRect_T<float> bounds = node->GetBoundsRect();
    EXPECT_EQ(Bits(bounds.right), Bits(200.0f)) << "the width";
    EXPECT_EQ(Bits(bounds.bottom), Bits(100.0f)) << "the height";

    // Moved, the content follows the node.
    node->SetTranslation(1000.0f, 500.0f);
    // Moving the node does not move the content by itself; the next update carries it along.
    node->__ED_Update(0, true, Identity(), 0.0f);
    EXPECT_EQ(Bits(piece->GetFinalPos().x), Bits(1000.0f));
    EXPECT_EQ(Bits(piece->GetFinalPos().y), Bits(500.0f));
}

TEST_F(PrefabNode, ACopyHoldsItsOwnContent)
{
    const XID id = AddPrefab(kLand, 1, Document({Entry(kRoot, 1, "WS_SGNodeRoot"), Entry(kRoot, 2, "WS_SGNodeRoot")}, R"({"title": "T"})"));
    auto* node = Make<WS_SGNodePrefab>(kPrefab);
    ASSERT_TRUE(node->LoadLocal(id));
    WS_SGNodePrefab* copy = node->Clone();
    ASSERT_NE(copy, nullptr);
    // The original goes before the copy is looked at, so a copy that shared its content or title
    // would have nothing left to show.
    World().DeleteNode(*node->GetID());
    EXPECT_STREQ(copy->GetTitle().GetText(), "T");
    // Both roots of the document, counted in the copy's own graph.
    EXPECT_EQ(copy->GetLocalSceneGraph()->GetUID().GetUsedCount(), 2u);
    // The clone is outside the world graph and belongs to the test.
    delete copy;
}

namespace
{
// A random group: one random node per context (0 and 1), each with two candidate prefabs whose
// content differs in size.
class RandomPrefab : public PrefabNode
{
protected:
    void SetUp() override
    {
        PrefabNode::SetUp();
        for (uint16_t i = 1; i <= 4; ++i)
        {
            // Half sizes 10, 20, 30 and 40 make squares of 20, 40, 60 and 80, so a width is enough
            // to tell which candidate is shown.
            const std::string half = std::to_string(10 * i);
            AddPrefab(kLand, i,
                      Document({Entry(kTexture, 1, "WS_SGNodeTexture", "{}",
                                      "\"m_Bounds\": {\"Left\": -" + half + ", \"Top\": " + half + ", \"Right\": " +
                                          half + ", \"Bottom\": -" + half + "}")}));
        }
        // Nodes 2 and 5 hang under the root, one for context 0 and one for context 1. Land prefabs
        // 1 and 2 are the candidates of the first, 3 and 4 those of the second.
        m_group = AddPrefab(kRandomGroup, 10,
                            Document({Entry(kRoot, 1, "WS_SGNodeRoot"),
                                      Entry(kRandom, 2, "WS_SGNodeRandom", R"({"m_uWorldContextId": 0})", Parent(kRoot, 1)),
                                      PrefabEntry(kPrefab, 3, XID(kLand, 1), Parent(kRandom, 2)),
                                      PrefabEntry(kPrefab, 4, XID(kLand, 2), Parent(kRandom, 2)),
                                      Entry(kRandom, 5, "WS_SGNodeRandom", R"({"m_uWorldContextId": 1})", Parent(kRoot, 1)),
                                      PrefabEntry(kPrefab, 6, XID(kLand, 3), Parent(kRandom, 5)),
                                      PrefabEntry(kPrefab, 7, XID(kLand, 4), Parent(kRandom, 5))}));
    }
    // Makes a new group node on each call and loads it with a log running, so that any message
    // during the load fails the test even when the load answers true.
    WS_SGNodePrefabRandom* Group()
    {
        auto* node = Make<WS_SGNodePrefabRandom>(kPrefabRandom);
        DiagnosticLog log;
        EXPECT_TRUE(node->LoadLocal(m_group));
        for (const std::string& t : log.Texts())
            ADD_FAILURE() << t;
        return node;
    }
    XID m_group;
};
} // namespace

TEST_F(RandomPrefab, EachContextResolvesAmongItsOwnCandidates)
{
    struct Case
    {
        uint32_t context;
        uint32_t first, second;
    };
    for (const Case& c : {Case{0, XID(kLand, 1).GetFull(), XID(kLand, 2).GetFull()},
                          Case{1, XID(kLand, 3).GetFull(), XID(kLand, 4).GetFull()}})
    {
        SetWorldContext(c.context);
        // A fixed seed makes the shuffle the same from run to run. The checks still accept either
        // candidate first, so they do not depend on the generator's sequence.
        WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(7);
        WS_SGNodePrefabRandom* group = Group();
        EXPECT_TRUE(group->DebugIsStatusOk());
        EXPECT_EQ(group->GetCurrentlyActiveNode(), nullptr);
        // Loading alone picks nothing. The first ResolveRandom fills the list of candidates, two
        // for either context, and shows one of them.
        EXPECT_EQ(group->GetRandomResourceCount(), 0u) << "nothing shuffled yet";
        ASSERT_TRUE(group->ResolveRandom());
        EXPECT_EQ(group->GetRandomResourceCount(), 2u);
        const uint32_t shown = group->GetActiveNodeID();
        EXPECT_TRUE(shown == c.first || shown == c.second) << c.context;
        ASSERT_TRUE(group->ResolveRandom());
        // With two candidates, moving on has to show the other one.
        EXPECT_NE(group->GetActiveNodeID(), shown) << "the next candidate";
        WS_SGNodeBase* active = group->GetCurrentlyActiveNode();
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(active->isActive());
        EXPECT_FALSE(active->IsInvisible());
        // The group takes its width from the candidate shown, and as the sizes differ, a width
        // left over from the one before would be noticed.
        EXPECT_EQ(Bits(group->GetWidth()), Bits(active->GetWidth()));
    }
    // The group has random nodes for contexts 0 and 1 but none for 5. It still loads, but it
    // reports itself not ok and has nothing to choose from.
    SetWorldContext(5);
    WS_SGNodePrefabRandom* group = Group();
    EXPECT_FALSE(group->DebugIsStatusOk());
    EXPECT_FALSE(group->ResolveRandom());
    EXPECT_EQ(group->FindRandomBranchNode({1.0f, 0.0f}), nullptr);
    EXPECT_EQ(group->GetRandomResourceCount(), 0u);
}

TEST_F(RandomPrefab, MaxSizeShrinksTexturesKeepingTheirProportions)
{
    struct Case
    {
        float width, height;
        float newWidth, newHeight;
    };
    // The limit is 100 by 50. At 100 x 200 the height decides: 50 / 200 = 0.25 gives 25 x 50. At
    // 300 x 100 the width does: 100 / 300 gives a height of about 33.3. At 80 x 40 both sides fit,
    // and the texture is not enlarged.
    for (const Case& c : {Case{100, 200, 25, 50}, Case{300, 100, 100, 100.0f * 100.0f / 300.0f},
                          Case{80, 40, 80, 40}})
    {
        SetWorldContext(0);
        WS_SGNodePrefabRandom* group = Group();
        ASSERT_TRUE(group->ResolveRandom());
        std::vector<WS_SGNodeTexture*> textures;
        WS_Utility::ExecuteOnNodesType<WS_SGNodeTexture>(group->GetActiveRandomNode(),
                                                         [&](WS_SGNodeTexture* t) { textures.push_back(t); });
        // Without a texture the loops below would check nothing and the test would pass.
        ASSERT_FALSE(textures.empty());
        for (WS_SGNodeTexture* t : textures)
        {
            // Overrides the square from the fixture, so the case does not depend on which
            // candidate was chosen.
            t->SetWidth(c.width);
            t->SetHeight(c.height);
        }
        group->SetMaxSize(100.0f, 50.0f);
        for (WS_SGNodeTexture* t : textures)
        {
            EXPECT_FLOAT_EQ(t->GetWidth(), c.newWidth) << c.width << " x " << c.height;
            EXPECT_FLOAT_EQ(t->GetHeight(), c.newHeight) << c.width << " x " << c.height;
        }
    }
}

// A candidate not shown takes no part in the world: buildings in its content are not registered.
TEST_F(RandomPrefab, OnlyTheShownCandidatesBuildingsAreRegistered)
{
    const XID tower = AddPrefab(kBuildingKind, 1, Document({Entry(kRoot, 1, "WS_SGNodeRoot")}));
    const XID withTower = AddPrefab(kLand, 20, Document({PrefabEntry(kBuilding, 1, tower)}));
    // All three candidates hold the same tower, so the count is one whichever is shown, and would
    // be three if hidden ones took part.
    const XID group = AddPrefab(kRandomGroup, 11,
                                Document({Entry(kRandom, 1, "WS_SGNodeRandom", R"({"m_uWorldContextId": 0})"),
                                          PrefabEntry(kPrefab, 2, withTower, Parent(kRandom, 1)),
                                          PrefabEntry(kPrefab, 3, withTower, Parent(kRandom, 1)),
                                          PrefabEntry(kPrefab, 4, withTower, Parent(kRandom, 1))}));
    SetWorldContext(0);
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kPrefabRandom, 1, group)})));
    auto* node = dynamic_cast<WS_SGNodePrefabRandom*>(World().GetNode(1));
    ASSERT_NE(node, nullptr);
    // Makes the choice before the world is updated and registered, so that one candidate is shown
    // by then.
    ASSERT_TRUE(node->ResolveRandom());
    int context = 0;
    World().UpdateEditor(&context, true, Identity(), 0.0f);
    std::vector<uint8_t> indices;
    World().RegisterBuildings(&indices);
    EXPECT_EQ(indices.size(), 1u);
}
