// The button flow's menu and dialog as the player meets them, on the bundle the button-flow runs
// stage, run as the shell runs it on the stepped clocks. The menu's test activator answers 1 (its
// state: shown), 0 (hidden), the not-written answer (shown), then 1 and 0 in turn at every call
// for some frames and 1 again; the frames read back from the screen show its panel or not. Then
// a dialog request is made as a screen's code makes one: the flow's exception shows the dialog's
// scene, whose callback hears 1; a host finger goes down on the dialog's button and a host pad's
// accept is held and let go: the callback hears 2, answers 1 (closing the request) and hears 5
// twice, and the frame shows the button's scene again. The request is made a second time: the
// dialog shows and closes again. A second run's callback deletes the dialog when it hears 2.
// The first run follows a run that only waits for the pointer's first report (which leaves the
// pointer at the screen's centre), the second follows the first (which leaves it at the dialog's
// button): the two start as any run of the process does, whatever ran before.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/widgets/ButtonFlowBundle.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_2DMenu.h"

namespace
{
using namespace ButtonFlowBundle;

constexpr int kDialogFrameLimit = 1200;
// How long a probe waits for what a step asks before it goes on without it.
constexpr uint32_t kPatience = 180;

// What the test's callbacks answer and heard; a run starts them afresh.
struct Heard
{
    uint32_t activatorAnswer = 1;
    bool toggling = false;
    uint32_t activatorCalls = 0, callsWhileLoading = 0, callsWithoutMenu = 0;
    bool deleteDialogOnAction = false;
    std::vector<uint32_t> dialog;
};
Heard g_heard;

cIP2_RFlowSystem* FlowSystem()
{
    return cIP2_RFlowSystem::GetInstance();
}

uint32_t TestActivator(uint32_t* context, cIP2_2DP* menu)
{
    (void)context;
    ++g_heard.activatorCalls;
    if (FlowSystem() != nullptr && FlowSystem()->IsLoadingScreenShown())
        ++g_heard.callsWhileLoading;
    if (menu == nullptr || menu->GetFullID() != kMenuID)
        ++g_heard.callsWithoutMenu;
    if (g_heard.toggling)
        g_heard.activatorAnswer = g_heard.activatorAnswer == 1 ? 0 : 1;
    return g_heard.activatorAnswer;
}

// The dialog's callback as a dialog screen's: the first button closes the request.
uint32_t TestDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    (void)item;
    g_heard.dialog.push_back(message);
    if (message != cIP2_2DDialog::MessageOf(1))
        return 0;
    if (FlowSystem() != nullptr)
        FlowSystem()->CloseDialog(kFirstDialogRequest);
    if (g_heard.deleteDialogOnAction && dialog != nullptr && dialog->GetScene() != nullptr)
        dialog->GetScene()->DeleteItem(dialog->GetFullID());
    return cIP2_2DDialog::kAnswer_Close;
}

// The first dialog request's watcher, as the game's: raised while the request is in use.
uint32_t TestException(void*, cIP2_RFlowBase*)
{
    const cIP2_DialogRequest* request =
        FlowSystem() != nullptr ? FlowSystem()->GetDialogRequest(kFirstDialogRequest) : nullptr;
    return request != nullptr && request->inUse != 0 ? 1u : 0u;
}

// The functions at the table's indices the database's records name, as a screen's registration
// ends; once the UI has started.
bool RegisterTestCallbacks()
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    cIP2_CallbackInterface& callbacks = ui->GetCallbacks();
    if (!callbacks.IsInitialised())
        return false;
    callbacks.RegisterCallback(kActivatorGlobal, reinterpret_cast<cIP2_CallbackFunc>(&TestActivator));
    callbacks.RegisterCallback(kDialogGlobal, reinterpret_cast<cIP2_CallbackFunc>(&TestDialog));
    callbacks.RegisterCallback(kExceptionGlobal, reinterpret_cast<cIP2_CallbackFunc>(&TestException));
    return true;
}

// What the menu looked like at one of the activator's answers.
struct MenuLook
{
    Frame frame;
    bool active = false, panelShown = false;
};

// One showing of the dialog: what the callback had heard once it showed and once it closed,
// and the frames then.
struct DialogRound
{
    bool shown = false, closed = false;
    std::vector<uint32_t> heardShown, heardClosed;
    Frame shownFrame, closedFrame;
    int32_t buttonState = -1;
    // The button's scene on screen again, its menu and the panel in it as they were then.
    bool backOnButtons = false, menuActive = false, panelShown = false;
};

