#include "Xrm/pools/XGRM_UpdateInstanceTask.h"

#include "Xrm/instances/IXResourceInstance.h"

namespace
{
XGRM_UpdateInstanceTask g_records[XGRM_UpdateInstanceTask::kRecordCount];
} // namespace

int XGRM_UpdateInstanceTask::Run()
{
    if (m_pInstance != nullptr)
        m_pInstance->Update(m_elapsed);
    return 0;
}

void XGRM_UpdateInstanceTask::Fill(void* manager, IXResourceInstance* instance, float elapsed)
{
    m_pManager = manager;
    m_pInstance = instance;
    m_elapsed = elapsed;
}

XGRM_UpdateInstanceTask* XGRM_UpdateInstanceTask::GetRecords()
{
    return g_records;
}
