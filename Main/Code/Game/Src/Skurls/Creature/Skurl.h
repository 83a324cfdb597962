// Skurl: the playable creature, a physics body with a 28-state machine. Its logic step runs on
// the logic thread each frame; its physics-side step (walking, take-off, the state rules) runs
// in its own job after the body's physics job, on the general pool. It talks to its gadget
// through its ControlState and is drawn by its poser child. Everything a job would do to a
// service the creatures share (activity records, pending damage, the turn's end, poser
// requests) is queued on the creature and applied on the logic thread after the pool's wait,
// creature by creature in index order, so the order of the jobs never reaches a result.
// The creature's operations are split by concern: set-up and data (Skurl.cpp), the control
// requests (SkurlControlRequests.cpp), the state machine and updates (SkurlStates.cpp) and
// movement and collisions (SkurlMovement.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlEntityJob.h"
#include "Skurls/Creature/SkurlServiceQueue.h"
#include "Skurls/Creature/SkurlTuning.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/RopeStore.h"
#include "XApp/RandomSample.h"
#include "XBase/HuxPtr.h"

class BaseVehicle;
struct LegacyWeaponEntry;
class SkurlPoser;
struct VehiclePlacement;

extern const CLSID CLSID_Skurl;

// The creature's states (the names of its debug text).
enum SkurlState : int32_t
{
    kSkurlState_Standing = 0,
    kSkurlState_Walking = 1,
    kSkurlState_Aiming = 2,
    kSkurlState_Powerup = 3,
    kSkurlState_PreFiring = 4,
    kSkurlState_PostFiring = 5,
    kSkurlState_RepeatFiring = 6,
    kSkurlState_InitialFiringNinjaRope = 7,
    kSkurlState_RopePrawning = 8,
    kSkurlState_GettingUp = 9,
    kSkurlState_PreJump = 10,
    kSkurlState_Jumping = 11,
    kSkurlState_Landing = 12,
    kSkurlState_Roping = 13,
    kSkurlState_Falling = 14,
    kSkurlState_Sliding = 15,
    kSkurlState_Prawning = 16,
    kSkurlState_Blasted = 17,
    kSkurlState_LandDieing = 18,
    kSkurlState_LandDieingTeleport = 19,
    kSkurlState_Drowning = 20,
    kSkurlState_Dead = 21,
    kSkurlState_Surrendered = 22,
    kSkurlState_Skimming = 23,
    kSkurlState_GadgetControl = 24,
    kSkurlState_InVehicle = 25,
    kSkurlState_UsingStaticGun = 26,
    kSkurlState_Victorious = 27,
    kSkurlState_Count = 28,
    kSkurlState_None = 28,
};

