// The payload's mesh animations with a mesh resource at hand: a random start is only the look, so
// it must not draw from the simulation's generator (which only machines with the mesh would draw).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "PayloadTestKit.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"
#include "Xrm/XGraphicalResourceManager.h"

using PayloadTestKit::PayloadRound;

namespace
{
constexpr const char* kBundle = "bundles:/Payload.bdl";

// The round first (its start registers the resource classes and makes the resource manager),
// then the mesh bundle, unloaded before the round goes.
class BasePayloadMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        round = std::make_unique<PayloadRound>("PayloadMeshName = \"PayloadShell\"; PayloadBasicAnim = \"Spin\";");
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        std::vector<MeshTest::MeshSpec> meshes(1);
        meshes[0].name = "PayloadShell";
        meshes[0].clipList = {{"Spin", 1.0f}};
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    // The round's land scene owns the resource manager and lets it go with the round.
    void TearDown() override
    {
        TaskMan::BroadcastReleaseReferences(round->round.harness.root);
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kBundle);
        round.reset();
    }
    std::unique_ptr<PayloadRound> round;
    XGraphicalResourceManager* manager = nullptr;
};

TEST_F(BasePayloadMeshTest, ARandomAnimationStartLeavesTheSimulationGeneratorAlone)
{
    PayloadRound& r = *round;
    r.payloads().CreatePool(1, 1, true, PayloadTestKit::CLSID_TestPayload);
    BasePayload* payload = r.payloads().CreatePayload(PayloadRound::Describe(1));
    ASSERT_NE(payload, nullptr);
    BaseMesh* mesh = payload->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->HasAnimationSet());
    const int32_t spin = mesh->GetAnimationIndex("Spin");
    ASSERT_NE(spin, -1);
    EXPECT_EQ(payload->GetPayloadBlock().primaryAnimation, spin) << "the basic animation at deployment";

    payload->StopMeshAnimation();
    ASSERT_TRUE(payload->PlayMeshAnimation("Spin", 0, true, false));
    const uint16_t before = LogicalRandom::GetState()->DrawCount;
    payload->Update(1.0f);
    EXPECT_EQ(LogicalRandom::GetState()->DrawCount, before);
    EXPECT_TRUE(mesh->IsAnimationPlaying(spin)) << "the animation did start";
    EXPECT_EQ(payload->GetPayloadBlock().startPrimaryAnimation, 0);
}
} // namespace
