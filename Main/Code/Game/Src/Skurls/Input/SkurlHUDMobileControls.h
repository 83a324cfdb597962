// SkurlHUDMobileControls: the on-screen touch controls of a match. The HUD manager makes it by
// class id among its children. It owns the touch scheme the player chose (the touch controls or
// the virtual pad), decides each logic frame whether the controls may be used, hands every
// finger of the translator's touch tracker to the scheme, turns a quick tap on empty screen into
// one frame of "SingleTap" and gives the tracker the pinch-zoom tuning. None of its fields are
// saved: a loaded match starts with no gesture under way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDMobileControls;

class RawInputTranslator;
class SkurlHUDMobileControlInterface;
class SkurlHUDMobileTouchControl;
class SkurlHUDMobileVirtualGamePad;
class TouchTracker;

class SkurlHUDMobileControls : public BaseEntity
{
public:
    static constexpr uint32_t kPooledButtons = 10;
    // The UI's tap tolerance, in squared centred-frame units.
    static constexpr float kTapTolerance = 1225.0f;
    // The pad button a single tap presses.
    static constexpr int32_t kSingleTapButton = 13;

    enum SchemeKind : int32_t
    {
        kScheme_None = 0,
        kScheme_Touch = 1,
        kScheme_VirtualPad = 2,
    };
    // The control-scheme byte of the front-end cache.
    static constexpr uint8_t kSchemeByte_VirtualPad = 0;
    static constexpr uint8_t kSchemeByte_Touch = 1;

    // Seconds, for the single tap's timing.
    typedef std::function<double()> Clock;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;

    // Whether the on-screen controls may be used now (the turn, the input method, the menus).
    static bool AreControlsUsable(const RawInputTranslator* translator);

    // The clock the single tap is timed by; null puts back the touch tracker's step clock.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The longest touch that still counts as a tap, in seconds.
    float GetSingleTapThreshold() const { return m_singleTapThreshold; }
    bool IsActive() const { return m_active != 0; }
    bool IsTouchOnControl() const { return m_touchOnControl != 0; }
    bool IsSingleTapHeld() const { return m_singleTapHeld != 0; }
    int32_t GetTouchesBegun() const { return m_touchesBegun; }
    int32_t GetSchemeKind() const { return m_schemeKind; }

    // The scheme in use; null before Initialise and after the detach.
    SkurlHUDMobileControlInterface* GetScheme() const { return m_scheme.get(); }
    // The scheme as the touch controls, or null when the virtual pad (or nothing) is in use.
    SkurlHUDMobileTouchControl* GetTouchScheme() const;
    // The scheme as the virtual pad, or null when the touch controls (or nothing) are in use.
    SkurlHUDMobileVirtualGamePad* GetVirtualPad() const;

protected:
    explicit SkurlHUDMobileControls(HuxClass* record = GetStaticClass());
    ~SkurlHUDMobileControls() override;

private:
    void RefreshTranslator();
    void LoadPinchSettings();
    void ChooseScheme();
    void UpdateActivation();
    void DispatchTouches();
    // Steps 7-9 of the dispatch, once no finger is left or one is still down.
    void UpdateSingleTap(bool touchesRemain);
    bool IsSingleTap() const;
    double Now() const;

    uint8_t m_active = 1;
    uint8_t m_touchOnControl = 0;
    uint8_t m_singleTapHeld = 0;
    RawInputTranslator* m_pTranslator = nullptr;
    TouchTracker* m_pTracker = nullptr;
    std::unique_ptr<SkurlHUDMobileControlInterface> m_scheme;
    int32_t m_schemeKind = kScheme_None;
    float m_singleTapThreshold = 0.5f;
    double m_gestureStartTime = 0.0;
    XVector2f m_gestureStart = {0.0f, 0.0f};
    double m_gestureEndTime = 0.0;
    XVector2f m_gestureEnd = {0.0f, 0.0f};
    int32_t m_touchesBegun = 0;
    Clock m_clock;
};
