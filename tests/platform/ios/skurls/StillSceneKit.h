// What the program's tests that run on a still screen share: the shipped tree staged with a flow
// whose first scene holds nothing, the loading screen's signal raised as the shipped legal
// scene's timeline raises it, and a presented frame captured and read back from the device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "metal/HostScreen.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"

namespace StillSceneKit
{
// The shipped tree under bundle, its flow leading to the empty scene name read from
// "menus/<file>".
inline void Stage(const std::filesystem::path& bundle, const std::string& name, const std::string& file)
{
    namespace fs = std::filesystem;
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow(name, "menus/" + file));
    Write(ui / "menus" / file,
          "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"" + file +
              "\", \"loopMax\": 0, \"list\": {}}}");
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    LinkEntries(shipped, bundle);
}

// The still scene has no timeline to end the loading screen with: the signal is raised by hand.
// True once the scene is current.
inline bool RaiseLoadingDone()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
    if (scene != nullptr)
        scene->SetSignal(LoadingScreen::kDoneSignal, 1);
    return scene != nullptr;
}

struct Frame
{
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
};

// The next frame presented, read on the display frame after it is asked for.
class FrameGrab
{
public:
    void Arm(Frame* into)
    {
        host::HostScreen::Main().CaptureNextFrame();
        m_pTaking = into;
    }
    // Called each display frame: the frame asked for is read once it was presented.
    void Take()
    {
        if (m_pTaking == nullptr)
            return;
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        host::HostScreen::Main().TakeCapturedFrame(&m_pTaking->pixels, &m_pTaking->width, &m_pTaking->height, 2000);
        m_pTaking = nullptr;
    }

private:
    Frame* m_pTaking = nullptr;
};
// A probe on the display link that counts the stepped clock's frames, raises the loading signal
// until its program is ready (giving up after so many frames), then hands each frame on by its
// number from 1, a frame asked for read before it.
class Probe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() final
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        if (m_frame < 0)
        {
            RaiseLoadingDone();
            if (Ready())
                m_frame = 0;
            else if (++m_waited > m_giveUpAt)
                Finish();
            return;
        }
        ++m_frame;
        m_grab.Take();
        OnFrame(m_frame);
    }

    bool done = false;

protected:
    explicit Probe(int giveUpAt) : m_giveUpAt(giveUpAt) {}
    virtual bool Ready() = 0;
    virtual void OnFrame(int frame) = 0;
    // The run ends: the display link stops.
    virtual void Finish()
    {
        done = true;
        host::DisplayLink::Main().Stop();
    }
    void Arm(Frame* into) { m_grab.Arm(into); }

private:
    int m_giveUpAt;
    int m_frame = -1;
    int m_waited = 0;
    FrameGrab m_grab;
};
} // namespace StillSceneKit
