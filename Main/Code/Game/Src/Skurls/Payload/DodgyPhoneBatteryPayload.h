// DodgyPhoneBatteryPayload: a battery thrown on a fuse like any missile that shocks instead of
// bursting. When the fuse runs out a chain of lightning jumps, one link a frame, to the nearest
// target in range of the last, up to a limit; the links light up one a shock delay, and one delay
// after the last every linked target takes the damage of its place in the chain and the battery
// dies. With nothing in range it fizzles. The payload manager pools one. Its state is a 400-byte
// block in front of the missile's; the link meshes are made once at initialisation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/MissilePayload.h"
#include "Skurls/Render/PostProcessEffectDesc.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_DodgyPhoneBatteryPayload;

class DodgyPhoneBatteryPayload : public MissilePayload
{
public:
    static constexpr uint32_t kMaxLinks = 20;
    static constexpr uint32_t kEffects = 5;
    // Creatures, mines, crates, sentry guns, magnets, oil drums, vehicles, static guns, group 22.
    static constexpr uint32_t kTargetGroups = 0x4C47BC;
    static constexpr uint32_t kExtraGroups = 0xC433E;
    static constexpr int32_t kPose_Electrocuted = 18;
    static constexpr float kFarAway = 10000.0f;
    // The shocked mesh's animation runs this much faster than the lightning's.
    static constexpr float kShockedTimeScale = 1.385f;

    struct Block
    {
        uint8_t shocking;
        uint8_t reserved1;
        uint8_t searchFinished;
        uint8_t reserved3;
        float chainPoint[2];
        float shockRange;
        uint32_t linkLimit;
        uint32_t targetGroups;
        uint32_t linksFound;
        float linkDamage[kMaxLinks];
        int32_t linkEntity[kMaxLinks];
        float shockDelay;
        float nextEventTime;
        int32_t linksRevealed;
        float linkAnimationTime[kMaxLinks];
        uint8_t linkVisible[kMaxLinks];
        int32_t lightningGoAnimation;
        float lightningGoLength;
        int32_t shockedGoAnimation;
        int32_t linkCreature[kMaxLinks];
        float effectRepeatPeriod;
        float effectRepeatTimer;
    };

    // Searches the next link from the chain point; true when one was found (the caller counts it).
    virtual bool FindNextShockTarget();

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded block is outside input: the link counts index 20-entry arrays.
    void PostSnapshotLoad() override;
    void Kill() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    // The fuse has run out: the chain starts; the battery does not burst.
    void ResetFuse() override;

    // A link's damage as whole points: towards 0, NaN 0, held to the 32-bit range.
    static int32_t WholeDamage(float damage);

    const Block& GetShockBlock() const { return m_block; }
    Block& ShockBlock() { return m_block; }
    BaseMesh* GetLightningMesh(uint32_t link) const { return link < kMaxLinks ? m_lightning[link].Get() : nullptr; }
    BaseMesh* GetShockedMesh(uint32_t link) const { return link < kMaxLinks ? m_shocked[link].Get() : nullptr; }
    BaseSound* GetShockSound() const { return m_shockSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit DodgyPhoneBatteryPayload(HuxClass* record = GetStaticClass());
    ~DodgyPhoneBatteryPayload() override;

private:
    void ReadDefinition();
    // The names, screen effects and rumble kept outside the block, read again after a load.
    void ReadPresentation();
    void SetUpLinkMeshes();
    void ClearLinks();
    // The link's entity while it is still in the physics, else null.
    PhysicsEntity* LinkedEntity(uint32_t link) const;
    // Builds the chain one link a frame; false once it is built (or none was found).
    bool BuildChain();
    void PlayScreenEffects();
    // Lays the lightning from the battery to each revealed link (one more than shown so far).
    void DrawLinks();
    void RevealNextLink();
    void DealDamage();
    void SmallExplosion(const XVector2f& world);
    void Rumble();
    void Pose(uint32_t link, int32_t state);

    Block m_block;
    PostProcessEffectDesc m_effects[kEffects];
    HuxPtr<BaseMesh> m_lightning[kMaxLinks];
    HuxPtr<BaseMesh> m_shocked[kMaxLinks];
    HuxPtr<BaseSound> m_shockSound;
    XString m_lightningMesh;
    XString m_shockedMesh;
    XString m_shockSoundName;
    XString m_chainSound;
    XString m_endSound;
    XString m_endEffect;
    uint32_t m_rumbleSmall = 0;
    uint32_t m_rumbleLarge = 0;
    float m_rumbleDuration = 0.0f;
    float m_rumbleDropoffStart = 0.0f;
    float m_rumbleDropoffEnd = 0.0f;
};

static_assert(sizeof(DodgyPhoneBatteryPayload::Block) == 400, "the battery block is 400 bytes");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, chainPoint) == 4, "chain point");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linksFound) == 24, "links found");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linkDamage) == 28, "link damage");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linkEntity) == 108, "link entity");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, shockDelay) == 188, "shock delay");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linksRevealed) == 196, "links revealed");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linkAnimationTime) == 200, "link animation time");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linkVisible) == 280, "link visible");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, lightningGoAnimation) == 300, "lightning go animation");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, linkCreature) == 312, "link creature");
static_assert(offsetof(DodgyPhoneBatteryPayload::Block, effectRepeatTimer) == 396, "effect repeat timer");
