/*
 * Grows a tree of places a creature can reach, on foot, in flight or in a vehicle, and keeps it in
 * a fixed table of nodes that point to their parents. Reset makes node 0, and AddNode stores each
 * further node and puts the moves worth trying from it into priority rings, one family for nodes
 * on foot and one for nodes in a vehicle. Update collects the finished trials of the jobs, turns
 * their results into nodes through AddNode, and hands every free job the next pair of node and
 * move. A parent is stored before its children, so walks up the tree end at the start. Once scores
 * are set, FindBestNode picks the destination and the accessors describe the path to it.
 */
#include "Skurls/AI/AIMoveSearch.h"

#include <cmath>

#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AINodeSearchJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMathFunctions.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
constexpr uint32_t kEquip_Jetpack = 7;
constexpr uint32_t kEquip_HelicopterGun = 69;
// Stands for no move: the start node carries it as its kind, and NextTrial answers with it when no
// pair is waiting.
constexpr uint32_t kMoveNone = 24;

bool IsFly(uint32_t kind)
{
    return AIMove::IsJetPackFlyMove(int32_t(kind));
}

bool EndsOnFoot(uint32_t kind)
{
    return AIMove::EndsOnFoot(int32_t(kind));
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

AIMoveSearch::AIMoveSearch(AISimulationManager* simulation) : m_pSimulation(simulation)
{
    // In the tables below -1 means no node, since 0 is the index of the start node.
    for (AIMoveNode& node : m_nodes)
        node.Reset();
    for (int32_t& first : m_firstNodeOfVehicle)
        first = -1;
    for (int32_t& t : m_takeOffs)
        t = -1;
    for (int32_t& l : m_landings)
        l = -1;
    ClearQueues();
    AIMoveCharacter::LoadAll(m_characters);
    // Without a simulation there are no jobs, and Start then reports the search as over at once.
    const uint32_t worlds = simulation != nullptr ? simulation->GetWorldCount(kSimulationKind_Traversal) : 0;
    m_jobCount = worlds < kMaxJobs ? worlds : kMaxJobs;
    for (uint32_t i = 0; i < m_jobCount; ++i)
        m_jobs[i] = std::make_unique<AINodeSearchJob>(simulation, this);
    // Jobs below d serve the on-foot rings, the rest the vehicle rings.
    uint32_t split = 1;
    // A value that cannot be read, or one that would leave no job for the vehicle rings, falls
    // back to 1. With four jobs and a split of 2, jobs 0 and 1 serve the rings on foot and jobs 2
    // and 3 the vehicle rings.
    if (GameVars::ToUint("?AIVehicleTraversalSims", &split) < 0 || split >= m_jobCount)
        split = 1;
    m_vehicleJobStart = split;
}

// Defined here, where AINodeSearchJob is a complete type, because the owning pointers in m_jobs
// have to delete their jobs.
AIMoveSearch::~AIMoveSearch() = default;

AINodeSearchJob* AIMoveSearch::GetJob(uint32_t i) const
{
    return i < m_jobCount ? m_jobs[i].get() : nullptr;
}

XTThreadPoolLocal* AIMoveSearch::GetPool() const
{
    // A pool set on the search goes before the one shared by the trial jobs.
    return m_pPool != nullptr ? m_pPool : AISimJob::GetTrialPool();
}

const AIMoveCharacter& AIMoveSearch::GetCharacter(uint32_t level) const
{
    // A level outside the table reads the fallback record, so the reference returned is valid for
    // every number.
    return m_characters[level < AIMoveCharacter::kLevels ? level : AIMoveCharacter::kFallbackLevel];
}

AIMoveCharacter& AIMoveSearch::GetCharacterRecord(uint32_t level)
{
    return m_characters[level < AIMoveCharacter::kLevels ? level : AIMoveCharacter::kFallbackLevel];
}

const AIMoveCharacter& AIMoveSearch::GetCharacter() const
{
    AIMan* service = AIMan::GetInstance();
    return GetCharacter(service != nullptr ? service->GetCpuLevel() : AIMoveCharacter::kFallbackLevel);
}

// ---- start and slices ----

bool AIMoveSearch::Start(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle,
                         float timeLimit)
{
    // Returns true when the search is already over: either the limit is 0 and just the start node
    // and its queue are made, or no job found a trial to run. The trials are only prepared here;
    // Update dispatches them.
    m_timeLimit = timeLimit;
    TaskMan* tasks = TaskMan::GetInstance();
    m_startTime = tasks != nullptr ? tasks->GetGameTime() : 0.0f;
    Reset(enterableVehicle, vehicle, x, y, vehicleAngle);
    if (timeLimit == 0.0f)
        return true;
    bool started = false;
    // The call stands left of the "or" so that it runs for every job. The other way round, the
    // first success would keep the remaining jobs without a trial.
    for (uint32_t i = 0; i < m_jobCount; ++i)
        started = StartNextTrial(i) || started;
    return !started;
}

void AIMoveSearch::StartUntimed(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle)
{
    // Builds the start node and its queue but gives no trial to a job, and leaves the start time
    // as it was.
    m_timeLimit = 0.0f;
    Reset(enterableVehicle, vehicle, x, y, vehicleAngle);
}

void AIMoveSearch::Reset(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle)
{
    // The counts go to zero first so that the start node becomes index 0, which other methods rely
    // on as the root.
    m_nodeCount = 0;
    m_takeOffCount = 0;
    m_landingCount = 0;
    for (int32_t& first : m_firstNodeOfVehicle)
        first = -1;
    // Queues and jobs are emptied before AddNode runs, because AddNode fills the rings with the
    // first moves. Clearing afterwards would leave the search with nothing to try.
    ClearQueues();
    ResetJobs();
    AINodeRequest start;
    start.kind = kMoveNone;
    start.enterableVehicle = enterableVehicle;
    start.vehicle = vehicle;
    start.x = x;
    start.y = y;
    // A flight duration of -1 marks a node with no measured flight, as in AddResultNode.
    start.flightDuration = -1.0f;
    start.vehicleAngle = vehicleAngle;
    start.facing = 2;
    // The start comes from no job, so the hazard check and the creature lookup in AddNode are
    // given -1.
    start.job = -1;
    AddNode(start);
}

void AIMoveSearch::ClearQueues()
{
    for (auto& family : m_rings)
        for (AIWorkQueue& ring : family)
            ring.Clear();
}

void AIMoveSearch::ResetJobs()
{
    for (uint32_t i = 0; i < m_jobCount; ++i)
        m_jobs[i]->Reset();
}

bool AIMoveSearch::StartNextTrial(uint32_t job)
{
    // Takes pairs off the rings until one needs a run. When StartTraversal answers true the pair
    // is done with and the next one is taken; false means the job now holds a trial. Each round
    // removes a pair, so the loop ends at the latest when the rings are empty.
    AINodeSearchJob& trial = *m_jobs[job];
    for (;;)
    {
        int32_t node = -1;
        uint32_t kind = kMoveNone;
        NextTrial(job, &node, &kind);
        if (kind == kMoveNone)
            return false;
        if (!trial.StartTraversal(int32_t(job), node, kind))
            return true;
    }
}

bool AIMoveSearch::Update(float timeLimit)
{
    // A limit of -1 leaves the stored one as it is. Any other value replaces it, and 0 or less
    // ends the search here, before results are collected.
    if (timeLimit != -1.0f)
    {
        m_timeLimit = timeLimit;
        if (timeLimit <= 0.0f)
            return true;
    }
    // Results first, then every job's run: each trial reads the table as this slice leaves
    // it, inline or batched alike.
    bool run[kMaxJobs] = {};
    bool dispatched = false;
    for (uint32_t i = 0; i < m_jobCount; ++i)
    {
        AINodeSearchJob& job = *m_jobs[i];
        // A trial may need several slices. An unfinished one is dispatched again and gets neither
        // a result check nor a new pair.
        if (!job.IsFinished())
        {
            run[i] = dispatched = true;
            continue;
        }
        const int32_t from = job.GetStartNode();
        TraversalResult& result = job.GetResult();
        // The dangers met during a trial belong to the node it set out from, not to the place it
        // reached, so they are applied even when there is no result to make a node of.
        if (from != -1)
            ApplyDangers(from, result.dangerBits);
        // The taken flag keeps a result that was already collected from making a second node.
        if (from != -1 && result.ready && !result.taken)
        {
            job.TakeResult();
            AddResultNode(job, int32_t(i));
            // A full table can take no more nodes, so the waiting pairs and running trials are
            // dropped and the search ends, including results of later jobs in this loop.
            if (m_nodeCount >= kMaxNodes)
            {
                ClearQueues();
                ResetJobs();
                return true;
            }
        }
        // The rings already hold the follow-ups of the node just added, so this job may continue
        // from it in the same slice.
        if (StartNextTrial(i))
            run[i] = dispatched = true;
    }
    XTThreadPoolLocal* pool = GetPool();
    bool queued = false;
    // Dispatch stands left of the "or" so that every marked job is dispatched, even after one has
    // been queued.
    for (uint32_t i = 0; i < m_jobCount; ++i)
        if (run[i])
            queued = m_jobs[i]->Dispatch(pool) || queued;
    // The queued trials run now, in a batch of their own, while the match's bodies stand still:
    // their worlds share the match's bodies through the copied tables.
    if (queued)
        AISimJob::RunQueued(pool);
    // The search is over when no job had a trial to go on with or to begin, since only results can
    // bring new pairs.
    return !dispatched;
}

void AIMoveSearch::AddResultNode(AINodeSearchJob& job, int32_t index)
{
    // Copies the outcome of a trial into a request, with the job's start node as parent.
    const TraversalResult& result = job.GetResult();
    AINodeRequest request;
    request.parent = job.GetStartNode();
    request.kind = job.GetMoveKind();
    request.hazardBits = result.phantomHazardBits;
    request.enterableVehicle = result.enterableVehicle;
    request.vehicle = result.currentVehicle;
    request.parachute = result.parachuteOpened;
    request.clearOfLand = result.clearOfLand;
    request.x = result.position[0];
    request.y = result.position[1];
    request.trialTime = result.trialTime;
    // Both ends of the air steering must be known to give a length: 1.5 to 2.25 gives 0.75, while
    // one missing end gives -1.
    request.flightDuration = result.airSteerStart == -1.0f || result.airSteerEnd == -1.0f
                                 ? -1.0f
                                 : result.airSteerEnd - result.airSteerStart;
    request.vehicleAngle = result.vehicleAngle;
    request.restartVelocity[0] = result.restartVelocity[0];
    request.restartVelocity[1] = result.restartVelocity[1];
    request.facing = result.facing;
    request.job = index;
    // AddNode may refuse the place, and the options found there are then dropped with it. It may
    // also append a vehicle node behind this one, so the returned index is used and not the last
    // one in the table.
    const int32_t made = AddNode(request);
    if (made < 0)
        return;
    AIMoveNode& node = m_nodes[made];
    // Empty options are skipped and the others moved together, because GetEquipOption takes an
    // index below optionCount as valid. Counts of 3, 0 and 2 fill slots 0 and 1. A node holds at
    // most four.
    for (const AIEquipOption& option : result.options)
    {
        if (node.optionCount >= 4)
            break;
        if (option.count != 0)
            node.options[node.optionCount++] = option;
    }
}

void AIMoveSearch::NextTrial(uint32_t job, int32_t* node, uint32_t* kind)
{
    *node = -1;
    *kind = kMoveNone;
    // A job serves one family of rings only. Both flags are false for an index past the last job,
    // which then gets no pair.
    const bool onFoot = job < m_vehicleJobStart;
    const bool inVehicle = job >= m_vehicleJobStart && job < m_jobCount;
    if (onFoot == inVehicle)
        return;
    // Rings are searched from the start of this order on every call, so a later ring is reached
    // only while those before it are empty. Match type 3 moves ring 2 ahead of 1 and ring 5 ahead
    // of 4.
    static const uint32_t kOrder[kRings] = {0, 1, 2, 3, 4, 5, 6};
    static const uint32_t kOrderMode3[kRings] = {0, 2, 1, 3, 5, 4, 6};
    const uint32_t* order = MatchSpec::GetMatchType() == 3 ? kOrderMode3 : kOrder;
    for (uint32_t r = 0; r < kRings; ++r)
    {
        AIWorkQueue& ring = m_rings[inVehicle ? 1 : 0][order[r]];
        if (ring.GetCount() < 2)
            continue;
        *node = int32_t(ring.At(0));
        *kind = ring.At(1);
        // A ring holds two values per trial, node and then kind, so they must leave together or
        // all later pairs would be read out of step.
        ring.PopFront(2);
        return;
    }
}

// ---- nodes ----

int32_t AIMoveSearch::AddNode(const AINodeRequest& request)
{
    // 1.
    if (m_nodeCount >= kMaxNodes)
        return -1;
    // A vehicle of -1 means on foot. Only then does an enterable vehicle count, and entering needs
    // room for two nodes: this one and the one inside the vehicle.
    const bool onFoot = request.vehicle == -1;
    const int32_t enterable = onFoot ? request.enterableVehicle : -1;
    const bool mayEnter = onFoot && enterable != -1 && m_nodeCount + 1 < kMaxNodes;
    const AIMoveCharacter& character = GetCharacter();
    // 2. The hazards at the place.
    int32_t nearest = -1;
    // A negative distance from the character record is treated as 0.
    const float extra = character.Get(kAIChar_CloseToTeammateDist);
    uint32_t hazards = SenseHazards(false, request.job, request.x, request.y, extra > 0.0f ? extra : 0.0f, &nearest);
    // Hazards the trial itself ran into are joined with those sensed at the end position. The
    // events below are raised before the refusal, so a refused place raises them too.
    hazards |= request.hazardBits;
    if (m_pSimulation != nullptr)
    {
        if (hazards & 0x8)
            m_pSimulation->RaiseEvent(10);
        if (hazards & 0x10)
            m_pSimulation->RaiseEvent(11);
    }
    // The first node is kept whatever its hazards are, because the creature already stands there
    // and the tree needs a root.
    if (m_nodeCount > 0 && (hazards & kRefusingHazards) != 0)
        return -1;
    // 3. The flight lists' bounds.
    if (request.kind == kAIMove_FlyLanding && IsLandingListFull())
        return -1;
    // Only take-offs on foot are limited here; one made in a vehicle is not counted against the
    // list.
    if (onFoot && request.kind == kAIMove_FlyStart && m_takeOffCount >= GetMaxTakeOffs())
        return -1;
    // 4. The node.
    const int32_t index = int32_t(m_nodeCount);
    AIMoveNode& node = m_nodes[index];
    node.Reset();
    // The parent is looked up while m_nodeCount is still the old value, so it can only be an
    // earlier node. That rules out cycles, and every walk along the parents ends at -1.
    const AIMoveNode* parent = GetNode(request.parent);
    const float trialTime = request.trialTime > 0.0f ? request.trialTime : 0.0f;
    node.arrivalRadius = GetArrivalRadiusForKind(request.kind);
    node.x = request.x;
    node.y = request.y;
    node.parent = parent != nullptr ? request.parent : -1;
    node.kind = request.kind;
    // Time adds up along the path: a parent at 3.0 and a trial of 1.5 give 4.5. A negative trial
    // time counts as 0.
    node.time = (parent != nullptr && parent->time > 0.0f ? parent->time : 0.0f) + trialTime;
    // Time in the air since the take-off. The take-off itself and any move that is not a flight
    // set it to 0; flights of 0.8 and 0.5 after a take-off give 0.8 and then 1.3.
    node.flightTime = IsFly(request.kind) && request.kind != kAIMove_FlyStart
                          ? (parent != nullptr ? parent->flightTime : 0.0f) + trialTime
                          : 0.0f;
    node.parachute = request.parachute;
    node.hazardBits = hazards;
    node.nearestSkurl = nearest;
    node.parachutesUsed = (parent != nullptr ? parent->parachutesUsed : 0) + (request.parachute ? 1 : 0);
    // A jet pack is counted at the landing on foot, not at the take-off, so the nodes in the air
    // still carry the number of their parent.
    node.jetPacksUsed =
        (parent != nullptr ? parent->jetPacksUsed : 0) + (onFoot && request.kind == kAIMove_FlyLanding ? 1 : 0);
    // Without a world the node keeps the building that its reset gave it.
    if (WS_System* world = WS_System::GetInstance())
        node.building = world->GetBakedLandInfo(int32_t(request.x), int32_t(request.y), 2);
    node.enterableVehicle = enterable;
    node.vehicle = request.vehicle;
    node.vehicleAngle = request.vehicleAngle;
    node.flightDuration = request.flightDuration;
    node.clearOfLand = request.clearOfLand;
    node.restartVelocity[0] = request.restartVelocity[0];
    node.restartVelocity[1] = request.restartVelocity[1];
    node.facing = request.facing;
    node.explosionCloseness = 0.0f;
    // 5. The flight lists.
    if (parent != nullptr && parent->kind == kAIMove_FlyLanding && !IsFly(request.kind) && !IsLandingListFull() &&
        !IsInLandingList(request.parent))
        m_landings[m_landingCount++] = request.parent;
    // The take-off must be listed before CanFly is asked below, since a flight on foot may go on
    // once the list is full only if its take-off is in it.
    if (onFoot && request.kind == kAIMove_FlyStart && m_takeOffCount < kMaxTakeOffs)
        m_takeOffs[m_takeOffCount++] = index;
    // The count goes up before the steps below, because GetNode and the ancestor walks reject
    // indices at or above it: Enqueue would drop every move of this node, and the entered
    // vehicle's node would overwrite its slot.
    ++m_nodeCount;
    // 6. Whether the node is followed up.
    const bool mayFly = CanFly(request.vehicle, index);
    bool mayExpand;
    if (IsFly(request.kind))
        mayExpand = mayFly;
    else if (!IsLandingListFull())
        mayExpand = true;
    else
    {
        // With the landing list full, a path that has landed goes on only if its nearest landing
        // is one of those listed. Paths without a landing are not held back.
        const int32_t landing = FindNearestLandingAncestor(index);
        mayExpand = landing == -1 || IsInLandingList(landing);
    }
    // A node that is not followed up stays in the table and can still be picked as a destination.
    if (!mayExpand)
        return index;
    // 7. to 9.
    if (IsFly(request.kind))
        QueueFlightFollowUps(index, !onFoot);
    // This is no alternative to the flight step above: a node flying in a vehicle gets follow-ups
    // from both.
    if (!onFoot)
        QueueVehicleFollowUps(index);
    else if (EndsOnFoot(request.kind))
        QueueFootFollowUps(index, mayEnter, request.job);
    return index;
}

void AIMoveSearch::QueueFlightFollowUps(int32_t index, bool inVehicle)
{
    // Chooses flight moves from the number of steps since the take-off, the last move and the
    // sideways speed, which keeps the number of branches small.
    const AIMoveNode& node = m_nodes[index];
    const int32_t takeOff = FindTakeOffAncestor(index);
    // k is 0 at the take-off, 1 one move later, and so on. If no take-off is on the path, it
    // counts all nodes up to the root.
    uint32_t k = 0;
    for (int32_t n = index; n != -1 && n != takeOff; n = m_nodes[n].parent)
        ++k;
    // The sign of the sideways speed picks the side: moving left queues only left moves, moving
    // right only right ones, and standing still queues both. The small margin lets rounding noise
    // pass as standing.
    const float v = node.restartVelocity[0];
    // Near means sideways distance only; a node high above its take-off still counts as near.
    const bool nearTakeOff =
        takeOff != -1 && std::fabs(m_nodes[takeOff].x - node.x) < node.arrivalRadius;
    if (node.kind == kAIMove_FlyStart || nearTakeOff)
    {
        if (k <= (inVehicle ? 2u : 1u))
            Enqueue(index, kAIMove_FlyUp);
        if (v <= 1e-9f)
            Enqueue(index, kAIMove_FlyUpLeft);
        if (v >= -1e-9f)
            Enqueue(index, kAIMove_FlyUpRight);
        return;
    }
    // In a vehicle every step after the take-off that was not a climb goes down. On foot this
    // happens at k = 6, 9, 12 and so on, again not after a climb. At k = 4 a climb is queued along
    // with the sideways moves, and at k = 5 only the sideways ones.
    if ((inVehicle ? k > 0 : k > 3) && node.kind != kAIMove_FlyUp && (inVehicle || k % 3 == 0))
        Enqueue(index, kAIMove_FlyDown);
    else
    {
        if (!inVehicle && k > 0 && k % 4 == 0)
            Enqueue(index, kAIMove_FlyUp);
        if (v <= 1e-9f)
            Enqueue(index, kAIMove_FlyLeft);
        if (v >= -1e-9f)
            Enqueue(index, kAIMove_FlyRight);
    }
}

void AIMoveSearch::QueueVehicleFollowUps(int32_t index)
{
    const AIMoveNode& node = m_nodes[index];
    const int32_t vehicle = node.vehicle;
    // Remembers the first node inside each vehicle. This stops QueueFootFollowUps from entering it
    // a second time, and lets CanFly see that a helicopter has been reached.
    if (vehicle >= 0 && uint32_t(vehicle) < kVehicleSlots && m_firstNodeOfVehicle[vehicle] == -1)
        m_firstNodeOfVehicle[vehicle] = index;
    const uint32_t type = GetVehicleType(vehicle);
    const bool ground = type == kVehicle_Tank || type == kVehicle_Mech || type == kVehicle_DrillBoat;
    const uint32_t kind = node.kind;
    if (ground && !IsFly(kind))
    {
        // A drive is continued in its own direction: after DriveRight only right moves follow,
        // after DriveLeft only left ones. Any other kind opens both sides, so the tree does not
        // drive back over its own path.
        if (kind == kAIMove_DriveRight)
        {
            Enqueue(index, kAIMove_WalkRight);
            Enqueue(index, kAIMove_DriveRight);
        }
        else
        {
            Enqueue(index, kAIMove_WalkLeft);
            Enqueue(index, kAIMove_DriveLeft);
            if (kind != kAIMove_DriveLeft)
            {
                Enqueue(index, kAIMove_WalkRight);
                Enqueue(index, kAIMove_DriveRight);
            }
        }
    }
    // Read after the table was filled above, so a node that has just recorded itself counts as the
    // first.
    const bool first = vehicle >= 0 && uint32_t(vehicle) < kVehicleSlots && m_firstNodeOfVehicle[vehicle] == index;
    if (EndsOnFoot(kind))
    {
        if (ground)
        {
            Enqueue(index, kAIMove_JumpLeft);
            Enqueue(index, kAIMove_JumpRight);
        }
        if (type == kVehicle_Mech)
        {
            Enqueue(index, kAIMove_GlideLeft);
            Enqueue(index, kAIMove_GlideRight);
        }
        if (ground)
        {
            Enqueue(index, kAIMove_FlipLeft);
            Enqueue(index, kAIMove_FlipRight);
        }
        // A helicopter takes off only from the first node inside it, not from each later one.
        if (type == kVehicle_Helicopter && first)
            Enqueue(index, kAIMove_FlyStart);
    }
    // Getting out is tried at the start, after a landing and at the first node in the vehicle, not
    // after every drive or jump.
    if (index == 0 || kind == kAIMove_FlyLanding || first)
        Enqueue(index, kAIMove_ExitVehicle);
}

void AIMoveSearch::QueueFootFollowUps(int32_t index, bool mayEnter, int32_t job)
{
    const AIMoveNode& node = m_nodes[index];
    const int32_t vehicle = node.enterableVehicle;
    // Each vehicle is entered at most once per search: as soon as it has a first node, later nodes
    // beside it leave it alone.
    if (mayEnter && vehicle >= 0 && uint32_t(vehicle) < kVehicleSlots && m_firstNodeOfVehicle[vehicle] == -1)
    {
        VehicleMan* vehicles = VehicleMan::Get();
        BaseVehicle* entered = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr;
        if (entered != nullptr)
        {
            // Entering is not simulated. The node is placed at the vehicle at once, with a fixed
            // time of one second plus one logic step.
            AINodeRequest enter;
            enter.parent = index;
            enter.kind = kAIMove_EnterVehicle;
            enter.vehicle = vehicle;
            const XVector2f at = entered->GetWorldPosition();
            enter.x = at.x;
            enter.y = at.y;
            enter.trialTime = kLogicStep + 1.0f;
            enter.flightDuration = -1.0f;
            enter.vehicleAngle = entered->GetMeshAngle();
            enter.facing = 2;
            enter.job = job;
            // This call back into AddNode cannot recurse further, since the new node is in a
            // vehicle and takes the other branch. If the place is refused, the vehicle stays
            // without a first node and another node may try it.
            AddNode(enter);
        }
    }
    for (uint32_t kind : {0u, 1u, 2u, 3u, 8u, 9u})
        Enqueue(index, kind);
    // A take-off: allowed, held by the team, no jet pack on the path yet, one node in four.
    Skurl* creature = m_pSimulation != nullptr ? m_pSimulation->GetCurrentSkurl(job) : nullptr;
    TeamLogic* teams = TeamLogic::Get();
    const int32_t team = creature != nullptr ? creature->GetTeamIndex() : -1;
    // The jet pack count rises at a landing on foot, so a path that has landed from one flight
    // starts no second one. CanFly also says no here once a helicopter has been reached.
    const AIMoveNode& again = m_nodes[index];
    if (CanFly(-1, index) && teams != nullptr && team >= 0 && teams->IsEquipAvailable(uint32_t(team), kEquip_Jetpack, true) &&
        again.jetPacksUsed == 0 && index % 4 == 0 && MatchSpec::GetMatchType() == 0)
        Enqueue(index, kAIMove_FlyStart);
}

void AIMoveSearch::Enqueue(int32_t node, uint32_t kind)
{
    const AIMoveNode* n = GetNode(node);
    // Entering a vehicle is handled by QueueFootFollowUps directly and never goes to a job.
    if (n == nullptr || kind == kAIMove_EnterVehicle)
        return;
    // Moves on a path that has flown go mostly to rings 1 to 3, the same moves on other paths to
    // rings 4 to 6. As lower rings are emptied first, paths with a flight behind them are explored
    // earlier.
    const bool flight = IsInFlight(node);
    uint32_t ring;
    switch (kind)
    {
    case 0:
    case 1:
    case 12:
    case 13:
        ring = flight ? 1 : 4;
        break;
    case 8:
    case 9:
        ring = flight ? 3 : 6;
        break;
    case 11:
        ring = 0;
        break;
    case 23:
        ring = 2;
        break;
    default:
        ring = IsFly(kind) ? 4 : (flight ? 2 : 5);
        break;
    }
    AIWorkQueue& queue = m_rings[n->vehicle == -1 ? 0 : 1][ring];
    // A pair or nothing: a ring with room for one value keeps its pairs whole.
    if (queue.GetCount() + 2 <= int32_t(AIWorkQueue::kCapacity))
    {
        // Node first and kind second, as NextTrial reads them. When the ring is full the move is
        // not tried, but the node stays.
        queue.PushBack(uint32_t(node));
        queue.PushBack(kind);
    }
}

bool AIMoveSearch::IsInFlight(int32_t node) const
{
    // True also after a landing: it is enough that the node or one of its ancestors has spent time
    // in the air.
    bool flying = false;
    for (int32_t n = node; n != -1; n = m_nodes[n].parent)
    {
        if (m_nodes[n].flightTime > 0.0f)
        {
            flying = true;
            break;
        }
    }
    if (!flying)
        return false;
    // Finds the nearest ancestor whose vehicle differs. A node on foot that never was in a vehicle
    // must have flown by jet pack, and counts only while CanFly still allows that. Nodes in a
    // vehicle, or on foot after leaving one, count without this check.
    const AIMoveNode& own = m_nodes[node];
    int32_t other = -1;
    for (int32_t n = own.parent; n != -1; n = m_nodes[n].parent)
    {
        if (m_nodes[n].vehicle != own.vehicle)
        {
            other = n;
            break;
        }
    }
    if (own.vehicle == -1 && (other == -1 || m_nodes[other].vehicle == -1))
        return CanFly(-1, node);
    return true;
}

bool AIMoveSearch::CanFly(int32_t vehicle, int32_t node) const
{
    // 1.
    if (IsLandingListFull())
        return false;
    // 2. A reached helicopter is the only thing that may fly.
    for (uint32_t v = 0; v < kVehicleSlots; ++v)
    {
        // With a helicopter in slot 3 reached, vehicle 3 may fly, while every other vehicle and
        // the creature on foot, passed as -1, may not.
        if (m_firstNodeOfVehicle[v] != -1 && GetVehicleType(int32_t(v)) == kVehicle_Helicopter)
            return vehicle == int32_t(v);
    }
    // 3.
    if (vehicle != -1)
        return true;
    if (m_takeOffCount < GetMaxTakeOffs())
        return true;
    // 4.
    const AIMoveNode* n = GetNode(node);
    // With all take-offs used up, only a flight already under way from a listed take-off goes on.
    if (n == nullptr || !IsFly(n->kind))
        return false;
    return IsInTakeOffList(FindTakeOffAncestor(node));
}

int32_t AIMoveSearch::FindTakeOffAncestor(int32_t node) const
{
    // The walk begins with the node itself, so a take-off is its own ancestor here. The range test
    // also ends the walk at the root's parent of -1.
    for (int32_t n = node; n >= 0 && uint32_t(n) < m_nodeCount; n = m_nodes[n].parent)
    {
        if (m_nodes[n].kind == kAIMove_FlyStart)
            return n;
    }
    return -1;
}

int32_t AIMoveSearch::FindNearestLandingAncestor(int32_t node) const
{
    for (int32_t n = node; n >= 0 && uint32_t(n) < m_nodeCount; n = m_nodes[n].parent)
    {
        if (m_nodes[n].kind == kAIMove_FlyLanding)
            return n;
    }
    return -1;
}

bool AIMoveSearch::IsInLandingList(int32_t node) const
{
    // A landing is listed by AddNode only when a move other than a flight has been made from it.
    // One that nothing has left on foot or by driving is not found here.
    for (uint32_t i = 0; i < m_landingCount; ++i)
        if (m_landings[i] == node)
            return true;
    return false;
}

bool AIMoveSearch::IsInTakeOffList(int32_t node) const
{
    for (uint32_t i = 0; i < m_takeOffCount; ++i)
        if (m_takeOffs[i] == node)
            return true;
    return false;
}

uint32_t AIMoveSearch::GetVehicleType(int32_t vehicle) const
{
    // Tested before the cast, which would turn -1 into a huge slot number.
    if (vehicle < 0)
        return kVehicle_None;
    VehicleMan* vehicles = VehicleMan::Get();
    BaseVehicle* found = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr;
    return found != nullptr ? found->GetVehicleType() : kVehicle_None;
}

bool AIMoveSearch::SameClass(uint32_t a, uint32_t b)
{
    // Take-offs and landings count with the moves that end on foot, so there are two classes, and
    // a node in mid-air does not cover a place on the ground.
    const auto footLike = [](uint32_t k) { return EndsOnFoot(k) || k == kAIMove_FlyStart || k == kAIMove_FlyLanding; };
    return footLike(a) == footLike(b);
}

bool AIMoveSearch::CoversPosition(int32_t node, int32_t vehicle, uint32_t kind, float x, float y) const
{
    const AIMoveNode* n = GetNode(node);
    if (n == nullptr || n->vehicle != vehicle)
        return false;
    // The larger radius of the two kinds decides, and the area is a square, not a circle. With 30
    // on both sides, a node at x = 100 covers x = 129 but not 130, provided y is as close.
    const float own = GetArrivalRadiusForKind(kind);
    const float radius = n->arrivalRadius > own ? n->arrivalRadius : own;
    return std::fabs(x - n->x) < radius && std::fabs(y - n->y) < radius && SameClass(n->kind, kind);
}

bool AIMoveSearch::IsCovered(int32_t vehicle, uint32_t kind, float x, float y) const
{
    for (uint32_t i = 0; i < m_nodeCount; ++i)
        if (CoversPosition(int32_t(i), vehicle, kind, x, y))
            return true;
    return false;
}

void AIMoveSearch::ApplyDangers(int32_t index, uint32_t bits)
{
    AIMoveNode* node = GetNode(index);
    if (node == nullptr)
        return;
    const AIMoveCharacter& c = GetCharacter();
    // 1. The height band over the water; a band not above 0 gives no danger.
    const float band = c.GetDivisor(kAIChar_DangerOfDrowningWaterLevelMaxDist);
    const float h = node->y - BaseTurnStats::GetWaterLevel(false);
    if (band > 0.0f && h <= band)
        node->drowningDanger = (h < 0.0f ? 0.0f : h) / band;
    // 2.
    if (bits == 0 || bits == node->dangerBits)
        return;
    // Update reports the dangers of a finished job again in each slice. Storing the bits makes
    // such a repeat return above, without another walk or event.
    node->dangerBits = bits;
    // 3. Each reach counts only when it divides.
    const float drownReach = (bits & 1) ? c.GetDivisor(kAIChar_DangerOfDrowningMoveMaxDist) : 0.0f;
    const float fallReach = (bits & 4) ? c.GetDivisor(kAIChar_DangerOfFallingMaxDist) : 0.0f;
    // The walk goes as far as the larger reach; beyond its own reach the other danger is clamped
    // to 0 and changes nothing.
    const float reach = drownReach > fallReach ? drownReach : fallReach;
    // A danger no reach spreads is kept on the node alone, and raises nothing.
    if (reach <= 1e-9f)
        return;
    if (m_pSimulation != nullptr)
    {
        if (bits & 1)
            m_pSimulation->RaiseEvent(9);
        if (bits & 4)
            m_pSimulation->RaiseEvent(12);
    }
    // 4. Up the path, fading with the distance walked.
    float s = 0.0f;
    for (int32_t n = index; n != -1;)
    {
        AIMoveNode& at = m_nodes[n];
        if (drownReach > 0.0f)
        {
            // With a reach of 200 the node itself gets 1, an ancestor 50 away along the path 0.75,
            // and one at 200 gets 0. The larger value is kept, so a weaker report never lowers a
            // danger already stored.
            const float d = 1.0f - Clamp01(s / drownReach);
            at.drowningDanger = at.drowningDanger > d ? at.drowningDanger : d;
        }
        if (fallReach > 0.0f)
        {
            const float d = 1.0f - Clamp01(s / fallReach);
            at.fallingDanger = at.fallingDanger > d ? at.fallingDanger : d;
        }
        const int32_t parent = at.parent;
        if (parent == -1)
            break;
        const float dx = m_nodes[parent].x - at.x;
        const float dy = m_nodes[parent].y - at.y;
        // Distance is summed from node to node, so a winding path fades faster than the straight
        // line would suggest.
        s += XMath::Sqrt(dx * dx + dy * dy);
        if (s > reach)
            break;
        n = parent;
    }
}

int32_t AIMoveSearch::FindBestNode()
{
    // Node 0, the start, is the answer when no other node qualifies, which means staying in place.
    int32_t best = 0;
    float bestScore = 0.0f;
    bool found = false;
    for (uint32_t i = 1; i < m_nodeCount; ++i)
    {
        const AIMoveNode& n = m_nodes[i];
        // A score that is no number ranks below every other, and cannot hold the first place.
        if (!EndsOnFoot(n.kind) || std::isnan(n.totalScore))
            continue;
        // The found flag lets a first candidate with a negative score win against the initial 0.
        // Equal scores keep the earlier node.
        if (!found || n.totalScore > bestScore)
        {
            best = int32_t(i);
            bestScore = n.totalScore;
            found = true;
        }
    }
    if (AIDebug* debug = AIDebug::GetInstance())
    {
        debug->ClearMarkers();
        debug->ClearLabels();
        debug->AddMarker(255, 255, 255, 255, m_nodes[best].x, m_nodes[best].y, 10.0f);
    }
    if (AIMan::IsVerbose())
    {
        AIMan::Trace("\n---\nDESTINATION NODE %d -- SCORE DETAILS:\n", best);
        const AIMoveNode& chosen = m_nodes[best];
        for (uint32_t key = 0; key < kAIMoveCharacterKeys; ++key)
        {
            if (chosen.details.values[key] != 0.0f)
                AIMan::Trace("%s: %.3f\n", AIMoveCharacter::GetKeyName(key), double(chosen.details.values[key]));
        }
        AIMan::Trace("\n---\n");
    }
    return best;
}

bool AIMoveSearch::IsUsableForEquip(int32_t node, uint32_t equip) const
{
    const AIMoveNode* n = GetNode(node);
    if (n == nullptr)
        return false;
    // The helicopter gun is judged by the clear space at the node alone, so a node in mid-air may
    // pass.
    if (equip == kEquip_HelicopterGun)
        return n->clearOfLand != 0;
    // A landing qualifies only when it is listed, that is, when the search has gone on from it.
    if (n->kind == kAIMove_FlyLanding)
        return IsInLandingList(node);
    return EndsOnFoot(n->kind);
}

int32_t AIMoveSearch::FindFlightLanding(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    // A node that is not a flight is its own answer, and an unknown index comes back unchanged.
    if (n == nullptr || !IsFly(n->kind))
        return node;
    // Looks for a listed landing whose path leads through this node. The first in list order wins
    // when several share the flight, and -1 means that no listed landing follows.
    for (uint32_t i = 0; i < m_landingCount; ++i)
    {
        for (int32_t p = m_landings[i]; p != -1; p = m_nodes[p].parent)
            if (p == node)
                return m_landings[i];
    }
    return -1;
}

// ---- accessors ----

const AIMoveNode* AIMoveSearch::GetNode(int32_t node) const
{
    // The accessors that go through here turn the null for an index outside the table into a
    // neutral value of their own.
    return node >= 0 && uint32_t(node) < m_nodeCount ? &m_nodes[node] : nullptr;
}

AIMoveNode* AIMoveSearch::GetNode(int32_t node)
{
    return node >= 0 && uint32_t(node) < m_nodeCount ? &m_nodes[node] : nullptr;
}

XVector2f AIMoveSearch::GetPosition(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? XVector2f{n->x, n->y} : XVector2f{0.0f, 0.0f};
}

float AIMoveSearch::GetArrivalRadius(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->arrivalRadius : 30.0f;
}

float AIMoveSearch::GetArrivalRadiusForKind(uint32_t kind)
{
    // Flight nodes get four times the radius, which also makes CoversPosition treat the air more
    // coarsely than the ground.
    return IsFly(kind) ? 120.0f : 30.0f;
}

float AIMoveSearch::GetTime(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    // Stored times are never negative, so -1 clearly marks an unknown node.
    return n != nullptr ? n->time : -1.0f;
}

uint8_t AIMoveSearch::GetParachuteFlag(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->parachute : 0;
}

float AIMoveSearch::GetLongestTime() const
{
    float longest = 0.0f;
    for (uint32_t i = 0; i < m_nodeCount; ++i)
        longest = m_nodes[i].time > longest ? m_nodes[i].time : longest;
    return longest;
}

float AIMoveSearch::GetFlightDuration(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    // Unknown nodes give 0, while -1 is a known node without a measured flight.
    return n != nullptr ? n->flightDuration : 0.0f;
}

const AIEquipOption* AIMoveSearch::GetEquipOption(int32_t node, uint32_t i) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr && i < n->optionCount ? &n->options[i] : nullptr;
}

