#include "Skurls/Input/SkurlHUDMobileControls.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Gui/TouchTracker.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"
#include "Skurls/Input/TouchButtonCallbacks.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "Skurls/Input/TouchLayout.h"
#include "Skurls/Input/TouchPad.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDMobileControls = {0x8EAF4351, 0x7DC4, 0x56E6, {0xB9, 0x38, 0xFA, 0x7B, 0x01, 0xDA, 0x3D, 0x8A}};

HUX_GAME_CLASS_RECORD(SkurlHUDMobileControls, XEntityClass, BaseEntity)

namespace
{
// The match type in which the controls stay usable between turns.
constexpr uint32_t kMatchType_AlwaysControllable = 1;
} // namespace

IXUnknown* SkurlHUDMobileControls::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDMobileControls);
}

SkurlHUDMobileControls::SkurlHUDMobileControls(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

SkurlHUDMobileControls::~SkurlHUDMobileControls() = default;

SkurlHUDMobileTouchControl* SkurlHUDMobileControls::GetTouchScheme() const
{
    return m_schemeKind == kScheme_Touch ? static_cast<SkurlHUDMobileTouchControl*>(m_scheme.get()) : nullptr;
}

SkurlHUDMobileVirtualGamePad* SkurlHUDMobileControls::GetVirtualPad() const
{
    return m_schemeKind == kScheme_VirtualPad ? static_cast<SkurlHUDMobileVirtualGamePad*>(m_scheme.get()) : nullptr;
}

void SkurlHUDMobileControls::Initialise()
{
    BaseEntity::Initialise();
    RefreshTranslator();
    LoadPinchSettings();
    GameVars::ToFloat("?SingleTapThreshold", &m_singleTapThreshold);
    TouchButtonIcons::Build();
    TouchLayout::ComputeTouchScreenScale();
    TouchButtonPool::Reserve(kPooledButtons);
    // A new match: nothing the last one's buttons left pending is sent into this one.
    TouchButtonCallbacks::Reset();
    TouchPad::ResetToggle();
    ChooseScheme();
    if (m_scheme != nullptr)
        m_scheme->Initialise();
}

// The camera zooms from the wheel value the translator makes of a pinch; the tuning is ours.
void SkurlHUDMobileControls::LoadPinchSettings()
{
    if (m_pTracker == nullptr)
        return;
    TouchTracker::PinchSettings pinch;
    pinch.scale = pinch.minDistance = pinch.minSpeed = pinch.maxSpeed = 0.0f;
    GameVars::ToFloat("?PinchZoomScalar", &pinch.scale);
    GameVars::ToFloat("?PinchZoomMinDistTolerance", &pinch.minDistance);
    GameVars::ToFloat("?PinchZoomMinSpeed", &pinch.minSpeed);
    GameVars::ToFloat("?PinchZoomMaxSpeed", &pinch.maxSpeed);
    m_pTracker->GetPinchSettings() = pinch;
}

// The scheme is fixed for the match: a changed setting applies to the next one. The setting comes
// from the player's save: only the touch value itself chooses touch, never a larger number whose
// low byte happens to match it.
void SkurlHUDMobileControls::ChooseScheme()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const int32_t setting = cache != nullptr ? cache->ControlScheme : kSchemeByte_VirtualPad;
    const bool noMethod = RawInputTranslator::GetLastInputMethod() == RawInputTranslator::kInputMethod_None;
    if (setting == kSchemeByte_Touch)
    {
        m_scheme = std::make_unique<SkurlHUDMobileTouchControl>();
        m_schemeKind = kScheme_Touch;
        if (noMethod)
            RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_TouchControls);
    }
    else
    {
        m_scheme = std::make_unique<SkurlHUDMobileVirtualGamePad>();
        m_schemeKind = kScheme_VirtualPad;
        if (noMethod)
            RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_VirtualPad);
    }
}

