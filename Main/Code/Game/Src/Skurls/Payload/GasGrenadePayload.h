// GasGrenadePayload: a grenade with its own definition whose explosion also releases the
// chained payloads of that definition. The payload manager pools one.
#pragma once

#include "Skurls/Payload/GrenadePayload.h"

extern const CLSID CLSID_GasGrenadePayload;

class GasGrenadePayload : public GrenadePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GasGrenadePayload(HuxClass* record = GetStaticClass());
    ~GasGrenadePayload() override;
};
