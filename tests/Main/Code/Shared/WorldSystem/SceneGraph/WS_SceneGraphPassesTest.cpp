// The scene graph's passes: the render order over the lists and who is skipped, the editor
// update's pull of stray nodes back to the world, copies of a graph under fresh indices, the
// content bounds, the building limit and the transformed-rectangle test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeRoot.h"
#include "XMath/XMatrix4.h"

using namespace NodeTest;

namespace
{
constexpr uint16_t kRoot = 2001;
constexpr uint16_t kBuilding = 2010;
constexpr uint16_t kBuildingArea = 2022;

class SceneGraphPasses : public WorldNodes
{
protected:
    WS_SGNodeBase* Root(uint16_t index, const WS_SGNodeBase* parent = nullptr)
    {
        const XID parentID = parent != nullptr ? *parent->GetID() : XID();
        WS_SGNodeBase* node = World().CreateNode(kRoot, index, parent != nullptr ? &parentID : nullptr, true, true);
        EXPECT_NE(node, nullptr);
        return node;
    }
    static XMatrix4f Identity()
    {
        XMatrix4f m;
        XMatrix4::SetIdentity(m);
        return m;
    }
    bool Update() { return World().UpdateEditor(nullptr, true, Identity(), 0.0f); }
};
} // namespace

TEST_F(SceneGraphPasses, RenderDrawsListsZeroToTwentyFrontToBackAndSkipsHiddenNodes)
{
    DrawRig rig;
    // Render ids come from the pool in order, so they tell the order the nodes were drawn in.
    WS_SGNodeBase* late = Root(1);
    WS_SGNodeBase* early = Root(2);
    WS_SGNodeBase* front = Root(3);
    WS_SGNodeBase* back = Root(4);
    WS_SGNodeBase* inactive = Root(5);
    WS_SGNodeBase* invisible = Root(6);
    WS_SGNodeBase* unbaked = Root(7);
    late->SetRenderPriority(20, false);
    early->SetRenderPriority(0, false);
    back->SetRenderPriority(5, false);
    front->SetRenderPriority(5, false); // linked after back: the front of list 5
    for (WS_SGNodeBase* n : {late, early, front, back, inactive, invisible})
        n->SetBakeable(true);
    inactive->SetActive(false);
    invisible->SetInvisible(true);
    for (WS_SGNodeBase* n : {late, early, front, back, inactive, invisible, unbaked})
        n->DirtySet(kWSDirty_Draw);
    front->SetSelected(true);
    inactive->SetSelected(true);

    WS_System::GetInstance()->SetShowBakeableOnly(true);
    EXPECT_TRUE(World().Render());
    WS_System::GetInstance()->SetShowBakeableOnly(false);

    EXPECT_LT(early->GetRenderID(), front->GetRenderID());
    EXPECT_LT(front->GetRenderID(), back->GetRenderID());
    EXPECT_LT(back->GetRenderID(), late->GetRenderID());
    EXPECT_NE(early->GetRenderID(), 0u);
    for (WS_SGNodeBase* hidden : {inactive, invisible, unbaked})
    {
        EXPECT_EQ(hidden->GetRenderID(), 0u);
        EXPECT_EQ(hidden->GetFlags() & kWSDirty_Draw, 0u) << "the drawn bit is taken from skipped nodes";
    }
    EXPECT_NE(front->GetFlags() & kWSDirty_Draw, 0u);
    // The second pass outlines the selected node that is shown: four lines on the tier 3 layer.
    EXPECT_EQ(rig.Count(3), 4u);
    EXPECT_FALSE(World().IsChanged());

    // Without the bakeable-only view the unbaked node is drawn too.
    EXPECT_TRUE(World().Render());
    EXPECT_NE(unbaked->GetRenderID(), 0u);
}