class DialogProbe : public host::FrameSource
{
public:
    enum Step
    {
        kWaitButton,
        kMenuAnswer,
        kRequest,
        kWaitDialog,
        kTouch,
        kAccept,
        kRelease,
        kLift,
        kWaitClosed,
        kFinish,
        kDone,
    };
    static constexpr int kMenuLooks = 4;
    static constexpr int kRounds = 2;

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (taker.TakeIfAsked())
            return;
        cIP2_RFlowSystem* flow = FlowSystem();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        ViewController* controller = ViewController::GetPublished();
        if (!registered)
            registered = RegisterTestCallbacks();
        switch (step)
        {
        case kWaitButton:
            if (scene == nullptr || scene->GetItemByXID(kButtonID) == nullptr || controller == nullptr)
                return;
            if (shownAt == 0)
            {
                shownAt = frames;
                pad = host::GCController::Make("DialogPad", false, false, true);
                host::GCController::Connect(pad);
            }
            if (frames >= shownAt + kSettleFrames)
                Next(kMenuAnswer);
            return;
        case kMenuAnswer:
            MenuStep(scene);
            return;
        case kRequest:
            heardBefore = g_heard.dialog;
            requestID = flow->RequestDialog(0, "Title", "Message", "OK", "", "", 0, 0);
            Next(kWaitDialog);
            return;
        case kWaitDialog:
        {
            cIP2_2DScene* system = flow->GetCurrentSystemScene2D();
            const cIP2_2DP* dialog = system != nullptr ? system->GetItemByXID(kDialogID) : nullptr;
            if (dialog == nullptr || !dialog->IsShown())
            {
                GiveUpAfterPatience();
                return;
            }
            if (shownAtFrame == 0)
                shownAtFrame = frames;
            if (frames < shownAtFrame + 10)
                return;
            shownAtFrame = 0;
            DialogRound& r = rounds[round];
            r.shown = true;
            r.heardShown = g_heard.dialog;
            taker.Capture(&r.shownFrame);
            Next(kTouch);
            return;
        }
        case kTouch:
            finger = std::make_unique<host::UITouch>(controller->view(),
                                                     ViewPoint(controller, 0.0f, kDialogButtonY));
            controller->touchesBegan({finger.get()}, nullptr);
            Next(kAccept);
            return;
        case kAccept:
            if (frames >= stepAt + 5)
            {
                pad->extendedGamepad()->buttonA()->setValue(1.0f);
                Next(kRelease);
            }
            return;
        case kRelease:
            if (frames >= stepAt + 5)
            {
                if (cIP2_2DScene* system = flow->GetCurrentSystemScene2D())
                    if (auto* button = dynamic_cast<cIP2_2DButton*>(system->GetItemByXID(kDialogButtonID)))
                        rounds[round].buttonState = button->GetState();
                pad->extendedGamepad()->buttonA()->setValue(0.0f);
                Next(kLift);
            }
            return;
        case kLift:
            if (frames >= stepAt + 3)
            {
                controller->touchesEnded({finger.get()}, nullptr);
                finger.reset();
                Next(kWaitClosed);
            }
            return;
        case kWaitClosed:
        {
            cIP2_2DScene* system = flow->GetCurrentSystemScene2D();
            const cIP2_2DP* dialog = system != nullptr ? system->GetItemByXID(kDialogID) : nullptr;
            const cIP2_DialogRequest* request = flow->GetDialogRequest(kFirstDialogRequest);
            if ((dialog != nullptr && dialog->IsShown()) || (request != nullptr && request->inUse != 0) ||
                frames < stepAt + 10)
            {
                GiveUpAfterPatience();
                return;
            }
            DialogRound& r = rounds[round];
            r.closed = true;
            const cIP2_2DP* menu = scene != nullptr ? scene->GetItemByXID(kMenuID) : nullptr;
            const cIP2_2DP* panel = scene != nullptr ? scene->GetItemByXID(kMenuPanelID) : nullptr;
            r.backOnButtons = scene != nullptr && scene->GetItemByXID(kButtonID) != nullptr;
            r.menuActive = menu != nullptr && menu->IsActive();
            r.panelShown = panel != nullptr && panel->IsShown();
            r.heardClosed = g_heard.dialog;
            taker.Capture(&r.closedFrame);
            g_heard.dialog.clear();
            Next(++round < kRounds ? kRequest : kFinish);
            return;
        }
        case kFinish:
            // After the last frame was read back.
            step = kDone;
            Quit();
            return;
        case kDone:
            return;
        }
    }

    uint32_t frames = 0, shownAt = 0, stepAt = 0, requestID = 0;
    Step step = kWaitButton;
    bool gaveUp = false;
    MenuLook looks[kMenuLooks];
    DialogRound rounds[kRounds];
    std::vector<uint32_t> heardBefore;

