// SkurlHUDMan: the creatures' in-game HUD (names, health bars, damage numbers, activity
// arrows). The round logic makes it by class id and attaches it; while it exists it is
// published. The round's judge waits for it to settle before it decides. Until the HUD is
// built it shows nothing and is always settled.
#pragma once

#include <cstdint>

#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Camera/SkurlHUDPowerBar.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Camera/TargetCursor.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDMan;

// The HUD's gadget icon: the equipment it shows (78 none) and whether it is shown.
class SkurlHUDGadgetIcon
{
public:
    void SetEquip(uint32_t equipIndex) { m_equip = equipIndex; }
    uint32_t GetEquip() const { return m_equip; }
    void Show(bool on) { m_shown = on; }
    bool IsShown() const { return m_shown; }

private:
    uint32_t m_equip = 78;
    bool m_shown = false;
};

class SkurlHUDMan : public BaseManager, public PublishedInstance<SkurlHUDMan>
{
public:
    // True when every HUD part of the creatures is idle.
    virtual bool IsSettled();
    // A creature's damage number over it (world position), its name panel hidden, the aim
    // reticle hidden: nothing is drawn until the HUD is built.
    virtual void ShowDamageNumber(const XVector2f& worldPosition, int32_t amount) { (void)worldPosition, (void)amount; }
    virtual void HideSkurlPanel(int32_t skurlId) { (void)skurlId; }
    virtual void HideAimReticle() {}
    // A health crate's gain over the creature (world position).
    virtual void ShowHealthGain(const XVector2f& worldPosition, int32_t amount) { (void)worldPosition, (void)amount; }
    // What a collected crate held, shown over where it was (world position).
    virtual void ShowCrateContents(uint32_t content, const XVector2f& worldPosition, uint32_t quantity)
    {
        (void)content, (void)worldPosition, (void)quantity;
    }
    // Shows or hides the side-arrow activity marker.
    virtual void SetActivityArrowEnabled(bool on);
    bool IsActivityArrowEnabled() const { return m_activityArrow; }
    // The aim reticle, always there.
    SkurlHUDAimReticle* GetAimReticle() { return &m_aimReticle; }
    // The shot-power gauge, always there.
    SkurlHUDPowerBar* GetPowerBar() { return &m_powerBar; }
    SkurlHUDGadgetIcon& GetGadgetIcon() { return m_gadgetIcon; }
    // The creature-selection marker.
    SkurlHUDSelect* GetSelectMarker() { return &m_selectMarker; }
    // The marker of the point a targeted weapon aims at.
    TargetCursor* GetTargetCursor() { return &m_targetCursor; }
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
    SkurlHUDAimReticle m_aimReticle;
    SkurlHUDPowerBar m_powerBar;
    SkurlHUDGadgetIcon m_gadgetIcon;
    SkurlHUDSelect m_selectMarker;
    TargetCursor m_targetCursor;
    bool m_vital[16] = {};
};
