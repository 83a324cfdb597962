/*
 * Simulates one move of a computer creature from a search node, one logic step per call, and
 * records where and in what condition it ended. StartTraversal prepares the world, the phantom and
 * the inputs, and Step is then called until it returns true; in both, true means there is nothing
 * left to run. Step applies the ends common to the moves first, then hands over to the rule for
 * the kind of move, which either gives the trial up or proposes the current place. A proposed
 * place goes to FinishCandidate, the one spot that marks the result ready, so the return value
 * alone does not tell success. The simulation's inputs live in the test record, while the result
 * record carries both the outcome and the memory the rules need between steps.
 */
#include "Skurls/AI/AINodeSearchJob.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "XMath/XMathFunctions.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr uint32_t kEquip_Parachute = 8;
constexpr uint32_t kEquip_HelicopterGun = 69;
constexpr uint32_t kEquip_MechSlam = 70;

float Dot(const float (&a)[2], const XVector2f& b)
{
    return a[0] * b.x + a[1] * b.y;
}
} // namespace

void TraversalResult::Reset()
{
    // The whole record is cleared as raw bytes, so no member may own memory or have virtual
    // functions. The fields set afterwards are those where 0 would be a real value, such as
    // vehicle 0 or time 0.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    trialTime = -1.0f;
    currentEquip = kEquip_Nothing;
    startVehicle = -1;
    currentVehicle = -1;
    enterableVehicle = -1;
    vehicleEntered = -1;
    // FLT_MAX means no glide, since negative, zero and positive distances can all be drawn.
    // StepAir and FinishCandidate compare with exactly this value.
    glideDistance = FLT_MAX;
    glideStartX = FLT_MAX;
    airborneTime = -1.0f;
    airSteerStart = -1.0f;
    airSteerEnd = -1.0f;
    for (AIEquipOption& option : options)
        option.Reset();
    facing = 2;
}

AINodeSearchJob::AINodeSearchJob(AISimulationManager* simulation, AIMoveSearch* search)
    : AISimJob(simulation, kSimulationKind_Traversal), m_pSearch(search)
{
    Reset();
}

AINodeSearchJob::~AINodeSearchJob() = default;

// Kind 24 marks a job without a trial, and Step returns true on it before touching the world.
void AINodeSearchJob::Reset()
{
    AISimJob::Reset();
    m_startNode = -1;
    m_moveKind = 24;
    m_restCounter = 0;
    m_stepCounter = 0;
    m_result.Reset();
    m_test = AIMoveTest();
}

// One bit per facing, so failures to different sides add up: facing 0 sets 1, facing 1 sets 2 and
// facing 2 sets 4.
void AINodeSearchJob::FailDirection()
{
    m_result.failedDirections |= 1u << uint32_t(AIMove::GetMoveFacing(int32_t(m_moveKind)));
}

