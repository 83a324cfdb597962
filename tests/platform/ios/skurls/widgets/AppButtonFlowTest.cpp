// A button and two tabs as the player meets them: a bundle whose flow starts at a scene of the
// test's own (a button in the shipped "Normal" style whose exit links to a second scene, and two
// tabs of one group with a page each) runs as the shell runs it, on the stepped clocks. A host
// finger taps the second tab, which swaps the pages; then it goes down on the button (which
// focuses it: a pointer press alone does not press it) and a host pad's accept is held and let
// go while the finger stays. The frames read back from the screen show the pages swapped, the
// button's texture, smaller while the accept holds it, then the second scene; a second run of
// the same bundle gives the same frames. A third run taps the view near its top and near its
// bottom, where no item lies, and reads where the flow's pointer tracker took each press.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTabButton.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 600;
constexpr uint32_t kSettleFrames = 150;
// The flow's items: the start, the button's scene, its exit link and the second scene.
constexpr uint32_t kStartID = 10003u << 16 | 1u;
constexpr uint32_t kButtonSceneID = 10001u << 16 | 2u;
constexpr uint32_t kSecondSceneID = 10001u << 16 | 3u;
constexpr uint32_t kBootLinkID = 10004u << 16 | 1u;
// Each flow item numbers its links from 1, as the shown copy of a scene numbers them again.
constexpr uint32_t kExitLinkID = 10004u << 16 | 1u;
constexpr uint32_t kButtonID = uint32_t(cIP2_2DButton::kType) << 16 | 2u;
constexpr uint32_t kPanelID = uint32_t(cIP2_2DTex::kType) << 16 | 2u;
// The shipped tab texture the second scene shows (its number in the shipped resource list).
constexpr uint32_t kPanelTexture = 164;
constexpr uint32_t kTabID[2] = {uint32_t(7015) << 16 | 3u, uint32_t(7015) << 16 | 4u};
constexpr uint32_t kPageID[2] = {uint32_t(7002) << 16 | 5u, uint32_t(7002) << 16 | 6u};
constexpr uint32_t kPagePanelID[2] = {uint32_t(cIP2_2DTex::kType) << 16 | 7u, uint32_t(cIP2_2DTex::kType) << 16 | 8u};
constexpr uint32_t kPageTexture[2] = {160, 167};
// The taps stay on the screen's middle row.
constexpr float kTabX = 700.0f, kTabY = 0.0f, kTabW = 240.0f, kTabH = 72.0f;
constexpr float kPageX = 450.0f, kPageY = -300.0f, kPagePanelW = 300.0f, kPagePanelH = 150.0f;
// In the scenes' centred units (y up).
constexpr float kButtonW = 320.0f, kButtonH = 96.0f;
constexpr float kPanelW = 600.0f, kPanelH = 200.0f;

std::string White()
{
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    return "{\"0\": " + white + ", \"1\": " + white + ", \"2\": " + white + ", \"3\": " + white + "}";
}

// Every scene's items hang from its root, as the shipped scenes' do.
constexpr uint32_t kRootID = 7009u << 16 | 1u;

struct Place
{
    float x = 0.0f, y = 0.0f;
    uint32_t parent = kRootID;
    bool active = true;
};

// An item at the scene's centre, or where the place puts it.
std::string Item(uint32_t id, float w, float h, uint32_t resId, const std::string& style, bool clickable,
                 uint32_t exitId, const std::string& own, const Place& at = Place())
{
    const std::string yes = clickable ? "true" : "false";
    return "{\"general\": {\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"Item" + std::to_string(id & 0xFFFFu) +
           "\", \"m_ParentID\": " + std::to_string(at.parent) + ", \"m_ResID\": " + std::to_string(resId) +
           ", \"m_Style\": \"" + style + "\", \"m_Rect\": {\"x\": " + std::to_string(at.x) + ", \"y\": " +
           std::to_string(at.y) + ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " + White() +
           "}, \"flags\": {\"m_bActive\": " + (at.active ? "true" : "false") +
           ", \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bInheritScale\": true, \"m_bClickable\": " +
           yes + ", \"m_bFocusable\": " + yes + ", \"m_bAlwaysFocusable\": " + yes +
           "}, \"nds\": {\"m_NDSID\": {\"m_ExitID\": " + std::to_string(exitId) + "}}, " + own + "}";
}

