// What the node base stands on in the scene graph: the factory, the table and its index bounds,
// the render-priority lists and deletion through the table.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"

using namespace NodeTest;

namespace
{
// Drives one scene graph, reached through World(), and checks that its records of a node agree:
// the table slot, the index pool behind GetUID() and the priority list the node is linked in.
// Nodes enter through CreateNode, or through AddNode with an XID made of type number and index,
// and leave through DeleteNode or Reset. Index 0 is no slot: CreateNode takes it as a request for
// a free index, AddNode refuses it. The highest index accepted is 1500.
class SceneGraphTable : public WorldNodes
{
protected:
    uint16_t Branch() const { return g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH; }
};
} // namespace

TEST_F(SceneGraphTable, TheFactoryMakesTheClassOfATypeNumberUnderAFreeIndex)
{
    WS_SGNodeBase* node = World().CreateNode(Branch(), 0, nullptr, true, true);
    ASSERT_NE(dynamic_cast<WS_SGNodeBranch*>(node), nullptr);
    EXPECT_EQ(*node->GetID(), XID(Branch(), 1));
    EXPECT_EQ(node->GetSceneGraph(), &World());
    EXPECT_EQ(World().GetBucketHead(10), node);

    EXPECT_EQ(World().CreateNode(g_XIDTypeNumbers.WS_TYPE_THEME, 0, nullptr, true, true), nullptr)
        << "no class";
    // An explicit index is a demand, not a hint: index 1 went to the first node, so the call fails
    // instead of picking another or replacing the holder.
    EXPECT_EQ(World().CreateNode(Branch(), 1, nullptr, true, true), nullptr) << "a taken index";
    const XID parent = *node->GetID();
    WS_SGNodeBase* child = World().CreateNode(Branch(), 1500, &parent, true, false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), node);
    EXPECT_EQ(World().CreateNode(Branch(), 1501, nullptr, true, false), nullptr) << "past the table";
}

TEST_F(SceneGraphTable, AddNodeRefusesIndicesTheTableHasNoSlotForAndTakenOnes)
{
    // Lives on the stack, so each AddNode that names it has to be refused; the graph deletes the
    // nodes it holds.
    WS_SGNodeBranch outside;
    EXPECT_FALSE(World().AddNode(&outside, XID(Branch(), 0), false));
    EXPECT_FALSE(World().AddNode(&outside, XID(Branch(), 1501), true));
    // A null node is accepted and leaves slot 3 free, as the next AddNode under 3 shows.
    EXPECT_TRUE(World().AddNode(nullptr, XID(Branch(), 3), false));

    // On the heap because the graph takes it over: DeleteNode below frees it.
    auto* node = new WS_SGNodeBranch;
    ASSERT_TRUE(World().AddNode(node, XID(Branch(), 3), false));
    EXPECT_EQ(World().GetNode(3), node);
    EXPECT_FALSE(World().AddNode(&outside, XID(Branch(), 3), false));
    EXPECT_TRUE(World().DeleteNode(XID(Branch(), 3)));
    EXPECT_FALSE(World().DeleteNode(XID(Branch(), 3))) << "no longer in use";
    EXPECT_FALSE(World().DeleteNode(XID(Branch(), 60000)));
}

TEST_F(SceneGraphTable, UnlinkingTheHeadOfAListMovesTheHeadAndBucketsPastTwentyMeanTwenty)
{
    WS_SGNodeBase* a = World().CreateNode(Branch(), 0, nullptr, true, false);
    WS_SGNodeBase* b = World().CreateNode(Branch(), 0, nullptr, true, false);
    WS_SGNodeBase* c = World().CreateNode(Branch(), 0, nullptr, true, false);
    // Each link goes in at the head, and 25 is clamped to 20, so the list grows a, then b a, then
    // c b a. Linking c a second time must not make it its own neighbour.
    World().LinkToBucket(a, 25);
    World().LinkToBucket(b, 20);
    World().LinkToBucket(c, 20);
    World().LinkToBucket(c, 20);
    EXPECT_EQ(World().GetBucketHead(20), c);
    EXPECT_EQ(c->GetRenderListNext(), b);
    EXPECT_EQ(b->GetRenderListNext(), a);
    World().UnlinkFromBucket(c);
    EXPECT_EQ(World().GetBucketHead(20), b);
    EXPECT_EQ(b->GetRenderListPrevious(), nullptr);
    EXPECT_EQ(c->GetRenderListNext(), nullptr);
    // Here a is the tail, so only its predecessor's next pointer has to be cleared.
    World().UnlinkFromBucket(a);
    EXPECT_EQ(b->GetRenderListNext(), nullptr);
}

TEST_F(SceneGraphTable, ResetDeletesEveryNodeWithItsSubtree)
{
    WS_SGNodeBase* top = World().CreateNode(Branch(), 0, nullptr, true, true);
    const XID id = *top->GetID();
    for (int i = 0; i < 5; ++i)
        World().CreateNode(Branch(), 0, &id, true, true);
    EXPECT_EQ(World().GetUID().GetUsedCount(), 6u);
    World().Reset();
    EXPECT_FALSE(World().GetUID().IsInitialised());
    // The bound is inclusive because slots count from 1; index 0 is asked too and answers null.
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
        ASSERT_EQ(World().GetNode(i), nullptr);
    EXPECT_EQ(World().GetBucketHead(10), nullptr);
    EXPECT_TRUE(World().IsChanged());
}

TEST_F(SceneGraphTable, AnIndexAddedAsReservedThatWasNeverReservedIsDeletedWithItsParent)
{
    // The run-time graph and the resource manager file nodes under indices they reserved
    // themselves; one that never was must still be found when its parent goes (before, the
    // parent asked the graph to delete it for ever, the graph refusing an index not in use).
    WS_SGNodeBase* parent = World().CreateNode(Branch(), 0, nullptr, true, true);
    WS_SGNodeBase* child = World().CreateNode(Branch(), 0, nullptr, false, false);
    ASSERT_NE(child, nullptr);
    ASSERT_FALSE(World().GetUID().IsIDUsed(77));
    ASSERT_TRUE(World().AddNode(child, XID(Branch(), 77), true));
    EXPECT_TRUE(World().GetUID().IsIDUsed(77)) << "the table and the pool agree";
    parent->AddChild(child);

    // The child goes through the table as well, so the pool must know 77 by then. Both indices
    // come back and the used count falls from 2 to 0.
    EXPECT_TRUE(World().DeleteNode(*parent->GetID()));
    EXPECT_EQ(World().GetNode(77), nullptr);
    EXPECT_FALSE(World().GetUID().IsIDUsed(77));
    EXPECT_EQ(World().GetUID().GetUsedCount(), 0u);

    // A reserved slot that holds another node is not taken from it.
    WS_SGNodeBase* holder = World().CreateNode(Branch(), 5, nullptr, true, false);
    WS_SGNodeBranch other;
    EXPECT_FALSE(World().AddNode(&other, XID(Branch(), 5), true));
    EXPECT_EQ(World().GetNode(5), holder);
    // A refused node keeps no link to the graph, which matters for one that dies with this scope.
    EXPECT_EQ(other.GetSceneGraph(), nullptr);
    EXPECT_TRUE(World().AddNode(holder, XID(Branch(), 5), true)) << "its own slot again";

    WS_SceneGraph idle;
    EXPECT_FALSE(idle.AddNode(&other, XID(Branch(), 5), true)) << "no pool yet";
}
