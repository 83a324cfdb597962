// Reading the "scenegraph" block: documents as a table against the nodes made (index and type),
// the tree linked from the parents they name and the render lists they land in; the editor's
// check of resources; and the factory's classes by type number.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "../DiagnosticLog.h"
#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Nodes/WS_SGNodeDressing.h"
#include "WorldSystem/Nodes/WS_SGNodeExclusion.h"
#include "WorldSystem/Nodes/WS_SGNodeFortRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeGroup.h"
#include "WorldSystem/Nodes/WS_SGNodeLayer.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeRoot.h"
#include "WorldSystem/Nodes/WS_SGNodeSkurlSpawnZone.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Resources/WSRM_System.h"

using namespace NodeTest;

namespace
{
// Two types are enough for most cases: kRoot is the usual one, and kLayer appears where the type
// found afterwards must tell which of two entries won an index, or where a second class's block is
// read.
constexpr uint32_t kRoot = 2001;
constexpr uint32_t kLayer = 2009;

// The type goes in the high 16 bits and the index in the low 16, so Id(2001, 4) is 2001 * 65536 +
// 4 = 131137540. The index is not masked: a value above 65535 would spill into the type.
uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

// One "Node_[j]" member: a root node (or the type given) with its id, parent, priority and name.
std::string Entry(int j, uint32_t id, uint32_t parent = 0, const std::string& priority = "10",
                  const std::string& name = "n", const std::string& classBlock = R"("WS_SGNodeRoot": {"nothing_here_yet": 0})")
{
    // The number j only names the member, so a case can leave gaps or use Node_[4000000]. The
    // priority is spliced in as bare JSON text, and classBlock replaces the class's own member:
    // passing "x": 0 leaves the node without its WS_SGNodeRoot block, which is how a case makes a
    // node's read fail.
    return "\"Node_[" + std::to_string(j) + "]\": {\"WSIDBase\": {\"m_ID\": " + std::to_string(id) +
           "}, \"WS_SGNodeBase\": {\"ParentID\": " + std::to_string(parent) + ", \"m_RenderPriority\": " + priority +
           ", \"m_Name\": \"" + name + "\", \"m_bInvisible\": false}, " + classBlock + "}";
}

std::string Document(const std::string& loop, const std::vector<std::string>& entries)
{
    // The loop count is raw JSON too, so the same helper writes 3, -1, 1e12 or a quoted "3".
    // Entries are whole members, which lets a case put null or a plain number where a node should
    // be.
    std::string text = "{\"scenegraph\": {\"nodeloop\": " + loop;
    for (const std::string& entry : entries)
        text += ", " + entry;
    return text + "}}";
}

// The nodes map is compared whole, so a node too many fails a case just as a missing one does. The
// parents and buckets maps check only the indices they list, and an empty one checks nothing. A
// false answer may still come with nodes, since a read that stops midway keeps those already made.
struct ReadCase
{
    const char* what;
    std::string document;
    bool answer;
    // index -> type of every node the table holds afterwards.
    std::map<uint32_t, uint32_t> nodes;
    // index -> index of its parent (0: top level), for the nodes listed.
    std::map<uint32_t, uint32_t> parents;
    // index -> render list, for the nodes listed.
    std::map<uint32_t, uint32_t> buckets;
};

std::vector<ReadCase> ReadCases()
{
    // The huge counts pair with a handful of entries, so a reader that stepped through every
    // number up to nodeloop would take billions of lookups. In the case that ends early, node 2 is
    // in the table although its own read failed, entry 2 is not reached, and node 1 stays at the
    // top although the parent it names exists: linking comes after the entries have all been read.
    return {
        {"nodeloop 3 with only entries 0 and 2 present reads two nodes",
         Document("3", {Entry(0, Id(kRoot, 4)), Entry(2, Id(kRoot, 9), Id(kRoot, 4))}), true,
         {{4, kRoot}, {9, kRoot}}, {{4, 0}, {9, 4}}, {{4, 10}, {9, 10}}},
        {"a parent index that holds no node leaves the node at the top",
         Document("1", {Entry(0, Id(kRoot, 3), Id(kRoot, 77))}), true, {{3, kRoot}}, {{3, 0}}, {}},
        {"the first entry of an index keeps it; the second is skipped and the rest reads",
         Document("3", {Entry(0, Id(kRoot, 5), 0, "10", "first"), Entry(1, Id(kLayer, 5), 0, "10", "second"),
                        Entry(2, Id(kRoot, 6))}),
         true, {{5, kRoot}, {6, kRoot}}, {}, {}},
        {"a legacy type number is made as its current type",
         Document("1", {Entry(0, Id(5, 8))}), true, {{8, kRoot}}, {}, {}},
        {"index 1,500 is the table's last; 1,501 and 65,535 give no node",
         Document("3", {Entry(0, Id(kRoot, 1500)), Entry(1, Id(kRoot, 1501)), Entry(2, Id(kRoot, 65535))}), true,
         {{1500, kRoot}}, {}, {}},
        {"priorities above 20 land in list 20",
         Document("3", {Entry(0, Id(kRoot, 1), 0, "21"), Entry(1, Id(kRoot, 2), 0, "4294967295"),
                        Entry(2, Id(kRoot, 3), 0, "7")}),
         true, {{1, kRoot}, {2, kRoot}, {3, kRoot}}, {}, {{1, 20}, {2, 20}, {3, 7}}},
        {"two entries naming each other: the first linked stays below, the other at the top",
         Document("2", {Entry(0, Id(kRoot, 1), Id(kRoot, 2)), Entry(1, Id(kRoot, 2), Id(kRoot, 1))}), true,
         {{1, kRoot}, {2, kRoot}}, {{1, 2}, {2, 0}}, {}},
        {"a node naming itself stays at the top",
         Document("1", {Entry(0, Id(kRoot, 1), Id(kRoot, 1))}), true, {{1, kRoot}}, {{1, 0}}, {}},
        {"a type without a class (the theme's, 2007; legacy 29) gives no node and the rest reads",
         Document("3", {Entry(0, Id(2007, 1)), Entry(1, Id(29, 2)), Entry(2, Id(kRoot, 3))}), true,
         {{3, kRoot}}, {}, {}},
        {"nodeloop 2^32 - 1 visits the entries present",
         Document("4294967295", {Entry(0, Id(kRoot, 1)), Entry(7, Id(kRoot, 2)), Entry(4000000, Id(kRoot, 3))}),
         true, {{1, kRoot}, {2, kRoot}, {3, kRoot}}, {}, {}},
        {"nodeloop beyond 32 bits visits the entries present",
         Document("1e12", {Entry(0, Id(kRoot, 1)), Entry(5, Id(kRoot, 2))}), true, {{1, kRoot}, {2, kRoot}}, {},
         {}},
        {"nodeloop counts: an entry at the count is outside it",
         Document("2", {Entry(0, Id(kRoot, 1)), Entry(2, Id(kRoot, 2))}), true, {{1, kRoot}}, {}, {}},
        {"nodeloop as text reads no entry", Document("\"3\"", {Entry(0, Id(kRoot, 1))}), true, {}, {}, {}},
        {"nodeloop -1 reads no entry", Document("-1", {Entry(0, Id(kRoot, 1))}), true, {}, {}, {}},
        {"nodeloop missing reads no entry", R"({"scenegraph": {"Node_[0]": {}}})", true, {}, {}, {}},
        {"a zero id, a zero index, a null entry and a number as entry are skipped",
         Document("5", {Entry(0, 0), Entry(1, Id(kRoot, 0)), "\"Node_[2]\": null", "\"Node_[3]\": 12",
                        Entry(4, Id(kRoot, 1))}),
         true, {{1, kRoot}}, {}, {}},
        {"no scenegraph member", R"({"World": {}})", false, {}, {}, {}},
        {"a null scenegraph", R"({"scenegraph": null})", false, {}, {}, {}},
        {"a document that is no object", "[1, 2]", false, {}, {}, {}},
        {"a node that fails to read ends the read; earlier nodes stay and the tree is not linked",
         Document("3", {Entry(0, Id(kRoot, 1), Id(kRoot, 2)), Entry(1, Id(kRoot, 2), 0, "10", "n", "\"x\": 0"),
                        Entry(2, Id(kRoot, 3))}),
         false, {{1, kRoot}, {2, kRoot}}, {{1, 0}}, {}},
        {"a layer without its base member fails",
         Document("1", {"\"Node_[0]\": {\"WSIDBase\": {\"m_ID\": " + std::to_string(Id(kLayer, 1)) +
                            "}, \"WS_SGNodeLayer\": {}}"}),
         false, {{1, kLayer}}, {}, {}},
    };
}

class SceneGraphRead : public WorldNodes
{
protected:
    // The list that holds the node, or -1.
    int BucketOf(const WS_SGNodeBase* node)
    {
        // Walks each list from its head and gives the number of the first list that holds the
        // node. A null node matches nothing and gives -1, so a missing node shows up as a failed
        // comparison and not as a crash.
        for (uint32_t b = 0; b < WS_SceneGraph::kBucketCount; ++b)
            for (const WS_SGNodeBase* n = World().GetBucketHead(b); n != nullptr; n = n->GetRenderListNext())
                if (n == node)
                    return static_cast<int>(b);
        return -1;
    }
};
} // namespace

