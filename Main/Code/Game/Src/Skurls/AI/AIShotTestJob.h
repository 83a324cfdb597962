// AIShotTestJob: the worker job of one shot simulation world. It runs one candidate shot at a
// time: Start makes its world a fresh copy of the match and asks the tester for a candidate,
// each run then steps the test (the tester's UpdateTest) up to its update budget, and the
// explosions of its world write into its record. The tester reads the record on the main thread
// once the job is done. A test bound for the pool leaves its first step to its first run, so
// that the starts of a pass do not queue one behind the other on the main thread.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIShot.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimJob.h"

class AIShotMan;

class AIShotTestJob : public AISimJob
{
public:
    static constexpr uint32_t kIterationCap = 50000;

    AIShotTestJob(AIShotMan* tester, AISimulationManager* simulation, uint32_t world);
    ~AIShotTestJob() override;

    // Idle and done: no world.
    void Reset() override;
    // A first step left to the run comes first, then the run's steps.
    void UpdateTest() override;
    // One test step; true when the test is over (or there is no world or equipment).
    bool Step() override;
    int32_t GetStepsPerRun() override { return GetUpdateBudget(); }
    int32_t GetUpdateBudget() const { return m_updateBudget; }
    uint32_t GetIterationCap() override { return kIterationCap; }

    // Shot and record reset, the budget the equipment's, the world prepared, then the tester's
    // next candidate; true when none was left (the job is done), else the test's first step
    // has run, or waits for the job's first run on the pool.
    bool Start(uint32_t equip);
    // Whether the first step of the test just started waits for the job's first run.
    bool IsFirstStepPending() const { return m_firstStepPending != 0; }
    // A first step still waiting, alone, queued on the pool for the owner's batch (or run here
    // when the pool refuses it), so that the test stands after its start as an inline start
    // leaves it; true when it was queued.
    bool DispatchFirstStep(XTThreadPoolLocal* pool);
    // A payload's equipment with fewer updates per weapon sets the pace.
    void LowerUpdateBudget(uint32_t equip);
    void SetUpdateBudget(int32_t budget) { m_updateBudget = budget; }
    // The test is over (the driver finished it on its own thread).
    void MarkDone() { m_finished = 1; }

    uint32_t GetWorldIndex() const { return m_worldIndex; }
    AIShotSimData& GetSimData() { return m_simData; }
    const AIShotSimData& GetSimData() const { return m_simData; }
    AIShot& GetShot() { return m_shot; }
    const AIShot& GetShot() const { return m_shot; }

private:
    // The world made a fresh copy of the match (main thread: the copies share one buffer).
    void RemakeWorld();
    // Whether the test's first step may run on the pool: the job goes there, and the step
    // draws nothing from the computer player's generator nor decides the job is done.
    bool MayStepFirstOnPool() const;
    // The test's first step inside the world; a step that ends the test marks the job done.
    void StepFirst();

    AIShotMan* m_pTester;
    uint32_t m_worldIndex;
    AIShotSimData m_simData;
    AIShot m_shot;
    int32_t m_updateBudget = -1;
    uint8_t m_firstStepPending = 0;
    // The next run takes the first step and stops there.
    uint8_t m_firstStepOnly = 0;
};
