// SkurlHUDMobileControls: the on-screen touch controls of a match. The HUD manager makes it by
// class id among its children; until the touch controls are built it draws nothing and takes
// no input.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_SkurlHUDMobileControls;

class SkurlHUDMobileControls : public BaseEntity
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDMobileControls(HuxClass* record = GetStaticClass());
    ~SkurlHUDMobileControls() override = default;
};
