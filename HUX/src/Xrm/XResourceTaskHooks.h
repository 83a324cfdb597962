// What the task manager calls of the resource managers in a frame, as one neighbour: the
// resource manager's lock around the frame part, the graphical manager's per-frame update and
// its release of queued items. The task application base installs one on its task manager
// once both exist and takes it off before the manager goes.
#pragma once

#include "XTask/TaskManagerNeighbours.h"

class XResourceManager;

class XResourceTaskHooks final : public IXTaskResources
{
public:
    void Lock() override;
    void Unlock() override;
    void UpdateGraphical(float value) override;
    void ReleasePendingGraphical() override;

private:
    // The manager Lock took, so that Unlock releases exactly what was taken.
    XResourceManager* m_pLocked = nullptr;
};
