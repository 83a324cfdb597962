/*
 * Turns fingers on the glass into presses of on-screen buttons, whose set changes with what the
 * current creature is doing. Update copies the creature, gadget, vehicle and aim into m_info,
 * which the three sets share by pointer, then switches and updates the set. Render adds the screen
 * positions, then places, fades and draws the buttons. OnTouch works from the set and tap mode
 * that the last Update left. Initialise has to run first because it creates the sets; Shutdown
 * releases the current one.
 */
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"

#include <algorithm>
#include <cmath>

#include "HuxInput/InputService.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Input/TCtrlGadgetState.h"
#include "Skurls/Input/TCtrlVehicleState.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XMath/XMathFunctions.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The mobile input type a touch on a control announces.
constexpr uint32_t kMobileInput_TouchControls = 2;
// With this gadget kind a quick tap does nothing, unless a crate drop is in progress, which
// UpdateTapMode tests first.
constexpr uint32_t kGadgetKind_TapNone = 2;
// Zone A sits under the HUD's top-left panel (scaled), zone B at the right edge (not scaled).
constexpr float kZoneAX = -718.0f;
constexpr float kZoneAY = 437.0f;
constexpr TouchLayout::Box kZoneB = {914.0f, -45.0f, 105.0f, 205.0f};
constexpr XVector2f kZoneASize = {425.0f, 155.0f};

// Shared by every instance and outlives them, which is why Initialise resets it.
float s_previousRenderTime = 0.0f;

XVector3f Far()
{
    return {TouchControlInfo::kFar, TouchControlInfo::kFar, TouchControlInfo::kFar};
}

// Passes the "no position" marker through unprojected, so callers can still recognise it. The
// exact float comparison works because kFar is copied, never computed.
XVector3f ToScreen(const SkurlHUDMan* hud, const XVector3f& world)
{
    if (hud == nullptr || world.x == TouchControlInfo::kFar)
        return Far();
    const XVector2f screen = hud->WorldToScreen(world);
    return {screen.x, screen.y, 0.0f};
}

// Positions are centred on the screen, so half the size is the limit on each side: a width of 1920
// accepts x from -960 to 960, edges included.
bool IsOnScreen(const XVector3f& at)
{
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui == nullptr)
        return false;
    const cIP2_Viewport& screen = ui->GetScreenSize();
    return std::fabs(at.x) <= screen.width / 2.0f && std::fabs(at.y) <= screen.height / 2.0f;
}

XVector3f VehiclePosition(int32_t index)
{
    const VehicleMan* vehicles = VehicleMan::Get();
    // The sign is tested before the cast: as unsigned, -1 would become 4294967295.
    BaseVehicle* vehicle = vehicles != nullptr && index >= 0 ? vehicles->GetVehicle(uint32_t(index)) : nullptr;
    if (vehicle == nullptr)
        return Far();
    const XVector2f at = vehicle->GetWorldPosition();
    return {at.x, at.y, 1.0f};
}

// The tracker marks a touch lifted within 0.1 s of its start as tapped.
bool IsQuickRelease(int32_t touchId)
{
    RawInputTranslator* translator = RawInputTranslator::GetInstance();
    const TouchTracker* tracker = translator != nullptr ? translator->GetTouchTracker() : nullptr;
    const TouchTracker::Touch* touch = tracker != nullptr ? tracker->FindTouch(touchId) : nullptr;
    return touch != nullptr && touch->state == TouchTracker::kState_Tapped;
}
} // namespace

SkurlHUDMobileTouchControl::SkurlHUDMobileTouchControl() = default;

SkurlHUDMobileTouchControl::~SkurlHUDMobileTouchControl()
{
    // The entity has normally shut the scheme down already; the second call then finds m_current
    // null and only flushes. The sets still exist here, as members are destroyed after this body.
    Shutdown();
}

void SkurlHUDMobileTouchControl::Initialise()
{
    m_foot = std::make_unique<TCtrlFootState>(&m_info);
    m_gadget = std::make_unique<TCtrlGadgetState>(&m_info);
    m_vehicle = std::make_unique<TCtrlVehicleState>(&m_info);
    // No set is current yet, so the first Refresh that finds a creature builds one, after the
    // layout settings below have been loaded.
    m_current = nullptr;
    const XVector2f scale = TouchLayout::GetTouchScreenScale();
    // Only the offset follows the screen scale: at 0.5 by 0.5 the zone is placed at (-359, 218.5)
    // and still measures 425 by 155.
    m_deadZoneA = {kZoneAX * scale.x, kZoneAY * scale.y, kZoneASize.x, kZoneASize.y};
    m_deadZoneB = kZoneB;
    TouchLayoutSettings::Load();
    GameVars::ToFloat("ControlsAlphaFadeScalar", &m_fadeRate);
    // A new match's render clock starts again: the last widget's time would fade these buttons
    // below nothing for as long as that match ran.
    ResetRenderClock();
}

