// Where the HUD puts what it places at a world point: through the game camera's projection, in
// pixels from the middle of the 2D UI's screen. A number over a real creature sits at the
// creature's point on the screen, a tilted camera's screen points come back where the camera
// sees them, and a camera bound to the creatures' layer wins over the scene camera.
#include <gtest/gtest.h>

#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "CameraTestKit.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Items/cIP2_2DSystem.h"

using Call = SkurlHUDDraw::Call;
using CameraTestKit::TestView;
using HUDTesting::HUDWorld;

namespace
{
constexpr float kDistance = 1000.0f;
// A camera looking straight down from kDistance sees half its width as kDistance × the half-width
// tangent on each side; the screen's half width is 640 pixels, and the view's height follows the
// screen's, so one world unit is the same number of pixels on both axes.
const float kPixelsPerUnit = CameraTestKit::kWidth * 0.5f / (kDistance * GameApp::kHalfWidthFactor);

// The 2D UI's screen, the size of the camera kit's display; the newest live one is current.
struct Screen
{
    Screen() { ui.SetViewport(0.0f, 0.0f, CameraTestKit::kWidth, CameraTestKit::kHeight); }
    cIP2_2DSystem ui;
};

// The first damage number's draw, the frame after the one that records its image.
Call DrawnNumber(const std::vector<Call>& drawn)
{
    for (const Call& call : drawn)
        if (call.kind == Call::kDrawImage)
            return call;
    ADD_FAILURE() << "no number drawn";
    return Call{};
}

TEST(SkurlHUDProjectionTest, ANumberOverARealCreatureSitsAtTheCreaturesScreenPoint)
{
    SkurlTestKit::CreatureWorld w;
    HuxPtr<SkurlHUDMan> hud(static_cast<SkurlHUDMan*>(static_cast<IXSerializable*>(SkurlHUDMan::Create())));
    w.world.round.harness.root->AddChild(hud.Get());
    HuxPtr<Skurl> creature = w.Creature(4, {300.0f, 200.0f});
    ASSERT_TRUE(creature);
    creature->SetHealth(100);
    w.Frames(30);
    TestView view;
    Screen screen;
    struct Row
    {
        XVector2f eye; // the camera's point over the creature, looking straight down
        float x, y;    // the number's HUD point
    } rows[] = {
        {{0.0f, 0.0f}, 0.0f, 0.0f},
        {{-100.0f, 50.0f}, 100.0f * kPixelsPerUnit, -50.0f * kPixelsPerUnit},
        {{kDistance * GameApp::kHalfWidthFactor, 0.0f}, -CameraTestKit::kWidth * 0.5f, 0.0f},
    };
    for (const Row& row : rows)
    {
        const XVector2f at = creature->GetWorldPosition();
        view.scene->SetPosition({at.x + row.eye.x, at.y + row.eye.y, kDistance});
        view.scene->SetTarget({at.x + row.eye.x, at.y + row.eye.y, 0.0f});
        std::vector<Call> drawn;
        SkurlHUDDraw::SetRecorder(&drawn);
        creature->AddPendingDamage(7, 0);
        creature->ApplyPendingDamage();
        w.Frames(2);
        SkurlHUDDraw::SetRecorder(nullptr);
        const Call number = DrawnNumber(drawn);
        EXPECT_NEAR(number.x, row.x, 1e-2f) << row.eye.x << ", " << row.eye.y;
        // Two frames of rise, 5 units each, are in the number's point by the time it is drawn.
        EXPECT_NEAR(number.y, row.y + 10.0f * kPixelsPerUnit, 1e-2f) << row.eye.x << ", " << row.eye.y;
        w.Frames(110);
        ASSERT_TRUE(hud->AreDamageNumbersFinished());
    }
}

// The game camera looks at a point above its own: a number started where the camera sees the
// screen point (u, v) is drawn at that point in pixels from the screen's middle, y up.
TEST(SkurlHUDProjectionTest, ATiltedCamerasScreenPointsAreHalfTheScreenEachWayFromTheMiddle)
{
    TestView view;
    view.scene->SetPosition({-300.0f, 250.0f, 1500.0f});
    view.scene->SetTarget({-300.0f, 350.0f, 0.0f});
    Screen screen;
    HUDWorld world;
    const XVector2f points[] = {{0.5f, 0.5f}, {0.0f, 1.0f}, {0.75f, 0.25f}, {1.2f, -0.1f}};
    for (const XVector2f& uv : points)
    {
        const XVector2f seen = ScreenToWorld(uv.x, uv.y);
        const XVector2f hud = world.HUD().WorldToScreen({seen.x, seen.y, 0.0f});
        EXPECT_NEAR(hud.x, (uv.x - 0.5f) * CameraTestKit::kWidth, 1e-2f) << uv.x << ", " << uv.y;
        EXPECT_NEAR(hud.y, (uv.y - 0.5f) * CameraTestKit::kHeight, 1e-2f) << uv.x << ", " << uv.y;
    }
}

// The renderer's camera of the creatures' layer is the one the HUD projects through; the scene
// camera only stands in while no layer camera is bound.
TEST(SkurlHUDProjectionTest, TheCreaturesLayerCameraWinsOverTheSceneCamera)
{
    TestView view;
    view.scene->SetPosition({0.0f, 0.0f, kDistance});
    view.scene->SetTarget({0.0f, 0.0f, 0.0f});
    Screen screen;
    HUDWorld world;
    HuxPtr<XMetalRenderManager> own;
    if (XMetalRenderManager::GetInstance() == nullptr)
    {
        HuxRegisterClasses();
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
        ASSERT_NE(made, nullptr);
        own = HuxPtr<XMetalRenderManager>(static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made)));
    }
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    HuxPtr<SceneScript> old(renderer->GetSceneScript());
    HuxPtr<SceneScript> script(new SceneScript(640, 480));
    ASSERT_TRUE(SUCCEEDED(script->Parse("Define Surface 'C' Format 'ARGB8' Width 64 Height 64\n"
                                        "Define Canvas 'K' Colour 'C' Depth None\n"
                                        "Define Pass 'FWDP_Transparent' Using Canvas 'K' Transparent\n"
                                        "{\n    'WS_RenderGeometry_GameMID'\n}\n")));
    renderer->SetSceneScript(script.Get());
    EXPECT_NEAR(world.HUD().WorldToScreen({100.0f, 0.0f, 0.0f}).x, 100.0f * kPixelsPerUnit, 1e-2f)
        << "no layer camera yet: the scene camera";
    HuxPtr<XCamera> layer = HuxCreateObjectOf<XCamera>();
    layer->SetProjection(CameraTestKit::GamePerspective());
    layer->SetPosition({100.0f, 0.0f, kDistance});
    layer->SetTarget({100.0f, 0.0f, 0.0f});
    ASSERT_TRUE(SUCCEEDED(renderer->SetLayerCamera("FWDP_Transparent:WS_RenderGeometry_GameMID", layer.Get())));
    EXPECT_NEAR(world.HUD().WorldToScreen({100.0f, 0.0f, 0.0f}).x, 0.0f, 1e-2f);
    renderer->SetSceneScript(old.Get());
}
} // namespace