bool AINodeSearchJob::StartTraversal(int32_t world, int32_t node, uint32_t kind)
{
    // 1.
    m_watcher.SetJob(this);
    // Step takes a set entry 0 as a parachute opened in this trial, so events left by the previous
    // one have to go.
    std::memset(m_gadgetEvents, 0, sizeof(m_gadgetEvents));
    // 2.
    const AIMoveNode* from = m_pSearch != nullptr ? m_pSearch->GetNode(node) : nullptr;
    // The node's own time is tested before the world is touched; Step later adds the trial's time
    // to it. With a limit of 10, a node at 7.5 may start a trial, which ends once it has run for
    // more than 2.5.
    if (from == nullptr || m_pSearch->IsDeadlinePassed(from->time))
        return true;
    // 3. The creature starts with nothing in hand.
    Start(world);
    AISimulationState* state = m_pSimulation != nullptr ? m_pSimulation->GetWorld(world) : nullptr;
    Skurl* creature = m_pSimulation != nullptr ? m_pSimulation->GetCurrentSkurl(world) : nullptr;
    if (state == nullptr || creature == nullptr)
    {
        // From Start onwards every early exit goes through Reset, so that a trial that could not
        // begin leaves the job idle.
        Reset();
        return true;
    }
    // The equip number and the gadget manager's current gadget are separate states. Where the
    // number already says nothing, the gadget is dropped directly.
    if (creature->GetCurrentEquip() == int32_t(kEquip_Nothing))
    {
        if (GadgetMan* gadgets = state->GetGadgetMan())
            gadgets->DropCurrentGadget();
    }
    else
        creature->RequestEquipNow(int32_t(kEquip_Nothing));
    // 4.
    m_startNode = node;
    m_moveKind = kind;
    XVector2f start{from->x, from->y};
    int32_t vehicle = from->vehicle;
    VehicleMan* vehicles = VehicleMan::Get();
    // Leaving a vehicle starts on foot at its seat: a node at (100, 50) with a seat offset of (0,
    // 12) starts at (100, 62). Clearing the local index makes the rest of the set-up treat the
    // move as one on foot.
    if (kind == kAIMove_ExitVehicle && vehicle != -1)
    {
        if (BaseVehicle* real = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr)
        {
            const XVector2f offset = real->GetSkurlOffset();
            start = {start.x + offset.x, start.y + offset.y};
        }
        vehicle = -1;
    }
    m_result.startVehicle = vehicle;
    // 5. A glide's length, drawn on the main thread.
    const bool mech = vehicle != -1 && vehicles != nullptr && vehicles->GetVehicle(uint32_t(vehicle)) != nullptr &&
                      vehicles->GetVehicle(uint32_t(vehicle))->GetVehicleType() == kVehicle_Mech;
    // In a mech a flip is given a glide length as well. Other moves keep FLT_MAX and so skip the
    // glide rules in StepAir.
    if (kind == kAIMove_GlideLeft || kind == kAIMove_GlideRight ||
        (mech && (kind == kAIMove_FlipLeft || kind == kAIMove_FlipRight)))
    {
        const float lo = m_pSearch->GetMechGlideMinDist();
        const float hi = m_pSearch->GetMechGlideMaxDist();
        AIInfluenceMap* map = AIInfluenceMap::GetInstance();
        const float u = map != nullptr ? map->RandomUnit() : 0.0f;
        // With limits of 100 and 300 and a draw of 0.25 the length is 150, stored as -150 to the
        // left and 150 to the right. Without an influence map the draw is 0 and the shortest glide
        // is used.
        const float length = lo + (hi - lo) * u;
        const int32_t side = AIMove::GetMoveFacing(int32_t(kind));
        m_result.glideDistance = side == 0 ? -length : (side == 1 ? length : 0.0f);
    }
    // 6. A jump on foot carries the parachute when the team may open one.
    const int32_t team = creature->GetTeamIndex();
    TeamLogic* teams = TeamLogic::Get();
    if (vehicle == -1 && (kind == kAIMove_JumpLeft || kind == kAIMove_JumpRight) && teams != nullptr && team >= 0 &&
        teams->IsEquipAvailable(uint32_t(team), kEquip_Parachute, true) && MatchSpec::GetMatchType() != 3)
    {
        // The request has to come first, because the watcher is attached to whichever gadget is
        // current after it.
        creature->RequestEquipNow(int32_t(kEquip_Parachute));
        GadgetMan* gadgets = state->GetGadgetMan();
        if (BaseGadget* gadget = gadgets != nullptr ? gadgets->GetCurrentGadget() : nullptr)
            gadget->SetWatcher(&m_watcher);
    }
    // 7. The phantom placed at the node and the move's inputs pressed.
    m_result.startPosition[0] = m_result.lastPosition[0] = m_result.position[0] = start.x;
    m_result.startPosition[1] = m_result.lastPosition[1] = m_result.position[1] = start.y;
    m_result.currentVehicle = vehicle;
    // Built afresh, so that no vehicle pointer, flight velocity or knock-back of an earlier trial
    // remains.
    m_test = AIMoveTest();
    m_test.world = world;
    m_test.startPosition = start;
    // The ground moves keep no direction of their own: the node's facing and speed are the start.
    m_test.startVelocity = {from->restartVelocity[0], from->restartVelocity[1]};
    m_test.startFacing = int32_t(from->facing);
    m_test.vehicleIndex = vehicle;
    // The local index is already -1 for an exit, so the vehicle being left is taken from the node.
    m_test.exitVehicleIndex = kind == kAIMove_ExitVehicle ? from->vehicle : -1;
    if (vehicle != -1)
    {
        // A move in a vehicle starts with the phantom seated in the world's copy of it, the copy
        // where the node left it.
        BaseVehicle* real = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr;
        // The copy has to stand in the world before StartSimulatedMove looks for it. A negative
        // result means it could not be placed, and the trial is dropped.
        if (real == nullptr || m_pSimulation->CopyVehicleIntoWorld(real, world) < 0)
        {
            Reset();
            return true;
        }
    }
    // The simulated move seats the phantom in the world's copy (the vehicle's half of the start).
    if (!AISkurlMan::StartSimulatedMove(m_test, int32_t(kind)))
    {
        Reset();
        return true;
    }
    // A trial that drives from the start takes one step a run from its first run.
    if (m_test.vehicle != nullptr && dynamic_cast<MobileVehicle*>(m_test.vehicle) != nullptr)
        m_result.vehicleEntered = vehicle;
    // Read after StartSimulatedMove, which fills in the test record. The flight target begins as
    // the velocity at the start of the flight and is replaced by StepFlight with that of the
    // latest step.
    m_result.currentEquip = m_test.equip;
    m_result.flightTarget[0] = m_test.flightVelocity.x;
    m_result.flightTarget[1] = m_test.flightVelocity.y;
    m_result.flightDirection[0] = m_test.wantedDirection.x;
    m_result.flightDirection[1] = m_test.wantedDirection.y;
    return false;
}

