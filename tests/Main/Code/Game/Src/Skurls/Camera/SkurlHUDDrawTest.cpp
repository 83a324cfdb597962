// The HUD's drawing layer on a recording primitive system under a script with the capture atlas
// and the UI pass: an image recorded in a pass is captured and drawn by its handle in that pass's
// layer, a pass's quad lands in its layer with its texture, depth and turn, a freed image gives
// its atlas area back, and the plain quads of the 2D UI layer reach the first UI pass's layer
// through the 2D system's render, under the 2D camera it sets on the UI pass. The recorder keeps
// every call as well.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HUDPlateTextures.h"
#include "HUDCaptureRig.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"
#include "XRender/scenescript/SceneNameHash.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

using Call = SkurlHUDDraw::Call;

namespace
{
constexpr const char* kPasses = "Define Pass 'UIPass' Using Canvas None Transparent\n"
                                "{\n    'PPL_NAME_PLATES'\n    'PPL_NEWGUI_1'\n    'PPL_NEWGUI_1_OVERLAY'\n}\n";
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

class DrawRig : public HUDTesting::CaptureRig
{
public:
    DrawRig() : CaptureRig(kPasses)
    {
        plates = GetLayerIndex("UIPass:PPL_NAME_PLATES");
        gui = GetLayerIndex("UIPass:PPL_NEWGUI_1");
        scratch = GetLayerIndex("Pass_PrimScratch:Layer_PrimScratch");
        SkurlHUDDraw::SetRecorder(&calls);
    }
    ~DrawRig() { SkurlHUDDraw::SetRecorder(nullptr); }
    DrawRig(const DrawRig&) = delete;
    DrawRig& operator=(const DrawRig&) = delete;

    static HMetalTexture* PageOf(const char* texture)
    {
        auto* found = dynamic_cast<cRM_Texture*>(
            cRM_System::GetInstance()->GetResourceByName(texture, cRM_System::kType_Texture));
        return found != nullptr ? found->GetPageTexture() : nullptr;
    }

    HUDTesting::PlateTextures textures;
    int32_t plates = -1, gui = -1, scratch = -1;
    std::vector<Call> calls;
    const uint32_t platePass = SceneNameHash("UIPass:PPL_NAME_PLATES");
    const uint32_t guiPass = SceneNameHash("UIPass:PPL_NEWGUI_1");
};
} // namespace

TEST(SkurlHUDDrawTest, AnImageRecordedInAPassIsCapturedAndDrawnByItsHandleInThatPass)
{
    DrawRig rig;
    ASSERT_GE(rig.plates, 0);
    const uint32_t before = SkurlHUDDraw::GetImageCount();
    SkurlHUDDraw::BeginImage(rig.platePass);
    SkurlHUDDraw::Sprite(rig.platePass, "HU_NamePanel_02.png", -30.0f, 16.0f, 60.0f, 32.0f, 0.0f, 0.0f, 0.0f, 3,
                         kWhite);
    const uint32_t handle = SkurlHUDDraw::EndImage();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(rig.Count(rig.plates), 0u) << "recorded into the capture, not the pass";
    EXPECT_EQ(SkurlHUDDraw::GetImageCount(), before + 1);

    SkurlHUDDraw::DrawImage(rig.platePass, handle, 100.0f, -50.0f, 7);
    ASSERT_EQ(rig.Count(rig.plates), 1u);
    const XPrimitive& drawn = rig.At(rig.plates, 0);
    EXPECT_EQ(drawn.type, kPrimitive_Quad);
    EXPECT_EQ(drawn.key, 7);
    EXPECT_NE(drawn.flags & kPrimitiveFlag_Composite, 0u);
    // Centred on the point, the size of what was captured.
    EXPECT_EQ(drawn.x + drawn.width / 2.0f, 100.0f);
    EXPECT_EQ(drawn.y - drawn.height / 2.0f, -50.0f);
    EXPECT_EQ(drawn.width, 60.0f);
    EXPECT_EQ(drawn.height, 32.0f);
    // Drawn every frame by its handle, never recorded again.
    SkurlHUDDraw::DrawImage(rig.platePass, handle, 0.0f, 0.0f, 7);
    EXPECT_EQ(rig.Count(rig.plates), 2u);

    // The recorder keeps the calls beside it.
    ASSERT_EQ(rig.calls.size(), 4u);
    EXPECT_EQ(rig.calls[1].kind, Call::kEndImage);
    EXPECT_EQ(rig.calls[1].handle, handle);
    EXPECT_EQ(rig.calls[2].kind, Call::kDrawImage);

    SkurlHUDDraw::FreeImage(handle);
    EXPECT_EQ(SkurlHUDDraw::GetImageCount(), before);
    const uint64_t queued = rig.Count(rig.scratch);
    SkurlHUDDraw::DrawImage(rig.platePass, handle, 0.0f, 0.0f, 7);
    EXPECT_EQ(rig.Count(rig.plates), 2u) << "a freed handle draws nothing";
    EXPECT_EQ(rig.Count(rig.scratch), queued);
}

