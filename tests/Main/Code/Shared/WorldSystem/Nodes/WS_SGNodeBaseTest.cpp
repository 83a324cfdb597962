// The node base's life and tree: start values, copies (children reversed), resets that give the
// render id back, moves between render-priority lists, mirroring, the geometry queries, the
// building pair, the selection outline and children deleted with their parent.
#include <gtest/gtest.h>

#include <vector>

#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "XMath/XMatrix4.h"

using namespace NodeTest;

namespace
{
class NodeBase : public WorldNodes
{
protected:
    uint16_t Branch() const { return g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH; }
    WS_SGNodeBase* Node() { return Make<WS_SGNodeBase>(Branch()); }
    static void Update(WS_SGNodeBase* root)
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        root->__ED_Update(0, true, identity, 0.0f);
    }
    // The nodes of a render-priority list, head first.
    std::vector<WS_SGNodeBase*> Bucket(uint32_t b)
    {
        std::vector<WS_SGNodeBase*> out;
        for (WS_SGNodeBase* n = World().GetBucketHead(b); n != nullptr; n = n->GetRenderListNext())
            out.push_back(n);
        return out;
    }
};
} // namespace

TEST_F(NodeBase, TheBareConstructorLeavesTheUnitBoundsAndResetGivesTheResetValues)
{
    const WS_SGNodeBase bare;
    EXPECT_EQ(Bits(bare.GetBounds().left), Bits(0.0f));
    EXPECT_EQ(Bits(bare.GetBounds().right), Bits(1.0f));
    EXPECT_EQ(bare.GetRenderPriority(), 10u);
    EXPECT_EQ(bare.GetTier(), 2u);

    WS_SGNodeBase* node = Node();
    EXPECT_EQ(node->GetFlags() & 0x7f, 0x7fu);
    EXPECT_EQ(Bits(node->GetBounds().left), Bits(-32.0f));
    EXPECT_EQ(Bits(node->GetBounds().top), Bits(32.0f));
    EXPECT_EQ(node->GetRenderPriority(), 10u);
    EXPECT_EQ(node->GetTier(), 2u);
    EXPECT_TRUE(node->isActive() && node->IsEditable() && node->IsClickable());
    EXPECT_FALSE(node->IsInvisible() || node->IsBakeable() || node->IsSelected() ||
                 node->GetAllowVehicleSpawns());
}

TEST_F(NodeBase, ACopyHasTheSourcesValuesNoGraphIndexZeroAndItsChildrenReversed)
{
    WS_SGNodeBase* source = Node();
    WS_SGNodeBase* a = Node();
    WS_SGNodeBase* b = Node();
    a->SetName("A");
    b->SetName("B");
    // Each goes to the head: b then a gives the list A, B.
    b->SetParent(source, true);
    a->SetParent(source, true);
    ASSERT_EQ(source->GetChildList(), a);
    source->SetName("source");
    source->SetSelected(true);
    source->SetRenderPriority(4, false);
    source->SetTranslation(3.0f, 4.0f);

    WS_SGNodeBase* copy = source->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<WS_SGNodeBranch*>(copy), nullptr) << "the same class";
    EXPECT_EQ(copy->GetSceneGraph(), nullptr);
    EXPECT_EQ(copy->GetID()->GetType(), Branch());
    EXPECT_EQ(copy->GetID()->GetIndex(), 0u);
    EXPECT_STREQ(copy->GetName(), "source");
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_EQ(copy->GetRenderPriority(), 4u);
    EXPECT_EQ(Bits(copy->GetTranslation().y), Bits(4.0f));
    ASSERT_NE(copy->GetChildList(), nullptr);
    EXPECT_STREQ(copy->GetChildList()->GetName(), "B");
    ASSERT_NE(copy->GetChildList()->GetNext(), nullptr);
    EXPECT_STREQ(copy->GetChildList()->GetNext()->GetName(), "A");
    EXPECT_EQ(copy->GetChildList()->GetParent(), copy);
    delete copy;
    EXPECT_EQ(source->GetChildList(), a) << "the source keeps its own";
}