// Advances the world by one logic step and then judges it. The order matters: deadline, water,
// world edge and hazards can end the trial before the move's own rule may propose the place.
bool AINodeSearchJob::Step()
{
    // 1.
    const AIMoveNode* from = m_pSearch != nullptr ? m_pSearch->GetNode(m_startNode) : nullptr;
    if (m_world == -1 || m_moveKind == 24 || from == nullptr || m_pSimulation == nullptr)
        return true;
    // 2. One logic step of the world.
    Skurl* creature = m_pSimulation->GetCurrentSkurl(m_world);
    if (creature == nullptr)
        return true;
    // Taken before the world moves, so that the pair of places spans exactly this step; the rest
    // counter and the slam's crossing test both depend on that.
    const XVector2f before = PlaceOf(creature);
    AISkurlMan::StepSimulation(m_test);
    m_result.trialTime = m_test.simulatedTime;
    const XVector2f at = PlaceOf(creature);
    m_result.lastPosition[0] = before.x;
    m_result.lastPosition[1] = before.y;
    m_result.position[0] = at.x;
    m_result.position[1] = at.y;
    // Read again after each step, because the move itself may have put the creature into a vehicle
    // or out of one.
    m_result.currentVehicle = creature->GetVehicleIndex();
    BaseVehicle* vehicle = m_result.currentVehicle >= 0
                               ? AISimulationManager::FindVehicle(m_world, uint32_t(m_result.currentVehicle))
                               : nullptr;
    // A static gun or other vehicle that cannot drive gives null here, which ends the trial below
    // unless the move is an exit. The entered vehicle is not cleared when the creature gets out
    // again.
    MobileVehicle* mobile = vehicle != nullptr ? dynamic_cast<MobileVehicle*>(vehicle) : nullptr;
    if (mobile != nullptr)
        m_result.vehicleEntered = m_result.currentVehicle;
    m_result.vehicleAngle = vehicle != nullptr ? vehicle->GetMeshAngle() : 0.0f;
    const bool inVehicle = vehicle != nullptr;
    // 3.
    if (m_pSearch->IsDeadlinePassed(from->time + m_result.trialTime))
        return true;
    // 4. Still where it started.
    const bool duplicate = m_pSearch->CoversPosition(m_startNode, m_result.currentVehicle, m_moveKind, at.x, at.y);
    // 5.
    const float dx = at.x - before.x;
    const float dy = at.y - before.y;
    // Both counters must be brought up to date before the rules below compare them with their
    // limits. The move is passed squared: a step of (3, 4) counts as 25.
    AIMoveSearch::UpdateRestCounters(creature, vehicle, &m_restCounter, &m_stepCounter, dx * dx + dy * dy);
    // 6. The ends no move survives.
    if (at.y < BaseTurnStats::GetWaterLevel(false))
    {
        m_result.dangerBits |= kDanger_Drowned;
        return true;
    }
    const int32_t state = creature->GetState();
    if (state == kSkurlState_Sliding)
        return true;
    // A tumble does not end the trial at once. The world runs on until the step counter passes its
    // limit, and as the water test stands above, a creature that tumbles into the water carries
    // both danger bits.
    if (!inVehicle && state == kSkurlState_Prawning)
        m_result.dangerBits |= kDanger_Tumbled;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // Bounds without any width are ignored; otherwise every place would lie outside them.
    if (bounds.right > bounds.left && (at.x < bounds.left || at.x > bounds.right))
        return true;
    // 7. A tumble is watched until it ends.
    if (m_result.dangerBits & kDanger_Tumbled)
        return m_stepCounter > kTumbleSteps;
    // 8.
    if (vehicle != nullptr && mobile == nullptr && m_moveKind != kAIMove_ExitVehicle)
        return true;
    // 9.
    const bool jumping = inVehicle ? (vehicle->IsJumping() || vehicle->IsGliding()) : creature->IsJumping();
    const bool onGround = inVehicle ? vehicle->IsOnGround() : creature->IsGrounded();
    // Keeps the first moment off the ground in the whole trial; landing does not clear it.
    if (!onGround && m_result.airborneTime == -1.0f)
        m_result.airborneTime = m_result.trialTime;
    // Off the ground now, and at least one logic step after first leaving it, so the very step in
    // which contact is lost does not count yet.
    const bool airborne =
        !onGround && m_result.airborneTime != -1.0f && m_result.trialTime >= m_result.airborneTime + kLogicStep;
    // 10. A mine, a sentry gun or a stinger on the way ends the move.
    if ((m_pSearch->SenseHazards(false, m_world, at.x, at.y, 0.0f, nullptr) & AIMoveSearch::kTrialEndingHazards) != 0)
        return true;
    // 11.
    if (onGround && creature->GetCurrentEquip() == int32_t(kEquip_MechSlam) && MatchSpec::GetMatchType() != 3)
        RecordSlamTargets(creature, before, at);
    // 12. The move's own rules.
    bool done = false;
    bool candidate = false;
    switch (m_moveKind)
    {
    case kAIMove_WalkLeft:
    case kAIMove_WalkRight:
        candidate = StepWalk(onGround, duplicate, inVehicle, &done);
        break;
    case kAIMove_EnterVehicle:
        candidate = true;
        break;
    case kAIMove_ExitVehicle:
        // The controls are let go on every step of an exit, so the creature drops from the seat
        // and comes to rest unaided.
        AISkurlMan::ReleaseSimulatedControls(m_test);
        candidate = m_restCounter > AIMoveSearch::GetRestSteps();
        // Coming to rest where the trial started yields no new place, and a creature that does not
        // settle within the limit is given up.
        if ((candidate && duplicate) || m_stepCounter > kExitSteps)
            return true;
        break;
    case kAIMove_DriveLeft:
    case kAIMove_DriveRight:
        candidate = StepCruise(mobile, duplicate, inVehicle, &done);
        break;
    default:
        if (AIMove::IsJetPackFlyMove(int32_t(m_moveKind)) || m_moveKind == kAIMove_FlyLanding)
            candidate = StepFlight(creature, vehicle, duplicate, &done);
        else
        {
            bool endStep = false;
            // A jump that has not left the ground yet keeps its controls pressed.
            candidate = StepAir(mobile, airborne || jumping, jumping, duplicate, &done, &endStep);
            // Air controls were pressed in this step, so the flight goes on and there is no place
            // to judge yet.
            if (endStep && !done)
                return false;
        }
        break;
    }
    if (done)
        return true;
    // 13. An opened parachute is counted; without one left the move ends here.
    if (m_gadgetEvents[0] != 0 && creature->GetCurrentEquip() == int32_t(kEquip_Parachute))
    {
        m_result.parachuteOpened = 1;
        TeamLogic* teams = TeamLogic::Get();
        const int32_t team = creature->GetTeamIndex();
        // An ammo count of 255 is unlimited. Otherwise the path to the node may already have used
        // up the stock: with 2 left, a node that used 1 may go on, while one that used 2 ends here
        // without a place.
        const uint32_t left = teams != nullptr && team >= 0 ? teams->GetAmmo(uint32_t(team), kEquip_Parachute) : 0;
        if (left != 255 && left <= from->parachutesUsed)
            return true;
    }
    // 14.
    if (!candidate)
        return false;
    return FinishCandidate(creature);
}

