// A button and two tabs as the player meets them: a bundle whose flow starts at a scene of the
// test's own (a button in the shipped "Normal" style whose exit links to a second scene, and two
// tabs of one group with a page each) runs as the shell runs it, on the stepped clocks. A host
// finger taps the second tab, which swaps the pages; then it goes down on the button (which
// focuses it: a pointer press alone does not press it) and a host pad's accept is held and let
// go while the finger stays. The frames read back from the screen show the pages swapped, the
// button's texture, smaller while the accept holds it, then the second scene; a second run of
// the same bundle gives the same frames. A third run taps the view near its top and near its
// bottom, where no item lies, and reads where the flow's pointer tracker took each press; then it
// finds a small square out near the screen's corner in a frame, and a finger on the pixels it
// is drawn on reaches the scene where the square stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/widgets/ButtonFlowBundle.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTabButton.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
using namespace ButtonFlowBundle;

// The button's scene shown, a frame kept; a finger down on it, a frame kept while it holds;
// the finger up, and a frame of the scene the button leads to.
class TapProbe : public host::FrameSource
{
public:
    enum Step
    {
        kWaitButton,
        kTapTab,
        kTabHeld,
        kTabSettle,
        kIdle,
        kFocused,
        kPressed,
        kWaitSecond,
        kSecond,
        kDone,
    };
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (taker.TakeIfAsked())
        {
            step = after;
            return;
        }
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        auto* button = scene != nullptr ? dynamic_cast<cIP2_2DButton*>(scene->GetItemByXID(kButtonID)) : nullptr;
        ViewController* controller = ViewController::GetPublished();
        switch (step)
        {
        case kWaitButton:
            if (button == nullptr || controller == nullptr)
                return;
            if (shownAt == 0)
            {
                shownAt = frames;
                pad = host::GCController::Make("ButtonPad", false, false, true);
                host::GCController::Connect(pad);
            }
            // The boot takes the platform's input service up some frames after the first scene
            // shows: the finger waits for it.
            if (frames >= shownAt + kSettleFrames)
                Capture(&tabsBefore, kTapTab);
            return;
        case kTapTab:
            finger = std::make_unique<host::UITouch>(controller->view(), ViewPoint(controller, kTabX, kTabY));
            controller->touchesBegan({finger.get()}, nullptr);
            tabAt = frames;
            step = kTabHeld;
            return;
        case kTabHeld:
            if (frames == tabAt + 3)
            {
                controller->touchesEnded({finger.get()}, nullptr);
                finger.reset();
                step = kTabSettle;
            }
            return;
        case kTabSettle:
            if (frames >= tabAt + 15 && scene != nullptr)
            {
                for (int t = 0; t < 2; ++t)
                {
                    auto* tab = dynamic_cast<cIP2_2DTabButton*>(scene->GetItemByXID(kTabID[t]));
                    const cIP2_2DP* page = scene->GetItemByXID(kPageID[t]);
                    tabSelected[t] = tab != nullptr && tab->IsSelected();
                    pageActive[t] = page != nullptr && page->IsActive();
                }
                Capture(&idle, kIdle);
            }
            return;
        case kIdle:
        {
            const host::CGRect bounds = controller->view()->bounds();
            finger = std::make_unique<host::UITouch>(
                controller->view(), host::CGPoint{bounds.size.width / 2.0, bounds.size.height / 2.0});
            controller->touchesBegan({finger.get()}, nullptr);
            touchedAt = frames;
            step = kFocused;
            return;
        }
        case kFocused:
            // The finger focuses the button; the pad's accept, held, presses it.
            if (frames == touchedAt + 5)
            {
                focusedState = button != nullptr ? button->GetState() : -1;
                pad->extendedGamepad()->buttonA()->setValue(1.0f);
                acceptedAt = frames;
                step = kPressed;
            }
            return;
        case kPressed:
            if (frames >= acceptedAt + 10)
            {
                pressedState = button != nullptr ? button->GetState() : -1;
                pressedScale = button != nullptr ? button->GetCurrentScale() : 0.0f;
                Capture(&pressed, kWaitSecond);
            }
            return;
        case kWaitSecond:
            if (finger != nullptr)
            {
                pad->extendedGamepad()->buttonA()->setValue(0.0f);
                releasedAt = frames;
                lifted = std::move(finger);
            }
            if (frames == releasedAt + 3)
                controller->touchesEnded({lifted.get()}, nullptr);
            if (scene == nullptr || scene->GetItemByXID(kPanelID) == nullptr)
                return;
            if (secondAt == 0)
                secondAt = frames;
            if (frames >= secondAt + 10)
                Capture(&second, kSecond);
            return;
        case kSecond:
            step = kDone;
            host::GCController::Disconnect(pad.get());
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            return;
        case kDone:
            return;
        }
    }

    uint32_t frames = 0, shownAt = 0, tabAt = 0, touchedAt = 0, acceptedAt = 0, releasedAt = 0, secondAt = 0;
    int32_t focusedState = -1;
    Step step = kWaitButton;
    Frame tabsBefore, idle, pressed, second;
    bool tabSelected[2] = {}, pageActive[2] = {};
    int32_t pressedState = -1;
    float pressedScale = 0.0f;

