// AppBaseRenderTask: a pool job that renders one frame of its application (the before-render
// hook, the render manager's threaded entry, the after-render hook). Each 3D application owns
// one; the phone's frame renders on the main thread, so nothing queues it there.
#pragma once

#include "XT/XTTask.h"

namespace HuxHelp
{
class Hux3dAppBase;

class AppBaseRenderTask : public XTTask
{
public:
    explicit AppBaseRenderTask(Hux3dAppBase* application) : m_pApplication(application) {}

    void SetStep(float step) { m_step = step; }
    float GetStep() const { return m_step; }
    // Answers 0.
    int Run() override;

private:
    Hux3dAppBase* m_pApplication;
    float m_step = 0.0f;
};
} // namespace HuxHelp