// Looks for the first target not yet recorded that the creature passed over in this step, and
// notes when and from where a slam would be made.
void AINodeSearchJob::RecordSlamTargets(Skurl* creature, const XVector2f& before, const XVector2f& at)
{
    const AIShotMan* shots = AIShotMan::GetInstance();
    const float reach = m_pSearch->GetMechSlamMaxDist();
    // The comparison is negated so that a reach that is not a number is turned away too; an
    // infinite one is caught by the second test.
    if (shots == nullptr || !(reach > 0.0f) || !std::isfinite(reach))
        return;
    const float halfHeight = creature->GetCollisionExtents().y;
    int32_t found = -1;
    XVector2f target{0.0f, 0.0f};
    for (uint32_t i = 0; i < 4 && found == -1; ++i)
    {
        const AIEquipOption& option = m_result.options[i];
        if (option.value >= 0.0f || i >= shots->GetTargetCount())
            continue;
        const XVector2f t = shots->GetTargetPosition(i);
        // The height difference allowed: a target extent of 20 and a half height of 10 give 35 up
        // or down.
        const float band = shots->GetTargetExtent(i) + halfHeight + 5.0f;
        const float dx = at.x - t.x;
        const float dy = at.y - t.y;
        if ((dy < 0.0f ? -dy : dy) > band)
            continue;
        // The record's direction is the way the creature passes over; one without takes either.
        const int32_t side = option.facing;
        if ((side == 0 && at.x > before.x) || (side == 1 && at.x < before.x))
            continue;
        // The target was crossed when the two places lie on opposite sides of it, or one lies on
        // it. For a target at 100, a step from 97 to 102 gives -3 * 2 = -6. A purely vertical step
        // does not count.
        const bool crossed = (before.x - t.x) * dx <= 0.0f && before.x != at.x;
        if (!crossed || XMath::Sqrt(dx * dx + dy * dy) > reach)
            continue;
        found = int32_t(i);
        target = t;
    }
    if (found == -1)
        return;
    // A time of 0 or more marks the option as recorded, and the search above skips it on later
    // steps.
    m_result.options[found].value = m_result.trialTime;
    m_result.options[found].target = found;
    // Preset to the creature's own place. Being in reach also requires that a landing was found,
    // so the preset alone cannot pass as one.
    XVector2f landing{at.x, at.y};
    const bool landed = MechSlamGadget::FindSlamLanding(at, reach, halfHeight, &landing);
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(m_world);
    const MechSlamGadget* slam =
        gadgets != nullptr ? dynamic_cast<MechSlamGadget*>(gadgets->GetCurrentGadget()) : nullptr;
    const bool inReach = landed && slam != nullptr && slam->IsWithinReach(landing, target);
    for (uint32_t i = uint32_t(found); i < 4; ++i)
    {
        AIEquipOption& option = m_result.options[i];
        option.from[0] = at.x;
        option.from[1] = at.y;
        option.landing[0] = landing.x;
        option.landing[1] = landing.y;
        option.equip = uint32_t(creature->GetCurrentEquip());
        option.landingInReach = inReach ? 1 : 0;
        option.count = 1;
    }
}

