#include "XRender/frame/XRM_CullsortPool.h"

#include "XRender/frame/XRM_CullsortTask.h"

namespace
{
// Whether this thread holds a layer task it has not run yet. A task runs on the thread that
// took it, after the pool lets go of the queue, so a thread asks again only once it has run it.
thread_local bool t_holdsTask = false;
} // namespace

bool XRM_CullsortPool::PopTask(XTTask** outTask)
{
    if (t_holdsTask)
    {
        *outTask = nullptr;
        return true;
    }
    const bool more = XTThreadPoolLocal::PopTask(outTask);
    // Only layer tasks say when they have run; another kind is handed out as the pool would.
    if (dynamic_cast<XRM_CullsortTask*>(*outTask) != nullptr)
        t_holdsTask = true;
    return more;
}

void XRM_CullsortPool::TaskRan()
{
    t_holdsTask = false;
}