uint32_t AIMoveSearch::GetEquipOptionCount(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->optionCount : 0;
}

uint8_t AIMoveSearch::GetClearOfLand(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->clearOfLand : 0;
}

int32_t AIMoveSearch::GetVehicle(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->vehicle : -1;
}

int32_t AIMoveSearch::GetNearestVehicleOnPath(int32_t node, XVector2f* position, uint32_t* facing) const
{
    const AIMoveNode* own = GetNode(node);
    if (own == nullptr)
        return -1;
    // Begins at the parent and skips nodes in the node's own vehicle. For a node on foot it finds
    // the last vehicle left, at the last place on the path where it was still occupied. The
    // outputs may be null and stay untouched when nothing is found.
    for (int32_t n = own->parent; n != -1; n = m_nodes[n].parent)
    {
        const AIMoveNode& at = m_nodes[n];
        if (at.vehicle != -1 && at.vehicle != own->vehicle)
        {
            if (position != nullptr)
                *position = {at.x, at.y};
            if (facing != nullptr)
                *facing = at.facing;
            return at.vehicle;
        }
    }
    return -1;
}

int32_t AIMoveSearch::GetParent(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->parent : -1;
}

uint32_t AIMoveSearch::GetFacing(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->facing : 2;
}

float AIMoveSearch::GetVehicleAngle(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->vehicleAngle : 0.0f;
}