// Keeps walking while the place is still covered by the start node, then lets go and waits for the
// creature to rest. A walk is thus only as long as it takes to reach a new place. On foot the step
// limit is 60, in a vehicle 80.
bool AINodeSearchJob::StepWalk(bool onGround, bool duplicate, bool inVehicle, bool* done)
{
    if (m_stepCounter > AIMoveSearch::GetStepLimit(inVehicle, true))
    {
        FailDirection();
        *done = true;
        return false;
    }
    if (!onGround)
    {
        // Over an edge, rest is counted from zero so that it is measured after the landing, and
        // the controls are released so the creature falls without being steered.
        m_restCounter = 0;
        AISkurlMan::ReleaseSimulatedControls(m_test);
        return false;
    }
    // The controls stay pressed here; releasing them would stop the walk on ground the start node
    // already covers.
    if (duplicate)
        return false;
    AISkurlMan::ReleaseSimulatedControls(m_test);
    return m_restCounter > kRestSteps;
}

// Drives on until the vehicle has left the start node's place and stopped by itself. While it is
// still there, standing still is no end, since the drive may just be getting under way; only the
// step limit ends it.
bool AINodeSearchJob::StepCruise(BaseVehicle* vehicle, bool duplicate, bool inVehicle, bool* done)
{
    const uint32_t limit = AIMoveSearch::GetStepLimit(inVehicle, true);
    if (duplicate)
    {
        if (m_stepCounter > limit)
        {
            FailDirection();
            *done = true;
        }
        return false;
    }
    if (vehicle == nullptr)
    {
        *done = true;
        return false;
    }
    // The main part's own answer: the vehicle's rest bit still holds from before the drive
    // began, and would let go of the drive at the first step.
    VehiclePart* main = vehicle->GetMainPart();
    const bool resting = main != nullptr && !main->IsMoving(0u) && vehicle->IsAtRest();
    if (resting)
        AISkurlMan::ReleaseSimulatedControls(m_test);
    // Tested after the rest, so a vehicle that stops only beyond the limit still counts as failed.
    if (m_stepCounter > limit)
    {
        FailDirection();
        *done = true;
        return false;
    }
    return resting;
}

