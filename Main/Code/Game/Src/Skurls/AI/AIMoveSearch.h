// AIMoveSearch: where a computer creature can get to from where it stands. It grows a graph of
// at most 160 places: the start and every place a simulated move (walk, jump, flip, glide, fly,
// drive, enter or leave a vehicle) reached, each linked to the place it came from with the move,
// its time, what it used and the dangers met. Trials are queued per node and move in two
// families of seven rings (on foot, in vehicles), shared out over one traversal job per world,
// and run within a time budget. The turn processor owns one, drives it slice by slice with
// Update, then has the nodes scored and walks the path to the best; the shot tester reads the
// nodes as launch places. Everything lives inside the object: it allocates nothing as it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/AI/AIMoveCharacter.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AIWorkQueue.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class AINodeSearchJob;
class AISimulationManager;
class PhysicsEntity;
class XTThreadPoolLocal;

// What AddNode is given: the place, how it was reached, what to restore when a trial starts there.
struct AINodeRequest
{
    int32_t parent = -1;
    uint32_t kind = 24;
    uint32_t hazardBits = 0;
    int32_t enterableVehicle = -1;
    int32_t vehicle = -1;
    uint8_t parachute = 0;
    uint8_t clearOfLand = 0;
    float x = 0.0f;
    float y = 0.0f;
    float trialTime = 0.0f;
    float flightDuration = -1.0f;
    float vehicleAngle = 0.0f;
    float restartVelocity[2] = {0.0f, 0.0f};
    uint32_t facing = 2;
    // The job whose world sensed the place; -1 the real match.
    int32_t job = -1;
};

class AIMoveSearch : public PublishedInstance<AIMoveSearch>
{
public:
    static constexpr uint32_t kMaxNodes = 160;
    static constexpr uint32_t kVehicleSlots = 36;
    static constexpr uint32_t kMaxTakeOffs = 8;
    static constexpr uint32_t kMaxLandings = 16;
    static constexpr uint32_t kRings = 7;
    static constexpr uint32_t kFamilies = 2;
    static constexpr uint32_t kMaxJobs = 16;
    // Hazards that refuse a place: Mine, SentryGun, Flames, Stinger.
    static constexpr uint32_t kRefusingHazards = 0x708;
    // Hazards that end a trial as it passes: Mine, SentryGun, Stinger.
    static constexpr uint32_t kTrialEndingHazards = 0x608;

    // The characters read, one traversal job per Traversal world, the job split read.
    explicit AIMoveSearch(AISimulationManager* simulation);
    ~AIMoveSearch();
    AIMoveSearch(const AIMoveSearch&) = delete;
    AIMoveSearch& operator=(const AIMoveSearch&) = delete;

    // ---- the search ----
    // Reset to the start and, with a time limit other than 0, the first trials started (the
    // next Update dispatches them). True when no job started.
    bool Start(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle, float timeLimit);
    // A reset with the time limit 0: the start node alone.
    void StartUntimed(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle);
    void Reset(int32_t enterableVehicle, int32_t vehicle, float x, float y, float vehicleAngle);
    // One slice: finished jobs' results taken, every job given its next trial or run again, the
    // queued jobs run as a batch of their own. True when the search is complete.
    bool Update(float timeLimit = -1.0f);
    // The new node's index, its follow-up trials queued; -1 when refused or the table is full.
    int32_t AddNode(const AINodeRequest& request);
    bool IsDeadlinePassed(float time) const { return m_timeLimit != -1.0f && m_timeLimit < time; }
    bool CanFly(int32_t vehicle, int32_t node) const;
    bool CoversPosition(int32_t node, int32_t vehicle, uint32_t kind, float x, float y) const;
    bool IsCovered(int32_t vehicle, uint32_t kind, float x, float y) const;
    // The hazard bits at a point in a world (-1 the match) and the creature index the sensor
    // met (-1 none).
    uint32_t SenseHazards(bool wideCrates, int32_t world, float x, float y, float extraRadius,
                          int32_t* nearestSkurl) const;
    // The entity's hazard bits by its collision group; a creature's or occupant's index.
    uint32_t ClassifyHazard(PhysicsEntity* entity, int32_t world, int32_t* skurl) const;
    // A trial's danger bits (1 drowned, 4 tumbled) spread up the path from the node.
    void ApplyDangers(int32_t node, uint32_t bits);
    // The best-scored node that ends on foot (not the start); 0 when none.
    int32_t FindBestNode();
    bool IsUsableForEquip(int32_t node, uint32_t equip) const;
    // For a jet-pack flight node, the landing node whose path holds it (-1 none); others answer
    // themselves.
    int32_t FindFlightLanding(int32_t node) const;
    // Which job family serves which queues: jobs below this serve the on-foot rings.
    uint32_t GetVehicleJobStart() const { return m_vehicleJobStart; }
    uint32_t GetJobCount() const { return m_jobCount; }
    AINodeSearchJob* GetJob(uint32_t i) const;

