// The move family: the creature taken along a path of the movement search's nodes. Each step
// reads where the creature (or its vehicle) is, keeps the rest counters, runs the command's own
// step and then the move watch, which starts the fire deadline once the shot's launch node is
// reached. Every failure re-plans from where the creature stands.
#include <cmath>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"

using namespace AITurnCommandKit;

namespace
{
// Compared with "greater than", so a rest counter must reach 11 before a move counts as settled.
constexpr uint32_t kSettledUpdates = 10;
constexpr int32_t kEquip_Jetpack = 7;
constexpr int32_t kEquip_Parachute = 8;

// Any command not listed is taken as a move to the right, so a new left move has to be added here.
bool IsLeftMove(uint32_t command)
{
    switch (command)
    {
    case kAICommand_Move_WalkLeft:
    case kAICommand_Move_CruiseLeft:
    case kAICommand_Move_JumpLeft:
    case kAICommand_Move_JumpLeft_MinTouch:
    case kAICommand_Move_JumpLeft_MaxTouch:
    case kAICommand_Move_GlideFwdLeft:
    case kAICommand_Move_GlideUpLeft:
    case kAICommand_Move_FlipLeft:
        return true;
    default:
        return false;
    }
}

// A rider's own contact with the ground is ignored; the vehicle's decides.
bool IsOnGround(Skurl& skurl, BaseVehicle* vehicle)
{
    return vehicle != nullptr ? vehicle->IsOnGround() : skurl.IsOnGround(false);
}

void PushPress(AIPlanStack& plan, bool left)
{
    Push(plan, left ? kAICommand_Pad_PressLeft : kAICommand_Pad_PressRight);
}

// Settles, turns to face the way when it does not, settles again (run from the top).
void PushTurnAndSettle(AIPlanStack& plan, bool facesLeft, bool left)
{
    // The settle after the turn is not pushed here: the caller pushes its own idle wait first. For
    // a creature facing right that must face left, the steps run as idle, press left, wait until
    // facing left, then the caller's idle.
    if (facesLeft != left)
    {
        Push(plan, left ? kAICommand_Wait_FacingLeft : kAICommand_Wait_FacingRight);
        PushPress(plan, left);
    }
    Push(plan, kAICommand_Wait_SkurlIdle);
}
} // namespace

// Works out whether this update is the first of a step, which IsEntering then reports. It must be
// built before the step changes the plan, since it records the top command and the depth the
// destructor compares with.
AITurnCommands::StepScope::StepScope(AITurnCommands& commands, AIProcessor& processor)
    : commands(commands), processor(processor)
{
    AIPlanStack& plan = processor.GetPlan();
    const AITurnState& state = processor.GetState();
    // An empty plan has no command to peek at, so all bits set stands for none.
    const uint32_t top = plan.IsEmpty() ? ~0u : plan.Peek(0);
    // Carried on: the last step left this very command on top, earlier in this turn.
    const bool carriedOn = commands.m_stepStayed && top == commands.m_stepTop &&
                           plan.GetCount() == commands.m_stepDepth && state.turnClock > commands.m_stepClock;
    // Depth matters as well as the command: when one move pops its two entries and an equal move
    // lies below, the top looks the same but the depth is two less, so the second move is entered
    // afresh. A turn clock that has not advanced also counts as entering.
    commands.m_entering = state.currentCommand != state.previousCommand || !carriedOn;
    commands.m_stepTop = top;
    commands.m_stepDepth = plan.GetCount();
    commands.m_stepClock = state.turnClock;
}

AITurnCommands::StepScope::~StepScope()
{
    AIPlanStack& plan = processor.GetPlan();
    // Taken after the step has run, on whichever return it left by, so a step that popped itself
    // or replaced the plan is normally not seen as carried on.
    commands.m_stepStayed =
        !plan.IsEmpty() && plan.GetCount() == commands.m_stepDepth && plan.Peek(0) == commands.m_stepTop;
}

