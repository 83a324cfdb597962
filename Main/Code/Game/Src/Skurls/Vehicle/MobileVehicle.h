// MobileVehicle: the base of every vehicle a creature drives (tank, helicopter, mech, drill
// boat, car). Its "MobileVehicle" input handler keeps six drive inputs (Up, Down, Left, Right
// and the two jumps) from the occupant's input events, or from the computer player's calls;
// once a frame the drive-input step turns them into a drive input for each simulated part and
// runs the pre-jump, jump and straight-up jump. How far the vehicle moves is its parts' answer.
// The block from the input values to the drive limits is its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/BaseVehicle.h"

extern const CLSID CLSID_MobileVehicle;

class MobileVehicle : public BaseVehicle
{
public:
    static constexpr uint32_t kInputCount = 6;
    enum DriveInput : uint32_t
    {
        kInput_Up = 0,
        kInput_Down,
        kInput_Left,
        kInput_Right,
        kInput_JumpPrimary,
        kInput_JumpSecondary,
    };
    enum MobileFlag : uint8_t
    {
        kMobile_MoveAnim = 0x01,
        kMobile_Airborne = 0x02,
        kMobile_AirborneChanged = 0x04,
        kMobile_InputAccepted = 0x08,
        kMobile_DoubleJumping = 0x10,
    };
    enum JumpPhase : int32_t
    {
        kPhase_None = 0,
        kPhase_PreJump = 1,
        kPhase_Started = 2,
    };
    enum JumpKind : int32_t
    {
        kJump_None = 0,
        kJump_StraightUp = 1,
        kJump_Forward = 2,
        kJump_Air = 3,
    };
    static constexpr int32_t kMoveLeft = 0;
    static constexpr int32_t kMoveRight = 1;
    static constexpr int32_t kMoveNone = 2;
    // The air-jump input must have been let go this long before a double jump is released.
    static constexpr float kAirJumpReleaseAge = 0.0833333f;

    // The drive-control block, in declaration order.
    struct MobileBlock
    {
        float values[kInputCount];
        float rest[kInputCount];
        uint8_t states[kInputCount];
        uint8_t enableMask;
        uint8_t reserved0;
        int32_t moveDirection;
        float driveOutput[2];
        float lastPosition[2];
        uint8_t flags;
        uint8_t reserved1[3];
        float preJumpTimer;
        int32_t jumpPhase;
        int32_t jumpKind;
        int32_t jumpAnimState;
        float airJumpAge;
        float doubleJumpEffectEnd;
        int32_t landingSurfaceGroup;
        uint8_t autoDrive;
        uint8_t alternativeEngine;
        uint8_t reserved2[2];
        float maxSpeed;
        float accel;
        float decel;
    };

    // The movement and jump animations, in the order of their keys; the jump ones in the order
    // the jump animation state indexes them from 1.
    enum LookAnimation : uint32_t
    {
        kLook_MoveLeft = 0,
        kLook_MoveRight,
        kLook_MoveStart,
        kLook_MoveEnd,
        kLook_Turn,
        kLook_JumpStart,
        kLook_JumpRight,
        kLook_JumpLoop,
        kLook_AfterTouch,
        kLook_LandImpact,
        kLook_WaterImpact,
        kLookCount,
    };
    // What the presentation reads from the definition at each placement; never saved.
    struct Presentation
    {
        int32_t animations[kLookCount];
        float moveAnimSpeedFactor;
        bool matchAnimToSpeed;
        float levelLenience;
        float shakeDuration;
        float shakeFadeOffDuration;
        float shakeMagnitude[2];
        float shakeFrequency[2];
        float doubleJumpEffectSecs;
    };

    // The dead zones and thresholds of the game options the drive-input step reads.
    struct DeadZones
    {
        float left = 0.0f;
        float right = 0.0f;
        float up = 0.0f;
        float doubleJump = 0.0f;
        float flyRightFull = 0.0f;
        float flyLeftFull = 0.0f;
        float upThrustForHorizontal = 0.0f;
    };

    // ---- added operations, in their table order ----
    virtual bool CanStartJump();
    virtual void UpdateJumpAnimation();
    virtual void UpdateMoveAnimation();
    virtual const char* GetEngineSoundParamName() { return nullptr; }
    virtual float GetEngineSoundParamValue() { return 0.0f; }
    // The animation for the jump and whether it loops; none in the base.
    virtual int32_t SelectJumpAnimation(bool jumping, int32_t current, bool* loop);
    virtual void UpdateMoveEffects();
    virtual BaseSound* GetEngineSound();
    virtual bool IsEngineRunning();
    virtual void OnJumpAnimationPlayed() {}
    // Which input repeats a jump in the air: Up in the base.
    virtual uint32_t GetAirJumpInput() { return kInput_Up; }

