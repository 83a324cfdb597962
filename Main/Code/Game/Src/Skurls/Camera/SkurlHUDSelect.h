// SkurlHUDSelect: the HUD's creature-selection marker, the model over the creature a team may
// choose while it picks which creature plays, tinted in the current team's colour. The HUD
// manager owns it and hides the current arrow while it shows; SkurlSelectHelper shows it and
// moves it from creature to creature; it makes and draws its model on the render side.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDSelect;

class XMeshInstance;
class XUniformVector4f;

class SkurlHUDSelect : public BaseEntity
{
public:
    static constexpr const char* kModel = "HU_SkurlSelect_01";

    // Every show of a loaded marker plays its "Go".
    void SetVisible(bool on);
    bool IsVisible() const { return m_visible; }
    // The world point over the creature and the creature's index.
    void SetTarget(const XVector3f& position, int32_t creature)
    {
        m_position = position;
        m_creature = creature;
    }
    const XVector3f& GetPosition() const { return m_position; }
    int32_t GetCreature() const { return m_creature; }
    int32_t GetGoIndex() const { return m_goIndex; }
    bool NeedsLoad() const { return m_needsLoad; }
    XMeshInstance* GetModel() const { return m_model.Get(); }
    XUniformVector4f* GetTintUniform() const { return m_tint; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    // The model and its uniform go and the marker is hidden.
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDSelect(HuxClass* record = GetStaticClass());
    ~SkurlHUDSelect() override = default;

private:
    void Load();

    HuxPtr<XMeshInstance> m_model;
    XUniformVector4f* m_tint = nullptr;
    int32_t m_goIndex = -1;
    bool m_visible = false;
    bool m_needsLoad = true;
    bool m_playGo = false;
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    int32_t m_creature = -1;
};
