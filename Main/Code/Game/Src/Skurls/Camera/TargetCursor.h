// TargetCursor: the HUD's marker of the point a targeted weapon aims at: the target square model
// (which plays "Go" when the target is confirmed), a flat reticle image, or the air-strike arrow
// pointing either way. The HUD manager makes and owns it; the target helper moves it, picks its
// kind and shows or hides it; it draws itself on the render side. Only its flags byte is in the
// snapshot, and a loaded snapshot hides it.
#pragma once

#include <cstdint>

#include "Skurls/Camera/SkurlHUDTexture.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_TargetCursor;

class XMeshInstance;
class XUniformVector4f;

class TargetCursor : public BaseEntity
{
public:
    static constexpr const char* kModel = "HU_TargetSquare_01";
    static constexpr const char* kMaterial = "HU_Reticle_01_UI_Trans_Emiss_Tinted";
    static constexpr const char* kReticleImage = "HU_Reticle_01.png";
    static constexpr const char* kArrowImage = "HU_AirStrikeArrow_01.png";
    // Kinds.
    static constexpr uint32_t kKind_Square = 0;
    static constexpr uint32_t kKind_Reticle = 1;
    static constexpr uint32_t kKind_StrikeArrow = 2;

    // Hiding also lets go of the selected tint.
    void SetVisible(bool on);
    bool IsVisible() const { return m_visible != 0; }
    // Highlighted: team-coloured (or the selected tint) and opaque.
    void SetSelected(bool on) { m_selected = on ? 1 : 0; }
    bool IsSelected() const { return m_selected != 0; }
    void SetUseSelectedTint(bool on) { m_useSelectedTint = on ? 1 : 0; }
    bool UsesSelectedTint() const { return m_useSelectedTint != 0; }
    // Drawn nothing while set.
    void SetSuppressed(bool on) { m_suppressed = on ? 1 : 0; }
    bool IsSuppressed() const { return m_suppressed != 0; }
    // The world point; the screen offset goes back to zero.
    void SetPosition(const XVector3f& position);
    const XVector3f& GetPosition() const { return m_position; }
    // HUD pixels added to the projected point.
    void SetScreenOffset(const XVector2f& offset) { m_offset = offset; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    uint32_t GetKind() const { return m_kind; }
    // 1 points the arrow the other way (mirrored), 0 as drawn.
    void SetArrowDirection(uint32_t direction) { m_arrowDirection = direction; }
    uint32_t GetArrowDirection() const { return m_arrowDirection; }
    // A change from 0 to 1 plays "Go".
    void SetArmed(uint32_t armed);
    uint32_t GetArmed() const { return m_armed; }
    // "Go" while not armed.
    void PlayGo();
    bool IsGoPending() const { return m_playGo != 0; }
    int32_t GetGoIndex() const { return m_goIndex; }
    const float* GetSelectedTint() const { return m_selectedTint; }
    XMeshInstance* GetModel() const { return m_model.Get(); }
    XUniformVector4f* GetTintUniform() const { return m_tint; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    // The model and its uniform go; the next frame makes them again.
    void ReleaseReferences() override;
    void PostSnapshotLoad() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TargetCursor(HuxClass* record = GetStaticClass());
    ~TargetCursor() override = default;

private:
    void Load();
    // The highlight: the selected tint or the current team's colour, alpha 1.
    void Highlight(float rgba[4]) const;
    void DrawSquare(const XVector2f& at);
    void DrawImage(XVector2f at);

    uint8_t m_selected = 0;
    uint8_t m_visible = 0;
    uint8_t m_useSelectedTint = 0;
    uint8_t m_suppressed = 0;
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector2f m_offset{0.0f, 0.0f};
    uint32_t m_reserved = 0;
    SkurlHUDTexture m_reticleImage;
    SkurlHUDTexture m_arrowImage;
    uint32_t m_kind = kKind_Square;
    uint32_t m_arrowDirection = 1;
    uint32_t m_armed = 0;
    HuxPtr<XMeshInstance> m_model;
    XUniformVector4f* m_tint = nullptr;
    float m_selectedTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t m_playGo = 0;
    int32_t m_goIndex = -1;
    bool m_loaded = false;
};
