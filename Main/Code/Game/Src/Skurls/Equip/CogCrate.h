// CogCrate: the crate of the crafting ingredients. Scripts and land objects fill it with more
// contents after it is spawned; the collection itself hands nothing over.
#pragma once

#include "Skurls/Equip/BaseCrate.h"

extern const CLSID CLSID_CogCrate;

class CogCrate : public BaseCrate
{
public:
    // The content weighs 100 in the crate's own list and comes exactly quantity times.
    void AddContent(uint32_t contentIndex, uint32_t quantity) override;
    void Collect(Skurl* collector) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CogCrate(HuxClass* record = GetStaticClass());
    ~CogCrate() override = default;
};