// A pass's quad: its texture's page, its depth, and its pivot on the point it is drawn at.
TEST(SkurlHUDDrawTest, APassQuadLandsInItsLayerWithItsTextureDepthAndTurn)
{
    DrawRig rig;
    const float half = std::acos(0.0f);
    SkurlHUDDraw::Sprite(rig.guiPass, "HU_SideArrow_01.png", 200.0f, 120.0f, 32.0f, 16.0f, half, 0.0f, 8.0f, 6,
                         kWhite);
    ASSERT_EQ(rig.Count(rig.gui), 1u);
    const XPrimitive& quad = rig.At(rig.gui, 0);
    EXPECT_EQ(quad.type, kPrimitive_Quad);
    EXPECT_EQ(quad.key, 6);
    EXPECT_EQ(quad.texture0, DrawRig::PageOf("HU_SideArrow_01.png"));
    EXPECT_NE(quad.flags & kPrimitiveFlag_Matrix, 0u);
    // The pivot (the corner's offset) at the point: the matrix moves the origin there.
    EXPECT_EQ(quad.x, 0.0f);
    EXPECT_EQ(quad.y, 8.0f);
    EXPECT_EQ(quad.matrix.m[3][0], 200.0f);
    EXPECT_EQ(quad.matrix.m[3][1], 120.0f);
    EXPECT_NEAR(std::fabs(quad.matrix.m[0][1]), 1.0f, 1e-6f) << "turned a quarter";

    // A texture the UI resources do not hold, or a pass the script has not, draws nothing.
    SkurlHUDDraw::Sprite(rig.guiPass, "HU_Missing.png", 0.0f, 0.0f, 8.0f, 8.0f, 0.0f, 0.0f, 0.0f, 1, kWhite);
    SkurlHUDDraw::Sprite(SceneNameHash("NoPass:NoLayer"), "HU_SideArrow_01.png", 0.0f, 0.0f, 8.0f, 8.0f, 0.0f,
                         0.0f, 0.0f, 1, kWhite);
    EXPECT_EQ(rig.Count(rig.gui), 1u);
    EXPECT_EQ(rig.calls.size(), 3u) << "the recorder keeps them all";
}

// The plain quads go through the 2D system: its render draws them in the first UI pass's layer,
// with their part of the texture, under the 2D camera of the screen's size on the UI pass.
TEST(SkurlHUDDrawTest, ThePlainQuadsReachTheFirstUiPassThroughTheTwoDimensionalRender)
{
    DrawRig rig;
    cIP2_2DSystem ui;
    std::vector<XString> passes = {"UIPass:PPL_NEWGUI_1", "UIPass:PPL_NEWGUI_1_OVERLAY"};
    ASSERT_TRUE(ui.SetupRenderPasses(passes, XMetalRenderManager::GetInstance()));
    ASSERT_NE(ui.GetCamera(), nullptr);
    const XCameraProjection& box = *ui.GetCamera()->GetProjection();
    EXPECT_EQ(box.Right - box.Left, ui.GetScreenSize().width);
    EXPECT_EQ(box.Top - box.Bottom, ui.GetScreenSize().height);
    EXPECT_EQ(box.Right + box.Left, 0.0f);
    // x runs to the right, y up: the view turns neither round.
    const XMatrix4f& view = *ui.GetCamera()->GetViewMatrix();
    EXPECT_EQ(view.m[0][0], 1.0f) << "not mirrored";
    EXPECT_EQ(view.m[1][1], 1.0f);
    const ScenePass* pass = XMetalRenderManager::GetInstance()->GetSceneScript()->FindPass("UIPass");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetCamera(), ui.GetCamera());

    const float mirrored[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float dim[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    ui.DrawQuad("HU_SideArrow_01.png", -40.0f, 30.0f, 32.0f, 16.0f, dim, mirrored);
    ui.DrawQuad("HU_Missing.png", 0.0f, 0.0f, 8.0f, 8.0f, kWhite);
    EXPECT_EQ(rig.Count(rig.gui), 0u) << "queued until the render";
    ui.Render(0, 0.0, 0.0);
    ASSERT_EQ(rig.Count(rig.gui), 1u) << "the missing texture draws nothing";
    const XPrimitive& quad = rig.At(rig.gui, 0);
    EXPECT_EQ(quad.x, -40.0f);
    EXPECT_EQ(quad.y, 30.0f);
    EXPECT_EQ(quad.texture0, DrawRig::PageOf("HU_SideArrow_01.png"));
    EXPECT_GT(quad.uLeft, quad.uRight) << "mirrored";
    EXPECT_EQ(quad.colours[0].a, 0.5f);
    EXPECT_TRUE(ui.GetQuads().empty());

    // A suspended system drops what it was given and empties what was queued for the layers.
    ui.DrawQuad("HU_SideArrow_01.png", 0.0f, 0.0f, 32.0f, 16.0f, kWhite);
    ui.SetSuspended(true);
    ui.Render(0, 0.0, 0.0);
    EXPECT_EQ(rig.Count(rig.gui), 0u);
    EXPECT_TRUE(ui.GetQuads().empty());

    // The camera follows the layout space.
    ui.SetViewport(0.0f, 0.0f, 1024.0f, 768.0f);
    EXPECT_EQ(ui.GetCamera()->GetProjection()->Right, 512.0f);
    EXPECT_EQ(ui.GetCamera()->GetProjection()->Bottom, -384.0f);
}
