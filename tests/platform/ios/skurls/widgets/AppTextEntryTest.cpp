// A text entry as the player types into it: a bundle whose flow starts at a scene of the test's
// own (one text entry) runs as the shell runs it. A host finger taps the entry, which opens a
// keyboard request of the platform's; the test answers it as the platform would, with "Skurl",
// and the frames read back from the screen show the typed name in the entry's box, where the
// frame before the tap showed nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Online/PlatformHandles.h"
#include "XRender/metal/HMetalDevice.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 500;
constexpr uint32_t kSettleFrames = 150;
constexpr uint32_t kEntryID = uint32_t(cIP2_2DTextEntry::kType) << 16 | 2u;
// In the scene's centred units (y up).
constexpr float kEntryX = 0.0f, kEntryY = 100.0f, kEntryW = 600.0f, kEntryH = 80.0f;

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    const std::string corners =
        "{\"0\": " + white + ", \"1\": " + white + ", \"2\": " + white + ", \"3\": " + white + "}";
    const std::string entry =
        "{\"general\": {\"m_id\": " + std::to_string(kEntryID) +
        ", \"m_Name\": \"Name\", \"m_ParentID\": 0, \"m_Rect\": {\"x\": " + std::to_string(kEntryX) +
        ", \"y\": " + std::to_string(kEntryY) + ", \"w\": " + std::to_string(kEntryW) + ", \"h\": " +
        std::to_string(kEntryH) + "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
        corners +
        "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
        "\"m_bInheritColour\": true, \"m_bClickable\": true, \"m_bFocusable\": true}, "
        "\"text_entry\": {\"m_FontID\": 0, \"m_fTextOffset\": 10}}";
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Name", "menus/name.json"));
    Write(ui / "menus/name.json", "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"name.json\", "
                                  "\"loopMax\": 2, \"list\": {\"1\": " +
                                      entry + "}}}");
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* folder : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / folder), bundle / folder);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

struct Frame : ScreenFrameKit::Frame
{
    // How many pixels of the entry's box are bright (the entry draws white glyphs).
    uint32_t BrightInEntry() const
    {
        uint32_t bright = 0;
        for (float y = kEntryY - kEntryH / 2.0f; y <= kEntryY + kEntryH / 2.0f; y += 1.0f)
            for (float x = kEntryX - kEntryW / 2.0f; x <= kEntryX + kEntryW / 2.0f; x += 1.0f)
                if (const uint8_t* p = At(x, y); p != nullptr && p[0] > 160 && p[1] > 160 && p[2] > 160)
                    ++bright;
        return bright;
    }
};

// The entry shown and a frame kept; a finger taps it; the keyboard request it opens is answered
// with the name; a frame kept once the entry shows it.
class TypingProbe : public host::FrameSource
{
public:
    enum Step
    {
        kWaitEntry,
        kTap,
        kLift,
        kWaitKeyboard,
        kWaitText,
        kQuit,
        kDone,
    };
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        if (capturing != nullptr)
        {
            Take();
            return;
        }
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        auto* entry = scene != nullptr ? dynamic_cast<cIP2_2DTextEntry*>(scene->GetItemByXID(kEntryID)) : nullptr;
        ViewController* controller = ViewController::GetPublished();
        switch (step)
        {
        case kWaitEntry:
            if (entry == nullptr || controller == nullptr)
                return;
            if (shownAt == 0)
                shownAt = frames;
            // The platform's input service comes up some frames after the first scene shows.
            if (frames >= shownAt + kSettleFrames)
                Capture(&before, kTap);
            return;
        case kTap:
            finger = std::make_unique<host::UITouch>(controller->view(), ViewPoint(controller, kEntryX, kEntryY));
            controller->touchesBegan({finger.get()}, nullptr);
            tapAt = frames;
            step = kLift;
            return;
        case kLift:
            if (frames < tapAt + 3)
                return;
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
            step = kWaitKeyboard;
            return;
        case kWaitKeyboard:
        {
            const auto open = HuxPlatform::Osk::GetOpenRequests();
            if (open.empty())
            {
                if (frames > tapAt + 60)
                    step = kQuit;
                return;
            }
            requests = static_cast<uint32_t>(open.size());
            initialText = static_cast<const char*>(open[0]->initialText);
            maxLength = open[0]->maxLength;
            typingWhileOpen = cIP2_2DTextEntry::s_bTyping;
            HuxPlatform::Osk::AnswerText(*open[0], "Skurl");
            answeredAt = frames;
            step = kWaitText;
            return;
        }
        case kWaitText:
            if (entry != nullptr)
                shownText = static_cast<const char*>(entry->GetText());
            if (frames >= answeredAt + 10)
                Capture(&after, kQuit);
            return;
        case kQuit:
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            step = kDone;
            return;
        case kDone:
            return;
        }
    }

    uint32_t frames = 0, shownAt = 0, tapAt = 0, answeredAt = 0, requests = 0;
    int32_t maxLength = -1;
    bool typingWhileOpen = false;
    std::string initialText = "<none>", shownText;
    Step step = kWaitEntry;
    Frame before, after;

private:
    static host::CGPoint ViewPoint(ViewController* controller, float x, float y)
    {
        return ScreenFrameKit::ViewPoint(controller, x, y);
    }
    void Capture(Frame* into, Step next)
    {
        into->Arm();
        capturing = into;
        afterCapture = next;
    }
    void Take()
    {
        capturing->Take();
        capturing = nullptr;
        step = afterCapture;
    }

    std::unique_ptr<host::UITouch> finger;
    Frame* capturing = nullptr;
    Step afterCapture = kWaitEntry;
};

struct TypingRun : ProgramRunKit::StagedRun
{
    TypingProbe probe;
};

const TypingRun& TypingOnce()
{
    static const TypingRun* run = []
    {
        auto* made = new TypingRun;
        TempDir bundle;
        StageBundle(bundle.Path());
        ProgramRunKit::RunOnStagedBundle(bundle.Path(), &made->probe, kFrameLimit, made);
        return made;
    }();
    return *run;
}
} // namespace

TEST(AppTextEntryTest, ATapOpensAKeyboardRequestWithTheEntrysTextAndLimit)
{
    const TypingRun& run = TypingOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.shownAt, 0u) << "the entry was never shown";
    EXPECT_EQ(run.probe.requests, 1u);
    EXPECT_EQ(run.probe.initialText, "");
    EXPECT_EQ(run.probe.maxLength, 50);
    EXPECT_TRUE(run.probe.typingWhileOpen);
}

TEST(AppTextEntryTest, TheAnsweredNameIsTheEntrysTextAndIsDrawnInItsBox)
{
    const TypingRun& run = TypingOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_EQ(run.probe.shownText, "Skurl");
    ASSERT_FALSE(run.probe.before.pixels.empty());
    ASSERT_FALSE(run.probe.after.pixels.empty());
    EXPECT_EQ(run.probe.before.BrightInEntry(), 0u) << "an empty entry without a style draws nothing";
    EXPECT_GT(run.probe.after.BrightInEntry(), 50u) << "the name's glyphs";
}
