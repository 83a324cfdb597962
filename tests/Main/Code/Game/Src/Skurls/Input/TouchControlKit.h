// What the touch-control tests share: a pad environment that records each synthetic pad event as
// "B<control>=<value>" or "A<control>=<value>" (and the pointer target), the touch ramp the
// program starts with, and a button described in one line for golden lists.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchPad.h"
#include "XApp/HuxAppCreate.h"

namespace TouchControlKit
{
// The player's touch scheme in the front-end cache (made when there is none), set before a HUD
// is made so that its touch controls pick it; the byte goes back to 0 afterwards.
struct SchemeChoice
{
    explicit SchemeChoice(int32_t byte)
    {
        if (NUI_Cache::GetInstance() == nullptr)
            own = HuxCreateObjectOf<NUI_Cache>();
        NUI_Cache::GetInstance()->ControlScheme = byte;
    }
    ~SchemeChoice()
    {
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->ControlScheme = 0;
    }
    SchemeChoice(const SchemeChoice&) = delete;
    SchemeChoice& operator=(const SchemeChoice&) = delete;

    HuxPtr<NUI_Cache> own;
};

class RecordingPad : public TouchPad::Environment
{
public:
    RecordingPad()
    {
        TouchPad::SetEnvironment(this);
        // The ramp the touch controls start with (other tests set their own).
        TouchPad::SetParameters(0.1f, 0.8f, 0.45f, 1.0f);
        TouchPad::ResetToggle();
        TouchButtonCallbacks::Reset();
    }
    ~RecordingPad() override
    {
        TouchPad::SetEnvironment(nullptr);
        TouchButtonCallbacks::Reset();
    }
    RecordingPad(const RecordingPad&) = delete;
    RecordingPad& operator=(const RecordingPad&) = delete;

    void QueueJoystickInput(bool isButton, bool, int32_t index, float value) override
    {
        char text[48];
        std::snprintf(text, sizeof(text), "%s%d=%.4g", isButton ? "B" : "A", index, double(value));
        events.push_back(text);
    }
    bool CanAim() override { return canAim; }
    bool IsSkurlFacingRight() override { return facingRight; }
    void GetScreenSize(float* width, float* height) override
    {
        *width = 1920.0f;
        *height = 1080.0f;
    }
    void SetPointerTarget(float x, float y) override
    {
        char text[48];
        std::snprintf(text, sizeof(text), "P(%.4g,%.4g)", double(x), double(y));
        events.push_back(text);
    }
    void ClearPointerTarget() override { events.push_back("P()"); }
    // The events since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    bool canAim = true;
    bool facingRight = true;
};

inline const char* CallbackName(TouchButtonCallback callback)
{
    struct Named
    {
        TouchButtonCallback callback;
        const char* name;
    };
    static const Named named[] = {
        {&TouchButtonX, "X"},           {&TouchButtonXOnRelease, "XOnRelease"}, {&TouchButtonA, "A"},
        {&TouchButtonY, "Y"},           {&TouchButtonRB, "RB"},                 {&TouchDpadLeft, "Left"},
        {&TouchDpadRight, "Right"},     {&TouchDpadUp, "Up"},                   {&TouchDpadDown, "Down"},
        {&TouchJetpackLeft, "JetLeft"}, {&TouchJetpackRight, "JetRight"},       {&TouchReticle, "Reticle"},
    };
    for (const Named& n : named)
        if (n.callback == callback)
            return n.name;
    return callback == nullptr ? "none" : "?";
}

inline std::string TextureName(const cRM_Resource* texture)
{
    if (texture == nullptr)
        return "-";
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
        if (TouchButtonIcons::GetResource(i) == texture)
            return "t" + std::to_string(i);
    return "?";
}

// "<callback> (x,y) wxh p<priority> <texture>[ keeps]".
inline std::string Describe(const TouchButton& b)
{
    char text[160];
    if (b.GetX() == TouchButton::kUnplaced)
        std::snprintf(text, sizeof(text), "%s unplaced", CallbackName(b.GetPrimaryCallback()));
    else
        std::snprintf(text, sizeof(text), "%s (%g,%g) %gx%g p%d %s%s", CallbackName(b.GetPrimaryCallback()),
                      double(b.GetX()), double(b.GetY()), double(b.GetWidth()), double(b.GetHeight()),
                      b.GetPriority(), TextureName(b.GetTexture()).c_str(), b.KeepsTouch() ? " keeps" : "");
    return text;
}
} // namespace TouchControlKit