private:
    void Capture(Frame* into, Step next)
    {
        taker.Capture(into);
        after = next;
    }

    std::unique_ptr<host::UITouch> finger, lifted;
    std::shared_ptr<host::GCController> pad;
    FrameTaker taker;
    Step after = kWaitButton;
};

struct TapRun : ProgramRunKit::StagedRun
{
    TapProbe probe;
};

// Kept to the process's end, as the program's own runs are.
const TapRun* Run()
{
    return RunOnStagedBundle(new TapRun, kFrameLimit);
}

const TapRun& First()
{
    static const TapRun* run = Run();
    return *run;
}

const TapRun& Second()
{
    First();
    static const TapRun* run = Run();
    return *run;
}

// Host fingers down near the top and near the bottom of the view, away from every item, each
// held a few frames and lifted: the flow's pointer tracker keeps where each press landed, in the
// screen's points (y down from the top), with the view's row it was given.
class RowProbe : public host::FrameSource
{
public:
    struct Tap
    {
        double viewShare = 0.0; // of the view's height, from its top
        cIP2_TrackerPoint pressed;
        float centredY = 0.0f;
        bool seen = false;
    };

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        ViewController* controller = ViewController::GetPublished();
        if (done || controller == nullptr || ui == nullptr || flow == nullptr)
            return;
        if (shownAt == 0)
        {
            if (scene != nullptr && scene->GetItemByXID(kButtonID) != nullptr)
                shownAt = frames;
            return;
        }
        // As the button probe does: the boot takes the input service up after the first scene.
        if (frames < shownAt + kSettleFrames)
            return;
        const uint32_t at = frames - shownAt - kSettleFrames;
        const uint32_t tap = at / kTapFrames, step = at % kTapFrames;
        if (tap == std::size(taps))
        {
            OnTheMarker(controller, flow, ui, step);
            return;
        }
        if (tap > std::size(taps))
        {
            done = true;
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            return;
        }
        Tap& t = taps[tap];
        if (step == 0)
        {
            const host::CGRect bounds = controller->view()->bounds();
            finger = std::make_unique<host::UITouch>(
                controller->view(), host::CGPoint{bounds.size.width / 2.0, bounds.size.height * t.viewShare});
            controller->touchesBegan({finger.get()}, nullptr);
            // The virtual screen the items are laid out in, which the tracker's points measure.
            screenWidth = ui->GetScreenSize().width;
            screenHeight = ui->GetScreenSize().height;
        }
        else if (step == 4)
        {
            const cIP2_RFlowTracker& tracker = flow->GetTracker();
            t.seen = tracker.m_held != 0;
            t.pressed = tracker.m_start;
            float x = t.pressed.x, y = t.pressed.y;
            ui->ScreenToCentred(&x, &y);
            t.centredY = y;
        }
        else if (step == 5)
        {
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
        }
    }

    static constexpr uint32_t kTapFrames = 20;
    Tap taps[4] = {Tap{0.2, {}, 0.0f, false}, Tap{0.8, {}, 0.0f, false}, Tap{0.05, {}, 0.0f, false},
                   Tap{0.95, {}, 0.0f, false}};
    uint32_t frames = 0, shownAt = 0;
    float screenWidth = 0.0f, screenHeight = 0.0f;
    bool done = false;

    // The frame the marker was looked for in, the middle of the pixels it is drawn on (-1: none
    // found), and where the finger on that middle reached the scene.
    Frame markerFrame;
    float markerPixel[2] = {-1.0f, -1.0f};
    Tap markerTap;

