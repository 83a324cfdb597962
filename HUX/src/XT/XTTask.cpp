#include "XT/XTTask.h"

XTTask::XTTask()
{
    m_lock.Initialise();
    for (XTTask*& dependent : m_dependents)
        dependent = nullptr;
}

XTTask::~XTTask() = default;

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
        ++task->m_pending;
    }
    task->m_lock.Leave();
    return hr;
}

bool XTTask::IsRunnable()
{
    m_lock.Enter();
    const bool runnable = m_pending == 0;
    m_lock.Leave();
    return runnable;
}

void XTTask::ReleaseDependents()
{
    for (int32_t i = 0; i < m_dependentCount; ++i)
    {
        XTTask* dependent = m_dependents[i];
        dependent->m_lock.Enter();
        --dependent->m_pending;
        dependent->m_lock.Leave();
        m_dependents[i] = nullptr;
    }
    m_dependentCount = 0;
}
