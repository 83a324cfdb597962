// NinjaRopePhysics: the logic of a grappling rope fired by one body, the roper (the creature on
// its rope gadget, a sheep on a rope). It shoots the tip along the aim, fastens the rope where
// the tip meets land, turns the inputs into swing impulses and reeling, lets go on request,
// allows a number of re-fires while falling, and ends the use when the roper lands, is hurt,
// sinks or loses its anchor. The swing itself is the roper's (its rope state and the step's
// rope branch). The owner makes it by class id, resets it, loads its tuning, sets the roper,
// then every logic step feeds SetControls and calls UpdateRope, and RenderUpdate once a frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

class PhysicsEntity;

extern const CLSID CLSID_NinjaRopePhysics;

class NinjaRopePhysics : public BaseEntity
{
public:
    enum : int32_t
    {
        kState_Aiming = 0,
        kState_Shooting = 1,
        kState_Swinging = 2,
        kState_Released = 3,
        kState_Finished = 4,
        kState_Inactive = 5,
    };
    // Swings-left values that count nothing.
    static constexpr int32_t kUnlimitedSwings = 255;
    static constexpr int32_t kInfiniteSwings = 9999;

    // The 92 bytes the snapshot carries (the roper, style and tuning are not saved).
    struct Block
    {
        int32_t left;
        int32_t right;
        int32_t reelIn;
        int32_t reelOut;
        int32_t fire;
        uint8_t spare;
        uint8_t reserved0[3];
        int32_t state;
        int32_t previousState;
        uint8_t attached;
        uint8_t shooting;
        uint8_t reserved1[2];
        int32_t extension;
        float aim;
        uint8_t swung;
        uint8_t reserved2[3];
        float extensionExact;
        uint8_t missed;
        uint8_t anchored;
        uint8_t finish;
        uint8_t spare2;
        uint8_t keepOnce;
        uint8_t reserved3[3];
        float anchor[2];
        float aimFraction;
        int32_t facing;
        int32_t swingsLeft;
        uint8_t reserved4[10];
        uint8_t spareByte;
        uint8_t released;
    };
    struct Tuning
    {
        float aimAngleMin;
        float aimAngleMax;
        float minLength;
        float maxLength;
        float fireSpeed;
        float reelSpeed;
        float swingSpeed;
        float spinSpeed;
        float drag;
        float bounce;
    };

    // The owner's weapon datum: lengths, speeds, drag and bounce (the game variables' when
    // negative) and the rope's graphics style.
    void LoadTuning(const HuxScript::Datum* datum);
    void Reset();
    void SetRoper(PhysicsEntity* roper);
    void Detach();
    void SkipNextRelease() { m_block.keepOnce = 1; }
    float GetSpinSpeed() const { return m_tuning.spinSpeed; }
    void SetControls(int32_t left, int32_t right, int32_t reelIn, int32_t reelOut, int32_t fire,
                     int32_t facing);
    // (180 - degrees) / 180, then held to the aim limits.
    void SetAimDegrees(float degrees);
    void SetState(int32_t state);
    // One logic step; answers the delay until the next call.
    float UpdateRope(float seconds);

    int32_t GetState() const { return m_block.state; }
    int32_t GetPreviousState() const { return m_block.previousState; }
    bool HasMissed() const { return m_block.missed != 0; }
    bool IsAnchored() const { return m_block.anchored != 0; }
    bool IsShooting() const { return m_block.shooting != 0; }
    XVector2f GetAnchor() const { return {m_block.anchor[0], m_block.anchor[1]}; }
    // The owner writes these directly.
    void SetAimFraction(float fraction) { m_block.aimFraction = fraction; }
    float GetAimFraction() const { return m_block.aimFraction; }
    void SetSwingsLeft(int32_t swings) { m_block.swingsLeft = swings; }
    int32_t GetSwingsLeft() const { return m_block.swingsLeft; }
    PhysicsEntity* GetRoper() const { return m_pRoper; }
    int32_t GetStyle() const { return m_style; }
    const Tuning& GetTuning() const { return m_tuning; }
    const Block& GetBlock() const { return m_block; }
    Block& BlockForTest() { return m_block; }

    // The shooting rope, then the roper's hanging rope; 0.
    float RenderUpdate(float renderTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Added operations, in their table order.
    virtual bool IsControllable();
    virtual void ShootStep();
    virtual void UseRopeLimit();
    virtual void FireAt(float aim);
    virtual void Fire();
    virtual void ReturnToAiming();
    virtual void ControlStep();
    virtual void DrawShootingRope();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit NinjaRopePhysics(HuxClass* record = GetStaticClass());
    ~NinjaRopePhysics() override = default;
    // Swung cleared, the swing impulse of the left and right inputs, then the reeling (a roper is set).
    void SwingAndReel();
    // The roper lets go of its rope when it is on one.
    void LetGo();

private:
    void Miss();
    void ReleaseRope();

    Block m_block;
    PhysicsEntity* m_pRoper = nullptr;
    int32_t m_style = 0;
    Tuning m_tuning;
};

static_assert(sizeof(NinjaRopePhysics::Block) == 92, "the rope's part is 92 bytes");
static_assert(offsetof(NinjaRopePhysics::Block, state) == 24, "state");
static_assert(offsetof(NinjaRopePhysics::Block, anchor) == 60, "anchor");
static_assert(offsetof(NinjaRopePhysics::Block, released) == 91, "released flag last");
