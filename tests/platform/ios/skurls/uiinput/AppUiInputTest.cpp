// The program on its shipped data, headless, with host input on the legal screen it shows
// first: a finger's press, move and release reach the flow's pointer tracker and the legal
// scene's pointer routing each in its own frame, and a pad's direction reaches the 2D input
// system's dispatch and the focused item. The engine clock moves one display frame each frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Input/UserMan.h"
#include "XMath/XMatrix4.h"
#include "XTask/TaskManager.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/NSLog.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
using SteppedClockKit::DisplayFrames;
using SteppedClockKit::SteppedEngineClock;
using SteppedClockKit::SteppedTickCount;

// What the routing hands an item over the whole legal screen, with the frame it came in and
// whether the flow's tracker held that frame's event then.
struct Heard
{
    std::string what;
    uint32_t frame = 0;
    bool trackerEvent = false;
    // The 2D system's last input type and the input system's last released user as the item
    // heard it.
    uint32_t lastInput = 0;
    int32_t lastUser = -1;
};

uint32_t s_frame = 0;

class Spy : public cIP2_2DP
{
public:
    void OnPress() override { Note("press", Tracker().m_pressed != 0 && Tracker().m_held != 0); }
    void OnDrag(float, float) override { Note("drag", Tracker().m_moved != 0); }
    void OnRelease() override { Note("release", Tracker().m_released != 0 && Tracker().m_held == 0); }
    bool OnInputDown(bool pressed, float) override
    {
        Note(pressed ? "down pressed" : "down released", true);
        return true;
    }
    std::vector<Heard> heard;

private:
    static cIP2_RFlowTracker& Tracker() { return cIP2_RFlowSystem::GetInstance()->GetTracker(); }
    void Note(const char* what, bool trackerEvent)
    {
        heard.push_back(Heard{what, s_frame, trackerEvent, cIP2_2DSystem::GetInstance()->m_LastInputType,
                              cIP2_InputSystem::GetLastReleasedUser()});
    }
};

constexpr uint32_t kPlugFrames = 20;

class InputProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        s_frame = ++frames;
        if (legal == nullptr)
        {
            FindLegal();
            return;
        }
        if (leftLegal)
        {
            if (!press.Frame())
                return;
            OnSignedInFrame();
            return;
        }
        const uint32_t since = frames - startFrame;
        Trace(since);
        ViewController* controller = ViewController::GetPublished();
        if (controller == nullptr)
            return;
        if (since == 1 + kPlugFrames)
        {
            uint32_t users[UserMan::kMaxUsers];
            anyUserOnLegal = UserMan::GetActiveUsers(users, UserMan::kMaxUsers) != 0;
            finger = std::make_unique<host::UITouch>(controller->view(), Centre(controller));
            controller->touchesBegan({finger.get()}, nullptr);
            touchFrames.push_back(frames);
        }
        else if (since == 4 + kPlugFrames)
        {
            host::CGPoint moved = Centre(controller);
            moved.x += 20.0;
            finger->SetLocation(moved);
            controller->touchesMoved({finger.get()}, nullptr);
            touchFrames.push_back(frames);
        }
        else if (since == 7 + kPlugFrames)
        {
            controller->touchesEnded({finger.get()}, nullptr);
            touchFrames.push_back(frames);
        }
        else if (since == 10 + kPlugFrames)
        {
            cIP2_FocusSystem::HandGlobalFocus(spy.get());
            focusedForPad = cIP2_FocusSystem::GetGlobalFocus() == spy.get();
            pad->extendedGamepad()->dpad()->SetValues(0.0f, -1.0f);
            padFrames.push_back(frames);
        }
        else if (since == 13 + kPlugFrames)
        {
            pad->extendedGamepad()->dpad()->SetValues(0.0f, 0.0f);
            padFrames.push_back(frames);
        }
        else if (since == 16 + kPlugFrames)
            LeaveLegal();
    }
    // After start was pressed on the title and the player signed in: a tap on an item over the
    // whole of the shown scene.
    void OnSignedInFrame()
    {
        if (shownAfter == nullptr)
        {
            FindSignedIn();
            return;
        }
        ViewController* controller = ViewController::GetPublished();
        const uint32_t since = frames - signedInFrame;
        if (controller == nullptr)
            return;
        if (since == 2)
        {
            finger = std::make_unique<host::UITouch>(controller->view(), Centre(controller));
            controller->touchesBegan({finger.get()}, nullptr);
            signedInTouchFrames.push_back(frames);
        }
        else if (since == 5)
        {
            controller->touchesEnded({finger.get()}, nullptr);
            signedInTouchFrames.push_back(frames);
        }
        else if (since == 8)
            Finish();
    }
    void LeaveLegal()
    {
        if (legal->GetScene() != nullptr)
            legal->GetScene()->RemoveItem(spy.get());
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        leftLegal = true;
    }
    void Finish()
    {
        if (legal != nullptr && !leftLegal)
            LeaveLegal();
        if (shownAfter != nullptr && shownAfter->GetScene() != nullptr && signedInSpy != nullptr)
            shownAfter->GetScene()->RemoveItem(signedInSpy.get());
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        if (pad != nullptr)
            host::GCController::Disconnect(pad.get());
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
        done = true;
    }

    uint32_t frames = 0;
    uint32_t startFrame = 0;
    cIP2_RFlowScene* legal = nullptr;
    bool leftLegal = false;
    bool anyUserOnLegal = true;
    std::unique_ptr<Spy> spy;
    cIP2_RFlowScene* shownAfter = nullptr;
    uint32_t signedInFrame = 0;
    bool signedIn = false;
    std::unique_ptr<Spy> signedInSpy;
    // The player's press of start on the title, once the legal screen's steps are done.
    TitlePressKit::StartPress press;
    std::vector<uint32_t> signedInTouchFrames;
    std::unique_ptr<host::UITouch> finger;
    std::shared_ptr<host::GCController> pad;
    std::vector<uint32_t> touchFrames, padFrames;
    bool focusedForPad = false;
    bool done = false;
    std::string trace;

