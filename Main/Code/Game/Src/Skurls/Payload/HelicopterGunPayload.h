// HelicopterGunPayload: the shell of a helicopter's gun, a launched shell with the helicopter
// gun's definition and nothing more: unlike the tank's it gets no help out of its launcher. The
// payload manager pools thirty-three.
#pragma once

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_HelicopterGunPayload;

class HelicopterGunPayload : public MissilePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HelicopterGunPayload(HuxClass* record = GetStaticClass());
    ~HelicopterGunPayload() override;
};
