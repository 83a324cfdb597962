// A probe of the running program that signs a player in on the title and then works the shown
// screens with a finger: each display frame goes to the finger or a frame grab while one is on,
// else to the probe with the shown screen's name and the frames it has been shown for.
#pragma once

#include <cstdint>
#include <string>

#include "host/DisplayLink.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"

class TapProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() final
    {
        ++SteppedClockKit::DisplayFrames();
        if (hands.Busy())
            return;
        press.Frame();
        const cIP2_RFlowSystem* flow = shown.Frame();
        OnScreenFrame(flow, shown.name, shown.frames);
    }

    TitlePressKit::StartPress press;
    ScreenFrameKit::Hands hands;

protected:
    // The flow is null until it is up; the name is empty while no screen shows.
    virtual void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) = 0;

private:
    ScreenFrameKit::ShownScreen shown;
};
