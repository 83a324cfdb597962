// The render pipeline's bake pass over the bundle's scene script, without the GPU: its set-up
// gives the bake camera to the pass and its layer and switches the pass on; a job switches and
// clears the pass of the script in use.
#include <gtest/gtest.h>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Bake/WS_SceneBakePass.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
class SceneBakePass : public ::testing::Test
{
protected:
    void SetUp() override { UseNewScript(); }
    void TearDown() override { XMetalRenderManager::GetInstance()->SetSceneScript(nullptr); }
    // The bundle's script made and given to the render manager (the one before is freed).
    void UseNewScript()
    {
        script = NodeTest::BundleSceneScript(1024, 768);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
    }
    ScenePass* Pass() const { return script->FindPass(WS_SceneBakePass::kPassName); }
    SceneLayer* Layer() const { return script->FindLayer(WS_SceneBakePass::kLayerName); }

    NodeTest::DrawRig rig;
    HuxPtr<SceneScript> script;
};
} // namespace

// The baker keeps its pass, set up once for the process, across games; a game's scene script
// does not last: a game stopped and another started frees the first. The bake jobs of the new
// game switch and clear the new script's pass, which gets the bake camera with its layer.
TEST_F(SceneBakePass, AScriptMadeAgainHasItsOwnPassDrivenThroughTheBakeCamera)
{
    WS_SceneBakePass bake;
    ASSERT_EQ(bake.Advance(0), 2);
    ASSERT_TRUE(Pass()->IsEnabled());
    XCamera* camera = Pass()->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Layer()->GetCamera(), camera);
    bake.Switch(false);
    EXPECT_FALSE(Pass()->IsEnabled());

    UseNewScript(); // the first script is freed
    ASSERT_NE(Pass(), nullptr);
    EXPECT_EQ(bake.GetLayer(), script->GetLayerIndex(WS_SceneBakePass::kLayerName));
    bake.Switch(true);
    EXPECT_TRUE(bake.IsOn());
    EXPECT_TRUE(Pass()->IsEnabled());
    EXPECT_EQ(Pass()->GetCamera(), camera);
    EXPECT_EQ(Layer()->GetCamera(), camera);
    BakeJob job;
    job.type = BakeJob::kClear;
    bake.Draw(job, 0);
    EXPECT_EQ(Pass()->GetClearColourFlag(), 1u);
    job.type = BakeJob::kTiles;
    bake.Draw(job, 0);
    EXPECT_EQ(Pass()->GetClearColourFlag(), 0u);
    bake.Switch(false);
    EXPECT_FALSE(Pass()->IsEnabled());

    // Without a script there is no pass to drive and no layer to draw into.
    XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
    EXPECT_EQ(bake.GetLayer(), -1);
    bake.Switch(true);
    bake.Draw(job, 0);
}
