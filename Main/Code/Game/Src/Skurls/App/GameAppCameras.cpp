// GameApp's cameras: the perspective projection of the game, the level editor's close-zoom
// projection, and the cameras every render layer draws with: the engine camera for the world,
// the effects and the particles, one camera each for the GUI background, the GUI overlay and
// the fade, and three that the game points layers at later (game background, spare, editor).
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "XApp/HuxAppCreate.h"
#include "XRender/XMetalRenderManager.h"
#include "XS/actions/camera/XCamera.h"

namespace
{
// Both are distances from the eye, which stands at z = 600 for the game's view: this pair covers z
// = 580 down to z = -99400.
constexpr float kPerspectiveNear = 20.0f;
constexpr float kPerspectiveFar = 100000.0f;
constexpr float kCloseZoomFar = 6000.0f;
// Off-centre extents and not symmetric ones: the eye sits on the left and bottom edges of the
// picture. The extents are fixed, so the fade's camera doesn't follow the display's shape.
constexpr XCameraProjection kFadeProjection = {0.0f, 384.0f, 0.0f, 288.0f, 10.0f, 1000.0f, 1, 0};

// The world's planes and the water: the engine camera's from the first binding on.
constexpr const char* kWorldLayers =
    "FWDP_Transparent:WS_RenderGeometry_Wind,FWDP_Transparent:WS_RenderGeometry_GameBG,"
    "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI,FWDP_Transparent:WS_RenderGeometry_GameMID,"
    "FWDP_Transparent:WS_RenderGeometry_GameFG,FWDP_Transparent:WS_LandscapeBG,"
    "FWDP_Transparent:WS_LandscapeMID,FWDP_Transparent:WS_LandscapeFG,BackgroundPass:WS_Background,"
    "WaterPassBack:DRL_WaterLayer,WaterPassFront:DRL_WaterLayer";
constexpr const char* kGameBackgroundLayer = "DRL_RenderGeometry_GameBG";
constexpr const char* kGuiBackgroundLayer = "DRL_RenderGeometry_GuiBG";
// The layer whose camera the combine, debug and effects layers share.
constexpr const char* kWorldCameraLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";
// The game background layer is bound on its own earlier in SetupCameras; its place in this later
// list decides which camera it ends up with.
constexpr const char* kSharedWorldLayers =
    "PostProcessA:CombineLayers,PostProcessA:PPL_Last,PostProcessA:PPL_Debug,"
    "DRL_RenderGeometry_GameBG,EffectsPass:EffectsLayer";
constexpr const char* kParticleAndEditorLayers =
    "PostProcessA:ParticlesAdditive,ParticlesBackground,FWDP_Transparent:ParticlesBack,"
    "FWDP_Transparent:ParticlesFront,WaterPassFront:ParticlesWaterFront,PostProcessA:PPL_ScriptEditor,"
    "PostProcessA:PPL_Cursors";
constexpr const char* kGuiBackgroundLayers = "PostProcessA:PPL_GUI_1";
constexpr const char* kGuiOverlayLayers =
    "PostProcessA:PPL_GUI_2,PostProcessA:PPL_LoadingScreen,LoadingScreen:FINAL_LoadingScreen";
constexpr const char* kFadeLayers = "PostProcessA:PPL_Fade";

// The target lies at y = 0 and z = 0, so equal eyeX and targetX give a view straight down the z
// axis. A null camera is passed over, which lets callers hand on a camera that could not be
// created.
void Place(XCamera* camera, float eyeX, float eyeZ, float targetX)
{
    if (camera == nullptr)
        return;
    camera->SetTarget(XVector3f{targetX, 0.0f, 0.0f});
    camera->SetUp(XVector3f{0.0f, 1.0f, 0.0f});
    camera->SetPosition(XVector3f{eyeX, 0.0f, eyeZ});
}

// The game's view from (0, 0, 600) towards the origin, with the projection.
void ApplyGameView(XCamera* camera, const XCameraProjection& projection)
{
    if (camera == nullptr)
        return;
    camera->SetProjection(projection);
    Place(camera, 0.0f, 600.0f, 0.0f);
}

// An orthographic view doesn't grow or shrink as the eye moves, so the distance scales the extents
// instead. Half sizes of 10 and 5 at distance 50 give -500 to 500 across and -250 to 250 upwards.
XCameraProjection CloseZoom(float halfWidth, float halfHeight, float distance)
{
    return XCameraProjection{-halfWidth * distance,
                             halfWidth * distance,
                             -halfHeight * distance,
                             halfHeight * distance,
                             kPerspectiveNear,
                             kCloseZoomFar,
                             1,
                             0};
}
} // namespace

// Returns how many names the render manager accepted, so a layer it refuses lowers the count and
// stops nothing. Names are cut at the commas and not trimmed: a space after a comma would become
// part of the name.
uint32_t GameApp::BindLayers(const char* names, XCamera* camera)
{
    XMetalRenderManager* renderer = GetRenderManager();
    if (renderer == nullptr || names == nullptr)
        return 0;
    uint32_t bound = 0;
    // The render manager stops a list at its first unknown layer; one at a time binds the rest.
    const std::string list = names;
    // With "A,,B" the starts are 0, 2 and 3, then 5, which is past the size of 4 and ends the
    // loop. The empty middle name is skipped, as is the one that an empty list or a trailing comma
    // gives.
    for (size_t start = 0; start <= list.size();)
    {
        const size_t comma = list.find(',', start);
        const size_t end = comma == std::string::npos ? list.size() : comma;
        const std::string name = list.substr(start, end - start);
        if (!name.empty() && SUCCEEDED(renderer->SetLayerCamera(name.c_str(), camera)))
            ++bound;
        start = end + 1;
    }
    return bound;
}

