/*
 * Runs the UI as a whole: it starts the shared parts, steps input and flow, draws, loads scenes
 * and sizes the camera. Initialise prepares the registries, the worker pool and the input;
 * SetupRenderPasses supplies the passes, screen size and camera that drawing needs; Update and
 * Render then advance and draw the UI. DrawQuad only queues, and Render draws the queue and
 * empties it. Update and Render share the suspended and busy flags, so neither runs inside a
 * drawing that is under way. Scenes come from a file or from a parsed document, and both ways end
 * in LoadScene.
 */
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputGroups.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <rapidjson/document.h>

#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XSound/XAudioManager.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// Scene files are parsed with a pooled allocator of this chunk size.
constexpr size_t kSceneChunk = 64 * 1024;

// The pass part of a "Pass:Layer" name.
std::string PassOf(const XString& layer)
{
    // "Main:HUD" has its colon at index 4 and gives "Main"; a name without a colon is returned
    // whole.
    const std::string name = static_cast<const char*>(layer);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(0, colon);
}

// Null when there is no render manager, so callers have to test the result.
SceneScript* CurrentScript()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}
} // namespace

cIP2_2DSystem::cIP2_2DSystem()
{
    static std::atomic<uint32_t> s_made{0};
    // Numbers start at 1, and the atomic counter gives each system its own even if two are made on
    // different threads.
    m_serial = ++s_made;
    cIP2_InputSystem::ClearRepeatState();
    Clear();
}

cIP2_2DSystem::~cIP2_2DSystem()
{
    // The pool is stopped while the active scene still exists, before the delete below.
    m_workerPool.Stop();
    if (m_bOwnsActiveScene != 0)
        delete m_pActiveScene;
}

cIP2_2DSystem* cIP2_2DSystem::GetInstance()
{
    return GetOrMake();
}

// Puts the system back to its state before a start, so that the next Initialise runs in full. The
// camera, the passes, the queued quads and the item creators are not touched.
void cIP2_2DSystem::Clear()
{
    m_bInitialised = 0;
    // A stand-by size until a display mode or SetDisplaySize gives another; being non-zero, it
    // also keeps the division in IsDisplay16x9 defined.
    m_displaySize = cIP2_Viewport{0.0f, 0.0f, 100.0f, 100.0f};
    m_clock.Reset();
    for (int32_t& pass : m_drawPasses)
        pass = 0;
    // A start after the clear registers the callbacks it is given, not the last start's.
    m_callbackRegistry.Clear();
    m_styleGuide.Clear();
    // Only a scene made by Initialise is deleted here. Pointer and flag are reset together, so the
    // destructor does not delete it a second time.
    if (m_bOwnsActiveScene != 0 && m_pActiveScene != nullptr)
    {
        delete m_pActiveScene;
        m_pActiveScene = nullptr;
        m_bOwnsActiveScene = 0;
    }
    m_bSuspended = 0;
    m_LastInputType = 0;
    m_bHasRoutedPoint = false;
    m_bRecordLastInput = 1;
    cIP2_InputGroups::DisableAll();
    m_VideoContext = 0;
    m_pFrontEndAudio = nullptr;
    // The typing state and the screens' text limit belong to the UI that is gone.
    cIP2_2DTextEntry::s_bTyping = false;
    cIP2_2DTextEntry::s_uCharacterLimit = 0;
}

XAudioManager* cIP2_2DSystem::GetFrontEndAudio() const
{
    return m_pFrontEndAudio.Get();
}

void cIP2_2DSystem::SetFrontEndAudio(XAudioManager* audio)
{
    m_pFrontEndAudio = audio;
}

