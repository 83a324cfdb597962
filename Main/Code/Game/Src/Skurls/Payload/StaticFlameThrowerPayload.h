// StaticFlameThrowerPayload: a flame configured by the "StaticFlameThrower" equipment; the static flame thrower pours them. The payload
// manager pools 64.
#pragma once

#include "Skurls/Payload/FirePayload.h"

extern const CLSID CLSID_StaticFlameThrowerPayload;

class StaticFlameThrowerPayload : public FirePayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StaticFlameThrowerPayload(HuxClass* record = GetStaticClass());
    ~StaticFlameThrowerPayload() override;
};
