// Prefab buildings as the world registers them: at most seven, in ascending building priority
// (the render priority they were read with, which their content takes as sub-Z), each with a
// registry record; on random land none whose building areas overlap one taken before.
#include <gtest/gtest.h>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "XMath/XMatrix4.h"

using namespace PrefabTest;
using NodeTest::Bits;

namespace
{
// Two building prefabs serve all the tests: m_withArea has an area and lets vehicles spawn, m_bare
// has neither. They show whether a result comes from the content or from the placing node.
class PrefabBuilding : public PrefabNodes
{
protected:
    void SetUp() override
    {
        PrefabNodes::SetUp();
        // A building with one building area about its origin; its root lets vehicles spawn.
        m_withArea = AddPrefab(kBuildingKind, 1,
                               Document({Entry(kRoot, 1, "WS_SGNodeRoot", "{}", "\"m_bAllowVehicleSpawns\": true"),
                                         Entry(kBuildingArea, 2, "WS_SGNodeBuildingArea", "{}", Parent(kRoot, 1))}));
        m_bare = AddPrefab(kBuildingKind, 2, Document({Entry(kRoot, 1, "WS_SGNodeRoot")}));
    }
    // Null when the index is free or holds another class; the tests use the result unchecked after
    // asserting that the read succeeded.
    WS_SGNodePrefabBuilding* Building(uint16_t index) { return dynamic_cast<WS_SGNodePrefabBuilding*>(World().GetNode(index)); }
    void UpdateWorld()
    {
        // Areas are compared where the nodes stand in the world, so tests about overlap run this
        // after a read, a load or a copy and before they ask. The context is a dummy integer.
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        int context = 0;
        World().UpdateEditor(&context, true, identity, 0.0f);
    }
    // A bare member without braces, to be joined to others with a comma inside an entry.
    std::string At(float x) { return "\"m_Translation\": {\"x\": " + std::to_string(x) + ", \"y\": 0, \"z\": 0}"; }

    XID m_withArea;
    XID m_bare;
};
} // namespace

TEST_F(PrefabBuilding, BuildingsAreRegisteredInAscendingPriorityEqualOnesInTableOrder)
{
    // Priorities are 20, 10 and 10 for nodes 1, 2 and 3. Ascending order with ties in table order
    // gives 2, 3, 1, so node 1 is registered last although it was read first.
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kBuilding, 1, m_withArea, "\"m_RenderPriority\": 20, " + At(-2000)),
                                    PrefabEntry(kBuilding, 2, m_bare, "\"m_RenderPriority\": 10, " + At(0)),
                                    PrefabEntry(kBuilding, 3, m_withArea, "\"m_RenderPriority\": 10, " + At(2000))})));
    EXPECT_EQ(Building(1)->GetBuildingPriority(), 20);
    EXPECT_EQ(Bits(Building(1)->GetSubZ()), Bits(20.0f));
    EXPECT_EQ(Bits(Building(1)->GetLocalSceneGraph()->GetNode(2)->GetSubZ()), Bits(20.0f)) << "its content";
    // Set before registration, which passes the owner on to the record. The other two buildings
    // keep -1, no owner.
    Building(3)->SetOwnerAlliance(1);

    std::vector<uint8_t> indices;
    World().RegisterBuildings(&indices);
    EXPECT_EQ(indices, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Building(2)->GetBuildingIndex(), 1);
    EXPECT_EQ(Building(3)->GetBuildingIndex(), 2);
    EXPECT_EQ(Building(1)->GetBuildingIndex(), 3);

    WS_BuildingManager& registry = WS_System::GetInstance()->GetBuildingManager();
    EXPECT_EQ(registry.GetBuildingCount(), 3u);
    struct Row
    {
        uint32_t id;
        uint8_t spawns;
        int32_t alliance;
    };
    // Rows go by building index and not by node index: record 1 is node 2 (bare, no spawns),
    // record 2 is node 3 (owned by alliance 1) and record 3 is node 1. The spawn flag counts as
    // set even where spawning is off.
    for (const Row& row : {Row{1, 0, -1}, Row{2, 1, 1}, Row{3, 1, -1}})
    {
        const WS_Building* record = registry.GetBuilding(row.id);
        ASSERT_NE(record, nullptr) << row.id;
        EXPECT_EQ(record->m_VehicleSpawns, row.spawns) << row.id;
        EXPECT_EQ(record->m_bSpawnFlagSet, 1) << row.id;
        EXPECT_EQ(record->m_OwnerAlliance, row.alliance) << row.id;
    }

    // Registering again starts the registry over.
    World().RegisterBuildings(nullptr);
    // Still three and not six. The index list is optional, as the null argument shows.
    EXPECT_EQ(registry.GetBuildingCount(), 3u);
}

