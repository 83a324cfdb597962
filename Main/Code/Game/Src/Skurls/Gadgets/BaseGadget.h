// BaseGadget: the entity every weapon and tool a creature (or a vehicle) uses derives from. The
// gadget manager makes one per gadget kind and world, keeps it paused as its child task and re-arms
// it with SetUp each time an equipment entry of that kind is selected; Equip, UpdateControl every
// logic frame, the subclass's own sequence with RecordDeployment per use, OnCompletion, Unequip.
// Its run-time block (576 bytes) is its snapshot state; the definition is found again from its id
// after a load, and the input handler id is this machine's own, kept across a load.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XApp/RandomSample.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class AimAngleHelper;
class BaseMesh;
class BaseSound;
class DestructibleEntity;
class FuseTimeHelper;
class GadgetMan;
class GadgetWatcher;
class PhysicsMan;
class SkurlPoser;
class SkurlSelectHelper;
class TargetHelper;
struct ControlState;

extern const CLSID CLSID_BaseGadget;

class BaseGadget : public BaseEntity
{
public:
    static constexpr uint32_t kEquip_Nothing = 50;
    static constexpr uint32_t kEquip_None = 78;
    static constexpr uint32_t kChained_None = 30;
    static constexpr uint32_t kGadgetKinds = 30;
    static constexpr uint32_t kInputActions = 7;
    static constexpr uint32_t kInputTableSize = 130;
    static constexpr uint8_t kInput_Unmapped = 255;
    static constexpr uint32_t kMaxActivePayloads = 25;
    static constexpr uint32_t kScatterSamples = 3;
    static constexpr uint32_t kInputNode = 4;
    static constexpr const char* kInputHandlerName = "BaseGadget";
    // The longest volley a definition may ask for (a gun's bullets, a launcher's shots a use):
    // far beyond any row's, short enough that a volley ends well inside a turn.
    static constexpr uint32_t kMaxBulletsPerVolley = 100;

    enum InputAction : uint32_t
    {
        kInput_Fire = 0,
        kInput_AltFire = 1,
        kInput_Left = 2,
        kInput_Right = 3,
        kInput_Up = 4,
        kInput_Down = 5,
        kInput_FuseNext = 6,
    };
    enum Flag : uint8_t
    {
        kFlag_InUse = 0x01,
        kFlag_Deselect = 0x02,
        kFlag_Reequip = 0x04,
        kFlag_HandOver = 0x08,
        kFlag_AutoSelectNextTurn = 0x10,
        kFlag_ChainedChild = 0x20,
    };
    enum Completion : uint32_t
    {
        kCompletion_RetreatTime = 0,
        kCompletion_EndOfTurn = 1,
        kCompletion_Deselect = 2,
        kCompletion_Nothing = 3,
        kCompletion_Reequip = 4,
    };

    // What the input handler writes: a value and a state byte per action (bits 0..2 the level,
    // 3..7 the frame's edges), and one enable bit per action.
    struct InputRecord
    {
        float values[kInputActions];
        float restValues[kInputActions];
        uint8_t states[kInputActions];
        uint8_t enableMask;
    };

    // The run-time block, in snapshot order.
    struct Block
    {
        InputRecord input;
        int32_t inputHandlerId;
        uint8_t flags;
        uint8_t reserved69[3];
        uint32_t equipIndex;
        uint32_t definitionId;
        uint32_t poserId;
        int32_t teamIndex;
        int32_t teamMemberIndex;
        uint32_t setUpEquipIndex;
        uint64_t poseContext;
        int32_t vehicleIndex;
        uint32_t equipSerial;
        uint32_t chainedKind;
        uint32_t useCount;
        uint32_t deploymentLimit;
        uint32_t expectedPayloads;
        uint32_t launchedPayloads;
        uint32_t finishedPayloads;
        uint32_t activeCount;
        uint32_t activePayloads[kMaxActivePayloads];
        uint8_t targetingPending;
        uint8_t reserved241[3];
        float position[2];
        float lastAim[2];
        ExplosionDesc explosion;
        uint8_t trailStarted;
        uint8_t chainingAllowed;
        uint8_t posePending;
        uint8_t reserved523;
        int32_t trailEffectId;
        RandomSample scatterSamples[kScatterSamples];
        int32_t activityId;
        uint8_t ownerCaptured;
        uint8_t reserved557[3];
        float capturedPosition[2];
        uint8_t firstLaunchCue;
        uint8_t reserved569[3];
        int32_t ownerEntityId;
    };

