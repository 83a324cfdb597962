// A text entry as the player types into it and a video with its subtitles: a bundle whose flow
// starts at a scene of the test's own (a text entry, a movie item and its subtitle text) runs as
// the shell runs it, on clocks that step a sixtieth of a second a frame. The scene's entry
// timeline plays the bundle's video (a movie of the host's format) through the program's movie
// backend; the frames read back from the screen show the subtitle's text once the video has
// played to its time, and none before; the video plays to its end. Then a host finger taps the
// entry, which opens a keyboard request of the platform's; the test answers it as the platform
// would, with "Skurl", and the frames read back show the typed name in the entry's box, where
// the frame before the tap showed nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Online/PlatformHandles.h"
#include "XMovie/XMoviePlayer.h"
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
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "video/HostVideoFile.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 900;
constexpr uint32_t kSettleFrames = 150;
constexpr uint32_t kEntryID = uint32_t(cIP2_2DTextEntry::kType) << 16 | 2u;
constexpr uint32_t kMovieID = uint32_t(cIP2_2DMovie::kType) << 16 | 3u;
constexpr uint32_t kSubtitleID = uint32_t(cIP2_2DTxt::kType) << 16 | 4u;
constexpr uint32_t kVideoIndex = 7;
// In the scene's centred units (y up).
constexpr float kEntryX = 0.0f, kEntryY = 100.0f, kEntryW = 600.0f, kEntryH = 80.0f;
constexpr float kMovieX = -500.0f, kMovieY = -250.0f, kMovieW = 160.0f, kMovieH = 90.0f;
constexpr float kSubtitleX = 0.0f, kSubtitleY = -400.0f, kSubtitleW = 600.0f, kSubtitleH = 80.0f;
// The video: 3 s at two frames a second, of the movie item's size; its one subtitle at 1 s.
constexpr uint32_t kVideoRate = 2, kVideoFrames = 6;
constexpr float kSubtitleTime = 1.0f;
constexpr const char* kSubtitleToken = "SKURLS";
// The timeline's window for the video, in UI ticks: as long as the video (the step names its video
// again each frame of its window, so a longer window would start it over once it ended).
constexpr uint32_t kVideoWindow = 60 * kVideoFrames / kVideoRate;

// A staged item of the type at the index: its place, flags and own record.
std::string Item(uint32_t id, const char* name, float x, float y, float w, float h, const std::string& flags,
                 const std::string& own)
{
    return "{\"general\": {\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"" + name +
           "\", \"m_ParentID\": 0, \"m_Rect\": {\"x\": " + std::to_string(x) + ", \"y\": " +
           std::to_string(y) + ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
           StagingKit::WhiteCorners() +
           "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true" +
           flags + "}, " + own + "}";
}

// The scene's entry timeline: the video and its subtitle file played on the movie item.
std::string PlayVideoOnEntry()
{
    const uint32_t videoId = uint32_t(cRM_System::kType_Video) << 16 | kVideoIndex;
    return "\"m_pEventSystem\": {\"list\": {\"2\": {\"list\": {\"0\": {\"aniType\": 8030, \"m_resid\": " +
           std::to_string(videoId) + ", \"m_SubtitleFile\": \"intro.txt\", \"m_editor_active\": false, "
           "\"m_length\": " + std::to_string(kVideoWindow) +
           ", \"m_time_start\": 0.0}}, \"loopMax\": 1, \"m_active\": false, \"m_event_type\": 2, "
           "\"m_last_time\": 0.0, \"m_paused\": false, \"m_scene_length\": " + std::to_string(kVideoWindow) +
           ", \"m_scenelength_dirty\": true, \"m_sorted\": false, \"m_time_offset\": 0.0, \"m_viewed_pos\": 0.0}}}";
}