    // ---- the nodes ----
    uint32_t GetNodeCount() const { return m_nodeCount; }
    const AIMoveNode* GetNode(int32_t node) const;
    AIMoveNode* GetNode(int32_t node);
    XVector2f GetPosition(int32_t node) const;
    float GetArrivalRadius(int32_t node) const;
    static float GetArrivalRadiusForKind(uint32_t kind);
    float GetTime(int32_t node) const;
    uint8_t GetParachuteFlag(int32_t node) const;
    float GetLongestTime() const;
    float GetFlightDuration(int32_t node) const;
    const AIEquipOption* GetEquipOption(int32_t node, uint32_t i) const;
    uint32_t GetEquipOptionCount(int32_t node) const;
    uint8_t GetClearOfLand(int32_t node) const;
    int32_t GetVehicle(int32_t node) const;
    // Up the parents, the first node whose vehicle is set and differs from the node's: its
    // vehicle, and its position and facing in the outputs; -1 when none.
    int32_t GetNearestVehicleOnPath(int32_t node, XVector2f* position, uint32_t* facing) const;
    int32_t GetParent(int32_t node) const;
    uint32_t GetFacing(int32_t node) const;
    float GetVehicleAngle(int32_t node) const;
    uint32_t GetParachutesUsed(int32_t node) const;
    uint32_t GetJetPacksUsed(int32_t node) const;
    uint32_t GetBuilding(int32_t node) const;
    XVector2f GetRestartVelocity(int32_t node) const;
    // The child of a on the path from a to b; -1 when a is -1, a is b, or a is not on b's path.
    int32_t GetFirstStep(int32_t a, int32_t b) const;
    uint32_t GetKind(int32_t node) const;
    int32_t GetFirstNodeOfVehicle(uint32_t vehicle) const;
    uint32_t GetTakeOffCount() const { return m_takeOffCount; }
    int32_t GetTakeOff(uint32_t i) const { return i < m_takeOffCount ? m_takeOffs[i] : -1; }
    uint32_t GetLandingCount() const { return m_landingCount; }
    int32_t GetLanding(uint32_t i) const { return i < m_landingCount ? m_landings[i] : -1; }
    bool IsInLandingList(int32_t node) const;
    bool IsInTakeOffList(int32_t node) const;
    float GetTimeLimit() const { return m_timeLimit; }
    float GetStartTime() const { return m_startTime; }
    const AIWorkQueue& GetRing(uint32_t family, uint32_t ring) const { return m_rings[family][ring]; }

