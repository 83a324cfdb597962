// The news and the quick match in the running program on the shipped bundle, which has no online
// service yet: the flow shows the match browser (no service lets the player past the access
// dialog), whose news button opens the news screen with no articles, back to the browser, whose
// quick-match button opens the search dialog with no players found and no searched count. Each
// screen is read from its items and from a frame the screen presented; the run logs not one
// warning or error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using ScreenTapKit::ListRows;
using ScreenTapKit::ShowByFlow;
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched or read: its scene loaded and entered.
constexpr uint32_t kSettle = 30;
// The search dialog is read early: with no service its search fails and it leads back.
constexpr uint32_t kDialogRead = 8;
constexpr uint32_t kBrowserScene = 10001u << 16 | 88u;
constexpr int32_t kUnread = -1;

// Red well above green and blue at the point, whichever order the frame keeps the red and blue
// bytes in.
bool ShowsFailureRed(const ScreenFrameKit::Frame& frame, float x, float y)
{
    const uint8_t* p = frame.At(x, y);
    if (p == nullptr)
        return false;
    const int high = std::max(p[0], p[2]), low = std::min(p[0], p[2]);
    return high > p[1] + 60 && high > low + 60;
}

class ServicesProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        if (m_grab != nullptr)
        {
            m_grab->Take();
            m_grab = nullptr;
        }
        press.Frame();
        walk.Frame();
        Step();
    }
    void Finish()
    {
        walk.Up();
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    TitlePressKit::StartPress press;
    ScreenTapKit::Walk walk;
    bool done = false;
    // Read back: the news screen's rows, the search dialog's rows and texts, and a frame of each.
    int32_t newsRows = kUnread, searchRows = kUnread;
    std::string newsTitle = "<unread>", searchCount = "<unread>", searchName = "<unread>";
    ScreenFrameKit::Frame newsFrame, searchFrame;

private:
    enum class Stage
    {
        kMenu,
        kBrowser,
        kNews,
        kBrowserAgain,
        kQuickMatch,
    };

    void Step()
    {
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && walk.OnShow("MasterMenu") == kSettle)
                ShowByFlow(kBrowserScene);
            if (walk.OnShow("MasterMenu") > 4 * kSettle)
                return Finish();
            if (walk.OnShow("MatchBrowser") > 0)
                m_stage = Stage::kBrowser;
            return;
        case Stage::kBrowser:
            if (walk.OnShow("MatchBrowser") >= kSettle && !walk.Tap("BTN_News", kSettle))
                return Finish();
            if (walk.OnShow("MatchBrowser") > 4 * kSettle)
                return Finish();
            if (walk.OnShow("News") > 0)
                m_stage = Stage::kNews;
            return;
        case Stage::kNews:
        {
            const uint32_t on = walk.OnShow("News");
            if (on == kSettle)
            {
                const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
                newsRows = ListRows(scene, "LT_News");
                newsTitle = ScreenTapKit::ItemText(scene, "TXT_NewsTitle");
                Grab(newsFrame);
            }
            if (on >= kSettle + 2 && !walk.Tap("BTN_Back", kSettle + 2))
                return Finish();
            if (walk.OnShow("MatchBrowser") > 0)
                m_stage = Stage::kBrowserAgain;
            return;
        }
        case Stage::kBrowserAgain:
            if (walk.OnShow("MatchBrowser") >= kSettle && !walk.Tap("BTN_QuickMatch", kSettle))
                return Finish();
            if (walk.OnShow("MatchBrowser") > 4 * kSettle)
                return Finish();
            if (walk.OnShow("QuickMatch") > 0)
                m_stage = Stage::kQuickMatch;
            return;
        case Stage::kQuickMatch:
            if (walk.OnShow("QuickMatch") == kDialogRead)
            {
                const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
                searchRows = ListRows(scene, "LT_SearchPlayers");
                searchCount = ScreenTapKit::ItemText(scene, "TXT_SearchPlayers");
                searchName = ScreenTapKit::ItemText(scene, "TXT_SearchPlayerName");
                Grab(searchFrame);
            }
            if (walk.OnShow("QuickMatch") == kDialogRead + 2)
                return Finish();
            return;
        }
    }

    void Grab(ScreenFrameKit::Frame& frame)
    {
        frame.Arm();
        m_grab = &frame;
    }

    Stage m_stage = Stage::kMenu;
    ScreenFrameKit::Frame* m_grab = nullptr;
};

struct ServicesRun : ProgramRunKit::StagedRun
{
    ServicesProbe probe;
    std::vector<std::string> uiLog;
};

ServicesRun& ServicesProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<ServicesRun>(kFrameLimit);
}

std::string Path(const ServicesRun& run)
{
    std::string path;
    for (const std::string& name : run.probe.walk.reached)
        path += name + " ";
    return path;
}
} // namespace

TEST(AppNewsAndQuickMatchPathTest, TheNewsScreenOpensFromTheBrowserWithNoArticles)
{
    ServicesRun& run = ServicesProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    EXPECT_EQ(run.probe.newsRows, 0) << Path(run);
    // The row template is never filled: it keeps its blank.
    EXPECT_EQ(run.probe.newsTitle, " ");
    ASSERT_FALSE(run.probe.newsFrame.pixels.empty()) << "no frame was read back";
    // The panel beside the article list.
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.newsFrame, 700.0f, 0.0f));
}

TEST(AppNewsAndQuickMatchPathTest, TheQuickMatchOpensFromTheBrowserWithAnEmptyStatus)
{
    ServicesRun& run = ServicesProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.done) << Path(run);
    EXPECT_EQ(run.probe.walk.reached.back(), "QuickMatch") << Path(run);
    EXPECT_EQ(run.probe.searchRows, 0);
    EXPECT_EQ(run.probe.searchCount, "NO PLAYERS SELECTED");
    EXPECT_EQ(run.probe.searchName, " ");
    ASSERT_FALSE(run.probe.searchFrame.pixels.empty()) << "no frame was read back";
    // With no service the search ends at once: the dialog's panel shows in its failure red.
    EXPECT_TRUE(ShowsFailureRed(run.probe.searchFrame, 470.0f, -260.0f));
}

TEST(AppNewsAndQuickMatchPathTest, NothingWarns)
{
    ServicesRun& run = ServicesProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : run.uiLog)
    {
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
}
