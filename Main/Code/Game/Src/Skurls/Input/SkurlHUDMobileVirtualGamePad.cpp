/*
 * Gives the player a fixed set of on-screen buttons that act as a game pad. Initialise takes one
 * pooled button per settings entry, OnTouch hands a finger to the button under it, and the next
 * Update runs the enabled buttons so that their callbacks send the pad events. Render fades and
 * draws them separately, so a disabled pad can still fade out. Initialise fills the button slots
 * and Shutdown empties them, so a null first slot means the whole pad is unbuilt.
 */
#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"

#include <algorithm>

#include "HuxInput/InputService.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchLayout.h"
#include "Skurls/Input/TouchPad.h"

namespace
{
// The mobile input type a touch on the pad reports.
constexpr uint32_t kMobileInput_VirtualPad = 1;

// Touch-control texture entries.
enum : uint32_t
{
    kIcon_Fire = 1,
    kIcon_AltFire = 2,
    kIcon_Delay = 3,
    kIcon_Rotate = 4,
    kIcon_Toggle = 5,
    kIcon_Jump = 6,
    kIcon_Vehicle = 7,
    kIcon_ArrowLeft = 8,
    kIcon_ArrowRight = 9,
    kIcon_ArrowUp = 10,
    kIcon_ArrowDown = 11,
};

// Both tables are indexed by settings entry and must stay in step with each other and with the
// kVDPad constants: entry 5, for example, pairs the vehicle texture with TouchButtonY.
const uint32_t kInitialIcons[kVDPadEntryCount] = {kIcon_ArrowLeft, kIcon_ArrowRight, kIcon_ArrowUp, kIcon_ArrowDown,
                                                   kIcon_Fire,      kIcon_Vehicle,    kIcon_Delay,   kIcon_Jump};
const TouchButtonCallback kCallbacks[kVDPadEntryCount] = {TouchDpadLeft, TouchDpadRight, TouchDpadUp, TouchDpadDown,
                                                          TouchButtonX,  TouchButtonY,   TouchButtonRB, TouchButtonA};

// RB's texture for the equipment: delay, rotate (the girder), toggle (a toggle set or the
// creature selection running); none otherwise.
cRM_Resource* AlternateIcon(int32_t equip, const GadgetMan* gadgets)
{
    // The first match wins, so a running creature selection brings up the toggle texture only when
    // the equipment is neither a delay nor a girder one.
    if (TouchLayout::IsDelayEquip(equip))
        return TouchButtonIcons::GetResource(kIcon_Delay);
    if (TouchLayout::IsGirderEquip(equip))
        return TouchButtonIcons::GetResource(kIcon_Rotate);
    if (TouchLayout::IsToggleEquip(equip) || (gadgets != nullptr && gadgets->IsSelectingSkurl()))
        return TouchButtonIcons::GetResource(kIcon_Toggle);
    // Update reads this null as the sign to disable RB.
    return nullptr;
}
} // namespace

SkurlHUDMobileVirtualGamePad::~SkurlHUDMobileVirtualGamePad()
{
    Shutdown();
}

void SkurlHUDMobileVirtualGamePad::Initialise()
{
    // Comes before the GetResource calls below, which return null while the table is unbuilt.
    TouchButtonIcons::Build();
    GameVars::ToFloat("?DefaultButtonAlpha", &m_idleAlpha);
    GameVars::ToFloat("?PressedButtonAlpha", &m_pressedAlpha);
    GameVars::ToFloat("?ControlsAlphaFadeScalar", &m_fadeRate);
    // Missing keys keep the ramp the program starts with.
    float minAxis = 0.45f;
    float minStart = 0.1f;
    float maxStart = 0.8f;
    GameVars::ToFloat("?DPadMinAxisVal", &minAxis);
    GameVars::ToFloat("?DPadTouchPositionMinStart", &minStart);
    GameVars::ToFloat("?DPadTouchPositionMaxStart", &maxStart);
    TouchPad::SetParameters(minStart, maxStart, minAxis, 1.0f);

    float width = 1.0f;
    float height = 1.0f;
    GameVars::ToFloat("?DefaultButtonWidth", &width);
    GameVars::ToFloat("?DefaultButtonHeight", &height);
    const XVector2f screen = TouchLayout::GetTouchScreenScale();
    const VirtualDPadSettings& settings = GetVirtualDPadSettings();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    // Gives back the buttons of an earlier Initialise, whose pointers the loop would otherwise
    // overwrite and lose to the pool.
    Shutdown();
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        const VirtualDPadSetting& entry = settings.entries[i];
        TouchButton* button = TouchButtonPool::Take();
        // Only the position is multiplied by the screen scale: an entry at x 100 with a scale of 2
        // lands at 200, while width and height go in as read and the entry's own scale is passed
        // separately.
        button->Initialise(entry.x * screen.x, entry.y * screen.y, {0.0f, 0.0f, width, height}, white,
                           TouchButtonIcons::GetResource(kInitialIcons[i]), entry.scale, m_idleAlpha, m_pressedAlpha);
        button->SetPriority(1);
        button->SetPrimaryCallback(kCallbacks[i], nullptr);
        m_buttons[i] = button;
    }
}

void SkurlHUDMobileVirtualGamePad::Shutdown()
{
    for (TouchButton*& button : m_buttons)
    {
        // A finger still on a button when the match ends lets go of its press, or the pad
        // device holds it into whatever reads it next.
        if (button != nullptr)
            button->EndTouch();
        TouchButtonPool::Return(button);
        button = nullptr;
    }
    // The pending releases are shared by all the touch callbacks, so this also sends those queued
    // by buttons outside this pad.
    TouchButtonCallbacks::FlushPendingReleases();
}

