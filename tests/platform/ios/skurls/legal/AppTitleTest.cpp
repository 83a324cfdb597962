// The title as the player meets it, on the shipped bundle as the shell runs it: its prompt is on
// the screen the program presents, nobody is signed in while nobody presses, and start pressed on
// a host controller signs that controller's player in and takes the front end to its master menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/TitleScenes.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr int kFrameLimit = 1500;
// Frames the title has waited for a press before its frame is read back.
constexpr uint32_t kReadAfter = 20;
// Frames the run goes on once the master menu shows.
constexpr uint32_t kMenuFrames = 20;

// The prompt's box in the scene's centred units (y up), as the title scene places it.
struct Box
{
    float x, y, w, h;
};

// Nobody presses; start is pressed once; start is pressed and then pressed again while the
// title fades out to the master menu; or "A" is held from the launch and let go on the title.
enum class Hands
{
    kNone,
    kPress,
    kPressAgainInTheFade,
    kHeldFromLaunch,
};

class TitleProbe : public host::FrameSource
{
public:
    explicit TitleProbe(Hands hands)
        : pressStart(hands == Hands::kPress || hands == Hands::kPressAgainInTheFade),
          pressInFade(hands == Hands::kPressAgainInTheFade), heldFromLaunch(hands == Hands::kHeldFromLaunch),
          press(TitlePressKit::By::kPad)
    {
    }

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (grabbing)
        {
            grabbing = false;
            frame.Take();
        }
        if (pressStart)
            press.Frame();
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_RFlowBase* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        if (shown == nullptr)
            return;
        if (screens.empty() || screens.back() != shown->GetName())
            screens.push_back(shown->GetName());
        titleStateSeen = std::max(titleStateSeen, GetTitleState());
        trace += std::to_string(frames) + ":" + shown->GetName() + " s" + std::to_string(GetTitleState()) +
                 (IsTitleWaitingForPress() ? " w" : "") + " p" + std::to_string(press.Presses()) + "\n";
        signedIn = UserMan::IsUserActive(UserMan::GetPrimaryUser());
        PressInTheFade(shown->GetName() == "FrontEnd");
        LetGoOfTheHeldPress();
        activeUsers = 0;
        for (uint32_t user = 0; user < 12; ++user)
            activeUsers += UserMan::IsUserActive(user) ? 1u : 0u;
        if (signedIn && primaryAtSignIn == UserMan::kNoUser)
            primaryAtSignIn = UserMan::GetPrimaryUser();
        primaryLast = UserMan::GetPrimaryUser();
        if (signedIn && primaryPad < 0)
            primaryPad = UserMan::GetUserPadIndex(UserMan::GetPrimaryUser());
        if (shown->GetName() == "MasterMenu" && ++menuFrames == kMenuFrames)
            host::DisplayLink::Main().Stop();
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        const cIP2_2DP* item = scene != nullptr && shown->GetName() == "FrontEnd" ? scene->GetItemByName(kTitlePromptItem) : nullptr;
        if (item == nullptr || pressStart || !IsTitleWaitingForPress() || !item->IsActive())
            return;
        if (++waitingFrames == kReadAfter)
        {
            const cIP2_Rect rect = item->GetRect();
            prompt = {rect.x, rect.y, rect.w, rect.h};
            frame.Arm();
            grabbing = true;
        }
    }

    // Once the title has started its fade-out, "A" goes down on the same controller for a few
    // frames and comes up while the title still shows.
    void PressInTheFade(bool onTitle)
    {
        if (!pressInFade || !press.SignedIn() || press.Pad() == nullptr)
            return;
        if (fadePressAt == 0 && onTitle && GetTitleState() == kTitleDone)
        {
            fadePressAt = frames;
            press.Pad()->extendedGamepad()->buttonA()->setValue(1.0f);
        }
        else if (fadePressAt != 0 && frames == fadePressAt + TitlePressKit::kHoldFrames)
        {
            press.Pad()->extendedGamepad()->buttonA()->setValue(0.0f);
            releasedOnTitle = onTitle;
        }
    }

    // "A", held since the launch, let go once the title has waited a while; the run ends a
    // second after.
    void LetGoOfTheHeldPress()
    {
        if (!heldFromLaunch || press.Pad() == nullptr)
            return;
        if (letGoAt == 0 && IsTitleWaitingForPress() && ++heldWaitingFrames == kReadAfter)
        {
            letGoAt = frames;
            press.Pad()->extendedGamepad()->buttonA()->setValue(0.0f);
        }
        else if (letGoAt != 0 && frames == letGoAt + 60)
        {
            host::DisplayLink::Main().Stop();
        }
    }

    // White glyph pixels in a box of the prompt's size centred at (x, y).
    uint32_t LitIn(float x, float y) const
    {
        uint32_t lit = 0;
        for (float dy = -prompt.h / 2.0f; dy <= prompt.h / 2.0f; dy += 2.0f)
            for (float dx = -prompt.w / 2.0f; dx <= prompt.w / 2.0f; dx += 2.0f)
            {
                const uint8_t* p = frame.At(x + dx, y + dy);
                lit += p != nullptr && p[0] >= 160 && p[1] >= 160 && p[2] >= 160 ? 1u : 0u;
            }
        return lit;
    }

    uint32_t LitAnywhere() const
    {
        uint32_t lit = 0;
        for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4)
            lit += frame.pixels[i] >= 160 && frame.pixels[i + 1] >= 160 && frame.pixels[i + 2] >= 160 ? 1u : 0u;
        return lit;
    }

    const bool pressStart, pressInFade, heldFromLaunch;
    uint32_t heldWaitingFrames = 0, letGoAt = 0;
    TitlePressKit::StartPress press;
    uint32_t fadePressAt = 0, activeUsers = 0;
    uint32_t primaryAtSignIn = UserMan::kNoUser, primaryLast = UserMan::kNoUser;
    bool releasedOnTitle = false;
    uint32_t frames = 0, waitingFrames = 0, menuFrames = 0;
    int32_t titleStateSeen = -1;
    int32_t primaryPad = -1;
    bool signedIn = false, grabbing = false;
    Box prompt{};
    ScreenFrameKit::Frame frame;
    std::vector<std::string> screens;
    std::string trace;
};