    // ---- what it changes of the vehicle ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // The handler back on the vehicle node or off it, as the loaded state says.
    void PostSnapshotLoad() override;
    void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth) override;
    void OnTurnStarted() override;
    void OnTurnEnded() override;
    using BaseVehicle::Teleport;
    void Teleport(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t moveKind,
                  int32_t facing) override;
    void SetWeaponActive(bool on) override;
    bool IsDriving() override;
    void ReleaseResources() override;
    void Sink() override;
    // ---- its presentation: animations, sounds, particle events and the landing shake ----
    void OnPartImpact(VehiclePart* part, PhysicsEntity* other, int32_t side) override;
    void UpdateAnimations(float gameTime) override;
    void UpdateSounds(float gameTime) override;
    void UpdateParticles(float gameTime) override;
    void OnImpactAnimation() override;
    bool IsBusy() override;
    bool IsAirborne() override;

    // ---- the handler and the computer player's controls ----
    // One input event (kinds -1, -2, 13..18) for the action; others and unmapped actions are
    // ignored, values are held to -1..1 and a value that is not finite reads 0.
    void HandleInputEvent(int32_t kind, int32_t action, float value);
    // The drive input of the action's index, 255 for any other action.
    static uint8_t GetInputForAction(int32_t action);
    void ClearInputEdges();
    void ResetInputs();
    void SetInput(uint32_t input, float value);
    void ReleaseInput(uint32_t input);
    // The AI's drive of a move kind towards a target: left/right and up/down held or released
    // from the sign of the move's direction, the drive-input step, the main part at full drive.
    void DriveTowards(int32_t moveKind, const XVector2f& target);
    bool IsMainPartAtFullDrive();
    XVector2f GetMainPartVelocity();
    XVector2f GetMainPartMaxDriveOutput();
    XVector2f GetDriveOutput() const { return {m_mobile.driveOutput[0], m_mobile.driveOutput[1]}; }
    float GetCurrentMaxSpeed() const { return m_mobile.maxSpeed; }
    float GetCurrentAccel() const { return m_mobile.accel; }
    float GetCurrentDecel() const { return m_mobile.decel; }
    void SetCurrentMaxSpeed(float value) { m_mobile.maxSpeed = value; }
    void SetCurrentAccel(float value) { m_mobile.accel = value; }
    void SetCurrentDecel(float value) { m_mobile.decel = value; }
    void SetAutoDrive(bool on) { m_mobile.autoDrive = on ? 1 : 0; }
    void SetAlternativeEngine(bool on) { m_mobile.alternativeEngine = on ? 1 : 0; }
    bool IsInPreJump() const { return m_mobile.jumpPhase == kPhase_PreJump; }
    void ForceJumpStarted();

    // The drive-input step (the update, DriveTowards and Teleport run it).
    void StepDriveInput();
    const MobileBlock& GetMobileBlock() const { return m_mobile; }
    MobileBlock& MutableMobileBlock() { return m_mobile; }
    const DeadZones& GetDeadZones() const { return m_zones; }
    const Presentation& GetPresentation() const { return m_look; }
    // The driveable vehicle's own sounds, in the order of their keys.
    enum MobileSound : uint32_t
    {
        kMobileSound_Engine = 0,
        kMobileSound_AltEngine,
        kMobileSound_LandMove,
        kMobileSound_Jump,
        kMobileSound_DoubleJump,
        kMobileSoundCount,
    };
    BaseSound* GetMobileSound(uint32_t which) const
    {
        return which < kMobileSoundCount ? m_mobileSounds[which].Get() : nullptr;
    }

    int32_t GetLookAnimation(uint32_t which) const { return which < kLookCount ? m_look.animations[which] : -1; }
    // Within "LevelLenience" of level, for the water idle and water move effects.
    bool IsLevel() const;
    float GetPreJumpSecs() const { return m_preJumpSecs; }
    bool CanJumpWhenFiring() const { return m_canJumpWhenFiring; }
    bool IsRumbleOn() const { return m_rumbleOn; }
    int32_t GetRumbleHandle() const { return m_rumbleHandle; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MobileVehicle(HuxClass* record = GetStaticClass());
    ~MobileVehicle() override;


private:
    // The permissions the drive-input step reads from the control state.
    struct Permissions
    {
        bool drive = false;
        bool jump = false;
        bool bothDirections = false;
    };
    Permissions ReadPermissions();
    bool IsInputReadable();
    void StepRumble();
    void PlayMobileSound(uint32_t which);
    void ReadTuning();
    void ReadDeadZones();
    void ReadPresentation();
    bool IsLookPlaying(uint32_t channel, uint32_t which) const { return IsChannelPlaying(channel, GetLookAnimation(which)); }
    bool IsParticleEventPlaying(uint32_t event) const;
    void StartParticleEvent(uint32_t event);
    void PlayOrFollow(BaseSound* sound);
    void StopIfPlaying(BaseSound* sound);
    float InputValue(uint32_t input) const;
    bool IsInputActive(uint32_t input) const;

    MobileBlock m_mobile;
    // From the definition and the game options at each placement: never saved.
    DeadZones m_zones;
    Presentation m_look{};
    HuxPtr<BaseSound> m_mobileSounds[kMobileSoundCount];
    float m_preJumpSecs = 0.0f;
    bool m_faceDrivingDirection = false;
    bool m_canJumpWhenFiring = false;
    uint8_t m_rumbleSmall = 0;
    uint8_t m_rumbleLarge = 0;
    float m_rumbleDropoffStart = 0.0f;
    float m_rumbleDropoffEnd = 0.0f;
    int32_t m_rumbleHandle = -1;
    bool m_rumbleOn = false;
    bool m_handlerRegistered = false;
};

static_assert(sizeof(MobileVehicle::MobileBlock) == 124, "the drive-control block is 124 bytes");
static_assert(offsetof(MobileVehicle::MobileBlock, moveDirection) == 56 && offsetof(MobileVehicle::MobileBlock, flags) == 76 &&
                  offsetof(MobileVehicle::MobileBlock, autoDrive) == 108 && offsetof(MobileVehicle::MobileBlock, decel) == 120,
              "the drive-control block's fields in order");
