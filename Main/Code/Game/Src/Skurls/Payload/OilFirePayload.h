// OilFirePayload: a flame configured by the "OilFire" equipment; a burst oil drum spills them; they burn in the barrel flames' group. The payload
// manager pools 64.
#pragma once

#include "Skurls/Payload/FirePayload.h"

extern const CLSID CLSID_OilFirePayload;

class OilFirePayload : public FirePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit OilFirePayload(HuxClass* record = GetStaticClass());
    ~OilFirePayload() override;
};