bool cIP2_2DSystem::Initialise(const std::vector<cIP2_RegisterFunc>& callbackSetup,
                               const std::vector<cIP2_RegisterFunc>& dataFields, bool withGameScene,
                               TextLookup textLookup, LoadingGuard loadingGuard)
{
    // A start after the UI's finish reads the files of its own bundle; both loads do nothing
    // while the files read are kept.
    m_callbackRegistry.Initialise(callbackSetup);
    m_styleGuide.Load();
    // A repeated call gets no further than the two loads above: its data fields, text lookup and
    // loading guard are ignored until Clear resets the flag.
    if (m_bInitialised != 0)
        return true;
    m_textLookup = textLookup;
    m_loadingGuard = loadingGuard;
    m_nds.GetCallbacks().SetDatabase(&m_callbackRegistry);
    m_nds.Initialise(dataFields);
    // Records ownership for Clear and the destructor, which delete the active scene only when this
    // is set.
    m_bOwnsActiveScene = withGameScene ? 1 : 0;
    if (withGameScene)
        m_pActiveScene = new cIP2_2DScene();
    else
        m_clock.SetPlayMode(2);
    DisplayModeRecord mode;
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    // Without a renderer, or with a mode of zero width or height, the size set by Clear stays.
    if (renderer != nullptr && SUCCEEDED(renderer->GetDisplayMode(&mode)) && mode.Width != 0 && mode.Height != 0)
    {
        m_displaySize = cIP2_Viewport{0.0f, 0.0f, 1920.0f, 1080.0f};
        // The window's own display keeps the size it has (it sizes itself); a display of the
        // application's measures the UI's design size until the passes give the real one.
        if (XDisplayBase* display = XDisplayManager::GetInstance()->GetCurrent())
            display->SetSize(1920.0f, 1080.0f);
    }
    m_workerPool.SetName("UI");
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    const uint32_t threads = std::max(1u, std::thread::hardware_concurrency());
    m_workerPool.Start(threads, -1, static_cast<int32_t>(kPoolPriority));
    m_input.Initialise();
    m_bInitialised = 1;
    return true;
}

// Drops the files read but leaves m_bInitialised set, so the next Initialise reads them again
// without repeating the rest of the start.
void cIP2_2DSystem::ForgetFiles()
{
    m_callbackRegistry.Clear();
    m_styleGuide.Clear();
}

// True also covers the cases with nothing to do: suspended, a zero delta or a stopped clock. False
// means that drawing is under way or that input or flow failed.
bool cIP2_2DSystem::Update(int32_t reserved, double time, double delta)
{
    if (m_bSuspended != 0)
        return true;
    if (m_bBusy != 0)
        return false;
    // Tested before the hinge flags are cleared, so a step of no length does not use up a change
    // that items have yet to see.
    if (delta == 0.0)
        return true;
    // A hinge's changed flag lasts one update: the items that read it have seen it by now.
    m_nds.ClearHingeFlags();
    if (!UpdateInput())
    {
        cIPB_LogWarning("cIP2_2DSystem::Update --> Problem Updating the Input System");
        return false;
    }
    // Input has already been read at this point, so it keeps up to date while the clock is
    // stopped; only the scene and the flow wait.
    if (!m_clock.IsRunning())
        return true;
    // The clock moves first, so whatever the flow reads from it belongs to this update.
    m_clock.Tick(time);
    UpdateActiveScene();
    if (!UpdateFlow(reserved, time, delta))
    {
        cIPB_LogWarning("cIP2_2DSystem::Update --> Problem Updating the Flow System");
        return false;
    }
    return true;
}

bool cIP2_2DSystem::Render(int32_t reserved, double time, double delta)
{
    if (m_bSuspended != 0)
    {
        // What was queued while suspended is dropped, so nothing piles up for the resume.
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        if (XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr)
            primitives->ClearLayers();
        m_quads.clear();
        return true;
    }
    if (m_bBusy != 0)
        return false;
    // Each path from here has to reach the reset at the end; a return in between would leave
    // Update and Render refusing every later call unless suspended.
    m_bBusy = 1;
    // With the clock stopped the result is false, although the loading screen and the queued quads
    // are still drawn.
    bool result = m_clock.IsRunning();
    LoadingScreen::Render();
    if (result)
    {
        m_clock.RenderTick(time);
        if (!RenderFlow(reserved, 0.0, delta))
        {
            cIPB_LogWarning("cIP2_2DSystem::Update --> Problem Updating the Flow System");
            result = false;
        }
    }
    // The game's queued quads are drawn whatever the UI's play mode: they are the HUD's, not
    // the flow's, and are drawn now or never.
    DrawQueuedQuads();
    m_quads.clear();
    m_bBusy = 0;
    return result;
}

bool cIP2_2DSystem::UpdateInput()
{
    m_input.Update();
    return true;
}

