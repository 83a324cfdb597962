// The preview pass over the bundle's own scene script, drawing into a recording primitive
// system: a request sets it up and the next render draws the world's textures into the pass's
// three layers for one frame (inactive nodes and what is below them not, children of an
// invisible node yes, tier 0 into the second layer, a prefab's local textures); two requests
// draw once, and a request the frame after a drawing draws again at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../Nodes/NodeTestKit.h"
#include "RandomLevelKit.h"
#include "WorldSystem/Random/WS_RandomGenerationPreview.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneFunction.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"

using namespace RandomKit;

namespace
{
// The game's script commands; the preview needs none of them to act.
HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return 0;
}

class PreviewPass : public RandomLevels
{
protected:
    void SetUp() override
    {
        RandomLevels::SetUp();
        UseNewScript();
    }
    void TearDown() override
    {
        XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        RandomLevels::TearDown();
    }
    // The bundle's script made and given to the render manager (the one before is freed).
    void UseNewScript()
    {
        std::ifstream file(std::string(WS_TEST_BUNDLE_DIR) + "/CommonData/Scripts/SceneScript_Metal.xss");
        std::stringstream text;
        text << file.rdbuf();
        script = new SceneScript(1024, 768);
        for (const char* name : {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
            ASSERT_TRUE(SUCCEEDED(script->RegisterFunction(&NoEffect, name)));
        ASSERT_TRUE(SUCCEEDED(script->Parse(text.str().c_str())));
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
        for (uint32_t i = 0; i < 3; ++i)
            layers[i] = static_cast<uint32_t>(script->GetLayerIndex(WS_RandomGenerationPreview::kLayerNames[i]));
    }
    ScenePass* Pass() const { return script->FindPass(WS_RandomGenerationPreview::kPassName); }
    // Records in the preview layer since the rig was made.
    uint64_t Drawn(uint32_t i) { return rig.Count(layers[i]); }

    NodeTest::DrawRig rig{256};
    HuxPtr<SceneScript> script;
    uint32_t layers[3] = {};
};

NodeSpec Texture(uint16_t index, int tier, uint32_t parent = 0, bool active = true, bool invisible = false)
{
    NodeSpec node(2005, index, parent, Full(kTextureKind, 1), 100.0f * index, 0.0f);
    node.tier = tier;
    node.active = active;
    node.invisible = invisible;
    return node;
}
} // namespace

TEST_F(PreviewPass, ARequestDrawsTheWorldsTexturesIntoThePassForOneFrame)
{
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_GE(static_cast<int32_t>(layers[i]), 0);
    NodeSpec prefab(2008, 6, 0, Full(kLandKind, 11), -500.0f, 0.0f);
    prefab.member = "\"m_bUnique\": false";
    ASSERT_TRUE(LoadTemplate(SceneDocument({
        Texture(1, 1),                                    // tier 1: the first layer
        Texture(2, 0),                                    // tier 0: the second
        Texture(3, 3, 0, false),                          // inactive: not drawn
        Texture(4, 2, 0, true, true),                     // invisible: not drawn ...
        Texture(5, 3, Full(2005, 4)),                     // ... its child is: the third layer
        prefab,                                           // its local texture, tier 2
        Texture(7, 1, Full(2005, 1), false),              // inactive below a drawn one ...
        Texture(8, 1, Full(2005, 7)),                     // ... and what is below it: not drawn
    })));
    WS_System* world = WS_System::GetInstance();
    WS_RandomGenerationPreview* preview = world->GetRandomGenerationPreview();
    ASSERT_NE(preview, nullptr);

    // Nothing asked for: nothing drawn.
    world->RenderRandomGenerationPreview();
    EXPECT_EQ(Drawn(0) + Drawn(1) + Drawn(2), 0u);

    // Two requests before the render step: one drawing.
    world->RequestRandomGenerationDump();
    world->UpdateRandomGeneration();
    preview->Request("again");
    EXPECT_TRUE(preview->IsInitialised());
    EXPECT_EQ(preview->GetWidth(), 512u);
    EXPECT_EQ(preview->GetHeight(), 256u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(world->GetRenderLayer(WS_RandomGenerationPreview::kFirstLayerEntry + i), layers[i]);
    const XCameraProjection* projection = preview->GetCamera()->GetProjection();
    EXPECT_EQ(projection->Left, -4096.0f);
    EXPECT_EQ(projection->Right, 4096.0f);
    EXPECT_EQ(projection->Bottom, -2048.0f);
    EXPECT_EQ(projection->Top, 2048.0f);
    EXPECT_EQ(projection->Screen, 1);

    world->RenderRandomGenerationPreview();
    EXPECT_TRUE(preview->IsPassEnabled());
    EXPECT_EQ(Drawn(0), 1u);
    EXPECT_EQ(Drawn(1), 2u);
    EXPECT_EQ(Drawn(2), 1u);
    // The world's own tiers are its own again.
    EXPECT_EQ(WS_System::GetTierRenderLayer(0), WS_System::kOtherTierLayer);

    // The next frame switches the pass off and draws nothing.
    world->RenderRandomGenerationPreview();
    EXPECT_FALSE(preview->IsPassEnabled());
    EXPECT_EQ(Drawn(0) + Drawn(1) + Drawn(2), 4u);
    world->RenderRandomGenerationPreview();
    EXPECT_EQ(Drawn(0) + Drawn(1) + Drawn(2), 4u);

    // A request the frame after a drawing, the pass still on: it draws again in the same step.
    preview->Request("again");
    world->RenderRandomGenerationPreview();
    preview->Request("again");
    world->RenderRandomGenerationPreview();
    EXPECT_TRUE(preview->IsPassEnabled());
    EXPECT_EQ(Drawn(0) + Drawn(1) + Drawn(2), 12u);
}

// The world system's preview outlives a game, its scene script does not: under a script made
// since its set-up (a game stopped and another started, the first script freed) the drawing the
// old game asked for goes with it and the new script's pass stays off; the next request sets the
// preview up on the new script, whose pass then gets its frame of drawing.
TEST_F(PreviewPass, AScriptMadeAgainIsSetUpByTheNextRequestAndDrawsThroughItsOwnPass)
{
    ASSERT_TRUE(LoadTemplate(SceneDocument({Texture(1, 1), Texture(2, 0)})));
    WS_System* world = WS_System::GetInstance();
    WS_RandomGenerationPreview* preview = world->GetRandomGenerationPreview();
    preview->Request("first");
    world->RenderRandomGenerationPreview();
    ASSERT_TRUE(Pass()->IsEnabled());
    ASSERT_EQ(Drawn(0) + Drawn(1), 2u);
    XCamera* camera = Pass()->GetCamera();
    ASSERT_NE(camera, nullptr);
    preview->Request("first");

    UseNewScript();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(preview->IsPassEnabled());
    world->RenderRandomGenerationPreview();
    EXPECT_FALSE(Pass()->IsEnabled());
    EXPECT_EQ(Drawn(0) + Drawn(1), 2u) << "the old game's drawing is not drawn";
    EXPECT_FALSE(preview->IsDirty());

    preview->Request("second");
    EXPECT_EQ(Pass()->GetCamera(), camera);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(script->FindLayer(WS_RandomGenerationPreview::kLayerNames[i])->GetCamera(), camera) << i;
        EXPECT_EQ(world->GetRenderLayer(WS_RandomGenerationPreview::kFirstLayerEntry + i), layers[i]) << i;
    }
    world->RenderRandomGenerationPreview();
    EXPECT_TRUE(Pass()->IsEnabled());
    EXPECT_EQ(Drawn(0), 2u);
    EXPECT_EQ(Drawn(1), 2u);
    world->RenderRandomGenerationPreview();
    EXPECT_FALSE(Pass()->IsEnabled());
}
