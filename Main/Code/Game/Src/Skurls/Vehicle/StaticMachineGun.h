// StaticMachineGun: the machine gun emplacement: a static gun with nothing of its own beyond its part's mask.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/StaticGun.h"

class StaticMachineGun : public StaticGun
{
public:
    static constexpr uint32_t kMask = 15;
    void CreateParts() override { CreateStaticPart(kMask); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticMachineGun(HuxClass* record = GetStaticClass()) : StaticGun(record != nullptr ? record : GetStaticClass()) {}
    ~StaticMachineGun() override = default;
};
