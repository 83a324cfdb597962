// SkurlHUDGadgetIcon: the icon of the equipment the current creature holds, on a small plate
// beside it. The gadgets set and show it; each frame it follows the current creature.
#pragma once

#include <cstdint>
#include <string>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDGadgetIcon;

class SkurlHUDGadgetIcon : public BaseEntity
{
public:
    static constexpr uint32_t kNoEquipment = 78;
    static constexpr float kIconSize = 42.0f;
    static constexpr float kIconScale = 0.6f;
    static constexpr int32_t kIconDepth = 6;
    static constexpr int32_t kPlateDepth = 5;

    void SetVisible(bool on) { m_visible = on; }
    bool IsVisible() const { return m_visible; }
    // The icon of that equipment's UI texture; an index past the table, or one whose icon the
    // UI has no texture for, shows none.
    void SetEquipment(uint32_t equipIndex);
    uint32_t GetEquipment() const { return m_equipment; }
    // The icon's texture name, empty for none.
    const std::string& GetIcon() const { return m_icon; }
    const XVector3f& GetAnchor() const { return m_anchor; }
    // The texture name of a UI resource id (0 none).
    static std::string IconTextureOf(uint32_t resourceId);

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void ReleaseReferences() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDGadgetIcon(HuxClass* record = GetStaticClass());
    ~SkurlHUDGadgetIcon() override = default;

private:
    bool m_visible = false;
    XVector3f m_anchor{0.0f, 0.0f, 1.0f};
    std::string m_icon;
    const char* m_plates[3] = {};
    uint32_t m_background = 0;
    float m_plateWidth = 0.0f;
    float m_plateHeight = 0.0f;
    uint32_t m_equipment = kNoEquipment;
};
