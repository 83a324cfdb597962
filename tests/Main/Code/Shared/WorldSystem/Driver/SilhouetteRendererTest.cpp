// The editor's silhouette pick without the GPU: the pass and the pick buffer fitted to the
// editor view of the bundle's script, the selection layer stored, no pick answered without a
// surface to read back, and the 24-bit colours of render ids. The picks themselves are drawn and
// read back on the device (SilhouetteRendererVulkanTest).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
constexpr uint16_t kTrigger = 2016;

class Silhouettes : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        NodeTest::WorldNodes::SetUp();
        Use(64, 32);
    }
    void TearDown() override
    {
        XMetalRenderManager::GetInstance()->SetSceneScript(nullptr);
        WS_System::GetInstance()->SetRenderLayer(WS_SilhouetteRenderer::kSelectionLayerEntry, 0);
        NodeTest::WorldNodes::TearDown();
    }
    void Use(uint32_t width, uint32_t height)
    {
        script = NodeTest::BundleSceneScript(width, height);
        XMetalRenderManager::GetInstance()->SetSceneScript(script.Get());
        SceneViewport view;
        view.width = static_cast<float>(width);
        view.height = static_cast<float>(height);
        script->FindPass("WorldEditor")->SetViewport(view);
    }
    // The node's silhouette colour as the read-back gives it, at (column, row from the bottom).
    void Paint(uint32_t column, uint32_t row, uint32_t id)
    {
        float rgba[4];
        WS_SilhouetteRenderer::ColourOfID(id, rgba);
        uint8_t* pixel = &silhouette.GetPickBuffer()[(row * silhouette.GetWidth() + column) * 4];
        for (int i = 0; i < 4; ++i)
            pixel[i] = static_cast<uint8_t>(std::lround(rgba[i] * 255.0f));
    }
    // The two frames of a pick; how many times the callback ran and what it answered last.
    int Pick(float x, float y, WS_SGNodeBase** answer)
    {
        int calls = 0;
        silhouette.RenderPass(x, y,
                              [&](WS_SGNodeBase* node)
                              {
                                  ++calls;
                                  *answer = node;
                              });
        silhouette.Render();
        EXPECT_TRUE(silhouette.IsPassEnabled());
        silhouette.Render();
        EXPECT_FALSE(silhouette.IsPassEnabled());
        return calls;
    }

    NodeTest::DrawRig rig;
    HuxPtr<SceneScript> script;
    WS_SilhouetteRenderer silhouette;
};

TEST_F(Silhouettes, SetUpFitsTheBufferToTheEditorViewAndStoresTheSelectionLayer)
{
    silhouette.SetUp();
    EXPECT_EQ(silhouette.GetWidth(), 64u);
    EXPECT_EQ(silhouette.GetHeight(), 32u);
    EXPECT_EQ(silhouette.GetPickBuffer().size(), 64u * 32u * 4u);
    EXPECT_TRUE(silhouette.IsPickPending());
    const int32_t layer = script->GetLayerIndex("EditorMouseSelection:WE_SelectionLayer");
    ASSERT_GE(layer, 0);
    EXPECT_EQ(WS_System::GetInstance()->GetRenderLayer(WS_SilhouetteRenderer::kSelectionLayerEntry),
              static_cast<uint32_t>(layer));
    // A display change.
    Use(40, 20);
    silhouette.Reset();
    silhouette.SetUp();
    EXPECT_EQ(silhouette.GetWidth(), 40u);
    EXPECT_EQ(silhouette.GetHeight(), 20u);
    EXPECT_EQ(silhouette.GetPickBuffer().size(), 40u * 20u * 4u);
}

TEST_F(Silhouettes, WithoutTheSelectionSurfaceNoPickIsAnswered)
{
    // No render context holds "DRS_Selection": nothing can be read back, whatever the buffer
    // held, so no pick is answered, inside the pass or outside, and the pass is left off.
    auto* a = Make<WS_SGNodeBase>(kTrigger);
    a->Render();
    silhouette.SetUp();
    Paint(0, 0, a->GetRenderID());
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{
             {0.5f, 0.5f}, {-0.5f, 0.0f}, {64.0f, 0.0f}, {0.0f, 32.0f}, {0.0f, -1.0f}})
    {
        WS_SGNodeBase* answer = nullptr;
        EXPECT_EQ(Pick(x, y, &answer), 0) << x << ", " << y;
    }
}

TEST_F(Silhouettes, ColoursKeepBlueOneBelow65536AndCarryTheThirdByte)
{
    float rgba[4];
    WS_SilhouetteRenderer::ColourOfID(0x0201, rgba);
    EXPECT_EQ(rgba[0], 1.0f / 255.0f);
    EXPECT_EQ(rgba[1], 2.0f / 255.0f);
    EXPECT_EQ(rgba[2], 1.0f);
    EXPECT_EQ(rgba[3], 1.0f);
    const uint8_t far[4] = {0x01, 0x00, 0xFE, 0xFF};
    EXPECT_EQ(WS_SilhouetteRenderer::IDOfPixel(far), 65537u);
    const uint8_t background[4] = {0x01, 0x00, 0xFF, 0x00};
    EXPECT_EQ(WS_SilhouetteRenderer::IDOfPixel(background), 0u);
    // A soft edge blended over another silhouette: blue stays 255, alpha does not.
    const uint8_t blend[4] = {0x02, 0x00, 0xFF, 0xBF};
    EXPECT_EQ(WS_SilhouetteRenderer::IDOfPixel(blend), 0u);
}

// The world system's renderer outlives a game, its scene script does not: under a script made
// since the last set-up (a game stopped and another started, the first script freed) it answers
// for the new script's selection pass, and the next pick is drawn through that pass fitted to the
// new editor view, its first layer the selection layer.
TEST_F(Silhouettes, AScriptMadeAgainHasItsOwnSelectionPassFittedAndDriven)
{
    silhouette.SetUp();
    silhouette.Render();
    ASSERT_TRUE(silhouette.IsPassEnabled()) << "the set-up's pick is drawn";

    Use(40, 20); // the first script is freed
    WS_System::GetInstance()->SetRenderLayer(WS_SilhouetteRenderer::kSelectionLayerEntry, 0);
    ScenePass* pass = script->FindPass(WS_SilhouetteRenderer::kPassName);
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(silhouette.IsPassEnabled()) << "the new script's pass has drawn nothing";
    silhouette.Render();
    EXPECT_FALSE(pass->IsEnabled());

    WS_SGNodeBase* answer = nullptr;
    EXPECT_EQ(Pick(1.0f, 1.0f, &answer), 0) << "no surface to read back here";
    EXPECT_EQ(pass->GetViewport().width, 40.0f);
    EXPECT_EQ(pass->GetViewport().height, 20.0f);
    EXPECT_EQ(silhouette.GetWidth(), 40u);
    EXPECT_EQ(silhouette.GetHeight(), 20u);
    EXPECT_EQ(WS_System::GetInstance()->GetRenderLayer(WS_SilhouetteRenderer::kSelectionLayerEntry),
              static_cast<uint32_t>(script->GetLayerIndex("EditorMouseSelection:WE_SelectionLayer")));
}
} // namespace