void cIP2_2DSystem::UpdateActiveScene() {}

bool cIP2_2DSystem::UpdateFlow(int32_t, double time, double delta)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    // Having no flow system counts as success, so Update does not report a failure for it.
    return flow == nullptr || flow->Update(m_bSuspended != 0, static_cast<float>(delta), time);
}

bool cIP2_2DSystem::RenderFlow(int32_t, double, double delta)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow == nullptr || flow->Render(m_bSuspended != 0, static_cast<float>(delta));
}

bool cIP2_2DSystem::LoadSceneFile(const char* path, cIP2_2DScene* scene)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // Without a scene argument the active scene is filled, which Initialise makes only when asked
    // for a game scene.
    cIP2_2DScene* target = scene != nullptr ? scene : m_pActiveScene;
    if (target == nullptr)
    {
        cIPB_LogWarning("UISystem --> No Scene to Save");
        return false;
    }
    uint32_t size = 0;
    std::unique_ptr<char[]> data(cIPB_LoadFile(path, &size));
    if (data == nullptr || size == 0)
    {
        cIPB_LogWarning("UISystem --> Bad filename for loading a scene [%s]", path);
        return false;
    }
    // The parser reads up to a terminating zero, which the loaded bytes need not have, so they are
    // copied and one is added. The first buffer is then freed before parsing starts.
    std::vector<char> text(data.get(), data.get() + size);
    text.push_back('\0');
    data.reset();
    // Declared before the document because the document's values live in it, and locals are
    // destroyed in reverse order. The chunk size also serves as the parser's starting stack
    // capacity.
    rapidjson::MemoryPoolAllocator<> allocator(kSceneChunk);
    rapidjson::Document document(&allocator, kSceneChunk);
    // Without recursion: a file nested deeper than the stack holds is an error, not a crash.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data());
    if (document.HasParseError())
    {
        // A broken file would leave the document null, and a null scene empties the scene.
        cIPB_LogWarning("Error in parsing %s [%i]", path, static_cast<int>(document.GetParseError()));
        return false;
    }
    return LoadScene(document, path, target);
}

bool cIP2_2DSystem::LoadSceneDocument(const rapidjson::Value& document, cIP2_2DScene* scene)
{
    cIP2_2DScene* target = scene != nullptr ? scene : m_pActiveScene;
    if (target == nullptr)
    {
        cIPB_LogWarning("UISystem --> No Scene to Save");
        return false;
    }
    // The name is used only in LoadScene's warning. It points into the document, which outlives
    // the call.
    const char* name = "";
    if (document.IsObject())
    {
        const auto system = document.FindMember("system");
        if (system != document.MemberEnd() && system->value.IsObject())
        {
            const auto file = system->value.FindMember("filename");
            if (file != system->value.MemberEnd() && file->value.IsString())
                name = file->value.GetString();
        }
    }
    return LoadScene(document, name, target);
}

bool cIP2_2DSystem::LoadScene(const rapidjson::Value& document, const char* name, cIP2_2DScene* scene)
{
    // Static, so the pointer to it stays valid. A document that is no object or has no "scene"
    // member passes this null on to SerialiseIn.
    static const rapidjson::Value kNull;
    const rapidjson::Value* sceneValue = &kNull;
    if (document.IsObject())
    {
        const auto system = document.FindMember("system");
        if (system != document.MemberEnd() && system->value.IsObject())
        {
            const auto version = system->value.FindMember("version");
            // Only a numeric version above 1.0 is refused: 1.0 loads, 1.1 does not, and a missing
            // or non-numeric version is accepted.
            if (version != system->value.MemberEnd() && version->value.IsNumber() &&
                version->value.GetDouble() > 1.0)
            {
                cIPB_LogWarning("UISystem --> Scenefile is too new for this Editor [%s]", name);
                return false;
            }
        }
        const auto member = document.FindMember("scene");
        if (member != document.MemberEnd())
            sceneValue = &member->value;
    }
    return scene->SerialiseIn(*sceneValue);
}

// Moves the origin from the top left corner to the centre and turns y upwards. On a 1920 x 1080
// screen (0, 0) becomes (-960, 540) and (1920, 1080) becomes (960, -540).
void cIP2_2DSystem::ScreenToCentred(float* x, float* y) const
{
    *x = *x - m_screenSize.width / 2.0f;
    *y = m_screenSize.height / 2.0f - *y;
}