private:
    // What a failure prints: each frame's tracker, cursor and current scene since the legal
    // screen stood, and how much the item has heard.
    void Trace(uint32_t since)
    {
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        const cIP2_RFlowTracker& t = flow->GetTracker();
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        const auto* shown = flow->GetCurrentScene();
        char line[192];
        std::snprintf(line, sizeof(line), "%u: held=%u start=%d,%d cursor=%d x=%g input=%d current=%s heard=%zu\n",
                      since, unsigned(t.m_held), int(t.m_start.x), int(t.m_start.y),
                      int(ui->GetPointerCursor().m_bEnabled), double(ui->GetInputSystem().GetPointerX()),
                      int(cIP2_InputSystem::IsInputEnabled()), shown != nullptr ? shown->GetName().c_str() : "none",
                      spy->heard.size());
        trace += line;
    }
    static host::CGPoint Centre(ViewController* controller)
    {
        const host::CGRect bounds = controller->view()->bounds();
        return host::CGPoint{bounds.size.width / 2.0, bounds.size.height / 2.0};
    }
    // Once the legal screen stands, an item over the whole of it joins its scene.
    void FindLegal()
    {
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        if (flow == nullptr || ui == nullptr || ViewController::GetPublished() == nullptr)
            return;
        auto* shown = dynamic_cast<cIP2_RFlowScene*>(flow->GetCurrentScene());
        if (shown == nullptr || shown->GetName() != std::string("Legal") || !shown->IsLoaded() ||
            shown->GetScene() == nullptr)
            return;
        legal = shown;
        startFrame = frames;
        pad = host::GCController::Make("UiPad", false, false, true);
        host::GCController::Connect(pad);
        spy = CoverScene(legal);
    }
    // Once a user has signed in, a fresh item over the whole of the shown scene joins it.
    void FindSignedIn()
    {
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        auto* shown = dynamic_cast<cIP2_RFlowScene*>(flow->GetCurrentScene());
        if (shown == nullptr || !shown->IsLoaded() || shown->GetScene() == nullptr ||
            !UserMan::IsUserActive(UserMan::GetPrimaryUser()))
            return;
        shownAfter = shown;
        signedInFrame = frames;
        signedIn = true;
        signedInSpy = CoverScene(shownAfter);
    }
    static std::unique_ptr<Spy> CoverScene(cIP2_RFlowScene* shown)
    {
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        auto item = std::make_unique<Spy>();
        item->SetID((7001u << 16) | 900u);
        item->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
        shown->GetScene()->AddItem(item.get());
        item->SetParent(shown->GetScene()->GetRoot());
        item->SetRectXYWH(0.0f, 0.0f, 4.0f * ui->GetScreenSize().width, 4.0f * ui->GetScreenSize().height);
        item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        return item;
    }
};

struct InputRun
{
    int result = -1;
    InputProbe probe;
};

