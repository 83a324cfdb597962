// HoverVehiclePart: the helicopter's one simulated part. The drive input builds a thrust that
// grows and decays at the definition's rates; every logic frame it is applied as an impulse
// against gravity, kept inside the world, bent by bumps, and a five-state machine (falling,
// landing, landed, taking off, flying) decides when the part rests on the land. The block from
// the hover state to the forced ground probe is its snapshot, in front of the part's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/VehiclePart.h"

extern const CLSID CLSID_HoverVehiclePart;

class HoverVehiclePart : public VehiclePart
{
public:
    enum HoverState : int32_t
    {
        kHover_Falling = 0,
        kHover_Landing,
        kHover_Landed,
        kHover_TakingOff,
        kHover_Flying,
        kHoverCount,
    };
    // Consecutive frames at rest on the ground that make a falling part Landed.
    static constexpr int32_t kRestFramesToLand = 11;
    static constexpr int32_t kTakeOffTries = 10;
    static const char* GetHoverStateName(int32_t state);

    struct HoverBlock
    {
        int32_t state;
        float thrust[2];
        float landTimer;
        int32_t restCount;
        uint8_t forceGroundProbe;
        uint8_t reserved[3];
    };
    // From the owner's definition and the game options at each reset: never saved.
    struct Tuning
    {
        float maxThrust[2] = {0.0f, 0.0f};
        float increase[2] = {0.0f, 0.0f};
        float decrease[2] = {0.0f, 0.0f};
        float landingDecrease = 0.0f;
        float maxSpeed = 0.0f;
        float maxSpeedSquared = 0.0f;
        float collisionChange[2] = {0.0f, 0.0f};
        XVector2f bounds{0.0f, 0.0f};
        float landTimeout = 0.0f;
    };

    HUX_SNAPSHOT_BLOCK_SLOTS
    void ResetDamageState() override;
    void UpdatePart(float gameTime) override;
    bool IsRigid() override { return false; }
    XVector2f GetDriveOutput() override { return {m_hover.thrust[0], m_hover.thrust[1]}; }
    XVector2f GetMaxDriveOutput() override { return {m_tuning.maxThrust[0], m_tuning.maxThrust[1]}; }
    using VehiclePart::IsMoving;
    bool IsMoving(uint32_t) override { return m_hover.state == kHover_TakingOff || m_hover.state == kHover_Flying; }
    bool IsFalling() override { return m_hover.state == kHover_Falling; }
    void OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side) override;
    bool IsAtFullDrive() override;
    void StartFullDrive(const XVector2f& input) override;
    const char* GetStateName() override { return GetHoverStateName(m_hover.state); }
    void ApplyExplosion(const ExplosionDesc& description) override;

    bool IsLanding() const { return m_hover.state == kHover_Landing; }
    bool IsLanded() const { return m_hover.state == kHover_Landed; }
    int32_t GetHoverState() const { return m_hover.state; }
    const HoverBlock& GetHoverBlock() const { return m_hover; }
    HoverBlock& MutableHoverBlock() { return m_hover; }
    const Tuning& GetTuning() const { return m_tuning; }
    // The thrust step of the frame (the update runs it).
    void StepThrust();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit HoverVehiclePart(HuxClass* record = GetStaticClass());
    ~HoverVehiclePart() override = default;

private:
    void ReadTuning();
    void ClampSpeed();
    void StepState();
    // TakingOff: a free spot a little higher when the part stands in something.
    void FindTakeOffSpot();

    HoverBlock m_hover;
    Tuning m_tuning;
};

static_assert(sizeof(HoverVehiclePart::HoverBlock) == 24, "the hover block is 24 bytes");
static_assert(offsetof(HoverVehiclePart::HoverBlock, forceGroundProbe) == 20, "the forced probe ends it");
