// The melee family (punches, bats, prods, slams): at each node first the entries the movement
// search kept for it, then the node itself facing left and right when an enemy stands next to
// it and the swing reaches it; the candidate is swung inside its world through the world's
// gadget. Main thread, as the job starts.
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AIShotGenWorld.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"

namespace
{
constexpr const char* kFamily = "StartNextMeleeEquipTest";

// Both sides are checked for null before the service is asked. A world without a current creature
// therefore has no enemies, and the candidates that ask here are turned down.
bool IsEnemyOfShooter(int32_t world, BaseEntity* creature)
{
    AIMan* service = AIMan::GetInstance();
    AISimulationState* state = AISimulationManager::FindWorld(world);
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    return service != nullptr && shooter != nullptr && creature != nullptr && service->AreEnemies(shooter, creature);
}

// The gadget is looked up by the equipment's kind and cast, so a gadget of another class gives
// null just as a missing one does. TryMeleeFacing refuses the candidate on either.
const PunchGadget* WorldPunch(GadgetMan* gadgets, uint32_t equip)
{
    return gadgets != nullptr ? dynamic_cast<const PunchGadget*>(gadgets->GetGadget(GetEquipGadgetKind(equip)))
                              : nullptr;
}
} // namespace

// Builds a candidate from one entry the movement search recorded at the node. A refusal can leave
// the shot half filled, which is harmless because each try starts with Reset.
bool AIShotMan::TryMeleeEntry(AIShotTestJob& job, uint32_t equip, int32_t node, uint32_t entry)
{
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIEquipOption* option = search != nullptr ? search->GetEquipOption(node, entry) : nullptr;
    shot.Reset();
    shot.equip = equip;
    if (!ChooseLaunchNode(world, shot, node, 2))
        return false;
    // The entry names its target by index into m_targets, so the index is checked at both ends
    // before it is used below.
    if (option == nullptr || option->count == 0 || option->target < 0 || uint32_t(option->target) >= m_targetCount)
        return false;
    const AIShotTarget& target = m_targets[option->target];
    if (!IsEnemyOfShooter(world, target.creature))
        return false;
    shot.targetPosition = target.position;
    shot.targetEntity = target.creature;
    // Set after ChooseLaunchNode so that the entry's own standing point is the one PlaceShooter
    // uses.
    shot.launchPosition = {option->from[0], option->from[1]};
    // Any other value leaves the facing as ChooseLaunchNode settled it.
    if (option->facing == 0 || option->facing == 1)
        shot.facing = option->facing;
    shot.movementValue = option->value;
    PlaceShooter(world, shot);
    return true;
}

// Tries the node itself against the nearest creature on record there. The facing passed in serves
// only the choice of the launch node; the shot's final facing comes from the side the enemy is on.
bool AIShotMan::TryMeleeFacing(AIShotTestJob& job, uint32_t equip, int32_t node, int32_t facing)
{
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* record = search != nullptr ? search->GetNode(node) : nullptr;
    shot.Reset();
    shot.equip = equip;
    if (record == nullptr || !ChooseLaunchNode(world, shot, node, facing))
        return false;
    PlaceShooter(world, shot);
    if ((record->hazardBits & kEnemyNextToNode) == 0 || record->nearestSkurl < 0)
        return false;
    // The record holds a creature index, resolved here to the world's own copy so that position
    // and target belong to the simulated world.
    Skurl* creature = dynamic_cast<Skurl*>(AISimulationManager::FindSkurl(world, uint32_t(record->nearestSkurl)));
    if (creature == nullptr || !IsEnemyOfShooter(world, creature))
        return false;
    shot.targetPosition = creature->GetWorldPosition();
    shot.targetEntity = creature;
    // An enemy at x 12 seen from x 10 gives 1, one at x 8 gives 0, and equal x also gives 0.
    shot.facing = shot.targetPosition.x > shot.launchPosition.x ? 1 : 0;
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AimAngleHelper* helper = gadgets != nullptr ? gadgets->GetAimHelperFor(int32_t(equip)) : nullptr;
    const PunchGadget* punch = WorldPunch(gadgets, equip);
    if (helper == nullptr || punch == nullptr)
        return false;
    shot.wedgeMin = helper->GetWedgeMin(0);
    shot.wedgeMax = helper->GetWedgeMax(0);
    // The draw picks a point along the wedge: from -30 to 60, a draw of 0.5 aims at 15. Equal ends
    // give that one angle whatever the draw.
    const float r = AIShotGen::RandomUnit();
    // Kept as the other families keep it: an elevation, unmirrored; the swing mirrors it.
    shot.aimAngle = AimToElevation(shot.wedgeMin + (shot.wedgeMax - shot.wedgeMin) * r);
    const XVector2f hit = gadgets->GetPunchTargetPoint(int32_t(equip), shot.launchPosition, shot.facing);
    // The reach is a box tested per axis, edges included. With half sizes 20 and 10, a miss of 15
    // across and 12 up is refused on height alone.
    const float* reach = punch->GetPunchSettings().targetHalfSize;
    const float dx = hit.x - shot.targetPosition.x;
    const float dy = hit.y - shot.targetPosition.y;
    return (dx < 0.0f ? -dx : dx) <= reach[0] && (dy < 0.0f ? -dy : dy) <= reach[1];
}

