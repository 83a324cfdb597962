// SkurlHUDCurrentArrow: the arrow over the creature whose turn it is, tinted in its team's
// colour. It drops in from above the camera's bounds when shown and flies back up when hidden.
// The current creature's name panel anchors and shows it, the HUD manager hides it while the
// selection marker shows; it makes and draws its model on the render side.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDCurrentArrow;

class XMeshInstance;
class XUniformVector4f;

class SkurlHUDCurrentArrow : public BaseEntity
{
public:
    static constexpr const char* kModel = "HU_TurnArrow_01";
    // Fly states.
    static constexpr int32_t kStill = 0;
    static constexpr int32_t kFlyingIn = 1;
    static constexpr int32_t kFlyingOut = 2;

    // Hidden to shown drops it in from above the camera's bounds, shown to hidden flies it out;
    // showing it again while shown leaves the flight. Every show of a loaded arrow plays "Go".
    void Show(bool on);
    bool IsVisible() const { return m_visible; }
    // The creature's point it stands over; the tint follows the team at the next frame.
    void SetAnchor(const XVector3f& anchor)
    {
        m_anchor = anchor;
        m_tintPending = true;
    }
    const XVector3f& GetAnchor() const { return m_anchor; }
    int32_t GetFlyState() const { return m_flyState; }
    float GetFlyHeight() const { return m_offset.y; }
    int32_t GetGoIndex() const { return m_goIndex; }
    bool NeedsLoad() const { return m_needsLoad; }
    XMeshInstance* GetModel() const { return m_model.Get(); }
    XUniformVector4f* GetTintUniform() const { return m_tint; }

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    // The model and its uniform go and the arrow is hidden.
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDCurrentArrow(HuxClass* record = GetStaticClass());
    ~SkurlHUDCurrentArrow() override = default;

private:
    void Load();

    HuxPtr<XMeshInstance> m_model;
    XUniformVector4f* m_tint = nullptr;
    int32_t m_goIndex = -1;
    bool m_visible = false;
    bool m_needsLoad = true;
    bool m_playGo = false;
    bool m_tintPending = false;
    int32_t m_flyState = kStill;
    XVector3f m_anchor{0.0f, 0.0f, 0.0f};
    XVector3f m_offset{0.0f, 0.0f, 0.0f};
};