TEST_F(SceneGraphRead, EachDocumentGivesItsNodesTreeAndLists)
{
    // The cases run one after another on the same graph. Each read must therefore drop the nodes
    // of the case before, including the reads that answer false: the case with no scenegraph
    // member expects an empty table.
    for (const ReadCase& c : ReadCases())
    {
        SCOPED_TRACE(c.what);
        const rapidjson::Document doc = Parse(c.document);
        // An expectation and not an assertion, so a wrong answer still lets the table, tree and
        // list checks below report what the read left behind.
        EXPECT_EQ(World().SerialiseIn(doc, nullptr, nullptr), c.answer);
        EXPECT_TRUE(World().IsInitialised());
        std::map<uint32_t, uint32_t> found;
        // Both ends are included. Slot 0 is looked at as well, and since no case lists index 0, a
        // node stored there would make the map comparison fail.
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
            if (const WS_SGNodeBase* node = World().GetNode(i))
            {
                found[i] = node->GetID()->GetType();
                EXPECT_EQ(node->GetID()->GetIndex(), i);
                EXPECT_NE(BucketOf(node), -1) << "every node is in a list";
            }
        EXPECT_EQ(found, c.nodes);
        for (const auto& [index, parent] : c.parents)
        {
            const WS_SGNodeBase* node = World().GetNode(index);
            ASSERT_NE(node, nullptr);
            // Parent 0 in the table stands for the top level, where the node's parent pointer must
            // be null.
            EXPECT_EQ(node->GetParent(), parent == 0 ? nullptr : World().GetNode(parent)) << index;
            if (parent != 0)
            {
                // Checked only for linked nodes. A node at the top may have named a parent that
                // was not taken, as index 3 names 77, and the table makes no claim about the id it
                // then stores.
                EXPECT_EQ(node->GetParentID().GetIndex(), parent) << "the stored parent follows the link";
            }
        }
        for (const auto& [index, bucket] : c.buckets)
            EXPECT_EQ(BucketOf(World().GetNode(index)), static_cast<int>(bucket)) << index;
    }
}

