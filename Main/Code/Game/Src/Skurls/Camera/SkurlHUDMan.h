// SkurlHUDMan: the creatures' in-game HUD (names, health bars, damage numbers, activity
// arrows). The round logic makes it by class id and attaches it; while it exists it is
// published. The round's judge waits for it to settle before it decides. Until the HUD is
// built it shows nothing and is always settled.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_SkurlHUDMan;

class SkurlHUDMan : public BaseManager, public PublishedInstance<SkurlHUDMan>
{
public:
    // True when every HUD part of the creatures is idle.
    virtual bool IsSettled();
    // Shows or hides the side-arrow activity marker.
    virtual void SetActivityArrowEnabled(bool on);
    bool IsActivityArrowEnabled() const { return m_activityArrow; }
    // Whether a creature (by its creature index, 0 to 15) wears the vital marker.
    virtual void SetSkurlVital(int32_t skurlIndex, bool vital);
    bool IsSkurlVital(int32_t skurlIndex) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDMan(HuxClass* record = GetStaticClass());
    ~SkurlHUDMan() override = default;

private:
    bool m_activityArrow = true;
    bool m_vital[16] = {};
};
