// User-made prefabs: writing their registered resources' ids into their scene graph's nodes, and
// their reset taking those resources out of the system again.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "ResourceFixture.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Resources/WSRM_PrefabUGC.h"

namespace
{
// Checks how a user-made prefab links scene graph nodes to resources by name, and how its reset
// takes the links back. AddRegisteredEntry pairs a resource id with a node name; FixUpSceneGraph
// then goes through the parsed JSON and writes the full id of a matching, still existing resource
// into the node's m_ResID, in place. It answers 0 when no entry is left unmatched, and kFail when
// one is or when there is no usable scene graph. The tests read the ids back out of the same
// document.
class WSRM_PrefabUGCTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        UseTestFolder();
        m_system->CreateKindTables();
        m_prefab = static_cast<WSRM_PrefabUGC*>(m_system->CreateResource(XID(3013, 1)));
        ASSERT_NE(m_prefab, nullptr);
        ASSERT_NE(m_system->CreateResource(XID(3002, 40)), nullptr);
        ASSERT_NE(m_system->CreateResource(XID(3003, 41)), nullptr);
    }
    // The document's node i's "m_ResID", or -1 when it has none.
    static int64_t ResID(WSJsonDocument& document, int i)
    {
        const std::string name = "Node_[" + std::to_string(i) + "]";
        const rapidjson::Value& base = document.GetDocument()["scenegraph"][name.c_str()]["WS_SGNodeBase"];
        // An int64_t holds any 32-bit id and still leaves -1 free to mean that the member is
        // absent.
        return base.HasMember("m_ResID") ? static_cast<int64_t>(base["m_ResID"].GetUint()) : -1;
    }
    WSRM_PrefabUGC* m_prefab = nullptr;
};

// The count of 4 covers nodes 0 to 3. Node 9 carries a matching name beyond that count, two nodes
// share a name, and node 3 has no m_ResID that could be filled.
constexpr const char* kSceneGraph = R"({"scenegraph": {"nodeloop": 4,
    "Node_[0]": {"WS_SGNodeBase": {"m_Name": "tree", "m_ResID": 0}},
    "Node_[1]": {"WS_SGNodeBase": {"m_Name": "hill", "m_ResID": 0}},
    "Node_[2]": {"WS_SGNodeBase": {"m_Name": "tree", "m_ResID": 0}},
    "Node_[3]": {"WS_SGNodeBase": {"m_Name": "nameless"}},
    "Node_[9]": {"WS_SGNodeBase": {"m_Name": "tree", "m_ResID": 0}}}})";

TEST_F(WSRM_PrefabUGCTest, EveryNodeNamedByAnEntryGetsItsResourcesId)
{
    m_prefab->AddRegisteredEntry(XID(3002, 40), "tree");
    m_prefab->AddRegisteredEntry(XID(3003, 41), "hill");
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(kSceneGraph));
    EXPECT_EQ(m_prefab->FixUpSceneGraph(document.GetDocument()), 0u);
    EXPECT_EQ(ResID(document, 0), XID(3002, 40).GetFull());
    EXPECT_EQ(ResID(document, 1), XID(3003, 41).GetFull());
    EXPECT_EQ(ResID(document, 2), XID(3002, 40).GetFull());
    EXPECT_EQ(ResID(document, 3), -1);
    EXPECT_EQ(ResID(document, 9), 0); // past the count
}

