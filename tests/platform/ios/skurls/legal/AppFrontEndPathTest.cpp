// The program's own way from the legal screen into the front end, on the shipped bundle as the
// shell runs it: the legal screen fades out once the level generator is idle and gives way to the
// fade scene, whose screen waits for the scene files' preload and then fades its cover away into
// the title. Nothing on the way logs a warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/Screens/FadeScene.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr int kFrameLimit = 900;

// The screens the flow shows, each once as it comes, with the frame it came at.
class PathProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_RFlowBase* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        if (shown == nullptr)
            return;
        if (screens.empty() || screens.back() != shown->GetName())
        {
            screens.push_back(shown->GetName());
            at.push_back(frames);
            generatorState.push_back(WS_RandomGenerator::GetInstance()->GetState());
        }
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        const cIP2_2DP* cover = scene != nullptr && shown->GetName() == "Fade" ? scene->GetItemByName(kFadeSceneItem) : nullptr;
        const cIP2_2DEventSys* events = cover != nullptr ? cover->GetEventSystem() : nullptr;
        const cIP2_2DEvent* fade = events != nullptr ? events->GetEvent(kFadeSceneEvent) : nullptr;
        if (fade != nullptr && fade->m_active && fadeSeenAt == 0)
            fadeSeenAt = frames;
        const cIP2_2DP* prompt =
            scene != nullptr && shown->GetName() == "FrontEnd" ? scene->GetItemByName(kTitlePromptItem) : nullptr;
        if (prompt != nullptr)
        {
            promptFound = true;
            promptShownLast = prompt->IsActive();
        }
    }

    uint32_t frames = 0, fadeSeenAt = 0;
    bool promptFound = false, promptShownLast = false;
    std::vector<std::string> screens;
    std::vector<uint32_t> at;
    std::vector<uint8_t> generatorState;
};

struct PathRun : ProgramRunKit::StagedRun
{
    PathProbe probe;
    std::vector<std::string> uiLog;
};

PathRun& PathRunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<PathRun>(kFrameLimit);
}
} // namespace

TEST(AppFrontEndPathTest, TheLegalScreenGivesWayToTheFadeSceneAndTheFadeSceneToTheTitle)
{
    PathRun& run = PathRunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<std::string> expected = {"Legal", "Fade", "FrontEnd"};
    ASSERT_EQ(run.probe.screens, expected);
    // The legal screen waited for the generator to be idle before it faded out.
    const uint8_t generator = run.probe.generatorState[1];
    EXPECT_TRUE(generator == WS_RandomGenerator::kState_Idle || generator == WS_RandomGenerator::kState_Created)
        << int(generator);
    // The fade scene's screen started its fade: the title comes after it.
    ASSERT_NE(run.probe.fadeSeenAt, 0u);
    EXPECT_GT(run.probe.fadeSeenAt, run.probe.at[1]);
    EXPECT_GT(run.probe.at[2], run.probe.fadeSeenAt);
}

// The run ends on the title with its prompt to press on show.
TEST(AppFrontEndPathTest, TheTitleEndsTheRunWithItsPromptShown)
{
    PathRun& run = PathRunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(run.probe.screens.empty());
    EXPECT_EQ(run.probe.screens.back(), "FrontEnd");
    EXPECT_TRUE(run.probe.promptFound);
    EXPECT_TRUE(run.probe.promptShownLast);
}

TEST(AppFrontEndPathTest, NothingOnTheWayLogsAWarning)
{
    PathRun& run = PathRunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : run.uiLog)
    {
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
}
