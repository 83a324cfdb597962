// DrillBoatVehicle: the tank that floats, drives on water and carries the drill as its vehicle
// weapon. It keeps drive limits for land and for water, switches to its alternative engine
// sound on water and announces entering it, and while the driver holds fire it drives forward
// by itself until the drill bites, its limits scaled by the drilling modifier. Its four flags
// are its snapshot, in front of the tank's.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/TankVehicle.h"

class DrillBoatVehicle : public TankVehicle
{
public:
    static constexpr uint32_t kMask_TracksSide = 37;
    static constexpr uint32_t kMask_TracksMiddle = 38;
    static constexpr uint32_t kMask_Body = 39;
    static constexpr uint32_t kMask_BodyHalf = 40;

    struct DrillBoatBlock
    {
        uint8_t drilling;
        uint8_t inWater;
        uint8_t stalled;
        uint8_t drillBitten;
    };
    // Max speed, accel and decel.
    struct Limits
    {
        float maxSpeed = 0.0f;
        float accel = 0.0f;
        float decel = 0.0f;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    bool IsBlocked() override;
    void CreateParts() override;
    void UpdateFiringAnimation() override { BaseVehicle::UpdateFiringAnimation(); }
    const char* GetEngineSoundParamName() override;
    float GetEngineSoundParamValue() override;
    void ReleaseResources() override;

    // Steps 1 to 5 of the update: the drill, the fire control, the water, the stall, the limits.
    void StepDrive();
    const DrillBoatBlock& GetDrillBoatBlock() const { return m_boat; }
    const Limits& GetWaterLimits() const { return m_water; }
    const Limits& GetLandLimits() const { return m_land; }
    float GetDrillingSpeedModifier() const { return m_drillingModifier; }
    BaseSound* GetEnterWaterSound() const { return m_enterWater.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit DrillBoatVehicle(HuxClass* record = GetStaticClass());
    ~DrillBoatVehicle() override = default;

private:
    void ApplyLimits();

    DrillBoatBlock m_boat{};
    HuxPtr<BaseSound> m_enterWater;
    Limits m_water;
    Limits m_land;
    float m_drillingModifier = 0.0f;
};

static_assert(sizeof(DrillBoatVehicle::DrillBoatBlock) == 4, "the drill boat's block is 4 bytes");