TEST_F(PrefabBuilding, OnRandomLandABuildingOverlappingOneTakenIsDisabled)
{
    struct Case
    {
        bool randomLand;
        float secondX;
        XID second;
        bool secondKept;
    };
    // In turn: 10 apart on random land, the second is dropped; the same places on other land, both
    // stay; 3000 apart, the areas do not meet; at the same spot but without an area, there is
    // nothing to overlap.
    for (const Case& c : {Case{true, 10.0f, m_withArea, false}, Case{false, 10.0f, m_withArea, true},
                          Case{true, 3000.0f, m_withArea, true}, Case{true, 0.0f, m_bare, true}})
    {
        // Emptied each round, so that indices 1 and 2 are free for the next document.
        World().Initialise();
        ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kBuilding, 1, m_withArea, At(0)),
                                        PrefabEntry(kBuilding, 2, c.second, At(c.secondX))})));
        World().SetIsRandomLand(c.randomLand);
        UpdateWorld();
        std::vector<uint8_t> indices;
        World().RegisterBuildings(&indices);
        // With equal priorities table order decides, so building 1 is taken first and it is
        // building 2 that has to give way.
        EXPECT_TRUE(Building(1)->isActive());
        EXPECT_EQ(Building(2)->isActive(), c.secondKept) << c.randomLand << " " << c.secondX;
        // A dropped building stays in the graph, inactive and invisible, and is left out of the
        // index list.
        EXPECT_EQ(Building(2)->IsInvisible(), !c.secondKept);
        EXPECT_EQ(indices.size(), c.secondKept ? 2u : 1u);
    }
}

TEST_F(PrefabBuilding, BuildingsWithoutAreasNeverOverlap)
{
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kBuilding, 1, m_bare, At(0)), PrefabEntry(kBuilding, 2, m_bare, At(0)),
                                    PrefabEntry(kBuilding, 3, m_withArea, At(0))})));
    UpdateWorld();
    EXPECT_FALSE(Building(1)->IsOverlappingBuilding(Building(2)));
    EXPECT_FALSE(Building(1)->IsOverlappingBuilding(Building(3)));
    EXPECT_FALSE(Building(3)->IsOverlappingBuilding(nullptr));
    // A building with an area overlaps itself, so code comparing a list of buildings has to leave
    // out the one it is testing.
    EXPECT_TRUE(Building(3)->IsOverlappingBuilding(Building(3)));
}

TEST_F(PrefabBuilding, ACopyKeepsThePriorityButNotTheRegistration)
{
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kBuilding, 1, m_withArea, "\"m_RenderPriority\": 15")})));
    Building(1)->SetOwnerAlliance(0);
    World().RegisterBuildings(nullptr);
    WS_SGNodePrefabBuilding* copy = Building(1)->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBuildingPriority(), 15);
    // Index 0 means not registered, as registration counts from 1. The owner set on the original
    // is not copied either.
    EXPECT_EQ(copy->GetBuildingIndex(), 0);
    EXPECT_EQ(copy->GetOwnerAlliance(), -1);
    EXPECT_NE(copy->GetLocalSceneGraph()->GetNode(2), nullptr);
    // The clone was never put into the world graph, so the test's teardown would not delete it.
    delete copy;
}

// The areas a building collected belong to the content they were collected from: content loaded
// or copied in its place is measured afresh.
TEST_F(PrefabBuilding, NewContentForgetsTheAreasOfTheOld)
{
    // The area lies 5000 from the prefab's root, so a building placed at 0 has its area far from
    // those of its neighbours.
    const XID farArea = AddPrefab(kBuildingKind, 3,
                                  Document({Entry(kRoot, 1, "WS_SGNodeRoot"),
                                            Entry(kBuildingArea, 2, "WS_SGNodeBuildingArea", "{}",
                                                  Parent(kRoot, 1) + ", " + At(5000))}));
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kBuilding, 1, m_withArea, At(0)),
                                    PrefabEntry(kBuilding, 2, m_withArea, At(10)),
                                    PrefabEntry(kBuilding, 3, farArea, At(0)),
                                    PrefabEntry(kBuilding, 4, m_withArea, At(0))})));
    UpdateWorld();
    // These two checks matter for what follows: they make buildings 1 and 2 collect their areas,
    // so that areas kept by mistake would show after the content changes.
    ASSERT_TRUE(Building(1)->IsOverlappingBuilding(Building(2)));
    ASSERT_TRUE(Building(2)->IsOverlappingBuilding(Building(4)));

    // Loaded again through LoadLocal, as the level generator loads its pieces.
    ASSERT_TRUE(Building(1)->LoadLocal(m_bare));
    UpdateWorld();
    EXPECT_FALSE(Building(1)->IsOverlappingBuilding(Building(2))) << "no areas now";

    // Copied over from the building whose area lies far away.
    Building(2)->CopyFrom(*Building(3));
    UpdateWorld();
    EXPECT_FALSE(Building(2)->IsOverlappingBuilding(Building(4)));
    // Now both hold the far area. This also shows that building 2 has areas again, and that the
    // line above did not pass for want of any.
    EXPECT_TRUE(Building(2)->IsOverlappingBuilding(Building(3)));
}