TEST_F(NodeBase, ACloneOfAChildNamesItsParentByIdAndOutlivesIt)
{
    WS_SGNodeBase* parent = Node();
    WS_SGNodeBase* child = Node();
    child->SetParent(parent, true);
    WS_SGNodeBase* clone = child->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetParent(), nullptr) << "the parent does not list it";
    EXPECT_EQ(clone->GetParentID(), *parent->GetID()) << "written out, it still names its parent";
    EXPECT_EQ(parent->GetChildList(), child);
    EXPECT_EQ(child->GetNext(), nullptr);

    // Before, the clone kept a pointer to the parent: deleted after it, it left the list of a
    // freed node.
    World().DeleteNode(*parent->GetID());
    delete clone;

    // Added where it belongs, it is an ordinary child.
    WS_SGNodeBase* other = Node();
    WS_SGNodeBase* again = other->Clone();
    other->AddChild(again);
    EXPECT_EQ(again->GetParent(), other);
    EXPECT_EQ(other->GetChildList(), again);
}

TEST_F(NodeBase, RenderTakesAnIdOnceAndResetOrDeletionGivesItBack)
{
    // A prefab draws through its local graph only, so its Render is the base's.
    const auto Node = [this] { return Make<WS_SGNodeBase>(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB); };
    WS_SGNodeBase* node = Node();
    EXPECT_TRUE(node->Render());
    const uint32_t first = node->GetRenderID();
    EXPECT_NE(first, 0u);
    node->Render();
    EXPECT_EQ(node->GetRenderID(), first);

    node->Reset();
    EXPECT_EQ(node->GetRenderID(), 0u);
    WS_SGNodeBase* other = Node();
    other->Render();
    EXPECT_EQ(other->GetRenderID(), first) << "the lowest free id is the one given back";
    node->Render();
    EXPECT_NE(node->GetRenderID(), first);

    // A node deleted with its graph gives its id back too, or a world loaded each match would
    // use the pool up.
    const uint32_t second = node->GetRenderID();
    World().DeleteNode(*node->GetID());
    WS_SGNodeBase* third = Node();
    third->Render();
    EXPECT_EQ(third->GetRenderID(), second);
    EXPECT_EQ(WS_System::GetInstance()->GetMouseSelectionUID().GetUsedCount(), 2u);
}

TEST_F(NodeBase, APriorityMovesTheNodeToTheHeadOfItsListAndAnyNumberPastTwentyMeansTwenty)
{
    WS_SGNodeBase* a = Node();
    WS_SGNodeBase* b = Node();
    EXPECT_EQ(Bucket(10), (std::vector<WS_SGNodeBase*>{b, a}));
    a->SetRenderPriority(3, false);
    EXPECT_EQ(Bucket(10), (std::vector<WS_SGNodeBase*>{b}));
    EXPECT_EQ(Bucket(3), (std::vector<WS_SGNodeBase*>{a}));

    for (const uint32_t p : {21u, 4294967295u})
    {
        b->SetRenderPriority(p, false);
        EXPECT_EQ(b->GetRenderPriority(), 20u);
        EXPECT_EQ(Bucket(20), (std::vector<WS_SGNodeBase*>{b}));
    }
    // Unforced and unchanged: nothing; forced: to the head again.
    a->SetRenderPriority(20, false);
    EXPECT_EQ(Bucket(20), (std::vector<WS_SGNodeBase*>{a, b}));
    b->SetRenderPriority(20, false);
    EXPECT_EQ(Bucket(20), (std::vector<WS_SGNodeBase*>{a, b}));
    b->SetRenderPriority(20, true);
    EXPECT_EQ(Bucket(20), (std::vector<WS_SGNodeBase*>{b, a}));
}

TEST_F(NodeBase, MirroringFlipsTheSignBitsSoZeroBecomesMinusZero)
{
    WS_SGNodeBase* node = Node();
    node->MirrorX();
    EXPECT_EQ(Bits(node->GetTranslationX()), Bits(-0.0f));
    EXPECT_EQ(Bits(node->GetAngle()), Bits(-0.0f));
    node->SetTranslation(5.0f, 1.0f);
    node->SetAngle(30.0f);
    node->MirrorX();
    EXPECT_EQ(Bits(node->GetTranslationX()), Bits(-5.0f));
    EXPECT_EQ(Bits(node->GetTranslationY()), Bits(1.0f));
    EXPECT_EQ(Bits(node->GetAngle()), Bits(-30.0f));
}