TEST_F(SceneGraphPasses, TheEditorUpdateBringsStrayNodesBackToTheWorldOnceAsked)
{
    struct Row
    {
        float x, y;
        float expectX, expectY;
    };
    // Bounds (-32, 32, 32, -32) in a world of (-4096, 2048, 4096, -2048).
    const Row rows[] = {
        {-5000.0f, 0.0f, -4128.0f, 0.0f}, // right edge moved onto the left edge of the world
        {5000.0f, 0.0f, 4128.0f, 0.0f},   {0.0f, 3000.0f, 0.0f, 2080.0f},     {0.0f, -3000.0f, 0.0f, -2080.0f},
        {-9000.0f, 9000.0f, -4128.0f, 2080.0f}, {-4120.0f, 0.0f, -4120.0f, 0.0f}, // overlapping the edge: stays
        {100.0f, 100.0f, 100.0f, 100.0f},
    };
    std::vector<WS_SGNodeBase*> nodes;
    uint16_t index = 1;
    for (const Row& row : rows)
    {
        WS_SGNodeBase* node = Root(index++);
        node->SetTranslation(row.x, row.y);
        nodes.push_back(node);
    }
    // A child far away is left to its parent.
    WS_SGNodeBase* child = Root(index, nodes.back());
    child->SetTranslation(-20000.0f, 0.0f);

    Update();
    EXPECT_EQ(Bits(nodes[0]->GetTranslationX()), Bits(-5000.0f)) << "nothing moves while not asked";
    World().SetBoundsChanged(true);
    EXPECT_TRUE(Update());
    EXPECT_FALSE(World().IsBoundsChanged());
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(nodes[i]->GetTranslationX()), Bits(rows[i].expectX));
        EXPECT_EQ(Bits(nodes[i]->GetTranslationY()), Bits(rows[i].expectY));
    }
    EXPECT_EQ(Bits(child->GetTranslationX()), Bits(-20000.0f));
}

TEST_F(SceneGraphPasses, InactiveNodesTakeNoUpdateUnlessTheyAskForOne)
{
    WS_SGNodeBase* node = Root(1);
    node->SetTranslation(10.0f, 0.0f);
    node->SetActive(false);
    // Reset left the one-more-update bit: it is taken once.
    Update();
    EXPECT_EQ(Bits(node->GetFinalPos().x), Bits(10.0f));
    node->SetTranslation(20.0f, 0.0f);
    Update();
    EXPECT_EQ(Bits(node->GetFinalPos().x), Bits(10.0f));
    node->DirtySet(kWSDirty_UpdateOnce);
    World().UpdateRuntime(nullptr, true, Identity(), 0.0f);
    EXPECT_EQ(Bits(node->GetFinalPos().x), Bits(20.0f));
}

TEST_F(SceneGraphPasses, TheUpdatesHandEachTopLevelNodeAnActiveParentWhateverTheFlag)
{
    // The graph's own flag is not the nodes' parent-active flag: a top-level node has no parent
    // to be inactive, so an update called with false must neither hide nor freeze it.
    for (const bool editor : {true, false})
    {
        SCOPED_TRACE(editor);
        World().Initialise();
        WS_SGNodeBase* node = Root(1);
        WS_SGNodeBase* child = Root(2, node);
        // Twice: a new node takes one update whatever its flags.
        for (const float x : {10.0f, 40.0f})
        {
            node->SetTranslation(x, 8.0f);
            if (editor)
                World().UpdateEditor(nullptr, false, Identity(), 0.0f);
            else
                World().UpdateRuntime(nullptr, false, Identity(), 0.0f);
        }
        EXPECT_TRUE(node->IsParentActive());
        EXPECT_TRUE(child->IsParentActive());
        EXPECT_EQ(Bits(node->GetFinalPos().x), Bits(40.0f));
        EXPECT_EQ(Bits(child->GetFinalPos().y), Bits(8.0f));
    }
}

