// SkurlHUDAimReticle: the HUD's aim reticle, the model an aiming creature's gadget puts where its
// shot leaves, turned to the aim and tinted in the current team's colour (or the selected tint
// while the on-screen reticle control holds it). The HUD manager owns it; AimAngleHelper and the
// creature show, place and turn it; it makes and draws its model on the render side.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDAimReticle;

class XMeshInstance;
class XUniformVector4f;

class SkurlHUDAimReticle : public BaseEntity
{
public:
    static constexpr const char* kModel = "HU_Reticle_01";

    // Showing a hidden reticle plays its "Go"; hiding it lets go of the selected tint.
    void SetVisible(bool on);
    bool IsVisible() const { return m_visible; }
    // The world point it marks and the HUD offset added to that point's projection.
    void SetPose(const XVector3f& position, const XVector3f& offset)
    {
        m_position = position;
        m_offset = offset;
    }
    const XVector3f& GetPosition() const { return m_position; }
    const XVector3f& GetOffset() const { return m_offset; }
    // Radians about each axis.
    void SetRotation(const XVector3f& radians) { m_rotation = radians; }
    const XVector3f& GetRotation() const { return m_rotation; }
    // Held while the on-screen reticle control is.
    void SetSelected(bool on) { m_selected = on; }
    bool IsSelected() const { return m_selected; }

    int32_t GetGoIndex() const { return m_goIndex; }
    const float* GetSelectedTint() const { return m_selectedTint; }
    XMeshInstance* GetModel() const { return m_model.Get(); }
    XUniformVector4f* GetTintUniform() const { return m_tint; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    // The model and its uniform go; the flags stay, so the next frame makes them again.
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDAimReticle(HuxClass* record = GetStaticClass());
    ~SkurlHUDAimReticle() override = default;

private:
    HuxPtr<XMeshInstance> m_model;
    // Held by the model's graph.
    XUniformVector4f* m_tint = nullptr;
    float m_selectedTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector3f m_offset{0.0f, 0.0f, 0.0f};
    XVector3f m_rotation{0.0f, 0.0f, 0.0f};
    float m_scale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_goIndex = -1;
    bool m_visible = false;
    bool m_selected = false;
    bool m_playGo = true;
    bool m_modelTried = false;
};