void SkurlHUDMobileTouchControl::Shutdown()
{
    if (m_current != nullptr)
        m_current->Release();
    m_current = nullptr;
    // A one-frame press sent on the last frame has no next frame here: let it go now, or the pad
    // source holds it and the next match's first frame lets go of whatever then holds it.
    TouchButtonCallbacks::FlushPendingReleases();
}

// The second argument is ignored. Disabling releases no button by itself; it makes OnTouch turn
// touches away and Render fade the buttons out.
void SkurlHUDMobileTouchControl::SetEnabled(bool enabled, bool)
{
    m_enabled = enabled ? 1 : 0;
}

void SkurlHUDMobileTouchControl::Update()
{
    // The one-frame presses of the last frame let go before anything new is pressed.
    TouchButtonCallbacks::FlushPendingReleases();
    // The tap mode is chosen from the gadget kind and flags that Refresh writes, so Refresh goes
    // first.
    Refresh();
    UpdateTapMode();
    if (m_current == nullptr)
        return;
    m_current->UpdateVisibility();
    uint32_t count = 0;
    TouchButton* const* buttons = m_current->GetButtons(&count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (buttons[i]->IsEnabled())
            buttons[i]->Update();
    }
}

void SkurlHUDMobileTouchControl::Refresh()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (creatures == nullptr)
        return;
    Skurl* creature = dynamic_cast<Skurl*>(creatures->GetCurrentSkurl());
    if (creature == nullptr)
    {
        // Without a creature only the info is cleared; the current set stays built until another
        // one is chosen.
        m_info.Reset();
        return;
    }
    m_info.Set(TouchControlInfo::kFlag_Creature, true);
    const XVector2f at = creature->GetWorldPosition();
    m_info.creatureWorld = {at.x, at.y, 0.0f};
    m_info.equipment = static_cast<uint32_t>(creature->GetCurrentEquip());
    const GadgetMan* gadgets = GadgetMan::Get();
    m_info.gadgetKind = gadgets != nullptr && gadgets->GetCurrentGadget() != nullptr ? gadgets->GetCurrentGadgetKind() : 0;
    m_info.vehicle = creature->GetVehicleIndex();

    const SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    SkurlHUDAimReticle* reticle = hud != nullptr ? hud->GetAimReticle() : nullptr;
    TargetCursor* cursor = hud != nullptr ? hud->GetTargetCursor() : nullptr;
    // Refresh only reads this flag, to highlight whichever aim marker is showing.
    const bool dragged = m_info.Has(TouchControlInfo::kFlag_Dragged);
    // The reticle wins if both markers are visible. kFlag_Reticle means that either one is shown;
    // kFlag_TargetCursor tells which.
    if (reticle != nullptr && reticle->IsVisible())
    {
        m_info.Set(TouchControlInfo::kFlag_Reticle, true);
        m_info.Set(TouchControlInfo::kFlag_TargetCursor, false);
        m_info.reticleWorld = reticle->GetPosition();
        m_info.aimAngle = reticle->GetRotation().z;
        reticle->SetSelected(dragged);
    }
    else if (cursor != nullptr && cursor->IsVisible())
    {
        m_info.Set(TouchControlInfo::kFlag_Reticle, true);
        m_info.Set(TouchControlInfo::kFlag_TargetCursor, true);
        m_info.reticleWorld = cursor->GetPosition();
        m_info.aimAngle = 0.0f;
        // The cursor's own highlight belongs to the target helper; the hold shows as its tint.
        cursor->SetUseSelectedTint(dragged);
    }
    else
        m_info.Set(TouchControlInfo::kFlag_Reticle, false);

    // On foot is the fallback. A vehicle takes precedence over a movement gadget, so a creature in
    // a vehicle gets the vehicle set whatever gadget it has.
    TouchControlStateInterface* wanted = m_foot.get();
    if (creature->IsInVehicle())
    {
        m_info.vehicleWorld = VehiclePosition(m_info.vehicle);
        // Inside, the creature is where its vehicle is: the camera glides there.
        if (m_info.vehicleWorld.x != TouchControlInfo::kFar)
            m_info.creatureWorld = {m_info.vehicleWorld.x, m_info.vehicleWorld.y, 0.0f};
        wanted = m_vehicle.get();
    }
    else if (TouchLayout::IsJetpackGadgetKind(m_info.gadgetKind) || TouchLayout::IsRopeGadgetKind(m_info.gadgetKind) ||
             TouchLayout::IsParachuteGadgetKind(m_info.gadgetKind))
        wanted = m_gadget.get();
    else
    {
        // Here vehicleWorld means a vehicle the creature could enter, not one it is in. An index
        // without a vehicle yields the far marker, which also clears kFlag_AtVehicle.
        const int32_t standing = creature->GetSkurlBlock().enterableVehicle;
        m_info.vehicleWorld = VehiclePosition(standing);
        m_info.Set(TouchControlInfo::kFlag_AtVehicle, m_info.vehicleWorld.x != TouchControlInfo::kFar);
    }
    // Comes last so that a newly chosen set is built when m_info already describes this frame.
    ChooseSet(wanted);
}

