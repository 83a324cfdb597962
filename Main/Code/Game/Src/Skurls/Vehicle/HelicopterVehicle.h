// HelicopterVehicle: the driveable vehicle carried by one hover part. It banks with the
// sideways thrust, plays the take-off, landing, thrust-direction and occupancy animations,
// raises dust below itself near the ground, and offers the computer player a fly-to-target
// mode that steers the drive inputs each frame. The block from the helicopter flags to the AI
// fly target is its snapshot, in front of the driveable vehicle's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/MobileVehicle.h"

class HoverVehiclePart;

class HelicopterVehicle : public MobileVehicle
{
public:
    static constexpr uint32_t kMask_Helicopter = 10;
    // No dust above this height over the ground; full dust below the second.
    static constexpr float kDustNone = 600.0f;
    static constexpr float kDustFull = 300.0f;
    // The computer player's fly tolerances and tilt limit.
    static constexpr float kFlyToleranceX = 200.0f;
    static constexpr float kFlyToleranceY = 150.0f;
    static constexpr float kFlyTiltLimitDegrees = 10.0f;

    enum HeliFlag : uint8_t
    {
        kHeli_LandAnimStarted = 0x01,
        kHeli_TakeOffAnimStarted = 0x02,
        kHeli_RayWanted = 0x04,
        kHeli_RayValid = 0x08,
        kHeli_AIFly = 0x10,
    };
    enum HeliAnimation : uint32_t
    {
        kHeliAnim_ThrustDir = 0,
        kHeliAnim_TakeOff,
        kHeliAnim_Land,
        kHeliAnim_StartOccupied,
        kHeliAnim_StopOccupied,
        kHeliAnim_IdleOccupied,
        kHeliAnimCount,
    };

    struct HelicopterBlock
    {
        uint8_t flags;
        uint8_t reserved[3];
        float groundPoint[2];
        int32_t dustEffect;
        float dustIntensity;
        float aiTarget[2];
    };

    // ---- what it changes of the driveable vehicle ----
    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth) override;
    void OnTurnStarted() override;
    bool IsLanding() override;
    bool IsSettled() override;
    void UpdateAnimations(float gameTime) override;
    void UpdateIdleAnimation() override;
    bool IsDriving() override { return false; }
    void CreateParts() override;
    void ReleaseResources() override;
    void UpdateParticles(float gameTime) override;
    const char* GetEngineSoundParamName() override { return "Thrust"; }
    float GetEngineSoundParamValue() override;
    bool IsEngineRunning() override;
    // The start- or stop-occupied animation plays on channel 0.
    virtual bool IsOccupancyAnimationPlaying();

    // ---- the computer player's fly mode ----
    void StartAIFly(const XVector2f& target);
    void StopAIFly();
    bool IsAIFlying() const { return (m_heli.flags & kHeli_AIFly) != 0; }
    // One frame of steering towards the target.
    void StepAIFly();

    HoverVehiclePart* GetHoverPart() const { return m_hover; }
    // The sideways thrust over its maximum, -1..1 (0 without a maximum).
    float GetThrustRatio() const;
    int32_t GetHeliAnimation(uint32_t which) const { return which < kHeliAnimCount ? m_animations[which] : -1; }
    const HelicopterBlock& GetHelicopterBlock() const { return m_heli; }
    HelicopterBlock& MutableHelicopterBlock() { return m_heli; }
    float GetBankMaxAngle() const { return m_bankMax; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HelicopterVehicle(HuxClass* record = GetStaticClass());
    ~HelicopterVehicle() override = default;

private:
    void SetFlag(uint8_t flag, bool on) { m_heli.flags = uint8_t(on ? m_heli.flags | flag : m_heli.flags & ~flag); }
    bool HasFlag(uint8_t flag) const { return (m_heli.flags & flag) != 0; }
    bool IsHoverLanded() const;
    bool IsHoverLanding() const;
    bool IsIdling() const { return IsChannelPlaying(0, GetIdleAnim()); }
    void Bank();
    void CastGroundRay();
    void StepDust();
    void ReleaseDust();

    HelicopterBlock m_heli;
    // Structural and definition-derived: never saved.
    HoverVehiclePart* m_hover = nullptr;
    float m_maxThrust[2] = {0.0f, 0.0f};
    float m_bankMax = 0.0f;
    float m_dustHeights[2] = {0.0f, 0.0f};
    int32_t m_animations[kHeliAnimCount] = {-1, -1, -1, -1, -1, -1};
    HuxPtr<BaseSound> m_exitSound;
    HuxPtr<BaseSound> m_enterSound;
};

static_assert(sizeof(HelicopterVehicle::HelicopterBlock) == 28, "the helicopter block is 28 bytes");
static_assert(offsetof(HelicopterVehicle::HelicopterBlock, aiTarget) == 20, "the AI fly target ends it");
