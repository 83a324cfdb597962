// AIShotTestJob: the worker job of one shot simulation world. It runs one candidate shot at a
// time: Start makes its world a fresh copy of the match and asks the tester for a candidate,
// each run then steps the test (the tester's UpdateTest) up to its update budget, and the
// explosions of its world write into its record. The tester reads the record on the main thread
// once the job is done.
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
    // One test step; true when the test is over (or there is no world or equipment).
    bool Step() override;
    int32_t GetStepsPerRun() override { return GetUpdateBudget(); }
    int32_t GetUpdateBudget() const { return m_updateBudget; }
    uint32_t GetIterationCap() override { return kIterationCap; }

    // Shot and record reset, the budget the equipment's, the world prepared, then the tester's
    // next candidate; true when none was left (the job is done), else the test's first step
    // has run.
    bool Start(uint32_t equip);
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
    AIShotMan* m_pTester;
    uint32_t m_worldIndex;
    AIShotSimData m_simData;
    AIShot m_shot;
    int32_t m_updateBudget = -1;
};