// The video of the host's format, each frame of one grey.
std::vector<uint8_t> VideoPixels(const HostVideoHeader& header)
{
    const uint64_t frameBytes = HostVideoFile::FrameBytes(header);
    std::vector<uint8_t> pixels(frameBytes * header.frameCount);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(40 * (i / frameBytes + 1));
    return pixels;
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    const std::string entry = Item(kEntryID, "Name", kEntryX, kEntryY, kEntryW, kEntryH,
                                   ", \"m_bClickable\": true, \"m_bFocusable\": true",
                                   "\"text_entry\": {\"m_FontID\": 0, \"m_fTextOffset\": 10}");
    const std::string movie = Item(kMovieID, "Intro", kMovieX, kMovieY, kMovieW, kMovieH, "",
                                   "\"Movie\": {\"m_SubtitleID\": " + std::to_string(kSubtitleID) + "}, " +
                                       PlayVideoOnEntry());
    const std::string subtitle =
        Item(kSubtitleID, "Subtitle", kSubtitleX, kSubtitleY, kSubtitleW, kSubtitleH, "",
             "\"txt\": {\"m_FontID\": 0, \"m_string\": \"\", \"m_Align\": 1, \"m_bVerticalAlignment\": true}");
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("Name", "menus/name.json"));
    Write(ui / "menus/name.json", "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"name.json\", "
                                  "\"loopMax\": 4, \"list\": {\"1\": " +
                                      entry + ", \"2\": " + subtitle + ", \"3\": " + movie + "}}}");
    // The video in the resource list, before its [END] line; its file under its bare name.
    std::string list = ReadText(shipped / "uidata/system/ui_reslist_mobile.txt");
    const size_t end = list.rfind("[END]");
    list.insert(end == std::string::npos ? list.size() : end,
                "[DIR] video/\n[VIDEO] " + std::to_string(kVideoIndex) + " intro.mov\n\n");
    Write(ui / "system/ui_reslist_mobile.txt", list);
    const HostVideoHeader header = {kVideoRate, kVideoFrames, uint32_t(kMovieW), uint32_t(kMovieH)};
    fs::create_directories(ui / "video");
    HostVideoFile::Write((ui / "video/intro").string(), header, VideoPixels(header));
    Write(ui / "video/intro.txt", std::to_string(kSubtitleTime) + " " + kSubtitleToken + "\n");
    for (const char* folder : {"system", "menus"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    LinkEntries(shipped / "uidata", ui);
    for (const char* folder : {"CommonData", "DataIOS"})
        fs::create_directory_symlink(fs::canonical(shipped / folder), bundle / folder);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

struct Frame : ScreenFrameKit::Frame
{
    // How many pixels of a box are bright (the entry and the subtitle draw white glyphs).
    uint32_t BrightIn(float cx, float cy, float w, float h) const
    {
        uint32_t bright = 0;
        for (float y = cy - h / 2.0f; y <= cy + h / 2.0f; y += 1.0f)
            for (float x = cx - w / 2.0f; x <= cx + w / 2.0f; x += 1.0f)
                if (const uint8_t* p = At(x, y); p != nullptr && p[0] > 160 && p[1] > 160 && p[2] > 160)
                    ++bright;
        return bright;
    }
    uint32_t BrightInEntry() const { return BrightIn(kEntryX, kEntryY, kEntryW, kEntryH); }
    uint32_t BrightInSubtitle() const { return BrightIn(kSubtitleX, kSubtitleY, kSubtitleW, kSubtitleH); }
};

// The video started and a frame kept before its subtitle's time; the subtitle shown, with the
// player's time then, and a frame kept; the video's end. Then the entry shown and a frame kept;
// a finger taps it; the keyboard request it opens is answered with the name; a frame kept once
// the entry shows it.
class TypingProbe : public host::FrameSource
{
public:
    enum Step
    {
        kWaitVideo,
        kWaitSubtitle,
        kWaitVideoEnd,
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
        ++SteppedClockKit::DisplayFrames();
        if (capturing != nullptr)
        {
            Take();
            return;
        }
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        auto* entry = scene != nullptr ? dynamic_cast<cIP2_2DTextEntry*>(scene->GetItemByXID(kEntryID)) : nullptr;
        auto* movie = scene != nullptr ? dynamic_cast<cIP2_2DMovie*>(scene->GetItemByXID(kMovieID)) : nullptr;
        auto* subtitle = scene != nullptr ? dynamic_cast<cIP2_2DTxt*>(scene->GetItemByXID(kSubtitleID)) : nullptr;
        const XMoviePlayer* player = XMoviePlayer::PeekInstance();
        ViewController* controller = ViewController::GetPublished();
        if (movie != nullptr && movie->m_nVideoState == cIP2_2DMovie::kVideo_Playing && player != nullptr)
            playedTo = std::max(playedTo, player->GetTime());
        switch (step)
        {
        case kWaitVideo:
            if (movie == nullptr || movie->m_nVideoState != cIP2_2DMovie::kVideo_Playing)
            {
                if (frames > kVideoWaitFrames)
                    step = kWaitEntry;
                return;
            }
            if (videoAt == 0)
                videoAt = frames;
            if (frames >= videoAt + 10)
            {
                timeBefore = player != nullptr ? player->GetTime() : -1.0f;
                subtitleShownBefore = subtitle != nullptr && subtitle->IsActive() && !subtitle->GetText().empty();
                Capture(&beforeSubtitle, kWaitSubtitle);
            }
            return;
        case kWaitSubtitle:
            if (movie != nullptr && movie->m_nVideoState == cIP2_2DMovie::kVideo_Finished)
            {
                step = kWaitVideoEnd;
                return;
            }
            if (subtitle == nullptr || !subtitle->IsActive() || subtitle->GetText().empty())
                return;
            subtitleText = subtitle->GetText();
            subtitleTime = player != nullptr ? player->GetTime() : -1.0f;
            Capture(&withSubtitle, kWaitVideoEnd);
            return;
        case kWaitVideoEnd:
            if (movie == nullptr || movie->m_nVideoState != cIP2_2DMovie::kVideo_Finished)
                return;
            finishedAt = frames;
            resIdAtEnd = movie->GetResID();
            subtitleHiddenAtEnd = subtitle != nullptr && !subtitle->IsActive();
            step = kWaitEntry;
            return;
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

    static constexpr uint32_t kVideoWaitFrames = 400;
    uint32_t frames = 0, shownAt = 0, tapAt = 0, answeredAt = 0, requests = 0;
    uint32_t videoAt = 0, finishedAt = 0, resIdAtEnd = ~0u;
    int32_t maxLength = -1;
    bool typingWhileOpen = false, subtitleShownBefore = true, subtitleHiddenAtEnd = false;
    float timeBefore = -1.0f, subtitleTime = -1.0f, playedTo = 0.0f;
    std::string initialText = "<none>", shownText, subtitleText;
    Step step = kWaitVideo;
    Frame before, after, beforeSubtitle, withSubtitle;

private:
    static host::CGPoint ViewPoint(ViewController* controller, float x, float y)
    {
        return ScreenFrameKit::ScenePoint(controller, x, y);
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
    Step afterCapture = kWaitVideo;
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
        SteppedClockKit::RunOnBundle(bundle.Path(), &made->probe, kFrameLimit, made);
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

TEST(AppTextEntryTest, TheScenesVideoPlaysThroughTheHostBackendToItsEnd)
{
    const TypingRun& run = TypingOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.videoAt, 0u) << "the video never started";
    EXPECT_NE(run.probe.finishedAt, 0u) << "the video never finished";
    EXPECT_GE(run.probe.playedTo, 2.5f) << "the player's time ran on towards the video's 3 s";
    EXPECT_EQ(run.probe.resIdAtEnd, 0u) << "the ended video's resource is cleared";
    EXPECT_TRUE(run.probe.subtitleHiddenAtEnd);
}

TEST(AppTextEntryTest, TheSubtitleShowsAtItsTimeInItsBox)
{
    const TypingRun& run = TypingOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.videoAt, 0u) << "the video never started";
    EXPECT_LT(run.probe.timeBefore, kSubtitleTime);
    EXPECT_FALSE(run.probe.subtitleShownBefore);
    EXPECT_EQ(run.probe.subtitleText, kSubtitleToken);
    EXPECT_GE(run.probe.subtitleTime, kSubtitleTime);
    EXPECT_LT(run.probe.subtitleTime, kSubtitleTime + 0.1f) << "shown in the frame its time came";
    ASSERT_FALSE(run.probe.beforeSubtitle.pixels.empty());
    ASSERT_FALSE(run.probe.withSubtitle.pixels.empty());
    EXPECT_EQ(run.probe.beforeSubtitle.BrightInSubtitle(), 0u);
    EXPECT_GT(run.probe.withSubtitle.BrightInSubtitle(), 50u) << "the subtitle's glyphs";
}
