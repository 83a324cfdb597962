// BunkerBusterPayload: a missile dropped from the sky that does not stop at soft land. Each land
// contact counts as a bounce whose explosion gouges the tunnel while the buster bores on at its
// bore velocity; it bursts when it has bored its distance, when a target comes within its gouge
// radius, on a detonating contact or at once on land that cannot be destroyed, and stops burrowing
// (flying on) when nothing solid lies ahead. Its state is a 344-byte block in front of the
// missile's; the mega bunker buster is the same with its own definition.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_BunkerBusterPayload;

class BunkerBusterPayload : public MissilePayload
{
public:
    // The collision mask named "BunkerBuster".
    static constexpr uint32_t kMask_BunkerBuster = 33;
    // Mesh rotation and velocity both leave the missile's orientation alone.
    static constexpr uint32_t kOrient_OwnRotation = 3;
    // What sets it off: every creature group, mines, crates, sentry guns, magnets, oil drums,
    // vehicles, static guns, 22 and stingers; never the land.
    static constexpr uint32_t kDetonateGroups = 0xCC47FC;
    // A contact on any of the four sides is a bounce.
    static constexpr uint32_t kAllSides = 0x1E;
    // Steps of one unit from the buster toward a target it bursts for.
    static constexpr uint32_t kMaxProximitySteps = 100;
    static constexpr const char* kFireSound = "Skurls/Weapons/BunkerBusterFire";

    struct Block
    {
        uint8_t burrowing;
        uint8_t digStarted;
        uint8_t reserved2[2];
        float boreDistLimit;
        float boredDistance;
        float boreSpeed;
        float digOffset[2];
        ExplosionDesc reservedExplosion;
        uint8_t reserved284[8];
        float lastCounted[2];
        float boreVelocity[2];
        int32_t digEffect;
        float gougeRadius;
        float gougeRadiusSquared;
        float shockRangeMinSquared;
        float halfMask[2];
        uint8_t fireSoundPending;
        uint8_t reserved329[3];
        float deployWorldPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    // The mesh's turn about z for a normalised landscape velocity: arccos(-x), negated upward,
    // less a quarter turn.
    static float MeshRotation(float x, float y);

    const Block& GetBunkerBlock() const { return m_block; }
    Block& BunkerBlock() { return m_block; }
    BaseSound* GetBurrowSound() const { return m_pBurrowSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BunkerBusterPayload(HuxClass* record = GetStaticClass());
    ~BunkerBusterPayload() override;

private:
    void ReadDefinition();
    // Whether the contact's land may not be bored: the match's land or a baked strip ahead.
    bool IsLandAheadIndestructible();
    // The last active target within the gouge radius bursts the buster at the stepped point.
    bool DetonateNearTarget();
    // Whether something solid lies within reach along the velocity.
    bool IsSolidAhead(const XVector2f& velocity);
    void PlayBurrowSound();
    void StopBurrowSound();
    void StartDigEffect();
    void StopDigEffect();

    Block m_block;
    HuxPtr<BaseSound> m_pBurrowSound;
    XString m_burrowSound;
    XString m_digEffect;
    float m_boreSpeed = 0.0f;
    float m_boreDist = 0.0f;
    XVector2f m_digParticleOffset = {0.0f, 0.0f};
};

static_assert(sizeof(BunkerBusterPayload::Block) == 344, "the bunker buster block is 344 bytes");
static_assert(offsetof(BunkerBusterPayload::Block, digOffset) == 16, "dig offset");
static_assert(offsetof(BunkerBusterPayload::Block, reservedExplosion) == 24, "reserved explosion");
static_assert(offsetof(BunkerBusterPayload::Block, lastCounted) == 292, "last counted position");
static_assert(offsetof(BunkerBusterPayload::Block, digEffect) == 308, "dig effect");
static_assert(offsetof(BunkerBusterPayload::Block, halfMask) == 324, "half mask");
static_assert(offsetof(BunkerBusterPayload::Block, fireSoundPending) == 332, "fire sound pending");
static_assert(offsetof(BunkerBusterPayload::Block, deployWorldPosition) == 336, "deploy world position");
