// A round for the driveable-vehicle tests: the vehicle round on the fixture land with a tank of
// the game's own class made by its class id as the pool makes it (type, index, under the round,
// placed with LoadDefinition and let go), the dead zones of the game options given here, and a
// turn with time on its clock. The tank's definition is the tests' own unless the data set's;
// a vehicle of another type is made over the definition files the round is given.
#pragma once

#include <string>

#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Vehicle/WalkingVehiclePart.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "VehicleWorld.h"

namespace TankWorld
{
constexpr const char* kVars = "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; "
                              "WaterRiseAmount_Slow = 10.0; WaterRiseAmount_Medium = 25.0; "
                              "WaterRiseAmount_Fast = 50.0; WorldGravity = 0.15; "
                              "ControlDeadZones = { Left = 0.3; Right = 0.3; Up = 0.3; DoubleJump = 0.5; "
                              "FlyRightFullThrustThreshold = 0.9; FlyLeftFullThrustThreshold = 0.9; } "
                              "VPadUpThrustForHorizontalMove_Vehicle = 0.5; "
                              "AdditionalVehicleBounds = { x = 100.0; y = 400.0; } }";

// What a creature that rides the tank needs to move on foot: without these keys it walks no
// pixel, curls up at the first fall and has no air to fall through (a drag of 0 stops it dead).
constexpr const char* kRiderKeys = "LegacySkurlsAnimRate = 50; SkurlWalkStep = 6; SkurlWalkSpeed = 1.0; "
                                   "SkurlPreJumpSecs = 0.25; SkurlPrawnVelY = 9.0; SkurlAirDrag = 0.998; "
                                   "SkurlTwangMinSpeed = 6.0; SkurlTwangMaxAngleDeg = 30.0; "
                                   "SkurlPushFrictionResetDist = 40.0; ";

// The round's variables with the rider's keys and the shipped masks, for a creature made after
// the round.
inline std::string RiderVars(const std::string& base = kVars)
{
    std::string vars = base;
    vars.insert(vars.find('{') + 1, std::string(" ") + kRiderKeys);
    vars.insert(vars.rfind('}'), ObjectsTestKit::ShippedCollisionMasks() + " ");
    return vars;
}

// A tank on the fixture floor: a second to full speed, half a second to a stop.
inline std::string TankText(const std::string& extra = "", const std::string& accel = "1.0",
                            const std::string& decel = "0.5", const std::string& landSeekMax = "48.0")
{
    return "Tank = { Mass = 2.0; GravityResponse = 1.0; AirFriction = 1.0; DriveMaxSpeed = 1.0; DriveAccel = " + accel +
           "; DriveDecel = " + decel + "; DriveHeight = 4; VehiclePreJumpSecs = 0.05; JumpForwardUpForce = 8.0; "
           "JumpForwardAheadForce = 2.0; JumpUpForce = 10.0; DoubleJumpUpForce = 6.0; DoubleJumpAheadForce = 1.0; "
           "JumpForwardAftertouchForce = 0.01; JumpUpAftertouchForce = 0.01; "
           "PartOffset_Left_X = -24.0; PartOffset_Left_Y = 0.0; PartOffset_Right_X = 24.0; PartOffset_Right_Y = 0.0; "
           "PartTurnRate_DegsPerSec_Min = 30.0; PartTurnRate_DegsPerSec_Max = 180.0; SelfRightingRotateRate = 6.0; "
           "EdgeTipSpeed = 90.0; LandSeekMax = " + landSeekMax + "; ApplyGravityOnFront = false; " +
           extra + " }";
}

// Where the tank stands on the floor: the middle track's bottom row on the floor's top.
inline XVector2f OnFloor(float x = FixtureLand::kFloorX)
{
    return {x, -(FixtureLand::kFloorTop - 7.0f)};
}

struct Round
{
    explicit Round(const std::string& tank = TankText(), bool bundle = false) : Round(VehicleWorld::Files{{"Tank", tank}}, bundle) {}
    // The definition files given (name, text) in place of the tank's alone.
    Round(const VehicleWorld::Files& files, bool bundle) : world(files, bundle, kVars)
    {
        world.round.turn->SetTurnTime(30.0f);
        // The land's scene built its masks before any variables were set: again with the
        // shipped named masks, which the tank's parts use.
        std::string vars = kVars;
        vars.insert(vars.rfind('}'), ObjectsTestKit::ShippedCollisionMasks() + " ");
        MatchHarness::Harness::SetGameVars(vars.c_str());
        world.scene.masks.Reset();
        world.scene.masks = HuxCreateObjectOf<CollisionMasks>();
        for (int step = 0; step < 4 && world.scene.masks; ++step)
        {
            world.scene.masks->UpdateEveryFrame(0.0f);
            world.scene.masks->UpdateScheduled(0.0f);
        }
        for (const char* name : {"SkurlUp", "SkurlDown", "SkurlLeft", "SkurlRight", "SkurlJumpPrimary",
                                 "SkurlJumpSecondary", "SkurlFireWeapon", "SkurlFlipFace"})
            if (FindInputAction(name) < 0)
                UserMan::RegisterAction(name, true, true);
    }

    // The game's tank, made by its class id into slot index.
    HuxPtr<TankVehicle> Tank(const XVector2f& at = OnFloor(), int32_t facing = 1, uint32_t index = 0)
    {
        return Make<TankVehicle>(CLSID_TankVehicle, at, facing, index);
    }
    // A vehicle of the tank's family made by its class id as the pool makes one, with the tank's
    // type, so over the tank's definition.
    template <class T>
    HuxPtr<T> Make(const CLSID& id, const XVector2f& at = OnFloor(), int32_t facing = 1, uint32_t index = 0,
                   uint32_t type = kVehicle_Tank)
    {
        HuxPtr<T> made = MatchHarness::Harness::Make<T>(id);
        if (!made)
            return made;
        made->SetVehicleType(type);
        made->SetVehicleIndex(int32_t(index));
        world.round.harness.root->AddChild(made.Get());
        made->LoadDefinition(at, facing, 0, 0);
        made->SetHeld(false);
        world.vehicles->SetVehicle(index, made.Get());
        return made;
    }
    // The tank takes drive input as it does once its occupant's turn made it active.
    static void Activate(TankVehicle& tank) { tank.SetWeaponActive(true); }
    static WalkingVehiclePart* Walker(TankVehicle& tank)
    {
        return dynamic_cast<WalkingVehiclePart*>(tank.GetMainPart());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Frame();
    }

    VehicleWorld::World world;
};
} // namespace TankWorld
