// TankVehicle: the tracked vehicle, and the base of the drill boat and the car. A walking part
// in the middle carries it over the land between two rigid end parts under a rigid body; every
// frame its tilt step turns the body about one end so that both ends come to rest on the
// ground, tips the front over an edge, rights it in the air after a straight-up jump, and
// stops once the tilt has settled. The block from the last tilt change to the right probe
// offset is its snapshot, in front of the driveable vehicle's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Vehicle/MobileVehicle.h"

class TankVehicle : public MobileVehicle
{
public:
    // The parts in the order CreateParts makes them.
    enum PartIndex : uint32_t
    {
        kPart_Left = 0,
        kPart_Main = 1,
        kPart_Right = 2,
        kPart_Body = 3,
    };
    static constexpr uint32_t kMask_TracksSide = 6;
    static constexpr uint32_t kMask_TracksMiddle = 7;
    static constexpr uint32_t kMask_Body = 8;
    static constexpr uint32_t kMask_BodyHalf = 9;

    struct TankBlock
    {
        float lastTiltChange;
        float lastTiltPosition[2];
        int32_t oscillationCount;
        uint8_t settled;
        uint8_t reserved[3];
        float leftProbe[2];
        float rightProbe[2];
    };
    struct TiltTuning
    {
        float minTurnRate = 0.0f;
        float maxTurnRate = 0.0f;
        float selfRightingRate = 0.0f;
        float edgeTipSpeed = 0.0f;
        float landSeekMax = 0.0f;
        bool applyGravityOnFront = false;
    };

    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth) override;
    bool IsAtRest() override;
    void SetRotation(float angle) override;
    void UpdateFiringAnimation() override;
    void CreateParts() override;
    VehiclePart* GetMainPart() override { return GetPart(kPart_Main); }
    int32_t GetEffectAttachMode() override { return GetFacing() == 0 ? 1 : 0; }
    const char* GetEngineSoundParamName() override { return "Angle"; }
    float GetEngineSoundParamValue() override;

    // Both edge probes' offsets from the main part (landscape, y down).
    void SetProbeOffsets(const XVector2f& left, const XVector2f& right);
    // The tilt step (the update runs it after the driveable vehicle's).
    void StepTilt();
    // The turn rate that seeking land under the end part answers: negative in the ground, 0
    // without ground (noGround set) or while jumping; the edge tip speed with forced tip.
    float SeekLand(VehiclePart* end, bool* noGround, bool forcedTip);

    const TankBlock& GetTankBlock() const { return m_tank; }
    TankBlock& MutableTankBlock() { return m_tank; }
    const TiltTuning& GetTiltTuning() const { return m_tilt; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TankVehicle(HuxClass* record = GetStaticClass());
    ~TankVehicle() override = default;
    // The four parts in their order, with these masks, when the vehicle has none yet.
    void CreateTrackedParts(uint32_t sideMask, uint32_t middleMask, uint32_t bodyMask);
    // The edge probes from the main part's mask (the middle mask without one) and the half-body mask.
    void ComputeProbeOffsets(uint32_t middleMask, uint32_t halfMask);

private:
    void ResetTilt();
    // Whether the half-body mask finds ground at the main part's position plus the offset.
    bool IsProbeBlocked(VehiclePart* front, const float (&offset)[2]);

    TankBlock m_tank;
    TiltTuning m_tilt;
};

static_assert(sizeof(TankVehicle::TankBlock) == 36, "the tank's block is 36 bytes");
static_assert(offsetof(TankVehicle::TankBlock, leftProbe) == 20, "the probe offsets end it");