bool AITurnCommands::IsEntering(const AIProcessor&) const
{
    return m_entering;
}

AITurnCommands::MoveBody AITurnCommands::ReadBody(AIProcessor&, Skurl& skurl)
{
    // The position starts as the creature's and is replaced by the vehicle's when it rides one.
    // The mobile pointer stays null on foot and in a vehicle that is not a MobileVehicle.
    MoveBody body{&skurl, skurl.GetVehicle(), nullptr, skurl.GetWorldPosition()};
    if (body.vehicle != nullptr)
    {
        body.mobile = dynamic_cast<MobileVehicle*>(body.vehicle);
        body.position = body.vehicle->GetWorldPosition();
    }
    return body;
}

void AITurnCommands::DoMove(AIProcessor& processor)
{
    // Declared first so that its destructor runs after the step and the move watch, when the plan
    // has its final shape for this update.
    const StepScope step(*this, processor);
    Skurl* skurl = processor.GetCurrentSkurl();
    if (skurl == nullptr)
        return;
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    const MoveBody body = ReadBody(processor, *skurl);
    // The counters get the squared distance moved since the last step. PlaceOnNode also writes
    // m_lastPosition, so being set onto a node is not counted as travel.
    const float mx = body.position.x - m_lastPosition.x;
    const float my = body.position.y - m_lastPosition.y;
    AIMoveSearch::UpdateRestCounters(skurl, body.vehicle, &state.stillCounter, &state.commandUpdateCounter,
                                     mx * mx + my * my);
    m_lastPosition = body.position;
    // Kept in a local because most steps pop the plan, while the move watch at the end still needs
    // the command that ran. The node stays -1 for commands that carry none.
    const uint32_t command = plan.Peek(0);
    int32_t node = -1;
    switch (command)
    {
    case kAICommand_Move_WalkLeft:
    case kAICommand_Move_WalkRight:
    case kAICommand_Move_CruiseLeft:
    case kAICommand_Move_CruiseRight:
        node = OperandNode(plan);
        GroundMove(processor, body, command, node);
        break;
    case kAICommand_Move_JumpLeft:
    case kAICommand_Move_JumpLeft_MinTouch:
    case kAICommand_Move_JumpLeft_MaxTouch:
    case kAICommand_Move_JumpRight:
    case kAICommand_Move_JumpRight_MinTouch:
    case kAICommand_Move_JumpRight_MaxTouch:
    case kAICommand_Move_GlideFwdLeft:
    case kAICommand_Move_GlideUpLeft:
    case kAICommand_Move_GlideFwdRight:
    case kAICommand_Move_GlideUpRight:
    case kAICommand_Move_FlipLeft:
    case kAICommand_Move_FlipRight:
        node = OperandNode(plan);
        LayJump(processor, body, command, node);
        break;
    case kAICommand_Move_EnterVehicle:
    case kAICommand_Move_ExitVehicle:
        node = OperandNode(plan);
        EnterOrExitVehicle(processor, command == kAICommand_Move_EnterVehicle, node);
        break;
    case kAICommand_Move_Fly:
        node = OperandNode(plan);
        Fly(processor, body, node);
        break;
    case kAICommand_Move_StartHoverMode:
    case kAICommand_Move_StopHoverMode:
        Hover(processor, body, command == kAICommand_Move_StartHoverMode);
        break;
    case kAICommand_Move_JetPack:
        // The rest counter is cleared on entry so that rest gathered by an earlier step can't end
        // this one at once. The step ends when the path is empty or the creature has rested for
        // more than 10 updates.
        if (IsEntering(processor))
            state.stillCounter = 0;
        if (processor.GetAStar().GetPath().IsEmpty() || state.stillCounter > kSettledUpdates)
            plan.Pop(1);
        break;
    case kAICommand_Move_Rope:
        // The rope is restarted once, on entry, and then updated every step until it reports that
        // it is done.
        if (IsEntering(processor))
            processor.GetRope().RestartRope();
        if (processor.GetRope().UpdateRope())
            plan.Pop(1);
        break;
    case kAICommand_Move_ShotWalk:
    case kAICommand_Move_RetreatWalk:
    case kAICommand_Move_CrateWalk:
        WalkTo(processor, command);
        break;
    case kAICommand_Move_Dig:
        Dig(processor, body);
        break;
    case kAICommand_Move_CheckResult:
        node = OperandNode(plan);
        CheckResult(processor, body, node);
        break;
    case kAICommand_Move_SelectParachute:
    case kAICommand_Move_SelectJetpack:
        plan.Pop(1);
        skurl->RequestCurrentEquip(command == kAICommand_Move_SelectParachute ? kEquip_Parachute : kEquip_Jetpack,
                                   false);
        break;
    case kAICommand_Move_DeactivateJetPack:
        DeactivateJetPack(processor, *skurl);
        break;
    default:
        // An unassigned move code stays where it is.
        break;
    }
    KeepMoveWatch(processor, command, node);
}

