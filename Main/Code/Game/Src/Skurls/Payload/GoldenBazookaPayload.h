// GoldenBazookaPayload: the golden reward's shell, a bazooka shell with its own definition;
// its explosion releases no chained payloads. The payload manager pools eight.
#pragma once

#include "Skurls/Payload/BazookaPayload.h"

extern const CLSID CLSID_GoldenBazookaPayload;

class GoldenBazookaPayload : public BazookaPayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GoldenBazookaPayload(HuxClass* record = GetStaticClass());
    ~GoldenBazookaPayload() override;
};