TEST_F(SceneGraphRead, TheFirstEntryOfAnIndexKeepsItsNode)
{
    // Both entries have the same type here, so only the name can tell which one was kept.
    const rapidjson::Document doc = Parse(Document(
        "2", {Entry(0, Id(kRoot, 5), 0, "10", "first"), Entry(1, Id(kRoot, 5), 0, "10", "second")}));
    ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
    EXPECT_STREQ(World().GetNode(5)->GetName(), "first");
    // The refused entry must not use up an index either, so the count is 1 and not 2.
    EXPECT_EQ(World().GetUID().GetUsedCount(), 1u);
}

TEST_F(SceneGraphRead, LoopingParentsLeaveARootSoTheWalkReachesEveryNodeOnce)
{
    // 1 -> 2 -> 3 -> 1: the last link would close the ring.
    const rapidjson::Document doc = Parse(Document("3", {Entry(0, Id(kRoot, 1), Id(kRoot, 2)),
                                                         Entry(1, Id(kRoot, 2), Id(kRoot, 3)),
                                                         Entry(2, Id(kRoot, 3), Id(kRoot, 1))}));
    ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
    // Node 1 goes below 2 and 2 below 3. Putting 3 below 1 is refused because 1 is already under
    // 3, so 3 stays at the top and the walk goes 3, 2, 1.
    WS_SGNodeBase* root = World().GetRootNode();
    ASSERT_NE(root, nullptr);
    int visited = 0;
    struct Walk
    {
        static void Visit(WS_SGNodeBase* node, int& count)
        {
            // A gtest assertion returns from its function without a value, so Visit is void and
            // the count comes back by reference. The tenth visit fails and goes no deeper, which
            // turns a ring into a failed test and not endless recursion.
            ASSERT_LT(++count, 10) << "the walk must end";
            for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
                Visit(child, count);
        }
    };
    Walk::Visit(root, visited);
    // Fewer than three would mean that breaking the ring had cut a node off from the root.
    EXPECT_EQ(visited, 3);
}