// Restarts the watch time when the command or node changes, and sets the fire deadline when the
// watched node is the chosen shot's launch node. A command without a node leaves the watched node
// as it was, so the last node still counts.
void AITurnCommands::KeepMoveWatch(AIProcessor& processor, uint32_t command, int32_t node)
{
    AITurnState& state = processor.GetState();
    const float now = GameNow();
    if (int32_t(command) != m_watchCommand || (node != -1 && node != state.moveWatchNode))
    {
        m_watchCommand = int32_t(command);
        state.moveWatchTime = now;
        if (node != -1)
            state.moveWatchNode = node;
    }
    AIShotMan& shots = Shots(processor);
    const AIShot* shot = shots.GetChosenShot();
    if (shot == nullptr || state.moveWatchNode == -1 || state.moveWatchNode != shots.GetChosenShotNode())
        return;
    // -1 means unset in both fields. The deadline is set once: with now at 100 and a movement
    // value of 3 it becomes 103, and later steps on the same node do not push it back.
    if (shot->movementValue != -1.0f && state.fireDeadline == -1.0f)
        state.fireDeadline = now + shot->movementValue;
}

// Drives a walk or cruise step across updates: it holds the direction button until the body leaves
// the parent node, then ends by resting, reaching full drive or walking straight through. A stuck
// or overshooting body re-plans.
void AITurnCommands::GroundMove(AIProcessor& processor, const MoveBody& body, uint32_t command, int32_t node)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    AIMoveSearch& search = processor.GetMoveSearch();
    const XVector2f at = search.GetPosition(node);
    const int32_t kind = int32_t(search.GetKind(node));
    const float radius = AIMove::GetArrivalRadius(kind, search.GetArrivalRadius(node));
    // The direction comes from the node's kind, not from the command.
    const bool left = AIMove::GetMoveFacing(kind) == 0;
    const int32_t parent = search.GetParent(node);
    const bool cruise = command == kAICommand_Move_CruiseLeft || command == kAICommand_Move_CruiseRight;
    // The node is compared as well as the entry flag, so each new target starts with fresh
    // counters and the airborne mark cleared.
    if (IsEntering(processor) || node != m_stepNode || int32_t(command) != m_stepCommand)
    {
        m_stepNode = node;
        m_stepCommand = int32_t(command);
        state.commandUpdateCounter = 0;
        state.progressCounter = 0;
        state.progressStallCounter = 0;
        state.airborne = false;
    }
    // Besides catching a lost vehicle, this return guarantees that body.mobile is not null where
    // the cruise asks for full drive further down.
    if (cruise && body.mobile == nullptr)
    {
        AIMan::Trace("AI RedoPlan [Cruise]: unexpectedly ended up not in a mobile vehicle!");
        processor.RedoPlan();
        return;
    }
    // The next node of a run of equal moves: the creature walks on through this one.
    const bool runFollows = plan.GetCount() > 3 && plan.Peek(-2) == command;
    const float x = body.position.x;
    // The stuck and overshoot checks are left out while the creature is in the gadget control
    // state.
    if (body.skurl->GetState() != kSkurlState_GadgetControl)
    {
        const uint32_t limit = AIMoveSearch::GetStepLimit(body.vehicle != nullptr, false);
        if (state.commandUpdateCounter > limit)
        {
            AIMan::Trace("AI RedoPlan [Walk]: got stuck (%d updates)", int32_t(state.commandUpdateCounter));
            processor.RedoPlan();
            return;
        }
        // Only passing the far side counts. Walking right to a node at 100 with radius 15, a body
        // at 116 re-plans, while one at 90 carries on.
        if (!left && x > at.x + radius)
        {
            AIMan::Trace("AI RedoPlan [Walk]: overshot target (at %.0f > node+radius (%.0f+%.0f), %d updates)",
                         double(x), double(at.x), double(radius), int32_t(state.commandUpdateCounter));
            processor.RedoPlan();
            return;
        }
        // The mirror case: walking left to the same node, a body at 84 is past the edge at 85 and
        // re-plans.
        if (left && x < at.x - radius)
        {
            AIMan::Trace("AI RedoPlan [Walk]: overshot target (at %.0f < node-radius (%.0f-%.0f), %d updates)",
                         double(x), double(at.x), double(radius), int32_t(state.commandUpdateCounter));
            processor.RedoPlan();
            return;
        }
    }
    const int32_t vehicle = body.vehicle != nullptr ? body.vehicle->GetVehicleIndex() : -1;
    // True while the body is still within what the parent node covers for this kind of move and
    // this vehicle. A node without a parent has no start to leave, so it is false there.
    const bool stillAtStart =
        parent != -1 && search.CoversPosition(parent, vehicle, uint32_t(kind), body.position.x, body.position.y);
    // Latched: once the body has left the ground the mark stays set for this node, even after
    // landing.
    if (!IsOnGround(*body.skurl, body.vehicle) && !state.airborne)
    {
        state.airborne = true;
        state.progressCounter = 0;
        state.progressStallCounter = 0;
    }
    // Despite its name, true means the move ends by coming to rest: a vehicle walk, the last node
    // of a run on foot, or a run broken by leaving the ground. False means the body goes through
    // the node still moving. The run test peeks at -2 because each command has its node beneath
    // it, which puts the next command two entries down.
    const bool keepGoing = body.vehicle != nullptr ? !cruise : (!runFollows || state.airborne);
    // Every move presses until it is clear of the start. After that only moves that pass through
    // keep the button down, and a body in the air lets go of it.
    const bool hold = (stillAtStart || !keepGoing) && !state.airborne;
    AISkurlMan& input = processor.GetInput();
    input.SetButton(left ? AISkurlMan::kButton_Left : AISkurlMan::kButton_Right, hold ? 1.0f : 0.0f);
    input.Send();
    bool done = false;
    if (cruise)
        done = body.mobile->IsMainPartAtFullDrive();
    else if (keepGoing)
        done = state.stillCounter > kSettledUpdates;
    else
        done = true;
    // Resting on the start node would otherwise pass for arrival, since the rest counter alone
    // does not tell where the body is.
    if (!done || stillAtStart)
        return;
    // Two entries go: the command and the node under it.
    plan.Pop(2);
    state.stillCounter = 0;
    // A body passing through is not set onto the node, so it keeps its motion into the next move.
    if (!keepGoing)
        return;
    // Each axis is tested on its own against twice the radius. With radius 15 and the node at x
    // 100, a body resting at 125 is accepted and one at 131 re-plans.
    if (std::fabs(body.position.x - at.x) > 2.0f * radius || std::fabs(body.position.y - at.y) > 2.0f * radius)
    {
        processor.RedoPlan();
        return;
    }
    // The small error left is removed here, so it does not add up over the following moves.
    PlaceOnNode(processor, body, node, false);
}