std::string Scene(const std::string& file, const std::vector<std::string>& items)
{
    std::string list = "\"1\": {\"general\": {\"m_id\": " + std::to_string(kRootID) +
                       ", \"m_Name\": \"Root\", \"m_ParentID\": 0, \"m_Rect\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}, "
                       "\"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
                       White() +
                       "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bIsRoot\": true, "
                       "\"m_bInheritPos\": true, \"m_bInheritColour\": true, \"m_bInheritScale\": true}}";
    for (size_t i = 0; i < items.size(); ++i)
        list += ", \"" + std::to_string(i + 2) + "\": " + items[i];
    return "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"" + file +
           "\", \"loopMax\": " + std::to_string(items.size() + 2) + ", \"list\": {" + list + "}}}";
}

std::string FlowItem(uint32_t id, const char* name, const char* menu, const std::string& links, int linkCount)
{
    return "{\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"" + name + "\", \"m_MenuFilename\": \"" + menu +
           "\", \"m_bReturnable\": false, \"m_bAllowReentry\": true, \"m_bNeedsLoading\": true, "
           "\"m_bImmediatePreload\": true, \"m_MusicName\": \"None\", \"m_MusicSlot\": 0, \"linkLoopMax\": " +
           std::to_string(linkCount) + (linkCount > 0 ? ", \"links\": " + links : std::string()) + "}";
}

std::string Link(uint32_t id, const char* name, uint32_t to)
{
    return "{\"0\": {\"m_id\": " + std::to_string(id) + ", \"m_LinkID\": " + std::to_string(id) +
           ", \"m_LinkName\": \"" + name + "\", \"m_LinkIndex\": 0, \"m_Plug\": {\"m_ConnectedToID\": " +
           std::to_string(to) + "}}}";
}

std::string Flow()
{
    return "{\"system\": {\"version\": 1.0, \"loopMax\": 3}, \"list\": {"
           "\"0\": {\"m_id\": " +
           std::to_string(kStartID) + ", \"m_Name\": \"Start\", \"linkLoopMax\": 1, \"links\": " +
           Link(kBootLinkID, "Boot", kButtonSceneID) + "}, \"1\": " +
           FlowItem(kButtonSceneID, "Buttons", "menus/buttons.json", Link(kExitLinkID, "Next", kSecondSceneID), 1) +
           ", \"2\": " + FlowItem(kSecondSceneID, "Second", "menus/second.json", "", 0) + "}}";
}