class Skurl : public PhysicsEntity
{
public:
    // Flag byte A.
    static constexpr uint8_t kA_IsCurrent = 0x01;
    static constexpr uint8_t kA_EquipChanged = 0x02;
    static constexpr uint8_t kA_MeasureGround = 0x04;
    static constexpr uint8_t kA_Moved = 0x08;
    static constexpr uint8_t kA_Retreating = 0x10;
    static constexpr uint8_t kA_AimTracking = 0x20;
    static constexpr uint8_t kA_Dead = 0x40;
    static constexpr uint8_t kA_Surrendered = 0x80;
    // Flag byte B.
    static constexpr uint8_t kB_InputAttached = 0x01;
    static constexpr uint8_t kB_ReplayBlasted = 0x02;
    static constexpr uint8_t kB_ReplayDamaged = 0x04;
    static constexpr uint8_t kB_ReplayEscaped = 0x08;
    static constexpr uint8_t kB_ReplayTeamGone = 0x10;
    static constexpr uint8_t kB_ReplayDied = 0x20;
    static constexpr uint8_t kB_Victorious = 0x80;
    // Speech triggers consumed by the update (byte, bit).
    static constexpr uint8_t kSpeechA_Jump = 0x01;
    static constexpr uint8_t kSpeechA_Drowned = 0x02;
    static constexpr uint8_t kSpeechA_WeaponSwap = 0x04;
    static constexpr uint8_t kSpeechB_Bounce = 0x40;
    static constexpr uint8_t kSpeechB_ThrownFar = 0x80;
    static constexpr uint8_t kSpeechC_BeHit = 0x02;
    static constexpr uint8_t kSpeechA_TurnStart = 0x08;
    static constexpr uint8_t kSpeechA_ExplosionHit = 0x10;
    static constexpr uint8_t kSpeechA_RevengeHit = 0x20;
    static constexpr uint8_t kSpeechA_VehicleHit = 0x40;
    static constexpr uint8_t kSpeechA_StaticGunHit = 0x80;
    static constexpr uint8_t kSpeechB_Hurt = 0x01;
    static constexpr uint8_t kSpeechB_VehicleKill = 0x02;
    static constexpr uint8_t kSpeechB_StaticGunKill = 0x04;
    static constexpr uint8_t kSpeechB_Death = 0x08;
    static constexpr uint8_t kSpeechB_EnterVehicle = 0x10;
    static constexpr uint8_t kSpeechB_EnterStaticGun = 0x20;
    static constexpr uint8_t kSpeechC_Crate = 0x01;
    // The three trigger bytes as one bit index (byte x 8 + bit); 18 names no trigger.
    static constexpr uint8_t kTrigger_VehicleKill = 9;
    static constexpr uint8_t kTrigger_StaticGunKill = 10;
    static constexpr uint8_t kTrigger_None = 18;
    static constexpr uint8_t kB_FirstTurnPassed = 0x40;
    // The held directions of a frame.
    enum Direction : uint32_t
    {
        kLeft,
        kRight,
        kUp,
        kDown
    };
    static constexpr uint32_t kInputCount = 9;
    // The creature mask: Land, Skurl, Mine, Crate, SentryGun, Electromagnet, OilDrum, Ocean,
    // Vehicle, StaticGun, 22 and Stinger.
    static constexpr uint32_t kCreatureCollideMask = 0x00CCC786u;
    // Below this speed the creature counts as still.
    static constexpr float kMovingThreshold = 1.5258789e-05f;
    static constexpr int32_t kEquipNothing = 50;

    // The rope a creature hangs on: the segment store the physics walks and wraps, then the
    // joint record the rope step rebuilds from it. Both travel in the snapshot with the rest of
    // the creature, so a load mid-swing needs no rebuild before the next step.
    struct RopeBlock
    {
        RopeSegmentStore store;
        RopeGeometry geometry;
    };

    // What the damage, death and turn events keep for the next update and the retreat's end.
    struct EventFields
    {
        int32_t hurtAmount;   // the hurt speech's damage
        int32_t crateKind;    // the crate speech's kind
        int32_t replayDamage; // the damaged replay event's amount
        int32_t deathReason;  // 0 on land, 4 drowned, 5 kamikaze
        uint8_t diedCurrent;  // the creature was the current one when it died
        // The vehicle-kill speech deferred to the retreat's end: pending, its trigger bit (18
        // none) and the guard that keeps it to one per creature.
        uint8_t vehicleKillPending;
        uint8_t vehicleKillBit;
        uint8_t vehicleKillGuard;
    };

