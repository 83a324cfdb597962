// BasePayload: what a fired or placed payload (shells, mines, sentry guns and the rest) is to
// the rest of the game. Here so far: its kind and the radius its owners read; the payloads
// themselves come with their own code. Only subclasses are made.
#pragma once

#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"

extern const CLSID CLSID_BasePayload;

// The payload kinds the game asks the payload manager for by number.
enum PayloadKind : uint32_t
{
    kPayload_Mine = 19,
    kPayload_OilBarrel = 21,
    kPayload_SentryGun = 25,
    kPayload_Electromagnet = 29,
    kPayload_TankMine = 48,
};

class BasePayload : public PhysicsEntity
{
public:
    virtual uint32_t GetPayloadKind() = 0;
    // The payload's radius (its reach for what it does).
    virtual float GetRadius() = 0;

    static HuxClass* GetStaticClass();

protected:
    explicit BasePayload(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass()) {}
    ~BasePayload() override = default;
};
