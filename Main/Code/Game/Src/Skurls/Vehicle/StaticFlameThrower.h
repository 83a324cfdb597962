// StaticFlameThrower: the flame thrower emplacement. Its flame effects are mirrored with the
// gun: facing left, an effect's angle is turned the other way.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/StaticGun.h"

class StaticFlameThrower : public StaticGun
{
public:
    static constexpr uint32_t kMask = 17;
    void CreateParts() override { CreateStaticPart(kMask); }
    void PlayEffect(const ParticleSlot& slot, int32_t* id, float rotation) override
    {
        StaticGun::PlayEffect(slot, id, GetFacing() == 0 ? -rotation : rotation);
    }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticFlameThrower(HuxClass* record = GetStaticClass()) : StaticGun(record != nullptr ? record : GetStaticClass()) {}
    ~StaticFlameThrower() override = default;
};