TEST_F(NodeBase, GeometryQueriesReadTheBoundsAroundThePositions)
{
    WS_SGNodeBase* node = Node();
    node->SetRect(XRect_T<float>{10.0f, 30.0f, 50.0f, 10.0f});
    EXPECT_EQ(Bits(node->GetTranslationX()), Bits(30.0f));
    EXPECT_EQ(Bits(node->GetTranslationY()), Bits(20.0f));
    EXPECT_EQ(Bits(node->GetBounds().left), Bits(-20.0f));
    EXPECT_EQ(Bits(node->GetBounds().top), Bits(10.0f));
    EXPECT_EQ(Bits(node->GetWidth()), Bits(40.0f));
    EXPECT_EQ(Bits(node->GetHeight()), Bits(20.0f));

    const XRect_T<float> local = node->GetLocalRect();
    EXPECT_EQ(Bits(local.left), Bits(10.0f));
    EXPECT_EQ(Bits(local.top), Bits(30.0f));
    EXPECT_EQ(Bits(local.right), Bits(40.0f)) << "the width";
    EXPECT_EQ(Bits(local.bottom), Bits(20.0f)) << "the height";

    node->SetTranslation(30.5f, 20.0f);
    Update(node);
    const XRect_T<float> world = node->GetWorldBounds();
    EXPECT_EQ(Bits(world.left), Bits(10.5f));
    EXPECT_EQ(Bits(world.bottom), Bits(10.0f));
    // Centred on the snapped matrix translation; scale 1.
    const XRect_T<float> scaled = node->GetScaledRect();
    EXPECT_EQ(Bits(scaled.left), Bits(10.0f));
    EXPECT_EQ(Bits(scaled.top), Bits(30.0f));
    const XRect_T<float> rect = node->GetRect();
    EXPECT_EQ(Bits(rect.left), Bits(10.5f));
    EXPECT_EQ(Bits(rect.right), Bits(40.0f));
    EXPECT_EQ(Bits(node->GetBoundsRect().left), Bits(rect.left));

    node->SetWidth(40.0f);
    EXPECT_EQ(node->GetFlags() & kWSDirty_Position, 0u) << "the same width changes nothing";
    node->SetWidth(8.0f);
    EXPECT_EQ(Bits(node->GetBounds().left), Bits(-4.0f));
    EXPECT_EQ(node->GetFlags() & kWSDirty_Position, kWSDirty_Position);
}

TEST_F(NodeBase, NodesOverlapByTheirRectanglesTurnedByTheirGlobalAngles)
{
    // Two 10 x 2 bars at (0, 0) and (0, 5.5): apart while both lie flat, crossing once the
    // first stands upright.
    WS_SGNodeBase* a = Node();
    WS_SGNodeBase* b = Node();
    a->SetWidth(10.0f);
    a->SetHeight(2.0f);
    b->SetWidth(10.0f);
    b->SetHeight(2.0f);
    b->SetTranslation(0.0f, 5.5f);
    Update(a);
    Update(b);
    EXPECT_FALSE(a->Overlaps(*b));
    a->SetAngle(90.0f);
    Update(a);
    EXPECT_TRUE(a->Overlaps(*b));
    EXPECT_TRUE(b->Overlaps(*a));
}

TEST_F(NodeBase, OnlyAnActiveVisibleBuildingIsCollectedOrHidden)
{
    auto* building = Make<WS_SGNodePrefabBuilding>(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_BUILDING);
    WS_SGNodeBase* plain = Node();
    std::vector<WS_SGNodePrefabBuilding*> found;
    EXPECT_FALSE(plain->CollectIfActiveBuilding(&found));
    EXPECT_TRUE(building->CollectIfActiveBuilding(nullptr));
    EXPECT_TRUE(building->CollectIfActiveBuilding(&found));
    EXPECT_EQ(found, (std::vector<WS_SGNodePrefabBuilding*>{building}));

    plain->HideIfActiveBuilding();
    EXPECT_TRUE(plain->isActive());
    building->HideIfActiveBuilding();
    EXPECT_FALSE(building->isActive());
    EXPECT_TRUE(building->IsInvisible());
    EXPECT_FALSE(building->CollectIfActiveBuilding(&found));
}

