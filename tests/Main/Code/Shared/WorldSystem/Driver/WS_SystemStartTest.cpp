// The world system's start-up and world state: the primitive pools the game sizes by layer of
// the bundle's scene script, the id pools and the registry it sizes, the 17 entries of the
// layer table, the "system" block of a world document, the reset, the baked layer table, the
// land texture scale, the logic-frame mark the destruction consumes and a baked building
// section longer than the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "../Nodes/NodeTestKit.h"
#include "DriverLog.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XMemoryStream.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
using NodeTest::Bits;

// Takes a world of the test's own through start-up, document read, reset and destruction step, and
// reads the state back through its getters. A start-up in run mode 3 sizes primitive pools from
// the scene script the render manager holds at that moment, so a test that wants the bundle's
// layers calls UseBundleScript before Started. The draw rig supplies the primitive system whose
// layers are inspected. The manager's script, the static land scale and the program's own world
// outlive a test, so whatever changes them puts them back.
class WorldStart : public FreshRegistry
{
protected:
    std::unique_ptr<WS_System> Started(int32_t mode)
    {
        auto world = std::make_unique<WS_System>();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do. After a failed start-up the caller still receives the
        // world.
        EXPECT_TRUE(world->Initialise(mode, "data:", 0));
        return world;
    }
    // The bundle's scene script, as the render manager holds it in the game.
    void UseBundleScript()
    {
        script = NodeTest::BundleSceneScript(1024, 768);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
    }
    void TearDown() override
    {
        // The manager is shared with later tests, so the bundle's script must not stay set in it.
        // Tests that never called UseBundleScript leave the manager as they found it.
        if (script)
            XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        FreshRegistry::TearDown();
    }

    // Pools of the primitive system's default size hold kDefault records.
    static constexpr uint32_t kDefault = 5;
    NodeTest::DrawRig rig{kDefault};
    HuxPtr<SceneScript> script;
};
} // namespace

TEST_F(WorldStart, TheGameSizesThePrimitivePoolsOfItsLayers)
{
    UseBundleScript();
    auto world = Started(3);
    std::map<std::string, uint32_t> sized;
    // Index i names the same layer in the script and in the primitive system. Layers with capacity
    // 0 are left out, so the map comparison fails both when an expected layer was not sized and
    // when one outside the list was.
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
        if (const XPrimitiveLayer* layer = rig.system.GetLayer(i); layer != nullptr && layer->capacity != 0)
            sized[static_cast<const char*>(script->GetLayer(i)->GetName())] = layer->capacity;
    const std::map<std::string, uint32_t> golden = {
        {"BakePass:PPL_BAKE_1", kDefault},
        {"Damage", kDefault},
        {"FWDP_Transparent:PPL_GUIGAMEBG", kDefault},
        {"FWDP_Transparent:PPL_GUIGAMEFG", kDefault},
        {"FWDP_Transparent:WS_LandscapeBG", kDefault},
        {"FWDP_Transparent:WS_LandscapeFG", kDefault},
        {"FWDP_Transparent:WS_LandscapeMID", kDefault},
        {"FWDP_Transparent:WS_RenderGeometry_GameBG", kDefault},
        {"FWDP_Transparent:WS_RenderGeometry_GameFG", kDefault},
        {"FWDP_Transparent:WS_RenderGeometry_GameMID", kDefault},
        {"FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI", kDefault},
        {"FishTankPass:BG_Copy_Layer", 1},
        {"FishTankPass:FishTank", 1},
        {"LoadingScreen:FINAL_LoadingScreen", 50},
        {"PostProcessA:PPL_Debug", kDefault},
        {"Pass_OMGOccluder:Layer_OMGOccluder", 100},
        {"Pass_PrimScratch:Layer_PrimScratch", kDefault},
        {"Pass_PrimScratch:Layer_PrimScratch3D", kDefault},
        {"RandomGenerationPreview:PPL_RAND_1", kDefault},
        {"RandomGenerationPreview:PPL_RAND_2", kDefault},
        {"RandomGenerationPreview:PPL_RAND_3", kDefault},
        {"UIPass:PPL_NEWGUI_1", 3000},
        {"UIPass:PPL_NEWGUI_1_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_2", 7000},
        {"UIPass:PPL_NEWGUI_2_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_3", kDefault},
        {"UIPass:PPL_NEWGUI_3_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_4", kDefault},
        {"UIPass:PPL_NEWGUI_4_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_5", kDefault},
        {"UIPass:PPL_NEWGUI_5_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_6", kDefault},
        {"UIPass:PPL_NEWGUI_6_OVERLAY", kDefault},
        {"UIPass:PPL_NEWGUI_7", kDefault},
        {"UIPass:PPL_NEWGUI_7_OVERLAY", kDefault},
        {"WaterReflectionPassBack:WaterReflectionLayer", 1},
        {"WaterReflectionPassFront:WaterReflectionLayer", 1},
    };
    EXPECT_EQ(sized, golden);
}