// Replaces a jump, glide or flip with a sequence of presses and waits, pushed last step first. A
// plain left jump by a creature facing right runs as idle, press left, wait until facing left,
// idle, press jump, wait until off the ground, wait until landed, idle, check result.
void AITurnCommands::LayJump(AIProcessor& processor, const MoveBody& body, uint32_t command, int32_t node)
{
    AIPlanStack& plan = processor.GetPlan();
    const bool left = IsLeftMove(command);
    const bool glide = command == kAICommand_Move_GlideFwdLeft || command == kAICommand_Move_GlideUpLeft ||
                       command == kAICommand_Move_GlideFwdRight || command == kAICommand_Move_GlideUpRight;
    const bool flip = command == kAICommand_Move_FlipLeft || command == kAICommand_Move_FlipRight;
    // A backflip goes backwards: on foot the creature takes off facing away from where it goes.
    const bool backflip = flip || command == kAICommand_Move_GlideUpLeft || command == kAICommand_Move_GlideUpRight;
    // The node is pushed again before the check because an operand lies beneath its command.
    plan.Pop(2);
    PushNode(plan, node);
    Push(plan, kAICommand_Move_CheckResult);
    Push(plan, kAICommand_Wait_SkurlIdle);
    Push(plan, kAICommand_Wait_SkurlLanded_ReleaseInputs);
    // Once airborne, a glide waits until the creature no longer rises, presses up and then the
    // direction, lets one update pass and waits for the release at the node.
    if (glide)
    {
        PushNode(plan, node);
        Push(plan, kAICommand_Wait_GlideRelease);
        Push(plan, kAICommand_Wait_OneUpdate);
        PushPress(plan, left);
        Push(plan, kAICommand_Pad_PressUp);
        Push(plan, kAICommand_Wait_NotMovingUp);
    }
    else if (command == kAICommand_Move_JumpLeft_MinTouch || command == kAICommand_Move_JumpRight_MaxTouch)
        Push(plan, kAICommand_Pad_PressRight);
    else if (command == kAICommand_Move_JumpLeft_MaxTouch || command == kAICommand_Move_JumpRight_MinTouch)
        Push(plan, kAICommand_Pad_PressLeft);
    // Pushed after the air presses so that it runs before them. A touch jump's press is therefore
    // made after take-off: MaxTouch presses along the jump, MinTouch against it, and a plain jump
    // adds none.
    Push(plan, kAICommand_Wait_SkurlLeftGround_ReleaseInputs);
    Push(plan, backflip ? kAICommand_Pad_PressBackflipBtn : kAICommand_Pad_PressJumpBtn);
    if (flip && body.vehicle != nullptr)
    {
        // A vehicle flips the way it is steered, facing that way.
        PushPress(plan, left);
        Push(plan, kAICommand_Wait_SkurlIdle);
        // This turn goes by the vehicle's own facing, where 0 is left, not by the rider's.
        PushTurnAndSettle(plan, body.vehicle->GetFacing() == 0, left);
        return;
    }
    Push(plan, kAICommand_Wait_SkurlIdle);
    const bool facesLeft = !body.skurl->IsFacingRight();
    // For a backflip on foot the side is turned round: to glide up to the left the creature must
    // face right, so one facing left gets a press to the right first.
    PushTurnAndSettle(plan, facesLeft, backflip ? !left : left);
}

