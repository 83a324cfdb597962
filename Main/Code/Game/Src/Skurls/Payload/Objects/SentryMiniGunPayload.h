// SentryMiniGunPayload: a sentry gun of its own class record and nothing else; no pool is made
// of it.
#pragma once

#include "Skurls/Payload/Objects/SentryGunPayload.h"

extern const CLSID CLSID_SentryMiniGunPayload;

class SentryMiniGunPayload : public SentryGunPayload
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SentryMiniGunPayload(HuxClass* record = GetStaticClass());
    ~SentryMiniGunPayload() override;
};
