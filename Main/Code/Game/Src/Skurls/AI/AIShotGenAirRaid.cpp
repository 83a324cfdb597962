// The air-raid family (air strikes, carpet bombs, the OMG strike): two candidates a target, one
// pass from each side, called in from where the creature stands; the strike is called inside the
// candidate's world through the world's gadget and its payloads are left for the test to pump.
// Main thread, as the job starts.
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotGenWorld.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/TargetHelper.h"

namespace
{
constexpr const char* kFamily = "UpdateAirRaidSimulation";
} // namespace

void AIShotMan::UpdateAirRaidSimulation(AIShotTestJob& job)
{
    const int32_t world = job.GetWorld();
    AIShotSimData& simData = job.GetSimData();
    const AIShot& shot = job.GetShot();
    LaunchShotRecord(simData, shot);
    AIShotGenWorld held(m_pSimulation, world);
    AISimulationState* state = AISimulationManager::FindWorld(world);
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    // The strike is called on foot.
    if (shooter != nullptr && shooter->IsInVehicle())
        shooter->LeaveVehicle(kSkurlState_Standing);
    GadgetMan* gadgets = SelectWorldEquip(world, shot.equip);
    if (gadgets == nullptr)
        return;
    gadgets->SetWatcher(&m_watcher);
    m_watcher.Clear();
    StepGadgetWorld(simData);
    StepGadgetWorld(simData);
    if (!WaitForResponse(simData, shot, kFamily, false))
        return;
    m_watcher.responded = false;
    gadgets->SetTargetPosition(shot.targetPosition);
    gadgets->SetStrikeDirection(int32_t(shot.airRaidPass));
    // The fire button is also the cursor's confirm: the strike waits on its target helper, which
    // in a world hears no button but this one.
    gadgets->SetInputValue(0, 1.0f);
    gadgets->SetTargetInput(TargetHelper::kAction_Select, 1.0f);
    StepGadgetWorld(simData);
    gadgets->SetInputValue(0, 0.0f);
    gadgets->SetTargetInput(TargetHelper::kAction_Select, 0.0f);
    StepGadgetWorld(simData);
    if (!WaitForCompletion(simData, shot, kFamily, kAirRaidCompleteSteps))
        return;
    simData.spawned = 1;
    simData.elapsed = 0.0f;
}

bool AIShotMan::StartNextAirRaidTest(AIShotTestJob& job, uint32_t equip)
{
    // The pass toggle: the target cursor moves on before each target's first pass.
    const int32_t pass = m_cursors[1];
    if (pass == 0)
        m_cursors[0] += 1;
    if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= m_targetCount)
        return true;
    m_cursors[1] = pass == 0 ? 1 : 0;
    const AIShotTarget& target = m_targets[m_cursors[0]];
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    shot.AssignId();
    shot.airRaidPass = uint32_t(pass);
    shot.targetEntity = target.creature;
    if (!ChooseLaunchNode(world, shot, -1, 2))
        return true;
    shot.targetPosition = target.position;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    if (const AIMoveNode* start = search != nullptr ? search->GetNode(0) : nullptr)
        shot.launchPosition = {start->x, start->y};
    UpdateAirRaidSimulation(job);
    return false;
}
