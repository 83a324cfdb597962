// Who deletes what in the scene graph: parents deleted before their children and the reverse, a
// node listed but never filed, a node taken out of a graph that then goes, copies of graphs that
// outlive their source or find the table full, a chain as deep as the table, reading again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "XMath/XMatrix4.h"

using namespace NodeTest;

namespace
{
constexpr uint16_t kRoot = 2001;

uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

std::string Entry(uint32_t j, uint32_t index, uint32_t parentIndex)
{
    return "\"Node_[" + std::to_string(j) + "]\": {\"WSIDBase\": {\"m_ID\": " + std::to_string(Id(kRoot, index)) +
           "}, \"WS_SGNodeBase\": {\"ParentID\": " + std::to_string(parentIndex == 0 ? 0 : Id(kRoot, parentIndex)) +
           ", \"m_bInvisible\": false}, \"WS_SGNodeRoot\": {\"nothing_here_yet\": 0}}";
}

XMatrix4f Identity()
{
    XMatrix4f m;
    XMatrix4::SetIdentity(m);
    return m;
}

class SceneGraphOwnership : public WorldNodes
{
protected:
    WS_SGNodeBase* Node(uint16_t index, const WS_SGNodeBase* parent = nullptr)
    {
        const XID parentID = parent != nullptr ? *parent->GetID() : XID();
        WS_SGNodeBase* node = World().CreateNode(kRoot, index, parent != nullptr ? &parentID : nullptr, true, true);
        EXPECT_NE(node, nullptr);
        return node;
    }
    // The nodes reached through the render lists; each must still be in the table.
    uint32_t ListedNodes(const WS_SceneGraph& graph)
    {
        uint32_t count = 0;
        for (uint32_t b = 0; b < WS_SceneGraph::kBucketCount; ++b)
            for (const WS_SGNodeBase* n = graph.GetBucketHead(b); n != nullptr; n = n->GetRenderListNext())
            {
                EXPECT_EQ(graph.GetNode(n->GetID()->GetIndex()), n);
                ++count;
            }
        return count;
    }
};
} // namespace

TEST_F(SceneGraphOwnership, ParentsDeletedBeforeOrAfterTheirChildrenLeaveTheTableTheListsAndThePoolAgreeing)
{
    for (const bool parentFirst : {true, false})
    {
        SCOPED_TRACE(parentFirst);
        WS_SGNodeBase* top = Node(3);
        WS_SGNodeBase* mid = Node(8, top);
        Node(2, mid);
        Node(9, top);
        if (parentFirst)
        {
            ASSERT_TRUE(World().DeleteNode(XID(kRoot, 3)));
        }
        else
        {
            for (const uint16_t index : {2, 8, 9, 3})
                ASSERT_TRUE(World().DeleteNode(XID(kRoot, index))) << index;
        }
        EXPECT_EQ(World().GetUID().GetUsedCount(), 0u);
        EXPECT_EQ(ListedNodes(World()), 0u);
        for (const uint16_t index : {2, 3, 8, 9})
            EXPECT_EQ(World().GetNode(index), nullptr);
        World().Render();
    }
}

TEST_F(SceneGraphOwnership, ANodeMadeOutsideTheTableButInAListLeavesTheListWhenItGoes)
{
    // Made by type and linked to list 10 without being filed in the table: deleting it must not
    // leave the list pointing at it.
    WS_SGNodeBase* kept = Node(1);
    WS_SGNodeBase* loose = World().CreateNode(kRoot, 0, nullptr, false, true);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(World().GetBucketHead(10), loose);
    delete loose;
    EXPECT_EQ(World().GetBucketHead(10), kept);
    EXPECT_EQ(kept->GetRenderListPrevious(), nullptr);
    World().Render();
}

TEST_F(SceneGraphOwnership, ANodeTakenOutOfAGraphOutlivesTheGraph)
{
    // RemoveNode hands the node to the caller; the graph may then go first.
    auto graph = std::make_unique<WS_SceneGraph>();
    graph->Initialise();
    WS_SGNodeBase* node = graph->CreateNode(kRoot, 4, nullptr, true, true);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(graph->RemoveNode(XID(kRoot, 4)));
    EXPECT_EQ(graph->GetNode(4), nullptr);
    EXPECT_EQ(graph->GetBucketHead(10), nullptr);
    graph.reset();
    EXPECT_EQ(node->GetSceneGraph(), nullptr) << "the node names no graph that no longer holds it";
    delete node;
}