// The context lives on the loader's stack: a node holds it while it reads (the prefab tests
// show it used) and no longer once the read is over.
TEST_F(SceneGraphRead, NodesHoldNoLoadContextOnceTheReadIsOver)
{
    // The prefab id and the failed list are passed as real objects, so the null pointers checked
    // afterwards show that the context was taken away. With null arguments those two checks would
    // pass in any case.
    const XID prefab(3003, 12);
    std::vector<XID> failed;
    const rapidjson::Document doc = Parse(Document("2", {Entry(0, Id(kRoot, 1)), Entry(1, Id(kRoot, 2))}));
    ASSERT_TRUE(World().SerialiseIn(doc, &prefab, &failed));
    for (uint32_t index : {1u, 2u})
    {
        EXPECT_EQ(World().GetNode(index)->GetLoadingPrefabID(), nullptr);
        EXPECT_EQ(World().GetNode(index)->GetFailedPrefabIDs(), nullptr);
        EXPECT_EQ(World().GetNode(index)->GetLoadChain(), nullptr);
    }
}

TEST_F(SceneGraphRead, TheEditorSkipsNodesWhoseResourceTheWorkspaceLacks)
{
    // The resource system is a shared singleton, so its tables are rebuilt before the test to make
    // resource 7 the only one of type 3002 the test relies on.
    WSRM_System* resources = WSRM_System::GetInstance();
    resources->Reset();
    resources->CreateKindTables();
    ASSERT_NE(resources->CreateResource(XID(3002, 7)), nullptr);
    const std::string known = R"("Node_[0]": {"WSIDBase": {"m_ID": )" + std::to_string(Id(kRoot, 1)) +
                              R"(}, "WS_SGNodeBase": {"m_ResID": )" + std::to_string(Id(3002, 7)) +
                              R"(}, "WS_SGNodeRoot": {}})";
    const std::string unknown = R"("Node_[1]": {"WSIDBase": {"m_ID": )" + std::to_string(Id(kRoot, 2)) +
                                R"(}, "WS_SGNodeBase": {"m_ResID": )" + std::to_string(Id(3002, 8)) +
                                R"(}, "WS_SGNodeRoot": {}})";
    // Id(3002, 0) is 196739072, not zero. The check must therefore look at the index part:
    // comparing the whole id with zero would treat this as a missing resource and skip node 3.
    const std::string noIndex = R"("Node_[2]": {"WSIDBase": {"m_ID": )" + std::to_string(Id(kRoot, 3)) +
                                R"(}, "WS_SGNodeBase": {"m_ResID": )" + std::to_string(Id(3002, 0)) +
                                R"(}, "WS_SGNodeRoot": {}})";
    const rapidjson::Document doc = Parse(Document("3", {known, unknown, noIndex}));

    // The same document is read again in each mode, so node 2 must come and go with the mode and
    // not linger from the round before.
    for (int32_t mode : {1, 2, 3, 4})
    {
        SCOPED_TRACE(mode);
        RunMode runMode(mode);
        // A new log each round keeps the texts compared below to those of one read.
        DiagnosticLog log;
        // Skipping a node is not a failed read: the answer is true in all four modes.
        ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
        EXPECT_NE(World().GetNode(1), nullptr);
        EXPECT_NE(World().GetNode(3), nullptr) << "index 0 names no resource";
        // Mode 3 is the one that makes node 2 without looking for its resource.
        const bool editor = mode != 3;
        EXPECT_EQ(World().GetNode(2) == nullptr, editor);
        if (editor)
        {
            // Comparing the whole list also proves that nodes 1 and 3 gave no message. The text
            // names the resource by its index, 8, and not by the full id.
            EXPECT_EQ(log.Texts(), std::vector<std::string>{"Problem during - Serialising In Scenegraph - Resource ID 8 "
                                                            "doesn't exist in this user workspace : skipping node "
                                                            "creation"});
        }
        else
        {
            EXPECT_TRUE(log.Texts().empty());
        }
    }
    // Resource 7 must not stay behind for tests that run later in the same process.
    resources->Reset();
    resources->CreateKindTables();
}

