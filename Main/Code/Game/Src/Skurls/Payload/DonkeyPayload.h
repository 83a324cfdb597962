// DonkeyPayload: the donkey the donkey strike drops, a missile that falls and bounces with the
// bounce explosions of its definition, restarts its "Go" animation at every contact and is only
// removed far below the world's bottom edge. Lying still on something, it ends in its own blast.
// The payload manager pools one.
#pragma once

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_DonkeyPayload;

class DonkeyPayload : public MissilePayload
{
public:
    // How far below the world's bottom edge (landscape y) the donkey leaves play.
    static constexpr float kSeaBottomDepth = 1000.0f;

    void Initialise() override;
    float Update(float gameTime) override;
    void Kill() override;
    // At least 1000 minus the bottom of the world bounds, in place of the water line.
    bool IsUnderWater(float landscapeY) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // At rest on the land or a body: the physics step has put it to sleep with something beneath.
    bool IsLyingStill();

    explicit DonkeyPayload(HuxClass* record = GetStaticClass());
    ~DonkeyPayload() override;
};
