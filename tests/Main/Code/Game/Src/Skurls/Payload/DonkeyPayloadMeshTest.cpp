// The donkey's gallop with its mesh at hand: every contact with the land starts "Go" again from
// its beginning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "MissileTestKit.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Xrm/XGraphicalResourceManager.h"

using MissileTestKit::MissileRound;

namespace
{
// Loading and unloading must use the same name. The bytes come from memory, built in SetUp.
constexpr const char* kBundle = "bundles:/Donkey.bdl";

// The round first (its start makes the resource manager), then the mesh bundle, unloaded before
// the round goes.
class DonkeyPayloadMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The definition has to name the same mesh as the bundle built below, or the donkey would
        // not find it.
        round = std::make_unique<MissileRound>(MissileRound::Definitions{
            {"Donkey", std::string(MissileTestKit::kLevelFlight) + "PayloadMeshName = \"DonkeyMesh\";"}});
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        std::vector<MeshTest::MeshSpec> meshes(1);
        meshes[0].name = "DonkeyMesh";
        meshes[0].clipList = {{"Go", 1.0f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    // The tree lets go of its references and the queued instances are shut down before the bundle
    // they may use is unloaded. The round goes last, because the manager it brought up is still
    // needed for those steps.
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

TEST_F(DonkeyPayloadMeshTest, EveryContactStartsTheGallopAgain)
{
    MissileRound& r = *round;
    DonkeyPayload* donkey = r.Pooled<DonkeyPayload>(kPayload_Donkey);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Donkey, MissileTestKit::kSky, {0, 0})), donkey);
    BaseMesh* mesh = donkey->GetMesh();
    ASSERT_NE(mesh, nullptr);
    r.Frames(2);
    ASSERT_TRUE(mesh->HasAnimationSet());
    // -1 means no such clip and is also the block's value before a contact, so without this check
    // the comparisons with go could pass with no gallop at all.
    const int32_t go = mesh->GetAnimationIndex("Go");
    ASSERT_NE(go, -1);
    EXPECT_EQ(donkey->GetPayloadBlock().primaryAnimation, -1) << "no gallop before a contact";
    // The second contact comes one frame after the first, with the clip still playing: it must
    // start again and not merely carry on.
    for (int contact = 0; contact < 2; ++contact)
    {
        // Called directly, with no flight to the land needed. The block is read before the next
        // frame, since that frame uses up the start flag and sets it back to 0.
        donkey->OnCollide(r.round.land.Get(), 3);
        EXPECT_EQ(donkey->GetPayloadBlock().primaryAnimation, go) << contact;
        EXPECT_EQ(donkey->GetPayloadBlock().startPrimaryAnimation, 1) << "from its beginning, contact " << contact;
        EXPECT_EQ(donkey->GetPayloadBlock().primaryPlayMode, 2) << "once";
        r.Frames(1);
        EXPECT_EQ(donkey->GetPayloadBlock().startPrimaryAnimation, 0) << "started";
        EXPECT_TRUE(mesh->IsAnimationPlaying(go));
    }
}
} // namespace
