// The random node: its shuffled visiting order over the world random table, the limit on
// candidates, the searches for attachment nodes of the shown candidate and the walk they use.
#include <gtest/gtest.h>

#include <set>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"

using namespace PrefabTest;

namespace
{
// Puts candidate children under a random node, steps through them with SelectNext and checks which
// child is shown and which attachment nodes the searches return. A search looks below the shown
// child only, so the tests that expect a hit select first, add nodes below the resolved child,
// then call Update so that world positions are current. Both the visiting order and the choice
// among equally good nodes come from the shared random generator; tests that depend on them seed
// it before building the node. At and Scoring turn a wanted score into a position, which lets a
// test state its cases as scores.
class RandomNode : public NodeTest::WorldNodes
{
protected:
    // A random node with count prefab candidates.
    WS_SGNodeRandom* WithCandidates(uint32_t count)
    {
        auto* random = Make<WS_SGNodeRandom>(kRandom);
        for (uint32_t i = 0; i < count; ++i)
            random->AddChild(Make<WS_SGNodePrefab>(kPrefab));
        return random;
    }
    void Update(WS_SGNodeBase* root)
    {
        // An identity parent and the full set of dirty flags bring the whole subtree's world
        // positions up to date, which the searches score by.
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        root->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    }
    // A node of class T below parent, in direction degrees from the origin at distance 100.
    template <class T> T* At(uint16_t type, WS_SGNodeBase* parent, float degrees)
    {
        T* node = Make<T>(type);
        // Against the direction (1, 0) the score is the cosine of this angle, so the distance of
        // 100 does not matter as long as it is not zero.
        const float radians = degrees * 3.14159265f / 180.0f;
        node->SetTranslation(100.0f * XMath::Cos(radians), 100.0f * XMath::Sin(radians));
        parent->AddChild(node);
        return node;
    }
    // The angle whose cosine is score, in degrees.
    static float Scoring(float score) { return XMath::Acos(score) * 180.0f / 3.14159265f; }
    void Seed(uint32_t seed) { WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(seed); }
};
} // namespace

TEST_F(RandomNode, EachCandidateIsShownOnceThenTheOrderStartsAgain)
{
    Seed(11);
    WS_SGNodeRandom* random = WithCandidates(5);
    // Five children were added, yet the count is 0 until the first SelectNext gathers the
    // candidates; it is 5 further down.
    EXPECT_EQ(random->GetChildCount(), 0u);
    std::vector<WS_SGNodePrefab*> shown;
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(random->SelectNext());
        shown.push_back(random->GetResolvedChild());
        EXPECT_EQ(random->GetState(), WS_SGNodeRandom::kState_Resolved);
        for (WS_SGNodeBase* c = random->GetChildList(); c != nullptr; c = c->GetNext())
        {
            // Exactly one child may be active and visible at a time, so SelectNext must also hide
            // the one shown before.
            EXPECT_EQ(c->isActive(), c == shown.back());
            EXPECT_EQ(c->IsInvisible(), c != shown.back());
        }
    }
    // Five distinct pointers from five calls mean that no candidate came twice within a round.
    EXPECT_EQ(std::set<WS_SGNodePrefab*>(shown.begin(), shown.end()).size(), 5u);
    EXPECT_EQ(random->GetChildCount(), 5u);
    // The sixth call begins the next round in the same order, without a new shuffle, so it shows
    // the first candidate again.
    ASSERT_TRUE(random->SelectNext());
    EXPECT_EQ(random->GetResolvedChild(), shown.front());

    random->ResetSelection();
    EXPECT_EQ(random->GetState(), WS_SGNodeRandom::kState_Reset);
    EXPECT_EQ(random->GetResolvedChild(), nullptr);
    // After a reset the last shown child is hidden like the others, not left standing.
    for (WS_SGNodeBase* c = random->GetChildList(); c != nullptr; c = c->GetNext())
        EXPECT_TRUE(!c->isActive() && c->IsInvisible());

    // The same seed gives the same order.
    Seed(11);
    WS_SGNodeRandom* again = WithCandidates(5);
    std::vector<uint32_t> positions, positionsAgain;
    // The two random nodes own different children, so orders are compared by place in the child
    // list rather than by pointer. The child must be in the list, since the walk has no other end.
    auto position = [](WS_SGNodeRandom* r, WS_SGNodeBase* child) {
        uint32_t i = 0;
        for (WS_SGNodeBase* c = r->GetChildList(); c != child; c = c->GetNext())
            ++i;
        return i;
    };
    for (WS_SGNodePrefab* s : shown)
        positions.push_back(position(random, s));
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(again->SelectNext());
        positionsAgain.push_back(position(again, again->GetResolvedChild()));
    }
    EXPECT_EQ(positions, positionsAgain);
}

