// SkurlHUDActivity: the arrows at the screen's edge that point at activity out of view. Creature
// placement and the teleport switch them off and on; until they draw, they keep that switch.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDActivity;

class SkurlHUDActivity : public BaseEntity
{
public:
    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_enabled; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDActivity(HuxClass* record = GetStaticClass());
    ~SkurlHUDActivity() override = default;

private:
    bool m_enabled = true;
};
