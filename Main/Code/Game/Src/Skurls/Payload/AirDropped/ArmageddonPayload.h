// ArmageddonPayload: a meteor of the Devezoruva strike, falling from the sky by the meteor strike
// gadget. It bursts on the land, creatures and placed objects, plays its "Go" animation in flight
// and "Sink" once it starts sinking, and keeps most of its speed in the water. The payload
// manager pools ten and never recycles a live one.
#pragma once

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_ArmageddonPayload;

class ArmageddonPayload : public MissilePayload
{
public:
    // Of its speed, what a meteor keeps each step in water.
    static constexpr float kWaterDrag = 0.99f;
    // What a meteor detonates on: the shell groups without the ropers and the sentry guns.
    static constexpr uint32_t kDetonateGroups = 0xC451E;

    void Kill() override;
    void OnStartSinking() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ArmageddonPayload(HuxClass* record = GetStaticClass());
    ~ArmageddonPayload() override;
};