TEST_F(RandomNode, MoreThanFiftyOrNoCandidatesShowNothing)
{
    // The two counts just outside the accepted range of 1 to 50.
    for (uint32_t count : {0u, 51u})
    {
        WS_SGNodeRandom* random = WithCandidates(count);
        EXPECT_FALSE(random->SelectNext()) << count;
        EXPECT_EQ(random->GetResolvedChild(), nullptr);
        EXPECT_EQ(random->GetState(), WS_SGNodeRandom::kState_NotResolved);
        // The candidates are counted even though the selection is refused.
        EXPECT_EQ(random->GetChildCount(), count);
        // The refusal comes before any child is touched, so all of them stay visible.
        for (WS_SGNodeBase* c = random->GetChildList(); c != nullptr; c = c->GetNext())
            EXPECT_FALSE(c->IsInvisible());
    }
    // The limit itself is still accepted.
    EXPECT_TRUE(WithCandidates(50)->SelectNext());
}

TEST_F(RandomNode, ANonPrefabCandidateResolvesNothing)
{
    auto* random = Make<WS_SGNodeRandom>(kRandom);
    random->AddChild(Make<WS_SGNodeBranch>(kBranch));
    EXPECT_FALSE(random->SelectNext());
    // The branch is hidden and the state moves on to resolved although SelectNext answers false,
    // so the state alone does not tell that something is shown.
    EXPECT_EQ(random->GetState(), WS_SGNodeRandom::kState_Resolved);
    EXPECT_TRUE(random->GetChildList()->IsInvisible());
}

TEST_F(RandomNode, TheSearchPicksAmongNodesInTheWantedDirection)
{
    struct Case
    {
        std::vector<float> scores;
        float tolerance;
        // Indices into scores that may be chosen; empty: none.
        std::set<size_t> choices;
    };
    // The searches below pass 0.5 as the lowest acceptable score. With 0.9 and 0.85 both reaching
    // the tolerance of 0.8, either may be drawn; with 0.6 and 0.7 neither does, and the best one,
    // 0.7, is taken alone; 0.3 and -1 are below 0.5, so nothing is found.
    const std::vector<Case> cases = {
        {{0.9f, 0.85f, 0.6f}, 0.8f, {0, 1}},
        {{0.6f, 0.7f}, 0.8f, {1}},
        {{0.3f, -1.0f}, 0.8f, {}},
    };
    for (const Case& c : cases)
    {
        // Gathers the choices over forty seeds, so the final comparison demands that each allowed
        // node turns up at least once and that no other one does.
        std::set<size_t> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed)
        {
            // Starts the round with an empty graph; pointers from the round before are dead after
            // this.
            World().Initialise();
            Seed(seed);
            WS_SGNodeRandom* random = WithCandidates(1);
            ASSERT_TRUE(random->SelectNext());
            std::vector<WS_SGNodeBase*> branches;
            for (float score : c.scores)
                branches.push_back(At<WS_SGNodeBranch>(kBranch, random->GetResolvedChild(), Scoring(score)));
            Update(random);
            WS_SGNodeBase* found = random->FindRandomBranchNode({1.0f, 0.0f}, c.tolerance, 0.5f, nullptr);
            if (c.choices.empty())
            {
                EXPECT_EQ(found, nullptr);
                // Leaves seen empty, which then equals the empty set of choices.
                continue;
            }
            const auto it = std::find(branches.begin(), branches.end(), found);
            ASSERT_NE(it, branches.end());
            // The index is kept because the branches are new nodes in each round.
            seen.insert(static_cast<size_t>(it - branches.begin()));
        }
        EXPECT_EQ(seen, c.choices);
    }
}

