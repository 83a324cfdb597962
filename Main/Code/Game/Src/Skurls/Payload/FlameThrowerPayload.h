// FlameThrowerPayload: a flame configured by the "FlameThrower" equipment; the creature's flame thrower pours them. The payload
// manager pools 64.
#pragma once

#include "Skurls/Payload/FirePayload.h"

extern const CLSID CLSID_FlameThrowerPayload;

class FlameThrowerPayload : public FirePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FlameThrowerPayload(HuxClass* record = GetStaticClass());
    ~FlameThrowerPayload() override;
};
