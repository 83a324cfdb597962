// Clocks that step a sixtieth of a second a display frame, whatever the machine's load: a slow
// frame (a pipeline built on first draw) would otherwise carry the clocks past what a probe waits
// for. The probe counts the frames; the engine clock, the game's tick and a text field's key repeat
// read the count (a held key would otherwise repeat whenever four frames took half a second).
#pragma once

#include <cstdint>
#include <string>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/Items/GuiTextEditItem.h"
#include "XApp/Hux3dAppBase.h"
#include "host/NSBundle.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "ui/UiLogCapture.h"

namespace SteppedClockKit
{
// Display frames run so far.
inline uint64_t& DisplayFrames()
{
    static uint64_t frames = 0;
    return frames;
}

inline double SteppedEngineClock()
{
    return 100.0 + static_cast<double>(DisplayFrames()) / 60.0;
}

inline uint32_t SteppedTickCount()
{
    return static_cast<uint32_t>(1000 + DisplayFrames() * 1000 / 60);
}

inline int64_t SteppedKeyClock()
{
    return SteppedTickCount();
}

// The program on the bundle staged in the folder with the probe on the display link, on the
// stepped clocks; the clocks are put back after it.
inline void RunOnBundle(const std::string& bundle, host::FrameSource* probe, int frames,
                        ProgramRunKit::StagedRun* run)
{
    HuxHelp::SetEngineClock(&SteppedEngineClock);
    GameFlow::SetTickSource(&SteppedTickCount);
    Gui::TextEditItemImpl::SetClock(&SteppedKeyClock);
    ProgramRunKit::RunOnStagedBundle(bundle, probe, frames, run);
    Gui::TextEditItemImpl::SetClock(nullptr);
    GameFlow::SetTickSource(nullptr);
    HuxHelp::SetEngineClock(nullptr);
}

// The same on the shipped bundle.
inline void RunOnShippedBundle(host::FrameSource* probe, int frames, ProgramRunKit::StagedRun* run)
{
    RunOnBundle(host::NSBundle::mainBundle().bundlePath(), probe, frames, run);
}

// The program run once for the whole test program, with the run's own probe (its member `probe`),
// on the bundle `stage()` stages and names, at the first call; every test reads that one run,
// which is kept to the process's end.
template <class Run, class Stage> Run& RunOnceOnBundle(Stage stage, int frames)
{
    static Run* run = [&]
    {
        auto* made = new Run;
        RunOnBundle(stage(), &made->probe, frames, made);
        return made;
    }();
    return *run;
}

// The same on the shipped bundle.
template <class Run> Run& RunOnceOnShippedBundle(int frames)
{
    return RunOnceOnBundle<Run>([] { return host::NSBundle::mainBundle().bundlePath(); }, frames);
}

// The same with the clocks from their start and the UI's log lines of the run kept in the run's
// member `uiLog`.
template <class Run, class Stage> Run& RunOnceOnBundleLogged(Stage stage, int frames)
{
    static Run* run = [&]
    {
        auto* made = new Run;
        const std::string bundle = stage();
        DisplayFrames() = 0;
        UiLogCapture log;
        RunOnBundle(bundle, &made->probe, frames, made);
        made->uiLog = log.Lines();
        return made;
    }();
    return *run;
}

template <class Run> Run& RunOnceOnShippedBundleLogged(int frames)
{
    return RunOnceOnBundleLogged<Run>([] { return host::NSBundle::mainBundle().bundlePath(); }, frames);
}

// The same between the set-up and the take-down of what the run needs of the host (a device
// plugged in, say); a probe (with `done` and `Finish`) the run left unfinished finishes first,
// so what it holds goes before the host's devices do.
template <class Run, class SetUp, class TakeDown>
Run& RunOnceOnShippedBundleWith(SetUp setUp, TakeDown takeDown, int frames)
{
    static Run& run = [&]() -> Run&
    {
        setUp();
        Run& made = RunOnceOnShippedBundle<Run>(frames);
        if (!made.probe.done)
            made.probe.Finish();
        takeDown();
        return made;
    }();
    return run;
}

// Two runs of the program on one bundle staged at the first call (run 1 after run 0), for tests
// that compare them; each is made at its first call and kept to the process's end.
template <class Run, class Stage> Run& OneOfTwoRunsOnBundle(int which, Stage stage, int frames)
{
    static Run* runs[2] = {nullptr, nullptr};
    if (runs[which] == nullptr)
    {
        static const std::string bundle = stage();
        if (which == 1)
            OneOfTwoRunsOnBundle<Run>(0, stage, frames);
        runs[which] = new Run;
        RunOnBundle(bundle, &runs[which]->probe, frames, runs[which]);
    }
    return *runs[which];
}
} // namespace SteppedClockKit
