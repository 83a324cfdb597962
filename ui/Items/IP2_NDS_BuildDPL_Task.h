// IP2_NDS_BuildDPL_Task: the job that rebuilds a scene's draw-ordered data list. It is made at
// start-up, but the frame rebuilds the list itself and never queues it.
#pragma once

#include "XT/XTTask.h"

class cIP2_2DScene;

class IP2_NDS_BuildDPL_Task : public XTTask
{
public:
    void Set(cIP2_2DScene* scene) { m_pScene = scene; }
    cIP2_2DScene* GetScene() const { return m_pScene; }
    int Run() override;

private:
    cIP2_2DScene* m_pScene = nullptr;
};