// Lays the button sequence for getting in or out and leaves it to CheckResult to find out whether
// it worked.
void AITurnCommands::EnterOrExitVehicle(AIProcessor& processor, bool enter, int32_t node)
{
    AIPlanStack& plan = processor.GetPlan();
    plan.Pop(2);
    const bool hasVehicle = processor.GetMoveSearch().GetVehicle(node) != -1;
    // The node's vehicle, -1 for none, says how the move should end. If that disagrees with the
    // command, the step is dropped and nothing is laid.
    if (enter != hasVehicle)
        return;
    PushNode(plan, node);
    Push(plan, kAICommand_Move_CheckResult);
    // Getting out adds two waits between the release and the check: one update, then until the
    // creature is idle.
    if (!enter)
    {
        Push(plan, kAICommand_Wait_SkurlIdle);
        Push(plan, kAICommand_Wait_OneUpdate);
    }
    // Read upwards for the run order: press, one second, release.
    Push(plan, kAICommand_Pad_ReleaseSkurlEnterExitVehicle);
    Push(plan, kAICommand_Wait_OneSecond);
    Push(plan, kAICommand_Pad_PressSkurlEnterExitVehicle);
}

void AITurnCommands::DeactivateJetPack(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    plan.Pop(1);
    // With no flight to end, the step is simply popped.
    if (!skurl.IsJetPackFlying())
        return;
    // The flag is cleared before the wait is laid. When fire is pressed too, the run order is
    // press, one update, release, one update, wait for the equipment.
    processor.GetState().gadgetCompleted = false;
    Push(plan, kAICommand_Wait_EquipDeployed);
    Push(plan, kAICommand_Wait_OneUpdate);
    if (skurl.IsJetpackFlying())
    {
        Push(plan, kAICommand_Pad_ReleaseFireBtn);
        Push(plan, kAICommand_Wait_OneUpdate);
        Push(plan, kAICommand_Pad_PressFireBtn);
    }
}

