// Input on a scene of the test's own as the program handles it: a bundle whose flow starts at a
// menu of two focusable poly items side by side runs as the shell runs it on the stepped clocks;
// a finger on the right one focuses, presses and clicks it (its press and accept-released
// timelines raise signals) while the left one hears nothing, and a pad's down then moves the
// focus along the right one's link to the left one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
namespace fs = std::filesystem;

// The script below ends kEndAt frames after the scene first stands, so of these 400 frames about
// 360 are left for the boot to reach it.
constexpr int kFrameLimit = 400;
// These are the low halves of the items' ids. The root holds index 1 and the menu index 4, so a
// new item needs another number.
constexpr uint32_t kLeft = 2, kRight = 3;
// Each item is 400 units wide, so the left one spans -500 to -100 and the right one 100 to 500: a
// finger at kRightX cannot also fall on the left item.
constexpr float kLeftX = -300.0f, kRightX = 300.0f;
// Frames after the scene stands: the pad is given time to be seen, then the finger, then the pad.
constexpr uint32_t kTouchAt = 20, kLiftAt = 23, kPadAt = 30, kPadUpAt = 33, kEndAt = 40;

// A full id packs the type into the high 16 bits and the index into the low 16, so the index must
// stay below 65536. Links, parents and the focus checks compare this whole value, not the index.
uint32_t PolyId(uint32_t index)
{
    return uint32_t(cIP2_2DPoly::kType) << 16 | index;
}

// One step record raising a signal at the start of its timeline.
std::string Raise(int32_t event, const std::string& signal)
{
    // The event number goes in twice, as the timeline's key and as its m_event_type, so that the
    // two cannot disagree.
    const std::string n = std::to_string(event);
    return "\"" + n + "\": {\"list\": {\"0\": {\"aniType\": 8050, \"m_FlagName\": \"" + signal +
           "\", \"m_SetValue\": 1, \"m_editor_active\": false, \"m_length\": 1.0, \"m_time_start\": 0.0}}, "
           "\"loopMax\": 1, \"m_active\": false, \"m_event_type\": " +
           n + ", \"m_scenelength_dirty\": true}";
}

// The index 4 is part of the id only; in the scene's list the menu stands under key "1", ahead of
// the items that name it as their parent.
constexpr uint32_t kMenuId = uint32_t(7002) << 16 | 4;
// The scene's own root, which every scene has at index 1.
constexpr uint32_t kRootId = uint32_t(7009) << 16 | 1;