TEST_F(WSRM_PrefabUGCTest, TheAnswersOfTheFixUp)
{
    struct FixCase
    {
        const char* name;
        const char* json;
        const char* entryNode; // null: no entries
        uint32_t answer;
    };
    // Without entries a real scene graph is a success, since nothing was left unmatched, but a
    // missing one fails even then. In the last case the entry's name is empty and so is node 1's,
    // and still they do not match; a node whose WS_SGNodeBase is no object matches nothing either.
    const FixCase cases[] = {
        {"not an object", "[1, 2]", "tree", WSRM_PrefabUGC::kFail},
        {"no scene graph", R"({"other": {}})", nullptr, WSRM_PrefabUGC::kFail},
        {"a scene graph that is no object", R"({"scenegraph": 3})", "tree", WSRM_PrefabUGC::kFail},
        {"no entries", kSceneGraph, nullptr, 0},
        {"an entry that matches", kSceneGraph, "hill", 0},
        {"an entry whose name no node has", kSceneGraph, "river", WSRM_PrefabUGC::kFail},
        {"the count is not a number", R"({"scenegraph": {"nodeloop": "4",
            "Node_[0]": {"WS_SGNodeBase": {"m_Name": "hill"}}}})", "hill", WSRM_PrefabUGC::kFail},
        {"names that are not texts or are empty match nothing", R"({"scenegraph": {"nodeloop": 3,
            "Node_[0]": {"WS_SGNodeBase": {"m_Name": 5}}, "Node_[1]": {"WS_SGNodeBase": {"m_Name": ""}},
            "Node_[2]": {"WS_SGNodeBase": 7}}})", "", WSRM_PrefabUGC::kFail},
    };
    for (const FixCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WSRM_PrefabUGC prefab;
        if (c.entryNode != nullptr)
            prefab.AddRegisteredEntry(XID(3003, 41), c.entryNode);
        WSJsonDocument document;
        ASSERT_TRUE(document.Parse(c.json));
        EXPECT_EQ(prefab.FixUpSceneGraph(document.GetDocument()), c.answer);
    }
    // One entry matched and one did not: the fix-up failed.
    m_prefab->AddRegisteredEntry(XID(3003, 41), "hill");
    m_prefab->AddRegisteredEntry(XID(3003, 41), "river");
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(kSceneGraph));
    EXPECT_EQ(m_prefab->FixUpSceneGraph(document.GetDocument()), WSRM_PrefabUGC::kFail);
    // Failure does not roll back: hill was matched and keeps its id, although river made the whole
    // answer kFail.
    EXPECT_EQ(ResID(document, 1), XID(3003, 41).GetFull());
    // A node named as an entry whose resource is gone is not fixed up.
    m_system->RemoveResource(XID(3003, 41));
    WSRM_PrefabUGC gone;
    gone.AddRegisteredEntry(XID(3003, 41), "hill");
    // Parsed anew so that m_ResID is 0 again; the id from the earlier pass would hide that nothing
    // was written.
    ASSERT_TRUE(document.Parse(kSceneGraph));
    EXPECT_EQ(gone.FixUpSceneGraph(document.GetDocument()), WSRM_PrefabUGC::kFail);
    EXPECT_EQ(ResID(document, 1), 0);
}

TEST_F(WSRM_PrefabUGCTest, AHugeNodeCountVisitsOnlyTheNodesPresent)
{
    m_prefab->AddRegisteredEntry(XID(3002, 40), "tree");
    // 4294967295 is the largest 32-bit count. Only 50 nodes exist, at indices 0, 1000 and so on to
    // 49000, so the walk has to go by the members present; trying each index up to the count would
    // build over four billion names.
    std::string json = R"({"scenegraph": {"nodeloop": 4294967295)";
    for (int i = 0; i < 50; ++i)
        json += ", \"Node_[" + std::to_string(i * 1000) + "]\": {\"WS_SGNodeBase\": {\"m_Name\": \"" +
                (i == 49 ? "tree" : "rock") + "\", \"m_ResID\": 0}}";
    // Index 7 is below the count, but its node would be called Node_[7]; leading zeros make this
    // another name, which is left alone.
    json += R"(, "Node_[007]": {"WS_SGNodeBase": {"m_Name": "tree", "m_ResID": 0}}}})";
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(json.c_str()));
    EXPECT_EQ(m_prefab->FixUpSceneGraph(document.GetDocument()), 0u);
    EXPECT_EQ(ResID(document, 49000), XID(3002, 40).GetFull());
    EXPECT_EQ(document.GetDocument()["scenegraph"]["Node_[007]"]["WS_SGNodeBase"]["m_ResID"].GetUint(), 0u);
}

TEST_F(WSRM_PrefabUGCTest, ResetRemovesTheRegisteredResourcesButNeverThePrefabItself)
{
    m_prefab->AddRegisteredEntry(XID(3002, 40), "tree");
    // An entry for the prefab itself must be skipped, because removing it would delete the object
    // whose Reset is still running.
    m_prefab->AddRegisteredEntry(XID(3013, 1), "itself");
    m_prefab->SetSceneGraphText("{}");
    m_prefab->Reset();
    EXPECT_EQ(m_system->GetResource(XID(3002, 40)), nullptr);
    EXPECT_EQ(m_system->GetResource(XID(3013, 1)), m_prefab);
    EXPECT_NE(m_system->GetResource(XID(3003, 41)), nullptr);
    EXPECT_TRUE(m_prefab->GetRegisteredEntries().empty());
    EXPECT_TRUE(m_prefab->GetSceneGraphText().IsEmpty());
}
} // namespace
