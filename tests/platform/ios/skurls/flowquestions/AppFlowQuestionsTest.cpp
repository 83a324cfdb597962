// The program's own flow questions, read from the callback registry the program's UI start
// filled, asked frame after frame as the flow asks a question it waits on: the boot question holds
// until the game flow's booted step has run and then lets the flow on; the UI-mode question
// follows the mode the probe staged in the game variables ("network", link 4).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Skurls/App/GameVars.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr int kFrameLimit = 900;
constexpr uint32_t kQuestionType = 11001;
constexpr uint32_t kAskAgain = 31299;

class QuestionProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        const int frame = static_cast<int>(++SteppedClockKit::DisplayFrames());
        if (done)
            return;
        // The mode is staged as soon as the variables exist, long before the boot ends.
        const char* mode = nullptr;
        if (GameVars::Get() != nullptr && FAILED(GameVars::AsText("?UIMode", &mode)))
            GameVars::SetText("UIMode", "network");
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        if (ui == nullptr || !ui->IsInitialised())
            return;
        const uint32_t booted = Ask(*ui, 8);
        if (booted == kAskAgain)
        {
            ++waited;
            bool flag = false;
            waitedAfterBoot = waitedAfterBoot || (SUCCEEDED(GameVars::ToBool("?GameBooted", &flag)) && flag);
            return;
        }
        bootAnswer = booted;
        modeAnswer = Ask(*ui, 3);
        passedAt = frame;
        done = true;
        host::DisplayLink::Main().Stop();
    }

    bool done = false;
    int waited = 0;
    bool waitedAfterBoot = false;
    int passedAt = -1;
    uint32_t bootAnswer = 0, modeAnswer = 0;

private:
    // The question the program registered under its local index, asked as the flow asks it.
    uint32_t Ask(cIP2_2DSystem& ui, uint32_t local)
    {
        const cIP2_CallbackRecord* record = ui.GetCallbackRegistry().Find(kQuestionType << 16 | local);
        const auto function = record != nullptr ? reinterpret_cast<cIP2_QuestionFunc>(record->GetCallback()) : nullptr;
        int32_t scratch = 0;
        return function != nullptr ? function(&scratch, &m_question) : 0xDEADu;
    }
    cIP2_RFlowQuestion m_question;
};

struct QuestionRun : ProgramRunKit::StagedRun
{
    QuestionProbe probe;
};
} // namespace

TEST(AppFlowQuestionsTest, TheBootQuestionWaitsForTheBootedStepAndTheModeFollowsTheStagedVariable)
{
    QuestionRun& run = SteppedClockKit::RunOnceOnShippedBundle<QuestionRun>(kFrameLimit);
    ASSERT_EQ(run.result, 0) << run.nslog;
    const QuestionProbe& probe = run.probe;
    ASSERT_TRUE(probe.done) << "the boot question never let the flow on";
    EXPECT_GT(probe.waited, 0) << "the UI started after the boot: nothing was waited for";
    EXPECT_FALSE(probe.waitedAfterBoot) << "the question held the flow after the game had booted";
    EXPECT_EQ(probe.bootAnswer, 1u);
    EXPECT_EQ(probe.modeAnswer, 4u);
}
