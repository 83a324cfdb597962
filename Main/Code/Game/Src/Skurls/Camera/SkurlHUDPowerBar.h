// SkurlHUDPowerBar: the HUD's shot-power gauge, shown at a powering creature and turned to its
// aim. It keeps where and how it is to be shown and the power it shows; the HUD draws it from that.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDPowerBar;

class SkurlHUDPowerBar : public BaseEntity
{
public:
    // The gauge stands in front of the world's plane.
    static constexpr float kDepth = 1.0f;

    void Show(bool on) { m_shown = on; }
    bool IsShown() const { return m_shown; }
    // World position; z is the gauge's own.
    void SetPosition(const XVector2f& position) { m_position = XVector3f(position.x, position.y, kDepth); }
    const XVector3f& GetPosition() const { return m_position; }
    void SetAngle(float radians) { m_angle = radians; }
    float GetAngle() const { return m_angle; }
    // 0..1.
    void SetPower(float power) { m_power = power; }
    float GetPower() const { return m_power; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDPowerBar(HuxClass* record = GetStaticClass());
    ~SkurlHUDPowerBar() override = default;

private:
    bool m_shown = false;
    XVector3f m_position{0.0f, 0.0f, kDepth};
    float m_angle = 0.0f;
    float m_power = 0.0f;
};
