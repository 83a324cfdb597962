// FirePayload: one flame, a missile that drifts while it flies, settles on the land and burns down
// over a random lifetime, burning small holes at growing intervals and hurting what it touches or
// what comes within its reach, one victim at a time with a pause after each. Its decisions use
// sixteen random numbers of its own, taken from its definition by its flame index, so every
// machine computes the same flames. Four kinds pool it; its saved state is a 128-byte block in
// front of the missile's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_FirePayload;

class FirePayload : public MissilePayload
{
public:
    static constexpr uint32_t kRandomNumbers = 16;
    // Flags bit 0: the next land contact burns a hole; bit 1: the land was touched this frame.
    static constexpr uint8_t kFlag_BurnPending = 0x01;
    static constexpr uint8_t kFlag_LandContact = 0x02;
    // The groups a flame damages, and those of them it also pushes.
    static constexpr uint32_t kDamageGroups = 0xCC473C;
    static constexpr uint32_t kPushGroups = 0x80403C;
    // What a flame lands on or bounces off without detonating.
    static constexpr uint32_t kFlameExtraGroups = 0x8C4206;
    // Phase until the first update.
    static constexpr int32_t kPhase_Unset = 4;

    struct Block
    {
        uint8_t flags;
        uint8_t reserved1[3];
        float randomNumbers[kRandomNumbers];
        float life;
        float lifeStep;
        float burnTimer;
        float damageTimer;
        float airTime;
        int32_t phase;
        int32_t randomIndex;
        int32_t burnAnimation;
        int32_t fallAnimation;
        int32_t reservedAnimation;
        int32_t lifetimeAnimation;
        uint8_t collided;
        uint8_t dying;
        uint8_t reserved114[2];
        int32_t hitEntity;
        float pushDirection[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // The expire sound is not in the block: a flame in play reads it again from its definition,
    // so one loaded into a world built afresh still sounds as it dies. A loaded life or life
    // step that could never bring the life to 0 burns the flame out.
    void PostSnapshotLoad() override;
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    const char* GetSinkSoundName() override;
    const char* GetSinkParticleName() override;
    bool SplashesInWater() override;
    bool IsFlame() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    // The next of the sixteen, cycling: the first call after Initialise answers entry 1.
    float NextRandom() override;

    // Entries 16 x batch .. 16 x batch + 15 of the definition's "RandomNumbers.r<n>"; an absent
    // key leaves its entry as it was.
    void LoadRandomNumbers(uint32_t batch);
    // Looks for the first victim within reach and hurts it (proximity damage).
    void BurnNearby();

    const Block& GetFireBlock() const { return m_block; }
    // The sound played where the flame dies; empty until it is deployed.
    const XString& GetExpireSound() const { return m_expireSound; }
    // The hole radius for the current life: the four burn radii by quarter.
    uint32_t GetBurnRadius() const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FirePayload(HuxClass* record = GetStaticClass());
    ~FirePayload() override;

private:
    struct Definition
    {
        float driftMin = 0.0f;
        float driftMax = 0.0f;
        float damageDelayMin = 0.0f;
        float damageDelayMax = 0.0f;
        float velocityPushScale = 0.0f;
        float burnPeriodFactor = 0.0f;
        float launchForceAddition = 0.0f;
        uint32_t burnRadius[4] = {0, 0, 0, 0};
    };

    // Adds the random drift while off the ground; answers whether it drifted.
    bool Drift();
    // Answers whether the next land contact should burn.
    bool UpdateLandBurn();
    void HitStruckEntity();
    // The victim was chosen: the pause (or, simulated, the end), then the blast.
    void Hurt(PhysicsEntity* victim, const ExplosionDesc& description);
    void BurnHole();
    void UpdateAnimation();
    // A loaded animation index the mesh does not have counts as none.
    int32_t UsableAnimation(int32_t index) const;

    Block m_block;
    Definition m_definition;
    XString m_expireSound;
};

static_assert(sizeof(FirePayload::Block) == 128, "the flame block is 128 bytes");
static_assert(offsetof(FirePayload::Block, life) == 68, "life");
static_assert(offsetof(FirePayload::Block, collided) == 112, "collided");
static_assert(offsetof(FirePayload::Block, hitEntity) == 116, "hit entity");
