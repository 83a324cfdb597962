// A course whose world fails to load, as the player meets it: start pressed on the title, the
// master menu's missions entry, a tap on the training list's second row and the briefing's Play.
// Every mission's world ships, so the run plays on a bundle staged with the shipped one's files
// but for that course's world, which is left out. The loading screen cannot load it; it shows
// its failure and the player is back at the master menu, the game still in the front end and no
// match under way. The frame the program presents at the menu is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/GameVars.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 9000;
// The training list's second row, whose world the staged bundle lacks.
constexpr const char* kMissingWorld = "Training02";
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// Frames a screen may stand before the run stops waiting for the next.
constexpr uint32_t kGiveUp = 40 * 60;

// What the run read.
struct Attempt
{
    std::vector<std::string> screens;
    std::string missionName;
    // Back at the menu after the loading screen, once it had settled.
    bool menuReached = false, matchInProgress = true, shot = false;
    int32_t gameState = -1;
    uint32_t loadingFrames = 0;
};

class MissionFailProbe : public ItemTapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        Note(name);
        if (name == "LoadingMission")
        {
            ++attempt.loadingFrames;
            // The world the screen was asked for: the mission's own name.
            const char* level = nullptr;
            if (SUCCEEDED(GameVars::AsText("?AutoLoadLevel", &level)) && level != nullptr)
                attempt.missionName = level;
        }
        if (step != kDone && shownFor >= kGiveUp)
            step = kDone;
        switch (step)
        {
        case kTitle:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Missions");
                step = kList;
            }
            break;
        case kList:
            if (name == "MissionList" && shownFor >= kSettle)
            {
                PickTraining(flow, 1);
                step = kBriefing;
            }
            break;
        case kBriefing:
            if (name == "MissionBriefing" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Play");
                step = kLoading;
            }
            break;
        case kLoading:
            if (name == "LoadingMission")
                step = kMenu;
            break;
        case kMenu:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                ReadMenu();
                hands.Grab();
                attempt.shot = true;
                step = kDone;
            }
            break;
        case kDone:
            if (!hands.IsGrabbing())
                host::DisplayLink::Main().Stop();
            break;
        }
    }

    Attempt attempt;

private:
    enum Step
    {
        kTitle,
        kList,
        kBriefing,
        kLoading,
        kMenu,
        kDone
    };

    void PickTraining(const cIP2_RFlowSystem* flow, int32_t row) { PickRow(flow, "LT_Training", row); }

    void ReadMenu()
    {
        attempt.menuReached = true;
        const GameFlow* flow = GameFlow::GetInstance();
        attempt.matchInProgress = flow != nullptr && flow->IsMatchInProgress();
        if (const GameState* state = GameState::Get())
            attempt.gameState = state->GetCurrent();
    }

    void Note(const std::string& name) { NoteScreen(attempt.screens, name); }

    Step step = kTitle;
};

struct MissionFailRun : ProgramRunKit::StagedRun
{
    MissionFailProbe probe;
    std::vector<std::string> uiLog;
};

// The shipped bundle linked entry by entry, its worlds' folder made of the shipped worlds but
// the missing one.
std::string StageBundleWithoutTheWorld()
{
    using namespace StagingKit;
    namespace fs = std::filesystem;
    static const TempDir folder;
    const fs::path bundle = folder.Path();
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path worlds = bundle / "uidata" / "worlds";
    fs::create_directories(worlds);
    const std::string missing = std::string(kMissingWorld) + ".wld";
    if (!fs::exists(shipped / "uidata" / "worlds" / missing))
        ADD_FAILURE() << "the shipped bundle has no " << missing << " to leave out";
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "uidata" / "worlds"))
        if (entry.path().filename() != missing)
            fs::create_symlink(fs::canonical(entry.path()), worlds / entry.path().filename());
    LinkEntries(shipped / "uidata", bundle / "uidata");
    LinkEntries(shipped, bundle);
    return bundle.string();
}

MissionFailRun& RunOnce()
{
    const LocalLobbyKit::SmallerPhoneScreen screen;
    return SteppedClockKit::RunOnceOnBundleLogged<MissionFailRun>(StageBundleWithoutTheWorld, kFrameLimit);
}

std::string Describe(const MissionFailProbe& probe)
{
    return "screens " + testing::PrintToString(probe.attempt.screens) + "\ntapped " +
           testing::PrintToString(probe.tapped);
}
} // namespace

// The second course's loading screen, its world missing, comes and goes, and the master menu follows it: the game is
// still in the front end, no match runs and the HUD never showed.
TEST(AppMissionFailTest, ACourseWithoutItsWorldLeavesItsLoadingScreenForTheMasterMenu)
{
    const MissionFailRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const MissionFailProbe& probe = run.probe;
    const Attempt& a = probe.attempt;
    const auto& s = a.screens;
    const auto loading = std::find(s.begin(), s.end(), "LoadingMission");
    ASSERT_NE(loading, s.end()) << Describe(probe) << "\n" << run.log;
    EXPECT_EQ(a.missionName, kMissingWorld);
    EXPECT_EQ(std::find(s.begin(), s.end(), "HUD"), s.end()) << Describe(probe);
    ASSERT_NE(std::find(loading, s.end(), "MasterMenu"), s.end()) << "the loading screen stalled\n" << Describe(probe);
    ASSERT_TRUE(a.menuReached) << Describe(probe);
    EXPECT_FALSE(a.matchInProgress);
    EXPECT_EQ(a.gameState, kGameState_FrontEnd);
    ASSERT_TRUE(a.shot);
    ASSERT_FALSE(probe.hands.frames.empty());
    const ScreenFrameKit::Frame& menu = probe.hands.frames.back();
    ASSERT_FALSE(menu.pixels.empty());
    EXPECT_GT(ScreenFrameKit::LitShare(menu), 0.01f) << "the master menu draws next to nothing";
}
