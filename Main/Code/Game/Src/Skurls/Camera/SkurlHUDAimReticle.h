// SkurlHUDAimReticle: the HUD's aim reticle, the marker an aiming creature's gadget puts where its
// shot leaves, turned to the aim. It keeps where and how it is to be shown; the HUD draws it
// from that.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDAimReticle;

class SkurlHUDAimReticle : public BaseEntity
{
public:
    // Hiding it is how a creature that stops aiming takes it away.
    void SetVisible(bool on) { m_shown = on; }
    void Show(bool on) { SetVisible(on); }
    bool IsShown() const { return m_shown; }
    // World position; the offset is where on the reticle that position lies.
    void SetPosition(const XVector3f& position, const XVector3f& offset)
    {
        m_position = position;
        m_offset = offset;
    }
    const XVector3f& GetPosition() const { return m_position; }
    const XVector3f& GetOffset() const { return m_offset; }
    // Radians about each axis.
    void SetRotation(const XVector3f& radians) { m_rotation = radians; }
    const XVector3f& GetRotation() const { return m_rotation; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDAimReticle(HuxClass* record = GetStaticClass());
    ~SkurlHUDAimReticle() override = default;

private:
    bool m_shown = false;
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector3f m_offset{0.0f, 0.0f, 0.0f};
    XVector3f m_rotation{0.0f, 0.0f, 0.0f};
};
