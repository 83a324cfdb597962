// Where a scene graph's node list ends: every walk that stops there must still reach every node,
// whatever was added, deleted, taken out, copied in or emptied before, at either end of the table.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace NodeTest;

namespace
{
class SceneGraphListEnd : public WorldNodes
{
protected:
    uint16_t Branch() const { return g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH; }

    // No node is stored at or past the list's end, and the end stays inside the table.
    static void ExpectNothingPastTheEnd(const WS_SceneGraph& graph, const std::set<uint32_t>& live)
    {
        const uint32_t end = graph.GetListEnd();
        ASSERT_LE(end, WS_SceneGraph::kMaxNodes + 1);
        for (uint32_t i = end; i <= WS_SceneGraph::kMaxNodes; ++i)
            ASSERT_EQ(graph.GetNode(i), nullptr) << "index " << i << " past the end " << end;
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
            ASSERT_EQ(graph.GetNode(i) != nullptr, live.count(i) != 0) << "index " << i;
    }
};
} // namespace

TEST_F(SceneGraphListEnd, AddsDeletesAndEmptyingsInAnyOrderLeaveNoNodePastTheEnd)
{
    WS_SceneGraph& graph = World();
    std::set<uint32_t> live;
    std::mt19937 random(94);
    for (int step = 0; step < 4000; ++step)
    {
        const uint32_t pick = random() % 100;
        if (pick < 40)
        {
            // The lowest free index, or one anywhere in the table (the last one often).
            const uint16_t asked = pick < 20 ? 0 : (pick < 25 ? 1500 : static_cast<uint16_t>(1 + random() % 1500));
            const XID* parent = nullptr;
            XID parentID;
            if (!live.empty() && random() % 3 == 0)
            {
                auto it = live.begin();
                std::advance(it, random() % live.size());
                parentID = *graph.GetNode(*it)->GetID();
                parent = &parentID;
            }
            if (WS_SGNodeBase* node = graph.CreateNode(Branch(), asked, parent, true, true))
                live.insert(node->GetID()->GetIndex());
        }
        else if (pick < 80 && !live.empty())
        {
            // A node and its subtree, from the middle or the end of the table.
            const uint32_t index = pick < 60 ? *live.rbegin() : [&] {
                auto it = live.begin();
                std::advance(it, random() % live.size());
                return *it;
            }();
            WS_SGNodeBase* node = graph.GetNode(index);
            ASSERT_TRUE(graph.DeleteNode(*node->GetID()));
            for (auto it = live.begin(); it != live.end();)
                it = graph.GetNode(*it) == nullptr ? live.erase(it) : std::next(it);
        }
        else if (pick < 90 && !live.empty())
        {
            // Taken out and handed back under the last index the table has.
            const uint32_t index = *live.begin();
            WS_SGNodeBase* node = graph.GetNode(index);
            if (node->GetChildList() != nullptr || node->GetParent() != nullptr || live.count(1500) != 0)
                continue;
            ASSERT_TRUE(graph.RemoveNode(*node->GetID()));
            live.erase(index);
            ASSERT_TRUE(graph.AddNode(node, XID(Branch(), 1500), false));
            live.insert(1500);
        }
        else if (pick < 95)
        {
            graph.Clear();
            live.clear();
            EXPECT_EQ(graph.GetListEnd(), 0u);
        }
        else if (pick < 97)
        {
            graph.Reset();
            graph.Initialise();
            live.clear();
        }
        else
        {
            // A copy of itself taken elsewhere and copied back: the nodes take the lowest indices.
            WS_SceneGraph* copy = graph.Clone();
            ASSERT_NE(copy, nullptr);
            graph.Assign(*copy);
            delete copy;
            live.clear();
            for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
                if (graph.GetNode(i) != nullptr)
                    live.insert(i);
        }
        ExpectNothingPastTheEnd(graph, live);
        if (HasFatalFailure())
            FAIL() << "at step " << step;
    }
}
