// SilverGrenadePayload: the silver reward's grenade, a grenade with its own definition; its
// explosion releases no chained payloads. The payload manager pools ten.
#pragma once

#include "Skurls/Payload/GrenadePayload.h"

extern const CLSID CLSID_SilverGrenadePayload;

class SilverGrenadePayload : public GrenadePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SilverGrenadePayload(HuxClass* record = GetStaticClass());
    ~SilverGrenadePayload() override;
};
