// SheepLauncherPayload: the sheep fired from the sheep launcher; the sheep's rules and state,
// configured by the launcher's own definition.
#pragma once

#include "Skurls/Payload/Animals/SheepPayload.h"

extern const CLSID CLSID_SheepLauncherPayload;

class SheepLauncherPayload : public SheepPayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SheepLauncherPayload(HuxClass* record = GetStaticClass());
    ~SheepLauncherPayload() override;
};
