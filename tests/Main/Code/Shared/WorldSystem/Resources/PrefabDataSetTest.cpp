// The data set's prefabs as the game reads them: every prefab file read into memory at start-up,
// the two-player world read in the game's run mode with the prefabs it places, its building
// registered, and the random group resolving among its candidates in both world contexts.
#include <gtest/gtest.h>

#include <memory>

#include "../DiagnosticLog.h"
#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldDataSetFixture.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMatrix4.h"

namespace
{
// Fixture for the three tests below. The world scene graph and the world info belong to the
// WS_System singleton and outlive a test, so SetUp starts from a fresh graph and TearDown puts
// both back.
class PrefabDataSet : public WorldDataSetTest
{
protected:
    void SetUp() override
    {
        WorldDataSetTest::SetUp();
        ASSERT_TRUE(m_system->Initialise(2, "uidata:/"));
        // What the game's start-up does: every prefab file is read into memory.
        m_system->GetManager(WSRM_Kind::RM_TYPE_PREFAB)->SetLoadFileFirst(1);
        // The load-first flag has to be set by now: the first test expects file data on each
        // prefab resource straight after set-up, without asking for a load itself.
        ASSERT_TRUE(m_system->PrepareAll(WSRM_Kind::RM_TYPE_PREFAB));
        World().Initialise();
        NodeTest::FreshRenderIds();
    }
    void TearDown() override
    {
        World().Reset();
        NodeTest::FreshRenderIds();
        // The last test ends with context 1 in the singleton, which would otherwise carry over
        // into whatever test runs next.
        SetContext(0);
        WorldDataSetTest::TearDown();
    }
    WS_SceneGraph& World() { return WS_System::GetInstance()->GetWorldSceneGraph(); }
    // Sets the context by the world info's own reading path: for context 1 it parses
    // {"WS_WorldInfo": {"m_uCurrentWorldContext": 1}} and hands that over. Parse copies what it
    // needs, so the temporary string may go at the end of the statement.
    void SetContext(uint32_t context)
    {
        rapidjson::Document doc;
        doc.Parse(("{\"WS_WorldInfo\": {\"m_uCurrentWorldContext\": " + std::to_string(context) + "}}").c_str());
        WS_System::GetInstance()->GetWorldInfo().SerialiseIn(doc);
    }
    static XMatrix4f Identity()
    {
        XMatrix4f m;
        XMatrix4::SetIdentity(m);
        return m;
    }
};
} // namespace

TEST_F(PrefabDataSet, EveryPrefabIsListedAndInMemory)
{
    // The two 3003 prefabs are the candidates that random group 3011/4 shows in the last test.
    for (const XID id : {XID(3003, 1), XID(3003, 2), XID(3010, 3), XID(3011, 4)})
    {
        const WSRM_Resource* resource = m_system->GetResource(id);
        ASSERT_NE(resource, nullptr) << id.GetFull();
        EXPECT_NE(resource->GetFileData(), nullptr) << resource->GetFileName();
    }
}

TEST_F(PrefabDataSet, TheWorldReadsWithEveryPrefabAndRegistersItsBuilding)
{
    WSJsonDocument document;
    const rapidjson::Value& world = ReadDemoWorld(document);
    DiagnosticLog log;
    ASSERT_TRUE(World().SerialiseIn(world, nullptr, nullptr));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
    int context = 0;
    // The update runs between reading and measuring, ahead of the width and building area checks
    // below.
    World().UpdateEditor(&context, true, Identity(), 0.0f);

    std::vector<WS_SGNodePrefab*> prefabs;
    std::vector<WS_SGNodeRandomStart*> starts;
    // The walk also collects derived types: one of the two prefabs found is the building cast
    // further down.
    WS_Utility::ExecuteOnWorldSceneGraph<WS_SGNodePrefab>([&](WS_SGNodePrefab* p) { prefabs.push_back(p); });
    WS_Utility::ExecuteOnWorldSceneGraph<WS_SGNodeRandomStart>([&](WS_SGNodeRandomStart* s) { starts.push_back(s); });
    ASSERT_EQ(prefabs.size(), 2u);
    for (const WS_SGNodePrefab* prefab : prefabs)
    {
        EXPECT_GT(prefab->GetLocalSceneGraph()->GetUID().GetUsedCount(), 10u);
        EXPECT_GT(prefab->GetWidth(), 64.0f) << "measured from its content";
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->GetChainCount(), 2u);
    EXPECT_STREQ(starts[0]->GetOriginNode().m_Filename, "rocks");

    std::vector<uint8_t> indices;
    World().RegisterBuildings(&indices);
    EXPECT_EQ(indices, (std::vector<uint8_t>{1}));
    EXPECT_EQ(WS_System::GetInstance()->GetBuildingManager().GetBuildingCount(), 1u);
    // The walk's order is not relied on: the first prefab is tried, then the second. Indexing both
    // is valid because the size was asserted to be 2, and if neither is a building the result is
    // null and the next assertion stops the test.
    auto* tower = dynamic_cast<WS_SGNodePrefabBuilding*>(prefabs[0]) != nullptr
                      ? dynamic_cast<WS_SGNodePrefabBuilding*>(prefabs[0])
                      : dynamic_cast<WS_SGNodePrefabBuilding*>(prefabs[1]);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->GetBuildingIndex(), 1);
    EXPECT_EQ(tower->GetBuildingPriority(), 12);
    EXPECT_TRUE(tower->IsOverlappingBuilding(tower)) << "its building areas";
}

TEST_F(PrefabDataSet, TheRandomGroupResolvesInBothContexts)
{
    for (uint32_t context : {0u, 1u})
    {
        SetContext(context);
        WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(20261219);
        auto* group = dynamic_cast<WS_SGNodePrefabRandom*>(World().CreateNode(2015, 0, nullptr, true, true));
        ASSERT_NE(group, nullptr);
        DiagnosticLog log;
        ASSERT_TRUE(group->LoadLocal(XID(3011, 4)));
        EXPECT_TRUE(log.Texts().empty());
        std::vector<uint32_t> shown;
        // Two resolves for two candidates: each must come up once before either repeats.
        for (int i = 0; i < 2; ++i)
        {
            ASSERT_TRUE(group->ResolveRandom()) << context;
            shown.push_back(group->GetActiveNodeID());
            // Brings the newly shown candidate's transforms up to date before nodes are looked up
            // by direction; both candidates must answer alike.
            group->__ED_Update(kWSDirty_All, true, Identity(), 0.0f);
            EXPECT_NE(group->FindRandomBranchNode({1.0f, 0.0f}), nullptr);
            EXPECT_NE(group->FindRandomBranchNode({-1.0f, 0.0f}), nullptr);
            EXPECT_EQ(group->FindRandomBranchNode({0.0f, 1.0f}), nullptr) << "nothing attaches above";
            EXPECT_NE(group->FindRandomPlacementNode({0.0f, 1.0f}), nullptr);
        }
        // Which candidate comes first depends on the draw, so the ids are sorted before comparing.
        // A candidate shown twice would still fail, as {1, 1} is not {1, 2}.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<uint32_t>{XID(3003, 1).GetFull(), XID(3003, 2).GetFull()})) << context;
        EXPECT_EQ(group->GetRandomResourceCount(), 2u);
    }
}
