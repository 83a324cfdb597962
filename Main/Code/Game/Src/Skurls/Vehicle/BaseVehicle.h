// BaseVehicle: the base of every vehicle (tank, helicopter, mech, drill boat, the static guns). A
// vehicle has health but no body of its own: it owns an ordered list of parts (VehiclePart, the
// first the main part), physics bodies it lays out around its angle and follows each frame, and
// derives its position, rest and ground state from them. It shows up to five damage-stage
// meshes, carries at most one creature and a weapon. The vehicle manager makes every vehicle by
// class id into its pool and places it for a match with LoadDefinition; the type's merged
// definition tunes it. The block from the control state to the stored equipment is its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionHitHistory.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

class BaseMesh;
class PhysicsEntity;
class BaseSound;
class GadgetMan;
class Skurl;
class VehiclePart;

extern const CLSID CLSID_BaseVehicle;

// Where the computer players put a vehicle copy in their simulation: world position and
// velocity, facing (1 right) and the vehicle's state.
struct VehiclePlacement
{
    XVector2f worldPosition{0.0f, 0.0f};
    XVector2f worldVelocity{0.0f, 0.0f};
    int32_t facingRight = 1;
    int32_t state = 0;
};

class BaseVehicle : public DestructibleEntity
{
public:
    static constexpr uint32_t kStageCount = 5;
    static constexpr uint32_t kWreckStage = 4;
    static constexpr uint32_t kSlotsPerStage = 10;
    static constexpr uint32_t kEffectsPerSlot = 10;
    static constexpr uint32_t kParticleEventCount = 16;
    static constexpr uint32_t kSoundCount = 14;
    static constexpr uint32_t kChannelCount = 12;
    static constexpr uint32_t kQueuedExplosions = 16;
    static constexpr uint32_t kNameSize = 64;
    static constexpr uint32_t kInterestCount = 7;
    static constexpr int32_t kFacingNone = 2;
    static constexpr int32_t kMaxVehicleIndex = 36;
    static constexpr uint32_t kRestCheckFrames = 15;
    static constexpr int32_t kNoMoveKind = 24;

    // State bits by number (byte × 8 + bit).
    enum StateBit : uint32_t
    {
        kBit_Sinking = 0,
        kBit_WaterContact = 1,
        kBit_Jumping = 2,
        kBit_Blocked = 3,
        kBit_Falling = 4,
        kBit_AtRest = 5,
        kBit_OnGround = 6,
        kBit_OccupantChangedThisFrame = 7,
        kBit_FacingChanged = 8,
        kBit_Active = 9,
        kBit_OccupantChanged = 10,
        kBit_Settling = 11,
        kBit_Settled = 12,
        kBit_ProximityChanged = 13,
        kBit_AimSound = 14,
        kBit_GunLoop = 15,
        kBit_Held = 16,
        kBit_ImpactSuppressed = 17,
        kBit_CurrentSkurlAtVehicle = 18,
        kBit_WeaponReady = 19,
        kBit_FireQueued = 20,
        kBit_Moving = 21,
        kBit_OccupantChangedLastFrame = 22,
        kBit_Floating = 24,
        kBit_Drilling = 25,
    };

