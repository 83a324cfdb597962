#include "Skurls/AI/AIShotTestJob.h"

#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"
#include "XApp/LogicalRandom.h"
#include "XT/XTThreadPool.h"

namespace
{
int32_t UpdatesPerWeapon(uint32_t equip)
{
    AIWeaponTuning* tuning = AIWeaponTuning::GetInstance();
    return tuning != nullptr ? tuning->GetSimUpdatesPerWeapon(equip) : -1;
}
} // namespace

AIShotTestJob::AIShotTestJob(AIShotMan* tester, AISimulationManager* simulation, uint32_t world)
    : AISimJob(simulation, kSimulationKind_Shot), m_pTester(tester), m_worldIndex(world)
{
    m_simData.world = world;
    m_simData.Reset();
    m_shot.Reset();
}

AIShotTestJob::~AIShotTestJob() = default;

void AIShotTestJob::Reset()
{
    AISimJob::Reset();
    m_firstStepPending = 0;
    m_firstStepOnly = 0;
}

void AIShotTestJob::UpdateTest()
{
    // Before the run reads its budget: the first step's payloads may lower it.
    const bool firstOnly = m_firstStepOnly != 0;
    m_firstStepOnly = 0;
    if (m_firstStepPending != 0)
    {
        m_firstStepPending = 0;
        StepFirst();
    }
    if (!firstOnly)
        AISimJob::UpdateTest();
}

bool AIShotTestJob::DispatchFirstStep(XTThreadPoolLocal* pool)
{
    if (m_firstStepPending == 0)
        return false;
    m_firstStepOnly = 1;
    if (pool != nullptr && SUCCEEDED(pool->AddTask(this)))
        return true;
    UpdateTest();
    return false;
}

bool AIShotTestJob::Step()
{
    if (m_world == -1 || m_pTester == nullptr)
        return true;
    const uint32_t equip = IsValidEquip(m_simData.equip) ? m_simData.equip : m_shot.equip;
    if (!IsValidEquip(equip))
        return true;
    // Whatever the step sets off draws from the world's own generator, never the match's.
    AISimulationState* state = AISimulationManager::FindWorld(m_world);
    LogicalRandomState* own = state != nullptr ? state->GetRandom() : nullptr;
    LogicalRandomThreadScope draws(own != nullptr ? own : LogicalRandom::GetThreadState());
    return m_pTester->UpdateTest(equip, m_simData, m_shot);
}

bool AIShotTestJob::Start(uint32_t equip)
{
    m_shot.Reset();
    m_simData.world = m_worldIndex;
    m_simData.Reset();
    m_updateBudget = UpdatesPerWeapon(equip);
    AISimJob::Start(int32_t(m_worldIndex));
    RemakeWorld();
    if (m_pTester == nullptr || m_pTester->StartNextTest(*this, equip))
    {
        // A family that found nothing may leave its last rejected candidate behind: the driver
        // scores a done job's shot, and a candidate never flown must not be filed.
        m_shot.Reset();
        Reset();
        return true;
    }
    // The step touches only this job's world, record and shot: the pool's run may take it, and
    // the next job's start goes on meanwhile. Otherwise it runs here, as a job run would.
    if (MayStepFirstOnPool())
        m_firstStepPending = 1;
    else
        StepFirst();
    return false;
}

bool AIShotTestJob::MayStepFirstOnPool() const
{
    static const uint32_t helicopterGun = GetEquipIndex("HelicopterGun");
    if (m_pSimulation == nullptr || !m_pSimulation->IsThreaded(m_kind) || m_updateBudget < 1)
        return false;
    // A test begun past its launch (a gun fired by its generator) is stepped by the driver; a
    // test done at its start must read done before the next pass; the helicopter's volley
    // spread is drawn from the computer player's generator, in the order of the starts.
    const uint32_t equip = IsValidEquip(m_simData.equip) ? m_simData.equip : m_shot.equip;
    return m_simData.testState == 0 && !AIShotMan::IsStartOnlyEquip(equip) && equip != helicopterGun;
}

void AIShotTestJob::StepFirst()
{
    const bool begin = !IsSimulationScopeActive() && m_pSimulation != nullptr;
    if (begin)
        m_pSimulation->BeginWorld(m_world);
    const bool finished = Step();
    if (begin)
        m_pSimulation->EndWorld(m_world);
    if (finished)
        m_finished = 1;
}

void AIShotTestJob::RemakeWorld()
{
    if (m_pSimulation == nullptr || m_pSimulation->GetCurrentKind() != kSimulationKind_Shot)
        return;
    AISimulationState* state = m_pSimulation->GetWorld(m_world);
    if (state == nullptr)
        return;
    // Each candidate starts from the match as it stands, not from what the last one left: its
    // payloads, its moved or blasted copies. The world may be begun already (the think command
    // holds every world); it is ended around the copy so the copy finds it as a fresh one.
    const bool begun = state->IsInUse();
    if (begun)
        state->End(true);
    state->ResetWorld(true);
    state->PrepareWorld(true);
    if (begun)
        state->Begin(true);
}

void AIShotTestJob::LowerUpdateBudget(uint32_t equip)
{
    const int32_t n = UpdatesPerWeapon(equip);
    if (n > 0 && (m_updateBudget <= 0 || n < m_updateBudget))
        m_updateBudget = n;
}
