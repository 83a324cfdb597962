// The launcher families: missiles fired along a ballistic solution from a random node, launchers
// with one fixed angle tried once from every node at targets in their short reach, and homing
// missiles sent up at random from a random node. The candidate is left for the test's first
// step to launch.
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"

namespace
{
using AIShotGen::RandomUnit;

// The shells a follow-up knock-back is looked for after.
bool IsFollowUpLauncher(uint32_t equip)
{
    static const uint32_t kinds[] = {GetEquipIndex("Bazooka"), GetEquipIndex("BazookaPie"),
                                     GetEquipIndex("TankGun"), GetEquipIndex("HelicopterGun")};
    for (uint32_t kind : kinds)
        if (kind == equip)
            return true;
    return false;
}

AimAngleHelper* WorldHelper(int32_t world, uint32_t equip)
{
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    return gadgets != nullptr && world != -1 ? gadgets->GetAimHelperFor(int32_t(equip)) : nullptr;
}

uint32_t NodeCount()
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    return search != nullptr ? search->GetNodeCount() : 0u;
}
} // namespace

bool AIShotMan::TryLauncherCandidate(AIShotTestJob& job, uint32_t equip, int32_t node, bool open, bool* noNode)
{
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    AimAngleHelper* helper = WorldHelper(world, equip);
    if (helper == nullptr)
    {
        *noNode = true;
        return false;
    }
    const float wedgeMin = helper->GetWedgeMin(0);
    const float wedgeMax = helper->GetWedgeMax(0);
    shot.Reset();
    shot.equip = equip;
    shot.wedgeMin = wedgeMin;
    shot.wedgeMax = wedgeMax;
    if (!ChooseLaunchNode(world, shot, node, 2))
    {
        *noNode = true;
        return false;
    }
    TakeRandomTarget(shot, true);
    shot.followUp = IsFollowUpLauncher(equip) ? 1 : 0;
    PlaceShooter(world, shot);
    float aim = 0.0f;
    if (open)
    {
        aim = 50.0f * RandomUnit();
        aim += 50.0f * RandomUnit();
        aim = aim < 90.0f ? aim : 90.0f;
    }
    // The helper keeps the aim inside its wedge; the shot keeps an elevation, unmirrored (the
    // solve mirrors it by the facing). A helicopter's gun is not tilted with its node.
    static const uint32_t helicopterGun = GetEquipIndex("HelicopterGun");
    helper->SetAimAngle(1, ElevationToAim(aim));
    helper->SetAngleOffset(equip == helicopterGun ? 0.0f : shot.GetAngleDegrees());
    shot.aimAngle = AimToElevation(helper->GetAimAngle(1, nullptr));
    if (!open)
    {
        const float dx = shot.targetPosition.x - shot.launchPosition.x;
        return (dx < 0.0f ? -dx : dx) <= kFixedLauncherReach;
    }
    return SolveLaunch(shot, world);
}

bool AIShotMan::StartNextLauncherTest(AIShotTestJob& job, uint32_t equip)
{
    // Without a target there is nothing to aim at (and no target to draw).
    if (IsTestsBoundReached(equip) || m_targetCount == 0)
        return true;
    AimAngleHelper* helper = WorldHelper(job.GetWorld(), equip);
    if (helper == nullptr)
        return true;
    const bool open = helper->GetWedgeMin(0) != helper->GetWedgeMax(0);
    bool noNode = false;
    if (open)
    {
        for (uint32_t attempt = 0; attempt < kLauncherAttempts; ++attempt)
        {
            if (TryLauncherCandidate(job, equip, -1, true, &noNode))
            {
                job.GetShot().AssignId();
                return false;
            }
            if (noNode)
                return true;
        }
        return true;
    }
    // One fixed angle: every node is tried once, a node the shooter cannot fire from skipped.
    for (;;)
    {
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= NodeCount())
            return true;
        noNode = false;
        if (TryLauncherCandidate(job, equip, m_cursors[0], false, &noNode))
        {
            job.GetShot().AssignId();
            return false;
        }
    }
}

bool AIShotMan::StartNextHomingTest(AIShotTestJob& job, uint32_t equip)
{
    if (IsTestsBoundReached(equip) || m_targetCount == 0)
        return true;
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    if (!ChooseLaunchNode(world, shot, -1, 2))
        return true;
    shot.AssignId();
    TakeRandomTarget(shot, false);
    PlaceShooter(world, shot);
    // Both homing weapons aim in the missile's wedge.
    static const uint32_t homingMissile = GetEquipIndex("HomingMissile");
    if (AimAngleHelper* helper = WorldHelper(world, homingMissile))
    {
        shot.wedgeMin = helper->GetWedgeMin(0);
        shot.wedgeMax = helper->GetWedgeMax(0);
    }
    if (equip != homingMissile)
        WorldHelper(world, equip);
    float aim = 30.0f * RandomUnit();
    aim += 30.0f * RandomUnit();
    aim += 30.0f * RandomUnit();
    shot.aimAngle = aim;
    shot.power = RandomUnit();
    return false;
}
