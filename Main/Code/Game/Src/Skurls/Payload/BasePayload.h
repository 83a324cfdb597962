// BasePayload: the base of everything a gadget releases into the world (shells, grenades, animals,
// placed mines, sentry guns, barrels, magnets, flames). The payload manager builds a fixed pool of
// each kind when a round starts; a pooled payload is deployed from a spawn description, lives,
// and returns to its pool by pausing itself. Configuration comes from the definition datum of its
// equipment. Its state is one 536-byte block, saved in front of the physics body's; random
// values are drawn lazily into samples kept in that block, so a restored snapshot replays them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XApp/RandomSample.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"
#include "XT/XTTask.h"

class BaseMesh;
class BasePayload;
struct PayloadInputQuery;
struct PayloadSpawnDesc;

namespace HuxScript
{
class Datum;
}

extern const CLSID CLSID_BasePayload;

// The payload's per-frame body as a unit of work: run at once by the payload's own update.
class PayloadEntityJob : public XTTask
{
public:
    explicit PayloadEntityJob(BasePayload* payload) : m_pPayload(payload) {}
    void SetTime(float time) { m_time = time; }
    // BasePayload::UpdatePayload with the stored time; 0.
    int Run() override;

private:
    BasePayload* m_pPayload;
    float m_time = 0.0f;
};

class BasePayload : public PhysicsEntity
{
public:
    static constexpr uint32_t kMaxChainedKinds = 5;
    static constexpr uint32_t kMaxChainedPayloads = 32;
    static constexpr uint32_t kRandomSamples = 32;
    static constexpr float kNoContact = 1e16f;
    // Camera interest levels the deployment treats specially.
    static constexpr int32_t kInterest_Offscreen = 0;
    static constexpr int32_t kInterest_None = 2;

    // The state the snapshot carries, in front of the physics blocks; padding keeps the fill.
    struct Block
    {
        uint32_t kind;
        int32_t ownerCreature;
        int32_t ownerTeam;
        int32_t ownerVehicle;
        uint32_t handle;
        float launchTime;
        float flightTime;
        float launchPosition[2];
        uint32_t launchFacing;
        uint32_t shotIndex;
        int32_t deploymentId;
        uint8_t untracked;
        uint8_t secondaryGadget;
        uint8_t reserved50[2];
        float meshSpin;
        uint32_t meshFacing;
        int32_t primaryAnimation;
        uint8_t detonateNow;
        uint8_t stopPrimaryAnimation;
        uint8_t restingSpeechSaid;
        uint8_t startPrimaryAnimation;
        int32_t primaryPlayMode;
        uint8_t randomStart;
        uint8_t reserved73[3];
        int32_t chainedKinds[kMaxChainedKinds];
        uint32_t chainedKindCount;
        int32_t fragmentOrder[kMaxChainedPayloads];
        uint32_t chosenChainedKind;
        uint32_t randomCursor;
        uint8_t dropSoundPending;
        uint8_t reserved237[3];
        float currentTime;
        int32_t secondaryAnimation;
        uint8_t startSecondaryAnimation;
        uint8_t stopSecondaryAnimation;
        uint8_t reserved250[2];
        int32_t secondaryPlayMode;
        int32_t trailEffect;
        RandomSample samples[kRandomSamples];
        float lastLandContact[2];
        uint8_t replayRecordPending;
        uint8_t reserved525[3];
        int32_t replaySeconds;
        int32_t launcherPhysicsIndex;
    };