TEST_F(SceneGraphOwnership, ACopyOfAGraphOutlivesItsSourceAndItsNodesAreItsOwn)
{
    WS_SGNodeBase* top = Node(5);
    WS_SGNodeBase* child = Node(6, top);
    Node(7, child);
    for (WS_SGNodeBase* n : {child, World().GetNode(7)})
        n->SetParent(n->GetParent(), true);
    std::unique_ptr<WS_SceneGraph> copy(World().Clone());
    ASSERT_NE(copy, nullptr);
    World().Initialise();

    EXPECT_EQ(copy->GetUID().GetUsedCount(), 3u);
    EXPECT_EQ(ListedNodes(*copy), 3u);
    copy->UpdateEditor(nullptr, true, Identity(), 0.0f);
    copy->Render();
    copy->FitBounds();
    // The copy of the child goes with the copy of its parent, and the rest with the graph.
    WS_SGNodeBase* copyTop = copy->GetRootNode();
    ASSERT_NE(copyTop, nullptr);
    ASSERT_NE(copyTop->GetChildList(), nullptr);
    ASSERT_TRUE(copy->DeleteNode(*copyTop->GetChildList()->GetID()));
    EXPECT_EQ(copy->GetUID().GetUsedCount(), 1u);
    copy.reset();

    // A graph never initialised copies as an empty one; a graph assigned to itself stays.
    WS_SceneGraph idle;
    std::unique_ptr<WS_SceneGraph> none(idle.Clone());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetRootNode(), nullptr);
    Node(1);
    World().Assign(World());
    EXPECT_NE(World().GetNode(1), nullptr);
}

TEST_F(SceneGraphOwnership, AFullGraphWithANodeOutsideTheTableCopiesWhatFitsAndDropsTheRest)
{
    // 1,500 filed nodes and one more hanging below node 1 without a slot: its copy finds no
    // index and goes, with nothing freed twice and nothing leaked.
    for (uint16_t i = 1; i <= WS_SceneGraph::kMaxNodes; ++i)
        ASSERT_NE(World().CreateNode(kRoot, i, nullptr, true, false), nullptr);
    const XID first(kRoot, 1);
    WS_SGNodeBase* extra = World().CreateNode(kRoot, 0, &first, false, false);
    ASSERT_EQ(extra, nullptr) << "the pool is full: index 0 finds none";
    WS_SGNodeBase* loose = World().CreateNode(kRoot, 1200, &first, false, false);
    ASSERT_NE(loose, nullptr);
    std::unique_ptr<WS_SceneGraph> copy(World().Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetUID().GetUsedCount(), WS_SceneGraph::kMaxNodes);
    for (uint32_t i = 1; i <= WS_SceneGraph::kMaxNodes; ++i)
        ASSERT_EQ(copy->GetNode(i)->GetID()->GetIndex(), i);
    copy.reset();
    World().Reset();
}

TEST_F(SceneGraphOwnership, AChainAsDeepAsTheTableReadsUpdatesDrawsCopiesAndGoes)
{
    // Node i + 1 below node i, 1,500 deep, entries in reverse order.
    std::string text = "{\"scenegraph\": {\"nodeloop\": 1500";
    for (uint32_t j = 0; j < WS_SceneGraph::kMaxNodes; ++j)
    {
        const uint32_t index = WS_SceneGraph::kMaxNodes - j;
        text += ", " + Entry(j, index, index - 1);
    }
    text += "}}";
    const rapidjson::Document doc = Parse(text);
    ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
    ASSERT_EQ(World().GetUID().GetUsedCount(), WS_SceneGraph::kMaxNodes);
    EXPECT_EQ(World().GetNode(1500)->GetParent(), World().GetNode(1499));
    World().SetBoundsChanged(true);
    World().UpdateEditor(nullptr, true, Identity(), 0.0f);
    World().UpdateRuntime(nullptr, true, Identity(), 0.0f);
    World().Render();
    World().FitBounds();
    std::unique_ptr<WS_SceneGraph> copy(World().Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetUID().GetUsedCount(), WS_SceneGraph::kMaxNodes);
    copy.reset();
    ASSERT_TRUE(World().DeleteNode(XID(kRoot, 1)));
    EXPECT_EQ(World().GetUID().GetUsedCount(), 0u);
}

TEST_F(SceneGraphOwnership, ReadingAgainDeletesWhatTheLastReadMade)
{
    const rapidjson::Document doc = Parse("{\"scenegraph\": {\"nodeloop\": 2, " + Entry(0, 1, 0) + ", " +
                                          Entry(1, 2, 1) + "}}");
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
        EXPECT_EQ(World().GetUID().GetUsedCount(), 2u);
        EXPECT_EQ(ListedNodes(World()), 2u);
        World().Render();
    }
    World().Clear();
    EXPECT_EQ(World().GetUID().GetUsedCount(), 0u);
    EXPECT_EQ(ListedNodes(World()), 0u);
    WS_SceneGraph idle;
    EXPECT_TRUE(idle.Clear()) << "a graph never initialised clears";
}
