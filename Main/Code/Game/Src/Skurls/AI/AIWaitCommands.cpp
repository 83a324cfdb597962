// The wait family: the plan held until the world has reacted to what the AI pressed. A timed
// wait starts its timer as it is entered and gives up after its time-out; the waits that mean
// the creature lost its way re-plan instead.
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"

using namespace AITurnCommandKit;

namespace
{
// Both limits are in seconds and are compared with a strict "greater than". The short one serves
// the take-off and readiness waits, where a reaction is due almost at once.
constexpr float kWaitTimeOut = 15.0f;
constexpr float kShortTimeOut = 1.0f;
// The glide is opened after take-off: its timer starts as if four steps had already passed.
constexpr float kGlideOpenSteps = 4.0f;

bool IsAnyActivity()
{
    const ActivityMan* activities = ActivityMan::GetInstance();
    return activities != nullptr && activities->IsAnyActive();
}

// ReleaseAll comes before Send so that what is sent already has the buttons up.
void ReleaseAndSend(AIProcessor& processor)
{
    processor.GetInput().ReleaseAll();
    processor.GetInput().Send();
}

// While the creature rides, the vehicle alone answers; the creature's own ground state is not
// asked.
bool IsOnGround(Skurl& skurl, BaseVehicle* vehicle)
{
    return vehicle != nullptr ? vehicle->IsOnGround() : skurl.IsOnGround(false);
}
} // namespace

// Runs one logic step of the wait on top of the plan: it updates the timer and the rest counters,
// then tests that wait's condition. Popping the command lets the plan go on; leaving it there
// repeats the test on the next step. Without a current creature the plan stays as it is.
void AITurnCommands::DoWait(AIProcessor& processor)
{
    const StepScope step(*this, processor);
    Skurl* skurl = processor.GetCurrentSkurl();
    if (skurl == nullptr)
        return;
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    const uint32_t command = plan.Peek(0);
    BaseVehicle* vehicle = skurl->GetVehicle();
    const XVector2f at = vehicle != nullptr ? vehicle->GetWorldPosition() : skurl->GetWorldPosition();
    // The movement since the last recorded position, squared below, feeds the rest counters. The
    // position is taken from the vehicle when there is one, since that is the body that moves.
    const float mx = at.x - m_lastPosition.x;
    const float my = at.y - m_lastPosition.y;
    m_lastPosition = at;
    if (IsEntering(processor))
    {
        // A newly entered wait must not inherit time or stillness from the command before it, so
        // all three are cleared before the counters are updated for this step.
        state.waitTimer = 0.0f;
        state.stillCounter = 0;
        state.commandUpdateCounter = 0;
    }
    else
        state.waitTimer += kLogicStep;
    AIMoveSearch::UpdateRestCounters(skurl, vehicle, &state.stillCounter, &state.commandUpdateCounter,
                                     mx * mx + my * my);
    // This copy is taken before the switch, so a case that rewrites state.waitTimer must read the
    // state again rather than this value.
    const float timer = state.waitTimer;
    const bool timedOut = timer > kWaitTimeOut;
    switch (command)
    {
    case kAICommand_Wait_SkurlIdle:
    case kAICommand_Wait_SkurlIdle_ReleaseInputs:
        // The creature counts as idle only once the still counter has passed the rest limit, not
        // on reaching it. Inputs are released on that path alone; a time-out just pops the
        // command.
        if (state.stillCounter > AIMoveSearch::GetRestSteps())
        {
            if (command == kAICommand_Wait_SkurlIdle_ReleaseInputs)
                ReleaseAndSend(processor);
            plan.Pop(1);
        }
        else if (timedOut)
            plan.Pop(1);
        break;
    case kAICommand_Wait_EquipDeployed:
        if (state.gadgetCompleted)
        {
            AIMan::TraceDetail("[kAICommand_Wait_EquipDeployed] Gadget took %.3f second(s) to complete.\n", double(timer));
            plan.Pop(1);
        }
        else if (timedOut)
        {
            AIMan::Trace("[kAICommand_Wait_GadgetResponded] TIMED OUT waiting on gadget completion after %.3f seconds!\n",
                         double(timer));
            plan.Pop(1);
        }
        break;
    case kAICommand_Wait_DetonationTime:
        // Ends two logic steps before the chosen shot's fuse time. With a fuse of 3 seconds and a
        // step of 0.1, the wait would be over at about 2.8 seconds.
        if (const AIShot* shot = ChosenShot(processor))
            if (timer >= shot->animalFuse - 2.0f * kLogicStep)
                plan.Pop(1);
        break;
    case kAICommand_Wait_NoActivity:
        if (!IsAnyActivity())
            plan.Pop(1);
        break;
    case kAICommand_Wait_OneSecond:
        // The update that enters the wait counts as its first step; half a step absorbs the
        // sum's rounding.
        if (IsEntering(processor))
            state.waitTimer = kLogicStep;
        // If the step were 0.1 seconds, the entering update would count 0.1 and the tenth about
        // 1.0, just past the 0.95 limit. Without the half step, a sum of 0.9999 would cost an
        // eleventh update.
        if (state.waitTimer >= 1.0f - 0.5f * kLogicStep)
            plan.Pop(1);
        break;
    case kAICommand_Wait_ActivitySecond:
        // The second has to be unbroken: a single step without activity puts the timer back to 0.
        if (!IsAnyActivity())
            state.waitTimer = 0.0f;
        else if (timer >= 1.0f)
            plan.Pop(1);
        break;
    case kAICommand_Wait_SkurlReady:
        if (skurl->IsReadyToAct() || timer > kShortTimeOut)
            plan.Pop(1);
        break;
    case kAICommand_Wait_GadgetResponded:
        if (state.gadgetResponded)
        {
            AIMan::TraceDetail("[kAICommand_Wait_GadgetResponded] Gadget took %.3f second(s) to respond.\n", double(timer));
            // The flag is cleared on success and on time-out alike, so a later wait for a response
            // cannot pass on this one's answer.
            state.gadgetResponded = false;
            plan.Pop(1);
        }
        else if (timedOut)
        {
            AIMan::Trace("[kAICommand_Wait_GadgetResponded] TIMED OUT waiting on gadget response after %.3f seconds!\n",
                         double(timer));
            state.gadgetResponded = false;
            plan.Pop(1);
        }
        break;
    case kAICommand_Wait_AttachGadgetWatcher:
        if (GadgetMan* gadgets = GadgetMan::Get())
            gadgets->SetWatcher(&processor.GetGadgetWatcher());
        // The command is popped whether or not there is a gadget manager, so a plan never stalls
        // here.
        plan.Pop(1);
        break;
    case kAICommand_Wait_SkurlLeftGround_ReleaseInputs:
        if (!IsOnGround(*skurl, vehicle))
        {
            ReleaseAndSend(processor);
            plan.Pop(1);
        }
        else if (timer > kShortTimeOut)
        {
            AIMan::Trace("Timeout while waiting for skurl/vehicle to get off the ground\n");
            // Still being on the ground after a second means the take-off failed, and the commands
            // that follow assume flight. The plan is therefore rebuilt instead of popped.
            processor.RedoPlan();
        }
        break;
    case kAICommand_Wait_SkurlOnGround:
        if (IsOnGround(*skurl, vehicle) || timedOut)
            plan.Pop(1);
        break;
    case kAICommand_Wait_SkurlLanded_ReleaseInputs:
        // Either sign of landing is enough: the jump state has ended, or the body touches the
        // ground.
        if (!skurl->IsJumping() || IsOnGround(*skurl, vehicle))
        {
            ReleaseAndSend(processor);
            plan.Pop(1);
        }
        else if (timedOut)
            plan.Pop(1);
        break;
    case kAICommand_Wait_NotMovingUp:
    {
        // World velocities point up.
        const XVector2f velocity = vehicle != nullptr ? vehicle->GetWorldVelocity() : skurl->GetWorldVelocity();
        // Zero counts as no longer rising, so the wait can end right at the top of the arc.
        if (velocity.y <= 0.0f)
        {
            ReleaseAndSend(processor);
            plan.Pop(1);
        }
        else if (timedOut)
            plan.Pop(1);
        break;
    }
    case kAICommand_Wait_GlideRelease:
        WaitGlideRelease(processor, *skurl, vehicle);
        break;
    case kAICommand_Wait_FacingRight:
    case kAICommand_Wait_FacingLeft:
    {
        const bool wantRight = command == kAICommand_Wait_FacingRight;
        // Facing the right way is not enough; the creature must also be walking or ready to act. A
        // time-out rebuilds the plan, since what follows depends on the direction.
        if (skurl->IsFacingRight() == wantRight && (skurl->IsWalking() || skurl->IsReadyToAct()))
        {
            ReleaseAndSend(processor);
            plan.Pop(1);
        }
        else if (timedOut)
            processor.RedoPlan();
        break;
    }
    case kAICommand_Wait_SkurlSelectReady:
        // This wait ends when the flag is clear, not when it is set.
        if (!state.skurlSelectReady)
            plan.Pop(1);
        break;
    case kAICommand_Wait_InTurn:
        if (state.inTurn)
            plan.Pop(1);
        break;
    default:
        // The one-update waits and the family's unassigned codes cost one update.
        plan.Pop(1);
        break;
    }
}

