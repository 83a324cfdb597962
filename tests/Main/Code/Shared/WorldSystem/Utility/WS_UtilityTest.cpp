// The scene-graph walks on one fixture: a world with a prefab whose local graph has a root and a
// node parented to it, a subtree the predicate prunes, a prefab building and a loose root. Both
// walk families visit the same nodes in the same order; the typed walk tests the class, the
// type-number walk the exact number; collections skip inactive branches and stop at 100.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Utility/WS_Utility.h"

using namespace NodeTest;

namespace
{
// The callbacks handed to the walks are plain functions with nowhere of their own to keep results,
// so what they see goes into these file-wide lists. They outlive a test, which is why SetUp clears
// them.
std::vector<WS_SGNodeBase*> g_visited;
std::vector<WS_SGNodeBase*> g_called;
// Null prunes nothing, since every real node differs from it.
WS_SGNodeBase* g_pruned = nullptr;

// Records the node before judging it, so a refused node still shows up in g_visited. That lets a
// test tell a node that was offered and refused from one that was never reached.
bool RecordAndPrune(WS_SGNodeBase* node)
{
    g_visited.push_back(node);
    return node != g_pruned;
}

void RecordCall(WS_SGNodeBase* node)
{
    g_called.push_back(node);
}

// The world reads: root holds prefab and pruned, pruned holds below, and loose and building are
// roots of their own. The prefab's local graph holds localRoot with localChild under it. The
// expected lists in the tests depend on this exact shape.
class Walks : public WorldNodes
{
protected:
    void SetUp() override
    {
        WorldNodes::SetUp();
        const XID_TypeNumbers& t = g_XIDTypeNumbers;
        root = Make<WS_SGNodeBranch>(t.WS_TYPE_NODE_BRANCH, 1);
        prefab = Make<WS_SGNodePrefab>(t.WS_TYPE_NODE_PREFAB, 2);
        pruned = Make<WS_SGNodeDecal>(t.WS_TYPE_NODE_DECAL, 3);
        below = Make<WS_SGNodeBranch>(t.WS_TYPE_NODE_BRANCH, 4);
        loose = Make<WS_SGNodeBuildingArea>(t.WS_TYPE_NODE_BUILDING_AREA, 5);
        building = Make<WS_SGNodePrefabBuilding>(t.WS_TYPE_NODE_PREFAB_BUILDING, 6);
        // Children go to the head of the list: the root's list reads prefab, pruned.
        pruned->SetParent(root, true);
        prefab->SetParent(root, true);
        // Gives the pruned node something to hide: below may turn up only in walks that enter
        // pruned.
        below->SetParent(pruned, true);

        WS_SceneGraph* local = prefab->GetLocalSceneGraph();
        local->Initialise();
        localRoot = local->CreateNode(t.WS_TYPE_NODE_BRANCH, 1, nullptr, true, true);
        // The parent is named by its ID, so the local root has to exist before its child can be
        // made.
        const XID rootID = *localRoot->GetID();
        localChild = local->CreateNode(t.WS_TYPE_NODE_DECAL, 2, &rootID, true, true);

        // Cleared last, so nothing noted while the graph was being built can leak into a test's
        // expectations.
        g_visited.clear();
        g_called.clear();
        g_pruned = pruned;
    }

    WS_SGNodeBase* root = nullptr;
    WS_SGNodePrefab* prefab = nullptr;
    WS_SGNodeBase* pruned = nullptr;
    WS_SGNodeBase* below = nullptr;
    WS_SGNodeBase* loose = nullptr;
    WS_SGNodePrefabBuilding* building = nullptr;
    WS_SGNodeBase* localRoot = nullptr;
    WS_SGNodeBase* localChild = nullptr;
};
} // namespace

// The predicate decides on entry and the type test decides on the call, so the visit order is
// compared separately from the calls made.
TEST_F(Walks, BothFamiliesVisitTheSameNodesInTheSameOrder)
{
    // The node, its prefab's local roots (and their subtrees), then its children.
    const std::vector<WS_SGNodeBase*> order = {root, prefab, localRoot, localChild, pruned, loose, building};

    std::vector<WS_SGNodeBase*> typed;
    WS_Utility::ExecuteOnWorldSceneGraphIf<WS_SGNodeBase>([&typed](WS_SGNodeBase* n) { typed.push_back(n); },
                                                          &RecordAndPrune);
    EXPECT_EQ(g_visited, order) << "the predicate sees every node it could enter";
    // The same list without pruned: the predicate saw it and refused, so the function never ran on
    // it. Its child below is in neither list.
    EXPECT_EQ(typed, (std::vector<WS_SGNodeBase*>{root, prefab, localRoot, localChild, loose, building}));

    g_visited.clear();
    EXPECT_TRUE(WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL, &RecordCall,
                                                          &RecordAndPrune));
    EXPECT_EQ(g_visited, order);
    EXPECT_EQ(g_called, (std::vector<WS_SGNodeBase*>{localChild})) << "the pruned decal is not entered";
}