struct TitleRun : ProgramRunKit::StagedRun
{
    explicit TitleRun(Hands hands) : probe(hands) {}
    TitleProbe probe;
    std::vector<std::string> uiLog;
};

// The run with nobody pressing, the run with start pressed on a host controller connected at
// launch, or that run with a second press in the title's fade-out; each made once and kept to
// the process's end.
TitleRun& RunOnce(Hands hands)
{
    static TitleRun* runs[4] = {};
    TitleRun*& run = runs[static_cast<int>(hands)];
    if (run == nullptr)
    {
        run = new TitleRun(hands);
        UiLogCapture log;
        host::GCController::DisconnectAll();
        std::shared_ptr<host::GCController> pad = host::GCController::Make("Player", false, false, true);
        host::GCController::Connect(pad);
        run->probe.press.UsePad(pad);
        if (hands == Hands::kHeldFromLaunch)
            pad->extendedGamepad()->buttonA()->setValue(1.0f);
        SteppedClockKit::DisplayFrames() = 0;
        SteppedClockKit::RunOnShippedBundle(&run->probe, kFrameLimit, run);
        run->probe.press.Release();
        run->uiLog = log.Lines();
        host::GCController::DisconnectAll();
    }
    return *run;
}
} // namespace

TEST(AppTitleTest, TheTitlesPromptIsOnTheScreenItPresents)
{
    const TitleRun& run = RunOnce(Hands::kNone);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(run.probe.frame.pixels.empty()) << "no frame of the waiting title was read back";
    const Box& box = run.probe.prompt;
    const uint32_t inBox = run.probe.LitIn(box.x, box.y);
    EXPECT_GT(inBox, 40u) << "the prompt's glyphs at (" << box.x << ", " << box.y << ") in " << run.probe.frame.width
                          << " x " << run.probe.frame.height << " pixels, lit anywhere " << run.probe.LitAnywhere();
    // The same box a little higher holds none of them: the lit pixels are the prompt's.
    EXPECT_LT(run.probe.LitIn(box.x, box.y + 2.0f * box.h), inBox / 4);
}

