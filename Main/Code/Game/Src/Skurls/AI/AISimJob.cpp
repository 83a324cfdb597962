#include "Skurls/AI/AISimJob.h"

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/App/SkurlsModule.h"
#include "XT/XTThreadPool.h"

AISimJob::AISimJob(AISimulationManager* simulation, SimulationKind kind) : m_pSimulation(simulation), m_kind(kind)
{
}

AISimJob::~AISimJob() = default;

void AISimJob::Reset()
{
    m_finished = 1;
    m_iterations = 0;
    m_world = -1;
}

void AISimJob::Start(int32_t world)
{
    Reset();
    m_world = world;
    m_finished = 0;
    if (m_pSimulation != nullptr)
        m_pSimulation->ClearWorldEntities(world);
}

void AISimJob::UpdateTest()
{
    if (m_world == -1)
        return;
    // A caller that holds the scope already has begun its worlds.
    const bool begin = !IsSimulationScopeActive() && m_pSimulation != nullptr;
    if (begin)
        m_pSimulation->BeginWorld(m_world);
    const int32_t n = GetStepsPerRun();
    bool done = false;
    // A negative count runs the trial to its end (or the cap).
    for (int32_t i = 0; n != 0 && (n < 0 || i < n); ++i)
    {
        done = Step();
        ++m_iterations;
        if (done)
            break;
        if (m_iterations > GetIterationCap())
        {
            GameLog("WARNING - AISimJob::UpdateTest [SIM#%d] loop reached %d iterations!!! There is likely a bug in "
                    "the thing being simulated (see above).\n",
                    m_world, int32_t(m_iterations));
            m_finished = 1;
            if (begin)
                m_pSimulation->EndWorld(m_world);
            return;
        }
    }
    if (n != 0)
        m_finished = done ? 1 : 0;
    if (begin)
        m_pSimulation->EndWorld(m_world);
}

bool AISimJob::Dispatch(XTThreadPoolLocal* pool)
{
    const bool threaded = m_pSimulation != nullptr && m_pSimulation->IsThreaded(m_kind);
    if (threaded && GetStepsPerRun() >= 1 && pool != nullptr && SUCCEEDED(pool->AddTask(this)))
        return true;
    UpdateTest();
    return false;
}

XTThreadPoolLocal* AISimJob::GetTrialPool()
{
    // Kept to the process's end, as the general pool is: no static destructor stops its
    // workers while another static still queues on it.
    static XTThreadPoolLocal* pool = [] {
        XTThreadPoolLocal* made = new XTThreadPoolLocal();
        made->SetName("XTT - Gen");
        return made;
    }();
    // As many workers as the general pool, in step with it: none until it has them, and none
    // again once it stopped (a game's shutdown), so that a search after a game runs its trials
    // where the general pool runs its jobs. Asked between searches, never with trials queued.
    XTThreadPool* general = XTThreadPool::GetInstance();
    const uint32_t workers = general->IsStarted() ? general->GetThreadCount() : 0;
    if (pool->IsStarted() && pool->GetThreadCount() != workers)
        pool->Stop();
    if (!pool->IsStarted() && workers > 0)
        pool->Start(workers, -1, -1);
    return pool;
}

void AISimJob::RunQueued(XTThreadPoolLocal* pool)
{
    if (pool == nullptr)
        return;
    pool->Kick();
    pool->Wait();
}
