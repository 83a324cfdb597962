// SkurlHUDMobileVirtualGamePad: the virtual-pad scheme of the mobile HUD: a d-pad and four face
// buttons placed and sized by the virtual d-pad settings. Its buttons feed the same synthetic
// pad events as the touch buttons; the layout stays put, only the textures of A and RB and
// whether Y and RB can be pressed follow what the current creature may do. The touch-controls
// entity owns and drives it.
#pragma once

#include <cstdint>

#include "Skurls/Input/SkurlHUDMobileControlInterface.h"
#include "Skurls/Input/VirtualDPadSettings.h"

class TouchButton;

class SkurlHUDMobileVirtualGamePad : public SkurlHUDMobileControlInterface
{
public:
    // The least alpha of a disabled button while its pad keeps it dim.
    static constexpr float kKeepDimAlpha = 0.15f;

    SkurlHUDMobileVirtualGamePad() = default;
    ~SkurlHUDMobileVirtualGamePad() override;
    SkurlHUDMobileVirtualGamePad(const SkurlHUDMobileVirtualGamePad&) = delete;
    SkurlHUDMobileVirtualGamePad& operator=(const SkurlHUDMobileVirtualGamePad&) = delete;

    void Initialise() override;
    void Update() override;
    void Render(float time) override;
    void Shutdown() override;
    void SetEnabled(bool enabled, bool keepDim) override;
    bool IsEnabled() const override { return m_enabled != 0; }
    bool OnTouch(int32_t touchId, int32_t phase, const XVector2f& position) override;

    // A button in settings order; null before Initialise and after Shutdown.
    TouchButton* GetButton(uint32_t entry) const { return entry < kVDPadEntryCount ? m_buttons[entry] : nullptr; }
    bool KeepsDim() const { return m_keepDim != 0; }
    float GetFadeRate() const { return m_fadeRate; }

private:
    uint8_t m_enabled = 1;
    uint8_t m_keepDim = 0;
    TouchButton* m_buttons[kVDPadEntryCount] = {};
    float m_fadeRate = 1.0f;
    float m_idleAlpha = 0.5f;
    float m_pressedAlpha = 1.0f;
    float m_previousTime = 0.0f;
};
