// CameraProxy: the task that keeps the camera driven from a second place in the task tree
// while the game is paused. The game's pause code makes it by class id under the tree's root
// and pauses it at once, resumes it while the game is paused and pauses it again after. While
// it runs it hands each frame to the match camera, when there is one and it is running itself.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_CameraProxy;

class CameraProxy : public BaseEntity
{
public:
    // The camera's logic step, when the camera exists and runs; answers the logic step.
    float Update(float gameTime) override;
    // The camera's render step under the same condition; answers the base's render answer.
    float RenderUpdate(float renderTime) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CameraProxy(HuxClass* record = GetStaticClass());
    ~CameraProxy() override = default;
};