    // Every run-time field of the creature, in the order the snapshot carries them.
    struct Block
    {
        int32_t state;
        int32_t pendingState;
        uint8_t flagsA;
        uint8_t flagsB;
        uint8_t speech[3];
        uint8_t thoughtShown;
        uint8_t reserved0[2];
        uint32_t thoughtRequests;
        float inputValues[kInputCount];
        float inputRest[kInputCount];
        uint8_t inputStates[kInputCount];
        uint8_t equipRequested;
        uint16_t inputEnabled;
        int32_t requestedEquip;
        int32_t currentEquip;
        int32_t offerEquip;
        int32_t legacyWeapon;
        int32_t skurlId;
        int32_t teamPlusOne;
        int32_t memberPlusOne;
        int32_t poison;
        int32_t fallDamageLevel;
        int32_t facing;
        int32_t stillFrames;
        float groundNormal[2];
        float ropeAngleFactor;
        float power;
        float aimValue;
        float walkScale;
        float walkPhase;
        float walkStartX;
        int32_t lastWalkDirection;
        int32_t walkStartFrame;
        int32_t lastWholePhase;
        int32_t held[4];
        float takeOffTime;
        int32_t jumpKind;
        float takeOffPosition[2];
        float aftertouchStep;
        float aftertouchDirection;
        uint8_t aftertouchBlocked;
        uint8_t ropeBoost;
        uint8_t knocked;
        uint8_t knockedDragApplied;
        int32_t enterableVehicle;
        int32_t vehicleIndex;
        uint32_t savedCollideWith;
        int32_t shoveTarget;
        float shoveEndTime;
        float pushTimer;
        float pushReference[2];
        float pushFactor;
        int32_t revengeTarget;
        float lastBeHitSpeech;
        EventFields events;
        uint8_t impactPending;
        uint8_t gravePending;
        uint8_t deathSoundPending;
        uint8_t tumbling;
        float impactVolume;
        float graveVolume;
        int32_t metIds[2]; // physics indexes of the crates met this step
        int32_t metCount;
        float drowningTimer;
        float restTime;
        uint8_t startsInVehicle;
        uint8_t mineTouched;
        uint8_t holdStill;
        uint8_t sinkLatch;
        int32_t bodyMode;
        int32_t lastCollisionTurnFrame;
        float blastStartTime;
        float blastStartPosition[2];
        uint8_t blastArmsFallDamage;
        uint8_t shoveTimed;
        uint8_t pushTimed;
        uint8_t reserved1;
        float frameAirDrag;
        float frameWindFactor;
        float stepTime;
        int32_t lastFiredEquip;
        uint8_t vehicleHadOccupant; // the vehicle last entered had someone in it
        uint8_t reserved2[3];
        // The state the creature's logic step left it in, set at the step's end. Other bodies
        // read it (through their hits on it and the exchange of momentum) between its steps,
        // while its own physics job may be changing its state, so a loaded world must find it
        // here and not work it out again.
        int32_t frameState;
        // The weapon in use: frames left in PreFiring or PostFiring, the shots of this use and
        // the RepeatFiring countdown; then the held random samples the firing uses up.
        int32_t fireCountdown;
        int32_t shotsFired;
        int32_t shotLimit;
        int32_t repeatDelay;
        RandomSample samples[3];
        LegacyAnimCounter animation;
        ControlState control;
        RopeBlock rope;
    };

    // ---- data and set-up ----
    // The identity and start position: placed on the land (real creatures), facing set.
    void SetUp(int32_t skurlId, int32_t teamIndex, int32_t memberIndex, XVector2f* position);
    // The turn's creature: flag A bit 0 (the input handler comes with the creature's input).
    void SetIsCurrent(bool on);
    bool IsActiveSkurl() const { return (m_block.flagsA & kA_IsCurrent) != 0; }
    // Between the retreat's start and its end.
    bool IsRetreating() const { return (m_block.flagsA & kA_Retreating) != 0; }
    // The match flow's names for the same mark.
    virtual void SetActive(bool on)
    {
        m_block.flagsA = on ? uint8_t(m_block.flagsA | kA_IsCurrent) : uint8_t(m_block.flagsA & ~kA_IsCurrent);
    }
    bool IsActive() const { return IsActiveSkurl(); }
    // Whether the camera may stop following the creature, by its state and by its activity.
    virtual bool CanCameraLeave() { return true; }
    virtual bool CanCameraLeaveActivity() { return true; }

    // ---- the state machine ----
    virtual int32_t GetState() { return m_block.state; }
    int32_t GetPendingState() const { return m_block.pendingState; }
    // The pending state when there is one, else the current one.
    int32_t GetEffectiveState() const;
    void SetState(int32_t state);
    // The next update applies it.
    void RequestState(int32_t state) { m_block.pendingState = state; }
    static const char* GetStateName(int32_t state);

