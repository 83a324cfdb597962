// BazookaPiePayload: a bazooka shell with its own definition whose explosion also releases the
// chained payloads of that definition. The payload manager pools one.
#pragma once

#include "Skurls/Payload/BazookaPayload.h"

extern const CLSID CLSID_BazookaPiePayload;

class BazookaPiePayload : public BazookaPayload
{
public:
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BazookaPiePayload(HuxClass* record = GetStaticClass());
    ~BazookaPiePayload() override;
};
