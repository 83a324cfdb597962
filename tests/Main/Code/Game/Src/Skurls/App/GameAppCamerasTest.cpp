/*
 * Starts a real game, calls SetupCameras with a screen size and checks the resulting projections,
 * camera poses and the camera each scene-script layer is bound to. LayerCameras turns camera
 * pointers into readable names, so a whole script's bindings compare as one map. Since setup
 * replaces the fade camera, the names are looked up afresh on each call and the map has to be read
 * after the setup under test. The later tests cover a missing zoom distance, sizes of zero and a
 * script that lacks layers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"

using GameTestKit::ScratchFolder;
using GameTestKit::StartedGame;

namespace
{
// Compares the stored bits rather than the values, so 0.0f and -0.0f differ and the smallest
// rounding difference shows. Expected values must therefore be computed with the same float
// operations in the same order as the application's.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

::testing::AssertionResult SameProjection(const XCameraProjection& actual, const XCameraProjection& expected)
{
    // Both arrays use the same order, so the index in a failure names the field: 0 is Left, 3 is
    // Top, 5 is Far.
    const float a[6] = {actual.Left, actual.Right, actual.Bottom, actual.Top, actual.Near, actual.Far};
    const float e[6] = {expected.Left, expected.Right, expected.Bottom,
                        expected.Top,  expected.Near,  expected.Far};
    for (int i = 0; i < 6; ++i)
    {
        if (!SameBits(a[i], e[i]))
            return ::testing::AssertionFailure() << "field " << i << ": " << a[i] << " against " << e[i];
    }
    if (actual.Orthographic != expected.Orthographic || actual.Screen != expected.Screen)
        return ::testing::AssertionFailure() << "flags " << int(actual.Orthographic) << int(actual.Screen);
    return ::testing::AssertionSuccess();
}

// A null camera ends only this helper, because ASSERT_NE returns from the function it stands in;
// the calling test carries on. The label tells which camera a failure belongs to.
void ExpectPose(XCamera* camera, XVector3f eye, XVector3f target, const char* label)
{
    ASSERT_NE(camera, nullptr) << label;
    EXPECT_EQ(camera->GetPosition()->x, eye.x) << label;
    EXPECT_EQ(camera->GetPosition()->y, eye.y) << label;
    EXPECT_EQ(camera->GetPosition()->z, eye.z) << label;
    EXPECT_EQ(camera->GetTarget()->x, target.x) << label;
    EXPECT_EQ(camera->GetTarget()->z, target.z) << label;
    EXPECT_EQ(camera->GetUp()->y, 1.0f) << label;
}

// Every layer the game's cameras reach, by the camera's name.
std::map<std::string, std::string> LayerCameras(GameApp* app)
{
    // If two entries shared one camera, the map would keep the first, so "engine" would win.
    const std::map<XCamera*, std::string> names = {
        {app->GetCamera(), "engine"},
        {app->GetGameCamera(GameCamera::GameBackground), "game background"},
        {app->GetGameCamera(GameCamera::GuiBackground), "GUI background"},
        {app->GetGameCamera(GameCamera::GuiOverlay), "GUI overlay"},
        {app->GetGameCamera(GameCamera::Fade), "fade"},
        {app->GetGameCamera(GameCamera::Spare), "spare"},
        {app->GetGameCamera(GameCamera::Editor), "editor"},
    };
    std::map<std::string, std::string> layers;
    SceneScript* script = app->GetRenderManager()->GetSceneScript();
    for (uint32_t i = 0; script != nullptr && i < script->GetLayerCount(); ++i)
    {
        SceneLayer* layer = script->GetLayer(i);
        const auto found = names.find(layer->GetCamera());
        // A layer with no camera, or with one not named above, is left out of the result. The null
        // check matters because a null game camera would put a null key in the names, and an
        // unbound layer would then match it.
        if (layer->GetCamera() != nullptr && found != names.end())
            layers[static_cast<const char*>(layer->GetName())] = found->second;
    }
    return layers;
}
} // namespace

// A phone's screen: the projections and every layer of the bundle's scene script.
TEST(GameAppCamerasTest, APhoneScreenGivesTheProjectionsAndEveryLayersCamera)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    GameApp* app = game.app;
    // The distance has to be set before SetupCameras, which works the close zoom's factors out
    // from it.
    ASSERT_EQ(GameVars::SetUint("Camera.Zoom.LevelEditorCloseDistance", 800), S_OK);
    // Holding the old camera in a HuxPtr keeps it alive through the setup, so a new camera cannot
    // be given the same address and make the later comparison fail by chance.
    HuxPtr<XCamera> previousFade = app->GetGameCamera(GameCamera::Fade);
    ASSERT_EQ(app->SetupCameras(2532, 1170), S_OK);

    const float aspect = 2532.0f / 1170.0f;
    const float half = 0.1821251f;
    EXPECT_TRUE(SameBits(app->GetAspect(), aspect));
    const XCameraProjection perspective = {-half, half, -(half / aspect), half / aspect, 20.0f, 100000.0f,
                                           0,     0};
    // The perspective extents times the distance of 800: Right is 0.1821251 * 800, about 145.7,
    // and Top is 0.1821251 / 2.1641 * 800, about 67.3. The brackets fix the order of the
    // operations, which the bitwise comparison depends on.
    const XCameraProjection closeZoom = {-half * 800.0f,
                                         half * 800.0f,
                                         -(half / aspect) * 800.0f,
                                         (half / aspect) * 800.0f,
                                         20.0f,
                                         6000.0f,
                                         1,
                                         0};
    EXPECT_TRUE(SameProjection(app->GetPerspectiveProjection(), perspective));
    EXPECT_TRUE(SameProjection(app->GetCloseZoomProjection(), closeZoom));
    EXPECT_TRUE(SameProjection(*app->GetCamera()->GetProjection(), perspective));
    ExpectPose(app->GetCamera(), {0, 0, 600}, {0, 0, 0}, "engine");
    EXPECT_TRUE(
        SameProjection(*app->GetGameCamera(GameCamera::GameBackground)->GetProjection(), perspective));
    EXPECT_TRUE(SameProjection(*app->GetGameCamera(GameCamera::Spare)->GetProjection(), perspective));
    EXPECT_EQ(app->GetGameCamera(GameCamera::Spare)->GetPosition()->z, 600.0f);
    // The fade camera's box is a fixed 384 by 288 and takes nothing from the phone's aspect.
    EXPECT_TRUE(SameProjection(*app->GetGameCamera(GameCamera::Fade)->GetProjection(),
                               {0.0f, 384.0f, 0.0f, 288.0f, 10.0f, 1000.0f, 1, 0}));
    ExpectPose(app->GetGameCamera(GameCamera::Fade), {64, 0, 200}, {64, 0, 0}, "fade");
    EXPECT_TRUE(SameProjection(*app->GetGameCamera(GameCamera::Editor)->GetProjection(), closeZoom));
    ExpectPose(app->GetGameCamera(GameCamera::Editor), {0, 0, 600}, {0, 0, 0}, "editor");
    EXPECT_NE(app->GetGameCamera(GameCamera::Fade), previousFade.Get()) << "each call makes its cameras anew";

    // The maps are compared whole, so an additional bound layer fails the test just as a missing
    // or wrongly bound one does.
    const std::map<std::string, std::string> expected = {
        {"FWDP_Transparent:WS_RenderGeometry_Wind", "engine"},
        {"FWDP_Transparent:WS_RenderGeometry_GameBG", "engine"},
        {"FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI", "engine"},
        {"FWDP_Transparent:WS_RenderGeometry_GameMID", "engine"},
        {"FWDP_Transparent:WS_RenderGeometry_GameFG", "engine"},
        {"FWDP_Transparent:WS_LandscapeBG", "engine"},
        {"FWDP_Transparent:WS_LandscapeMID", "engine"},
        {"FWDP_Transparent:WS_LandscapeFG", "engine"},
        {"BackgroundPass:WS_Background", "engine"},
        {"WaterPassBack:DRL_WaterLayer", "engine"},
        {"WaterPassFront:DRL_WaterLayer", "engine"},
        // Bound to the game background camera first, then to the world's.
        {"DRL_RenderGeometry_GameBG", "engine"},
        {"DRL_RenderGeometry_GuiBG", "GUI background"},
        {"PostProcessA:CombineLayers", "engine"},
        {"PostProcessA:PPL_Last", "engine"},
        {"PostProcessA:PPL_Debug", "engine"},
        {"EffectsPass:EffectsLayer", "engine"},
        {"PostProcessA:ParticlesAdditive", "engine"},
        {"ParticlesBackground", "engine"},
        {"FWDP_Transparent:ParticlesBack", "engine"},
        {"FWDP_Transparent:ParticlesFront", "engine"},
        {"WaterPassFront:ParticlesWaterFront", "engine"},
        {"PostProcessA:PPL_ScriptEditor", "engine"},
        {"PostProcessA:PPL_Cursors", "engine"},
        {"PostProcessA:PPL_GUI_1", "GUI background"},
        {"PostProcessA:PPL_GUI_2", "GUI overlay"},
        {"PostProcessA:PPL_LoadingScreen", "GUI overlay"},
        {"LoadingScreen:FINAL_LoadingScreen", "GUI overlay"},
        {"PostProcessA:PPL_Fade", "fade"},
    };
    EXPECT_EQ(LayerCameras(app), expected);

    // The match returns to the perspective view and the editor zooms close, from the stored
    // factors even when the tuning has changed since.
    ASSERT_EQ(GameVars::SetUint("Camera.Zoom.LevelEditorCloseDistance", 100), S_OK);
    app->ApplyCloseZoomCamera();
    // Factors worked out again from the new distance of 100 would put Right near 18.2 instead of
    // 145.7.
    EXPECT_TRUE(SameProjection(*app->GetCamera()->GetProjection(), closeZoom));
    ExpectPose(app->GetCamera(), {0, 0, 600}, {0, 0, 0}, "close zoom");
    // Moves a GUI layer to the engine camera on purpose, so that the last check passes only if
    // ApplyPerspectiveCamera binds the layers again as well as changing the projection.
    app->GetRenderManager()->SetLayerCamera("DRL_RenderGeometry_GuiBG", app->GetCamera());
    app->ApplyPerspectiveCamera();
    EXPECT_TRUE(SameProjection(*app->GetCamera()->GetProjection(), perspective));
    EXPECT_EQ(LayerCameras(app).at("DRL_RenderGeometry_GuiBG"), "GUI background");
}

// The game options of this bundle give no close distance (the shipped ones do).
TEST(GameAppCamerasTest, WithoutACloseDistanceTheCloseZoomIsDegenerateAndASizeOfZeroChangesNothing)
{
    // Declared before the game so that it is destroyed after it, and the bundle folder outlives
    // its user.
    ScratchFolder bundle;
    bundle.Write("CommonData/Scripts/GameOptions.txt", "GameOptions = {\n    Camera = {\n    }\n}\n");
    StartedGame game("", bundle.path);
    ASSERT_TRUE(game.Started());
    GameApp* app = game.app;
    ASSERT_EQ(app->SetupCameras(1920, 1080), S_OK);
    // With no distance the factor is 0, so -half * 0 gives -0.0f and half * 0 gives 0.0f.
    // EXPECT_EQ takes the two zeros as equal, so the sign is not tested here.
    EXPECT_EQ(app->GetCloseZoomProjection().Left, -0.0f);
    EXPECT_EQ(app->GetCloseZoomProjection().Right, 0.0f);
    XCamera* fade = app->GetGameCamera(GameCamera::Fade);
    const float aspect = app->GetAspect();
    // S_FALSE is a success code, so a caller testing with FAILED would not notice the ignored
    // size. The aspect and the fade camera must both stay as the valid call left them.
    EXPECT_EQ(app->SetupCameras(0, 1080), S_FALSE);
    EXPECT_EQ(app->SetupCameras(1920, 0), S_FALSE);
    EXPECT_EQ(app->GetAspect(), aspect);
    EXPECT_EQ(app->GetGameCamera(GameCamera::Fade), fade);
}

// A scene script without the first layer of a list: the render manager would stop at it, the
// application binds the rest.
TEST(GameAppCamerasTest, ALayerTheScriptLacksIsSkippedAndTheRestAreBound)
{
    ScratchFolder bundle;
    // Three layers that want three different cameras, so the test shows that binding goes on
    // across cameras and not just within one.
    bundle.Write(
        "CommonData/Scripts/SceneScript_Metal.xss",
        "Define Pass 'FWDP_Transparent' Using Canvas None Transparent\n{\n    'WS_LandscapeMID'\n}\n"
        "Define Pass 'PostProcessA' Using Canvas None Opaque\n{\n    'PPL_GUI_2'\n    'PPL_Fade'\n}\n");
    StartedGame game("", bundle.path);
    ASSERT_TRUE(game.Started());
    // Without a script LayerCameras would return an empty map; stopping here shows the log, which
    // can say why the script did not load.
    ASSERT_NE(game.app->GetRenderManager()->GetSceneScript(), nullptr) << GameTestKit::Log().text;
    ASSERT_EQ(game.app->SetupCameras(1920, 1080), S_OK);
    const std::map<std::string, std::string> expected = {
        {"FWDP_Transparent:WS_LandscapeMID", "engine"},
        {"PostProcessA:PPL_GUI_2", "GUI overlay"},
        {"PostProcessA:PPL_Fade", "fade"},
    };
    EXPECT_EQ(LayerCameras(game.app), expected);
}