// Holds the glide until the flight time the movement search gives for the node has passed, or
// until the glide ends by itself. The node lies under the command on the stack, so every exit pops
// two entries.
void AITurnCommands::WaitGlideRelease(AIProcessor& processor, Skurl& skurl, BaseVehicle* vehicle)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    const int32_t node = OperandNode(plan);
    const float glideTime = node == -1 ? -1.0f : processor.GetMoveSearch().GetFlightDuration(node);
    // Without a node or a flight time there is nothing to measure the glide against, so the wait
    // ends at once and leaves the inputs alone.
    if (node == -1 || glideTime == -1.0f)
    {
        plan.Pop(2);
        return;
    }
    // Replaces the 0 that DoWait has just set. For a flight of ten steps the timer reads four on
    // entry, and the release comes six steps later.
    if (IsEntering(processor))
        state.waitTimer = kGlideOpenSteps * kLogicStep;
    const bool stopped = vehicle != nullptr ? !vehicle->IsGliding() : skurl.IsOnGround(false);
    if (state.waitTimer >= glideTime || stopped || state.waitTimer > kWaitTimeOut)
    {
        // Only an early stop is traced; reaching the flight time is the normal end.
        if (stopped && state.waitTimer < glideTime)
            AIMan::Trace("[kAICommand_Wait_GlideRelease] Stopped gliding unexpectedly!");
        ReleaseAndSend(processor);
        plan.Pop(2);
    }
}