void SkurlHUDMobileTouchControl::ChooseSet(TouchControlStateInterface* wanted)
{
    if (wanted == m_current || wanted == nullptr)
        return;
    // The old set's presses end (phase 2) before the new set's buttons exist.
    if (m_current != nullptr)
        m_current->Release();
    m_current = wanted;
    m_current->Build();
}

void SkurlHUDMobileTouchControl::UpdateTapMode()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The first match wins: a crate drop gives a jump whatever the gadget. The glide needs
    // kFlag_Creature set and kFlag_OnScreen clear, so a creature already in view gives kTap_None.
    if (turn != nullptr && turn->IsCrateDropInProgress())
        m_tapMode = kTap_Jump;
    else if (m_info.gadgetKind == kGadgetKind_TapNone)
        m_tapMode = kTap_None;
    else if ((m_info.flags & (TouchControlInfo::kFlag_Creature | TouchControlInfo::kFlag_OnScreen)) ==
                 TouchControlInfo::kFlag_Creature &&
             !m_info.IsTargetCursorMode())
        m_tapMode = kTap_Glide;
    else
        m_tapMode = kTap_None;
}

TouchButton* SkurlHUDMobileTouchControl::HitTest(int32_t touchId, const XVector2f& position, bool* taken) const
{
    *taken = false;
    if (TouchLayout::IsPointInBoxRecord(m_deadZoneA, position) || TouchLayout::IsPointInBoxRecord(m_deadZoneB, position))
        return nullptr;
    uint32_t count = 0;
    TouchButton* const* buttons = m_current != nullptr ? m_current->GetButtons(&count) : nullptr;
    if (buttons == nullptr || count == 0)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        // First pass: a button that keeps its touch retains the finger even after it slides off or
        // over a button of higher priority. The id -1 never matches.
        TouchButton* b = buttons[i];
        if (b->IsEnabled() && b->KeepsTouch() && touchId != -1 && b->GetTouchId() == touchId)
        {
            *taken = true;
            return b;
        }
    }
    TouchButton* best = nullptr;
    // Starting from 0 with a strict comparison, a button of priority 0 or less cannot be hit here,
    // and a tie goes to the earlier button: priorities 2, 3, 3 under one finger pick the second.
    int32_t bestPriority = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        TouchButton* b = buttons[i];
        if (!b->IsEnabled() || b->GetPriority() <= bestPriority)
            continue;
        // The hit box grows with the drawn size: a width of 100 at scale 1.2 accepts touches
        // across 120 units.
        const float scale = b->GetDrawScale();
        if (TouchLayout::IsPointInBox({b->GetX(), b->GetY()}, {b->GetWidth() * scale, b->GetHeight() * scale},
                                      position))
        {
            best = b;
            bestPriority = b->GetPriority();
        }
    }
    *taken = best != nullptr;
    return best;
}

