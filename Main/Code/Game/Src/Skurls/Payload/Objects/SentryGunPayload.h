// SentryGunPayload: a placed gun that sweeps its barrel to and fro, turns onto the enemy creature
// (or payload) that moves within its range and cone of sight needing the smallest turn, and fires
// a burst of hitscan bullets at it, in any team's turn. It is reloaded when the turn passes to
// the next team. It never holds up the turn: its activity record only raises the camera
// interest. Its state is the 128-byte block saved in front of the payload's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/TracerSet.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_SentryGunPayload;

class SentryGunPayload : public BasePayload
{
public:
    enum State : uint32_t
    {
        kState_Booting = 0,
        kState_Scanning = 1,
        kState_Acquiring = 2,
        kState_Searching = 3,
        kState_Firing = 4,
        kState_Disabled = 5,
        kState_Empty = 6,
        kStateCount = 7,
    };

    static constexpr uint8_t kFlag_Triggered = 0x01;
    static constexpr uint8_t kFlag_Reserved = 0x02;
    static constexpr uint8_t kFlag_SmokeStarted = 0x04;
    // Land, creature, crate, electromagnet, oil drum, ocean, vehicle, static gun.
    static constexpr uint32_t kCollideGroups = 0xCC506;
    static constexpr uint32_t kOceanOnly = 0x8000;
    // What a bullet can hit: creatures, mine, crate, magnet, drum, ocean, vehicle, static gun,
    // group 22, stinger.
    static constexpr uint32_t kBulletGroups = 0xCCC5BC;
    // What hides a target from the gun: crate, electromagnet, oil drum.
    static constexpr uint32_t kCoverGroups = 0x4500;
    // What stands in a computer player's line of fire.
    static constexpr uint32_t kLineOfFireGroups = 0xC457C;
    static constexpr float kLineOfFireRangeSquared = 562500.0f;
    static constexpr int32_t kPayloadTargetGroup = 22;

    struct Block
    {
        float reservedA[2];
        float reservedB[2];
        uint8_t flags;
        uint8_t pad17[3];
        uint32_t state;
        float stateTimer;
        float currentAngle;
        float targetAngle;
        float aim[2];
        float debugRadius;
        uint8_t initialised;
        uint8_t pad49[3];
        float aimAnimationTime;
        float turnSpeed;
        int32_t bodyAnimation;
        int32_t team;
        uint32_t bulletsLeft;
        uint32_t reserved72;
        uint32_t rayTraces;
        uint32_t scanCursor;
        float bestAngle;
        int32_t targetCreature;
        float shotTimer;
        int32_t smokeEffect;
        int32_t shellEffect;
        float scanMin;
        float scanMax;
        int32_t scanDirection;
        float footAngle;
        uint32_t emptyClicks;
        int32_t targetPayload;
    };

    // ---- task, entity and body operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void Pause() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded block from a replay or a peer: an aim that is no unit vector would send the next
    // bullet's ray that many times its range, so it is taken again from the current angle; a
    // shot timer that is no number would never reach 0 and is taken as run out.
    void PostSnapshotLoad() override;
    void Kill() override;
    void AddPendingDamage(int32_t amount, uint32_t slot) override;
    float GetExplosionDelay() override { return m_explodeDelay; }
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    void StopParticleEffect(int32_t* handle) override;

    // ---- payload operations ----
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    void Trigger() override { m_block.flags |= kFlag_Triggered; }
    void OnNextTurn() override { m_block.bulletsLeft = m_numBullets; }
    void OnRoundEnd() override;
    void Mirror() override;
    float GetTriggerRadius() override { return m_armedRadius; }

    // ---- the gun's own operations ----
    virtual void UpdateAnimations();
    virtual void UpdateAimAnimation();
    virtual void UpdateAlertAnimation();
    virtual void UpdateBodyAnimation();
    // Entry actions of the state, then (but for Firing) the common exit; even for the same state.
    virtual void SetState(uint32_t state, float frameTime);
    virtual void DrawDebug();
    virtual void UpdateInterest();

    // For the computer players: whether this live gun could hit the point (no cone test).
    bool CouldHit(const XVector2f& point, int32_t alliance, int32_t physicsIndex);
    // For the computer players, no gun needed: whether a bullet from the gun point would reach
    // the creature at the target point.
    static bool HasLineOfFire(int32_t creature, const XVector2f& target, const XVector2f& gun);