TEST(AppTitleTest, NobodyPressingLeavesTheRunOnTheTitleWithNobodySignedIn)
{
    const TitleRun& run = RunOnce(Hands::kNone);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(run.probe.screens.empty());
    EXPECT_EQ(run.probe.screens.back(), "FrontEnd");
    EXPECT_EQ(run.probe.titleStateSeen, 0);
    EXPECT_FALSE(run.probe.signedIn);
}

TEST(AppTitleTest, StartPressedOnAHostControllerSignsItsPlayerInAndOpensTheMasterMenu)
{
    const TitleRun& run = RunOnce(Hands::kPress);
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<std::string> expected = {"Legal", "Fade", "FrontEnd", "MasterMenu"};
    EXPECT_EQ(run.probe.screens, expected) << run.log;
    EXPECT_EQ(run.probe.press.Presses(), 1u) << "first at " << run.probe.press.firstPressAt << ", signed in at "
                                             << run.probe.press.signedInAt << "\n" << run.probe.trace;
    EXPECT_EQ(run.probe.titleStateSeen, kTitleDone);
    EXPECT_TRUE(run.probe.signedIn);
    EXPECT_EQ(run.probe.primaryPad, 2) << "the pad the controller feeds";
    EXPECT_EQ(run.probe.menuFrames, kMenuFrames);
}

// Neither the wait on the title nor the sign-in and the master menu it opens logs a warning or
// an error.
TEST(AppTitleTest, NeitherTheWaitNorTheSignInLogsAWarningOrAnError)
{
    for (Hands hands : {Hands::kNone, Hands::kPress})
    {
        const TitleRun& run = RunOnce(hands);
        SCOPED_TRACE(hands == Hands::kNone ? "nobody pressing" : "start pressed");
        ASSERT_EQ(run.result, 0) << run.nslog;
        for (const std::string& line : run.uiLog)
        {
            EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line))
                << line;
            EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
        }
        for (const std::string& line : ProgramRunKit::Lines(run.log))
            EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
    }
}

// Start pressed again while the title fades out signs nobody else in and is not taken by the
// master menu that follows: the run stays on that menu with the one player.
TEST(AppTitleTest, APressInTheTitlesFadeOutSignsNobodyElseInAndTheMenuStays)
{
    const TitleRun& run = RunOnce(Hands::kPressAgainInTheFade);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.fadePressAt, 0u) << run.probe.trace;
    EXPECT_TRUE(run.probe.releasedOnTitle) << "the press ended before the menu showed\n" << run.probe.trace;
    const std::vector<std::string> expected = {"Legal", "Fade", "FrontEnd", "MasterMenu"};
    EXPECT_EQ(run.probe.screens, expected) << run.probe.trace;
    EXPECT_EQ(run.probe.menuFrames, kMenuFrames);
    EXPECT_EQ(run.probe.press.Presses(), 1u);
    EXPECT_EQ(run.probe.activeUsers, 1u);
    EXPECT_EQ(run.probe.primaryLast, run.probe.primaryAtSignIn);
    EXPECT_EQ(run.probe.primaryPad, 2);
}

// "A" held down from the launch is no press when it is let go on the title: the player must
// press it again, so the run stays on the title with nobody signed in.
TEST(AppTitleTest, AStartHeldFromTheLaunchAndLetGoOnTheTitleSignsNobodyIn)
{
    const TitleRun& run = RunOnce(Hands::kHeldFromLaunch);
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.letGoAt, 0u) << "the title never waited for a press\n" << run.probe.trace;
    ASSERT_FALSE(run.probe.screens.empty());
    EXPECT_EQ(run.probe.screens.back(), "FrontEnd");
    EXPECT_EQ(run.probe.titleStateSeen, 0);
    EXPECT_FALSE(run.probe.signedIn);
}