// Chooses the goal node for a walk and has the path to it planned. Retreat and crate walks take
// the search's best node, while a shot walk takes the node of the chosen shot. Node 0 means
// staying put in all three.
void AITurnCommands::WalkTo(AIProcessor& processor, uint32_t command)
{
    AIPlanStack& plan = processor.GetPlan();
    AIMoveSearch& search = processor.GetMoveSearch();
    plan.Pop(1);
    if (command == kAICommand_Move_RetreatWalk)
    {
        const int32_t best = search.FindBestNode();
        if (best == 0)
            AIMan::Trace("kAICommand_Move_RetreatWalk NOT MOVING!\n");
        else
            PlanPath(processor, best);
        return;
    }
    if (command == kAICommand_Move_CrateWalk)
    {
        const int32_t best = search.FindBestNode();
        // With no better node to go to, the search is marked as skipped and nothing is pushed.
        if (best == 0)
            processor.GetState().searchSkipped = true;
        else
        {
            // Pushed before the path is planned, so it lies under the path's steps and runs after
            // them.
            Push(plan, kAICommand_Think_ReachedCrate);
            PlanPath(processor, best);
        }
        return;
    }
    AIShotMan& shots = Shots(processor);
    const AIShot* shot = shots.GetChosenShot();
    if (shot == nullptr)
    {
        // In phases 1 and 2 having no shot is accepted and the walk is skipped; in any other phase
        // it calls for a new plan.
        const uint32_t phase = shots.GetShotPhase();
        if (phase == 1 || phase == 2)
            AIMan::Trace("[kAICommand_Move_ShotWalk] Skipping because we couldn't find a good second shot.\n");
        else
            processor.RedoPlan();
        return;
    }
    // A landing node, when the shot has one, takes precedence over the launch node.
    const int32_t target = shot->landingNode != -1 ? shot->landingNode : shot->launchNode;
    // The sign is tested before the cast, and an index past the search's nodes re-plans instead of
    // being looked up.
    if (target < 0 || uint32_t(target) >= search.GetNodeCount())
    {
        processor.RedoPlan();
        return;
    }
    // Returns before the equipment step, so a shot from the present node gets neither a path nor a
    // selection from here.
    if (target == 0)
        return;
    PlanPath(processor, target);
    // Pushed last, so the equipment is selected before the walk begins.
    Push(plan, kAICommand_Shot_SelectEquip);
}