bool SkurlHUDMobileControls::AreControlsUsable(const RawInputTranslator* translator)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return false;
    // A player on a real pad has no use for the buttons on the glass.
    const int32_t pads = translator != nullptr ? translator->GetConnectedControllerCount() : 0;
    if (RawInputTranslator::GetLastInputMethod() == RawInputTranslator::kInputMethod_GamePad && pads >= 1)
        return false;
    if (const ReplayMan* replay = ReplayMan::GetInstance(); replay != nullptr && replay->IsPlaying())
        return false;
    if (!IsWeaponPanelClosed() || !IsPauseMenuHidden())
        return false;
    if (MatchSpec::IsNetworkGame() ? !NetGame::IsLocalTurn() : turn->IsCurrentTeamComputer())
        return false;
    if (!(turn->IsTurnInProgress() || turn->IsInHotSeat() || turn->IsRetreating() || turn->HasUsedWeapon() ||
          MatchSpec::GetMatchType() == kMatchType_AlwaysControllable))
        return false;
    // The retreat clock has run out: only while something still moves may the player act.
    if (turn->IsRetreating() && turn->GetTurnTime() == 0.0f)
    {
        const ActivityMan* activities = ActivityMan::GetInstance();
        if (activities == nullptr || !activities->IsAnyActive())
            return false;
    }
    return !IsHudTurnEnded();
}

// The translator is a service of its own and may be replaced or gone before the match ends.
void SkurlHUDMobileControls::RefreshTranslator()
{
    RawInputTranslator* translator = RawInputTranslator::GetInstance();
    if (translator == m_pTranslator && (translator == nullptr) == (m_pTracker == nullptr))
        return;
    m_pTranslator = translator;
    m_pTracker = translator != nullptr ? translator->GetTouchTracker() : nullptr;
}

float SkurlHUDMobileControls::Update(float gameTime)
{
    const float next = BaseEntity::Update(gameTime);
    RefreshTranslator();
    UpdateActivation();
    DispatchTouches();
    if (m_scheme != nullptr)
        m_scheme->Update();
    return next;
}

void SkurlHUDMobileControls::UpdateActivation()
{
    const uint8_t active = AreControlsUsable(m_pTranslator) ? 1 : 0;
    if (active == m_active)
        return;
    m_active = active;
    if (active == 0 && m_pTracker != nullptr)
    {
        for (uint32_t i = 0; i < m_pTracker->GetTouchCount(); ++i)
            m_pTracker->GetTouch(i)->taken = 0;
    }
    if (m_scheme != nullptr)
        m_scheme->SetEnabled(active != 0, active != 0);
}

double SkurlHUDMobileControls::Now() const
{
    if (m_clock)
        return m_clock();
    // The tracker's own steps: a tap is timed alike at any frame rate and after any uptime.
    return m_pTracker != nullptr ? double(m_pTracker->GetStepCount()) / double(TouchTracker::kStepsPerSecond) : 0.0;
}

