/*
 * Fills, numbers and questions a shot record whose fields other code writes directly. A record
 * starts with Reset, which makes it invalid until both a launch node and a known equipment are
 * set. The queries change nothing in the record, but some look up the live vehicles, buildings and
 * current team, so their answers can change during a turn.
 */
#include "Skurls/AI/AIShot.h"

#include <atomic>
#include <cstring>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"

namespace
{
// Shot ids are handed out from the processor thread; atomic so a threaded tester may too.
std::atomic<uint32_t> s_nextShotId{0};

constexpr uint32_t kEquip_HelicopterGun = 69;
constexpr uint32_t kEquip_MechSlam = 70;
constexpr float kPi = 3.14159265358979323846f;
} // namespace

void AIShot::Reset()
{
    // Clears the padding too; this works only while the struct stays plain data, without virtual
    // methods or owning members.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // Zero would pass IsValid as a node, so unset nodes need -1.
    launchNode = -1;
    landingNode = -1;
    pathNode = -1;
    equip = kEquip_Nothing;
    movementValue = -1.0f;
}

void AIShot::AssignId()
{
    // fetch_add returns the old count, so the first id is 1 and a reset record's 0 stays distinct
    // until the counter wraps.
    id = s_nextShotId.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool AIShot::IsValid() const
{
    return launchNode != -1 && IsValidEquip(equip);
}

BaseVehicle* AIShot::FindNodeVehicle(int32_t nodeVehicle)
{
    VehicleMan* vehicles = VehicleMan::Get();
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    if (vehicles == nullptr || nodeVehicle < 0)
        return nullptr;
    return vehicles->GetVehicle(uint32_t(nodeVehicle));
}

XVector2f AIShot::GetOrigin(int32_t nodeVehicle) const
{
    XVector2f origin{launchPosition.x + launchOffset.x, launchPosition.y + launchOffset.y};
    if (const BaseVehicle* vehicle = FindNodeVehicle(nodeVehicle))
    {
        const XVector2f offset = vehicle->GetMeshOffset(facing);
        origin.x += offset.x;
        origin.y += offset.y;
    }
    return origin;
}

float AIShot::GetAngleDegrees() const
{
    // Dividing by minus pi flips the sign: a node angle of pi/4 gives -45.
    return nodeAngle * 180.0f / -kPi;
}

bool AIShot::IsHelicopterShot() const
{
    return equip == kEquip_HelicopterGun;
}

bool AIShot::IsTargetAttackable() const
{
    if (targetEntity == nullptr)
        return true;
    BuildingMan* buildings = BuildingMan::Get();
    if (buildings == nullptr)
        return true;
    const int32_t building = buildings->GetSkurlBuilding(targetEntity);
    if (building == 0)
        return true;
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // With no current team the alliance is -1, and the building test still runs.
    const int32_t alliance = team >= 0 ? MatchSpec::GetTeamAlliance(uint32_t(team)) : -1;
    if (buildings->IsBuildingHeldByAlliance(alliance, building))
        return true;
    const int32_t creature = targetEntity->GetSkurlIndex();
    return creature < 0 || !buildings->IsSkurlProtected(uint32_t(creature));
}

bool AIShot::IsBetterMechSlam(const AIShot& a, const AIShot& b)
{
    // Positions match only when exactly equal, and on equal scores neither shot is better.
    return a.equip == kEquip_MechSlam && b.equip == kEquip_MechSlam && a.targetPosition.x == b.targetPosition.x &&
           a.targetPosition.y == b.targetPosition.y && a.facing == b.facing && a.totalScore > b.totalScore;
}
