// The move family's flights, hovering, digging and arrival checks: the steps that watch the
// creature in the air or under the land rather than walking it, and the one that checks where a
// sequence of presses left it.
#include <cmath>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "XMath/XMathFunctions.h"

using namespace AITurnCommandKit;

namespace
{
// The limit is for one leg, since the counter it is compared with is cleared at each new node.
constexpr uint32_t kFlightUpdates = 400;
// Twice the landing radius: a landing farther off than this is somewhere else.
constexpr float kLandingMiss = 60.0f;
constexpr uint32_t kDigStallLimit = 6;
constexpr uint32_t kDigChannel = 9;
constexpr float kDigChannelHigh = 50.0f;
constexpr float kDigChannelDrop = 20.0f;
constexpr uint32_t kDigRiseCount = 2;

void ReleaseFlyInputs(AISkurlMan& input)
{
    input.SetButton(AISkurlMan::kButton_Left, 0.0f);
    input.SetButton(AISkurlMan::kButton_Right, 0.0f);
    input.SetButton(AISkurlMan::kButton_Up, 0.0f);
    input.SetButton(AISkurlMan::kButton_Down, 0.0f);
    input.Send();
}

// A true result also tells the caller that the shot is not null, which Hover relies on when it
// reads the launch node.
bool IsHelicopterShotPhase(AIProcessor& processor, const AIShot* shot)
{
    return shot != nullptr && shot->IsHelicopterShot() && Shots(processor).GetShotPhase() == 0;
}
} // namespace

void AITurnCommands::PlaceOnNode(AIProcessor& processor, const MoveBody& body, int32_t node, bool heading)
{
    const XVector2f at = processor.GetMoveSearch().GetPosition(node);
    if (body.vehicle != nullptr)
    {
        body.vehicle->MoveTo(at);
        // The angle is applied only on request and only to a vehicle; on foot the heading flag has
        // no effect.
        if (heading)
            body.vehicle->SetRotation(processor.GetMoveSearch().GetVehicleAngle(node));
    }
    else
        body.skurl->MoveTo(at);
    // Without this the next step would measure the jump onto the node as movement and could upset
    // the rest counters.
    m_lastPosition = at;
}

// Flies one leg towards a node over many updates, holding the stick by the node's kind until
// arrival, then sets the body on the node and pops the leg.
void AITurnCommands::Fly(AIProcessor& processor, const MoveBody& body, int32_t node)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    AIMoveSearch& search = processor.GetMoveSearch();
    AISkurlMan& input = processor.GetInput();
    const int32_t kind = int32_t(search.GetKind(node));
    if (IsEntering(processor) || node != m_stepNode)
    {
        m_stepNode = node;
        m_stepCommand = kAICommand_Move_Fly;
        state.stillCounter = 0;
        state.commandUpdateCounter = 0;
        state.progressCounter = 0;
        state.progressStallCounter = 0;
    }
    const bool landed = body.vehicle != nullptr ? body.vehicle->IsOnGround() : body.skurl->IsOnGround(false);
    // Ground contact is expected only on the starting and landing legs; on any other it means the
    // flight was cut short.
    if (landed && kind != kAIMove_FlyLanding && kind != kAIMove_FlyStart)
    {
        AIMan::Trace("[kAICommand_Move_Fly] Landed unexpectedly during move! Rethinking...\n");
        processor.RedoPlan();
        return;
    }
    const XVector2f at = search.GetPosition(node);
    const float radius = AIMove::GetArrivalRadius(kind, search.GetArrivalRadius(node));
    const float dx = std::fabs(body.position.x - at.x);
    const float dy = std::fabs(body.position.y - at.y);
    // A landing leg arrives by touching the ground wherever that is, so its distance is checked
    // separately below. Other legs need both axes within the radius.
    const bool arrived = kind == kAIMove_FlyLanding ? landed : (dx < radius && dy < radius);
    // Tested before arrival is acted on, so a leg that arrives after the limit still re-plans.
    if (state.commandUpdateCounter > kFlightUpdates)
    {
        AIMan::Trace("[kAICommand_Move_Fly] TIMED OUT while waiting to complete move! Rethinking...\n");
        processor.RedoPlan();
        return;
    }
    if (!arrived)
    {
        input.SetMoveDirection(kind);
        return;
    }
    ReleaseFlyInputs(input);
    // Each axis counts alone: 50 off on both is accepted and corrected, while 70 off on one
    // re-plans.
    if (kind == kAIMove_FlyLanding && (dx > kLandingMiss || dy > kLandingMiss))
    {
        AIMan::Trace("[kAICommand_Move_Fly] WARNING: landed nowhere near target node! Re-thinking plan.\n");
        processor.RedoPlan();
        return;
    }
    PlaceOnNode(processor, body, node, true);
    if (body.mobile != nullptr)
        body.mobile->DriveTowards(kind, at);
    plan.Pop(2);
    // A continuous flight: the next leg's stick is pressed in this same update.
    if (plan.GetCount() > 1 && plan.Peek(0) == kAICommand_Move_Fly)
        input.SetMoveDirection(int32_t(search.GetKind(OperandNode(plan))));
}