void AIShotMan::SwingMelee(AIShotTestJob& job, GadgetMan* gadgets)
{
    AIShotSimData& simData = job.GetSimData();
    AIShot& shot = job.GetShot();
    shot.AssignId();
    shot.followUp = 1;
    LaunchShotRecord(simData, shot);
    AIShotGenWorld held(m_pSimulation, job.GetWorld());
    gadgets->SetWatcher(&m_watcher);
    // The waits below run until the watcher's flags are set, so a flag left from an earlier trial
    // would end them before a single step.
    m_watcher.Clear();
    if (AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(shot.equip)))
        helper->SetAimAngle(shot.facing, ElevationToAimFor(shot.aimAngle, shot.facing));
    // Placed again because TryMeleeFacing settles the facing only after its own placement.
    PlaceShooter(job.GetWorld(), shot);
    if (!WaitForResponse(simData, shot, kFamily, true))
        return;
    // WaitForCompletion leaves the input alone, so the fire control is released here before it
    // starts stepping.
    gadgets->SetInputValue(0, 0.0f);
    WaitForCompletion(simData, shot, kFamily, kCompleteSteps);
}

// Each call swings at most one candidate and returns false, or returns true once the nodes run
// out. The cursors keep the place between calls, so the next call resumes after the candidate just
// swung.
bool AIShotMan::StartNextMeleeEquipTest(AIShotTestJob& job, uint32_t equip)
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const uint32_t nodes = search != nullptr ? search->GetNodeCount() : 0u;
    GadgetMan* gadgets = SelectWorldEquip(job.GetWorld(), equip);
    if (gadgets == nullptr)
        return true;
    // The node's entries (melee entry index), then its facings (the generic counter, -1 before
    // the first), then the next node (the third cursor).
    for (;;)
    {
        const int32_t node = m_cursors[2];
        // Without a search the node count is 0, so this also returns before the search pointer is
        // used below.
        if (node < 0 || uint32_t(node) >= nodes)
            return true;
        // The index is that of the last entry tried, starting at -1. With two entries it tries 0
        // and 1, then 2 fails the comparison and the facings follow.
        if (m_cursors[3] + 1 < int32_t(search->GetEquipOptionCount(node)))
        {
            m_cursors[3] += 1;
            if (TryMeleeEntry(job, equip, node, uint32_t(m_cursors[3])))
                break;
            continue;
        }
        // Counts from -1, so facing 0 and then facing 1 are tried before the node is left.
        if (m_cursors[0] < 1)
        {
            m_cursors[0] += 1;
            if (TryMeleeFacing(job, equip, node, m_cursors[0]))
                break;
            continue;
        }
        // Both inner cursors go back to -1 with the node, or the next node would lose its entries
        // and facings.
        m_cursors[2] += 1;
        m_cursors[3] = -1;
        m_cursors[0] = -1;
    }
    SwingMelee(job, gadgets);
    return false;
}