TEST_F(SceneGraphRead, TheFactoryMakesTheClassOfEachNodeType)
{
    struct Row
    {
        uint16_t type;
        const std::type_info* made; // null: no class
    };
    // Type_info objects cannot be copied, so the rows hold their addresses. Besides 2007, which
    // lies between types that have classes, the rows without a class try numbers on both sides of
    // the range, up to the largest 16-bit value.
    const Row rows[] = {
        {2001, &typeid(WS_SGNodeRoot)},        {2002, &typeid(WS_SGNodePlacement)},
        {2003, &typeid(WS_SGNodeDressing)},    {2004, &typeid(WS_SGNodeDecal)},
        {2005, &typeid(WS_SGNodeTexture)},     {2006, &typeid(WS_SGNodeExclusion)},
        {2007, nullptr},                       {2008, &typeid(WS_SGNodePrefab)},
        {2009, &typeid(WS_SGNodeLayer)},       {2010, &typeid(WS_SGNodePrefabBuilding)},
        {2011, &typeid(WS_SGNodeGroup)},       {2014, &typeid(WS_SGNodeBranch)},
        {2022, &typeid(WS_SGNodeBuildingArea)}, {2023, &typeid(WS_SGNodeFortRoot)},
        {2024, &typeid(WS_SGNodeSkurlSpawnZone)}, {0, nullptr},
        {1001, nullptr},                       {2026, nullptr},
        {65535, nullptr},
    };
    uint16_t index = 1;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        WS_SGNodeBase* node = World().CreateNode(row.type, index, nullptr, true, true);
        if (row.made == nullptr)
        {
            EXPECT_EQ(node, nullptr);
            // The same index is used again by the next row that has a class: 2007 is tried with
            // index 7 and 2008 then takes 7. An index left reserved would make that row fail too.
            EXPECT_FALSE(World().GetUID().IsIDUsed(index)) << "nothing reserved for it";
            continue;
        }
        ASSERT_NE(node, nullptr);
        // Typeid on the dereferenced pointer gives the object's actual class, so a class derived
        // from the expected one, or its base, does not pass.
        EXPECT_EQ(typeid(*node), *row.made);
        EXPECT_EQ(*node->GetID(), XID(row.type, index));
        EXPECT_EQ(World().GetNode(index), node);
        // The nodes made in earlier rows stay in the list, so this holds only if each new node is
        // linked ahead of them.
        EXPECT_EQ(World().GetBucketHead(WS_SceneGraph::kCreateBucket), node) << "list 10, at its front";
        ++index;
    }
}