TEST_F(WorldStart, OnlyTheGameSizesThePoolsAndOnlyWithAScript)
{
    // The test's own script names none of the layers.
    auto unnamed = Started(3);
    // The script is set only after the first world has started: that start-up must not have sized
    // anything by index that the bundle's layers would now show.
    UseBundleScript();
    auto editor = Started(1);
    // Mode 4 runs the game's update steps as well as the editor's, yet it sizes no pools: only
    // mode 3 does.
    auto both = Started(4);
    for (uint32_t i = 0; i < script->GetLayerCount(); ++i)
        EXPECT_EQ(rig.system.GetLayer(i)->capacity, 0u) << static_cast<const char*>(script->GetLayer(i)->GetName());
}

TEST_F(WorldStart, TheSystemBlockSetsTheEditorGrid)
{
    struct Case
    {
        const char* world;
        bool showGrid;
        bool bakeableOnly;
        int32_t gridUnit;
    };
    // A missing block, or one that is no object, gives false, false and 64. Inside a block a value
    // of the wrong type does not fall back to that 64: the string "32" and null both give 0, and
    // neither 1 nor "true" counts as true. Numbers are cut towards zero (24.9 gives 24) and
    // negative ones are kept.
    const Case cases[] = {
        {R"({})", false, false, 64},
        {R"({"system": {}})", false, false, 64},
        {R"({"system": {"m_bShowGrid": true, "m_bShowBakeableOnly": true, "m_GridUnit": 16}})", true, true, 16},
        {R"({"system": {"m_bShowGrid": 1, "m_bShowBakeableOnly": "true", "m_GridUnit": "32"}})", false, false, 0},
        {R"({"system": {"m_GridUnit": -8}})", false, false, -8},
        {R"({"system": {"m_GridUnit": 24.9}})", false, false, 24},
        {R"({"system": {"m_GridUnit": null}})", false, false, 0},
        {R"({"system": 5})", false, false, 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.world);
        WS_System world;
        EXPECT_TRUE(world.GetShowGrid()) << "shown until a document says otherwise";
        // The answer reports the scene graph, not the block: it is false in each case here, while
        // the grid settings are applied all the same.
        EXPECT_FALSE(world.SerialiseIn(NodeTest::Parse(c.world))) << "no scene graph";
        EXPECT_EQ(world.GetShowGrid(), c.showGrid);
        EXPECT_EQ(world.GetShowBakeableOnly(), c.bakeableOnly);
        EXPECT_EQ(world.GetGridUnit(), c.gridUnit);
    }
}

TEST_F(WorldStart, TheSceneGraphDecidesTheRead)
{
    auto world = Started(3);
    const rapidjson::Document doc = NodeTest::Parse(R"({"WS_WorldInfo": {"m_uSeed": 77}, "scenegraph": {
        "nodeloop": 1, "Node_[0]": {"WSIDBase": {"m_ID": 131137537}, "WS_SGNodeBase": {}, "WS_SGNodeRoot": {}}}})");
    EXPECT_TRUE(world->SerialiseIn(doc));
    EXPECT_EQ(world->GetWorldInfo().GetWorldSeed(), 77u);
    EXPECT_NE(world->GetWorldSceneGraph().GetRootNode(), nullptr);
    // The reset empties the graph but keeps the start-up, so another world can be read without a
    // second Initialise.
    world->Reset();
    EXPECT_EQ(world->GetWorldSceneGraph().GetRootNode(), nullptr) << "the reset clears the world";
    EXPECT_TRUE(world->IsInitialised());
}