// Finishes in one update and is popped even when the body is not a helicopter, in which case it
// does nothing more.
void AITurnCommands::Hover(AIProcessor& processor, const MoveBody& body, bool start)
{
    processor.GetPlan().Pop(1);
    HelicopterVehicle* helicopter = dynamic_cast<HelicopterVehicle*>(body.vehicle);
    if (helicopter == nullptr)
        return;
    AIMoveSearch& search = processor.GetMoveSearch();
    const AIShot* shot = ChosenShot(processor);
    const bool shotPhase = IsHelicopterShotPhase(processor, shot);
    if (start)
    {
        // For a helicopter shot in phase 0 the flight is anchored at the launch node, otherwise at
        // the present position.
        helicopter->StartAIFly(shotPhase ? search.GetPosition(shot->launchNode) : body.position);
        return;
    }
    helicopter->StopAIFly();
    if (!shotPhase)
        return;
    // When the hover ends for the shot, the helicopter is put at the launch node's position and
    // angle and driven by that node's kind.
    const int32_t node = shot->launchNode;
    const int32_t kind = int32_t(search.GetKind(node));
    PlaceOnNode(processor, body, node, true);
    helicopter->DriveTowards(kind, search.GetPosition(node));
    processor.GetInput().SetMoveDirection(kind);
}

// Stays on top of the plan while digging and ends on either of two signs: the target keeps getting
// farther away, or the influence reading drops sharply after being high.
void AITurnCommands::Dig(AIProcessor& processor, const MoveBody& body)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    if (IsEntering(processor))
    {
        state.digDistance = 0.0f;
        state.digStallCount = 0;
        state.influenceReading = 0.0f;
        state.influenceRiseCount = 0;
    }
    bool stop = false;
    if (const AIShot* shot = ChosenShot(processor))
    {
        const XVector2f at = body.skurl->GetWorldPosition();
        const float dx = shot->targetPosition.x - at.x;
        const float dy = shot->targetPosition.y - at.y;
        const float distance = XMath::Sqrt(dx * dx + dy * dy);
        // A stored distance of 0 means no earlier reading, so the first update compares nothing. A
        // distance that is equal or smaller clears the count, so digging stops on the seventh
        // update in a row that moves away.
        if (state.digDistance > 0.0f)
            state.digStallCount = distance > state.digDistance ? state.digStallCount + 1 : 0;
        state.digDistance = distance;
        stop = state.digStallCount > kDigStallLimit;
    }
    if (const AIInfluenceMap* map = AIInfluenceMap::GetInstance())
    {
        const float reading = float(map->GetChannelAt(body.position, kDigChannel));
        // Counts earlier readings above 50, not rises, and they need not be consecutive. Readings
        // of 60, 60, 60 and 30 reach a count of 3 on the fourth update, where the drop of 30
        // exceeds 20 and digging stops.
        if (state.influenceReading > kDigChannelHigh)
            ++state.influenceRiseCount;
        if (state.influenceReading - reading > kDigChannelDrop && state.influenceRiseCount > kDigRiseCount)
            stop = true;
        state.influenceReading = reading;
    }
    if (!stop)
        return;
    // The torch burns until fire is pressed again.
    plan.Pop(1);
    // Pushed in reverse: fire is pressed first and then released.
    Push(plan, kAICommand_Pad_ReleaseFireBtn);
    Push(plan, kAICommand_Pad_PressFireBtn);
}

void AITurnCommands::CheckResult(AIProcessor& processor, const MoveBody& body, int32_t node)
{
    // On foot the check stays on the plan until the creature can act again and is out of gadget
    // control. In a vehicle it goes ahead at once.
    if (body.vehicle == nullptr && (!body.skurl->IsReadyToAct() || body.skurl->GetState() == kSkurlState_GadgetControl))
        return;
    AIMoveSearch& search = processor.GetMoveSearch();
    processor.GetPlan().Pop(2);
    const int32_t vehicle = body.vehicle != nullptr ? body.vehicle->GetVehicleIndex() : -1;
    const int32_t wanted = search.GetVehicle(node);
    // -1 stands for on foot on both sides, so this one comparison covers a failed entry, a failed
    // exit and the wrong vehicle.
    if (vehicle != wanted)
    {
        AIMan::Trace("OOPS - tried to enter/exit a vehicle (ID %d --> %d) but failed! (did we lose control?)\n", vehicle,
                     wanted);
        processor.RedoPlan();
        return;
    }
    const XVector2f at = search.GetPosition(node);
    const float radius = AIMove::GetArrivalRadius(int32_t(search.GetKind(node)), search.GetArrivalRadius(node));
    // The same tolerance as a finished walk: beyond twice the radius on either axis the landing is
    // a miss, and within it the body is set onto the node.
    if (std::fabs(body.position.x - at.x) > 2.0f * radius || std::fabs(body.position.y - at.y) > 2.0f * radius)
    {
        processor.RedoPlan();
        return;
    }
    PlaceOnNode(processor, body, node, false);
}