    // What SetUp reads (construction: all 0); not part of the snapshot, found again by SetUp.
    struct Settings
    {
        uint32_t completionAction;
        bool canDeployWhileJumping;
        bool canDeployWhileWalking;
        bool canDeployWhileFallingFast;
        bool canDeployWhileFalling;
        bool canDeployWhileInAir;
        float retreatTime;
        float deadzoneWidth;
        float deadzoneHeight;
        float trackingSpeed;
        bool stopDeploymentSound;
        float explosionOffset[2];
        bool waitsForPayload;
        bool allowCancellingFire;
        bool startReplayOnDeployment;
        XString deploymentSpeech;
        XString noDamageSpeech;
        bool stopSoundWithKeyOff;
        bool stopSoundOnReset;
        bool undeployWhenComplete;
        bool allowReEquipWhenOffGround;
        bool debugObjects;
        bool speechOnceOnly;
        bool fallingDamageOnBlasted;
        bool requiresAimInterest;
        bool requiresUseInterest;
        bool allowTargetsInsideHiddenBuildings;
        XString trailEffect;
        float trailOffset[2];
    };

    // ---- task and entity slots ----
    void Initialise() override;
    // The replay cues, then the entity's update.
    float Update(float gameTime) override;
    // The definition and its sections found again from the loaded ids.
    void PostSnapshotLoad() override;
    // A simulated world's gadget takes the use its match's gadget of the same class has under way
    // (its sequence, its uses, the rounds a volley still holds), as a load gives it, its input at
    // rest: a trial then goes on from where the match stands. False, with nothing changed, for a
    // real gadget, another class or bytes of another size.
    bool TakeUseFrom(BaseGadget& match);
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    int32_t IsReadyToPause(float time) override;
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;