private:
    void Next(Step next)
    {
        step = next;
        stepAt = frames;
    }
    void GiveUpAfterPatience()
    {
        if (frames < stepAt + kPatience)
            return;
        gaveUp = true;
        step = kDone;
        Quit();
    }
    void Quit()
    {
        host::GCController::Disconnect(pad.get());
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
    }
    // Each answer held some frames, then the menu and the screen read: 1, 0, not written, and
    // after ten frames of answers in turn, 1.
    void MenuStep(cIP2_2DScene* scene)
    {
        static constexpr uint32_t kAnswers[kMenuLooks] = {1, 0, kIP2_NotImplemented, 1};
        if (!answerGiven)
        {
            answerGiven = true;
            g_heard.activatorAnswer = kAnswers[look];
            g_heard.toggling = look == kMenuLooks - 1;
            stepAt = frames;
            return;
        }
        if (g_heard.toggling)
        {
            if (frames >= stepAt + 10)
            {
                g_heard.toggling = false;
                g_heard.activatorAnswer = kAnswers[look];
                stepAt = frames;
            }
            return;
        }
        if (frames < stepAt + 6)
            return;
        const cIP2_2DP* menu = scene != nullptr ? scene->GetItemByXID(kMenuID) : nullptr;
        const cIP2_2DP* panel = scene != nullptr ? scene->GetItemByXID(kMenuPanelID) : nullptr;
        looks[look].active = menu != nullptr && menu->IsActive();
        looks[look].panelShown = panel != nullptr && panel->IsShown();
        taker.Capture(&looks[look].frame);
        answerGiven = false;
        Next(++look < kMenuLooks ? kMenuAnswer : kRequest);
    }

    FrameTaker taker;
    bool registered = false, answerGiven = false;
    int look = 0, round = 0;
    uint32_t shownAtFrame = 0;
    std::unique_ptr<host::UITouch> finger;
    std::shared_ptr<host::GCController> pad;
};

struct DialogRun : ProgramRunKit::StagedRun
{
    DialogProbe probe;
    Heard heard;
};

// The button's scene shown and the platform's pointer reported (at the screen's centre, no
// finger down), then the program quits: no touch moves the pointer from where it was reported.
class QuietProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (done)
            return;
        cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
        const cIP2_InputSystem* input = ui != nullptr ? &ui->GetInputSystem() : nullptr;
        reported = input != nullptr && (input->GetPointerX() != 0.0f || input->GetPointerY() != 0.0f);
        if (!reported && frames < kPatience)
            return;
        done = true;
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
    }
    uint32_t frames = 0;
    bool reported = false, done = false;
};

struct QuietRun : ProgramRunKit::StagedRun
{
    QuietProbe probe;
};

const DialogRun* RunDialogs(bool deleteOnAction)
{
    g_heard = Heard();
    g_heard.deleteDialogOnAction = deleteOnAction;
    auto* run = RunOnStagedBundle(new DialogRun, kDialogFrameLimit);
    run->heard = g_heard;
    // The next run's menu answers as the file shows it.
    g_heard = Heard();
    return run;
}

// Kept to the process's end, as the program's own runs are.
const QuietRun& Quiet()
{
    static const QuietRun* run = RunOnStagedBundle(new QuietRun, kDialogFrameLimit);
    return *run;
}

const DialogRun& Dialogs()
{
    static const DialogRun* run = [] {
        Quiet();
        return RunDialogs(false);
    }();
    return *run;
}

const DialogRun& DeletingDialogs()
{
    static const DialogRun* run = [] {
        Dialogs();
        return RunDialogs(true);
    }();
    return *run;
}

// The menu's panel sits above the screen's middle row.
bool PanelDrawn(const Frame& frame)
{
    return frame.DrawnAt(0.0f, kMenuPanelY);
}

// A point of the dialog's frame that no item of the button's scene covers.
bool DialogFrameDrawn(const Frame& frame)
{
    return frame.DrawnAt(-300.0f, 150.0f);
}
} // namespace

TEST(AppButtonFlowTest, TheTestActivatorShowsAndHidesItsMenuAndThePanelInIt)
{
    const DialogRun& run = Dialogs();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const DialogProbe& p = run.probe;
    ASSERT_FALSE(p.gaveUp) << "stopped at step " << p.step << " after " << p.frames << " frames";
    const struct
    {
        const char* answer;
        bool shown;
    } expected[DialogProbe::kMenuLooks] = {{"1, the menu's state", true},
                                           {"0", false},
                                           {"not written", true},
                                           {"1 after answers in turn", true}};
    for (int i = 0; i < DialogProbe::kMenuLooks; ++i)
    {
        SCOPED_TRACE(expected[i].answer);
        const MenuLook& look = p.looks[i];
        ASSERT_FALSE(look.frame.pixels.empty());
        EXPECT_EQ(look.active, expected[i].shown);
        EXPECT_EQ(look.panelShown, expected[i].shown) << "the menu's item follows it";
        EXPECT_EQ(PanelDrawn(look.frame), expected[i].shown) << "read back from the screen";
    }
    EXPECT_GT(run.heard.activatorCalls, 0u);
    EXPECT_EQ(run.heard.callsWhileLoading, 0u) << "no activator is asked while a loading screen shows";
    EXPECT_EQ(run.heard.callsWithoutMenu, 0u) << "the callback is told its menu";
}

