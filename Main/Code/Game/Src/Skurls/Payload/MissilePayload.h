// MissilePayload: the base of every payload that is launched or thrown and then flies under
// physics (shells, grenades, fragments, bombs, animals). It turns its definition into physics
// tuning, runs the fuse with its delay and absolute timers, counts bounces, detonates on contact
// with chosen collision groups once clear of its launcher, keeps the mesh along the flight, plays
// impact and splash sounds, sinks or resurfaces in water and can set off a bounce explosion with
// chained payloads. Subclass constructors set the class constants; its saved state is a 364-byte
// block in front of the payload base's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"

extern const CLSID CLSID_MissilePayload;

class MissilePayload : public BasePayload
{
public:
    // Flags byte of the block.
    static constexpr uint8_t kFlag_Sinking = 0x01;
    static constexpr uint8_t kFlag_FuseExpired = 0x02;
    static constexpr uint8_t kFlag_IgnoreResting = 0x04;
    static constexpr uint8_t kFlag_Armed = 0x08;
    static constexpr uint8_t kFlag_VehicleImpactSound = 0x10;
    static constexpr uint8_t kFlag_LandImpactSound = 0x20;
    // Impact mode of a payload that counts bounces.
    static constexpr uint32_t kImpact_Bouncing = 2;
    // Below this speed component (pixels a frame) a missile is at rest.
    static constexpr float kRestThreshold = 1.0f / 65536.0f;
    // The collide-with groups of a sinking missile unless a subclass says otherwise: the ocean.
    static constexpr uint32_t kSinkingGroups = 0x8000;
    // Bit 3 of the contact sides: a hit while moving down.
    static constexpr uint32_t kBounceSides_Down = 8;
    // What a launched shell detonates on: the land, the creature groups but the riders, crates,
    // sentry guns, magnets, oil drums, vehicles and static guns. It bounces off the ocean.
    static constexpr uint32_t kShellDetonateGroups = 0xC473E;
    static constexpr uint32_t kShellExtraGroups = 0x8000;
    // What a thrown or dropped object bounces off: the land, the creature groups but the ropers
    // and riders, crates, sentry guns, magnets, oil drums, the ocean, vehicles and static guns.
    static constexpr uint32_t kThrownExtraGroups = 0xCC71E;
    // Orientation modes.
    static constexpr uint32_t kOrient_None = 0;
    static constexpr uint32_t kOrient_Rolling = 1;
    static constexpr uint32_t kOrient_AlongFlight = 2;

    struct Block
    {
        uint8_t flags;
        uint8_t reserved1[3];
        float fuseStart;
        float fuse;
        float delayTimer;
        float absoluteTimer;
        float drownTimer;
        uint32_t orientationMode;
        uint32_t bouncesLeft;
        float impactVelocity[2];
        float impactNormaliser;
        float impactSoundMinimum;
        float impactAirTime;
        float airTimeCountdown;
        float launchPosition[2];
        float launchVelocity[2];
        float lastBouncePosition[2];
        float bounceEpicentreOffset[2];
        ExplosionDesc bounceExplosion;
        uint8_t bounceImpactPending;
        uint8_t unlimitedBounces;
        uint8_t bounceExplosionLoaded;
        uint8_t postEffectOnBounce;
        uint32_t detonateMask;
        uint32_t sinkingMask;
        uint8_t oneOffSoundPlayed;
        // 1: a bounce of this deployment set off the chained payloads, so its explosion does too.
        // Kept in what was padding, so the block's size and offsets stay as stored files have them.
        uint8_t bounceChained;
        uint8_t reserved362[2];
    };

    // ---- the added operations, in table order ----
    virtual bool IsAtRest();
    // The fuse has run out: every timer off and detonation requested.
    virtual void ResetFuse();
    // Negative: every timer off; else the fuse, and the delay and absolute timers behind it.
    virtual void SetFuseTime(float seconds);
    virtual bool IsPersistent();
    // The activity record is busy and the missile is at rest.
    virtual bool IsSettled();
    virtual void LoadBounceExplosion();
    virtual ExplosionDesc GetBounceExplosionDesc();
    virtual XVector2f GetBounceEpicentreOffset();
    virtual XString GetBounceChainedPayloadID();
    virtual void PlayImpactSound(const char* eventName);

    // ---- task, entity, body and payload operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded block is outside input: the bounce explosion's flags and sound name are held to
    // what a description may carry before a bounce hands it to the explosion manager; a fuse, delay
    // or drown countdown that could never end counts as run out, and an impact-sound tuning value
    // that is no usable number takes its default of 1.
    void PostSnapshotLoad() override;
    void Kill() override;
    void Explode(const XVector2f& at) override;
    // True while sinking.
    bool IsExplosionSuppressed() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    // Blasts neither damage nor push a missile.
    void ApplyExplosion(const ExplosionDesc& description) override;
    void Deploy(const PayloadSpawnDesc& description) override;
    float GetFuseTime() override { return m_block.fuse; }
    // The velocity at the detonating contact.
    void GetFragmentBaseDirection(float* x, float* y) override;

