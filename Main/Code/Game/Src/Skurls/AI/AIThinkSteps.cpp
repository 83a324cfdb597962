/*
 * Gives the think commands their plan pushes, clock readings, expensive-step gate and search
 * start. The clocks and the gate look their manager up afresh on every call and fall back to a
 * fixed answer when there is none, so a caller needs no null check of its own. No state is kept
 * here between calls.
 */
#include "Skurls/AI/AIThinkSteps.h"

#include "Skurls/AI/AIMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"

namespace AIThinkSteps
{
void Push(AIPlanStack& plan, AICommand command)
{
    plan.Push(command, GetAICommandName(command));
}

void PushEquipTest(AIPlanStack& plan, uint32_t equip, const char* label)
{
    // The operand goes in first so that the command ends on top of the stack, with its operand one
    // place below.
    plan.Push(equip, label);
    Push(plan, kAICommand_Think_TestEquip);
}

float GameNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

float TurnTimeLeft()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? turn->GetTurnTimeLeft() : 0.0f;
}

bool IsThinkStepSpent(bool firstOfSlice)
{
    AIMan* service = AIMan::GetInstance();
    return service != nullptr ? service->ConsumeThinkStep() : !firstOfSlice;
}

SearchOrigin GetSearchOrigin(Skurl* creature)
{
    SearchOrigin at;
    // A null creature yields the defaults: both vehicle indices -1 and the place 0, 0.
    if (creature == nullptr)
        return at;
    at.enterableVehicle = creature->GetEnterableVehicle(false);
    at.vehicle = creature->GetVehicleIndex();
    if (BaseVehicle* vehicle = creature->GetVehicle())
    {
        const XVector2f place = vehicle->GetWorldPosition();
        at.x = place.x;
        at.y = place.y;
        at.angle = vehicle->GetMeshAngle();
        return at;
    }
    const XVector2f place = creature->GetWorldPosition();
    at.x = place.x;
    at.y = place.y;
    return at;
}
} // namespace AIThinkSteps
