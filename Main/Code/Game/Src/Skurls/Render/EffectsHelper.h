// EffectsHelper: the every-frame service that drives the screen pipeline and the world. The
// game flow makes it among the game services; each frame it brings up and steps the deferred
// renderer and the post-processor, updates and renders the world with the frame's delta, and
// fires the event system's every-frame trigger. Its death destroys the two renderers.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_EffectsHelper;

class EffectsHelper : public PublishedService<EffectsHelper>
{
public:
    // The event system's trigger fired every frame.
    static constexpr int32_t kTrigger_EveryFrame = 4;

    EffectsHelper();
    static HuxClass* GetStaticClass();

    // Every frame.
    uint32_t GetUpdateFlags() override { return kTaskUpdateFlag_EveryFrame; }
    // The frame step at this clock time; 0 to be called again next frame.
    float UpdateEveryFrame(float time) override;
    // Death destroys the post-processor and the deferred renderer.
    int32_t HandleMessage(Message* message) override;

protected:
    ~EffectsHelper() override = default;

private:
    // The clock of the previous frame that stepped the world; negative before the first.
    float m_previousTime = -1.0f;
};
