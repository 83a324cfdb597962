// ElectromagnetPayload: a placed magnet that, while on, pulls magnetic bodies towards itself or
// pushes them away with an inverse-square force inside its ring of ranges; the physics' magnet
// step asks it for that force. It switches off after its turns (never when permanent), stays on
// the land inert, smokes when badly damaged, explodes at health 0 and is removed under water.
// It never holds the turn. The payload manager pools 8, not recycled; its own state is the
// 36-byte block (its effect handles included) saved in front of the payload's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/Objects/ObjectDebugLines.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_ElectromagnetPayload;

class ElectromagnetPayload : public BasePayload
{
public:
    static constexpr uint8_t kFlag_Sinking = 0x01;
    static constexpr uint8_t kFlag_Smoking = 0x02;
    static constexpr uint8_t kFlag_On = 0x04;
    static constexpr uint32_t kNeverExpires = 0xFFFFFFFFu;
    // Land, creatures of every state, mine, crate, sentry gun, oil drum, ocean, vehicle, static
    // gun, stinger.
    static constexpr uint32_t kCollideGroups = 0x8CC3BE;
    static constexpr uint32_t kOceanOnly = 0x8000;

    struct Block
    {
        float spawnPosition[2];
        float spawnDirection[2];
        uint8_t flags;
        uint8_t attract;
        uint8_t reserved18[2];
        uint32_t expiryTurn;
        int32_t smokeEffect;
        int32_t attractEffect;
        int32_t repelEffect;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    // With "LandscapeObjectDebug" on, its field's rings drawn on the debug pass.
    float RenderUpdate(float renderTime) override;
    void RestartEffects() override {}
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    void AddPendingDamage(int32_t amount, uint32_t slot) override;
    float GetExplosionDelay() override { return m_explodeDelay; }
    bool IsExplosionSuppressed() override { return (m_block.flags & kFlag_Sinking) != 0; }
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    void StopParticleEffect(int32_t* handle) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    void OnNextTurn() override;
    void OnRoundEnd() override;
    void ApplyMagnetForce(const XVector2f& worldPosition, XVector2f* force) override;
    float GetEffectRadius() override { return m_maxRange; }
    // 1 attracting, 0 repelling, whatever other byte a loaded block holds: the force reads any
    // non-zero byte as attracting.
    uint32_t GetMagnetMode() override { return m_block.attract != 0 ? 1u : 0u; }
    XString GetMeshName() override;

    static constexpr const char* kDebugPass = ObjectDebugLines::kPass;
    static constexpr int32_t kDebugSegments = ObjectDebugLines::kRingSegments;

    const Block& GetMagnetBlock() const { return m_block; }
    bool IsOn() const { return (m_block.flags & kFlag_On) != 0; }
    BaseSound* GetAttractSound() const { return m_attractSound.Get(); }
    BaseSound* GetRepelSound() const { return m_repelSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit ElectromagnetPayload(HuxClass* record = GetStaticClass());
    ~ElectromagnetPayload() override;

private:
    void StopEffects();
    void StopFieldSounds(uint32_t mode);
    void DrawDebugRing(float radius, const float* colour);
    BaseSound* PolaritySound() const;
    // Started where the magnet stands and attached to it; the handle, or -1.
    int32_t StartAttachedEffect(const char* name);

    Block m_block;
    HuxPtr<BaseSound> m_attractSound;
    HuxPtr<BaseSound> m_repelSound;
    // Definition values.
    uint32_t m_maxHealth = 0;
    float m_explodeDelay = 0.0f;
    float m_mass = 0.0f;
    float m_bounce = 0.0f;
    float m_bounceFriction = 0.0f;
    float m_airFriction = 0.0f;
    float m_windResponse = 0.0f;
    float m_maxRange = 0.0f;
    float m_forceAtMaxRange = 0.0f;
    float m_minRange = 0.0f;
    float m_forceAtMinRange = 0.0f;
    float m_tolerance = 0.0f;
    float m_attractColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_repelColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_damageHealthFactor = 0.0f;
    XString m_damageParticle;
    XString m_attractParticle;
    XString m_repelParticle;
    uint32_t m_turnLifeSpan = 0;
    XString m_attractSoundName;
    XString m_repelSoundName;
    XString m_attractMesh;
    bool m_debug = false;
};

static_assert(sizeof(ElectromagnetPayload::Block) == 36, "the magnet block is 36 bytes");
static_assert(offsetof(ElectromagnetPayload::Block, flags) == 16, "flags");
static_assert(offsetof(ElectromagnetPayload::Block, expiryTurn) == 20, "expiry turn");
static_assert(offsetof(ElectromagnetPayload::Block, smokeEffect) == 24, "effect handles");