TEST_F(RandomNode, ANodeWhereTheCandidateStandsScoresNothing)
{
    // The branch has no translation, so there is no direction from the candidate to it and its
    // score is 0. That misses 0.8 and the minimum of 0.5, but it does reach a tolerance of 0, and
    // then the node is returned.
    for (float tolerance : {0.8f, 0.0f})
    {
        World().Initialise();
        WS_SGNodeRandom* random = WithCandidates(1);
        ASSERT_TRUE(random->SelectNext());
        auto* here = Make<WS_SGNodeBranch>(kBranch);
        random->GetResolvedChild()->AddChild(here);
        Update(random);
        EXPECT_EQ(GetNodeAffinity(random->GetResolvedChild(), here, XVector2f{1.0f, 0.0f}), 0.0f);
        WS_SGNodeBase* found = random->FindRandomBranchNode({1.0f, 0.0f}, tolerance, 0.5f, nullptr);
        EXPECT_EQ(found, tolerance <= 0.0f ? here : nullptr) << tolerance;
    }
}

TEST_F(RandomNode, WithNothingShownASearchFindsNothing)
{
    WS_SGNodeRandom* random = WithCandidates(2);
    auto* root = dynamic_cast<WS_SGNodePrefab*>(random->GetChildList());
    At<WS_SGNodeBranch>(kBranch, root, 0.0f);
    Update(random);
    // SelectNext was never called. Handing the candidate in as the last argument does not make up
    // for that, even with a branch lying straight in the wanted direction.
    EXPECT_EQ(random->FindRandomBranchNode({1.0f, 0.0f}, 0.8f, 0.5f, root), nullptr);
    EXPECT_EQ(random->FindRandomPlacementNode({1.0f, 0.0f}, 0.8f, 0.5f, nullptr), nullptr);
}

TEST_F(RandomNode, OnlyTheFirstTwentyNodesOfTheWalkCanBeChosen)
{
    // Holds walk indices, not nodes: they are stored as pointer values and must not be
    // dereferenced. The added one keeps index 0 from becoming a null pointer.
    std::set<WS_SGNodeBase*> chosen;
    std::vector<WS_SGNodePlacement*> walk;
    // With even draws, the chance that 200 of them miss any one of twenty nodes is below one in a
    // thousand, 20 times 0.95 to the power 200.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        World().Initialise();
        Seed(seed);
        WS_SGNodeRandom* random = WithCandidates(1);
        ASSERT_TRUE(random->SelectNext());
        // The angles run from 0 to 14.5 degrees, whose cosine is still about 0.97, so all thirty
        // pass the tolerance and only the limit of twenty can rule a node out.
        for (int i = 0; i < 30; ++i)
            At<WS_SGNodePlacement>(kPlacement, random->GetResolvedChild(), static_cast<float>(i) * 0.5f);
        Update(random);
        walk.clear();
        // The order in which this walk meets the nodes, not the order in which they were added,
        // decides which twenty count.
        WS_Utility::ExecuteOnNodesType<WS_SGNodePlacement>(random->GetResolvedChild(),
                                                           [&](WS_SGNodePlacement* p) { walk.push_back(p); });
        ASSERT_EQ(walk.size(), 30u);
        WS_SGNodeBase* found = random->FindRandomPlacementNode({1.0f, 0.0f}, 0.8f, 0.5f, nullptr);
        const auto it = std::find(walk.begin(), walk.end(), found);
        ASSERT_NE(it, walk.end());
        const size_t index = static_cast<size_t>(it - walk.begin());
        EXPECT_LT(index, 20u);
        chosen.insert(reinterpret_cast<WS_SGNodeBase*>(index + 1));
    }
    EXPECT_EQ(chosen.size(), 20u) << "every one of the twenty can be drawn";
}

TEST_F(RandomNode, BranchesInsideANestedPrefabAreFound)
{
    WS_SGNodeRandom* random = WithCandidates(1);
    ASSERT_TRUE(random->SelectNext());
    auto* nested = Make<WS_SGNodePrefab>(kPrefab);
    // The inner branch is given no offset of its own, so the direction it is found in comes from
    // the nested prefab's position.
    nested->SetTranslation(100.0f, 0.0f);
    random->GetResolvedChild()->AddChild(nested);
    // The nested prefab keeps its contents in a scene graph of its own, so the search has to go
    // down into that graph as well as through the children.
    WS_SceneGraph* local = nested->GetLocalSceneGraph();
    local->Initialise();
    WS_SGNodeBase* inner = local->CreateNode(kBranch, 0, nullptr, true, true);
    ASSERT_NE(inner, nullptr);
    Update(random);
    EXPECT_EQ(random->FindRandomBranchNode({1.0f, 0.0f}, 0.8f, 0.5f, nullptr), inner);
    // Seen from the opposite direction the same branch scores -1, below the minimum.
    EXPECT_EQ(random->FindRandomBranchNode({-1.0f, 0.0f}, 0.8f, 0.5f, nullptr), nullptr);
}