// Adds 0.375 to both centred values, so (0, 0) on a 1920 x 1080 screen becomes (-959.625,
// 540.375). The return value repeats the new y.
float cIP2_2DSystem::ScreenToCentredPixel(float* x, float* y) const
{
    ScreenToCentred(x, y);
    *x += 0.375f;
    *y += 0.375f;
    return *y;
}

// The match is exact: 1920 x 1080 and 1280 x 720 pass, while 1366 x 768, about 1.7786, does not.
bool cIP2_2DSystem::IsDisplay16x9() const
{
    return m_displaySize.width / m_displaySize.height == 1.7777778f;
}

// Puts all queued quads on the layer of the first pass. Render empties the queue afterwards, so
// quads left out by an early return here are not tried again.
void cIP2_2DSystem::DrawQueuedQuads()
{
    if (m_quads.empty() || m_passes.empty())
        return;
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    const SceneScript* script = CurrentScript();
    const int32_t layer = script != nullptr ? script->GetLayerIndex(m_passes[0]) : -1;
    cRM_System* resources = cRM_System::GetInstance();
    if (primitives == nullptr || layer < 0 || resources == nullptr)
        return;
    PlaceCamera();
    for (const cIP2_Quad& queued : m_quads)
    {
        auto* texture = dynamic_cast<cRM_Texture*>(
            resources->GetResourceByName(queued.texture, cRM_System::kType_Texture));
        // An unknown texture costs only its own quad, whereas a failure to get a primitive ends
        // the whole loop.
        if (texture == nullptr)
            continue;
        XPrimitive* quad = primitives->NewPrimitive(static_cast<uint32_t>(layer), 0);
        if (quad == nullptr)
            return;
        quad->type = kPrimitive_Quad;
        quad->x = queued.x;
        quad->y = queued.y;
        quad->width = queued.width;
        quad->height = queued.height;
        cRM_ApplyTextureToQuad(*texture, quad, queued.uv);
        for (XPrimitiveColour& corner : quad->colours)
            corner = {queued.rgba[0], queued.rgba[1], queued.rgba[2], queued.rgba[3]};
    }
}

// Called on setup and again before queued quads are drawn, so a pass that has since been given
// another camera gets this one back. Passes the script does not know are skipped.
void cIP2_2DSystem::PlaceCamera()
{
    SceneScript* script = CurrentScript();
    if (!m_pCamera || script == nullptr)
        return;
    for (const XString& name : m_passes)
    {
        ScenePass* pass = script->FindPass(PassOf(name).c_str());
        if (pass != nullptr && pass->GetCamera() != m_pCamera.Get())
            pass->SetCamera(m_pCamera.Get());
    }
}

// Needs both the camera and a screen size, so it is called again whenever SetupRenderPasses or
// SetViewport sets the size.
void cIP2_2DSystem::SizeCamera()
{
    // A box of no size (or not a number) would make the projection divide by zero.
    if (!m_pCamera || !(m_screenSize.width > 0.0f) || !(m_screenSize.height > 0.0f))
        return;
    // The screen's box about the origin; the camera looks down -z, so x runs to the right on the
    // screen as it does in the UI (a camera looking down +z would show it mirrored).
    const float w = m_screenSize.width / 2.0f, h = m_screenSize.height / 2.0f;
    // For a 1920 x 1080 screen the box runs from -960 to 960 in x and from -540 to 540 in y,
    // matching the values of ScreenToCentred.
    m_pCamera->SetProjection({-w, w, -h, h, -1.0f, 1.0f, 0, 1});
    m_pCamera->SetUp({0.0f, 1.0f, 0.0f});
    m_pCamera->SetPosition({0.0f, 0.0f, 0.0f});
    m_pCamera->SetTarget({0.0f, 0.0f, -1.0f});
}

