// What the generators that use a gadget inside the candidate's world share (guns, melee, air
// raids): the equipment selected by the world's shooter, a logic step with the shooter's
// controls reaching the gadget, the bounded waits on the tester's watcher, and the draw of a
// random target. Main thread: they run as the job starts its candidate.
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/TaskTree/TaskMan.h"

GadgetMan* AIShotMan::SelectWorldEquip(int32_t world, uint32_t equip)
{
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AISimulationState* state = AISimulationManager::FindWorld(world);
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    if (gadgets == nullptr || world == -1)
        return nullptr;
    // The world's gadget of that equipment may be selected and yet put away (idle, as a turn's
    // end or an unequip leaves it): it is equipped again, or it never becomes ready and the trial
    // waits for a response that cannot come.
    const auto* angled = dynamic_cast<const AngledGadget*>(gadgets->GetCurrentGadget());
    const bool putAway = angled != nullptr && angled->GetAngleState() == AngledGadget::kState_Idle;
    // While the match holds that equipment, the world's copy of the manager names it current, and
    // a selection of the equipment current keeps the world's gadget as an earlier trial left it
    // (its uses taken, its volley fired). It is put away first and set up afresh; a use the
    // match's gadget has under way (a gun between its rounds) goes on in the world from there.
    GadgetMan* match = GadgetMan::Get();
    BaseGadget* held = match != nullptr && match != gadgets && match->GetCurrentEquip() == int32_t(equip)
                           ? match->GetCurrentGadget()
                           : nullptr;
    const bool select = gadgets->GetCurrentEquip() != int32_t(equip) || putAway || held != nullptr;
    if (held != nullptr)
        gadgets->DropCurrentGadget();
    if (shooter != nullptr)
    {
        // The copy records the request and its control's owner; its world's manager, not the
        // match's, takes the gadget.
        shooter->RequestEquipNow(int32_t(equip));
        if (select)
            gadgets->SelectEquip(int32_t(equip), &shooter->GetControlState());
    }
    else if (select)
        gadgets->SelectEquip(int32_t(equip), nullptr);
    BaseGadget* gadget = gadgets->GetCurrentGadget();
    if (held != nullptr && held->IsInUse() && held->HasBeenUsed() && gadget != nullptr &&
        gadgets->GetCurrentEquip() == int32_t(equip))
        gadget->TakeUseFrom(*held);
    return gadgets;
}

void AIShotMan::StepGadgetWorld(AIShotSimData& simData)
{
    const int32_t world = int32_t(simData.world);
    AISimulationState* state = AISimulationManager::FindWorld(world);
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    // A world's creature does not drive its world's gadget on its own: the step hands it over.
    if (gadgets != nullptr && shooter != nullptr)
        gadgets->UpdateControl(shooter->GetControlState());
    if (m_pSimulation != nullptr)
    {
        m_pSimulation->UpdateWorld(world, simData.elapsed);
        m_pSimulation->StepWorldPhysics(world);
    }
    simData.elapsed += kLogicStep;
}

bool AIShotMan::WaitForResponse(AIShotSimData& simData, const AIShot& shot, const char* family, bool pressFire)
{
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(int32_t(simData.world));
    for (uint32_t steps = 0; !m_watcher.responded; ++steps)
    {
        if (steps > kRespondSteps)
        {
            AIMan::Trace("[%s] WARNING: Shot[%d] (%s) simulation hanged while waiting to respond!\n", family,
                         int32_t(shot.id), GetEquipName(shot.equip));
            return false;
        }
        if (pressFire && gadgets != nullptr)
            gadgets->SetInputValue(0, 1.0f);
        StepGadgetWorld(simData);
    }
    return true;
}

bool AIShotMan::WaitForCompletion(AIShotSimData& simData, const AIShot& shot, const char* family, uint32_t steps)
{
    for (uint32_t taken = 0; !m_watcher.completed; ++taken)
    {
        if (taken >= steps)
        {
            AIMan::Trace("[%s] WARNING: Shot[%d] (%s) simulation hanged while waiting to complete!\n", family,
                         int32_t(shot.id), GetEquipName(shot.equip));
            return false;
        }
        StepGadgetWorld(simData);
    }
    return true;
}

void AIShotMan::TakeRandomTarget(AIShot& shot, bool withEntity)
{
    if (m_targetCount == 0)
        return;
    const uint32_t n = AIShotGen::RandomInt() % m_targetCount;
    shot.targetPosition = m_targets[n].position;
    shot.targetEntity = withEntity ? m_targets[n].creature : nullptr;
}
