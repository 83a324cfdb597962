// The homing missile and the homing clustile: launched by the homing gadget with the chosen point
// in the spawn description, they fly as plain missiles for "HomingDelay" seconds, then for
// "HomingPeriod" seconds steer toward the point on a velocity of their own (gravity and wind no
// longer feed into it), then fly on unguided as duds. The clustile also bursts into fragments.
// Each saves a 32-byte block in front of the missile's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_HomingMissilePayload;
extern const CLSID CLSID_HomingClustilePayload;

class HomingMissilePayload : public MissilePayload
{
public:
    // What sets it off and what it meets while sinking: the ocean and the vehicles.
    static constexpr uint32_t kDetonateGroups = 0xC473E;
    static constexpr uint32_t kSinkingHomingGroups = 0x48000;
    static constexpr uint32_t kImpact_Homing = 1;

    struct Block
    {
        uint8_t velocityCaptured;
        uint8_t reserved1[3];
        // Landscape coordinates.
        float target[2];
        // Pixels a logic frame, landscape; the missile's own once captured.
        float homingVelocity[2];
        float delayLeft;
        // Counted from launch.
        float homingLeft;
        uint8_t lockSoundPlayed;
        uint8_t dud;
        uint8_t homingLook;
        uint8_t reserved31;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    int32_t EnsureTrailEffect() override;
    void StopTrailEffect() override;

    const Block& GetHomingBlock() const { return m_block; }
    Block& HomingBlock() { return m_block; }
    BaseSound* GetTrailSound() const { return m_pTrailSound.Get(); }
    float GetMaxSpeed() const { return m_maxSpeed; }
    float GetSeekFactor() const { return m_seekFactor; }
    float GetIgnoreDistance() const { return m_ignoreDistance; }
    // The steering strength at a distance from the point in a world this wide: 1 - distance /
    // width, never below a quarter.
    static float SteeringStrength(float distance, float worldWidth);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HomingMissilePayload(HuxClass* record = GetStaticClass());
    ~HomingMissilePayload() override;

private:
    void ReadTuning();
    void CountDown();
    void Home();
    void TurnDud();
    void ShowLook(bool homing);
    void PlayAtMissile(const char* key);

    Block m_block;
    HuxPtr<BaseSound> m_pTrailSound;
    float m_maxSpeed = 32.0f;
    float m_seekFactor = 1.5f;
    float m_ignoreDistance = 1.0f;
};

static_assert(sizeof(HomingMissilePayload::Block) == 32, "the homing block is 32 bytes");
static_assert(offsetof(HomingMissilePayload::Block, target) == 4, "target");
static_assert(offsetof(HomingMissilePayload::Block, delayLeft) == 20, "delay left");
static_assert(offsetof(HomingMissilePayload::Block, lockSoundPlayed) == 28, "lock sound played");

// The homing missile that bursts into fragments.
class HomingClustilePayload : public HomingMissilePayload
{
public:
    void Initialise() override;
    uint32_t GetSourceEquip() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HomingClustilePayload(HuxClass* record = GetStaticClass());
    ~HomingClustilePayload() override;
};