void SkurlHUDMobileControls::DispatchTouches()
{
    if (m_pTracker == nullptr || m_scheme == nullptr)
        return;
    const uint32_t count = m_pTracker->GetTouchCount();
    uint32_t remaining = count;
    for (uint32_t i = 0; i < count && remaining != 0; ++i)
    {
        TouchTracker::Touch* touch = m_pTracker->GetTouch(i);
        const XVector2f at = TouchLayout::TouchToCentred(touch->x, touch->y);
        int32_t phase = SkurlHUDMobileControlInterface::kPhase_Began;
        switch (touch->state)
        {
        case TouchTracker::kState_Began:
            if (m_touchesBegun == 0)
            {
                m_gestureStartTime = Now();
                m_gestureStart = at;
            }
            ++m_touchesBegun;
            break;
        case TouchTracker::kState_Held: phase = SkurlHUDMobileControlInterface::kPhase_Moved; break;
        case TouchTracker::kState_Ended:
        case TouchTracker::kState_Tapped:
            phase = SkurlHUDMobileControlInterface::kPhase_Ended;
            touch->taken = 0;
            if (--remaining == 0)
            {
                m_gestureEndTime = Now();
                m_gestureEnd = at;
            }
            break;
        default: break;
        }
        if (m_scheme->OnTouch(touch->id, phase, at))
            touch->taken = 1;
    }
    bool onControl = false;
    for (uint32_t i = 0; i < count; ++i)
        onControl = onControl || m_pTracker->GetTouch(i)->taken != 0;
    m_touchOnControl = onControl ? 1 : 0;
    // A finger held by a button must not also pan or zoom the camera.
    m_pTracker->SetGesturesAllowed(!onControl);
    if (remaining != 0 && RawInputTranslator::GetLastInputMethod() == RawInputTranslator::kInputMethod_GamePad)
    {
        const uint32_t method = m_schemeKind == kScheme_Touch        ? RawInputTranslator::kInputMethod_TouchControls
                                : m_schemeKind == kScheme_VirtualPad ? RawInputTranslator::kInputMethod_VirtualPad
                                                                     : RawInputTranslator::kInputMethod_GamePad;
        RawInputTranslator::SetLastInputMethod(method);
    }
    // A drag on empty screen fades the controls out until the finger lifts.
    if (m_active != 0)
        m_scheme->SetEnabled(onControl || remaining == 0, true);
    UpdateSingleTap(remaining != 0);
}

void SkurlHUDMobileControls::UpdateSingleTap(bool touchesRemain)
{
    // Pressed for exactly one frame: this frame only lets it go.
    if (m_singleTapHeld != 0)
    {
        TouchPad::SendButton(kSingleTapButton, 0.0f);
        m_singleTapHeld = 0;
        return;
    }
    if (touchesRemain)
        return;
    if (m_touchesBegun == 1 && IsSingleTap())
    {
        TouchPad::SendButton(kSingleTapButton, 1.0f);
        m_singleTapHeld = 1;
    }
    m_touchesBegun = 0;
}

bool SkurlHUDMobileControls::IsSingleTap() const
{
    if (!(m_gestureEndTime - m_gestureStartTime < double(m_singleTapThreshold)))
        return false;
    const float dx = m_gestureEnd.x - m_gestureStart.x;
    const float dy = m_gestureEnd.y - m_gestureStart.y;
    if (!(dx * dx + dy * dy < kTapTolerance))
        return false;
    // An enabled scheme means the player's controls were in use: the tap was theirs.
    if (m_scheme->IsEnabled() || !IsWeaponPanelClosed())
        return false;
    if (BaseTurnStats::GetInstance() == nullptr || BaseTurnStats::GetTurnNumber() == 0)
        return false;
    const CameraMan* camera = CameraMan::GetInstance();
    return camera != nullptr && !camera->IsIntroRunning();
}

float SkurlHUDMobileControls::RenderUpdate(float renderTime)
{
    const float next = BaseEntity::RenderUpdate(renderTime);
    if (m_scheme != nullptr)
        m_scheme->Render(renderTime);
    return next;
}

void SkurlHUDMobileControls::OnDetached()
{
    RefreshTranslator();
    if (m_pTracker != nullptr)
    {
        m_pTracker->GetPinchSettings() = {0.0f, 0.0f, 0.0f, 0.0f};
        m_pTracker->ResetPinch();
        m_pTracker->SetGesturesAllowed(true);
    }
    m_touchOnControl = 0;
    if (m_scheme != nullptr)
        m_scheme->Shutdown();
    m_scheme.reset();
    m_schemeKind = kScheme_None;
    TouchButtonPool::Clear();
    TouchButtonIcons::Forget();
    if (m_singleTapHeld != 0)
    {
        TouchPad::SendButton(kSingleTapButton, 0.0f);
        m_singleTapHeld = 0;
    }
    BaseEntity::OnDetached();
}