TEST_F(NodeBase, ChildrenGoWithTheirParentThroughTheGraphThatHoldsThemOrDirectly)
{
    WS_SGNodeBase* parent = Node();
    WS_SGNodeBase* registered = Node();
    registered->SetParent(parent, true);
    // Made by the graph but never stored: only the parent holds it.
    WS_SGNodeBase* loose = World().CreateNode(Branch(), 700, nullptr, false, false);
    parent->AddChild(loose);
    const uint32_t index = registered->GetID()->GetIndex();

    World().DeleteNode(*parent->GetID());
    EXPECT_EQ(World().GetNode(index), nullptr);
    EXPECT_FALSE(World().GetUID().IsIDUsed(index));
    // The loose child is freed with them (the leak check would say otherwise).

    // Reset deletes the children too and leaves the parent's list whole.
    WS_SGNodeBase* top = Node();
    WS_SGNodeBase* middle = Node();
    WS_SGNodeBase* below = Node();
    WS_SGNodeBase* sibling = Node();
    middle->SetParent(top, true);
    sibling->SetParent(top, true);
    below->SetParent(middle, true);
    const uint32_t belowIndex = below->GetID()->GetIndex();
    middle->Reset();
    EXPECT_EQ(World().GetNode(belowIndex), nullptr);
    EXPECT_EQ(top->GetChildList(), sibling);
    EXPECT_EQ(sibling->GetNext(), nullptr);
    EXPECT_EQ(middle->GetParent(), nullptr);
}

TEST_F(NodeBase, AChildTakenFromAnotherParentLeavesItsListAndAnAncestorIsNeverTakenAsAChild)
{
    WS_SGNodeBase* first = Node();
    WS_SGNodeBase* second = Node();
    WS_SGNodeBase* moved = Node();
    WS_SGNodeBase* stays = Node();
    moved->SetParent(first, true);
    stays->SetParent(first, true); // first: stays, moved
    second->AddChild(moved);
    EXPECT_EQ(moved->GetParent(), second);
    EXPECT_EQ(second->GetChildList(), moved);
    EXPECT_EQ(moved->GetNext(), nullptr) << "the old list does not run on into the new one";
    EXPECT_EQ(first->GetChildList(), stays);
    EXPECT_EQ(stays->GetNext(), nullptr);

    // moved is below second: taking second as its child would close a loop.
    WS_SGNodeBase* grandchild = Node();
    grandchild->SetParent(moved, true);
    grandchild->AddChild(second);
    moved->AddChild(moved);
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(grandchild->GetChildList(), nullptr);
    EXPECT_EQ(moved->GetChildList(), grandchild);
    EXPECT_EQ(grandchild->GetNext(), nullptr);
}

TEST_F(NodeBase, ACopyOfANodeBelowItNamesNoParentThatWouldCloseALoop)
{
    WS_SGNodeBase* top = Node();
    WS_SGNodeBase* middle = Node();
    WS_SGNodeBase* below = Node();
    middle->SetParent(top, true);
    below->SetParent(middle, true);

    // A copy elsewhere names the source's parent by its ID, as a clone does.
    WS_SGNodeBase* elsewhere = Node();
    elsewhere->CopyFrom(*below);
    EXPECT_EQ(elsewhere->GetParent(), nullptr);
    EXPECT_EQ(elsewhere->GetParentID(), *middle->GetID());

    // top copying a node two levels down would name middle, which hangs from top; middle
    // copying its own child would name itself.
    top->CopyFrom(*below);
    middle->CopyFrom(*below);
    EXPECT_EQ(top->GetParent(), nullptr);
    EXPECT_EQ(top->GetParentID(), XID());
    EXPECT_EQ(middle->GetParent(), nullptr);
    EXPECT_EQ(middle->GetParentID(), XID());
    float x = 0.0f, y = 0.0f, z = 0.0f;
    below->GetAccumulatedScale(&x, &y, &z); // walks the chain above: it ends
    EXPECT_EQ(Bits(x), Bits(1.0f));
}

// The kit's end leaves the world system's graph and render ids as the world system believes they
// are, started: a test after it that makes world nodes without starting the world system again
// (the level kit's) gets its nodes, and a game started after it (which finds the world system
// started and starts no pool) gets render ids for them.
TEST_F(NodeBase, TheKitsEndLeavesTheWorldGraphAndRenderIdsReadyForTheNextTest)
{
    WS_SGNodeBase* drawn = Node();
    ASSERT_NE(drawn, nullptr);
    drawn->Render();
    TearDown();
    ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    EXPECT_TRUE(World().IsInitialised());
    WS_System* world = WS_System::GetInstance();
    ASSERT_TRUE(world->Initialise("data:"));
    EXPECT_TRUE(world->GetMouseSelectionUID().IsInitialised());
    WS_SGNodeBase* node = World().CreateNode(Branch(), 0, nullptr, false, false);
    ASSERT_NE(node, nullptr) << "the next test's first node";
    node->Render();
    EXPECT_NE(node->GetRenderID(), 0u);
    delete node;
    SetUp();
}
