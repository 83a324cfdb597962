/*
 * Rebuilds the scene's data list, or does nothing without a scene.
 */
#include "ui/Items/IP2_NDS_BuildDPL_Task.h"

#include "ui/Items/cIP2_2DScene.h"

int IP2_NDS_BuildDPL_Task::Run()
{
    if (m_pScene != nullptr)
        m_pScene->RebuildDataList();
    return 1;
}
