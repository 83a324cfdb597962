// The program on its shipped data with a level that auto-executes, stopped in the middle of the
// match, as a run with "--frames" ends where its count runs out: the run loop ends with the
// match's tasks in the tree, and the application, the task tree and the process's exit handlers
// take them down. The process must end cleanly: a heap fault or a sanitizer report at the exit
// fails this program's run, whatever the test's own checks said. The program is run twice in the
// process: the second run's start takes the first's game down in the middle of its match, and the
// second plays the match again to the same point.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HUX/src/XBase/TextSink.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "XBase/XDefaultStorage.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "host/NSLog.h"
#include "ios/ViewController.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace
{
namespace fs = std::filesystem;
using namespace StagingKit;

constexpr const char* kLevelPath = "common:/Missions/StopProbe/Level.txt";
// The boot's five seconds of queued bundles and the steps around them, and the match well after.
constexpr int kFrameLimit = 1200;

// The program's bundle with the game options asking for the level's automatic start, and the
// level: a description every field of which takes its initialiser.
void StageBundle(const fs::path& bundle)
{
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    std::string options = ReadText(shipped / "CommonData/Scripts/GameOptions.txt");
    const size_t last = options.rfind('}');
    ASSERT_NE(last, std::string::npos);
    options.insert(last, std::string("    AutoExec = true;\n    Level = \"") + kLevelPath + "\";\n");
    Write(bundle / "CommonData/Scripts/GameOptions.txt", options);
    Write(bundle / "CommonData/Missions/StopProbe/Level.txt", "g_Ms = MatchSpec { }\n");
    LinkEntries(shipped / "CommonData/Scripts", bundle / "CommonData/Scripts");
    LinkEntries(shipped / "CommonData", bundle / "CommonData");
    LinkEntries(shipped, bundle);
}

// Runs first in every display frame: once the game flow holds a match logic, it notes where the
// match stands and stops the run loop, which ends after this frame. The clocks step a sixtieth of
// a second a frame: on the machine's clocks a slow frame let the game catch up many ticks at once,
// and the match, its world stepped every frame, ran to its end before the probe first saw it.
class StopProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        ++SteppedClockKit::DisplayFrames();
        GameFlow* flow = GameFlow::GetInstance();
        BaseFlowLogic* logic = flow != nullptr ? flow->GetMatchLogic() : nullptr;
        if (stopFrame != 0 || logic == nullptr)
            return;
        stopFrame = frames;
        flowStep = flow->GetStep().name;
        matchState = logic->GetState();
        if (const auto* match = dynamic_cast<BaseMatchLogic*>(logic))
            matchStep = int32_t(match->GetStep());
        if (const GameState* state = GameState::Get())
            requestedInMatch = state->IsRequested(kGameState_InMatch);
        XString resolved;
        IXStorage* storage = GetDefaultStorage();
        dlcMounted = storage != nullptr && SUCCEEDED(storage->ResolvePath("dlc:", &resolved, nullptr));
        packs = ResourceGroups::GetPacks().size();
        host::DisplayLink::Main().Stop();
    }

    uint32_t frames = 0;
    uint32_t stopFrame = 0;
    std::string flowStep;
    int32_t matchState = -1;
    int32_t matchStep = -1;
    bool requestedInMatch = false;
    bool dlcMounted = true;
    size_t packs = 99;
};

struct StopRun : ProgramRunKit::StagedRun
{
    StopProbe probe;
};

// The process's first run, or its second, made after the first on the same staged bundle: the
// first run's game, left in the middle of its match, is taken down when the second starts (as the
// exit would take it down), and the second plays the level's match again. Each is kept to the
// process's end.
StopRun& RunNumber(int number)
{
    static TempDir bundle;
    static StopRun* runs[2] = {};
    if (runs[0] == nullptr)
        StageBundle(bundle.Path());
    for (int i = 0; i <= number; ++i)
        if (runs[i] == nullptr)
        {
            runs[i] = new StopRun;
            SteppedClockKit::RunOnBundle(bundle.Path(), &runs[i]->probe, kFrameLimit, runs[i]);
        }
    return *runs[number];
}

class AppMidMatchStopTest : public ::testing::TestWithParam<int>
{
};
} // namespace

// The level is played at once; the run stops while the match sets itself up, its logic made and
// not yet ready, and the program returns 0.
TEST_P(AppMidMatchStopTest, ARunStoppedWhileTheAutoExecutedMatchSetsUpEndsCleanly)
{
    const StopRun& run = RunNumber(GetParam());
    EXPECT_EQ(run.result, 0) << run.nslog;
    const StopProbe& probe = run.probe;
    ASSERT_NE(probe.stopFrame, 0u) << "the level's match never started\n" << run.log;
    EXPECT_LT(probe.stopFrame, uint32_t(kFrameLimit)) << "stopped by the probe, not the frame count";
    EXPECT_EQ(probe.frames, probe.stopFrame) << "the run loop ended with the probe's frame";
    EXPECT_TRUE(probe.requestedInMatch);
    EXPECT_EQ(probe.flowStep, "WaitMatchReady");
    // Made and given its ender, a step or two before its first round starts.
    EXPECT_EQ(probe.matchState, int32_t(kFlowState_EnderSet));
    EXPECT_GE(probe.matchStep, 0);
    EXPECT_LE(probe.matchStep, 2);
    EXPECT_EQ(run.log.find("it is not played"), std::string::npos) << run.log;
}

// The automatic start asks the platform for its installed packs before its level; the built-in
// platform reports none at once, so nothing is mounted, nothing is reported amiss and the run
// goes from its title on into the level's match.
TEST_P(AppMidMatchStopTest, TheAutomaticStartAsksForThePacksAndMountsNoneWhenThePlatformReportsNone)
{
    const StopRun& run = RunNumber(GetParam());
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.stopFrame, 0u) << run.log;
    const std::vector<std::string> lines = ProgramRunKit::Lines(run.log);
    const auto has = [&lines](const std::string& text)
    { return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }) != lines.end(); };
    EXPECT_TRUE(has("game flow: step Title")) << run.log;
    EXPECT_TRUE(has("content packs: the platform reports 0 installed packs")) << run.log;
    EXPECT_FALSE(has("did not answer the list")) << run.log;
    for (const std::string& line : lines)
    {
        EXPECT_EQ(line.find("content catalogue:"), std::string::npos) << line;
        EXPECT_EQ(line.find("sound: the event file"), std::string::npos) << line;
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
    }
    EXPECT_FALSE(run.probe.dlcMounted);
    EXPECT_EQ(run.probe.packs, 0u);
    EXPECT_TRUE(run.probe.requestedInMatch);
}

INSTANTIATE_TEST_SUITE_P(Runs, AppMidMatchStopTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::string(info.param == 0 ? "First" : "Second"); });