    // ---- the added operations, in table order ----
    virtual void UpdatePayload(float gameTime);
    // The equipment whose definition configures the payload; 50 ("Nothing") here.
    virtual uint32_t GetSourceEquip();
    virtual void Deploy(const PayloadSpawnDesc& description);
    // Adds the inputs a live payload takes; nothing here.
    virtual void GetControlFlags(PayloadInputQuery* query);
    // The round opens (every pooled payload).
    virtual void Trigger() {}
    // The turn passes to the next team (every pooled payload).
    virtual void OnNextTurn() {}
    // The round closes (every live payload).
    virtual void OnRoundEnd() {}
    // Orients a placed object for a forts level.
    virtual void Mirror() {}
    virtual void SayRestingSpeech();
    virtual bool ShowsFuseTimer();
    // Seconds left on the fuse; -1 no fuse.
    virtual float GetFuseTime() { return -1.0f; }
    // 3 unlimited; negative one deployment at a time; else the manager's limit.
    virtual int32_t GetLimitClass() { return 3; }
    virtual uint32_t GetTriggerGroups() { return 0; }
    virtual float GetTriggerRadius() { return 0.0f; }
    // Adds the payload's magnetic force on a magnetic body at the world position to force.
    virtual void ApplyMagnetForce(const XVector2f& worldPosition, XVector2f* force) { (void)worldPosition, (void)force; }
    virtual float GetEffectRadius() { return 0.0f; }
    virtual uint32_t GetMagnetMode() { return 0; }
    // Whether the launching gadget keeps waiting for this payload.
    virtual bool HoldsGadget() { return true; }
    // While the turn ends: true when the payload started an action.
    virtual bool ActAtTurnEnd() { return false; }
    virtual XVector3f GetWorldPosition3();
    virtual float GetMeshScale() { return 1.0f; }
    // One chained payload's (x, y, vx, vy) in landscape coordinates for order index k.
    virtual void GetClusterFragmentVelocity(float (&block)[4], const XVector2f& base, uint32_t k);
    virtual void GetFragmentBaseDirection(float* x, float* y);
    virtual void LoadGibletName();
    virtual XString GetMeshName();
    virtual float NextRandom();
    virtual int32_t EnsureTrailEffect();
    virtual int32_t StartTrailEffect(const char* name);
    virtual void StopTrailEffect();
    virtual XVector3f GetTrailEffectOrientation();
    virtual int32_t GetPayloadInterest();

    // ---- task, entity and body operations ----
    void Initialise() override;
    float Update(float gameTime) override;
    void RestartEffects() override;
    void Pause() override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void GetTrackedValue(uint32_t key, void* out) override;
    PhysicsMan* GetPhysicsMan() override;
    void Kill() override;
    XString GetDebugDescription() override;
    void Explode(const XVector2f& at) override;
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    void GetMagnetForce(const XVector2f& worldPosition, XVector2f* force) override;

    // ---- definition readers: one key of the definition datum, the datum's status ----
    const HuxScript::Datum* GetDefinitionDatum();
    HRESULT GetDefinitionText(const char* key, XString* out);
    HRESULT GetDefinitionUint(const char* key, uint32_t* out);
    HRESULT GetDefinitionInt(const char* key, int32_t* out);
    HRESULT GetDefinitionFloat(const char* key, float* out);
    HRESULT GetDefinitionBool(const char* key, bool* out);
    HRESULT GetDefinitionVector(const char* key, XVector2f* out);
    HRESULT GetDefinitionColour(const char* key, float* out);
    HRESULT GetDefinitionSection(const char* key, const HuxScript::Datum** out);

    // ---- the pool's set-up ----
    void SetKind(uint32_t kind) { m_block.kind = kind; }
    void SetHandle(uint32_t handle) { m_block.handle = handle; }

    // ---- state ----
    uint32_t GetHandle() const { return m_block.handle; }
    uint32_t GetKind() const { return m_block.kind; }
    float GetCurrentTime() const { return m_block.currentTime; }
    int32_t GetOwnerSkurlId() const { return m_block.ownerCreature; }
    int32_t GetOwnerTeam() const { return m_block.ownerTeam; }
    int32_t GetDeploymentId() const { return m_block.deploymentId; }
    float GetLaunchTime() const { return m_block.launchTime; }
    float GetFlightTime() const { return m_block.flightTime; }
    XVector2f GetLaunchPosition() const { return {m_block.launchPosition[0], m_block.launchPosition[1]}; }
    uint32_t GetLaunchFacing() const { return m_block.launchFacing; }
    bool IsUntracked() const { return m_block.untracked != 0; }
    int32_t GetLauncherPhysicsIndex() const { return m_block.launcherPhysicsIndex; }
    bool HasSaidRestingSpeech() const { return m_block.restingSpeechSaid != 0; }
    uint32_t GetChainedKind(uint32_t i) const { return i < kMaxChainedKinds ? uint32_t(m_block.chainedKinds[i]) : 0; }
    uint32_t GetChainedKindCount() const { return m_block.chainedKindCount; }
    uint32_t GetChosenChainedKind() const { return m_block.chosenChainedKind; }
    uint32_t GetChainedPayloadCount() const { return m_chainedPayloads; }
    BaseMesh* GetMesh() const { return m_pMesh; }
    bool DestroysTrailOnRemove() const { return m_destroyTrailOnRemove; }
    float GetMaxDamage() const { return m_explosion.shockDamageNear; }
    void SetLastLandContact(const XVector2f& at);
    uint32_t GetMeshFacing() const { return m_block.meshFacing; }
    // -1 left, 1 right, 0 otherwise.
    float GetFacingSign() const;
    // Left and right swap; any other facing stays.
    void TurnAround();
    void SetMeshSpin(float turns) { m_block.meshSpin = turns; }
    float GetMeshSpin() const { return m_block.meshSpin; }
    void SetMeshFacing(uint32_t facing) { m_block.meshFacing = facing; }
    void RequestDetonation() { m_block.detonateNow = 1; }
    bool IsDetonationRequested() const { return m_block.detonateNow != 0; }
    // The larger of the shock and push reaches.
    float GetExplosionRadius() const;
    bool HasChainedPayloads() const;
    // The owner team when the payload gives vision, else 4.
    int32_t GetVisionTeam() const { return m_hasVision ? m_block.ownerTeam : 4; }
    const ExplosionDesc& GetExplosionDesc() const { return m_explosion; }
    // The "PostProcess" section of the definition, null when it has none.
    const HuxScript::Datum* GetPostProcess() const { return m_pPostProcess; }
    const Block& GetPayloadBlock() const { return m_block; }

