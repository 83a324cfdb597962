// StaticDubstepGun: the dubstep gun emplacement. It is no vehicle type and the pool never makes
// it; a level places it. While its firing bit is set its firing animation loops on its own
// channel, and channel 1 keeps the aim pose.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/StaticGun.h"

extern const CLSID CLSID_StaticDubstepGun;

class StaticDubstepGun : public StaticGun
{
public:
    static constexpr uint32_t kMask = 19;
    static constexpr uint32_t kLoopChannel = 2;
    void UpdateFiringAnimation() override;
    void CreateParts() override { CreateStaticPart(kMask); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticDubstepGun(HuxClass* record = GetStaticClass()) : StaticGun(record != nullptr ? record : GetStaticClass()) {}
    ~StaticDubstepGun() override = default;
};