    // ---- the weapon-use states (SkurlWeaponStates.cpp) ----
    // The legacy weapon record of the equipment decides how the creature aims, what the fire
    // button does, how long the firing states last and when its gadget takes over.
    // The id (0 none) replaces the one in use whatever the state; standing or aiming, the
    // creature aims again with it.
    void SelectLegacyWeapon(int32_t id);
    int32_t GetLegacyWeapon() const { return m_block.legacyWeapon; }
    // The fire button, from the input step.
    void OnFirePressed();
    void OnFireReleased();
    // One frame of the aim keys held (the job step).
    void AdjustAim();
    float GetAimValue() const { return m_block.aimValue; }
    // Fire pressed in the air: true when the weapon acts there.
    bool FireInAir();
    // A tool used at once (fire type 4): hand over, then drop the weapon; false otherwise.
    bool FireNow();
    // Asks for the state in which the gadget takes over.
    void HandOverToGadget();
    // The animation that shows the weapon aimed, 0 when it has none.
    int32_t GetAimAnimation() const;
    // The aim animation's frame follows the aim value (the job step, every frame).
    void TrackAim();
    void StartIdleAnimation();

    // ---- the control record and its requests ----
    ControlState& GetControlState() { return m_block.control; }
    // While the jet pack flies: its gadget holds the request bit 21 and the gadget flag 11.
    bool IsJetPackFlying() const { return m_block.control.TestRequest(21) && m_block.control.TestGadgetFlag(11); }
    // The gadget's one-shot requests, in the record's order, then its modes and gadget flags.
    void ServeControlRequests();
    void ApplyControlModes();

    // ---- movement ----
    // Held this frame (cleared after each physics-side step).
    void SetHeld(Direction direction, bool on) { m_block.held[direction] = on ? 1 : 0; }
    void SetWalkScale(float scale) { m_block.walkScale = scale; }
    // The jump commands: primary (forward, pressed again in PreJump straight up), secondary
    // (backflip).
    void OnJumpPrimary();
    void OnJumpSecondary();
    void SetAftertouchDirection(float direction) { m_block.aftertouchDirection = direction; }
    // The physics-side step (the creature's job runs it).
    void RunEntityStep(float time);
    // The collision reaction of the creature.
    void collide_main(PhysicsEntity* other, int32_t side);

