// The path planner of the move family: a node path of the movement search turned into the
// commands that walk it. The path is laid from its last node back to the start, so the stack
// runs it from the start; what must happen on arriving at a node is pushed below that node's
// move.
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"

using namespace AITurnCommandKit;

namespace
{
// Whether the node lies on the path from the start to the target. The walk is bounded by the
// node table: a parent chain that loops does not hang the turn.
bool IsOnPath(const AIMoveSearch& search, int32_t node, int32_t target)
{
    uint32_t steps = 0;
    for (int32_t at = target; at != -1 && steps < search.GetNodeCount(); at = search.GetParent(at), ++steps)
        if (at == node)
            return true;
    return false;
}

void PushFirePress(AIPlanStack& plan)
{
    Push(plan, kAICommand_Pad_ReleaseFireBtn);
    Push(plan, kAICommand_Wait_OneUpdate);
    Push(plan, kAICommand_Pad_PressFireBtn);
}

// Run from the top once the helicopter reaches its launch node: hover, settle, select, fire,
// wait for the volley, hover no more.
void PushHelicopterVolley(AIPlanStack& plan)
{
    Push(plan, kAICommand_Move_StopHoverMode);
    Push(plan, kAICommand_Wait_EquipDeployed);
    Push(plan, kAICommand_Pad_ReleaseFireBtn);
    Push(plan, kAICommand_Pad_PressFireBtn);
    Push(plan, kAICommand_Shot_SelectEquip);
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Wait_OneUpdate);
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Wait_OneUpdate);
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Move_StartHoverMode);
}

// The node's own move, with the jet pack put away after the landing and lit before the take-off.
void PushNodeMove(AIPlanStack& plan, const AIMoveSearch& search, int32_t node)
{
    const int32_t kind = int32_t(search.GetKind(node));
    if (kind == kAIMove_None)
        return;
    const bool onFoot = search.GetVehicle(node) == -1;
    if (kind == kAIMove_FlyLanding && onFoot)
        Push(plan, kAICommand_Move_DeactivateJetPack);
    const bool glides = search.GetFlightDuration(node) > 1e-9f;
    const uint32_t command = AIMove::GetMoveCommand(kind, glides);
    PushNode(plan, node);
    plan.Push(command, GetAICommandName(command));
    if (kind == kAIMove_FlyStart && onFoot)
    {
        Push(plan, kAICommand_Pad_ReleaseFireBtn);
        Push(plan, kAICommand_Pad_PressFireBtn);
        Push(plan, kAICommand_Move_SelectJetpack);
    }
}
} // namespace

void AITurnCommands::PlanPath(AIProcessor& processor, int32_t target)
{
    AIPlanStack& plan = processor.GetPlan();
    AIMoveSearch& search = processor.GetMoveSearch();
    if (Skurl* skurl = processor.GetCurrentSkurl())
        skurl->ClearThoughtRequests();
    const AIShot* shot = ChosenShot(processor);
    const bool fireOnTheWay = shot != nullptr && shot->pathNode != -1 && IsOnPath(search, shot->pathNode, target);
    const bool helicopterShot = shot != nullptr && shot->IsHelicopterShot();
    // A path visits each node once: a parent chain that loops is cut at the node count.
    uint32_t steps = 0;
    for (int32_t node = target; node != -1 && steps < search.GetNodeCount(); node = search.GetParent(node), ++steps)
    {
        if (fireOnTheWay)
        {
            if (node == shot->pathNode)
                PushFirePress(plan);
            if (node == shot->launchNode)
            {
                PushFirePress(plan);
                Push(plan, kAICommand_Shot_SelectEquip);
            }
        }
        else if (helicopterShot && node == shot->launchNode)
            PushHelicopterVolley(plan);
        PushNodeMove(plan, search, node);
        if (search.GetParachuteFlag(node) != 0)
            Push(plan, kAICommand_Move_SelectParachute);
    }
    processor.GetState().stillCounter = 0;
    processor.GetState().commandUpdateCounter = 0;
}