TEST_F(RandomNode, AReadNeedsItsClassMemberAndWritesItsContext)
{
    bool read = true;
    auto* node = Read<WS_SGNodeRandom>(kRandom, R"({"WS_SGNodeBase": {}, "WS_SGNodeRandom": {"m_uWorldContextId": 1}})", &read);
    EXPECT_TRUE(read);
    EXPECT_EQ(node->GetWorldContextId(), 1u);
    EXPECT_NE(NodeTest::Write(*node).find("\"m_uWorldContextId\":1"), std::string::npos);
    // An object with the base member but without the class's own member fails the read.
    Read<WS_SGNodeRandom>(kRandom, R"({"WS_SGNodeBase": {}})", &read);
    EXPECT_FALSE(read);
}

TEST_F(RandomNode, ACopyShowsItsOwnCopyOfTheCandidate)
{
    Seed(3);
    WS_SGNodeRandom* random = WithCandidates(3);
    ASSERT_TRUE(random->SelectNext());
    WS_SGNodeRandom* copy = random->Clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetResolvedChild(), nullptr);
    // The clone brings its own children, and its resolved child is one of those, not the source's.
    EXPECT_EQ(copy->GetResolvedChild()->GetParent(), copy);
    EXPECT_FALSE(copy->GetResolvedChild()->IsInvisible());
    // With the source and its candidates gone, the copy must still be able to select.
    World().DeleteNode(*random->GetID());
    EXPECT_TRUE(copy->SelectNext());
    // The caller owns what Clone returns; deleting the source through the graph did not take it
    // along.
    delete copy;
}

// A copy goes on from where its source stood: its next candidate is the copy of the source's.
TEST_F(RandomNode, ACopyShowsNextTheCopyOfTheSourcesNextCandidate)
{
    Seed(5);
    WS_SGNodeRandom* random = WithCandidates(4);
    std::vector<WS_SGNodeBase*> children;
    for (WS_SGNodeBase* child = random->GetChildList(); child != nullptr; child = child->GetNext())
        children.push_back(child);
    // Numbers the candidates through their resource ids, which cloning carries over, so that a
    // child of the copy can be matched with its counterpart in the source.
    for (uint32_t i = 0; i < children.size(); ++i)
        children[i]->SetResID(XID(kLand, static_cast<uint16_t>(i + 1)));
    ASSERT_TRUE(random->SelectNext());
    WS_SGNodeRandom* copy = random->Clone();
    ASSERT_NE(copy, nullptr);
    // One of four candidates has been shown already, so steps 0 to 2 finish the round and step 3
    // begins the next; the two nodes must agree across that turn too.
    for (int step = 0; step < 6; ++step)
    {
        ASSERT_TRUE(random->SelectNext());
        ASSERT_TRUE(copy->SelectNext());
        EXPECT_EQ(copy->GetResolvedChild()->GetResID().GetFull(), random->GetResolvedChild()->GetResID().GetFull())
            << step;
    }
    delete copy;
}

// A shown candidate deleted from under its random node leaves nothing shown, not a freed node.
TEST_F(RandomNode, DeletingTheShownCandidateLeavesNothingShown)
{
    Seed(9);
    WS_SGNodeRandom* random = WithCandidates(3);
    ASSERT_TRUE(random->SelectNext());
    WS_SGNodePrefab* shown = random->GetResolvedChild();
    ASSERT_NE(shown, nullptr);
    // This branch scores 1, so a search still going through the deleted candidate would return it.
    At<WS_SGNodeBranch>(kBranch, shown, 0.0f);
    World().DeleteNode(*shown->GetID());
    EXPECT_EQ(random->GetResolvedChild(), nullptr);
    const float tint[4] = {1, 1, 1, 1};
    // The answer does not matter here; the call must merely not reach for the deleted candidate.
    random->RenderWithColour(tint, false, true);
    EXPECT_EQ(random->FindRandomBranchNode({1.0f, 0.0f}, 0.8f, 0.5f, nullptr), nullptr);
    // The two that are left are still shown in turn.
    std::set<WS_SGNodePrefab*> seen;
    // Six calls are more than two full rounds of what is left, and a call that shows nothing is
    // tolerated; what counts is that both survivors appear.
    for (int i = 0; i < 6; ++i)
        if (random->SelectNext())
            seen.insert(random->GetResolvedChild());
    EXPECT_EQ(seen.size(), 2u);
}