private:
    // The frame is taken, the marker found in it, a finger put on it, read and lifted.
    void OnTheMarker(ViewController* controller, cIP2_RFlowSystem* flow, const cIP2_2DSystem* ui, uint32_t step)
    {
        if (step == 0)
            markerFrame.Arm();
        else if (step == 1)
        {
            markerFrame.Take();
            FindMarker();
        }
        else if (step == 2 && markerPixel[0] >= 0.0f && markerFrame.width != 0 && markerFrame.height != 0)
        {
            // The view's points over the drawable's pixels, each axis its own.
            const host::CGRect bounds = controller->view()->bounds();
            const host::CGPoint on{double(markerPixel[0]) * bounds.size.width / double(markerFrame.width),
                                   double(markerPixel[1]) * bounds.size.height / double(markerFrame.height)};
            finger = std::make_unique<host::UITouch>(controller->view(), on);
            controller->touchesBegan({finger.get()}, nullptr);
        }
        else if (step == 6 && finger != nullptr)
        {
            const cIP2_RFlowTracker& tracker = flow->GetTracker();
            markerTap.seen = tracker.m_held != 0;
            markerTap.pressed = tracker.m_start;
            float x = markerTap.pressed.x, y = markerTap.pressed.y;
            ui->ScreenToCentred(&x, &y);
            markerTap.pressed = {x, y};
        }
        else if (step == 7 && finger != nullptr)
        {
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
        }
    }
    // The white pixels in the frame's top right (right of the second tab and below the debug
    // overlay's line), where only the marker is drawn: the middle of their box.
    void FindMarker()
    {
        const Frame& f = markerFrame;
        uint32_t box[4] = {f.width, f.height, 0, 0};
        bool found = false;
        for (uint32_t y = f.height / 10; y < f.height * 45 / 100; ++y)
            for (uint32_t x = f.width * 3 / 4; x < f.width; ++x)
            {
                const uint8_t* p = &f.pixels[(size_t(y) * f.width + x) * 4];
                if (p[0] < 200 || p[1] < 200 || p[2] < 200)
                    continue;
                found = true;
                box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
            }
        if (found)
        {
            markerPixel[0] = float(box[0] + box[2] + 1) / 2.0f;
            markerPixel[1] = float(box[1] + box[3] + 1) / 2.0f;
        }
    }

    std::unique_ptr<host::UITouch> finger;
};

struct RowRun : ProgramRunKit::StagedRun
{
    RowProbe probe;
};

const RowRun& Rows()
{
    static const RowRun* run = RunOnStagedBundle(new RowRun, kFrameLimit);
    return *run;
}
} // namespace

TEST(AppButtonFlowTest, TheTappedButtonShrinksWhileHeldAndLeadsToTheSecondScene)
{
    const TapRun& run = First();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const TapProbe& p = run.probe;
    ASSERT_EQ(p.step, TapProbe::kDone) << "stopped at step " << p.step << " after " << p.frames << " frames";
    EXPECT_EQ(p.focusedState, cIP2_2DButton::kState_Focused) << "the finger's press focuses the button";
    EXPECT_EQ(p.pressedState, cIP2_2DButton::kState_Pressed) << "the accept held presses it";
    EXPECT_FLOAT_EQ(p.pressedScale, 0.85f) << "the shipped style's Pressed scale";
    const float idle = p.idle.DrawnWidth(), pressed = p.pressed.DrawnWidth(), second = p.second.DrawnWidth();
    EXPECT_NEAR(idle, kButtonW, 4.0f) << "the button's texture across the screen's middle";
    EXPECT_NEAR(pressed, kButtonW * 0.85f, 4.0f) << "smaller while held";
    EXPECT_NEAR(second, kPanelW, 4.0f) << "the second scene's panel, the button gone";
}

TEST(AppButtonFlowTest, ATapOnTheSecondTabSwapsThePages)
{
    const TapRun& run = First();
    const TapProbe& p = run.probe;
    ASSERT_FALSE(p.tabsBefore.pixels.empty());
    ASSERT_FALSE(p.idle.pixels.empty());
    EXPECT_TRUE(p.tabsBefore.DrawnAt(-kPageX, kPageY)) << "the first page's panel";
    EXPECT_FALSE(p.tabsBefore.DrawnAt(kPageX, kPageY)) << "the second page hidden";
    EXPECT_TRUE(p.tabsBefore.DrawnAt(kTabX, kTabY)) << "the second tab";
    EXPECT_FALSE(p.tabSelected[0]);
    EXPECT_TRUE(p.tabSelected[1]);
    EXPECT_FALSE(p.pageActive[0]);
    EXPECT_TRUE(p.pageActive[1]);
    EXPECT_FALSE(p.idle.DrawnAt(-kPageX, kPageY)) << "the first page hidden after the tap";
    EXPECT_TRUE(p.idle.DrawnAt(kPageX, kPageY)) << "the second page's panel";
}

