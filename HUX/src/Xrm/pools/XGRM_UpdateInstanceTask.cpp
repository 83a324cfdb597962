/*
 * Runs one instance's update per record, exposing that record through a thread-local pointer so
 * that code inside Update can find it and defer a step.
 */
#include "Xrm/pools/XGRM_UpdateInstanceTask.h"

#include "Xrm/instances/IXResourceInstance.h"

namespace
{
XGRM_UpdateInstanceTask g_records[XGRM_UpdateInstanceTask::kRecordCount];
thread_local XGRM_UpdateInstanceTask* t_current = nullptr;
} // namespace

int XGRM_UpdateInstanceTask::Run()
{
    if (m_pInstance != nullptr)
    {
        t_current = this;
        m_pInstance->Update(m_elapsed);
        t_current = nullptr;
    }
    return 0;
}

XGRM_UpdateInstanceTask* XGRM_UpdateInstanceTask::GetCurrent()
{
    return t_current;
}

void XGRM_UpdateInstanceTask::Fill(void* manager, IXResourceInstance* instance, float elapsed)
{
    m_pManager = manager;
    m_pInstance = instance;
    m_elapsed = elapsed;
    // Dropped on every refill, so a step requested in one frame cannot run again in the next.
    m_afterJoin = nullptr;
}

XGRM_UpdateInstanceTask* XGRM_UpdateInstanceTask::GetRecords()
{
    return g_records;
}