    // ---- the level's character ----
    // The record of the current team's level (the middle one for a team without a level).
    const AIMoveCharacter& GetCharacter() const;
    const AIMoveCharacter& GetCharacter(uint32_t level) const;
    // The level's record to change (a level outside 0..4: the middle one).
    AIMoveCharacter& GetCharacterRecord(uint32_t level);
    // The five levels read again from another file.
    void LoadCharacters(const char* path) { AIMoveCharacter::LoadAll(m_characters, path); }
    float GetMechGlideMinDist() const { return GetCharacter().Get(kAIChar_MechGlideMinDist); }
    float GetMechGlideMaxDist() const { return GetCharacter().Get(kAIChar_MechGlideMaxDist); }
    float GetMechSlamMaxDist() const { return GetCharacter().Get(kAIChar_MechSlamMaxDist); }
    float GetMoveThinkingSecs() const { return GetCharacter().Get(kAIChar_MoveThinkingSecs); }
    float GetMoveThinkingSecsAfterCrate() const { return GetCharacter().Get(kAIChar_MoveThinkingSecsAfterCrate); }
    float GetMoveThinkingSecsAfterFirstShot() const
    {
        return GetCharacter().Get(kAIChar_MoveThinkingSecsAfterFirstShot);
    }
    uint32_t GetMaxTakeOffs() const { return GetCharacter().GetCount(kAIChar_MaxFlyStartNodes, kMaxTakeOffs); }
    uint32_t GetMaxLandings() const { return GetCharacter().GetCount(kAIChar_MaxFlyLandNodes, kMaxLandings); }
    // The node's parachute and jet-pack terms.
    void GetUsedEquipScores(int32_t node, float* parachute, float* jetPack) const;

    // ---- the trials' shared rules ----
    // 80, less 20 on foot, plus 20 when the flag is false.
    static uint32_t GetStepLimit(bool inVehicle, bool flag);
    // 0.6 s of logic steps.
    static uint32_t GetRestSteps();
    // The rest and step counters after one step of a trial.
    static void UpdateRestCounters(class Skurl* creature, class BaseVehicle* vehicle, uint32_t* rest,
                                   uint32_t* steps, float squaredMove);
    // Crate types 1..5: 2, 4, 1, 2048, 16384; 0 otherwise.
    static uint32_t CrateKindToBits(int32_t kind);
    // Jet-pack fly kinds and the kinds that end on foot share a class (16 and 23 count as on foot).
    static bool SameClass(uint32_t a, uint32_t b);

    AISimulationManager* GetSimulation() const { return m_pSimulation; }
    // The pool the traversal batches run on (null: the trial pool).
    void UsePool(XTThreadPoolLocal* pool) { m_pPool = pool; }

private:
    void Enqueue(int32_t node, uint32_t kind);
    // The finished job's result as a node, with its equipment options.
    void AddResultNode(AINodeSearchJob& job, int32_t index);
    // The job's next (node, kind); kind 24 when its family has none.
    void NextTrial(uint32_t job, int32_t* node, uint32_t* kind);
    // Gives the job trials until one starts; true when one did.
    bool StartNextTrial(uint32_t job);
    void ClearQueues();
    void ResetJobs();
    bool IsLandingListFull() const { return m_landingCount >= GetMaxLandings(); }
    bool IsInFlight(int32_t node) const;
    // The take-off (kind 16) ancestor of the node, the node itself included; -1 none.
    int32_t FindTakeOffAncestor(int32_t node) const;
    int32_t FindNearestLandingAncestor(int32_t node) const;
    void QueueFlightFollowUps(int32_t node, bool inVehicle);
    void QueueVehicleFollowUps(int32_t node);
    void QueueFootFollowUps(int32_t node, bool mayEnter, int32_t job);
    uint32_t GetVehicleType(int32_t vehicle) const;
    XTThreadPoolLocal* GetPool() const;

    AISimulationManager* m_pSimulation;
    uint32_t m_nodeCount = 0;
    AIMoveNode m_nodes[kMaxNodes];
    int32_t m_firstNodeOfVehicle[kVehicleSlots];
    uint32_t m_takeOffCount = 0;
    int32_t m_takeOffs[kMaxTakeOffs];
    uint32_t m_landingCount = 0;
    int32_t m_landings[kMaxLandings];
    AIWorkQueue m_rings[kFamilies][kRings];
    uint32_t m_jobCount = 0;
    uint32_t m_vehicleJobStart = 1;
    float m_startTime = 0.0f;
    float m_timeLimit = -1.0f;
    AIMoveCharacter m_characters[AIMoveCharacter::kLevels];
    std::unique_ptr<AINodeSearchJob> m_jobs[kMaxJobs];
    XTThreadPoolLocal* m_pPool = nullptr;
};
