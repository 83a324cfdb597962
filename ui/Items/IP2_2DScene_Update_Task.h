// IP2_2DScene_Update_Task: the job that updates a scene's top items and, through them, every
// item's transform and colours; it runs after the animation job. It carries the scene, the
// scene's local time and the step; the scene fills it before each frame's batch and waits for
// the batch before filling it again.
#pragma once

#include "XT/XTTask.h"

class cIP2_2DScene;

class IP2_2DScene_Update_Task : public XTTask
{
public:
    void Set(cIP2_2DScene* scene, double time, float step)
    {
        m_pScene = scene;
        m_time = time;
        m_step = step;
    }
    cIP2_2DScene* GetScene() const { return m_pScene; }
    int Run() override;

private:
    cIP2_2DScene* m_pScene = nullptr;
    double m_time = 0.0;
    float m_step = 0.0f;
};