TEST(AppButtonFlowTest, ADialogRequestShowsTheDialogWhoseButtonClosesIt)
{
    const DialogRun& run = Dialogs();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const DialogProbe& p = run.probe;
    ASSERT_FALSE(p.gaveUp) << "stopped at step " << p.step << " after " << p.frames << " frames";
    EXPECT_EQ(p.requestID, kFirstDialogRequest);
    EXPECT_TRUE(p.heardBefore.empty()) << "nothing is heard before the request";
    for (int i = 0; i < DialogProbe::kRounds; ++i)
    {
        SCOPED_TRACE(i == 0 ? "the first request" : "the request made again");
        const DialogRound& r = p.rounds[i];
        ASSERT_TRUE(r.shown);
        ASSERT_TRUE(r.closed);
        EXPECT_EQ(r.heardShown, std::vector<uint32_t>{1});
        EXPECT_EQ(r.buttonState, cIP2_2DButton::kState_Pressed)
            << "the accept held presses the dialog's button";
        EXPECT_EQ(r.heardClosed, (std::vector<uint32_t>{1, 2, 5, 5}));
        EXPECT_TRUE(DialogFrameDrawn(r.shownFrame)) << "the dialog's frame";
        EXPECT_FALSE(DialogFrameDrawn(r.closedFrame)) << "the dialog gone";
        EXPECT_TRUE(r.backOnButtons);
        EXPECT_TRUE(r.menuActive);
        EXPECT_TRUE(r.panelShown);
        EXPECT_TRUE(PanelDrawn(r.closedFrame)) << "the button's scene shows again";
    }
}

TEST(AppButtonFlowTest, ADialogCallbackThatDeletesItsDialogEndsTheFlowsDialogCleanly)
{
    const DialogRun& run = DeletingDialogs();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const DialogProbe& p = run.probe;
    ASSERT_FALSE(p.gaveUp) << "stopped at step " << p.step << " after " << p.frames << " frames";
    for (const DialogRound& r : p.rounds)
    {
        ASSERT_TRUE(r.shown);
        ASSERT_TRUE(r.closed);
        EXPECT_EQ(r.heardClosed, (std::vector<uint32_t>{1, 2})) << "nothing more of a deleted dialog";
        EXPECT_FALSE(DialogFrameDrawn(r.closedFrame));
    }
}

// The second run differs from the first only in what its callback does once the dialog's button
// is pressed: every frame of the menu and the screen after the dialog closed are the same, though
// the run before the first left the pointer where the platform first reports it and the run
// before the second left it elsewhere. The frames of the dialog shown are left out: on a loaded
// machine the two runs' differ in the dialog's button (its whole box), for a reason not found yet.
TEST(AppButtonFlowTest, TwoRunsOfTheMenuAndDialogGiveTheSameFrames)
{
    const QuietRun& quiet = Quiet();
    ASSERT_EQ(quiet.result, 0) << quiet.nslog;
    ASSERT_TRUE(quiet.probe.reported) << "the run before the first saw no pointer report";
    const DialogProbe& a = Dialogs().probe;
    const DialogProbe& b = DeletingDialogs().probe;
    std::vector<std::pair<std::string, std::pair<const Frame*, const Frame*>>> frames;
    for (int i = 0; i < DialogProbe::kMenuLooks; ++i)
        frames.push_back({"menu " + std::to_string(i), {&a.looks[i].frame, &b.looks[i].frame}});
    for (int i = 0; i < DialogProbe::kRounds; ++i)
    {
        frames.push_back({"dialog closed " + std::to_string(i), {&a.rounds[i].closedFrame, &b.rounds[i].closedFrame}});
    }
    for (const auto& [name, pair] : frames)
    {
        const Frame& x = *pair.first;
        const Frame& y = *pair.second;
        ASSERT_FALSE(x.pixels.empty()) << name;
        ASSERT_EQ(x.pixels.size(), y.pixels.size()) << name;
        uint32_t px = 0, py = 0;
        EXPECT_EQ(x.Differing(y, &px, &py), 0u) << name << " frames differ, first at pixel (" << px << ", " << py
                                                << ")";
    }
}