// Draws nothing itself; the quad waits for the next Render, which drops it if the UI is suspended.
// rgba must point to four values, while a null uv leaves the quad's own defaults.
void cIP2_2DSystem::DrawQuad(const char* texture, float x, float y, float width, float height, const float rgba[4],
                             const float uv[4])
{
    cIP2_Quad quad;
    quad.texture = texture != nullptr ? texture : "";
    quad.x = x;
    quad.y = y;
    quad.width = width;
    quad.height = height;
    for (int i = 0; i < 4; ++i)
    {
        quad.rgba[i] = rgba[i];
        if (uv != nullptr)
            quad.uv[i] = uv[i];
    }
    m_quads.push_back(quad);
}

// The order counts: the camera must exist and the screen size be known before SizeCamera, and
// m_passes must be filled before PlaceCamera goes through it.
bool cIP2_2DSystem::SetupRenderPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer)
{
    if (!m_pCamera)
    {
        HuxPtr<IXCamera> made;
        if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
            made)
            m_pCamera = static_cast<XCamera*>(made.Get());
    }
    DisplayModeRecord mode;
    if (renderer != nullptr && SUCCEEDED(renderer->GetDisplayMode(&mode)) && mode.Width != 0 && mode.Height != 0)
    {
        const float w = static_cast<float>(static_cast<int32_t>(mode.Width));
        const float h = static_cast<float>(static_cast<int32_t>(mode.Height));
        // The design's 1920 x 1080 always fits: the longer axis grows.
        const float scale = w / h > 1.7777778f ? w / 1920.0f : h / 1080.0f;
        // At 2400 x 1080 the scale is 1.25 and the screen becomes 2400 x 1080 units; at 1024 x 768
        // it is about 0.711 and gives 1920 x 1440. m_displaySize keeps the real pixels.
        m_screenSize = cIP2_Viewport{0.0f, 0.0f, 1080.0f * 1920.0f * scale / h, 1920.0f * 1080.0f * scale / w};
        m_viewport = m_screenSize;
        m_displaySize = cIP2_Viewport{0.0f, 0.0f, w, h};
    }
    SizeCamera();
    m_passes = passes;
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    // Zeroed first, so slots beyond the passes given do not keep indexes from an earlier setup.
    for (uint32_t i = 0; i < kDrawPassCount; ++i)
        m_drawPasses[i] = 0;
    // Passes beyond kDrawPassCount get no index here but stay in m_passes, so they still receive
    // the camera. Without a script the index is -1.
    for (size_t i = 0; i < passes.size() && i < kDrawPassCount; ++i)
        m_drawPasses[i] = script != nullptr ? script->GetLayerIndex(passes[i]) : -1;
    PlaceCamera();
    return true;
}

// Adds to the layers already bound, so repeated calls accumulate, duplicates included.
void cIP2_2DSystem::BindOutput(const char* layers)
{
    if (layers == nullptr)
        return;
    // One entry a layer, as the render manager's own lists are comma-separated.
    for (const char* at = layers; *at != '\0';)
    {
        // The last entry has no comma and runs to the end of the string. Empty entries are
        // skipped: "A,,B" adds "A" and "B".
        const char* end = std::strchr(at, ',');
        const size_t length = end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at);
        if (length != 0)
            m_outputLayers.emplace_back(std::string(at, length).c_str());
        at += length + (end != nullptr ? 1 : 0);
    }
}

// The position goes only into m_viewport; the screen size takes just width and height, as the
// camera's box is centred on the origin.
void cIP2_2DSystem::SetViewport(float x, float y, float width, float height)
{
    m_viewport = cIP2_Viewport{x, y, width, height};
    m_screenSize = cIP2_Viewport{0.0f, 0.0f, width, height};
    SizeCamera();
}

// Leaves the screen size and the camera alone, unlike SetViewport.
void cIP2_2DSystem::SetDisplaySize(float width, float height)
{
    m_displaySize = cIP2_Viewport{0.0f, 0.0f, width, height};
}

// Registering a type again replaces its earlier creator.
void cIP2_2DSystem::RegisterItemCreator(uint16_t type, ItemCreator creator)
{
    m_itemCreators[type] = creator;
}

// Null for a type without a creator, so the result must be tested before it is called.
cIP2_2DSystem::ItemCreator cIP2_2DSystem::FindItemCreator(uint16_t type) const
{
    const auto found = m_itemCreators.find(type);
    return found != m_itemCreators.end() ? found->second : nullptr;
}