// Judges a flight by comparing this step's velocity with that of the step before. A sideways or
// upward flight proposes a place in the air, while a descent first has to turn into a landing and
// settle on the ground.
bool AINodeSearchJob::StepFlight(Skurl* creature, BaseVehicle* vehicle, bool duplicate, bool* done)
{
    // Asked for the vehicle and node the trial began with, not for where the creature is now.
    if (!m_pSearch->CanFly(m_result.startVehicle, m_startNode))
    {
        *done = true;
        return false;
    }
    const XVector2f v = vehicle != nullptr ? vehicle->GetWorldVelocity() : creature->GetWorldVelocity();
    const bool settled = vehicle != nullptr ? vehicle->IsSettled() : creature->IsAtRest();
    const bool landing = vehicle != nullptr ? vehicle->IsLanding() : creature->GetState() == kSkurlState_Landing;
    bool candidate = false;
    if (m_moveKind == kAIMove_FlyLanding)
    {
        if (settled && m_restCounter > kRestSteps)
            candidate = true;
        else if (m_stepCounter > kFlightSteps)
        {
            FailDirection();
            *done = true;
        }
    }
    else if (!(m_moveKind == kAIMove_FlyDown && (settled || landing)))
    {
        const float* d = m_result.flightDirection;
        const float* t = m_result.flightTarget;
        // Without a wanted direction the flight is meant to hold its place, so gaining speed is a
        // failure: from (0, 3) to (0, 4) the squares grow from 9 to 16.
        const bool still = d[0] == 0.0f && d[1] == 0.0f;
        const float speed = v.x * v.x + v.y * v.y;
        const float target = t[0] * t[0] + t[1] * t[1];
        // The speed along the wanted direction has dropped. For direction (1, 0), going from 5 to
        // 4 means something holds the flight back. Without a direction both products are 0 and
        // this stays false.
        const bool below = Dot(m_result.flightDirection, v) < Dot(m_result.flightDirection, {t[0], t[1]});
        if (still && speed > target)
        {
            FailDirection();
            *done = true;
        }
        else if (below && m_moveKind != kAIMove_FlyDown)
        {
            FailDirection();
            *done = true;
        }
        else if (below)
        {
            // A descent that slows: it lands from here.
            m_moveKind = kAIMove_FlyLanding;
            const XVector2f down = AIMove::ApplyMoveDirection(kAIMove_FlyLanding, {1.0f, 1.0f});
            m_result.flightDirection[0] = down.x;
            m_result.flightDirection[1] = down.y;
            // Changing the kind sends the following steps to the landing rule above, and the
            // restarted counter gives the landing its full number of steps.
            m_stepCounter = 0;
        }
        else
        {
            const bool powered = vehicle != nullptr ? vehicle->IsMoving() : creature->IsJetpackBoosting();
            // Under power and away from the start node's place: the controls are released and the
            // current place is proposed in mid-air.
            if (!duplicate && m_moveKind != kAIMove_FlyDown && powered)
            {
                AISkurlMan::ReleaseSimulatedControls(m_test);
                candidate = true;
            }
            else if (m_stepCounter > kFlightSteps)
            {
                FailDirection();
                *done = true;
            }
        }
    }
    else
    {
        // A descent that has settled or is landing goes over to the landing rule in the same way
        // as one that slows.
        m_moveKind = kAIMove_FlyLanding;
        const XVector2f down = AIMove::ApplyMoveDirection(kAIMove_FlyLanding, {1.0f, 1.0f});
        m_result.flightDirection[0] = down.x;
        m_result.flightDirection[1] = down.y;
        m_stepCounter = 0;
    }
    // Stored last, because the tests above need the velocity of the step before.
    m_result.flightTarget[0] = v.x;
    m_result.flightTarget[1] = v.y;
    return candidate;
}