TEST_F(SceneGraphPasses, ACloneTakesFreshIndicesDepthFirstAndNamesItsNewParents)
{
    WS_SGNodeBase* a = Root(5);
    WS_SGNodeBase* b = Root(9);
    WS_SGNodeBase* a1 = Root(20, a);
    WS_SGNodeBase* a2 = Root(30, a);
    WS_SGNodeBase* a1x = Root(21, a1);
    a->SetName("a");
    b->SetName("b");
    a1->SetName("a1");
    a2->SetName("a2");
    a1x->SetName("a1x");
    for (WS_SGNodeBase* n : {a, a1, a2, a1x})
        n->SetParent(n->GetParent(), true); // store the parent ids, as a read does
    a2->SetRenderPriority(3, false);
    World().FitBounds();

    const std::unique_ptr<WS_SceneGraph> copy(World().Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsInitialised());
    EXPECT_TRUE(copy->IsChanged());
    EXPECT_EQ(copy->GetUID().GetUsedCount(), 5u);
    // Top-level nodes in index order, each followed by its subtree, children in sibling order.
    std::vector<std::string> order;
    for (uint32_t i = 1; i <= 5; ++i)
    {
        const WS_SGNodeBase* n = copy->GetNode(i);
        ASSERT_NE(n, nullptr) << i;
        order.push_back(n->GetName());
        EXPECT_EQ(n->GetSceneGraph(), copy.get());
        EXPECT_EQ(n->GetID()->GetType(), kRoot);
        const WS_SGNodeBase* parent = n->GetParent();
        EXPECT_EQ(n->GetParentID(), parent != nullptr ? *parent->GetID() : XID()) << "the new parent's id";
    }
    const WS_SGNodeBase* copyA = copy->GetNode(1);
    ASSERT_NE(copyA->GetChildList(), nullptr);
    const std::string firstChild = copyA->GetChildList()->GetName();
    const std::vector<std::string> expected =
        firstChild == "a1" ? std::vector<std::string>{"a", "a1", "a1x", "a2", "b"}
                           : std::vector<std::string>{"a", "a2", "a1", "a1x", "b"};
    EXPECT_EQ(order, expected);
    // Each copy sits in the list of its priority; the source is untouched.
    bool found = false;
    for (const WS_SGNodeBase* n = copy->GetBucketHead(3); n != nullptr; n = n->GetRenderListNext())
        found = found || std::string(n->GetName()) == "a2";
    EXPECT_TRUE(found);
    EXPECT_EQ(World().GetNode(30), a2);
    EXPECT_EQ(a2->GetSceneGraph(), &World());

    // Assigning into a graph that holds nodes deletes them first (no leak, no stale entries).
    auto* stale = copy->CreateNode(kRoot, 700, nullptr, true, true);
    ASSERT_NE(stale, nullptr);
    copy->Assign(World());
    EXPECT_EQ(copy->GetNode(700), nullptr);
    EXPECT_EQ(copy->GetUID().GetUsedCount(), 5u);
    EXPECT_EQ(copy->GetNode(6), nullptr);
}