    // ---- input, control step, equipment and vehicles (SkurlInput.cpp) ----
    // The nine input slots, in the order of the creature's input actions.
    enum InputSlot : uint32_t
    {
        kInput_Left = 0,
        kInput_Right = 1,
        kInput_JumpPrimary = 2,
        kInput_JumpSecondary = 3,
        kInput_Up = 4,
        kInput_Down = 5,
        kInput_FireWeapon = 6,
        kInput_EnterExitVehicle = 7,
        kInput_FlipFace = 8,
    };
    // The input-action table's size the slot map covers.
    static constexpr int32_t kInputActionMapSize = 130;
    static constexpr uint8_t kNotASlot = 255;
    // The slot of an input-action index, kNotASlot for any other action (or an index outside the
    // table).
    static uint8_t GetInputSlotForAction(int32_t action);
    // The handler "Skurl" with the creature id: registered once, attached to routing node 3
    // while the creature is the current one.
    void RegisterInputHandler();
    void UnregisterInputHandler();
    void SetInputAttached(bool on);
    // The turn's end takes the creature's input away: the input is detached, and a charge the
    // creature holds is cancelled (no release will come to end it, and its busy state would hold
    // the turn's end for ever).
    void StopTakingInput();
    // An input event (kinds 13..18, -1 frame reset, -2 full reset) for an input action.
    void HandleInputEvent(int32_t kind, int32_t action, float value);
    // The computer players' hands on the slots.
    void SetInputValue(uint32_t slot, float value);
    void ReleaseInput(uint32_t slot);
    void ResetInputEdges();
    void SetThoughtRequest(uint32_t kind, bool on);
    void ClearThoughtRequests();
    // The slot's value while enabled, else 0.
    float GetInputValue(uint32_t slot) const;
    uint8_t GetInputState(uint32_t slot) const { return slot < kInputCount ? m_block.inputStates[slot] : 0; }
    // The current creature only: the slot pressed towards positive this frame, value 1.
    void PressInput(uint32_t slot);
    // The input step and the control step of each update.
    void UpdateInput();
    void UpdateControl();
    // Equipment: request it, serve the request, request and serve at once (the computer
    // players), whether it may be used now.
    void RequestCurrentEquip(int32_t equip, bool fromInput);
    void ServeEquipRequest();
    void RequestEquipNow(int32_t equip);
    bool CanUseEquip(int32_t equip);
    // The legacy weapon for the changed equipment (flag A bit 1).
    void SelectLegacyWeaponForEquip();
    // The legacy weapon id of an equipment; -1 leaves the legacy weapon as it is, 0 clears it.
    static int32_t GetLegacyWeaponForEquip(int32_t equip);
    // Vehicles: the vehicle ridden (in the creature's world), the one it could enter, entering,
    // leaving, riding.
    BaseVehicle* GetVehicle();
    void UpdateEnterableVehicle();
    int32_t GetEnterableVehicle(bool force);
    bool EnterVehicle(bool force, int32_t index);
    // Out into the state. A vehicle still playing a move refuses a leave the rider asks for; a
    // forced one (the vehicle explodes, sinks or dies) always lets it out.
    void LeaveVehicle(int32_t newState, bool forced = false);
    void FollowVehicle();
    // Whether the creature's mask fits at the world position, clear of everything it collides
    // with; it is not moved.
    bool CanStandAt(const XVector2f& worldPosition);
    // A simulation copy's placement by the computer players; false for a real creature.
    bool PlaceInSimulation(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t facing,
                           int32_t vehicleIndex, int32_t vehicleState);
    bool PlaceInSimulationVehicle(const VehiclePlacement& placement, int32_t vehicleIndex);
    // A simulation copy set up to stand for the creature of that index at a world position,
    // named in logs as that creature.
    void SetUpAsCopy(int32_t skurlId, int32_t teamIndex, int32_t memberIndex, const XString& debugName,
                     const XVector2f& worldPosition);
    void SetSimulationVehicleIndex(int32_t index);

    // ---- what the creature's jobs leave for the logic thread ----
    // Every live creature's queue, in creature-index order (the task manager calls it after the
    // pool's wait each frame).
    static void ApplyAllQueuedServices();
    void ApplyQueuedServices() { m_services.Apply(*this); }
    SkurlServiceQueue& GetServiceQueue() { return m_services; }
    // Inside one of the creature's jobs: shared services are queued, not called.
    bool IsInJob() const { return m_jobDepth != 0; }

