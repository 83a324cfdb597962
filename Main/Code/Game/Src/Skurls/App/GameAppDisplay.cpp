// GameApp's display changes: a new display size reaches the physical display, the render
// targets and the pass viewports, the cameras, the game's renderers and the world, and the
// 2-D interface, whose layout space stays 1920 x 1080 widened or heightened to the screen's
// shape. The resource manager is held still meanwhile.
#include <algorithm>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/App/SkurlsModule.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "Xrm/images/XResourceManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
// The interface's layout space is designed for this screen.
constexpr float kLayoutWidth = 1920.0f;
constexpr float kLayoutHeight = 1080.0f;
constexpr float kLayoutAspect = 1.7777778f;

// The first display becomes current, asked once (the manager reports a refusal), and takes
// the size.
void ResizeFirstDisplay(float width, float height)
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    XDisplayBase* first = displays->FindByName(nullptr);
    if (first != nullptr && displays->MakeCurrent(first->GetId()) == XDisplayManager::kGet_Current)
        first->SetSize(width, height);
}

void SetPassViewport(SceneScript* script, const char* pass, float width, float height)
{
    if (ScenePass* found = script->FindPass(pass))
        found->SetViewport(SceneViewport{0.0f, 0.0f, width, height});
}

// The window's size (its display's, as the render manager gives it), the render manager's
// display mode and the script's targets and viewports.
void ResizeRenderTargets(XMetalRenderManager* renderer, uint32_t width, uint32_t height, bool userInitiated)
{
    if (renderer == nullptr)
        return;
    XDisplayManager* displays = XDisplayManager::GetInstance();
    IXMetalWindow* window = renderer->GetWindow();
    const uint32_t shown = window != nullptr ? window->GetDisplayId() : 0;
    if (shown != 0 && shown <= displays->GetDisplayCount())
    {
        if (XDisplayBase* display = displays->GetDisplay(shown))
            display->AssignSize(static_cast<float>(width), static_cast<float>(height));
    }
    DisplayModeRecord mode;
    renderer->GetDisplayMode(&mode);
    mode.Width = width;
    mode.Height = height;
    renderer->SetDisplayMode(mode);
    SceneScript* script = renderer->GetSceneScript();
    if (script == nullptr)
        return;
    script->Resize(static_cast<int16_t>(std::min<uint32_t>(width, 32767)),
                   static_cast<int16_t>(std::min<uint32_t>(height, 32767)));
    SetPassViewport(script, "EffectsPass", static_cast<float>(width), static_cast<float>(height));
    if (userInitiated)
        SetPassViewport(script, "UIPass", static_cast<float>(width), static_cast<float>(height));
}

void ResizeGameRenderers(uint32_t width, uint32_t height)
{
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->AttachSceneCamera();
    // Both follow every display change: their passes and cameras are sized by it.
    DisplayModeRecord mode;
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        renderer->GetDisplayMode(&mode);
    const int32_t flag = mode.WindowMode != 0 ? 1 : 0;
    DeferredRenderer::GetInstance()->OnDisplayChanged(int32_t(width), int32_t(height), flag);
    PostProcessor::GetInstance()->OnDisplayChanged(int32_t(width), int32_t(height), flag);
    if (WS_System* world = WS_System::GetInstance())
    {
        world->MarkResized();
        world->RefreshRenderTargets();
    }
}

// The layout space keeps the design's 1920 x 1080 on the screen's shorter side: a wider screen
// widens it, a narrower one heightens it.
void ResizeInterface(float width, float height)
{
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
    {
        const float t = width / height > kLayoutAspect ? width / kLayoutWidth : height / kLayoutHeight;
        ui->SetViewport(0.0f, 0.0f, (kLayoutHeight / height) * kLayoutWidth * t,
                               (kLayoutWidth / width) * kLayoutHeight * t);
        // The display's own size, which says whether the screen has the design's shape.
        ui->SetDisplaySize(width, height);
    }
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->RefreshAllScenes();
}
} // namespace

HRESULT GameApp::DisplayChanged(const DisplayModeRecord& mode)
{
    HuxTaskAppBase::DisplayChanged(mode);
    // Mode changes are asked for by the options screens, so by the player.
    GameDisplayChange change;
    change.Width = static_cast<int32_t>(mode.Width);
    change.Height = static_cast<int32_t>(mode.Height);
    change.UserInitiated = 1;
    OnDisplayChanged(change);
    return S_OK;
}

void GameApp::OnDisplayChanged(const GameDisplayChange& change)
{
    // Every step divides by the size.
    if (change.Width <= 0 || change.Height <= 0)
    {
        GameLogError("display size %d x %d ignored: the display keeps its size", change.Width, change.Height);
        return;
    }
    const uint32_t width = static_cast<uint32_t>(change.Width);
    const uint32_t height = static_cast<uint32_t>(change.Height);
    XResourceManager* resources = XResourceManager::PeekInstance();
    const bool hold = resources != nullptr && resources->IsReleased();
    if (hold)
        resources->Lock();
    ResizeFirstDisplay(static_cast<float>(width), static_cast<float>(height));
    ResizeRenderTargets(GetRenderManager(), width, height, change.UserInitiated == 1);
    SetupCameras(width, height);
    ResizeGameRenderers(width, height);
    ResizeInterface(static_cast<float>(width), static_cast<float>(height));
    if (hold)
        resources->Unlock();
}
