// TankGunPayload: the shell of a tank's gun, a launched shell with the tank gun's definition
// that steps itself out of the tank that fired it when it starts inside the hull. The payload
// manager pools eight.
#pragma once

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_TankGunPayload;

class TankGunPayload : public MissilePayload
{
public:
    uint32_t GetSourceEquip() override;
    // The missile's contact; then a shell not yet armed that has not moved this frame and
    // touches its launcher is put at the first point along its flight clear of it. True always.
    bool OnCollide(PhysicsEntity* other, int32_t side) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TankGunPayload(HuxClass* record = GetStaticClass());
    ~TankGunPayload() override;

private:
    void StepOutOfLauncher();
};