TEST_F(Walks, TheTypedWalkTestsTheClassAndTheNumberWalkTheExactNumber)
{
    std::vector<WS_SGNodeBase*> prefabs;
    WS_Utility::ExecuteOnWorldSceneGraph<WS_SGNodePrefab>([&prefabs](WS_SGNodePrefab* n)
                                                          { prefabs.push_back(n); });
    // The building passes the class test for WS_SGNodePrefab, so it is collected beside the plain
    // prefab.
    EXPECT_EQ(prefabs, (std::vector<WS_SGNodeBase*>{prefab, building}));

    EXPECT_TRUE(WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB, &RecordCall,
                                                          [](WS_SGNodeBase*) { return true; }));
    EXPECT_EQ(g_called, (std::vector<WS_SGNodeBase*>{prefab})) << "a building has a number of its own";

    g_called.clear();
    // No node in the world has this type, and the false result reports that nothing was called.
    EXPECT_FALSE(WS_Utility::RLGExecuteOnWorldSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_TEXTURE, &RecordCall,
                                                           [](WS_SGNodeBase*) { return true; }));
    EXPECT_TRUE(g_called.empty());
}

TEST_F(Walks, ARefusingPredicateNullNodesAndAnUnstartedGraphVisitNothing)
{
    EXPECT_FALSE(WS_Utility::RLGExecuteOnNodesTypeIf(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, nullptr,
                                                     &RecordCall, &RecordAndPrune));
    EXPECT_FALSE(WS_Utility::RLGExecuteOnNodesTypeIf(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, root, &RecordCall,
                                                     [](WS_SGNodeBase*) { return false; }));
    EXPECT_TRUE(g_called.empty()) << "a matching node its predicate refuses";

    // A prefab refused by the predicate hides its local graph and its children.
    g_pruned = prefab;
    EXPECT_FALSE(WS_Utility::RLGExecuteOnNodesTypeIf(g_XIDTypeNumbers.WS_TYPE_NODE_DECAL, prefab, &RecordCall,
                                                     &RecordAndPrune));
    // g_visited has not been cleared since SetUp, so this single entry also shows that the null
    // node in the first call never reached the predicate.
    EXPECT_EQ(g_visited, (std::vector<WS_SGNodeBase*>{prefab}));

    // Initialise is deliberately not called here, unlike on the local graph in SetUp.
    WS_SceneGraph unstarted;
    int typedVisits = 0;
    WS_Utility::ExecuteSceneGraphIf<WS_SGNodeBase>(
        &unstarted, [&typedVisits](WS_SGNodeBase*) { ++typedVisits; }, [](WS_SGNodeBase*) { return true; });
    EXPECT_EQ(typedVisits, 0);
    EXPECT_FALSE(WS_Utility::RLGExecuteSceneGraphIf(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH, &unstarted,
                                                    &RecordCall, &RecordAndPrune));
}

// These collections take no predicate, so g_pruned has no say and below is found under pruned.
// Only the active flag closes a branch.
TEST_F(Walks, CollectionsWalkActiveNodesOnly)
{
    std::vector<WS_SGNodeBranch*> branches;
    WS_Utility::CollectNodesTypeIfActive(root, branches);
    EXPECT_EQ(branches.size(), 3u) << "the root, the local root and the pruned subtree's branch";

    prefab->SetActive(false);
    branches.clear();
    WS_Utility::CollectNodesTypeIfActive(root, branches);
    EXPECT_EQ(branches, (std::vector<WS_SGNodeBranch*>{static_cast<WS_SGNodeBranch*>(root),
                                                       static_cast<WS_SGNodeBranch*>(below)}))
        << "an inactive prefab hides its local graph";

    WS_Utility::TempArray<WS_SGNodeDecal*> decals;
    // The prefab is still inactive from the step above, so localChild is already out of reach.
    // Switching off pruned removes the only other decal, which leaves none.
    pruned->SetActive(false);
    WS_Utility::CollectNodesTypeIfActive(root, decals);
    EXPECT_EQ(decals.GetCount(), 0u);
}

// The parent is a building area, not a branch, so it takes none of the hundred places itself.
TEST_F(Walks, TheHundredAndFirstNodeCollectedIsDropped)
{
    WS_SGNodeBase* last = nullptr;
    for (int i = 0; i < 101; ++i)
    {
        last = Make<WS_SGNodeBranch>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH);
        last->SetParent(loose, true);
    }
    WS_Utility::TempArray<WS_SGNodeBranch*> found;
    WS_Utility::CollectNodesTypeIfActive(loose, found);
    EXPECT_EQ(found.GetCount(), 100u);
    // Each new child goes to the head, so the walk meets them newest first: place 0 holds the one
    // made at i = 100, place 99 the one made at i = 1, and the one made at i = 0 is dropped.
    EXPECT_EQ(found.Get(0), last) << "children in list order: the last added first";
    EXPECT_NE(found.Get(99), nullptr);
    // An index at or past the count answers null, as it does for index 0 after the reset below.
    EXPECT_EQ(found.Get(100), nullptr);
    found.Reset();
    EXPECT_EQ(found.GetCount(), 0u);
    EXPECT_EQ(found.Get(0), nullptr);
}
