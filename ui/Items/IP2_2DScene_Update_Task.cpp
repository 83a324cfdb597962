/*
 * Passes the stored time and step to the scene, if any.
 */
#include "ui/Items/IP2_2DScene_Update_Task.h"

#include "ui/Items/cIP2_2DScene.h"

int IP2_2DScene_Update_Task::Run()
{
    if (m_pScene != nullptr)
        m_pScene->RunItemUpdate(m_time, m_step);
    return 1;
}
