// What the vehicle round tests share: the match description's one vehicle, of a type at a
// point, facing right, with its definition's health (0 asks for it), as the front end writes it
// before the round makes its vehicles.
#pragma once

#include <cstdint>

#include "Skurls/Match/MatchSpec.h"
#include "XMath/XVector.h"

namespace RoundVehicleKit
{
inline void DescribeOneVehicle(uint32_t type, const XVector2f& at)
{
    MatchSpec::SetNumVehicles(1);
    MatchSpec::SetVehicleType(0, type);
    MatchSpec::SetVehiclePosition(0, at);
    MatchSpec::SetVehicleFacing(0, 1);
    MatchSpec::SetVehicleHealth(0, 0);
    MatchSpec::SetVehicleMaxHealth(0, 0);
}
} // namespace RoundVehicleKit