// Runs at start-up and again on each display change. A zero size returns S_FALSE before anything
// is touched, so the earlier cameras and bindings stay; refused layers still end in S_OK and show
// only in the logged count.
HRESULT GameApp::SetupCameras(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return S_FALSE;
    m_aspect = static_cast<float>(width) / static_cast<float>(height);
    m_halfWidth = kHalfWidthFactor;
    // The width is fixed and the height follows the shape: at 1920 x 1080 the half height is
    // 0.5625 of the half width, and a wider screen sees less height.
    m_halfHeight = kHalfWidthFactor / m_aspect;
    m_perspective = XCameraProjection{
        -m_halfWidth, m_halfWidth, -m_halfHeight, m_halfHeight, kPerspectiveNear, kPerspectiveFar, 0, 0};
    m_closeDistance = GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance");
    m_closeZoom = CloseZoom(m_halfWidth, m_halfHeight, m_closeDistance);

    XCamera* engine = GetCamera();
    uint32_t bindings = BindLayers(kWorldLayers, engine);
    bindings += BindLayers(kGameBackgroundLayer, engine);
    bindings += BindLayers(kGuiBackgroundLayer, engine);
    // Every run replaces these cameras with new ones, so the layers that use them have to be bound
    // again below.
    for (HuxPtr<XCamera>& camera : m_cameras)
        camera = HuxCreateObjectOf<XCamera>();
    XCamera* gameBackground = GetGameCamera(GameCamera::GameBackground);
    if (gameBackground != nullptr)
        gameBackground->SetProjection(m_perspective);
    bindings += BindLayers(kGameBackgroundLayer, gameBackground);
    if (XCamera* spare = GetGameCamera(GameCamera::Spare))
    {
        spare->SetPosition(XVector3f{0.0f, 0.0f, 600.0f});
        spare->SetProjection(m_perspective);
    }
    ApplyGameView(engine, m_perspective);
    bindings += BindLayers(kGuiBackgroundLayer, GetGameCamera(GameCamera::GuiBackground));

    XMetalRenderManager* renderer = GetRenderManager();
    // Read back only after the world layers are bound, so the shared layers follow whatever camera
    // that layer really has; the engine camera stands in when there is none.
    XCamera* world = renderer != nullptr ? renderer->GetLayerCamera(kWorldCameraLayer) : nullptr;
    bindings += BindLayers(kSharedWorldLayers, world != nullptr ? world : engine);
    bindings += BindLayers(kParticleAndEditorLayers, engine);
    bindings += BindLayers(kGuiBackgroundLayers, GetGameCamera(GameCamera::GuiBackground));
    bindings += BindLayers(kGuiOverlayLayers, GetGameCamera(GameCamera::GuiOverlay));

    if (XCamera* fade = GetGameCamera(GameCamera::Fade))
    {
        fade->SetProjection(kFadeProjection);
        // From x = 64 and z = 200 the fade camera sees x from 64 to 448, y from 0 to 288 and z
        // from 190 down to -800.
        Place(fade, 64.0f, 200.0f, 64.0f);
    }
    bindings += BindLayers(kFadeLayers, GetGameCamera(GameCamera::Fade));
    ApplyGameView(GetGameCamera(GameCamera::Editor), m_closeZoom);
    // The count is of accepted bindings, not of layers: the GUI background layer, bound to the
    // engine camera and then to its own, counts twice.
    GameLog("cameras for %u x %u: aspect %f, close distance %f, %u layer bindings", width, height,
            static_cast<double>(m_aspect), static_cast<double>(m_closeDistance), bindings);
    return S_OK;
}

void GameApp::ApplyPerspectiveCamera()
{
    ApplyGameView(GetCamera(), m_perspective);
    BindLayers(kGuiBackgroundLayer, GetGameCamera(GameCamera::GuiBackground));
}

// The extents are worked out afresh from the stored half sizes and distance, so any scaling
// SetZoomFactor left on the engine camera is dropped. SetupCameras must have run first to fill
// them.
void GameApp::ApplyCloseZoomCamera()
{
    m_closeZoom = CloseZoom(m_halfWidth, m_halfHeight, m_closeDistance);
    ApplyGameView(GetCamera(), m_closeZoom);
}

// Zooms by scaling the current extents by the ratio of new to old factor. From factor 1 with
// extents of -500 to 500, factor 2 gives -1000 to 1000, and 0.5 after that scales by 0.25 to -250
// to 250: a larger factor shows more.
void GameApp::SetZoomFactor(float factor)
{
    XCamera* engine = GetCamera();
    if (engine == nullptr || factor == m_zoomFactor)
    {
        m_zoomFactor = factor;
        return;
    }
    XCameraProjection projection = *engine->GetProjection();
    // A perspective projection keeps its extents and only the factor is recorded. The second test
    // keeps the division below from a zero divisor.
    if (projection.Orthographic != 0 && m_zoomFactor != 0.0f)
    {
        // The extents scale with the factor, so the view at factor 1 is always recoverable.
        const float scale = factor / m_zoomFactor;
        projection.Left *= scale;
        projection.Right *= scale;
        projection.Bottom *= scale;
        projection.Top *= scale;
        engine->SetProjection(projection);
    }
    m_zoomFactor = factor;
}
