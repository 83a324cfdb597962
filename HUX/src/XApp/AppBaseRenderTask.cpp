/*
 * Brackets one job-side render between its application's two render hooks; without a render
 * manager the hooks still run, without an application nothing does.
 */
#include "XApp/AppBaseRenderTask.h"

#include "XApp/Hux3dAppBase.h"
#include "XRender/XMetalRenderManager.h"

namespace HuxHelp
{
int AppBaseRenderTask::Run()
{
    if (m_pApplication == nullptr)
        return 0;
    m_pApplication->BeforeRender();
    if (XMetalRenderManager* manager = m_pApplication->GetRenderManager())
        manager->RenderFrameFromJob(-1, -1, m_step);
    m_pApplication->AfterRender();
    return 0;
}
} // namespace HuxHelp