    const Block& GetSentryBlock() const { return m_block; }
    uint32_t GetState() const { return m_block.state; }
    bool IsTriggered() const { return (m_block.flags & kFlag_Triggered) != 0; }
    const TracerSet& GetTracers() const { return m_tracers; }
    // The barrel's pivot: the previous world position raised by the bullet offset's height.
    XVector2f GetPivot();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SentryGunPayload(HuxClass* record = GetStaticClass());
    ~SentryGunPayload() override;

private:
    enum Sound : uint32_t
    {
        kSound_TrackingLoop,
        kSound_StartFiring,
        kSound_ServoLoop,
        kSound_StopFiring,
        kSound_ServoRelease,
        kSound_Fire,
        kSound_FireEmpty,
        kSound_GunImpact,
        kSound_ImpactLandscape,
        kSound_ImpactVehicle,
        kSound_ImpactWater,
        kSoundCount,
    };

    void ReadDefinition();
    void ScanForTargets();
    bool CheckCreature(uint32_t index, bool needsMovement);
    bool CheckPayload(PhysicsEntity* entity, bool needsMovement);
    bool IsVisible(const XVector2f& point);
    bool RecheckTarget();
    void ClearTargets();
    void CentreScan();
    void UpdateTargetAngle();
    void FireBullet();
    void StartShellEffect();
    void StartDamageSmoke();
    void ComputeFootAngle();
    void UpdateTrackingSound(bool on);
    int32_t GetAlliance() const;
    void PlaySound(uint32_t sound);
    void StopSound(uint32_t sound, uint32_t mode);
    void StopAllSounds();
    void DropActivityRecord();
    XVector2f AimPoint(const XVector2f& pivot, float length) const;

    Block m_block;
    TracerSet m_tracers;
    HuxPtr<BaseSound> m_sounds[kSoundCount];
    bool m_footAngleChanged = false;
    bool m_debug = false;
    // Animation indices, -1 absent.
    int32_t m_animActivate = -1;
    int32_t m_animIdle = -1;
    int32_t m_animAim = -1;
    int32_t m_animFiring = -1;
    int32_t m_animAlert = -1;
    int32_t m_animFoot = -1;
    // Definition values.
    uint32_t m_maxHealth = 0;
    float m_explodeDelay = 0.0f;
    float m_mass = 0.0f;
    float m_bounceLevel = 0.0f;
    float m_bounceFriction = 0.0f;
    float m_launchForce = 0.0f;
    float m_airFriction = 0.0f;
    float m_windResponse = 0.0f;
    float m_armedRadius = 0.0f;
    float m_cone = 0.0f;
    float m_bootTime = 0.0f;
    float m_lostTargetResetTime = 0.0f;
    float m_scanSpeed = 0.0f;
    float m_targetLockSpeed = 0.0f;
    float m_damageHealthFactor = 0.0f;
    XString m_damageParticle;
    uint32_t m_numBullets = 0;
    float m_delayBetweenBullets = 0.0f;
    float m_scatterAngle = 0.0f;
    XString m_shellEffectName;
    uint32_t m_maxRayTraces = 0;
    float m_degreesOfFire = 0.0f;
    XVector2f m_bulletOffset = {0.0f, 0.0f};
    float m_tracerOriginDistance = 0.0f;
    const HuxScript::Datum* m_bulletExplosion = nullptr;
    float m_vehiclePushScalar = 0.0f;
    uint32_t m_numEmptyShots = 0;
    XString m_animNames[5];
};

static_assert(sizeof(SentryGunPayload::Block) == 128, "the sentry gun block is 128 bytes");
static_assert(offsetof(SentryGunPayload::Block, state) == 20, "state");
static_assert(offsetof(SentryGunPayload::Block, initialised) == 48, "initialised flag");
static_assert(offsetof(SentryGunPayload::Block, team) == 64, "team");
static_assert(offsetof(SentryGunPayload::Block, rayTraces) == 76, "ray traces");
static_assert(offsetof(SentryGunPayload::Block, smokeEffect) == 96, "damage-smoke handle");
static_assert(offsetof(SentryGunPayload::Block, targetPayload) == 124, "target payload");
