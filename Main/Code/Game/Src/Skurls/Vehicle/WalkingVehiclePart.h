// WalkingVehiclePart: the simulated part that carries a ground vehicle (tank, drill boat, car,
// mech) over the land: it walks, steps up and down ledges within DriveHeight, jumps forward
// or straight up, double-jumps and is pushed sideways while in the air. Its vehicle sets its
// drive input every frame and asks it to jump; it reads the vehicle's drive limits and body
// angle. The block from the walk state to the double-jump flag is its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/VehiclePart.h"

extern const CLSID CLSID_WalkingVehiclePart;

class WalkingVehiclePart : public VehiclePart
{
public:
    enum WalkState : int32_t
    {
        kState_Standing = 0,
        kState_Walking,
        kState_WalkBlocked,
        kState_PreJump,
        kState_Jumping,
        kState_DoubleJumping,
        kState_Falling,
        kState_Landing,
        kStateCount,
    };
    static const char* GetWalkStateName(int32_t state);

    struct WalkBlock
    {
        int32_t state;
        float walkSpeed;
        float blockedSpeed;
        float preJumpTimer;
        float jumpVector[2];
        float aftertouchForce;
        float appliedAftertouch;
        float groundNormal[2];
        uint8_t doubleJumpAvailable;
        uint8_t reserved[3];
    };
    struct Tuning
    {
        float jumpForwardUp = 0.0f;
        float jumpForwardAhead = 0.0f;
        float jumpUp = 0.0f;
        float jumpForwardAftertouch = 0.0f;
        float jumpUpAftertouch = 0.0f;
        float doubleJumpUp = 0.0f;
        float doubleJumpAhead = 0.0f;
        int32_t driveHeight = 0;
        XVector2f additionalBounds{0.0f, 0.0f};
    };

    // ---- added operations, in their table order ----
    // Lets a subclass re-decide the side of a contact; unchanged here.
    virtual void AdjustContactSide(PhysicsEntity* other, int32_t* side) { (void)other, (void)side; }
    // Whether being in DoubleJumping uses up the double jump.
    virtual bool ConsumesDoubleJump() { return true; }
    // The ground walk step.
    virtual void Walk(float timeStep, float input);

    // ---- what it changes of the part ----
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;
    void ResetDamageState() override;
    void UpdatePart(float gameTime) override;
    bool IsRigid() override { return false; }
    XVector2f GetDriveOutput() override { return {m_walk.walkSpeed, 0.0f}; }
    XVector2f GetMaxDriveOutput() override { return {GetOwnerMaxSpeed(), 0.0f}; }
    float GetAfterTouchTime() override { return m_walk.appliedAftertouch; }
    bool Jump(bool pressed, int32_t facing) override;
    bool JumpStraightUp(bool pressed) override;
    bool IsJumping() override;
    bool IsDoubleJumping() override { return m_walk.state == kState_DoubleJumping; }
    using VehiclePart::IsMoving;
    bool IsMoving(uint32_t flag) override;
    bool IsFalling() override { return m_walk.state == kState_Falling; }
    bool IsBlocked() override { return m_walk.state == kState_WalkBlocked; }
    void OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side) override;
    bool IsAtFullDrive() override;
    void StartFullDrive(const XVector2f& input) override;
    void EnterAirborneState() override;
    const char* GetStateName() override { return GetWalkStateName(m_walk.state); }

    XVector2f GetGroundNormal() const { return {m_walk.groundNormal[0], m_walk.groundNormal[1]}; }
    int32_t GetWalkState() const { return m_walk.state; }
    const WalkBlock& GetWalkBlock() const { return m_walk; }
    WalkBlock& MutableWalkBlock() { return m_walk; }
    const Tuning& GetTuning() const { return m_tuning; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit WalkingVehiclePart(HuxClass* record = GetStaticClass());
    ~WalkingVehiclePart() override = default;

    void SetWalkState(int32_t state) { m_walk.state = state; }
    void SetWalkSpeed(float speed) { m_walk.walkSpeed = speed; }
    float GetOwnerMaxSpeed() const;

private:
    void ReadTuning();
    void ClampToWorld();
    void UpdateJumpStates();
    // The walk's steps 8 to 10 from the step it ended at.
    void FinishWalk(bool moved, const XVector2f& p, float v);
    void MeasureNormal(const XVector2f& p);
    // A world-unit impulse pushed on the body in landscape units.
    void PushWorld(float x, float y) { ApplyImpulse(x, -y, 0.0f); }

    WalkBlock m_walk;
    // From the owner's definition and the game options at each reset: never saved.
    Tuning m_tuning;
    float m_preJumpDelay = 0.0f;
};

static_assert(sizeof(WalkingVehiclePart::WalkBlock) == 44, "the walking block is 44 bytes");
static_assert(offsetof(WalkingVehiclePart::WalkBlock, doubleJumpAvailable) == 40, "the double-jump flag ends it");