    // ---- the gadget's own slots, in order ----
    virtual void OnRoundEnding() {}
    virtual bool HasLaserSight() { return false; }
    virtual bool ManagesOwnShots() { return false; }
    virtual void Unequip(ControlState* control);
    virtual void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition);
    virtual uint32_t GetPoserId() { return m_block.poserId; }
    virtual void Equip(ControlState* control);
    virtual void Cancel();
    virtual XString GetDebugText() { return XString(); }
    // What the HUD shows after the gadget's name (fuel, swings left); empty by default.
    virtual XString GetStatusText() { return XString(); }
    virtual void UpdateControl(ControlState& control);
    virtual void PlayDeploymentSound(ControlState* control);
    virtual void StopDeploymentSound();
    virtual bool IsActive() { return false; }
    virtual void ReservedA() {}
    virtual uint32_t GetShotsRemaining() { return 1; }
    virtual bool CanChainTo(uint32_t equipIndex);
    virtual bool HandleEquipRequest(uint32_t equipIndex, ControlState* control);
    virtual void SetActivityInterest(int32_t level);
    virtual XVector3f GetPosition();
    virtual void SetPosition(const XVector2f& position);
    virtual XVector2f GetPositionOffset() { return {0.0f, 0.0f}; }
    virtual void OnTurnEndSignalled() {}
    virtual void CaptureOwnerPosition();
    virtual void SetTargetPosition(const XVector2f& position);
    // The trail effect started or moved; its id (-1 none).
    virtual int32_t StartLoopSound(ControlState* control);
    virtual void StopLoopSound(bool immediate);
    virtual void UpdatePayloadControlFlags(ControlState& control);
    virtual void LoadResourceMesh(XString* mesh, XString* attachmentPoint, bool* alwaysShow, bool* showDuringFire);
    virtual void LoadHatMesh(XString* mesh, XString* attachmentPoint);
    // Draw, hold, aim, pre-fire, fire, pre-loop, loop and left-right, in that order.
    virtual void LoadAnimations(XString* names);
    virtual void LoadSounds(XString* equipSound, XString* holdSound);
    virtual void ReservedB() {}
    // Hold, pre-fire, fire and loop effects, each followed by its locator.
    virtual void LoadEffects(XString* names, float* particleRotation);
    virtual uint32_t GetExpectedPayloadCount() { return m_block.expectedPayloads; }
    virtual uint32_t GetLaunchedPayloadCount() { return m_block.launchedPayloads; }
    virtual void AddActivePayload(uint32_t handle);
    virtual void RemoveActivePayload(uint32_t handle);
    virtual void OnFirstPayloadLaunched() { m_block.firstLaunchCue = 1; }
    virtual void OnAllPayloadsLaunched() {}
    virtual void OnFirstPayloadFinished() {}
    virtual void OnAllPayloadsFinished() {}

    // ---- the use cycle (BaseGadgetUse.cpp) ----
    // At most 25 (logged): the list holds no more, and the all-finished call must still come.
    void SetExpectedPayloadCount(uint32_t count);
    // A volley's length as the definition's key gives it, held to kMaxBulletsPerVolley (logged
    // when cut).
    static uint32_t BoundVolley(uint32_t count, const char* key);
    // After a load (real world): a handler of the gadget's on the gadget node again while it is
    // in use and off it while another gadget is current. The current gadget out of use may have
    // completed (still listening) or been put away (not): its block does not tell, so the handler
    // keeps the place the loaded routing gave it.
    void ListenAfterLoad(const char* handlerName, int32_t handlerId);
    void RecordDeployment();
    void RecordWeaponFired();
    void OnCompletion();
    bool CanDeploy(const ControlState& control);
    bool CheckDeployConditions(const ControlState& control) const;
    bool HasDeploymentsLeft();
    bool WantsReequip(const ControlState* control) const;
    void StartChainedGadget(uint32_t equipIndex);
    void UpdateChainedGadget(ControlState& control);
    uint32_t GetChainedEquipIndex() const;
    bool IsChainedGadgetInUse() const;
    uint32_t GetPayloadKind() const;
    const ExplosionDesc& SetupExplosionDesc(const XVector2f& position, bool newId);
    const ExplosionDesc& PrepareBlastAt(const XVector2f& position);
    void TriggerExplosionAt(const XVector2f& position);
    void UpdateAimPose();
    void ReportAimToControl(ControlState& control, bool withFraction);
    // The first held scatter sample (taken), else 0.5.
    float GetAimJitter();

    // ---- input ----
    // The reset event's work: values back to rest, states 0, every action enabled.
    void ResetInput();
    // The touch controls' and computer players' injection of an action's value.
    void SetInputValue(uint32_t action, float value);
    void ClearInputValue(uint32_t action);
    // The handler's work for one event (kind -1, -2, 13..18) on the input-action index.
    void HandleInputEvent(int32_t kind, int32_t actionIndex, float value);
    // Enable bit 0 and the fire state pressed (0xA0); consuming clears the fire value and state.
    bool IsFirePressed() const;
    void ConsumeFire();
    const InputRecord& GetInput() const { return m_block.input; }
    // The gadget action an input-action index maps to (255 none or out of the table).
    static uint8_t MapInputAction(int32_t actionIndex);

    // ---- owner and world ----
    int32_t GetTeamIndex() const { return m_block.teamIndex; }
    int32_t GetSkurlId() const;
    DestructibleEntity* GetOwner() const;
    XVector2f GetOwnerWorldPosition() const;
    SkurlPoser* GetOwnerPoser() const;
    int32_t GetOwnerAllianceIndex() const;
    bool IsOwnerEntity(DestructibleEntity* entity) const;
    bool IsDamagePending() const;
    PhysicsMan* GetPhysicsMan() const;
    GadgetMan* GetGadgetMan() const;
    void ResetOwnerPose();
    // The owner's poser gadget phases: 0 draw, 1 hold, 4 pre-fire, 6 pre-loop, 7 loop, 8 left-right
    // (others ignored); the fire pose; a mesh at a locator; a locator's position (zero without a
    // poser). Nothing in simulations and for chained children.
    void RequestPoseState(int32_t phase);
    void RequestVehiclePose();
    HRESULT AttachMeshToOwner(BaseMesh* mesh, const char* locator);
    XVector3f GetOwnerLocatorPosition(const char* locator);
    void StopEquipSound();

    // ---- activity record (real world only) ----
    void AddActivity();
    void SetActivityActive(bool busy);
    void ReleaseActivity();
    bool HasActivity() const { return m_block.activityId != -1; }

    // ---- accessors ----
    uint8_t GetFlags() const { return m_block.flags; }
    bool IsInUse() const { return (m_block.flags & kFlag_InUse) != 0; }
    bool IsDeselectRequested() const { return (m_block.flags & kFlag_Deselect) != 0; }
    bool IsReequipRequested() const { return (m_block.flags & kFlag_Reequip) != 0; }
    bool IsHandingOver() const { return (m_block.flags & kFlag_HandOver) != 0; }
    bool IsChainedChild() const { return (m_block.flags & kFlag_ChainedChild) != 0; }
    bool HasChainedGadget() const { return m_block.chainedKind != kChained_None; }
    uint32_t GetChainedKind() const { return m_block.chainedKind; }
    uint32_t GetUseCount() const { return m_block.useCount; }
    bool HasBeenUsed() const { return m_block.useCount != 0; }
    void ResetUseCount() { m_block.useCount = 0; }
    uint32_t GetEquipIndex() const { return m_block.equipIndex; }
    uint32_t GetEquipSerial() const { return m_block.equipSerial; }
    int32_t GetVehicleIndex() const { return m_block.vehicleIndex; }
    int32_t GetTeamMemberIndex() const { return m_block.teamMemberIndex; }
    int32_t GetOwnerEntityId() const { return m_block.ownerEntityId; }
    int32_t GetInputHandlerId() const { return m_block.inputHandlerId; }
    uint32_t GetActiveCount() const { return m_block.activeCount; }
    uint32_t GetFinishedPayloadCount() const { return m_block.finishedPayloads; }
    bool IsChainingAllowed() const { return m_block.chainingAllowed != 0; }
    void SetChainingAllowed(bool on) { m_block.chainingAllowed = on ? 1 : 0; }
    void SetOwner(int32_t team, int32_t member, int32_t vehicle);
    const HuxScript::Datum* GetDefinition() const { return m_pDefinition; }
    HuxScript::Datum* GetGadgetSection() const { return m_pGadgetSection; }
    HuxScript::Datum* GetPostProcessSection() const { return m_pPostProcessSection; }
    const ExplosionDesc& GetExplosion() const { return m_block.explosion; }
    // The explosion's figures for the computer players.
    float GetBlastReach() const;
    float GetBlastDamage() const { return m_block.explosion.shockDamageNear; }
    float GetBlastGouge() const { return m_block.explosion.landGougeRadius; }
    float GetBlastInnerRange() const;
    const Settings& GetSettings() const { return m_settings; }
    const Block& GetBlock() const { return m_block; }
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    BaseSound* GetEquipSound() const { return m_pEquipSound.Get(); }
    BaseSound* GetDeploymentSound() const { return m_pDeploymentSound.Get(); }

    // ---- links ----
    void SetGadgetTable(BaseGadget* const* table) { m_pGadgetTable = table; }
    void SetTargetHelper(TargetHelper* helper) { m_pTargetHelper = helper; }
    void SetFuseHelper(FuseTimeHelper* helper) { m_pFuseHelper = helper; }
    void SetAimHelper(AimAngleHelper* helper) { m_pAimHelper = helper; }
    void SetSelectHelper(SkurlSelectHelper* helper) { m_pSelectHelper = helper; }
    void SetWatcher(GadgetWatcher* watcher) { m_pWatcher = watcher; }
    GadgetWatcher* GetWatcher() const { return m_pWatcher; }
    TargetHelper* GetTargetHelper() const { return m_pTargetHelper; }
    FuseTimeHelper* GetFuseHelper() const { return m_pFuseHelper; }
    AimAngleHelper* GetAimHelper() const { return m_pAimHelper; }
    SkurlSelectHelper* GetSelectHelper() const { return m_pSelectHelper; }

    // ---- definition readers (the Gadget section); a failure leaves the output ----
    HRESULT ReadNumber(const char* key, int32_t* out) const;
    HRESULT ReadUnsigned(const char* key, uint32_t* out) const;
    HRESULT ReadFloat(const char* key, float* out) const;
    HRESULT ReadBool(const char* key, bool* out) const;
    HRESULT ReadText(const char* key, XString* out) const;
    HRESULT ReadVector(const char* key, XVector2f* out) const;
    HRESULT ReadIndex(const char* key, uint32_t* out, uint32_t count, const char* const* names) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseGadget(HuxClass* record = GetStaticClass());
    ~BaseGadget() override;

    // The settings the definition gives, which no snapshot carries: read again when a load
    // brings back another definition than the one held (a world that set this gadget up for
    // other equipment, or never). Each class reads its own keys after its base's.
    virtual void ReadDefinitionKeys();

    bool IsRealWorld() { return IsSimulated() == 0; }
    // The chained gadget of chainedKind in the gadget table, or null.
    BaseGadget* GetChainedGadget() const;

    Block m_block;
    Settings m_settings{};

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ReadSettings();
    void ReadRetreatTime();
    void LoadExplosion();
    void ReadExplosionOffset(const ExplosionDesc& explosion);
    void FindSections();
    void HideGadgetIcon();

    int32_t m_simulationIndex = -1;
    HuxPtr<HuxScript::Datum> m_pDefinition;
    HuxScript::Datum* m_pGadgetSection = nullptr;
    HuxScript::Datum* m_pPostProcessSection = nullptr;
    BaseGadget* const* m_pGadgetTable = nullptr;
    TargetHelper* m_pTargetHelper = nullptr;
    FuseTimeHelper* m_pFuseHelper = nullptr;
    AimAngleHelper* m_pAimHelper = nullptr;
    SkurlSelectHelper* m_pSelectHelper = nullptr;
    GadgetWatcher* m_pWatcher = nullptr;
    HuxPtr<BaseSound> m_pDeploymentSound;
    HuxPtr<BaseSound> m_pEquipSound;
};

static_assert(sizeof(BaseGadget::Block) == 576, "the gadget's run-time block is 576 bytes");
static_assert(offsetof(BaseGadget::Block, inputHandlerId) == 64 && offsetof(BaseGadget::Block, poseContext) == 96 &&
                  offsetof(BaseGadget::Block, activePayloads) == 140 && offsetof(BaseGadget::Block, explosion) == 260 &&
                  offsetof(BaseGadget::Block, scatterSamples) == 528 && offsetof(BaseGadget::Block, ownerEntityId) == 572,
              "the gadget's block keeps its offsets");
