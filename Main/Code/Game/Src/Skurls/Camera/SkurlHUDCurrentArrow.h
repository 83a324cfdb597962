// SkurlHUDCurrentArrow: the arrow over the creature whose turn it is. The current creature's name
// panel and the HUD manager show and hide it; until it draws, it keeps whether it is shown.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDCurrentArrow;

class SkurlHUDCurrentArrow : public BaseEntity
{
public:
    void Show(bool on) { m_visible = on; }
    bool IsVisible() const { return m_visible; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDCurrentArrow(HuxClass* record = GetStaticClass());
    ~SkurlHUDCurrentArrow() override = default;

private:
    bool m_visible = false;
};
