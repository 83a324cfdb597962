// The guns' family: every target from every node, the first pair whose drop aim passes; the gun's
// ray must reach the target's neighbourhood, and the gun is then fired inside the candidate's
// world through the world's gadget, the rounds its volley still holds left for the test's end.
// Guns fire here, on the main thread, as the job starts.
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotGenWorld.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr const char* kFamily = "StartNextGunTest";
} // namespace

bool AIShotMan::NextGunPair(AIShotTestJob& job, uint32_t equip)
{
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const uint32_t nodes = search != nullptr ? search->GetNodeCount() : 0u;
    for (;;)
    {
        // The target cursor runs first; past the last target the node cursor moves on.
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= m_targetCount)
        {
            m_cursors[0] = 0;
            m_cursors[2] += 1;
        }
        if (m_cursors[2] < 0 || uint32_t(m_cursors[2]) >= nodes || m_targetCount == 0)
            return false;
        const AIShotTarget& target = m_targets[m_cursors[0]];
        shot.Reset();
        shot.equip = equip;
        shot.aimAtTarget = 1;
        shot.followUp = 1;
        shot.targetPosition = target.position;
        shot.targetEntity = target.creature;
        if (!ChooseLaunchNode(world, shot, m_cursors[2], 2))
            continue;
        PlaceShooter(world, shot);
        if (SetUpDropShot(shot, world))
            return true;
    }
}

bool AIShotMan::IsGunRayClear(AIShotTestJob& job, GadgetMan* gadgets)
{
    const AIShot& shot = job.GetShot();
    DirectFireGadget* gun = dynamic_cast<DirectFireGadget*>(gadgets->GetCurrentGadget());
    if (gun == nullptr)
        return true;
    const XVector2f from{shot.launchPosition.x + shot.launchOffset.x, shot.launchPosition.y + shot.launchOffset.y};
    const float dx = shot.targetPosition.x - from.x;
    const float dy = shot.targetPosition.y - from.y;
    const float d = XMath::Sqrt(dx * dx + dy * dy);
    if (!(d <= gun->GetMaxRange()) || !(d > 0.0f))
        return true;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* node = search != nullptr ? search->GetNode(shot.launchNode) : nullptr;
    AISimulationState* state = AISimulationManager::FindWorld(job.GetWorld());
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    const XVector2f direction{dx / d, dy / d};
    const float reached = gun->HitTest(shooter != nullptr ? shooter->GetSkurlIndex() : -1,
                                       node != nullptr ? node->vehicle : -1, from, direction, nullptr);
    if (reached < 0.0f)
        return false;
    static const uint32_t staticMachineGun = GetEquipIndex("StaticMachineGun");
    if (shot.equip == staticMachineGun)
        return true;
    const float hx = from.x + direction.x * reached - shot.targetPosition.x;
    const float hy = from.y + direction.y * reached - shot.targetPosition.y;
    return hx * hx + hy * hy <= kGunHitTolerance * kGunHitTolerance;
}

void AIShotMan::FireGun(AIShotTestJob& job, GadgetMan* gadgets)
{
    AIShotSimData& simData = job.GetSimData();
    const AIShot& shot = job.GetShot();
    gadgets->SetWatcher(&m_watcher);
    StepGadgetWorld(simData);
    m_watcher.Clear();
    gadgets->SetInputValue(0, 0.0f);
    if (!WaitForResponse(simData, shot, kFamily, true))
        return;
    gadgets->SetInputValue(0, 0.0f);
    StepGadgetWorld(simData);
    if (!WaitForCompletion(simData, shot, kFamily, kCompleteSteps))
        return;
    // What the volley still holds after the round fired, not the row's count: the trial of a
    // second round, taken over from the match's gun, has none left.
    DirectFireGadget* gun = dynamic_cast<DirectFireGadget*>(gadgets->GetCurrentGadget());
    simData.extraBullets = gun != nullptr ? gun->GetShotsRemaining() : 0u;
}

bool AIShotMan::StartNextGunTest(AIShotTestJob& job, uint32_t equip)
{
    AIShot& shot = job.GetShot();
    shot.Reset();
    if (IsTestsBoundReached(equip))
        return true;
    const int32_t world = job.GetWorld();
    GadgetMan* gadgets = SelectWorldEquip(world, equip);
    if (gadgets == nullptr || !NextGunPair(job, equip))
        return true;
    // The drop aim's angle from straight down towards the facing.
    if (shot.aimAngle + 90.0f < 0.0f)
        return false;
    LaunchShotRecord(job.GetSimData(), shot);
    AIShotGenWorld held(m_pSimulation, world);
    if (!IsGunRayClear(job, gadgets))
        return false;
    shot.AssignId();
    AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(equip));
    if (helper == nullptr)
        return false;
    helper->SetAimAngle(shot.facing, ElevationToAimFor(shot.aimAngle, shot.facing));
    helper->SetAngleOffset(shot.GetAngleDegrees());
    // Read back for the shot's facing: the wedge's clamp and the node's tilt are in it.
    const float raw = helper->GetAimAngle(shot.facing, nullptr);
    shot.aimAngle = AimToElevationFor(raw, shot.facing);
    if (raw == 0.0f)
    {
        AIMan::Trace("[AIShotMan::StartNextGunTest] [Shot#%d] BAD shotgun angle was generated! skip..",
                     int32_t(shot.id));
        return false;
    }
    FireGun(job, gadgets);
    return false;
}