    // One of the twelve animation channels blended onto the stage meshes.
    struct AnimChannel
    {
        int32_t animation;
        float time;
        float weight;
        float speed;
        uint8_t loop;
        uint8_t autoClear;
        uint8_t reserved[2];
        float duration;
    };
    // One particle event, or one entry of a stage's particle list.
    struct ParticleSlot
    {
        char effect[kNameSize];
        char locator[kNameSize];
        char layer[kNameSize];
        float rotation;
        int32_t ids[kEffectsPerSlot];
        int32_t pending;
        int32_t running;
        uint8_t attached;
        uint8_t destroyOnStop;
        uint8_t attachUsingTransform;
        uint8_t fixedRotation;
    };
    // One damage stage: its mesh's name, the health fraction it shows at and its particle list.
    struct StageRecord
    {
        char mesh[kNameSize];
        float healthFactor;
        ParticleSlot slots[kSlotsPerStage];
        uint32_t slotCount;
    };
    // The vehicle's own snapshot block, in declaration order.
    struct VehicleBlock
    {
        ControlState control;
        uint8_t state[4];
        float bodyAngle;
        float meshAngle;
        float blocked[2];
        AnimChannel channels[kChannelCount];
        float velocity[2];
        float meshTurnSpeed;
        uint8_t meshTurnDirection;
        uint8_t reserved0[3];
        int32_t vehicleIndex;
        uint32_t vehicleType;
        int32_t facing;
        int32_t previousFacing;
        float meshDepth;
        int32_t occupant;
        ExplosionDesc queued[kQueuedExplosions];
        float queuedDamage[kQueuedExplosions];
        float settleTimer;
        float settleAnchor[2];
        float lastAimValue;
        int32_t activityInterest;
        int32_t damageStage;
        ExplosionHitHistory history;
        float impactFullSpeed;
        float impactThreshold;
        int32_t teamColour;
        ParticleSlot events[kParticleEventCount];
        StageRecord stages[kStageCount];
        int32_t restCheck;
        float ignoreTimer;
        uint8_t ignoreActive;
        uint8_t reserved1[3];
        uint32_t storedEquipment;
    };

