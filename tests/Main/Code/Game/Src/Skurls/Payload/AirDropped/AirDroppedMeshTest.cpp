// The meteor's and the holy hand grenade's animations with a mesh at hand: the meteor flies with
// "Go" and switches to "Sink" as it starts sinking; the grenade shows "Spawn" from its throw and
// its activation animation alone once it lies still with its fuse run out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MissileTestKit.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Xrm/XGraphicalResourceManager.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr const char* kBundle = "bundles:/AirDropped.bdl";
constexpr const char* kFlight = "Mass = 1; LaunchForce = 1; WindResponse = 0; AirFriction = 1; "
                                "PayloadMeshName = \"DropMesh\"; ";

class AirDroppedMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        round = std::make_unique<MissileRound>(MissileRound::Definitions{
            {"Devezoruva", std::string(kFlight) + "GravityResponse = 1; AllowDrowning = true; DrownActivityTimeout = 5;"},
            {"HolyHandGrenade", std::string(kFlight) + "GravityResponse = 0; FuseTimeSecs = 0.1; "
                                                       "FuseExpireDelaySecs = 1; ActivateAnim = \"Activate\"; "
                                                       "FanfareSound = \"Hallelujah\";"}});
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        std::vector<MeshTest::MeshSpec> meshes(1);
        meshes[0].name = "DropMesh";
        meshes[0].clipList = {{"Go", 1.0f}, {"Sink", 1.0f}, {"Spawn", 1.0f}, {"Activate", 1.0f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    void TearDown() override
    {
        TaskMan::BroadcastReleaseReferences(round->round.harness.root);
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kBundle);
        round.reset();
    }
    std::unique_ptr<MissileRound> round;
    XGraphicalResourceManager* manager = nullptr;
};

TEST_F(AirDroppedMeshTest, AMeteorThatSinksSwitchesFromGoToSink)
{
    MissileRound& r = *round;
    ArmageddonPayload* meteor = r.Pooled<ArmageddonPayload>(kPayload_Armageddon);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Armageddon, {MissileTestKit::kGapX, 300.0f}, {0, 1})), meteor);
    BaseMesh* mesh = meteor->GetMesh();
    ASSERT_NE(mesh, nullptr);
    r.Frames(2);
    ASSERT_TRUE(mesh->HasAnimationSet());
    const int32_t go = mesh->GetAnimationIndex("Go");
    const int32_t sink = mesh->GetAnimationIndex("Sink");
    ASSERT_NE(go, -1);
    ASSERT_NE(sink, -1);
    EXPECT_EQ(meteor->GetPayloadBlock().primaryAnimation, go);
    int frames = 0;
    while (!meteor->IsSinkingNow() && frames < 200)
        r.round.Frame(), ++frames;
    ASSERT_TRUE(meteor->IsSinkingNow());
    r.Frames(1);
    EXPECT_EQ(meteor->GetPayloadBlock().primaryAnimation, sink);
    EXPECT_TRUE(mesh->IsAnimationPlaying(sink));
    EXPECT_FALSE(mesh->IsAnimationPlaying(go));
}

TEST_F(AirDroppedMeshTest, TheGrenadeShowsSpawnThenItsActivationAloneWithTheFanfare)
{
    MissileRound& r = *round;
    MissileTestKit::Ears ears;
    HolyHandGrenadePayload* grenade = r.Pooled<HolyHandGrenadePayload>(kPayload_HolyHandGrenade);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_HolyHandGrenade, MissileTestKit::kSky, {0, 0})), grenade);
    BaseMesh* mesh = grenade->GetMesh();
    ASSERT_NE(mesh, nullptr);
    r.Frames(1);
    ASSERT_TRUE(mesh->HasAnimationSet());
    const int32_t spawn = mesh->GetAnimationIndex("Spawn");
    const int32_t activate = mesh->GetAnimationIndex("Activate");
    ASSERT_NE(spawn, -1);
    ASSERT_NE(activate, -1);
    EXPECT_TRUE(ears.Named("Hallelujah").empty());
    r.Frames(10);
    ASSERT_TRUE(MissileTestKit::IsAlive(grenade)) << "the fuse's delay still runs";
    EXPECT_EQ(ears.Named("Hallelujah").size(), 1u);
    EXPECT_TRUE(mesh->IsAnimationPlaying(activate));
    EXPECT_FALSE(mesh->IsAnimationPlaying(spawn)) << "the activation plays alone";
}
} // namespace