    // Spawns the chained payloads at the landscape position (simulation -1: the payload's own).
    void SpawnChainedPayloads(const XVector2f& at, int32_t simulationIndex, float time);
    // The same children let go in a simulation world by what burst there (a match's oil drum
    // reached in a shot trial): the payload itself is left as it is.
    void ReleaseChildPayloads(const XVector2f& at, int32_t simulationIndex, float time)
    {
        SpawnChainedPayloads(at, simulationIndex, time);
    }
    // The first entity of the trigger groups within the radius that counts, or null.
    PhysicsEntity* FindTriggeringEntity(float radius);
    bool IsEntityInTriggerRange(PhysicsEntity* entity, const XVector2f& at);

    // ---- mesh animation requests ----
    bool PlayMeshAnimation(const char* name, int32_t playMode, bool randomStart, bool replace);
    void PlayMeshAnimationHold(const char* name);
    bool PlaySecondaryAnimation(const char* name, bool loop);
    void StopMeshAnimation();

    static HuxClass* GetStaticClass();

protected:
    // The sinking rate of a placed object, in [0.8, 0.85) by where it lies, so objects dropped
    // side by side do not sink in step.
    static float PlacedWaterDrag(const XVector2f& at);

    explicit BasePayload(HuxClass* record);
    ~BasePayload() override;

private:
    // Draws samples from the first until one is already held.
    void RefillSamples();
    void UpdateMesh();
    // One animation's start, stop or restart on the mesh.
    void UpdateAnimation(int32_t& index, uint8_t& start, uint8_t& stop, int32_t playMode, bool randomStart);
    void ReadDefinitionValues();
    void ReadChainedKinds();

    Block m_block;
    PayloadEntityJob m_job{this};
    BaseMesh* m_pMesh = nullptr;
    XVector2f m_meshLaunchPosition = {0.0f, 0.0f};
    XString m_gibletName;
    ExplosionDesc m_explosion;
    // Definition values.
    const HuxScript::Datum* m_pPostProcess = nullptr;
    uint32_t m_chainedPayloads = 0;
    float m_magnetLifespan = 0.0f;
    float m_magnetStrength = 0.0f;
    XVector2f m_trailOffset = {0.0f, 0.0f};
    bool m_hasVision = false;
    float m_payloadZ = 0.0f;
    float m_chainedPower = 0.0f;
    float m_chainedPowerVariance = 0.0f;
    float m_chainedSprayAngle = 0.0f;
    float m_chainedDirection = 0.0f;
    bool m_fixedSpread = false;
    XString m_preEmptSpeech;
    float m_landGougeRadius = 0.0f;
    XString m_dropSound;
    XString m_trailEffect;
    bool m_destroyTrailOnRemove = false;
    XString m_meshName;
    XString m_meshLayer;
    XString m_basicAnim;
    XString m_interest;
    XString m_deploymentSpeech;
    float m_xScale = 0.0f;
    bool m_orientTrail = false;
    float m_trailRotationOffset = 0.0f;
    bool m_travelTimeReplay = false;
};

static_assert(sizeof(BasePayload::Block) == 536, "the payload block is 536 bytes");
static_assert(offsetof(BasePayload::Block, launchFacing) == 36, "launch facing");
static_assert(offsetof(BasePayload::Block, chainedKinds) == 76, "chained kinds");
static_assert(offsetof(BasePayload::Block, fragmentOrder) == 100, "fragment order");
static_assert(offsetof(BasePayload::Block, trailEffect) == 256, "trail effect");
static_assert(offsetof(BasePayload::Block, samples) == 260, "random samples");
static_assert(offsetof(BasePayload::Block, launcherPhysicsIndex) == 532, "launcher physics index");