// Steers a jump, flip or glide while it is in the air and then waits for rest. Steering happens in
// one stretch: once its end time is set, the controls are not pressed again in this trial.
bool AINodeSearchJob::StepAir(BaseVehicle* vehicle, bool airborne, bool jumping, bool duplicate,
                              bool* done, bool* endStep)
{
    const bool glide = m_result.glideDistance != FLT_MAX;
    bool notPassed = false;
    if (glide && vehicle != nullptr && vehicle->GetWorldVelocity().y <= 0.0f && airborne &&
        m_result.airSteerEnd == -1.0f)
    {
        // The glide is measured from where the rise is over, not from the take-off. The step that
        // finds this point only records it.
        if (m_result.glideStartX == FLT_MAX)
        {
            m_result.glideStartX = m_result.position[0];
            return false;
        }
        if (vehicle->IsGliding())
        {
            // A start at 200 with a distance of -150 ends at 50, so a glide to the left goes on
            // while x is above 50; to the right the comparison is reversed.
            const float end = m_result.glideStartX + m_result.glideDistance;
            notPassed = m_result.glideDistance < 0.0f ? m_result.position[0] > end : m_result.position[0] < end;
        }
    }
    const bool candidate = m_restCounter > AIMoveSearch::GetRestSteps();
    // Jumping is the vehicle's own jump while the creature rides one.
    const bool steering = jumping || (vehicle != nullptr && vehicle->IsGliding());
    bool pressed = false;
    // Steering also stops when the creature is still at the start node's place after
    // kAirDuplicateSteps, as such a jump leads nowhere new.
    if (steering && airborne && m_stepCounter <= kAirSteps && !candidate &&
        !(m_stepCounter > kAirDuplicateSteps && duplicate) && m_result.airSteerEnd == -1.0f)
        pressed = AISkurlMan::SetSimulatedAirControls(m_test, int32_t(m_moveKind), notPassed);
    else
        AISkurlMan::ReleaseSimulatedControls(m_test);
    if (pressed)
    {
        if (m_result.airSteerStart == -1.0f)
            m_result.airSteerStart = m_result.trialTime;
        *endStep = true;
        return false;
    }
    // The first step without pressed controls after steering closes the stretch. FinishCandidate
    // refuses a glide whose end was not set.
    if (m_result.airSteerStart != -1.0f && m_result.airSteerEnd == -1.0f)
    {
        m_result.airSteerEnd = m_result.trialTime;
        if (glide)
        {
            // Steering that lasted no longer than a single logic step did not amount to a glide,
            // and the trial is dropped.
            if (m_result.airSteerEnd - m_result.airSteerStart <= kLogicStep)
            {
                *done = true;
                return false;
            }
            m_stepCounter = 0;
        }
    }
    return candidate;
}