InputRun& RunOnce()
{
    static InputRun* run = []
    {
        static LogCaptureStream* capture = new LogCaptureStream;
        auto* made = new InputRun;
        host::GCController::DisconnectAll();
        ViewController::SetDebugOutput(capture);
        HuxHelp::SetEngineClock(&SteppedEngineClock);
        GameFlow::SetTickSource(&SteppedTickCount);
        host::DisplayLink::Main().Add(&made->probe);
        made->result = ProgramRunKit::RunProgram({"skurls", "--frames", "1800", "--no-pacing"});
        host::DisplayLink::Main().Remove(&made->probe);
        if (!made->probe.done)
            made->probe.Finish();
        host::GCController::DisconnectAll();
        GameFlow::SetTickSource(nullptr);
        HuxHelp::SetEngineClock(nullptr);
        return made;
    }();
    return *run;
}

std::vector<std::string> What(const std::vector<Heard>& heard)
{
    std::vector<std::string> what;
    for (const Heard& h : heard)
        what.push_back(h.what);
    return what;
}
} // namespace

TEST(AppUiInputTest, AHostTouchReachesTheTrackerAndTheLegalScenesRoutingEachInItsFrame)
{
    InputRun& run = RunOnce();
    ASSERT_NE(run.probe.legal, nullptr) << "the legal screen was shown";
    EXPECT_FALSE(run.probe.anyUserOnLegal) << "nobody had signed in yet";
    ASSERT_EQ(run.probe.touchFrames.size(), 3u);
    std::vector<Heard> touch;
    for (const Heard& h : run.probe.spy->heard)
        if (h.what == "press" || h.what == "drag" || h.what == "release")
            touch.push_back(h);
    ASSERT_EQ(What(touch), (std::vector<std::string>{"press", "drag", "release"})) << run.probe.trace;
    // The press and the release reach the routing in the engine frame that takes them in, while
    // the tracker holds them. A finger that moves while down is a drag, which the next frame's
    // pointer flush applies: it comes one frame later.
    constexpr uint32_t kLag[] = {0, 1, 0};
    for (size_t i = 0; i < touch.size(); ++i)
    {
        SCOPED_TRACE(touch[i].what);
        EXPECT_EQ(touch[i].frame, run.probe.touchFrames[i] + kLag[i]) << run.probe.trace;
        EXPECT_TRUE(touch[i].trackerEvent);
    }
}

TEST(AppUiInputTest, AHostPadsDirectionReachesTheDispatchAndTheFocusedItem)
{
    InputRun& run = RunOnce();
    ASSERT_NE(run.probe.spy, nullptr);
    ASSERT_TRUE(run.probe.focusedForPad);
    std::vector<Heard> pad;
    for (const Heard& h : run.probe.spy->heard)
        if (h.what.rfind("down", 0) == 0)
            pad.push_back(h);
    ASSERT_FALSE(pad.empty()) << "the pad's down reached nobody";
    EXPECT_EQ(pad.front().what, "down pressed");
    EXPECT_EQ(pad.back().what, "down released");
    EXPECT_GE(pad.front().frame, run.probe.padFrames[0]);
    EXPECT_GE(pad.back().frame, run.probe.padFrames[1]);
    // The release is the UI's last input, the down direction's, given by a user of the boot's
    // merged input, before the item acts on it; the press was not.
    EXPECT_EQ(pad.back().lastInput, 4u);
    EXPECT_GE(pad.back().lastUser, 0);
    EXPECT_NE(pad.front().lastInput, 4u);
}

// After the sign-in the signed-in user's own pointer and mouse carry the touch, no longer the
// merged input of the boot.
TEST(AppUiInputTest, AfterTheSignInATapReachesTheShownScenesRouting)
{
    InputRun& run = RunOnce();
    ASSERT_TRUE(run.probe.signedIn) << "nobody signed in by start pressed on the title";
    ASSERT_EQ(run.probe.signedInTouchFrames.size(), 2u);
    // The tap also moves the cursor from where the last finger left it, which is a drag.
    std::vector<Heard> heard;
    for (const Heard& h : run.probe.signedInSpy->heard)
        if (h.what == "press" || h.what == "release")
            heard.push_back(h);
    ASSERT_EQ(What(heard), (std::vector<std::string>{"press", "release"})) << run.probe.trace;
    EXPECT_EQ(heard[0].frame, run.probe.signedInTouchFrames[0]);
    EXPECT_EQ(heard[1].frame, run.probe.signedInTouchFrames[1]);
    // The finger's lift is the accept input the screens act on, given by a user (every user's
    // pointer shows the one finger).
    EXPECT_EQ(heard[1].lastInput, 11u);
    EXPECT_GE(heard[1].lastUser, 0);
}
