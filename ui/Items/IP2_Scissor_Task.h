// IP2_Scissor_Task: the job that works out which items of a scene clip and their clip
// rectangles. It runs after the item-update job, which computes the rectangles it reads and
// writes the flag word it changes. It carries the scene; the scene fills it before each
// frame's batch and waits for the batch before filling it again.
#pragma once

#include "XT/XTTask.h"

class cIP2_2DScene;

class IP2_Scissor_Task : public XTTask
{
public:
    void Set(cIP2_2DScene* scene) { m_pScene = scene; }
    cIP2_2DScene* GetScene() const { return m_pScene; }
    int Run() override;

private:
    cIP2_2DScene* m_pScene = nullptr;
};