    // ---- damage, death and turn events (SkurlEvents.cpp) ----
    // The turn handed to the creature, the hot seat's end for it, and its end.
    void OnTurnStart();
    void OnTurnBegins();
    void OnTurnEnd();
    // The match statistics' vehicle stopwatches for the current creature: running while it sits
    // in a vehicle (the helicopter's own too), stopped once it is on foot.
    void UpdateMatchStatistics();
    // Whether the creature still holds the turn open (the current one) or has damage to show.
    bool IsTurnActive();
    void OnRetreatStart();
    void OnRetreatEnd();
    void Poison(int32_t amount);
    // Each turn: the poison as pending damage, never below 1 health.
    void PoisonTick();
    void Cure();
    bool IsPoisoned() const { return m_block.poison > 0; }
    void ResetPushFriction();
    void SetSurrendered(bool on);
    bool IsSurrendered() const { return (m_block.flagsA & kA_Surrendered) != 0; }
    void SetVictorious(bool on);
    bool IsVictorious() const { return (m_block.flagsB & kB_Victorious) != 0; }
    int32_t GetRevengeTarget() const { return m_block.revengeTarget; }
    void SetRevengeTarget(int32_t skurlIndex) { m_block.revengeTarget = skurlIndex; }
    void ClearRevengeTarget() { m_block.revengeTarget = -1; }
    // Death by its own weapon (the kamikaze's), at once even for the turn's creature that has
    // fired; true.
    bool KillSelf();
    // The damage overrides; the last-damaged time and the most-recently-damaged mark are the
    // damage base's (GetDamageTime, IsLatestDamaged / SetLatestDamaged).
    void ClearPendingDamage() override;
    void ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex) override;
    void AddPendingDamage(int32_t amount, uint32_t slot) override;
    void ApplyPendingDamage() override;
    // Death on land.
    bool ScheduleExplosion() override;
    float GetExplosionDelay() override;
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at) override;
    bool IsDead() override;
    bool IsExplosionScheduled() override;
    bool IsExplosionSuppressed() override;
    void Kill() override;
    void ApplyExplosion(const ExplosionDesc& description) override;
    void ReceiveExplosion(const ExplosionDesc& description) override;
    void OnStartSinking() override;
    // The live creature of that id in that world (-1 the real one); null for none.
    static Skurl* FindLive(int32_t skurlId, int32_t simulationIndex);
    // The creature riding that vehicle in the same world; null for none.
    static Skurl* FindRider(int32_t vehicleIndex, int32_t simulationIndex);

    // ---- accessors ----
    const Block& GetSkurlBlock() const { return m_block; }
    Block& SkurlBlock() { return m_block; }
    const SkurlTuning& GetTuning() const { return m_tuning; }
    SkurlPoser* GetPoser() const { return m_poser.Get(); }
    SkurlEntityJob* GetEntityJob() { return &m_entityJob; }
    int32_t GetTeamMemberIndex() const { return m_block.memberPlusOne >= 1 ? m_block.memberPlusOne - 1 : -1; }
    bool IsFacingRight() const { return m_block.facing > 0; }
    int32_t GetCurrentEquip() const { return m_block.currentEquip; }
    float GetPower() const { return m_block.power; }
    void SetForcedPower(float power) { m_block.control.forcedPower = power; }
    float GetWalkSpeedEstimate() const { return m_tuning.walkSpeed * 9.0f / (15.0f * (1.0f / 60.0f)); }
    int32_t GetFallDamageLevel() const { return m_block.fallDamageLevel; }
    void ArmFallDamage() { m_block.fallDamageLevel = int32_t(m_tuning.fallDamageLevel); }
    bool IsKnocked() const;
    void SetKnocked();
    bool IsWalking() const { return m_block.state == kSkurlState_Walking; }
    bool IsJumping() const;
    bool IsGrounded();
    bool IsAtRest();
    bool IsJetpackBoosting() const;
    bool IsGadgetHolding() const { return m_block.control.TestGadgetFlag(8); }
    bool IsReadyToAct() const;
    // ---- what the computer players and the camera ask (the creature's own answers; a vehicle
    // it rides answers once vehicles carry creatures) ----
    bool IsInVehicle() const { return m_block.state == kSkurlState_InVehicle; }
    bool IsAtStaticGun() const
    {
        return m_block.pendingState == kSkurlState_UsingStaticGun ||
               m_block.state == kSkurlState_UsingStaticGun;
    }
    XVector3f GetRidePosition();
    XVector2f GetPositionOrVehicle() { return GetWorldPosition(); }
    bool IsFacingRightOrVehicle() const { return IsFacingRight(); }
    bool TestGrounded() { return TestOnGround(); }
    bool IsJetpackFlying() const;
    bool IsStandingOnGround();
    XVector2f GetMoveVelocity() { return GetWorldVelocity(); }
    XVector2f GetBodyVelocity() { return GetWorldVelocity(); }
    float GetVehicleValue() const { return 0.0f; }
    void SetLastFiredEquip(int32_t equip) { m_block.lastFiredEquip = equip; }
    int32_t GetLastFiredEquip() const { return m_block.lastFiredEquip; }
    void SetReactPose(bool on) { PostPoserAnimState(on ? 21 : 0); }
    // A reaction request for the creature's look (7: alarmed by a lit fuse nearby); a
    // simulation copy takes none. Only the look reads it, so it stays out of the snapshot.
    void SetReaction(int32_t reaction)
    {
        if (IsSimulated() == 0)
            m_reaction = reaction;
    }
    int32_t GetReaction() const { return m_reaction; }
    // The placement probe of request bit 24 without the hidden-building relaxation.
    bool IsPlacementAllowed(const XVector2f& position) { return !IsPositionBlocked(position); }
    // The state other creatures' steps read this frame: the effective state as the creature's
    // logic step left it, fixed while the jobs run.
    int32_t GetFrameState() const { return m_block.frameState; }

    // ---- overrides ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;
    void SetActivityInterest(int32_t level) override;
    void SetWorldPosition(const XVector2f& position) override;
    int32_t GetSkurlIndex() override { return m_block.skurlId; }
    int32_t GetTeamIndex() override { return m_block.teamPlusOne >= 1 ? m_block.teamPlusOne - 1 : -1; }
    int32_t GetVehicleIndex() override { return m_block.vehicleIndex; }
    XString GetDebugName() override;
    XString GetDebugDescription() override;
    bool IsLinkedTo(PhysicsEntity* other, int32_t first, int32_t second) override;
    // A crate the creature may take now: the turn's creature, in control of itself.
    bool MayCollectCrate(PhysicsEntity* other);
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    bool ExchangeMomentum(PhysicsEntity* other, int32_t side) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    void RopeBounce(PhysicsEntity* obstacle) override;
    bool IgnoresCollisionWith(PhysicsEntity* other) override;
    void DetachRope() override;
    RopeSegmentStore* GetRopeSegments() override { return &m_block.rope.store; }
    RopeGeometry* GetRopeGeometry() override { return &m_block.rope.geometry; }
    // Added operations.
    virtual bool IsLinkedToEntity(PhysicsEntity* other) { return IsLinkedTo(other, 0, 0); }
    // The creature takes the other as a crate: only a crate, only while the creature may collect
    // crates (the turn's own, not thrown by a blast or sliding); then the crate manager hands it
    // over. Whether it was taken. What an animal reaches for its owner comes through here.
    virtual bool TryCollectCrate(PhysicsEntity* other);
    virtual void OnCrateCollected(int32_t kind);
    // A simulation copy was placed for a simulated move; a real creature does nothing.
    virtual void PrepareForSimulatedMove() {}
    // Burnt by a laser strike's beam, before its damage (nothing of its own yet).
    virtual void OnLaserStrikeHit() {}

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();
    // The live creatures (logic thread), as the after-jobs pass walks them.
    static uint32_t GetLiveCount();

