// BaseCrate: one crate on the landscape, a pooled body of collision group 8. The crate manager
// makes a fixed pool of them by class id, puts one into play where a drop or a script wants it
// and takes it out again when a creature, a payload or a gadget collects it; a crate is in play
// while its state is not 0. It arrives by parachute, by teleport or placed at rest, settles,
// waits to be collected, and leaves play when collected, destroyed or drowned. What it hands
// over is drawn from its own content list, which it keeps in its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Equip/CrateContents.h"
#include "Skurls/Equip/CrateDesc.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_BaseCrate;

class BaseMesh;
class Skurl;

namespace HuxScript
{
class Datum;
}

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
    // The crate-mesh animations, and the one to start at the next animation update when none is
    // pending.
    enum Animation : uint32_t
    {
        kAnim_Fall = 0,
        kAnim_Close = 1,
        kAnim_Land = 2,
        kAnim_Idle = 3,
        kAnimCount = 4,
    };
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

    // What follows the state block in a snapshot: the content list the crate hands over, the
    // game time the parachute's close ends, and the event system's id.
    struct ContentBlock
    {
        CrateContentList::Data contents;
        float closeEnd;
        uint32_t eventId;
        // The body's own step marks it sinking first: the crate's entry into the water is its own.
        uint32_t enteredWater;
        // What the last collision left for the crate's next frame: the landing's particle, and
        // the impact sound at its loudness (0..1).
        uint8_t landingDue;
        uint8_t impactDue;
        uint8_t reserved[2];
        float impactLoudness;
    };
    struct SavedBlock
    {
        CrateBlock crate;
        ContentBlock content;
    };
    // The seconds a closing parachute takes before the crate lands.
    static constexpr float kCloseSeconds = 0.5f;

    // Once, from the manager after creation: the type's tuning and mask, then dormant (hidden
    // from the physics, out of its group, paused).
    void Setup(const CrateDesc& desc);
    // Into play: by parachute from the drop height (or from the position itself), placed at rest
    // when silent, or teleported in. Only the alliance (-1 any) may take it; a quantity override
    // of 0 or more replaces the drawn quantity. False, and the crate out of play, when it cannot
    // stand where it starts.
    virtual bool Spawn(const XVector2f& worldPosition, const CrateContentList& contents, int32_t quantityOverride,
                       bool parachute, bool silent, bool vital, bool indestructible, float heightOffset,
                       bool dropFromPosition, int32_t alliance, uint32_t eventId);
    // Hands the contents to the collector and leaves play.
    virtual void Collect(Skurl* collector);
    virtual void SetState(int32_t state);
    // What the crate releases when it bursts, let go in the simulation world (-1: its own) at
    // the game time, the crate itself left as it is: a shot trial's burst of a match crate.
    void ReleaseChainedPayloads(int32_t simulationIndex, float gameTime);
    // The state's frame: lands the parachute, settles, and drowns.
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    int32_t IsReadyToPause(float time) override;
    virtual void AddContent(uint32_t contentIndex, uint32_t ammo) { (void)contentIndex, (void)ammo; }
    void ApplyPendingDamage() override;
    float GetExplosionDelay() override { return m_desc.explodeDelay; }
    // The post-process screen effects, the meshes gone, out of play, the chained payloads, then
    // the blast.
    void Explode(const XVector2f& at) override;
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at) override;
    // A sinking crate goes under rather than exploding.
    bool IsExplosionSuppressed() override { return IsSinking(); }
    // Whatever runs into a crate exchanges no velocity with it.
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    // The landing's first particle and the impact sound, loud by the speed.
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    // Damage only: crates are never pushed; an indestructible one only settles again.
    void ApplyExplosion(const ExplosionDesc& description) override;
    void Kill() override;
    // A sync point records every change of the crate's camera interest.
    void SetActivityInterest(int32_t level) override;
    void PostSnapshotLoad() override;
    // The crate mesh's pending animation started; a Land that has played out gives way to Idle.
    virtual void UpdateAnimation(float gameTime);
    virtual void PlayAnimation(uint32_t which);
    // One of the description's six sounds at the crate (none for a silent crate or a copy).
    virtual void PlaySound(uint32_t sound);
    virtual void SetGravityResponse(float scale);
    // The "PostProcess" section of the tuning, played when the crate explodes.
    void SetPostProcess(const HuxScript::Datum* postProcess) { m_postProcess = postProcess; }
    // The falling crates close their parachutes at the next frame.
    void SetDropNow() { m_saved.crate.dropNow = 1; }
    // Whether the point (world) is within the pickup radius of where the crate was.
    bool IsWithinPickupRadius(const XVector2f& point);
    BaseMesh* GetCrateMesh() const { return m_mesh; }
    BaseMesh* GetSpawnEffectMesh() const { return m_spawnMesh; }
    // The sound made for the description's sound (CrateDesc::Sound), null where the name is empty.
    BaseSound* GetSound(uint32_t sound) const;
    // The crate mesh's index of the animation (-1 none or not loaded).
    int32_t GetAnimationIndex(uint32_t which) const { return which < kAnimCount ? m_animations[which] : -1; }
    HUX_SNAPSHOT_BLOCK_SLOTS

    bool IsActive() const { return m_saved.crate.state != kCrateState_OutOfPlay; }
    int32_t GetState() const { return m_saved.crate.state; }
    uint32_t GetCrateType() const { return m_desc.type; }
    bool IsVital() const { return m_saved.crate.vital != 0; }
    // The content the last collection handed over, -1 none.
    int32_t GetCollectedContent() const { return m_saved.crate.collectedContent; }
    int32_t GetAllianceIndex() override { return m_saved.crate.alliance; }
    const CrateBlock& GetCrateBlock() const { return m_saved.crate; }
    const ContentBlock& GetContentBlock() const { return m_saved.content; }
    const CrateDesc& GetDesc() const { return m_desc; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseCrate(HuxClass* record = GetStaticClass());
    ~BaseCrate() override = default;

    // The crate moved to the world position with its physics on (land and bodies collide with
    // it); false, and nothing changed but its collisions off, when it cannot stand there.
    bool ApplyPhysicsSettings(const XVector2f& worldPosition);
    // The same at the crate's own position.
    bool ApplyPhysicsSettings() { return ApplyPhysicsSettings(GetWorldPosition()); }
    // Out of play: no collisions, out of its group.
    void Leave();
    // The crate's camera interest given up (a sync point records it).
    void RemoveInterest();
    // Collection's end for every kind: the collect interest, then out of play.
    void FinishCollection();
    // A draw from the crate's own list.
    CrateContentList::Drawn DrawContent();
    // The steps every kind shares: out of the spawn into the fall, the parachute down, the close
    // over, the teleport's wait, and the rest after landing; each kind answers its own questions.
    virtual void UpdateState(float gameTime);
    // Close enough to the target, or no longer falling.
    virtual bool IsParachuteDown();
    virtual bool IsCloseOver(float gameTime);
    virtual float GetTeleportSeconds() const;
    virtual float GetRestSeconds() const;
    virtual bool IsAtRest();
    // What an idle crate does each frame (waits for its collector).
    virtual void UpdateIdle() {}
    // The centre of the pickup radius in world coordinates.
    virtual XVector2f GetPickupCentre();
    // The spawn-effect mesh at the world position, its "Go" started.
    void ShowSpawnEffect(const XVector2f& worldPosition);
    // The sound at the world position, once.
    void PlaySoundAt(uint32_t sound, const XVector2f& worldPosition);
    // The four animations of the crate mesh, looked up again (machine-local: the mesh may not be
    // loaded, or loaded since).
    virtual void LookUpAnimations();
    // Where the kind keeps its animations' indices (by Animation).
    int32_t m_animations[kAnimCount] = {-1, -1, -1, -1};
    float GetStateTime() const { return m_saved.crate.stateTime; }
    // The crate's own list (saved with it).
    CrateContentList::Data& Contents() { return m_saved.content.contents; }
    // The drawn quantity or the override.
    uint32_t QuantityFor(uint32_t drawn) const;
    // Moves up from the landscape position while the spot is blocked, no further than the
    // world's top; true when a free spot was found.
    bool RiseOutOfLand(XVector2f* landscape);
    // The state and the game time it was entered, for kinds with their own entry actions.
    void EnterState(int32_t state);
    CrateBlock& Block() { return m_saved.crate; }
    static float GameNow();

private:
    void CreatePresentation();
    void ShowCrateMesh(const XVector2f& worldPosition);
    void HideMeshes(bool reload);
    void StopCrateAnimations();
    void StartVitalEffect();
    void StopVitalEffect();
    void SpawnChainedPayloads(float gameTime, int32_t simulationIndex = -1);
    void MoveCrateMesh();
    // A one-shot particle at the crate (none for an empty name or a copy).
    void SpawnParticle(const XString& name);
    // The landing particle and impact sound the last collision asked for.
    void PlayImpact();

    SavedBlock m_saved;
    // From the type's tuning, which the manager hands over again each round: not saved.
    CrateDesc m_desc;
    // The presentation: children of the crate, made once in Setup outside simulations.
    BaseMesh* m_mesh = nullptr;
    BaseMesh* m_spawnMesh = nullptr;
    HuxPtr<BaseSound> m_sounds[CrateDesc::kSoundCount];
    const HuxScript::Datum* m_postProcess = nullptr;
};

static_assert(sizeof(BaseCrate::CrateBlock) == 72, "the crate block is 72 bytes");
static_assert(offsetof(BaseCrate::SavedBlock, content) == sizeof(BaseCrate::CrateBlock),
              "the content list follows the state block");
static_assert(offsetof(BaseCrate::CrateBlock, state) == 12 && offsetof(BaseCrate::CrateBlock, dropNow) == 36 &&
                  offsetof(BaseCrate::CrateBlock, alliance) == 60 &&
                  offsetof(BaseCrate::CrateBlock, vitalEffectStarted) == 68,
              "the crate block keeps its offsets");
