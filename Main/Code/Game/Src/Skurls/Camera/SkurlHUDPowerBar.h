// SkurlHUDPowerBar: the HUD's shot-power gauge, the model at a powering creature turned to its
// aim, whose "Go" clip held at 1 - power shows the charge. The HUD manager owns it;
// ProjectileGadget and its variants place, turn, fill, show and hide it; it makes and draws its
// model on the render side, behind the other HUD models.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDPowerBar;

class XMeshInstance;

class SkurlHUDPowerBar : public BaseEntity
{
public:
    static constexpr const char* kModel = "HU_PowerBar_01";

    void SetVisible(bool on) { m_visible = on; }
    bool IsVisible() const { return m_visible; }
    // World position.
    void SetPosition(const XVector3f& position) { m_position = position; }
    const XVector3f& GetPosition() const { return m_position; }
    // Radians about each axis.
    void SetRotation(const XVector3f& radians) { m_rotation = radians; }
    const XVector3f& GetRotation() const { return m_rotation; }
    // 0..1.
    void SetPower(float power) { m_power = power; }
    float GetPower() const { return m_power; }
    int32_t GetGoIndex() const { return m_goIndex; }
    XMeshInstance* GetModel() const { return m_model.Get(); }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    // The model goes; the flags stay, so the next frame makes it again.
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDPowerBar(HuxClass* record = GetStaticClass());
    ~SkurlHUDPowerBar() override = default;

private:
    HuxPtr<XMeshInstance> m_model;
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector3f m_rotation{0.0f, 0.0f, 0.0f};
    float m_power = 0.0f;
    int32_t m_goIndex = -1;
    bool m_visible = false;
    bool m_needsLoad = true;
};