    // ---- helpers for subclasses ----
    uint32_t GetCollideMask() const { return m_block.detonateMask; }
    void SetCollideMask(uint32_t mask) { m_block.detonateMask = mask; }
    void SetSinkingGroups(uint32_t mask) { m_block.sinkingMask = mask; }
    void RequestBounceImpact() { m_block.bounceImpactPending = 1; }
    uint32_t GetBouncesLeft() const { return m_block.bouncesLeft; }
    bool IsArmed() const { return (m_block.flags & kFlag_Armed) != 0; }
    uint8_t GetMissileFlags() const { return m_block.flags; }
    float GetDrownTimer() const { return m_block.drownTimer; }
    const Block& GetMissileBlock() const { return m_block; }
    uint32_t GetImpactMode() const { return m_impactMode; }
    uint32_t GetChainOnExplosion() const { return m_chainOnExplosion; }
    uint32_t GetExtraCollideGroups() const { return m_extraCollideGroups; }
    uint32_t GetOrientationMode() const { return m_block.orientationMode; }
    // Bit n set: a contact on side n counts as a bounce.
    uint32_t GetBounceSides() const { return m_bounceSides; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MissilePayload(HuxClass* record = GetStaticClass());
    ~MissilePayload() override;

    void SetImpactMode(uint32_t mode) { m_impactMode = mode; }
    void SetChainOnExplosion(uint32_t chain) { m_chainOnExplosion = chain; }
    void SetExtraCollideGroups(uint32_t groups) { m_extraCollideGroups = groups; }
    void SetOrientationMode(uint32_t mode) { m_block.orientationMode = mode; }
    // The contact sides (bit n for side n) that count as a bounce.
    void SetBounceSides(uint32_t sides) { m_bounceSides = sides; }
    // The definition's launch force, which a deployment multiplies the spawn direction by.
    float GetLaunchForce() const { return m_launchForce; }
    void SetLaunchForce(float force) { m_launchForce = force; }
    // The launched shells' constants: the missile group and box mask, the mesh along the flight,
    // bouncing, no chain, detonating on the shell groups.
    void SetUpShell();

private:
    struct Definition
    {
        float fuseTimeSecs = 0.0f;
        float fuseExpireDelaySecs = 0.0f;
        bool fuseExpireWhenResting = false;
        float absoluteFuseTime = 0.0f;
        float addFuseTimePerBullet = 0.0f;
        bool isPersistent = false;
        bool allowDrowning = false;
        bool alarmsSkurls = false;
        float splashImpact = 0.0f;
        float drownActivityTimeout = 0.0f;
        float minDetonateDist = 0.0f;
        bool ignoreResting = false;
        float seaBottomOffset = 0.0f;
        float bounceLevelX = 0.0f;
        float bounceLevelY = 0.0f;
        uint32_t bounceCount = 0;
        float bounceFriction = 0.0f;
        float mass = 0.0f;
        float airFriction = 0.0f;
        float windResponse = 0.0f;
        float gravityResponse = 0.0f;
        XString impactEffect;
        XString trailEffect;
        XString splashSound;
        float impactAirTime = 0.0f;
        bool postEffectOnBounce = false;
        XString impactSoundLandscape;
        XString impactSoundVehicle;
        float impactNormalizer = 0.0f;
        bool oneOffImpactSound = false;
        bool escapeFromOwnerPos = false;
    };

    void ReadDefinition();
    void ArmWhenClear();
    void Orient();
    void RunFuse();
    void AlarmCreatures();
    void PlayPendingImpactSounds();
    void UpdateDrowning();
    // A counted bounce: uses up a bounce and sets off the bounce explosion when one is loaded.
    void DetonateOnImpact();
    // The spawn position overlaps something that detonates the missile: it explodes there.
    void EscapeFromOwner(const PayloadSpawnDesc& description);
    void PlaySplashSound();
    bool ChainsOnExplosion() const;

    Block m_block;
    Definition m_definition;
    XString m_bounceChainedPayloadID;
    // Class constants (constructors).
    uint32_t m_impactMode = 0;
    uint32_t m_chainOnExplosion = 0;
    uint32_t m_extraCollideGroups = 0;
    uint32_t m_bounceSides = kBounceSides_Down;
    float m_launchForce = 0.0f;
};

static_assert(sizeof(MissilePayload::Block) == 364, "the missile block is 364 bytes");
static_assert(offsetof(MissilePayload::Block, orientationMode) == 24, "orientation mode");
static_assert(offsetof(MissilePayload::Block, launchPosition) == 56, "launch position");
static_assert(offsetof(MissilePayload::Block, bounceExplosion) == 88, "bounce explosion");
static_assert(offsetof(MissilePayload::Block, bounceImpactPending) == 348, "bounce impact pending");
static_assert(offsetof(MissilePayload::Block, detonateMask) == 352, "detonate mask");
static_assert(offsetof(MissilePayload::Block, oneOffSoundPlayed) == 360, "one-off sound played");
