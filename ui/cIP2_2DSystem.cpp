#include "ui/cIP2_2DSystem.h"

#include <cstring>
#include <string>

#include "ui/LoadingScreen.h"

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
    // The previous frame's quads are drawn now or never: a halted system drops them too, so
    // a game drawing into it while halted does not pile them up.
    if (system != nullptr)
        system->m_quads.clear();
}

void cIP2_2DSystem::DrawQuad(const char* texture, float x, float y, float width, float height, const float rgba[4])
{
    cIP2_Quad quad;
    quad.texture = texture != nullptr ? texture : "";
    quad.x = x;
    quad.y = y;
    quad.width = width;
    quad.height = height;
    for (int i = 0; i < 4; ++i)
        quad.rgba[i] = rgba[i];
    m_quads.push_back(quad);
}

bool cIP2_2DSystem::Initialise(const cIP2_Callbacks& callbacks)
{
    m_callbacks = callbacks;
    m_monitorCallbacks.Initialise({});
    return m_nds.Initialise(GetDataFieldRegistrations());
}

bool cIP2_2DSystem::SetUiPasses(const std::vector<XString>& passes, XMetalRenderManager*)
{
    m_passes = passes;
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
