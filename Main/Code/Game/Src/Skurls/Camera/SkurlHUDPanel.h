// SkurlHUDPanel: one creature's name and health panel over it. The HUD manager makes sixteen, one
// per creature index, and hands them their display mode each logic frame; until the panel draws, it
// keeps its creature, its vital flag and its mode.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDPanel;

class SkurlHUDPanel : public BaseEntity
{
public:
    // The creature the panel follows and whether it wears the vital marker.
    void SetSkurl(int32_t skurlIndex, bool vital)
    {
        m_skurl = skurlIndex;
        m_vital = vital;
    }
    int32_t GetSkurl() const { return m_skurl; }
    bool IsVital() const { return m_vital; }
    // 0..3, from the HUD manager every logic frame.
    void SetDisplayMode(int32_t mode) { m_mode = mode; }
    int32_t GetDisplayMode() const { return m_mode; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDPanel(HuxClass* record = GetStaticClass());
    ~SkurlHUDPanel() override = default;

private:
    int32_t m_skurl = -1;
    int32_t m_mode = 1;
    bool m_vital = false;
};
