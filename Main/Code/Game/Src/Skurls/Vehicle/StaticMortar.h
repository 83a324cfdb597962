// StaticMortar: the mortar emplacement: a static gun with nothing of its own beyond its part's mask.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/StaticGun.h"

class StaticMortar : public StaticGun
{
public:
    static constexpr uint32_t kMask = 16;
    void CreateParts() override { CreateStaticPart(kMask); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticMortar(HuxClass* record = GetStaticClass()) : StaticGun(record != nullptr ? record : GetStaticClass()) {}
    ~StaticMortar() override = default;
};
