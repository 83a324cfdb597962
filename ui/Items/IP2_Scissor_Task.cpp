/*
 * Runs the scene's scissor pass, or does nothing without a scene.
 */
#include "ui/Items/IP2_Scissor_Task.h"

#include "ui/Items/cIP2_2DScene.h"

int IP2_Scissor_Task::Run()
{
    if (m_pScene != nullptr)
        m_pScene->RunScissor();
    return 1;
}
