// BarrelPayload: the oil drum placed on the land. One point of health: any damage destroys it,
// and it then explodes after its delay where the blast reached it, drawing the camera while it
// waits, and leaves its chained payloads (the burning oil) there. Barrels set each other off in
// a chain, one delay apart; with "IgnoreExplosionDelay" a blast from anything else sets it off at
// once. Nothing bumps it along and blasts do not push it; below the water line it sinks. The
// payload manager pools 16; its own state is the 12-byte block saved in front of the payload's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"

extern const CLSID CLSID_BarrelPayload;

class BarrelPayload : public BasePayload
{
public:
    // Land, creatures of every state, mine, crate, sentry gun, ocean, vehicle, static gun, 22, stinger.
    static constexpr uint32_t kCollideGroups = 0xCC83BE;
    static constexpr uint32_t kOceanOnly = 0x8000;

    struct Block
    {
        float explodeDelay;
        uint32_t aboutToExplodeInterest;
        uint8_t ignoreExplosionDelay;
        uint8_t reserved9[3];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    XString GetDebugName() override;
    void ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex) override;
    float GetExplosionDelay() override;
    void Explode(const XVector2f& at) override;
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    void ApplyExplosion(const ExplosionDesc& description) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    const Block& GetBarrelBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BarrelPayload(HuxClass* record = GetStaticClass());
    ~BarrelPayload() override;

private:
    // At health 0: the camera is drawn to a barrel above the water, and the explosion waits.
    void AnnounceAndSchedule();
    // At health 0 with the delay ignored: the barrel goes off where it is, now.
    void ExplodeNow();
    bool IsBelowWater();

    Block m_block;
};

static_assert(sizeof(BarrelPayload::Block) == 12, "the barrel block is 12 bytes");
static_assert(offsetof(BarrelPayload::Block, ignoreExplosionDelay) == 8, "the delay flag");
