// ButtonTestKit: what the button and tab-button tests stand on: a running UI whose style
// guide holds a style of the widget's states over prepared textures, fonts, a primitive system
// that keeps what was drawn, and a keyboard link the test answers. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_Style.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/cIP2_KeyboardLink.h"

namespace ButtonTestKit
{
struct StateLook
{
    const char* name;
    float scale;
    bool showTitle = false;
    bool showKeyboard = false;
};

struct World
{
    World() : resources(UiTextureKit::OwnUi())
    {
        cIP2_2DP::SetPrimitiveSystem(&fonts.primitives);
        ui.GetClock().SetPlayMode(2);
        font = fonts.manager.CreateFont("Arial", 20, 1000);
        fonts.manager.SetDefaultFont(font);
    }
    ~World()
    {
        cIP2_2DP::SetPrimitiveSystem(nullptr);
        UiTextureKit::RemoveTextures(names);
    }

    // A style of the type under the name, a w x h texture for each state.
    cIP2_Style* AddStyle(uint16_t type, const char* styleName, const std::vector<StateLook>& states,
                         uint32_t w = 100, uint32_t h = 40)
    {
        auto style = std::make_unique<cIP2_Style>();
        style->name = styleName;
        style->selectSound = "Click";
        style->highlightSound = "Hover";
        for (const StateLook& look : states)
        {
            cIP2_StyleState& state = style->GetOrAddState(look.name);
            state.texture = std::string("btn_") + styleName + "_" + look.name;
            state.scale = look.scale;
            state.showTitle = look.showTitle ? 1 : 0;
            state.showKeyboard = look.showKeyboard ? 1 : 0;
            state.keyboardTitle = "osk.title";
            state.keyboardLength = 12;
            Texture(state.texture.c_str(), w, h);
        }
        cIP2_Style* held = style.get();
        ui.GetStyleGuide().AddStyle(type, styleName, style);
        return held;
    }
    cRM_Texture* Texture(const char* name, uint32_t w, uint32_t h)
    {
        cRM_Texture* texture = UiTextureKit::AddTexture(name, w, h);
        if (texture != nullptr && texture->GetPageTexture() == nullptr)
            texture->SetPageTexture(reinterpret_cast<HMetalTexture*>(&m_standIn));
        names.push_back(name);
        return texture;
    }
    static void Place(cIP2_2DP& item)
    {
        item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
    }
    std::vector<const XPrimitive*> Drawn() { return fonts.primitives.Drawn(0); }
    void ClearDrawn() { fonts.primitives.ClearLayers(); }

    cIP2_2DSystem ui;
    std::unique_ptr<cRM_System> resources;
    FontTest::FontWorld fonts;
    XID font;
    std::vector<std::string> names;

private:
    uint64_t m_standIn = 0;
};

// A keyboard the test types on: each open is recorded; text arrives or the keyboard closes
// when the test says so.
class FakeKeyboard final : public cIP2_KeyboardLink
{
public:
    struct Opened
    {
        std::string title, initial, instructions, description;
        int32_t length = 0;
    };
    FakeKeyboard() { cIP2_KeyboardLink::Install(this); }
    ~FakeKeyboard() override { cIP2_KeyboardLink::Install(nullptr); }

    uint32_t Open(const std::string& title, const std::string& initialText, const std::string& instructions,
                  const std::string& description, int32_t maxLength) override
    {
        opened.push_back(Opened{title, initialText, instructions, description, maxLength});
        live[++last] = true;
        return last;
    }
    bool HasNewText(uint32_t request) override { return live.count(request) != 0 && !typed.empty(); }
    bool IsClosed(uint32_t request) override { return live.count(request) != 0 && closed; }
    std::string TakeText(uint32_t, int32_t* result) override
    {
        *result = 1;
        std::string text = typed;
        typed.clear();
        return text;
    }
    void Kill(uint32_t request) override { killed.push_back(request); }
    void Release(uint32_t request) override { live.erase(request); }
    std::string Translate(const char* textId) override { return std::string("T:") + textId; }

    std::vector<Opened> opened;
    std::map<uint32_t, bool> live;
    std::vector<uint32_t> killed;
    std::string typed;
    bool closed = false;
    uint32_t last = 0;
};
} // namespace ButtonTestKit
