#include "Skurls/EventSystem/GameEventSystem.h"

#include "Skurls/App/GameVars.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Events/ES_DebugPen.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/FM_Font.h"
#include "ui/FM_FontManager.h"

namespace
{
class FontPen final : public ES_DebugPen
{
public:
    bool GetDisplaySize(float* width, float* height) override
    {
        XDisplayManager* displays = XDisplayManager::GetInstance();
        const XDisplayBase* display = displays != nullptr ? displays->GetCurrent() : nullptr;
        if (display == nullptr)
            return false;
        *width = display->GetWidth();
        *height = display->GetHeight();
        return true;
    }

    bool Select(const char* font, uint32_t pixelSize, const char* pass) override
    {
        FM_FontManager* fonts = FM_FontManager::GetPublished();
        m_font = fonts != nullptr ? fonts->FindFont(font, pixelSize) : nullptr;
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        const SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
        m_layer = script != nullptr ? script->GetLayerIndex(pass) : -1;
        return m_font != nullptr && m_layer >= 0;
    }

    void DrawText(const char* text, float x, float y, int32_t sort, const float colour[4]) override
    {
        m_font->boxLeft = m_font->boxTop = m_font->boxRight = m_font->boxBottom = 0.0f;
        m_font->horizontalAlignment = 0;
        m_font->DrawText(m_layer, sort, text, colour, false, x, y);
    }

    uint32_t GetTextWidth(const char* text) override { return m_font->GetTextWidth(text, false); }

private:
    FM_Font* m_font = nullptr;
    int32_t m_layer = -1;
};

bool ReadDebugSwitch(bool* value)
{
    return SUCCEEDED(GameVars::ToBool("?ESDebug", value));
}
} // namespace

namespace GameEventSystem
{
void FillRegistry(ES_AvatarRegistrySystem& registry)
{
    // The spawners, flow functions, actions and conditions join here, each kind in index order.
    (void)registry;
}

ES_DebugPen& GetPen()
{
    static FontPen pen;
    return pen;
}

void Install()
{
    ES_AvatarRegistrySystem::SetFiller(&FillRegistry);
    ES_System::SetDebugSwitch(&ReadDebugSwitch);
    ES_System::SetDebugPen(&GetPen());
}
} // namespace GameEventSystem
