// AISimJob: one trial in a computer player's simulation world, run as a job that advances the
// world step by step until the trial is over. Its owner (the movement search, the shot tester)
// starts it on a world and dispatches it once per think slice: inline on the calling thread, or
// queued on the trial pool when its kind is threaded; the owner then runs the queued jobs as a
// batch of their own (RunQueued) before the slice ends, and reads a job only once it reports
// finished. An iteration cap stops a trial whose steps never end.
#pragma once

#include <cstdint>

#include "Skurls/AI/AICommand.h"
#include "XT/XTTask.h"

class AISimulationManager;
class XTThreadPoolLocal;

class AISimJob : public XTTask
{
public:
    static constexpr uint32_t kIterationCap = 50000;

    // Idle: finished, no world.
    AISimJob(AISimulationManager* simulation, SimulationKind kind);
    ~AISimJob() override;

    // The pool's entry point: the trial's steps for one run.
    int Run() override
    {
        UpdateTest();
        return 1;
    }

    // One run: up to GetStepsPerRun steps inside the world's begin and end (or the scope the
    // caller holds), the iteration cap kept.
    virtual void UpdateTest();
    // Back to idle.
    virtual void Reset();
    // One logic step of the trial; true when it is over.
    virtual bool Step() = 0;
    // How many steps a run may take; the base's -1 always runs inline.
    virtual int32_t GetStepsPerRun() { return -1; }
    virtual uint32_t GetIterationCap() { return kIterationCap; }

    // Reset, bound to the world, running; the world's trial entities emptied.
    void Start(int32_t world);
    // Inline, or queued on the pool for the owner's batch when the kind is threaded; a job the
    // pool refuses runs at once. True when it was queued.
    bool Dispatch(XTThreadPoolLocal* pool);
    int32_t GetWorld() const { return m_world; }
    bool IsFinished() const { return m_finished != 0; }
    uint32_t GetIterationCount() const { return m_iterations; }
    SimulationKind GetKind() const { return m_kind; }
    AISimulationManager* GetSimulation() const { return m_pSimulation; }

    // The pool the trials' batches run on: the general pool's worker count, kept in step with it
    // as each search asks (stopped once the general pool has stopped); the match's own jobs
    // never share a batch with them.
    static XTThreadPoolLocal* GetTrialPool();
    // Kicks the pool's batch and waits for every queued job.
    static void RunQueued(XTThreadPoolLocal* pool);

protected:
    AISimulationManager* m_pSimulation;
    SimulationKind m_kind;
    uint8_t m_finished = 1;
    uint32_t m_iterations = 0;
    int32_t m_world = -1;
};