TEST(AppButtonFlowTest, TwoRunsGiveTheSameFrames)
{
    const TapRun& a = First();
    const TapRun& b = Second();
    ASSERT_EQ(b.probe.step, TapProbe::kDone);
    EXPECT_EQ(a.probe.touchedAt - a.probe.shownAt, b.probe.touchedAt - b.probe.shownAt);
    EXPECT_EQ(a.probe.secondAt - a.probe.releasedAt, b.probe.secondAt - b.probe.releasedAt);
    // From the screen before the first tap on: each run starts its screen's focus alike, whatever
    // the run before left.
    for (const auto& [name, x, y] : {std::tuple{"before the taps", &a.probe.tabsBefore, &b.probe.tabsBefore},
                                     std::tuple{"idle", &a.probe.idle, &b.probe.idle},
                                     std::tuple{"pressed", &a.probe.pressed, &b.probe.pressed},
                                     std::tuple{"second", &a.probe.second, &b.probe.second}})
    {
        ASSERT_FALSE(x->pixels.empty()) << name;
        ASSERT_EQ(x->pixels.size(), y->pixels.size()) << name;
        uint32_t px = 0, py = 0;
        EXPECT_EQ(x->Differing(*y, &px, &py), 0u) << name << " frames differ, first at pixel (" << px << ", "
                                                  << py << ")";
    }
}

TEST(AppButtonFlowTest, AHostTapNearTheTopReachesTheTopOfTheScreenAndOneNearTheBottomTheBottom)
{
    const RowRun& run = Rows();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RowProbe& p = run.probe;
    ASSERT_TRUE(p.done) << "stopped after " << p.frames << " frames";
    for (const RowProbe::Tap& t : p.taps)
    {
        SCOPED_TRACE(t.viewShare);
        ASSERT_TRUE(t.seen) << "the press reached the flow's tracker";
        // The view's share of its height is the screen's share, both counted from the top.
        EXPECT_NEAR(t.pressed.y, p.screenHeight * float(t.viewShare), 2.0f) << "of " << p.screenHeight;
        EXPECT_NEAR(t.pressed.x, p.screenWidth / 2.0f, 2.0f) << "of " << p.screenWidth;
        EXPECT_EQ(t.centredY > 0.0f, t.viewShare < 0.5) << "the scenes find it at centred y " << t.centredY;
    }
}

// The square out near the corner is drawn where the scene puts it on the screen, and a finger on
// the pixels it is drawn on reaches the scene at the square: what is drawn at a point of the
// scene is where the pointer finds that point. A camera of the display's pixels on a display wider
// than the design drew it at 0.92 of its distance from the centre, and the finger missed it.
TEST(AppButtonFlowTest, AFingerOnTheDrawnPixelsOfASmallOutlyingItemReachesThatItem)
{
    const RowRun& run = Rows();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RowProbe& p = run.probe;
    ASSERT_TRUE(p.done) << "stopped after " << p.frames << " frames";
    const Frame& f = p.markerFrame;
    ASSERT_FALSE(f.pixels.empty());
    ASSERT_GE(p.markerPixel[0], 0.0f) << "no white square in the frame's top right";
    // Where the screen's units put the square's middle in the frame.
    const float scale = float(f.width) / f.screenWidth;
    const float expectedX = float(f.width) / 2.0f + kMarkerX * scale;
    const float expectedY = float(f.height) / 2.0f - kMarkerY * scale;
    EXPECT_NEAR(p.markerPixel[0], expectedX, 2.0f) << "of a frame " << f.width << " wide, screen " << f.screenWidth;
    EXPECT_NEAR(p.markerPixel[1], expectedY, 2.0f) << "of a frame " << f.height << " high, screen " << p.screenHeight;
    ASSERT_TRUE(p.markerTap.seen) << "the press reached the flow's tracker";
    EXPECT_NEAR(p.markerTap.pressed.x, kMarkerX, 2.0f);
    EXPECT_NEAR(p.markerTap.pressed.y, kMarkerY, 2.0f);
    EXPECT_LT(std::fabs(p.markerTap.pressed.x - kMarkerX), kMarkerSize / 2.0f) << "on the square";
    EXPECT_LT(std::fabs(p.markerTap.pressed.y - kMarkerY), kMarkerSize / 2.0f) << "on the square";
}
