// W1RocketFirePayload: a flame configured by the "W1RocketFire" equipment; a fire rocket's burst scatters them. The payload
// manager pools 64.
#pragma once

#include "Skurls/Payload/FirePayload.h"

extern const CLSID CLSID_W1RocketFirePayload;

class W1RocketFirePayload : public FirePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit W1RocketFirePayload(HuxClass* record = GetStaticClass());
    ~W1RocketFirePayload() override;
};