// Ends the trial in either case; only the ready mark tells an accepted place from a refused one.
bool AINodeSearchJob::FinishCandidate(Skurl* creature)
{
    const float x = m_result.position[0];
    const float y = m_result.position[1];
    const int32_t vehicle = m_result.currentVehicle;
    BaseVehicle* driven = vehicle >= 0 ? AISimulationManager::FindVehicle(m_world, uint32_t(vehicle)) : nullptr;
    const int32_t state = creature->GetState();
    const bool idle = driven != nullptr ? driven->IsAtRest()
                                        : (state == kSkurlState_Standing || state == kSkurlState_Aiming);
    const bool glide = m_result.glideDistance != FLT_MAX;
    // The earlier check compared with the start node alone, while this one asks for the whole
    // search. A place also has to be one where the creature or its vehicle is idle, and an exit
    // counts only if the creature really got out.
    if (m_pSearch->IsCovered(vehicle, m_moveKind, x, y) || !idle || (glide && m_result.airSteerEnd == -1.0f) ||
        (m_moveKind == kAIMove_ExitVehicle && vehicle != -1))
        return true;
    m_result.ready = 1;
    m_result.taken = 0;
    // Crates the phantom picked up on the way are added to the hazard bits; only worlds that work
    // on copies have them.
    if (m_pSimulation->UsesWorldCopies())
        if (AIPhantomSkurl* phantom = dynamic_cast<AIPhantomSkurl*>(creature))
            m_result.phantomHazardBits |= phantom->GetCollectedCrateBits();
    // A creature still riding has no vehicle to enter, so -1 is stored for it.
    m_result.enterableVehicle = driven != nullptr ? -1 : creature->GetEnterableVehicle(false);
    // A helicopter gun fires from the air only where its spread meets no land.
    if (m_result.currentEquip == kEquip_HelicopterGun && MatchSpec::GetMatchType() != 3 &&
        AIMove::IsJetPackFlyMove(int32_t(m_moveKind)) && m_moveKind != kAIMove_FlyStart)
        m_result.clearOfLand = IsClearOfLand({x, y}) ? 1 : 0;
    const XVector2f v = driven != nullptr ? driven->GetWorldVelocity() : creature->GetWorldVelocity();
    m_result.restartVelocity[0] = v.x;
    m_result.restartVelocity[1] = v.y;
    // 1 is right and 0 left. Velocity and facing come from the vehicle while riding;
    // StartTraversal hands them back to the simulation when a later trial starts from the new
    // node.
    m_result.facing = (driven != nullptr ? driven->IsFacingRight() : creature->IsFacingRight()) ? 1u : 0u;
    return true;
}

// While riding, the vehicle's position stands for the creature's, so the places compared with
// nodes are the vehicle's. If the world has no such vehicle, the creature's own position is used.
XVector2f AINodeSearchJob::PlaceOf(Skurl* creature) const
{
    const int32_t index = creature->GetVehicleIndex();
    BaseVehicle* vehicle = index >= 0 ? AISimulationManager::FindVehicle(m_world, uint32_t(index)) : nullptr;
    return vehicle != nullptr ? vehicle->GetWorldPosition() : creature->GetWorldPosition();
}

bool AINodeSearchJob::IsClearOfLand(const XVector2f& at)
{
    WS_System* system = WS_System::GetInstance();
    const WS_CollisionManager* land = system != nullptr ? system->GetCollisionManager() : nullptr;
    // Without a collision manager nothing is known about the land, and the place is reported as
    // not clear.
    if (land == nullptr)
        return false;
    const float w = HelicopterVehicle::kFlyToleranceX;
    const float h = HelicopterVehicle::kFlyToleranceY;
    // The box reaches the full tolerance to each side, with y growing upwards: tolerances of 10
    // and 5 around (100, 50) span 90 to 110 and 45 to 55.
    WS_Rect box;
    box.left = at.x - w;
    box.right = at.x + w;
    box.top = at.y + h;
    box.bottom = at.y - h;
    return !land->IsRectSolid(box);
}
