// SkurlHUDGadgetIcon: the icon of the equipment the current creature holds. The gadgets set and
// show it; until it draws, it keeps the equipment (78 none) and whether it is shown.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDGadgetIcon;

class SkurlHUDGadgetIcon : public BaseEntity
{
public:
    void SetEquip(uint32_t equipIndex) { m_equip = equipIndex; }
    uint32_t GetEquip() const { return m_equip; }
    void Show(bool on) { m_shown = on; }
    bool IsShown() const { return m_shown; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDGadgetIcon(HuxClass* record = GetStaticClass());
    ~SkurlHUDGadgetIcon() override = default;

private:
    uint32_t m_equip = 78;
    bool m_shown = false;
};
