// A vehicle whose stage mesh carries the four team animations: each team colour index shows its
// own team's animation on the team channel as a fixed pose, the first colour the first team's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "VehicleWorld.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"

using namespace VehicleWorld;

namespace
{
constexpr const char* kBundle = "bundles:/VehicleMeshes.bdl";
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// The round first (its start makes the resource manager), then the mesh bundle, unloaded before
// the round goes.
class BaseVehicleTeamColourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<World>(Files{{"Tank", "Tank = { VehicleMeshes = { S = { Mesh = \"TankBody\"; "
                                                       "HealthFactor = 1.0; } } }"}});
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        script = XrmTest::MakeSceneScript({kVehicleMeshPass});
        manager->SetSceneScript(script);
        std::vector<MeshTest::MeshSpec> meshes(1);
        meshes[0].name = "TankBody";
        // Another clip first, so that no team's index is its colour's by chance.
        meshes[0].clipList = {{"Idle", 1.0f}, {"Team1", 1.0f}, {"Team2", 1.5f}, {"Team3", 2.0f}, {"Team4", 2.5f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    void TearDown() override
    {
        TaskMan::BroadcastReleaseReferences(world->round.harness.root);
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kBundle);
        manager->SetSceneScript(nullptr);
        script.Reset();
        world.reset();
    }
    std::unique_ptr<World> world;
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
};

TEST_F(BaseVehicleTeamColourTest, EachColourShowsItsOwnTeamsAnimationAsAFixedPose)
{
    HuxPtr<TestVehicle> v = world->Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    BaseMesh* mesh = v->GetStageMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->HasAnimationSet());
    const char* const teams[4] = {"Team1", "Team2", "Team3", "Team4"};
    for (int32_t colour = 0; colour < 4; ++colour)
    {
        const int32_t want = mesh->GetAnimationIndex(teams[colour]);
        ASSERT_NE(want, -1) << teams[colour];
        EXPECT_EQ(v->GetAnimationIndex(BaseVehicle::kAnim_TeamColour1 + uint32_t(colour)), want) << colour;
        v->SetTeamColour(colour);
        const BaseVehicle::AnimChannel* channel = v->GetChannel(3);
        EXPECT_EQ(channel->animation, want) << "colour " << colour << " shows " << teams[colour];
        EXPECT_EQ(channel->speed, 0.0f) << colour;
        EXPECT_EQ(channel->time, 0.0f) << colour;
        EXPECT_EQ(channel->duration, mesh->GetAnimationLength(want)) << colour;
    }
    // A colour past the four shows nothing new.
    v->SetTeamColour(4);
    EXPECT_EQ(v->GetChannelAnimation(3), mesh->GetAnimationIndex("Team4"));
}

TEST_F(BaseVehicleTeamColourTest, TheRenderUpdateHoldsEachChannelsPoseOnTheShownMesh)
{
    HuxPtr<TestVehicle> v = world->Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    BaseMesh* mesh = v->GetStageMesh(0);
    ASSERT_NE(mesh, nullptr);
    mesh->RenderUpdate(0.0f);
    XMeshInstance* instance = mesh->GetMeshInstance();
    ASSERT_NE(instance, nullptr) << "the shown stage mesh is drawn";
    const int32_t second = mesh->GetAnimationIndex("Team2");
    const int32_t first = mesh->GetAnimationIndex("Team1");
    ASSERT_NE(second, -1);
    v->SetTeamColour(1);
    // The render walk takes the vehicle before its meshes, frame after frame.
    for (int frame = 0; frame < 3; ++frame)
    {
        v->RenderUpdate(float(frame) / 60.0f);
        mesh->RenderUpdate(float(frame) / 60.0f);
    }
    v->RenderUpdate(3.0f / 60.0f);
    EXPECT_EQ(instance->GetClipWeight(uint32_t(second)), 1.0f) << "the second team's pose shows";
    EXPECT_EQ(instance->GetClipWeight(uint32_t(first)), 0.0f) << "and no other team's";
    // A stopped channel (weight 0) lets its pose go.
    v->StopChannel(3);
    v->RenderUpdate(4.0f / 60.0f);
    EXPECT_EQ(instance->GetClipWeight(uint32_t(second)), 0.0f);
}

TEST_F(BaseVehicleTeamColourTest, AChannelThatEmptiesItselfLetsItsPoseGo)
{
    HuxPtr<TestVehicle> v = world->Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    BaseMesh* mesh = v->GetStageMesh(0);
    ASSERT_NE(mesh, nullptr);
    mesh->RenderUpdate(0.0f);
    XMeshInstance* instance = mesh->GetMeshInstance();
    ASSERT_NE(instance, nullptr);
    const int32_t idle = mesh->GetAnimationIndex("Idle");
    ASSERT_NE(idle, -1);
    // Ended (a second's animation advanced past its end) and stopped.
    for (const bool ends : {true, false})
    {
        v->SetChannel(4, v->MakeAnimationRequest(mesh, idle, false, true, 0.0f, 1.0f, 1.0f));
        v->RenderUpdate(0.0f);
        mesh->RenderUpdate(0.0f);
        v->RenderUpdate(0.0f);
        ASSERT_EQ(instance->GetClipWeight(uint32_t(idle)), 1.0f) << ends;
        if (ends)
            v->AdvanceAnimations(1.5f);
        else
            v->StopChannel(4);
        EXPECT_EQ(v->GetChannelAnimation(4), -1) << ends;
        v->RenderUpdate(1.0f);
        mesh->RenderUpdate(1.0f);
        EXPECT_EQ(instance->GetClipWeight(uint32_t(idle)), 0.0f) << (ends ? "ended" : "stopped");
    }
}
} // namespace
