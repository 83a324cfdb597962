// The program run once for the whole test program on a world of the test's own: its bundle
// staged with the tiles (and the mission) in a folder kept to the process's end, the run's own
// probe (its member `probe`) on the display link, at the first call. Every test reads that one
// run. The probe's clocks are the program's own or the stepped ones; what the run needs set
// before it and put back after it (controllers, a clock, a folder) is the test's `around`.
#pragma once

#include <vector>

#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace WorldKit
{
enum class RunClocks
{
    Program,
    Stepped
};

// Nothing before the run nor after it.
struct NothingAround
{
    template <class Run, class Go> void operator()(Run&, Go go) const { go(); }
};

// `around(run, go)` calls go() once: the run happens there.
template <class Run, class Around = NothingAround>
Run& RunOnceOnStagedWorld(const std::vector<Tile>& tiles, const Mission& mission, int frames, RunClocks clocks,
                          Around around = {})
{
    static Run* run = [&]
    {
        auto* made = new Run;
        static TempDir bundle;
        StageBundle(bundle.Path(), tiles, mission);
        around(*made,
               [&]
               {
                   if (clocks == RunClocks::Stepped)
                       SteppedClockKit::RunOnBundle(bundle.Path(), &made->probe, frames, made);
                   else
                       ProgramRunKit::RunOnStagedBundle(bundle.Path(), &made->probe, frames, made);
               });
        return made;
    }();
    return *run;
}
} // namespace WorldKit
