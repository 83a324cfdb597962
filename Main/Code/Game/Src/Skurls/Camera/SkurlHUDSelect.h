// SkurlHUDSelect: the HUD's creature-selection marker, shown over the creature the player may
// choose while a team picks which creature plays. The creature HUD owns it. Until the HUD
// draws, it keeps what it was told: shown or not, where, and for which creature.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDSelect;

class SkurlHUDSelect : public BaseEntity
{
public:
    void Show(bool on) { m_shown = on; }
    bool IsShown() const { return m_shown; }
    // The marker at a world position (z the marker's scale) over the creature.
    void SetMarker(const XVector3f& position, int32_t skurlId)
    {
        m_position = position;
        m_skurlId = skurlId;
    }
    const XVector3f& GetMarkerPosition() const { return m_position; }
    int32_t GetMarkedSkurl() const { return m_skurlId; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDSelect(HuxClass* record = GetStaticClass());
    ~SkurlHUDSelect() override = default;

private:
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    int32_t m_skurlId = -1;
    bool m_shown = false;
};
