#include "XT/XTTask.h"

std::atomic<int32_t> XTTask::s_waiting{0};

XTTask::XTTask()
{
    m_lock.Initialise();
    for (XTTask*& dependent : m_dependents)
        dependent = nullptr;
}

XTTask::~XTTask()
{
    // A task that goes still waiting no longer counts among those that wait.
    if (m_pending.load(std::memory_order_relaxed) > 0)
        s_waiting.fetch_sub(1, std::memory_order_acq_rel);
}

int XTTask::Run()
{
    return 1;
}

HRESULT XTTask::AddPrerequisite(XTTask* task, XTTask* prerequisite)
{
    if (task == nullptr || prerequisite == nullptr || prerequisite == task)
        return S_FALSE;

    // The dependent's lock guards its pending count; the prerequisite's list is written only by
    // the thread building the batch, before the prerequisite can run.
    task->m_lock.Enter();
    HRESULT hr = S_OK;
    for (int32_t i = 0; i < prerequisite->m_dependentCount && hr == S_OK; ++i)
    {
        if (prerequisite->m_dependents[i] == task)
            hr = S_FALSE;
    }
    if (hr == S_OK && prerequisite->m_dependentCount >= kMaxDependents)
        hr = E_OUTOFMEMORY;
    if (hr == S_OK)
    {
        prerequisite->m_dependents[prerequisite->m_dependentCount++] = task;
        if (task->m_pending.fetch_add(1, std::memory_order_acq_rel) == 0)
            s_waiting.fetch_add(1, std::memory_order_acq_rel);
    }
    task->m_lock.Leave();
    return hr;
}

void XTTask::ReleaseDependents()
{
    for (int32_t i = 0; i < m_dependentCount; ++i)
    {
        XTTask* dependent = m_dependents[i];
        dependent->m_lock.Enter();
        if (dependent->m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
            s_waiting.fetch_sub(1, std::memory_order_acq_rel);
        dependent->m_lock.Leave();
        m_dependents[i] = nullptr;
    }
    m_dependentCount = 0;
}
