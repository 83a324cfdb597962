// MechVehiclePart: the mech's walking part. Besides walking and jumping it glides while the up
// input is held in the air (lighter gravity, its own drag and wind, a sideways push), never
// uses up its double jump, and re-measures the ground angle while standing, at most once a
// period and only after it moved. The block from the last measured position to the gliding
// flag is its snapshot, in front of the walking part's.
#pragma once

#include <cstdint>

#include "Skurls/Vehicle/WalkingVehiclePart.h"

extern const CLSID CLSID_MechVehiclePart;

class MechVehiclePart : public WalkingVehiclePart
{
public:
    struct MechBlock
    {
        float lastMeasured[2];
        float landAngleTimer;
        uint8_t gliding;
        uint8_t reserved[3];
    };
    struct GlideTuning
    {
        float control = 0.0f;
        float drag = 0.0f;
        float windFactor = 0.0f;
        float gravityFactor = 0.0f;
        float landAnglePeriod = 0.0f;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void ResetDamageState() override;
    void UpdatePart(float gameTime) override;
    void AdjustContactSide(PhysicsEntity* other, int32_t* side) override;
    bool ConsumesDoubleJump() override { return false; }

    bool IsGliding() const { return m_mech.gliding != 0; }
    const MechBlock& GetMechBlock() const { return m_mech; }
    const GlideTuning& GetGlideTuning() const { return m_glide; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MechVehiclePart(HuxClass* record = GetStaticClass());
    ~MechVehiclePart() override = default;

private:
    void UpdateGroundAngle();

    MechBlock m_mech;
    GlideTuning m_glide;
};

static_assert(sizeof(MechVehiclePart::MechBlock) == 16, "the mech part's block is 16 bytes");
