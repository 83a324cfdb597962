// SkurlHUDMobileTouchControl: the touch-controls scheme of the mobile HUD. Each logic frame it
// reads what the current creature does into TouchControlInfo, picks the button set that fits
// (on foot, movement gadget, vehicle) and updates its buttons; it routes each touch to the button
// of highest priority under it, turns a quick tap on empty screen into a jump or a camera glide,
// and fades and draws the buttons. The touch-controls entity owns and drives it.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Input/SkurlHUDMobileControlInterface.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchLayout.h"

class TouchButton;
class TouchControlStateInterface;
class TCtrlFootState;
class TCtrlGadgetState;
class TCtrlVehicleState;

class SkurlHUDMobileTouchControl : public SkurlHUDMobileControlInterface
{
public:
    enum TapMode : int32_t
    {
        // A quick tap glides the camera to the creature.
        kTap_Glide = 0,
        // A quick tap jumps (a crate is falling).
        kTap_Jump = 1,
        kTap_None = 2,
    };
    static constexpr float kAimButtonDistance = 150.0f;
    static constexpr float kGlideSeconds = 0.5f;

    SkurlHUDMobileTouchControl();
    ~SkurlHUDMobileTouchControl() override;

    void Initialise() override;
    void Update() override;
    void Render(float time) override;
    void Shutdown() override;
    void SetEnabled(bool enabled, bool keepDim) override;
    bool IsEnabled() const override { return m_enabled != 0; }
    bool OnTouch(int32_t touchId, int32_t phase, const XVector2f& position) override;

    // The button a touch would go to, and whether it counts as taken (a kept touch counts).
    TouchButton* HitTest(int32_t touchId, const XVector2f& position, bool* taken) const;

    const TouchControlInfo& GetInfo() const { return m_info; }
    TouchControlInfo& Info() { return m_info; }
    TouchControlStateInterface* GetCurrentSet() const { return m_current; }
    TCtrlFootState* GetFootSet() const { return m_foot.get(); }
    TCtrlGadgetState* GetGadgetSet() const { return m_gadget.get(); }
    TCtrlVehicleState* GetVehicleSet() const { return m_vehicle.get(); }
    int32_t GetTapMode() const { return m_tapMode; }
    float GetFadeRate() const { return m_fadeRate; }
    const TouchLayout::Box& GetDeadZone(uint32_t which) const { return which == 0 ? m_deadZoneA : m_deadZoneB; }

    // Releases the current set and builds this one, unless it is current already (Update's set
    // choice; also the way in for a caller that shows one set, such as a layout preview).
    void ChooseSet(TouchControlStateInterface* wanted);

    // Forgets the time of the previous Render, as at process start (tests).
    static void ResetRenderClock();

private:
    // The info from the creature and the HUD, then the set that fits it.
    void Refresh();
    void UpdateTapMode();
    void UpdateScreenPositions();
    void OnQuickRelease();

    uint8_t m_enabled = 1;
    TouchLayout::Box m_deadZoneA = {0.0f, 0.0f, 0.0f, 0.0f};
    TouchLayout::Box m_deadZoneB = {0.0f, 0.0f, 0.0f, 0.0f};
    TouchControlInfo m_info;
    std::unique_ptr<TCtrlFootState> m_foot;
    std::unique_ptr<TCtrlGadgetState> m_gadget;
    std::unique_ptr<TCtrlVehicleState> m_vehicle;
    TouchControlStateInterface* m_current = nullptr;
    int32_t m_tapMode = kTap_None;
    float m_fadeRate = 1.0f;
};
