// GrenadePayload: the thrown grenade, a missile that rolls with its spin, bounces off the land,
// creatures, crates and the placed and driven objects, and explodes only when its fuse ends. The
// payload manager pools ten of them; the gas and silver grenades throw the same with their own
// definitions.
#pragma once

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_GrenadePayload;

class GrenadePayload : public MissilePayload
{
public:
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GrenadePayload(HuxClass* record = GetStaticClass());
    ~GrenadePayload() override;
};
