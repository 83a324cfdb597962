// BaseCrate: one crate on the landscape, a pooled body of collision group 8. The crate manager
// makes a fixed pool of them by class id, puts one into play where a drop or a script wants it
// and takes it out again when a creature, a payload or a gadget collects it; a crate is in play
// while its state is not 0. Here so far the least of its life: its type and collision mask, the
// alliance that alone may take it, a placement at rest, its hand-over (which ends its play) and
// more contents handed to it after it was made (the base crate ignores them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_BaseCrate;

class Skurl;

class BaseCrate : public PhysicsEntity
{
public:
    enum CrateType : uint32_t
    {
        kCrate_None = 0,
        kCrate_Weapon = 1,
        kCrate_Utility = 2,
        kCrate_Health = 3,
        kCrate_Cog = 4,
        kCrate_Vehicle = 5,
        kCrateTypeCount = 6,
    };
    enum CrateState : int32_t
    {
        kCrateState_OutOfPlay = 0,
        kCrateState_Spawn = 1,
        kCrateState_ParachuteFall = 2,
        kCrateState_ParachuteClose = 3,
        kCrateState_TeleportIn = 4,
        kCrateState_Landing = 5,
        kCrateState_Idle = 6,
        kCrateState_Destroyed = 7,
    };
    // The groups a crate in play collides with: land, the creatures in all their groups, crates,
    // sentry guns, magnets, oil drums, the ocean, vehicles and static guns.
    static constexpr uint32_t kCollideWith = 0xCC73E;
    // The collision mask of the first crate type; the others follow it.
    static constexpr uint32_t kFirstCrateMask = 20;
    // The crate-mesh animation to start at the next animation update: Fall, Close, Land, Idle, none.
    static constexpr uint32_t kNoPendingAnimation = 5;

    // The crate's state, saved in snapshots before the physics body's; padding keeps the
    // allocation fill.
    struct CrateBlock
    {
        int32_t collectedContent;
        uint8_t vital;
        uint8_t indestructible;
        uint8_t silent;
        uint8_t reserved7;
        int32_t quantityOverride;
        int32_t state;
        float impactThreshold;
        float impactFullSpeed;
        float stateTime;
        float parachuteTarget[2];
        uint8_t dropNow;
        uint8_t impactEffectShown;
        uint8_t reserved38[2];
        int32_t currentAnimation;
        int32_t spawnAnimation;
        uint32_t pendingAnimation;
        uint32_t activityInterest;
        float lastUpdateTime;
        int32_t alliance;
        int32_t vitalEffect;
        uint8_t vitalEffectStarted;
        uint8_t reserved69[3];
    };

    // Once, from the manager after creation: the type and its mask, then dormant (hidden from the
    // physics, out of its group, paused).
    void Setup(uint32_t type);
    // Into play at the world position, at rest (a silent placement goes idle at once): only the
    // alliance (-1 any) may take it. A position the crate cannot stand in leaves it out of play.
    void Spawn(const XVector2f& worldPosition, int32_t alliance);
    // Hands the contents to the collector and leaves play.
    virtual void Collect(Skurl* collector);
    virtual void SetState(int32_t state);
    // The body's frame; a crate that has gone under water leaves play, its slot free again.
    float Update(float gameTime) override;
    virtual void AddContent(uint32_t contentIndex, uint32_t ammo) { (void)contentIndex, (void)ammo; }
    HUX_SNAPSHOT_BLOCK_SLOTS

    bool IsActive() const { return m_block.state != kCrateState_OutOfPlay; }
    int32_t GetState() const { return m_block.state; }
    uint32_t GetCrateType() const { return m_type; }
    // The content the last collection handed over, -1 none.
    int32_t GetCollectedContent() const { return m_block.collectedContent; }
    int32_t GetAllianceIndex() override { return m_block.alliance; }
    const CrateBlock& GetCrateBlock() const { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseCrate(HuxClass* record = GetStaticClass());
    ~BaseCrate() override = default;

    // The crate moved to the world position with its physics on (land and bodies collide with
    // it); false, and nothing changed but its collisions off, when it cannot stand there.
    bool ApplyPhysicsSettings(const XVector2f& worldPosition);
    // Out of play: no collisions, out of its group.
    void Leave();

private:
    CrateBlock m_block;
    // From the type's tuning, which the manager hands over again each round: not saved.
    uint32_t m_type = kCrate_None;
};

static_assert(sizeof(BaseCrate::CrateBlock) == 72, "the crate block is 72 bytes");
static_assert(offsetof(BaseCrate::CrateBlock, state) == 12 && offsetof(BaseCrate::CrateBlock, dropNow) == 36 &&
                  offsetof(BaseCrate::CrateBlock, alliance) == 60 &&
                  offsetof(BaseCrate::CrateBlock, vitalEffectStarted) == 68,
              "the crate block keeps its offsets");
