/*
 * Passes the stored step time to the table's manager; lacking either, does nothing.
 */
#include "XTask/DoScheduledTasksTask.h"

#include "XTask/TaskManager.h"
#include "XTask/TaskTable.h"

int DoScheduledTasksTask::Run()
{
    if (m_pTable != nullptr && m_pTable->GetManager() != nullptr)
        m_pTable->GetManager()->RunLogicStep(m_stepTime);
    return 0;
}