uint32_t AIMoveSearch::GetParachutesUsed(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->parachutesUsed : 0;
}

uint32_t AIMoveSearch::GetJetPacksUsed(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->jetPacksUsed : 0;
}

uint32_t AIMoveSearch::GetBuilding(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->building : 0;
}

XVector2f AIMoveSearch::GetRestartVelocity(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? XVector2f{n->restartVelocity[0], n->restartVelocity[1]} : XVector2f{0.0f, 0.0f};
}

int32_t AIMoveSearch::GetFirstStep(int32_t a, int32_t b) const
{
    // A value of -1 must be refused for a, because it would match the parent of the root. On the
    // path 0, 3, 7, 9 the step from 3 towards 9 is 7.
    if (a == -1 || a == b || GetNode(b) == nullptr)
        return -1;
    // A walk that reaches the start without meeting a: a is not on b's path.
    for (int32_t n = b; n != -1; n = m_nodes[n].parent)
    {
        if (m_nodes[n].parent == a)
            return n;
    }
    return -1;
}

uint32_t AIMoveSearch::GetKind(int32_t node) const
{
    const AIMoveNode* n = GetNode(node);
    return n != nullptr ? n->kind : kMoveNone;
}

int32_t AIMoveSearch::GetFirstNodeOfVehicle(uint32_t vehicle) const
{
    return vehicle < kVehicleSlots ? m_firstNodeOfVehicle[vehicle] : -1;
}

