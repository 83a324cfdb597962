// MegaBunkerBusterPayload: the bunker buster crafted from it, boring and bursting by the same
// rules under its own definition. The payload manager pools one.
#pragma once

#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"

extern const CLSID CLSID_MegaBunkerBusterPayload;

class MegaBunkerBusterPayload : public BunkerBusterPayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MegaBunkerBusterPayload(HuxClass* record = GetStaticClass());
    ~MegaBunkerBusterPayload() override;
};