bool SkurlHUDMobileTouchControl::OnTouch(int32_t touchId, int32_t phase, const XVector2f& position)
{
    // The entity calls SetEnabled after handing out the frame's touches, so a finger landing on
    // empty screen usually finds the controls enabled in its first frame and disabled in the next.
    if (m_enabled == 0)
    {
        // A touch that began on empty screen: the entity disabled the controls for it.
        if (phase == kPhase_Ended && IsQuickRelease(touchId))
            OnQuickRelease();
        return false;
    }
    bool taken = false;
    TouchButton* button = HitTest(touchId, position, &taken);
    if (button == nullptr)
        return false;
    InputService::BroadcastMobileInputType(InputService::GetInstance(), kMobileInput_TouchControls);
    // Began and Moved are treated alike, so a finger sliding onto a button presses it too.
    if (phase == kPhase_Ended)
        button->TouchEnded(position.x, position.y);
    else
        button->TouchedBy(touchId, position.x, position.y);
    return true;
}

void SkurlHUDMobileTouchControl::OnQuickRelease()
{
    if (m_tapMode == kTap_Jump)
        TouchButtonCallbacks::PressForOneFrame(kTouchPad_A);
    else if (m_tapMode == kTap_Glide)
    {
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->GlideTo(m_info.creatureWorld.x, m_info.creatureWorld.y, 0, kGlideSeconds);
    }
}

// Runs only from Render while enabled, so the on-screen flag that UpdateTapMode reads dates from
// the last enabled frame.
void SkurlHUDMobileTouchControl::UpdateScreenPositions()
{
    const SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const bool inVehicle = m_current != nullptr && m_current == m_vehicle.get();
    // Computed before the creature's position, which reuses it inside a vehicle.
    m_info.vehicleScreen = ToScreen(hud, m_info.vehicleWorld);
    m_info.creatureScreen = inVehicle ? m_info.vehicleScreen : ToScreen(hud, m_info.creatureWorld);
    m_info.Set(TouchControlInfo::kFlag_OnScreen, IsOnScreen(m_info.creatureScreen));
    XVector3f aim = ToScreen(hud, m_info.reticleWorld);
    // The button sits beside the reticle along the aim: angle 0 adds 150 to x. A target cursor
    // gets no offset, and the far marker is left exact so it can still be recognised.
    if (!m_info.Has(TouchControlInfo::kFlag_TargetCursor) && aim.x != TouchControlInfo::kFar)
    {
        aim.x += XMath::Cos(m_info.aimAngle) * kAimButtonDistance;
        aim.y += XMath::Sin(m_info.aimAngle) * kAimButtonDistance;
    }
    m_info.aimButton = aim;
}

void SkurlHUDMobileTouchControl::Render(float time)
{
    // A clock that runs back counts as no time, never as a fade below nothing.
    const float dt = std::max(time - s_previousRenderTime, 0.0f);
    // Stored even when time ran back, so fading resumes from the new clock: times 100, 2, 2.5 give
    // steps of 0 and then 0.5.
    s_previousRenderTime = time;
    if (m_enabled != 0)
    {
        // Positions come first, so that UpdatePlacement finds this frame's values in the shared
        // info.
        UpdateScreenPositions();
        if (m_current != nullptr)
            m_current->UpdatePlacement();
    }
    // Buttons that are not enabled fade too. At rate 1 and dt 0.25, alpha 0.9 becomes 1 for target
    // 1, 0.5 at once for target 0.5, and 0.65 while the scheme is disabled.
    uint32_t count = 0;
    TouchButton* const* buttons = m_current != nullptr ? m_current->GetButtons(&count) : nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        TouchButton* b = buttons[i];
        // Up gradually, but a lower target at once; down to nothing while disabled.
        if (m_enabled != 0)
            b->SetAlpha(std::min(b->GetAlpha() + dt * m_fadeRate, b->GetTargetAlpha()));
        else
            b->SetAlpha(std::max(b->GetAlpha() - dt * m_fadeRate, 0.0f));
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        TouchButton* b = buttons[i];
        if (!b->IsEnabled() || b->GetTexture() == nullptr)
            continue;
        const float* tint = b->GetTint();
        const float rgba[4] = {tint[0], tint[1], tint[2], b->GetAlpha()};
        // Size and draw scale are passed separately; HitTest multiplies the same two, so a change
        // to one needs the other.
        TouchLayout::DrawTouchQuad({b->GetX(), b->GetY()}, {b->GetWidth(), b->GetHeight()}, b->GetTexture(), rgba,
                                   b->GetDrawScale());
    }
}

void SkurlHUDMobileTouchControl::ResetRenderClock()
{
    // The next Render measures its step from zero, so its whole time value counts as elapsed.
    s_previousRenderTime = 0.0f;
}