TEST_F(WorldStart, TheResetStartsTheWorldsStateOver)
{
    auto world = Started(3);
    // Bits compares the representation, so a result of -0.0 would not pass for 0.0 as it would
    // with a plain float comparison.
    EXPECT_EQ(Bits(world->GetWaterLevel()), Bits(-1920.0f));
    world->SetWaterLevel(-700.0f);
    world->SetWind(0.5f);
    world->SetWorldBounds({-100.0f, 100.0f, 100.0f, -100.0f}, 5.0f);
    // Gives the accumulated time a value of 0.5, so that the zero after the reset means something.
    world->Update(0.5f);
    world->Reset();
    EXPECT_EQ(Bits(world->GetWaterLevel()), Bits(-1920.0f));
    EXPECT_EQ(Bits(world->GetNormalisedWaterLevel()), Bits(0.0f)) << "no water camera yet";
    EXPECT_EQ(world->GetWind(), 0.0f);
    EXPECT_EQ(world->GetWorldBounds().left, -4096.0f);
    EXPECT_EQ(world->GetAccumulatedTime(), 0.0f);
    // The run mode belongs to the start-up and not to the world's state, so the reset leaves it.
    EXPECT_EQ(world->GetRunMode(), 3);
}

// A map that never had its collision view (land written straight into its planes) is emptied
// by the reset all the same: the next world must not stand on the last one's land.
TEST_F(WorldStart, TheResetEmptiesTheCollisionMapWithoutItsGpuView)
{
    auto world = Started(3);
    WS_CollisionManager* map = world->GetCollisionManager();
    ASSERT_FALSE(map->HasCollisionData()) << "no collision view";
    // The offset is row 2048 of 1,024 bytes each, plus 512 bytes. A byte covers eight units, so
    // 512 bytes are the 4,096 units from the left bound at -4096 to x = 0, and 0xFF makes x = 0 to
    // 7 solid.
    map->GetSolidPlane()[2048 * 1024 + 512] = 0xFF; // world (0 .. 7, 0)
    map->GetSecondPlane()[2048 * 1024 + 512] = 0xFF;
    ASSERT_TRUE(map->IsPointSolid(0, 0));
    world->Reset();
    EXPECT_FALSE(map->IsPointSolid(0, 0));
    EXPECT_FALSE(map->IsPointSolid(7, 0));
    const uint8_t* second = map->GetSecondPlane();
    // The whole second plane is counted, because a reset that cleared just the solid plane would
    // pass the point tests above.
    EXPECT_EQ(std::count(second, second + WS_CollisionManager::kPlaneBytes, 0),
              std::ptrdiff_t(WS_CollisionManager::kPlaneBytes));
}

TEST_F(WorldStart, TheLogicFrameMarkIsConsumedByTheDestructionStep)
{
    auto world = Started(3);
    world->SetLogicFrame(1);
    EXPECT_EQ(world->GetLogicFrame(), 1);
    // Both getters show one mark: setting it on the world also tells the destruction manager that
    // the simulation advanced.
    EXPECT_EQ(world->GetDestructionManager().GetSimulationAdvanced(), 1);
    // Without the render pipeline's occluder pass the destruction cannot start: nothing done.
    world->__RT_UpdateDestruction();
    EXPECT_EQ(world->GetLogicFrame(), 1);
    UseBundleScript();
    // The bundle's script has the occluder pass, so this step does its work and clears the mark.
    // The earlier step kept it, so a frame is not lost while the destruction waits to start.
    world->__RT_UpdateDestruction();
    EXPECT_EQ(world->GetLogicFrame(), 0);
    // Ended here, while the world and the bundle's script it was run with are both still in place.
    world->GetDestructionManager().Shutdown();
}

TEST_F(WorldStart, AMissingBakedLayerIsEnteredEmpty)
{
    WS_System unstarted;
    EXPECT_EQ(unstarted.GetBakedLayer(1), nullptr);
    auto world = Started(3);
    ASSERT_NE(world->GetBakedLayer(2), nullptr) << "the baker makes its three layers";
    EXPECT_EQ(world->GetBakedLayer(2)->GetTileCount(), 0u);
    EXPECT_EQ(world->GetBakedLayer(4), nullptr);
    // Asked after GetBakedLayer(4), so that an entry made by the lookup itself would show: a layer
    // the baker did not make answers null and is not added.
    EXPECT_EQ(world->GetBaker()->GetTileSets().count(4), 0u);
    EXPECT_EQ(world->GetBakedLandInfo(0, 0, 1), 0u);
}