protected:
    explicit Skurl(HuxClass* record = GetStaticClass());
    ~Skurl() override;

private:
    // The death itself, without the guard that spares the turn's creature once it has fired.
    void KillNow();
    friend class SkurlEntityJob;
    friend class SkurlServiceQueue;
    // Marks the creature as inside one of its jobs (its own step or its body's) for the scope.
    struct JobScope
    {
        explicit JobScope(Skurl& skurl) : owner(skurl) { ++owner.m_jobDepth; }
        ~JobScope() { --owner.m_jobDepth; }
        Skurl& owner;
    };

    // ---- set-up ----
    void ClearInputBlock();
    // Collision group of a state with the rule (jet pack boosting or held by the gadget).
    int32_t RuleGroup() const;
    // ---- the state machine ----
    void EnterState(int32_t state, int32_t old, bool fromAnother);
    void ApplyEntryInterest(int32_t state, int32_t old);
    void UpdatePose();
    void UpdatePresentation();
    void UpdateRestAndFriction();
    void RunStateStep();
    void StopCheck();
    void MeasureGroundIfFlagged();
    void UpdatePendingDamageInterest();
    void RequestRestState();
    // ---- the weapon-use states ----
    // The record of the legacy weapon in use; null without one (or without the table).
    const LegacyWeaponEntry* GetLegacyRecord() const;
    // Entry handlers: the previous state, and the legacy animation as it was before the change.
    void EnterAiming(int32_t previous);
    void EnterPreFiring(int32_t previousAnimation);
    void EnterPostFiring();
    void EnterRepeatFiring(int32_t previousAnimation, float previousFrame);
    // Update handlers (the job step); finished: the legacy animation has run out.
    void UpdatePreFiring(bool finished);
    void UpdatePostFiring();
    void UpdateRepeatFiring();
    // The firing uses up the first held random sample.
    void UseSpreadSample();
    // Whether the idle creature raises its weapon: not the tools used at once, nor the parachute.
    bool AimsWhenIdle() const;
    // The damage base's world position from the landscape position.
    void MirrorWorldPosition();
    void FaceByVelocity(float vx);
    // ---- movement ----
    bool MayMove() const;
    int32_t GetTeamIndexConst() const { return m_block.teamPlusOne >= 1 ? m_block.teamPlusOne - 1 : -1; }
    void WalkStep();
    void WalkTick(int32_t direction);
    // The one-pixel step: 1 found, 0 blocked, -1 no ground; through another creature marked.
    int32_t StepOnePixel(float dx, float d, float* x, float* y, bool* throughCreature);
    void JumpStep();
    void TakeOff();
    void ImpactTrigger();
    // A falling creature's contact: a roof stops it, a floor lands it (both end the reaction,
    // true), a wall blocks the aftertouch, lands it when asked, and nudges it off.
    bool FallReaction(int32_t side, bool landAtWalls);
    // True when the hard-landing stop ended the reaction.
    bool FallDamage(PhysicsEntity* other, int32_t side);
    bool HardLandingStop();
    // The other body more than 8 pixels below this creature and within 45 degrees of vertical.
    bool IsBelowWithin45(PhysicsEntity* other);
    void WallNudge();
    void BaseCollision(PhysicsEntity* other, int32_t side);
    void FaceFromCollision();
    void Shove(PhysicsEntity* other);
    void Stop();
    // ---- input and control step ----
    void UpdateMovementInterest(bool movement, bool movedBefore);
    void WriteControlReport();
    void LeaveGadgetControl();
    void EnterIfNot(int32_t state);
    // ---- shared services, through the queue inside a job ----
    bool IsInCollisionGroupNow() const;
    void DispatchEntityJob(float gameTime);
    void PostActivityState(bool busy);
    void PostPoserWalkSpeed(float factor);
    void PostPoserAnimState(int32_t state);
    void PostPoserCondition(uint32_t bit, bool on);
    void PostPendingDamage(int32_t amount, uint32_t slot);
    void PostTurnEnd(const char* trace);
    void PostRetreat(uint32_t payloadKind);

    // ---- damage, death and turn events ----
    bool IsReal() { return IsSimulated() == 0; }
    void RaiseBeHitSpeech();
    void ConsumeSpeechTriggers();
    void ConsumeReplayEvents();
    void LeaveAnyVehicle(int32_t state);
    // The died replay event (and the team's last, when none is left), unless surrendered.
    void RaiseDiedEvent(int32_t reason);
    // A death in the round statistics and the tallies, with the attacker given.
    void CountDeath(uint32_t tallyKind, int32_t attackerSkurl, int32_t attackerTeam, int32_t equip);
    void AnnounceDeath(uint32_t commentaryKind);
    void HidePanel();
    void StartDrowningSequence();
    // The death explosion from the "SkurlDeathExplosion" section, when it exists.
    void LoadDeathExplosion();

    Block m_block;
    SkurlTuning m_tuning;
    ExplosionDesc m_deathExplosion;
    HuxPtr<SkurlPoser> m_poser;
    SkurlEntityJob m_entityJob{this};
    SkurlServiceQueue m_services;
    uint32_t m_jobDepth = 0;
    uint8_t m_registered = 0;
    int32_t m_reaction = 0;
    // The name of the creature a simulation copy stands for; empty for a real creature.
    XString m_copyName;
};

static_assert(offsetof(Skurl::Block, state) == 0, "the creature block starts with the state");