void SkurlHUDMobileVirtualGamePad::Update()
{
    if (m_enabled == 0 || m_buttons[0] == nullptr)
        return;
    SkurlMan* creatures = SkurlMan::GetInstance();
    // A missing manager, no current creature and a current object that is not a Skurl all end as
    // null and take the else branch.
    Skurl* creature = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentSkurl()) : nullptr;
    TouchButton* y = m_buttons[kVDPad_Y];
    TouchButton* rb = m_buttons[kVDPad_RB];
    TouchButton* a = m_buttons[kVDPad_A];
    if (creature != nullptr)
    {
        const int32_t equip = creature->GetCurrentEquip();
        y->SetEnabled(TouchLayout::CanUseVehicleButton(creature));
        a->SetTexture(TouchButtonIcons::GetResource(TouchLayout::CanChainFromCurrentGadget(equip) ? kIcon_AltFire
                                                                                                  : kIcon_Jump));
        cRM_Resource* alternate = AlternateIcon(equip, GadgetMan::Get());
        // With no alternate action RB loses its texture and is disabled in the same step, so
        // Render never draws it without one.
        rb->SetTexture(alternate);
        rb->SetEnabled(alternate != nullptr);
    }
    else
    {
        // Without a creature only RB and Y are switched off; A goes back to the jump texture and,
        // like the arrows and fire, keeps its enabled state.
        a->SetTexture(TouchButtonIcons::GetResource(kIcon_Jump));
        rb->SetEnabled(false);
        y->SetEnabled(false);
    }
    for (TouchButton* button : m_buttons)
    {
        if (button->IsEnabled())
            button->Update();
    }
}

void SkurlHUDMobileVirtualGamePad::Render(float time)
{
    // The fade step follows elapsed time, not frames: from 2.0 to 2.5 at a rate of 1.0 it is 0.5.
    // The time is stored before the null check, so calls made while the pad is unbuilt do not add
    // up to one large step later.
    const float d = (time - m_previousTime) * m_fadeRate;
    m_previousTime = time;
    if (m_buttons[0] == nullptr)
        return;
    for (TouchButton* b : m_buttons)
    {
        float alpha = 0.0f;
        // Rises by the step but never above the button's target: 0.4 plus 0.3 gives 0.7, which a
        // target of 0.5 cuts to 0.5. A target below the present alpha takes effect at once,
        // without a fade.
        if (m_enabled != 0)
            alpha = std::min(std::max(std::min(b->GetAlpha() + d, 1.0f), 0.0f), b->GetTargetAlpha());
        else
        {
            // Falls by the step to 0, or to the dim floor: 0.2 less 0.1 gives 0.1, which m_keepDim
            // raises to 0.15.
            alpha = std::max(std::min(b->GetAlpha() - d, 1.0f), 0.0f);
            if (m_keepDim != 0)
                alpha = std::max(alpha, kKeepDimAlpha);
        }
        b->SetAlpha(alpha);
    }
    for (TouchButton* b : m_buttons)
    {
        if (!b->IsEnabled())
            continue;
        const float* tint = b->GetTint();
        const float rgba[4] = {tint[0], tint[1], tint[2], b->GetAlpha()};
        TouchLayout::DrawTouchQuad({b->GetX(), b->GetY()}, {b->GetWidth(), b->GetHeight()}, b->GetTexture(), rgba,
                                   b->GetDrawScale());
    }
}

// The first enabled button in slot order that contains the point takes the touch, so where boxes
// overlap an arrow wins over a face button. The touch id is ignored, and true tells the caller
// that the touch was used.
bool SkurlHUDMobileVirtualGamePad::OnTouch(int32_t, int32_t phase, const XVector2f& position)
{
    if (m_enabled == 0 || m_buttons[0] == nullptr)
        return false;
    for (TouchButton* b : m_buttons)
    {
        const float scale = b->GetDrawScale();
        // The box grows with the draw scale to match the drawn quad: a width of 100 at scale 1.5
        // is hit across 150.
        if (!b->IsEnabled() ||
            !TouchLayout::IsPointInBox({b->GetX(), b->GetY()}, {b->GetWidth() * scale, b->GetHeight() * scale},
                                       position))
            continue;
        InputService::BroadcastMobileInputType(InputService::GetInstance(), kMobileInput_VirtualPad);
        // Every phase but the end counts as a touch, so a moving finger keeps refreshing the
        // button's touch position.
        if (phase == kPhase_Ended)
            b->TouchEnded(position.x, position.y);
        else
            b->TouchedAt(position.x, position.y);
        return true;
    }
    return false;
}

void SkurlHUDMobileVirtualGamePad::SetEnabled(bool enabled, bool keepDim)
{
    if (m_enabled != 0 && !enabled && m_buttons[0] != nullptr)
    {
        // A finger held on the pad lets go now, not when it lifts.
        for (TouchButton* b : m_buttons)
        {
            if (!b->IsEnabled())
                continue;
            // There is no new finger position here, so the touch ends where it was last seen. The
            // button's update must run now, because the pad's own Update returns early once
            // m_enabled is 0 and the release would not reach the callback.
            b->TouchEnded(b->GetTouchX(), b->GetTouchY());
            b->Update();
        }
    }
    m_enabled = enabled ? 1 : 0;
    m_keepDim = keepDim ? 1 : 0;
}
