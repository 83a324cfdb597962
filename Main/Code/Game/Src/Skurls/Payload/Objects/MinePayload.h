// MinePayload: a placed payload that lies still until a creature of any team or a manned vehicle
// comes within its arm radius, then runs the match's mine fuse, ticks and explodes. A dud with
// something still near it when the fuse ends fizzles and stays on the land, inert; a mine that
// sinks is quietly removed. While it falls, slides, is pushed or ticks it holds a busy activity
// record, so the turn waits for it. The payload manager pools 16; its own state is the 24-byte
// block saved in front of the payload's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"

extern const CLSID CLSID_MinePayload;

class MinePayload : public BasePayload
{
public:
    // Flag bits (bit 2 is kept free).
    static constexpr uint8_t kFlag_Live = 0x01;
    static constexpr uint8_t kFlag_Sinking = 0x02;
    static constexpr uint8_t kFlag_Dud = 0x08;
    static constexpr uint8_t kFlag_Armed = 0x10;
    static constexpr uint8_t kFlag_Fuse = 0x20;
    static constexpr uint8_t kFlag_LandImpactSound = 0x40;
    static constexpr uint8_t kFlag_VehicleImpactSound = 0x80;
    // Creatures of every state, vehicles, static guns and group 22.
    static constexpr uint32_t kTriggerGroups = 0x4C003C;
    // Land, creature, crate, electromagnet, oil drum, ocean, vehicle, static gun.
    static constexpr uint32_t kCollideGroups = 0xCC506;
    static constexpr uint32_t kOceanOnly = 0x8000;
    static constexpr float kMovingSpeed = 10.0f;
    static constexpr float kTickSeconds = 0.25f;
    static constexpr uint32_t kInterest_Unset = 13;

    struct Block
    {
        uint8_t flags;
        uint8_t dudEffectPlayed;
        uint8_t reserved2[2];
        float armTimer;
        float fuseTimer;
        float nextTickTime;
        uint32_t interest;
        float impactParameter;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Explode(const XVector2f& at) override;
    bool IsExplosionSuppressed() override;
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    void ApplyExplosion(const ExplosionDesc& description) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    uint32_t GetTriggerGroups() override { return m_triggerGroups; }
    float GetTriggerRadius() override { return m_armRadius; }

    const Block& GetMineBlock() const { return m_block; }
    bool IsArmed() const { return (m_block.flags & kFlag_Armed) != 0; }
    bool IsFuseRunning() const { return (m_block.flags & kFlag_Fuse) != 0; }
    bool IsDud() const { return (m_block.flags & kFlag_Dud) != 0; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MinePayload(HuxClass* record = GetStaticClass());
    ~MinePayload() override;

    uint32_t m_triggerGroups = kTriggerGroups;
    // Only vehicles set a tank mine off: creatures walking, jumping or roping into it are let be.
    bool m_ignoresCreatures = false;

private:
    void Arm();
    // Sets the mine off: the fuse starts now.
    void SetOff(float gameTime);
    void Fizzle();
    void PlayImpactSounds();
    void UpdateSpin(bool moving, float vx);
    void UpdateActivity(bool alive, bool sinking, bool moving);
    void SetMeshAnimation(const char* name);

    Block m_block;
    // Definition values.
    float m_armRadius = 0.0f;
    float m_dudRadius = 0.0f;
    float m_spinSpeed = 0.0f;
    float m_uprightSpeed = 0.0f;
    float m_armDelay = 0.0f;
    XString m_tickSound;
    XString m_dudSound;
    XString m_impactLandSound;
    XString m_impactVehicleSound;
    XString m_triggerSound;
    XString m_fuseAnim;
    XString m_dudParticle;
    uint32_t m_tickingInterest = 2;
    uint32_t m_movingInterest = 2;
    uint32_t m_aboutToExplodeInterest = 2;
};

static_assert(sizeof(MinePayload::Block) == 24, "the mine block is 24 bytes");
static_assert(offsetof(MinePayload::Block, armTimer) == 4, "arm timer");
static_assert(offsetof(MinePayload::Block, interest) == 16, "interest");
static_assert(offsetof(MinePayload::Block, impactParameter) == 20, "impact parameter");