TEST_F(SceneGraphRead, CreateNodeTakesAFreeIndexRefusesTakenOnesAndHangsBelowAKnownParent)
{
    struct Row
    {
        uint16_t index;
        bool withParent;
        bool registerNode;
        bool made;
        uint16_t expectIndex;
        bool expectChild;
    };
    // Node 1 has two uses below: it is the parent of the rows with one, and the index that is
    // already taken.
    ASSERT_NE(World().CreateNode(kRoot, 1, nullptr, true, false), nullptr);
    // The order of the rows matters. With 1 taken the first row gets 2, and the later row asking
    // for a free index gets 3, not 1501, although 1500 was taken in between. For refused rows
    // expectIndex and expectChild are not read.
    const Row rows[] = {
        {0, false, true, true, 2, false},      // the lowest free index
        {1, false, true, false, 0, false},     // taken
        {1500, true, true, true, 1500, true},  // the last index, below node 1
        {1501, false, true, false, 0, false},  // past the table
        {0, true, true, true, 3, true},        // free index, below node 1
        {600, false, false, true, 600, false}, // not registered: the table does not keep it
    };
    const XID parent(kRoot, 1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.index);
        WS_SGNodeBase* node =
            World().CreateNode(kRoot, row.index, row.withParent ? &parent : nullptr, row.registerNode, false);
        ASSERT_EQ(node != nullptr, row.made);
        if (node == nullptr)
            continue;
        EXPECT_EQ(node->GetID()->GetIndex(), row.expectIndex);
        EXPECT_EQ(node->GetParent() == World().GetNode(1), row.expectChild);
        // For index 600 the slot must not point at the node, which is the only sign that it was
        // left unregistered.
        EXPECT_EQ(World().GetNode(row.expectIndex) == node, row.registerNode);
        // The table does not hold this node, so the test owns it and must free it. A registered
        // node must not be deleted here, as the table would keep pointing at it.
        if (!row.registerNode)
            delete node;
    }
    // Index 1400 lies within the table but is empty. An unknown parent does not refuse the node:
    // it is made at the top level.
    const XID missing(kRoot, 1400);
    WS_SGNodeBase* orphan = World().CreateNode(kRoot, 0, &missing, true, false);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetParent(), nullptr) << "a parent index without a node";
}

TEST_F(SceneGraphRead, EachNodeIsMadeUnderTheIndexItsOwnEntryNamesAndGoesWithItsParent)
{
    // Entries in another order than their indices, the child before its parent: a node made
    // under a fresh index would then carry an id its table slot does not hold, and its parent's
    // deletion would miss it in the table (leaving the slot pointing at a freed node).
    const rapidjson::Document doc = Parse(Document(
        "3", {Entry(0, Id(kRoot, 9), Id(kRoot, 4), "10", "child"), Entry(1, Id(kRoot, 31), Id(kRoot, 9)),
              Entry(2, Id(kRoot, 4), 0, "10", "parent")}));
    ASSERT_TRUE(World().SerialiseIn(doc, nullptr, nullptr));
    for (const uint32_t index : {4u, 9u, 31u})
    {
        const WS_SGNodeBase* node = World().GetNode(index);
        ASSERT_NE(node, nullptr) << index;
        EXPECT_EQ(node->GetID()->GetIndex(), index);
        EXPECT_TRUE(World().GetUID().IsIDUsed(index));
    }
    EXPECT_STREQ(World().GetNode(9)->GetName(), "child");
    // Three used indices for three entries: no extra one was reserved on the way to the ids the
    // document names.
    EXPECT_EQ(World().GetUID().GetUsedCount(), 3u);

    // Node 31 hangs below 9 and 9 below 4, so deleting 4 must reach two levels down. Each deleted
    // node must leave its table slot and give back its index, or the index could not be used
    // again.
    ASSERT_TRUE(World().DeleteNode(XID(kRoot, 4)));
    for (const uint32_t index : {4u, 9u, 31u})
    {
        EXPECT_EQ(World().GetNode(index), nullptr) << index;
        EXPECT_FALSE(World().GetUID().IsIDUsed(index));
    }
}