    // ---- added operations, in their table order ----
    // Places the vehicle for a match (the pool uses it too): alive, held, read from the
    // definition, at the position with the facing; health 0 is full health and maximum 0 the
    // definition's "MaxHealth".
    virtual void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth);
    virtual void OnTurnStarted();
    virtual void OnTurnEnded();
    virtual void OnPartImpact(VehiclePart* part, PhysicsEntity* other, int32_t side);
    // Every part pinned and killed, the meshes hidden and the vehicle dying: how the pool marks
    // a vehicle free, and the end of one under the water.
    virtual void DestroyParts();
    virtual bool IsGliding() { return false; }
    virtual bool IsAtRest() { return GetStateBit(kBit_AtRest); }
    virtual bool IsLanding() { return false; }
    virtual bool IsSettled() { return IsAtRest(); }
    virtual bool IsFiringHeld();
    virtual bool IsMoving() { return GetStateBit(kBit_Moving); }
    virtual bool IsBlocked() { return GetStateBit(kBit_Blocked); }
    virtual bool IsDrilling() { return GetStateBit(kBit_Drilling); }
    virtual void SetRotation(float angle);
    // The computer player's placement at the end of a simulated move of the kind (24 none).
    virtual void Teleport(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t moveKind, int32_t facing);
    void Teleport(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t facing)
    {
        Teleport(worldPosition, worldVelocity, kNoMoveKind, facing);
    }
    virtual void QueueFire() { SetStateBit(kBit_FireQueued, true); }
    virtual void SetWeaponActive(bool on);
    virtual void UpdateAnimations(float gameTime);
    virtual void AdvanceAnimations(float timeStep);
    virtual void UpdateIdleAnimation();
    virtual void UpdateAimAnimation();
    virtual void UpdateFiringAnimation();
    virtual void UpdateTintAnimation();
    virtual bool ShouldPlayIdle();
    virtual bool IsDriving() { return false; }
    virtual void UpdateSounds(float gameTime);
    // The base resets every part; a subclass first makes its parts when it has none.
    virtual void CreateParts();
    virtual VehiclePart* GetMainPart() { return GetPart(0); }
    virtual void UpdateMeshRotation(BaseMesh* mesh);
    // Every sound but the aim and destruction sounds stopped; the sound objects stay.
    virtual void ReleaseResources();
    // Every particle effect stopped and released, and the stages' particle lists emptied until
    // the vehicle is initialised anew.
    virtual void ResetPartEffects();
    virtual void LoadGibletName();
    virtual void UpdateParticles(float gameTime);
    // Starts the slot's effect on the current stage mesh at its locator when the id is free;
    // the id is -1 when nothing started.
    virtual void PlayEffect(const ParticleSlot& slot, int32_t* id, float rotation);
    virtual void OnImpactAnimation() {}
    virtual int32_t GetEffectAttachMode() { return 1; }
    virtual void SetTeamColour(int32_t index);
    virtual void Sink();
    virtual bool IsBusy() { return false; }
    virtual bool IsAirborne() { return false; }
    virtual float AdjustEffectRotation(float rotation) { return rotation; }

    // ---- what it changes of the entity ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    int32_t IsReadyToPause(float time) override;
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;
    PhysicsMan* GetPhysicsMan() override;
    void Kill() override;
    bool IsReadyForRemoval() override { return true; }
    void SetActivityInterest(int32_t level) override;
    void MoveTo(const XVector2f& worldPosition) override;
    void OnMoved(const XVector2f& velocity) override;
    float GetDistanceSquaredBetween(const XVector2f& point, const XVector2f& at) override;
    float GetDistanceSquared(const XVector2f& point) override;
    XVector2f GetCollisionExtents() override;
    XVector2f GetCollisionOffset() override;
    uint32_t GetCollisionGroupBit() override;
    bool IsSelfOrPart(int32_t physicsIndex) override;
    XVector2f GetWorldVelocity() override { return {m_block.velocity[0], m_block.velocity[1]}; }
    int32_t GetSkurlIndex() override { return m_block.occupant; }
    int32_t GetTeamIndex() override { return GetOccupantTeam(); }
    int32_t GetVehicleIndex() override { return m_block.vehicleIndex; }
    XString GetDebugName() override;
    bool IsDead() override;
    bool IsExplosionSuppressed() override { return GetStateBit(kBit_Sinking); }
    bool CanBeSimulated() override { return true; }

    // ---- accessors ----
    uint32_t GetVehicleType() const { return m_block.vehicleType; }
    void SetVehicleType(uint32_t type) { m_block.vehicleType = type; }
    void SetVehicleIndex(int32_t index) { m_block.vehicleIndex = index; }
    bool IsSameVehicle(BaseVehicle* other) { return other != nullptr && other->GetVehicleIndex() == GetVehicleIndex(); }
    bool IsAlive() const { return GetLifeState() == kLife_Alive; }
    bool IsDying() const { return GetLifeState() == kLife_Dying; }
    int32_t GetFacing() const { return m_block.facing; }
    bool IsFacingRight() const { return m_block.facing == 1; }
    void SetFacing(int32_t facing);
    float GetBodyAngle() const { return m_block.bodyAngle; }
    void SetBodyAngle(float angle) { m_block.bodyAngle = angle; }
    float GetBodyAngleDegrees() const;
    float GetMeshAngle() const { return m_block.meshAngle; }
    uint32_t GetVehicleWeapon() const { return m_vehicleWeapon; }
    BaseMesh* GetStageMesh(uint32_t stage) const;
    BaseMesh* GetActiveMesh() const;
    int32_t GetDamageStage() const { return m_block.damageStage; }
    bool IsWreck() const { return m_block.damageStage == int32_t(kWreckStage); }
    int32_t GetMeshAnimationIndex(const char* name);
    // The looked-up animation indices in the order Empty, ProximityIdle, Enter, Exit, Idle,
    // Floating, Aim, Firing, Sinking, the six tints, Impact, Dubstep, the four team colours; -1 none.
    int32_t GetAnimationIndex(uint32_t which) const;
    XVector3f GetMeshPosition();
    XVector3f GetPositionWithDepth();
    XVector2f GetMeshOffset(int32_t facing) const;
    // Where the occupant sits from the vehicle's position: X mirrored when facing right.
    XVector2f GetSkurlOffset() const;
    void SetMeshDepth(float depth) { m_block.meshDepth = depth; }
    void ResetMeshDepth() { m_block.meshDepth = m_defaultMeshDepth; }
    float GetMeshDepth() const { return m_block.meshDepth; }
    // On: placed but not released into play. Off: every part's gravity, air friction and bounce
    // given back.
    virtual void SetHeld(bool on);
    bool IsHeld() const { return GetStateBit(kBit_Held); }
    void EnablePartGravity();
    void SetPartsGravityScale(float value);
    void SetPartsAirFactor(float value);
    void SetPartsBounce(float value);
    void SetPartsVelocity(const XVector2f& worldVelocity);
    virtual void SetStateBit(uint32_t bit, bool on);
    bool GetStateBit(uint32_t bit) const { return bit < 32 && (m_block.state[bit / 8] & (1u << (bit % 8))) != 0; }
    HRESULT ReadDefinitionText(const char* key, const char** out) const;
    HRESULT ReadDefinitionFloat(const char* key, float* out) const;
    HRESULT ReadDefinitionUInt(const char* key, uint32_t* out) const;
    HRESULT ReadDefinitionBool(const char* key, bool* out) const;
    const HuxScript::Datum* GetDefinition() const { return m_definition.Get(); }
    // How far above the vehicle its enter prompt floats ("HUDEnterOffset"; 0 without it).
    float GetHUDEnterOffset() const
    {
        float offset = 0.0f;
        return SUCCEEDED(ReadDefinitionFloat("HUDEnterOffset", &offset)) ? offset : 0.0f;
    }
    // A part of the class made, attached as a child, owned, set at its offset and registered in
    // the collision group with the mask; null when the class id makes no part.
    VehiclePart* CreatePart(const CLSID& classId, int32_t group, uint32_t maskId, float offsetX, float offsetY);
    uint32_t GetPartCount() const { return uint32_t(m_parts.size()); }
    VehiclePart* GetPart(uint32_t index) const { return index < m_parts.size() ? m_parts[index].Get() : nullptr; }
    bool IsJumping() const { return GetStateBit(kBit_Jumping); }
    bool IsFalling() const { return GetStateBit(kBit_Falling); }
    bool IsOnGround() const { return GetStateBit(kBit_OnGround); }
    bool HasWaterContact() const { return GetStateBit(kBit_WaterContact); }
    bool IsFloating() const { return GetStateBit(kBit_Floating); }
    bool IsActive() const { return GetStateBit(kBit_Active); }
    bool IsOccupantChangedThisFrame() const { return GetStateBit(kBit_OccupantChangedThisFrame); }
    bool IsWeaponReady() const { return GetStateBit(kBit_WeaponReady); }
    bool IsFireQueued() const { return GetStateBit(kBit_FireQueued); }
    bool IsCurrentSkurlAtVehicle() const { return GetStateBit(kBit_CurrentSkurlAtVehicle); }
    bool IsGunLoopRunning() const { return GetStateBit(kBit_GunLoop); }
    bool IsFacingChanged() const { return GetStateBit(kBit_FacingChanged); }
    void SetWaterContact(bool on) { SetStateBit(kBit_WaterContact, on); }
    // The union of every part's base collide-with groups.
    virtual uint32_t GetPartsCollideWithGroups();
    // Whether a helicopter can lift off where it stands; the helicopter answers.
    virtual bool CanTakeOff() { return false; }
    // A computer player's copy put back to a saved state; the copies' classes answer.
    virtual void RestoreState(int32_t state) { (void)state; }
    // The dance the vehicle manager switches on every living vehicle (channel 9).
    virtual void SetDubstep(bool on);
    bool IsDubstepping() const { return m_dubstep; }

    // ---- animation channels (nothing for a computer player's copy) ----
    enum AnimationId : uint32_t
    {
        kAnim_Empty = 0,
        kAnim_ProximityIdle,
        kAnim_Enter,
        kAnim_Exit,
        kAnim_Idle,
        kAnim_Floating,
        kAnim_Aim,
        kAnim_Firing,
        kAnim_Sinking,
        kAnim_TintPoisoned,
        kAnim_TintElectrocuted,
        kAnim_TintElectrocutedToPoisoned,
        kAnim_TintBurnt,
        kAnim_TintBurntToPoisoned,
        kAnim_TintNone,
        kAnim_Impact,
        kAnim_Dubstep,
        kAnim_TeamColour1,
    };
    // An animation request has the channel's fields; a time below 0 keeps the time of the same
    // animation, else starts at 0.
    using AnimRequest = AnimChannel;
    void SetChannel(uint32_t channel, const AnimRequest& request);
    AnimRequest MakeAnimationRequest(BaseMesh* mesh, int32_t animation, bool loop, bool autoClear, float time,
                                     float speed, float weight) const;
    // The request on the current stage mesh.
    void RequestChannel(uint32_t channel, int32_t animation, bool loop, float time, float speed, float weight);
    void StopChannel(uint32_t channel);
    const AnimChannel* GetChannel(uint32_t channel) const { return channel < kChannelCount ? &m_block.channels[channel] : nullptr; }
    int32_t GetChannelAnimation(uint32_t channel) const { return channel < kChannelCount ? m_block.channels[channel].animation : -1; }
    bool IsChannelPlaying(uint32_t channel, int32_t animation) const;
    bool IsChannelBusy(uint32_t channel) const;
    bool IsEnterAnimPlaying() const { return IsChannelPlaying(0, GetAnimationIndex(kAnim_Enter)); }
    bool IsEnterOrExitAnimPlaying() const { return IsEnterAnimPlaying() || IsChannelPlaying(0, GetAnimationIndex(kAnim_Exit)); }
    void PlayBaseAnimation(int32_t animation, bool loop) { RequestChannel(0, animation, loop, 0.0f, 1.0f, 1.0f); }
    int32_t GetIdleAnim() const { return GetAnimationIndex(kAnim_Idle); }
    int32_t GetFiringAnim() const { return GetAnimationIndex(kAnim_Firing); }
    bool CanAnimate() { return !IsHeld() && !IsSimulationCopy() && !IsWreck(); }
    // The tint an occupant's state shows and whether its time runs (else held at 1 s).
    static uint32_t ChooseTint(bool poisoned, bool burnt, bool electrocuted, bool* timeRuns);

    // ---- particle events ----
    void TriggerParticleEvent(uint32_t event);
    void StopParticleEvent(uint32_t event);
    bool HasParticleEvent(uint32_t event);
    // A slot back to its defaults: no names, nothing running, attached and destroyed on stop.
    static void ResetParticleSlot(ParticleSlot& slot);
    void StopEffectId(int32_t* id, bool destroy);
    void AddEffectId(ParticleSlot& slot, int32_t id);
    const ParticleSlot& GetParticleEvent(uint32_t event) const { return m_block.events[event % kParticleEventCount]; }
    enum ParticleEvent : uint32_t
    {
        kEvent_Empty = 0,
        kEvent_Fire = 8,
        kEvent_CollideLeft = 9,
        kEvent_CollideRight = 10,
        kEvent_CollideTop = 11,
        kEvent_CollideBottom = 12,
    };
    enum SoundId : uint32_t
    {
        kSound_Enter = 0,
        kSound_Exit,
        kSound_Aim,
        kSound_AimStop,
        kSound_GunLoop,
        kSound_GunLoopEnd,
        kSound_SecondaryGunLoop,
        kSound_SecondaryGunLoopEnd,
        kSound_Impact,
        kSound_BaseImpact,
        kSound_Empty,
        kSound_EnterProximity,
        kSound_LeaveProximity,
        kSound_Destruction,
    };
    BaseSound* GetSound(uint32_t which) const { return which < kSoundCount ? m_sounds[which].Get() : nullptr; }

    // ---- the frame step ----
    void StepParts(float gameTime);
    void UpdateActivity(float gameTime);
    void UpdateWeaponControl(float gameTime);
    bool IsControlledThisTurn();
    bool IsCollisionIgnoreActive() const { return m_block.ignoreActive != 0; }
    float GetCollisionIgnoreTimer() const { return m_block.ignoreTimer; }
    float GetSettleTimer() const { return m_block.settleTimer; }
    int32_t GetRestCheckCounter() const { return m_block.restCheck; }
    int32_t GetActivityInterestLevel(uint32_t which) const { return which < kInterestCount ? m_interest[which] : 2; }

    // ---- damage ----
    // The explosion that hit a part, counted once a frame however many parts it hit, with the
    // largest damage among them; the next frame turns it into pending damage.
    void QueueExplosionOnPart(VehiclePart* part, const ExplosionDesc& description);
    void SetDamageStage(int32_t stage);
    // The stage the shown mesh should be at with the pending damage taken: -1 for no change
    // (above the first health factor, or at or below the last: the wreck comes only from Kill).
    int32_t ChooseDamageStage() const;
    // What the occupant loses of a hit of the amount: at least 1.
    uint32_t GetOccupantDamage(float amount) const;
    void AddPendingDamage(int32_t amount, uint32_t slot) override;
    void ClearPendingDamage() override;
    bool ScheduleExplosion() override;
    // "DeathDelaySecs", read at each call.
    float GetExplosionDelay() override;
    void Explode(const XVector2f& at) override;
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at) override;

    // ---- a creature riding it ----
    int32_t GetOccupantIndex() const { return m_block.occupant; }
    bool HasOccupant() const { return m_block.occupant != -1; }
    // The occupant creature in the vehicle's own world, null when empty.
    Skurl* GetOccupant();
    // The occupant's team, -1 when empty or when the occupant has no team.
    int32_t GetOccupantTeam();
    float GetOccupantDamageFraction() const { return m_occupantDamage; }
    // Told its new occupant (null none): the equipment it had selected is kept, and in the real
    // world its team's weapon panel is rebuilt and the hot seat ends. The same occupant again
    // changes nothing.
    void SetOccupant(Skurl* skurl);
    // Lets the occupant out: the kept equipment is selected again when the team still has it and
    // the turn is not retreating (never the empty slot or the golden bazooka), and the vehicle
    // is empty.
    void ReleaseOccupant();
    // The equipment the occupant had selected when it got in (the empty slot when none).
    uint32_t GetStoredEquip() const { return m_block.storedEquipment; }
    // The occupant changed this frame, until the frame's end takes the mark.
    bool IsOccupantChanged() const { return IsOccupantChangedThisFrame(); }
    void ClearOccupantChanged() { SetStateBit(kBit_OccupantChangedThisFrame, false); }
    bool IsWithinEntryDistance(const XVector2f& worldPosition);
    // As the turn enters its ending: an active vehicle deactivated, a fresh control state, and
    // settling again.
    void ResetControlState();
    // A script takes the vehicle from its driver: marked changed this frame and deactivated.
    void ForceDeactivate();
    // The control handed back from a gadget that chose the driver (the creature select): the
    // vehicle is marked changed this frame and deactivated, and its own update reads the mark.
    virtual void ReleaseControl() { ForceDeactivate(); }
    float GetWeaponPower() const { return 1.0f; }
    void SetWeaponPower(float) {}

    const VehicleBlock& GetVehicleBlock() const { return m_block; }
    ControlState& GetControlState() { return m_block.control; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseVehicle(HuxClass* record = GetStaticClass());
    ~BaseVehicle() override;

    VehicleBlock& Block() { return m_block; }
    // The definition a vehicle reads in place of its type's (a computer player's copy takes the
    // real vehicle's); LoadDefinition reads it.
    void SetDefinition(const HuxScript::Datum* definition) { m_definition = definition; }
    // The active vehicle's exchange with its weapon's gadget (the weapon step's fifth step).
    void ExchangeWithWeapon(float gameTime);

private:
    // The ids mission scripts named it by, forgotten: a vehicle that dies, or is placed again
    // from the pool, is no longer the one a script spawned.
    void DropScriptNames();
    // The keys of LoadDefinition's step 3 into the fields.
    void ReadTuning();
    void ReadInterestLevels();
    void LookUpAnimations();
    int32_t GetMeshAnimationIndexInStage(uint32_t stage, const char* name);
    void ClearQueuedExplosions();
    // Initialise's read of the stage meshes, the particle events and the sounds.
    void ReadPresentation();
    // The gadget manager of the main part's world.
    GadgetMan* GetWeaponGadgetMan();
    // Every equipment entry of the team marked changed, so that its weapon panel is rebuilt
    // (real world only).
    void MarkTeamEquipChanged(int32_t team);
    // Another living driveable vehicle of the same world stands on this one.
    bool IsVehicleOnTop();
    // The settle step: busy while the vehicle has not stayed within the settle distance long
    // enough.
    bool Settle();
    void ConsumeQueuedExplosions(float gameTime);
    void FillControlReport(ControlState& control, float gameTime);
    void ServePartRequests(ControlState& control);
    void MovePartAsRequested(VehiclePart& part, ControlState& control, const XVector2f& requested, const XVector2f& mean,
                             Skurl* occupant);
    // Stops and releases the slot's running effects; ids free, nothing running.
    void StopSlotEffects(ParticleSlot& slot);
    void StartStageParticles(uint32_t stage);
    bool IsStageMeshReady(int32_t stage) const;
    void PlaySoundAtVehicle(uint32_t which);
    void StopSoundIfPlaying(uint32_t which);
    bool IsSoundPlaying(uint32_t which) const;
    void UpdateEnterExitAnimation();
    // The channel's animation taken off the current mesh, its pose too; the channel empty.
    void RemoveChannelAnimation(AnimChannel& channel);
    void PlaceMeshes();
    // A block read from outside: names terminated, counts held to their tables, a stage,
    // facing or type it cannot hold put back to the value it had.
    void CheckLoadedBlock();

    VehicleBlock m_block;
    // Definition-derived and structural: rebuilt by Initialise and LoadDefinition, never saved.
    HuxPtr<const HuxScript::Datum> m_definition;
    HuxPtr<const HuxScript::Datum> m_postProcess;
    HuxPtr<BaseMesh> m_meshes[kStageCount];
    HuxPtr<BaseSound> m_sounds[kSoundCount];
    std::vector<HuxPtr<VehiclePart>> m_parts;
    float m_entryDistanceSquared = 0.0f;
    XVector2f m_meshOffset{0.0f, 0.0f};
    XVector2f m_occupantOffset{0.0f, 0.0f};
    float m_maxMeshTurnStep = 0.0f;
    float m_meshTurnAcceleration = 0.0f;
    float m_meshScale = 1.0f;
    uint32_t m_vehicleWeapon = 50;
    float m_settleSeconds = 0.0f;
    float m_settleDistance = 0.0f;
    float m_settleDistanceSquared = 0.0f;
    float m_occupantDamage = 0.0f;
    float m_defaultMeshDepth = -50.0f;
    float m_ignoreTimes[3] = {0.0f, 0.0f, 0.0f};
    int32_t m_animations[21];
    int32_t m_interest[kInterestCount];
    XString m_gibletName;
    ExplosionDesc m_explosion;
    bool m_dubstep = false;
    // What a loaded block may not change, taken before the load.
    uint32_t m_typeBeforeLoad = 9;
    int32_t m_facingBeforeLoad = kFacingNone;
    int32_t m_stageBeforeLoad = 0;
    int32_t m_indexBeforeLoad = -1;
};

static_assert(sizeof(ControlState) == 216 && sizeof(ExplosionDesc) == 260 && sizeof(ExplosionHitHistory) == 632,
              "the vehicle block lays out over these records");
static_assert(sizeof(BaseVehicle::AnimChannel) == 24 && sizeof(BaseVehicle::ParticleSlot) == 248 &&
                  sizeof(BaseVehicle::StageRecord) == 2552,
              "channel, particle slot and stage record sizes");
// The block in its natural layout over the records above.
static_assert(sizeof(BaseVehicle::VehicleBlock) == 22200, "the vehicle block is 22,200 bytes");
static_assert(offsetof(BaseVehicle::VehicleBlock, storedEquipment) == 22196, "the stored equipment ends it");