TEST_F(SceneGraphPasses, ContentBoundsGatherTheActiveNodes)
{
    World().FitBounds();
    const XRect_T<float> none = {0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_EQ(World().GetContentRect().left, none.left);
    EXPECT_EQ(World().GetContentRect().bottom, none.bottom);

    XMatrix4f identity = Identity();
    WS_SGNodeBase* a = Root(1);
    WS_SGNodeBase* b = Root(2);
    WS_SGNodeBase* off = Root(3);
    a->SetTranslation(100.0f, 50.0f);
    b->SetTranslation(-40.0f, -10.0f);
    b->SetWidth(20.0f);
    off->SetTranslation(9000.0f, 9000.0f);
    off->SetActive(false);
    for (WS_SGNodeBase* n : {a, b, off})
        n->__ED_Update(0, true, identity, 0.0f);
    World().FitBounds();
    const XRect_T<float>& r = World().GetContentRect();
    EXPECT_EQ(Bits(r.left), Bits(-50.0f));
    EXPECT_EQ(Bits(r.top), Bits(82.0f));
    EXPECT_EQ(Bits(r.right), Bits(132.0f));
    EXPECT_EQ(Bits(r.bottom), Bits(-42.0f));

    a->SetActive(false);
    b->SetActive(false);
    World().FitBounds();
    EXPECT_EQ(Bits(World().GetContentRect().right), Bits(1.0f));
}

TEST_F(SceneGraphPasses, AtMostSevenBuildingsAreKeptAndOnRandomLandNoneOverlapping)
{
    std::vector<WS_SGNodeBase*> buildings;
    for (uint16_t i = 1; i <= 8; ++i)
        buildings.push_back(World().CreateNode(kBuilding, i, nullptr, true, true));
    EXPECT_EQ(World().CollectBuildings(nullptr), 8u);
    std::vector<uint8_t> indices;
    World().RegisterBuildings(&indices);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(buildings[i]->isActive() && !buildings[i]->IsInvisible()) << i;
    EXPECT_FALSE(buildings[7]->isActive());
    EXPECT_TRUE(buildings[7]->IsInvisible());
    EXPECT_EQ(indices, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(World().CollectBuildings(nullptr), 7u);

    // Two buildings whose areas overlap: on random land the second is disabled.
    World().Initialise();
    XMatrix4f identity = Identity();
    WS_SGNodeBase* first = World().CreateNode(kBuilding, 1, nullptr, true, true);
    WS_SGNodeBase* second = World().CreateNode(kBuilding, 2, nullptr, true, true);
    for (WS_SGNodeBase* building : {first, second})
    {
        const XID parent = *building->GetID();
        WS_SGNodeBase* area = World().CreateNode(kBuildingArea, 0, &parent, true, true);
        area->SetTranslation(building == first ? 0.0f : 40.0f, 0.0f);
        area->__ED_Update(0, true, identity, 0.0f);
    }
    World().RegisterBuildings(nullptr);
    EXPECT_TRUE(second->isActive()) << "not random land";
    World().SetIsRandomLand(true);
    World().RegisterBuildings(nullptr);
    EXPECT_TRUE(first->isActive());
    EXPECT_FALSE(second->isActive());
}

TEST_F(SceneGraphPasses, APointIsInTheTransformedRectangleUpToItsEdges)
{
    // {x, y, width, height}: the corner (0, 0) carried to (x, y), spanning width right and
    // height down; here turned by 90 degrees and moved by (5, 7).
    const float rect[4] = {10.0f, 20.0f, 100.0f, 50.0f};
    XMatrix4f m = Identity();
    m.m[0][0] = 0.0f;
    m.m[0][1] = 1.0f;
    m.m[1][0] = -1.0f;
    m.m[1][1] = 0.0f;
    m.m[3][0] = 5.0f;
    m.m[3][1] = 7.0f;
    // A = (15, 27); B = A + (0, 100); D = B + (50, 0); C = A + (50, 0).
    struct Row
    {
        float x, y;
        bool inside;
    };
    const Row rows[] = {
        {15.0f, 27.0f, true},  {15.0f, 127.0f, true}, {65.0f, 127.0f, true}, {65.0f, 27.0f, true},
        {40.0f, 77.0f, true},  {std::nextafter(15.0f, 0.0f), 27.0f, false},
        {15.0f, std::nextafter(27.0f, 0.0f), false}, {std::nextafter(65.0f, 100.0f), 127.0f, false},
        {65.0f, std::nextafter(127.0f, 200.0f), false}, {-40.0f, 77.0f, false},
    };
    for (const Row& row : rows)
    {
        const float point[2] = {row.x, row.y};
        EXPECT_EQ(WS_SceneGraph::IsPointInTransformedRect(rect, m, point), row.inside) << row.x << ", " << row.y;
    }
}