TEST_F(WorldStart, TierLayersAndScales)
{
    // GetTierRenderLayer is static and reads the program's own world, so the entries are set there
    // and not on a local one.
    WS_System* world = WS_System::GetInstance();
    for (uint32_t entry = 0; entry < 3; ++entry)
        world->SetRenderLayer(entry, 40 + entry);
    // Tier t reads entry t - 1: tier 1 gives 40 from entry 0, tier 3 gives 42 from entry 2.
    // Outside 1 to 3 the answer is 17, one past the table's last index.
    EXPECT_EQ(WS_System::GetTierRenderLayer(1), 40u);
    EXPECT_EQ(WS_System::GetTierRenderLayer(3), 42u);
    EXPECT_EQ(WS_System::GetTierRenderLayer(0), 17u);
    EXPECT_EQ(WS_System::GetTierRenderLayer(4), 17u);
    for (uint32_t entry = 0; entry < 3; ++entry)
        world->SetRenderLayer(entry, 0);

    const float before = WS_System::GetLandTextureScale();
    WS_System::SetLandTextureScale(0.5f);
    EXPECT_EQ(WS_System::GetLandTextureScale(), 0.5f);
    WS_System::SetLandTextureScale(before);
    // With no time source set the game time is 0, otherwise it is what the source returns.
    EXPECT_EQ(world->GetGameTime(), world->GetGameTimeSource() != nullptr ? world->GetGameTimeSource()() : 0.0f);
}

TEST_F(WorldStart, ABakedWorldNeedsTheBakerToReadIt)
{
    DiagnosticLog log;
    WS_System unstarted;
    // The two failures differ: without a baker the read fails silently, while a started world
    // given no stream reports the problem once.
    EXPECT_FALSE(unstarted.SerialiseInBakedWorld(nullptr)) << "no baker before the start-up";
    EXPECT_TRUE(log.Texts().empty());
    auto world = Started(3);
    EXPECT_FALSE(world->SerialiseInBakedWorld(nullptr)) << "no stream to read";
    EXPECT_EQ(log.Texts(), std::vector<std::string>({"WS_System::SerialiseInBakedWorld --> Problem Loading Baked World"}));
}

TEST_F(WorldStart, TheStartUpSizesThePoolsAndTheRegistry)
{
    auto world = Started(3);
    EXPECT_EQ(world->GetMainUID().GetCapacity(), 60000u);
    EXPECT_EQ(world->GetMouseSelectionUID().GetCapacity(), 499999u);
    WS_BuildingManager& buildings = world->GetBuildingManager();
    EXPECT_EQ(buildings.Add(1002), 1002u) << "1,000 buildings make room for 1,002 ids";
    EXPECT_EQ(buildings.Add(1003), WS_BuildingManager::kNoBuilding);
    EXPECT_EQ(buildings.GetBuildingCount(), 1u);
}

TEST_F(WorldStart, TheLayerTableHoldsSeventeenEntries)
{
    WS_System world;
    world.SetRenderLayer(16, 5);
    world.SetRenderLayer(17, 6);
    world.SetRenderLayer(UINT_MAX, 7);
    EXPECT_EQ(world.GetRenderLayer(16), 5u);
    EXPECT_EQ(world.GetRenderLayer(17), 0u);
    world.SetDefaults();
    for (uint32_t entry = 0; entry < WS_System::kRenderLayerCount; ++entry)
        EXPECT_EQ(world.GetRenderLayer(entry), 0u) << entry;
    // The extremes catch a range test that subtracts one from the tier before comparing and
    // overflows.
    for (int32_t tier : {INT_MIN, -1, 0, 4, INT_MAX})
        EXPECT_EQ(WS_System::GetTierRenderLayer(tier), 17u) << tier;
}

TEST_F(WorldStart, ABakedSectionLongerThanTheRegistryKeepsWhatFits)
{
    WS_BuildingManager registry;
    ASSERT_TRUE(registry.Initialise(WS_System::kBuildings));
    const uint32_t count = 1010;
    std::vector<uint8_t> bytes(sizeof(count) + count, 0);
    std::memcpy(bytes.data(), &count, sizeof(count));
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    DiagnosticLog log;
    EXPECT_TRUE(registry.ReadBaked(stream.Get(), 2));
    EXPECT_EQ(registry.GetBuildingCount(), 1002u);
    EXPECT_EQ(log.Texts(), std::vector<std::string>(8, "WS_BuildingManager::Add --> Cannot Add another Building"));
    for (uint32_t id : {1u, 1002u})
    {
        ASSERT_NE(registry.GetBuilding(id), nullptr) << id;
        EXPECT_EQ(registry.GetBuilding(id)->m_bSpawnFlagSet, 1) << id;
    }
}