void AIMoveSearch::GetUsedEquipScores(int32_t node, float* parachute, float* jetPack) const
{
    const AIMoveNode* n = GetNode(node);
    const AIMoveCharacter& c = GetCharacter();
    // Either output may be null. Each use costs or earns the same: two parachutes at -5 each give
    // -10.
    if (parachute != nullptr)
        *parachute = n != nullptr ? float(n->parachutesUsed) * c.Get(kAIChar_ParachutesUsedScore) : 0.0f;
    if (jetPack != nullptr)
        *jetPack = n != nullptr ? float(n->jetPacksUsed) * c.Get(kAIChar_JetPacksUsedScore) : 0.0f;
}

// ---- shared rules ----

uint32_t AIMoveSearch::GetStepLimit(bool inVehicle, bool flag)
{
    // Gives 100 in a vehicle without the flag, 80 in a vehicle with it, 80 on foot without it and
    // 60 on foot with it.
    return 80u - (inVehicle ? 0u : 20u) + (flag ? 0u : 20u);
}

uint32_t AIMoveSearch::GetRestSteps()
{
    // Worked out once and cut down to whole steps: 0.6 seconds at a step of 0.25 would give 2.
    static const uint32_t steps = uint32_t(0.6f / kLogicStep);
    return steps;
}

void AIMoveSearch::UpdateRestCounters(Skurl* creature, BaseVehicle* vehicle, uint32_t* rest, uint32_t* steps,
                                      float squaredMove)
{
    // The move is squared, so 1 stands for a distance of 1 as well. Such a step restarts the rest
    // count, which therefore holds consecutive resting steps only, while the step count always
    // rises.
    if (squaredMove >= 1.0f)
        *rest = 0;
    else
    {
        bool resting = false;
        // The vehicle decides when there is one. A creature that is landing must be at rest, in
        // other states it must be ready to act, and with neither object the step does not count as
        // rest.
        if (vehicle != nullptr)
            resting = vehicle->IsAtRest();
        else if (creature != nullptr)
            resting = creature->GetState() == kSkurlState_Landing ? creature->IsAtRest() : creature->IsReadyToAct();
        *rest = resting ? *rest + 1 : 0;
    }
    *steps += 1;
}

uint32_t AIMoveSearch::CrateKindToBits(int32_t kind)
{
    // Each kind has a bit of its own, not in the order of the kinds, so several can be joined in
    // one mask. An unknown kind adds nothing.
    switch (kind)
    {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 0x800;
    case 5:
        return 0x4000;
    default:
        return 0;
    }
}
