// AINodeSearchJob: the movement search's trial. From a node of the search graph it makes the
// world's phantom creature perform one move (walk, jump, flip, glide, fly, drive, enter or
// leave a vehicle), step by step, and reports where the creature came to rest, how long it
// took and what dangers it met. The search owns one per traversal world, starts it with the
// next queued trial and takes its result once it reports finished.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AISimJob.h"
#include "Skurls/Gadgets/GadgetWatcher.h"

class AIMoveSearch;
class BaseVehicle;
class Skurl;

// What a trial found; its reset state is the search's start record.
struct TraversalResult
{
    float trialTime;
    float startPosition[2];
    float lastPosition[2];
    float position[2];
    uint8_t parachuteOpened;
    uint8_t flags[2];
    uint32_t phantomHazardBits;
    uint32_t currentEquip;
    // 1 under the water line, 4 tumbled.
    uint32_t dangerBits;
    // Bit d: a move in direction d (0 left, 1 right, 2 none) ran out of steps.
    uint32_t failedDirections;
    uint8_t ready;
    uint8_t taken;
    int32_t startVehicle;
    int32_t currentVehicle;
    float vehicleAngle;
    int32_t enterableVehicle;
    int32_t vehicleEntered;
    float glideDistance;
    float glideStartX;
    float airborneTime;
    float airSteerStart;
    float airSteerEnd;
    AIEquipOption options[4];
    uint8_t clearOfLand;
    float flightTarget[2];
    float flightDirection[2];
    float restartVelocity[2];
    uint32_t facing;

    void Reset();
};

class AINodeSearchJob : public AISimJob
{
public:
    // Danger bits.
    static constexpr uint32_t kDanger_Drowned = 1;
    static constexpr uint32_t kDanger_Tumbled = 4;
    static constexpr uint32_t kTumbleSteps = 300;
    static constexpr uint32_t kExitSteps = 300;
    static constexpr uint32_t kFlightSteps = 200;
    static constexpr uint32_t kAirSteps = 600;
    static constexpr uint32_t kAirDuplicateSteps = 20;
    static constexpr uint32_t kRestSteps = 10;

    AINodeSearchJob(AISimulationManager* simulation, AIMoveSearch* search);
    ~AINodeSearchJob() override;

    void Reset() override;
    bool Step() override;
    // 10 on foot; 1 once the trial entered a vehicle.
    int32_t GetStepsPerRun() override { return m_result.vehicleEntered != -1 ? 1 : 10; }

    // The helicopter gun's spread around the place (the shot tester's fly tolerance) meets no
    // land; false without a land.
    static bool IsClearOfLand(const XVector2f& at);

    // The shot tester's targets the creature passed over within the slam's reach between the
    // last two steps: their option records take the time, the place and the landing.
    void RecordSlamTargets(Skurl* creature, const XVector2f& before, const XVector2f& at);

    // Prepares the trial of the kind from the node in the world; true when none could start.
    bool StartTraversal(int32_t world, int32_t node, uint32_t kind);

    int32_t GetStartNode() const { return m_startNode; }
    uint32_t GetMoveKind() const { return m_moveKind; }
    const TraversalResult& GetResult() const { return m_result; }
    TraversalResult& GetResult() { return m_result; }
    void TakeResult() { m_result.taken = 1; }
    uint32_t GetRestCounter() const { return m_restCounter; }
    uint32_t GetStepCounter() const { return m_stepCounter; }
    const AIMoveTest& GetMoveTest() const { return m_test; }
    bool WasGadgetResponded() const { return m_gadgetEvents[0] != 0; }

private:
    class NodeSimulationWatcher : public GadgetWatcher
    {
    public:
        explicit NodeSimulationWatcher(AINodeSearchJob* job) : m_pJob(job) {}
        void OnDeployed() override { m_pJob->m_gadgetEvents[0] = 1; }
        void OnFinished() override { m_pJob->m_gadgetEvents[1] = 1; }
        void OnThirdNotice() override { m_pJob->m_gadgetEvents[2] = 1; }
        void SetJob(AINodeSearchJob* job) { m_pJob = job; }

    private:
        AINodeSearchJob* m_pJob;
    };

    // The per-kind rules of one step: whether the place is a candidate; done set to end.
    bool StepWalk(bool onGround, bool duplicate, bool inVehicle, bool* done);
    bool StepCruise(BaseVehicle* vehicle, bool duplicate, bool inVehicle, bool* done);
    bool StepFlight(Skurl* creature, BaseVehicle* vehicle, bool duplicate, bool* done);
    bool StepAir(BaseVehicle* vehicle, bool airborne, bool jumping, bool duplicate, bool* done, bool* endStep);
    // The trial's last checks on a candidate, the result written when it stands.
    bool FinishCandidate(Skurl* creature);
    void FailDirection();
    // Where a move got to: the vehicle's place while the creature rides one, as the search's
    // vehicle nodes stand where their vehicle does.
    XVector2f PlaceOf(Skurl* creature) const;

    AIMoveSearch* m_pSearch;
    int32_t m_startNode = -1;
    uint32_t m_moveKind = 24;
    uint8_t m_gadgetEvents[3] = {};
    TraversalResult m_result;
    uint32_t m_restCounter = 0;
    uint32_t m_stepCounter = 0;
    NodeSimulationWatcher m_watcher{this};
    // The record the input source moves the phantom by.
    AIMoveTest m_test;
};