// The text returned is left open on purpose: its last two braces close m_Colours and "general",
// but not the item's own object. A caller must go on with a comma and its further sections, then
// add the final brace.
std::string General(uint32_t id, uint32_t parent, float x, float w, float h)
{
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    return "{\"general\": {\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"Item" + std::to_string(id & 0xFFFFu) +
           "\", \"m_ParentID\": " + std::to_string(parent) + ", \"m_ResID\": 0, \"m_Rect\": {\"x\": " + std::to_string(x) +
           ", \"y\": 0, \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": {\"0\": " + white +
           ", \"1\": " + white + ", \"2\": " + white + ", \"3\": " + white + "}}";
}

// The menu the two items stand in: the scene's focus moves among a menu's items.
std::string Menu()
{
    // The menu stands at x 0, so the items, which inherit its position, keep their own x as the
    // scene's x. The probe relies on this when it touches kRightX.
    return General(kMenuId, kRootId, 0.0f, 1600.0f, 600.0f) +
           ", \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true}, \"focus\": {\"m_FocusOrder\": 1}, \"mnu\": {}}";
}

// downLink is a full id as PolyId makes it, or 0 for an item without a link. events holds Raise
// records joined by commas.
std::string Poly(uint32_t index, float x, uint32_t downLink, const std::string& events)
{
    return General(PolyId(index), kMenuId, x, 400.0f, 200.0f) + ", \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bFocusable\": true, \"m_bClickable\": true}, \"focus\": {\"m_FocusGroup\": -1, "
           "\"m_FocusOrder\": -1, \"m_FocusLinkDownID\": " +
           std::to_string(downLink) + "}, \"m_pEventSystem\": {\"list\": {" + events + "}}}";
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    // The test's own files are written first and the shipped entries linked round them afterwards,
    // from the inner folders outwards. That keeps system and menus as folders of the staged bundle
    // rather than links into the shipped one.
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Probe", "menus/probe.json"));
    // The left item ends the boot's loading screen as the legal scene does; each item says when
    // it is pressed and clicked.
    const std::string scene =
        "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"probe.json\", \"loopMax\": 4, \"list\": {\"1\": " + Menu() + ", \"2\": " +
        Poly(kLeft, kLeftX, 0, Raise(2, "LoadingDone") + ", " + Raise(29, "PressedLeft") + ", " + Raise(30, "ClickedLeft")) +
        ", \"3\": " + Poly(kRight, kRightX, PolyId(kLeft), Raise(29, "PressedRight") + ", " + Raise(30, "ClickedRight")) +
        "}}}";
    Write(ui / "menus/probe.json", scene);
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    LinkEntries(shipped, bundle);
}

// No focus reads as 0, which cannot equal a staged item's id since those have a type in their high
// half.
uint32_t IdOf(const cIP2_2DP* item)
{
    return item != nullptr ? item->GetFullID() : 0u;
}

// Plays a fixed script counted from the first frame on which the scene stands, and copies what it
// sees into plain fields, so the tests can read them after the program has quit.
class InputProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        // Counted ahead of every early return, so the boot's frames and those after the quit
        // request count too.
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (done)
            return;
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        auto* shown = flow != nullptr ? dynamic_cast<cIP2_RFlowScene*>(flow->GetCurrentScene()) : nullptr;
        ViewController* controller = ViewController::GetPublished();
        // The boot passes through here until the scene is loaded and the controller is published.
        // The steps below match a frame number exactly, so a later return on a step's frame would
        // lose that step.
        if (shown == nullptr || shown->GetName() != std::string("Probe") || !shown->IsLoaded() ||
            shown->GetScene() == nullptr || controller == nullptr)
            return;
        cIP2_2DScene* scene = shown->GetScene();
        if (startFrame == 0)
        {
            // frames is already at least 1 here, which leaves 0 free to mean that the scene has
            // not stood yet.
            startFrame = frames;
            pad = host::GCController::Make("UiPad", false, false, true);
            host::GCController::Connect(pad);
        }
        // If the scene first stands at frame 120, the finger goes down at 140 and up at 143, the
        // pad goes down at 150 and is let go at 153, and the script ends at 160.
        const uint32_t since = frames - startFrame;
        if (since == kTouchAt)
        {
            focusBeforeTouch = IdOf(cIP2_FocusSystem::GetGlobalFocus());
            // Kept in a member because the lift, three frames later, must hand over the same touch
            // object.
            finger = std::make_unique<host::UITouch>(controller->view(),
                                                     ScreenFrameKit::ScenePoint(controller, kRightX, 0.0f));
            controller->touchesBegan({finger.get()}, nullptr);
        }
        else if (since == kLiftAt)
            controller->touchesEnded({finger.get()}, nullptr);
        else if (since == kPadAt)
        {
            // The finger's results are read before the pad is pushed in this same step, seven
            // frames after the lift, so the pad cannot have changed them.
            focusAfterTouch = IdOf(cIP2_FocusSystem::GetGlobalFocus());
            pressedRight = scene->GetSignal("PressedRight", false);
            clickedRight = scene->GetSignal("ClickedRight", false);
            clickedLeft = scene->GetSignal("ClickedLeft", false);
            pad->extendedGamepad()->dpad()->SetValues(0.0f, -1.0f);
        }
        else if (since == kPadUpAt)
            pad->extendedGamepad()->dpad()->SetValues(0.0f, 0.0f);
        else if (since == kEndAt)
        {
            focusAfterPad = IdOf(cIP2_FocusSystem::GetGlobalFocus());
            Finish();
        }
    }
    void Finish()
    {
        // There is no pad to disconnect when the scene never stood, since the pad is made on its
        // first frame.
        if (pad != nullptr)
            host::GCController::Disconnect(pad.get());
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
        done = true;
    }

    uint32_t frames = 0, startFrame = 0;
    uint32_t focusBeforeTouch = 0, focusAfterTouch = 0, focusAfterPad = 0;
    // Raise gives its signals the value 1, so 1 here means that the timeline ran and 0 that
    // nothing was raised.
    int32_t pressedRight = 0, clickedRight = 0, clickedLeft = 0;
    bool done = false;

private:

    std::unique_ptr<host::UITouch> finger;
    std::shared_ptr<host::GCController> pad;
};

struct InputRun : ProgramRunKit::StagedRun
{
    InputProbe probe;
    std::vector<std::string> uiLog;
};

// Both tests read one run, made by whichever asks first. It is never deleted, and its folder is
// static so that the bundle's files outlast the run.
InputRun& RunOnce()
{
    static InputRun* run = []
    {
        auto* made = new InputRun;
        static TempDir bundle;
        StageBundle(bundle.Path());
        // Controllers and the frame count are shared by the whole process, so what an earlier test
        // left is cleared before the run.
        host::GCController::DisconnectAll();
        SteppedClockKit::DisplayFrames() = 0;
        // The capture must stand before the run begins, and its lines are copied out before it
        // goes out of scope.
        UiLogCapture log;
        SteppedClockKit::RunOnBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        made->uiLog = log.Lines();
        if (!made->probe.done)
            made->probe.Finish();
        host::GCController::DisconnectAll();
        return made;
    }();
    return *run;
}
} // namespace

TEST(AppSceneInputTest, AFingerOnAnItemFocusesPressesAndClicksIt)
{
    InputRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.startFrame, 0u) << "the staged scene was never shown";
    ASSERT_TRUE(run.probe.done) << "the run ended at frame " << run.probe.frames;
    EXPECT_NE(run.probe.focusBeforeTouch, PolyId(kRight)) << "the finger, not the default, focuses it";
    EXPECT_EQ(run.probe.focusAfterTouch, PolyId(kRight));
    EXPECT_EQ(run.probe.pressedRight, 1);
    EXPECT_EQ(run.probe.clickedRight, 1) << "its accept-released timeline ran";
    EXPECT_EQ(run.probe.clickedLeft, 0);
    for (const std::string& line : run.uiLog)
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
}

TEST(AppSceneInputTest, APadsDownMovesTheFocusAlongTheItemsLink)
{
    InputRun& run = RunOnce();
    ASSERT_TRUE(run.probe.done);
    // Without this check the test could pass on a focus that had been on the left item all along.
    ASSERT_EQ(run.probe.focusAfterTouch, PolyId(kRight));
    EXPECT_EQ(run.probe.focusAfterPad, PolyId(kLeft));
}
