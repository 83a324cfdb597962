#include "ui/Items/cIP2_2DSystem.h"

#include <cstring>
#include <string>

#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
// The pass part of a "Pass:Layer" name.
std::string PassOf(const XString& layer)
{
    const std::string name = static_cast<const char*>(layer);
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(0, colon);
}

SceneScript* CurrentScript()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}
} // namespace

cIP2_2DSystem::cIP2_2DSystem() = default;
cIP2_2DSystem::~cIP2_2DSystem() = default;

cIP2_2DSystem* cIP2_2DSystem::GetInstance()
{
    return GetOrMake();
}

void cIP2_2DSystem::Update(cIP2_2DSystem* system, int, float, float)
{
    // A hinge's changed flag lasts one update: the items that read it have seen it by now.
    if (system != nullptr)
        system->m_nds.ClearHingeFlags();
}

const std::vector<cIP2_RegisterFunc>& cIP2_2DSystem::GetDataFieldRegistrations()
{
    // The screens' data-field callbacks register here as they are built.
    static const std::vector<cIP2_RegisterFunc> registrations;
    return registrations;
}

void cIP2_2DSystem::Render(cIP2_2DSystem* system, int, float, float)
{
    if (system == nullptr || !system->IsHalted())
        LoadingScreen::Render();
    if (system == nullptr)
        return;
    if (!system->IsHalted())
        system->DrawQueuedQuads();
    // The previous frame's quads are drawn now or never: a halted system drops them too, so
    // a game drawing into it while halted does not pile them up.
    system->m_quads.clear();
}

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

void cIP2_2DSystem::SizeCamera()
{
    if (!m_pCamera || m_screenWidth <= 0.0f || m_screenHeight <= 0.0f)
        return;
    // The screen's box about the origin; the camera looks down -z, so x runs to the right on the
    // screen as it does in the UI (a camera looking down +z would show it mirrored).
    const float w = m_screenWidth / 2.0f, h = m_screenHeight / 2.0f;
    m_pCamera->SetProjection({-w, w, -h, h, -1.0f, 1.0f, 0, 1});
    m_pCamera->SetUp({0.0f, 1.0f, 0.0f});
    m_pCamera->SetPosition({0.0f, 0.0f, 0.0f});
    m_pCamera->SetTarget({0.0f, 0.0f, -1.0f});
}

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

bool cIP2_2DSystem::Initialise(const cIP2_Callbacks& callbacks)
{
    m_callbacks = callbacks;
    m_monitorCallbacks.Initialise({});
    return m_nds.Initialise(GetDataFieldRegistrations());
}

bool cIP2_2DSystem::SetUiPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer)
{
    m_passes = passes;
    // The screen the passes draw on is the render manager's display until a change of it says
    // otherwise: everything placed on the screen (the HUD's projection, the touch layout, the 2D
    // camera) measures against it from the start.
    DisplayModeRecord mode;
    if (renderer != nullptr && SUCCEEDED(renderer->GetDisplayMode(&mode)) && mode.Width != 0 && mode.Height != 0 &&
        (m_screenWidth <= 0.0f || m_screenHeight <= 0.0f))
    {
        m_screenWidth = static_cast<float>(mode.Width);
        m_screenHeight = static_cast<float>(mode.Height);
    }
    if (!m_pCamera)
    {
        HuxPtr<IXCamera> made;
        if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
            made)
            m_pCamera = static_cast<XCamera*>(made.Get());
    }
    SizeCamera();
    PlaceCamera();
    return !passes.empty();
}

void cIP2_2DSystem::BindOutput(const char* layers)
{
    if (layers == nullptr)
        return;
    // One entry a layer, as the render manager's own lists are comma-separated.
    for (const char* at = layers; *at != '\0';)
    {
        const char* end = std::strchr(at, ',');
        const size_t length = end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at);
        if (length != 0)
            m_outputLayers.emplace_back(std::string(at, length).c_str());
        at += length + (end != nullptr ? 1 : 0);
    }
}

void cIP2_2DSystem::SetVirtualViewport(float x, float y, float width, float height)
{
    m_virtualViewport = cIP2_Viewport{x, y, width, height};
}

void cIP2_2DSystem::SetScreenSize(float width, float height)
{
    m_screenWidth = width;
    m_screenHeight = height;
    SizeCamera();
}

void cIP2_2DSystem::RegisterItemFactory(uint32_t typeId, ItemFactory factory)
{
    for (ItemFactoryEntry& entry : m_itemFactories)
    {
        if (entry.typeId == typeId)
        {
            entry.factory = factory;
            return;
        }
    }
    m_itemFactories.push_back(ItemFactoryEntry{typeId, factory});
}

cIP2_2DSystem::ItemFactory cIP2_2DSystem::FindItemFactory(uint32_t typeId) const
{
    for (const ItemFactoryEntry& entry : m_itemFactories)
    {
        if (entry.typeId == typeId)
            return entry.factory;
    }
    return nullptr;
}
