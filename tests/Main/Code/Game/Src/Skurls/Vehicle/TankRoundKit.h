// What the tank's round tests share: the tank of the game's own class placed by the match
// description left of the turn's shooter (within its entry distance), facing right, with the
// definition's health; made by the vehicle manager attached under the round; and the turn's
// opening inputs, the creature getting in by the enter input and driving right.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "RoundVehicleKit.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace TankRoundKit
{
const XVector2f kTankAt{WholeTurnKit::kStartX - 20.0f, -float(WholeTurnKit::kFloorTop) + 8.0f};
constexpr int kEnterAt = 132;
constexpr int kDriveAt = 150;

// The match description's one vehicle: the tank at kTankAt.
inline void DescribeTheTank()
{
    RoundVehicleKit::DescribeOneVehicle(kVehicle_Tank, kTankAt);
}

// The vehicle manager attached under the round, as the match attaches it; the tank its pool
// made from the description, or null (a failure) when there is none.
inline TankVehicle* MakeTheTank(RealTurnKit::Round& r, HuxPtr<VehicleMan>* vehicles)
{
    *vehicles = r.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    EXPECT_TRUE(*vehicles);
    TankVehicle* tank = *vehicles ? dynamic_cast<TankVehicle*>((*vehicles)->GetVehicle(0)) : nullptr;
    EXPECT_NE(tank, nullptr) << "the pool made the game's tank";
    return tank;
}

// The enter input pressed for a frame, then right held from kDriveAt: what follows is the test's.
inline std::vector<WholeTurnKit::Input> EnterThenDriveRight(const std::vector<WholeTurnKit::Input>& rest)
{
    using namespace WholeTurnKit;
    std::vector<Input> script = {
        {kEnterAt, kPress, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kEnterAt + 1, kRelease, kNode_Skurl, "SkurlEnterExitVehicle"},
        {kDriveAt, kPress, kNode_Vehicle, "SkurlRight"},
    };
    script.insert(script.end(), rest.begin(), rest.end());
    return script;
}
} // namespace TankRoundKit
