/*
 * Gives the planners' records their starting state: a Reset zeroes its record first, then sets the
 * fields whose empty value is not 0.
 */
#include "Skurls/AI/AIPlanRecords.h"

#include <cfloat>
#include <cstring>

#include "Skurls/Equip/EquipTable.h"

void AIEquipOption::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    target = -1;
    equip = kEquip_Nothing;
    value = -1.0f;
    facing = 2;
    count = 0;
}

void AIMoveScoreDetails::Reset()
{
    std::memset(values, 0, sizeof(values));
}

void AIMoveNode::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // Must follow the memset, which leaves each option with target 0 and facing 0 (left) instead
    // of none.
    for (AIEquipOption& option : options)
        option.Reset();
    facing = 2;
}

void AIMoveSearchStart::Reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    equip = kEquip_Nothing;
    vehicle = -1;
    enterableVehicle = -1;
    parachutesUsed = 0;
    bestNode = -1;
    // With FLT_MAX, a less-than test accepts the first smaller distance.
    nearestDistance = FLT_MAX;
    nearestTime = FLT_MAX;
    time = -1.0f;
    flightDuration = -1.0f;
    vehicleAngle = -1.0f;
    for (AIEquipOption& option : options)
        option.Reset();
    facing = 2;
}