// The timeline that ends the boot's loading screen once the first scene stands, as the shipped
// first screen's does: the game loads its boot bundles (and takes input) after it.
std::string LoadingDoneOnEntry()
{
    return "\"m_pEventSystem\": {\"list\": {\"2\": {\"list\": {\"0\": {\"aniType\": 8050, \"m_FlagName\": "
           "\"LoadingDone\", \"m_SetValue\": 1, \"m_editor_active\": false, \"m_length\": 1.0, "
           "\"m_time_start\": 0.0}}, \"loopMax\": 1, \"m_active\": false, \"m_event_type\": 2, "
           "\"m_last_time\": 0.0, \"m_paused\": false, \"m_scene_length\": 10, \"m_scenelength_dirty\": true, "
           "\"m_sorted\": false, \"m_time_offset\": 0.0, \"m_viewed_pos\": 0.0}}}";
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    Write(ui / "system/ui_system_mobile.flw", Flow());
    const auto texture = [](uint32_t index) { return uint32_t(cRM_System::kType_Texture) << 16 | index; };
    std::vector<std::string> items = {
        Item(kButtonID, kButtonW, kButtonH, 0, "Normal", true, kExitLinkID,
             "\"PCListFrame\": {}, \"button\": {\"m_Title\": \"Go\", \"m_FontID\": 0}, " + LoadingDoneOnEntry())};
    // Two tabs of one group, each naming a page (a menu) with a panel in it; the first page shows.
    for (int t = 0; t < 2; ++t)
    {
        const float side = t == 0 ? -1.0f : 1.0f;
        items.push_back(Item(kTabID[t], kTabW, kTabH, 0, "Normal", true, 0,
                             "\"PCListFrame\": {}, \"TabButton\": {\"m_Title\": \"" + std::string(t == 0 ? "A" : "B") +
                                 "\", \"m_TabButtonGroup\": 1, \"m_TabMenuID\": " + std::to_string(kPageID[t]) +
                                 ", \"m_bFirstTab\": " + (t == 0 ? "true" : "false") + "}",
                             Place{side * kTabX, kTabY}));
        items.push_back(Item(kPageID[t], 10.0f, 10.0f, 0, "", false, 0, "\"mnu\": {}", Place{0.0f, 0.0f, 0, t == 0}));
        items.push_back(Item(kPagePanelID[t], kPagePanelW, kPagePanelH, texture(kPageTexture[t]), "", false, 0,
                             "\"tex\": {}", Place{side * kPageX, kPageY, kPageID[t]}));
    }
    Write(ui / "menus/buttons.json", Scene("buttons.json", items));
    Write(ui / "menus/second.json",
          Scene("second.json", {Item(kPanelID, kPanelW, kPanelH, texture(kPanelTexture), "", false, 0, "\"tex\": {}")}));
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* entry : {"Audio", "CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

struct Frame : ScreenFrameKit::Frame
{
    // Whether something is drawn at the point (it differs from the screen's corner).
    bool DrawnAt(float x, float y) const
    {
        const uint8_t* background = At(-900.0f, -500.0f);
        const uint8_t* p = At(x, y);
        return background != nullptr && p != nullptr &&
               (std::abs(p[0] - background[0]) > 24 || std::abs(p[1] - background[1]) > 24 ||
                std::abs(p[2] - background[2]) > 24);
    }
    // How far along the row through the centre, in scene units, pixels differ from the corner's
    // (the tabs at either end of the row left out).
    float DrawnWidth() const
    {
        const uint8_t* background = At(-900.0f, -500.0f);
        if (background == nullptr)
            return 0.0f;
        float left = 0.0f, right = 0.0f;
        for (float x = -500.0f; x <= 500.0f; x += 1.0f)
        {
            const uint8_t* p = At(x, 0.0f);
            const bool differs = p != nullptr && (std::abs(p[0] - background[0]) > 24 ||
                                                  std::abs(p[1] - background[1]) > 24 ||
                                                  std::abs(p[2] - background[2]) > 24);
            if (!differs)
                continue;
            if (left == 0.0f && right == 0.0f)
                left = x;
            right = x;
        }
        return right > left ? right - left + 1.0f : 0.0f;
    }
};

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
        if (capturing != nullptr)
        {
            Take();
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
    static host::CGPoint ViewPoint(ViewController* controller, float x, float y)
    {
        return ScreenFrameKit::ViewPoint(controller, x, y);
    }
    void Capture(Frame* into, Step next)
    {
        into->Arm();
        capturing = into;
        after = next;
    }
    void Take()
    {
        capturing->Take();
        capturing = nullptr;
        step = after;
    }

    std::unique_ptr<host::UITouch> finger, lifted;
    std::shared_ptr<host::GCController> pad;
    Frame* capturing = nullptr;
    Step after = kWaitButton;
};

struct TapRun : ProgramRunKit::StagedRun
{
    TapProbe probe;
};

// Kept to the process's end, as the program's own runs are.
const TapRun* Run()
{
    auto* run = new TapRun;
    TempDir bundle;
    StageBundle(bundle.Path());
    SteppedClockKit::RunOnBundle(bundle.Path(), &run->probe, kFrameLimit, run);
    return run;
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
        if (tap >= std::size(taps))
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

private:
    std::unique_ptr<host::UITouch> finger;
};

struct RowRun : ProgramRunKit::StagedRun
{
    RowProbe probe;
};

const RowRun& Rows()
{
    static const RowRun* run = [] {
        auto* rows = new RowRun;
        TempDir bundle;
        StageBundle(bundle.Path());
        SteppedClockKit::RunOnBundle(bundle.Path(), &rows->probe, kFrameLimit, rows);
        return rows;
    }();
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
    // From the first tap on. The frame before it is left out: whether the first screen starts
    // with its button focused differs between runs (the screen's first focus is chosen, or not,
    // by when the scene becomes the flow's current one).
    for (const auto& [name, x, y] : {std::tuple{"idle", &a.probe.idle, &b.probe.idle},
                                     std::tuple{"pressed", &a.probe.pressed, &b.probe.pressed},
                                     std::tuple{"second", &a.probe.second, &b.probe.second}})
    {
        ASSERT_FALSE(x->pixels.empty()) << name;
        ASSERT_EQ(x->pixels.size(), y->pixels.size()) << name;
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < x->pixels.size(); i += 4)
            if (std::memcmp(&x->pixels[i], &y->pixels[i], 4) != 0 && differing++ == 0)
                first = i / 4;
        EXPECT_EQ(differing, 0u) << name << " frames differ, first at pixel (" << first % x->width << ", "
                                 << first / x->width << ")";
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
