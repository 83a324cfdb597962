// HealthCrate: the crate that heals the creature collecting it (and cures its poison).
#pragma once

#include "Skurls/Equip/BaseCrate.h"

extern const CLSID CLSID_HealthCrate;

class HealthCrate : public BaseCrate
{
public:
    // The match's crate health value, or the quantity override when above 0; a creature at the
    // sentinel health of 1000 is not healed.
    void Collect(Skurl* collector) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HealthCrate(HuxClass* record = GetStaticClass());
    ~HealthCrate() override = default;
};
