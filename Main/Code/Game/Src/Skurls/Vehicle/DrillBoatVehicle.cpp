/*
 * Drives a tracked boat whose speed limits depend on whether it floats and whether its drill is at
 * work. Update runs StepDrive ahead of the tank's own update. StepDrive compares the flags in
 * m_boat with the live fire, drill and water tests, acts where one has changed, and then lets
 * ApplyLimits choose the land or water set and scale it. The same flags decide the engine sound
 * parameter and whether the boat can count as blocked.
 */
#include "Skurls/Vehicle/DrillBoatVehicle.h"

#include <cmath>

#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(DrillBoatVehicle, XEntityClass, TankVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(DrillBoatVehicle, TankVehicle, &m_boat)

namespace
{
constexpr float kStill = 1e-9f;
constexpr uint32_t kStopStyle = 1;
} // namespace

DrillBoatVehicle::DrillBoatVehicle(HuxClass* record) : TankVehicle(record != nullptr ? record : GetStaticClass()) {}

IXUnknown* DrillBoatVehicle::Create()
{
    return static_cast<IXSerializable*>(new DrillBoatVehicle);
}

void DrillBoatVehicle::Initialise()
{
    MobileVehicle::Initialise();
    // The land limits again, as written: the drilling modifier may take them below the floor
    // the driveable vehicle's reader keeps.
    ReadDefinitionFloat("DriveMaxSpeed_Water", &m_water.maxSpeed);
    ReadDefinitionFloat("DriveAccel_Water", &m_water.accel);
    ReadDefinitionFloat("DriveDecel_Water", &m_water.decel);
    ReadDefinitionFloat("DriveMaxSpeed", &m_land.maxSpeed);
    ReadDefinitionFloat("DriveAccel", &m_land.accel);
    ReadDefinitionFloat("DriveDecel", &m_land.decel);
    ReadDefinitionFloat("DrillingSpeedModifier", &m_drillingModifier);
    // With inWater cleared, a boat that starts afloat counts as entering the water on its first
    // step.
    m_boat = DrillBoatBlock{};
    const char* name = nullptr;
    // Simulation copies get no sound and a missing key leaves none, so users of m_enterWater test
    // it first.
    if (!IsSimulationCopy() && !m_enterWater && SUCCEEDED(ReadDefinitionText("EnterWaterSound", &name)) &&
        name != nullptr && name[0] != '\0')
        m_enterWater.Attach(BaseSound::Create(name, this));
}

void DrillBoatVehicle::CreateParts()
{
    CreateTrackedParts(kMask_TracksSide, kMask_TracksMiddle, kMask_Body);
    BaseVehicle::CreateParts();
    ComputeProbeOffsets(kMask_TracksMiddle, kMask_BodyHalf);
}

float DrillBoatVehicle::Update(float gameTime)
{
    // Stepping first lets the tank's update work with this frame's limits and auto drive.
    StepDrive();
    return TankVehicle::Update(gameTime);
}

void DrillBoatVehicle::StepDrive()
{
    bool recompute = false;
    // 1. The drill has bitten: it pulls the boat on from here.
    if (m_boat.drillBitten == 0 && IsDrilling())
    {
        // Stays set while the drill works, so auto drive is switched off once per bite.
        m_boat.drillBitten = 1;
        SetAutoDrive(false);
        recompute = true;
    }
    // 2. The fire control.
    const bool firing = IsFiringHeld();
    if (firing != (m_boat.drilling != 0))
    {
        // This flag records that fire is held, not that the drill has bitten.
        m_boat.drilling = firing ? 1 : 0;
        SetAutoDrive(firing);
        if (!firing)
        {
            m_boat.drillBitten = 0;
            SetStateBit(kBit_Drilling, false);
        }
        recompute = true;
    }
    // 3. The water.
    const bool floating = IsFloating();
    if (floating != (m_boat.inWater != 0))
    {
        m_boat.inWater = floating ? 1 : 0;
        if (floating && m_enterWater)
        {
            const XVector2f at = GetWorldPosition();
            m_enterWater->PlayAt(at.x, at.y, 0);
        }
        SetAlternativeEngine(floating);
        recompute = true;
    }
    // 4. A boat that holds fire but stands keeps its full limits until it moves.
    const XVector2f v = GetWorldVelocity();
    // Squared speed is compared, so the threshold of 1e-9 means about 0.00003 units.
    const float speedSquared = v.x * v.x + v.y * v.y;
    if (m_boat.stalled == 0)
    {
        if (m_boat.drilling != 0 && m_boat.drillBitten == 0 && speedSquared < kStill)
        {
            m_boat.stalled = 1;
            recompute = true;
        }
    }
    else if (m_boat.drilling == 0)
        m_boat.stalled = 0;
    else if (m_boat.drillBitten != 0 || speedSquared > kStill)
    {
        // The branch above asks for no new limits, because step 2 already did when fire was let
        // go.
        m_boat.stalled = 0;
        recompute = true;
    }
    // 5.
    if (recompute)
        ApplyLimits();
}

void DrillBoatVehicle::ApplyLimits()
{
    // Scaling a copy keeps the modifier from compounding: a limit of 100 with modifier 0.5 gives
    // 50 on each call, and 100 again after drilling.
    Limits l = m_boat.inWater != 0 ? m_water : m_land;
    if (m_boat.drilling != 0 && m_boat.stalled == 0)
    {
        l.maxSpeed *= m_drillingModifier;
        l.accel *= m_drillingModifier;
        l.decel *= m_drillingModifier;
    }
    SetCurrentMaxSpeed(l.maxSpeed);
    SetCurrentAccel(l.accel);
    SetCurrentDecel(l.decel);
}

bool DrillBoatVehicle::IsBlocked()
{
    // Held fire overrules the tank's test, which is then not even run.
    return m_boat.drilling == 0 && TankVehicle::IsBlocked();
}

const char* DrillBoatVehicle::GetEngineSoundParamName()
{
    return m_boat.inWater != 0 ? "Speed" : TankVehicle::GetEngineSoundParamName();
}

float DrillBoatVehicle::GetEngineSoundParamValue()
{
    if (m_boat.inWater == 0)
        return TankVehicle::GetEngineSoundParamValue();
    // The absolute value makes both directions sound alike: output -30 with a top speed of 60
    // gives 0.5. A top speed near 0 gives 0 instead of a division by it.
    const float x = std::fabs(GetDriveOutput().x);
    const float top = GetCurrentMaxSpeed();
    return x <= kStill || top <= kStill ? 0.0f : x / top;
}

void DrillBoatVehicle::ReleaseResources()
{
    MobileVehicle::ReleaseResources();
    // As the car and the helicopter stop their own extra sounds.
    if (m_enterWater && m_enterWater->IsPlaying())
        m_enterWater->Stop(kStopStyle);
}
