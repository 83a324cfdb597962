// The way online in the running program on the shipped bundle, which has no online service yet:
// the master menu's online entry, tapped, opens the access dialog, which the lobby answers
// offline, starts its failure event and leads back to the master menu, where the other entries
// still work (the credits open). The match browser (the flow shows it: without the service the
// player does not get past the dialog) and the chat its button opens fill their blank forms: no
// found match, no participant, an empty entry line; and the run logs not one warning or error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Screens/OnlineAccessDialogs.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
using ScreenTapKit::ListRows;
using ScreenTapKit::ShowByFlow;
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched or read: its scene loaded and entered.
constexpr uint32_t kSettle = 30;
constexpr uint32_t kBrowserScene = 10001u << 16 | 88u;
constexpr int32_t kFailedEvent = OnlineAccessDialogs::kEvent_Failed;
// Not read yet.
constexpr int32_t kUnread = -1;

bool EventStarted(const cIP2_2DScene* scene, const char* name, int32_t event)
{
    const cIP2_2DP* item = scene != nullptr ? scene->GetItemByName(name) : nullptr;
    const cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
    const cIP2_2DEvent* timeline = events != nullptr ? events->GetEvent(event) : nullptr;
    return timeline != nullptr && timeline->m_active;
}

class OnlineProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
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
    // Read back: the access dialog's last state and sub-code and whether its failure event
    // started; the browser's rows and first row's texts; the chat's participants and entry line.
    uint32_t accessState = 0, accessSubCode = 0;
    bool failureStarted = false, lobbyExisted = false;
    int32_t matchRows = kUnread, chatRows = kUnread;
    std::string slotsText = "<unread>", hostText = "<unread>", playerText = "<unread>", chatLine = "<unread>";

private:
    enum class Stage
    {
        kMenu,
        kAccess,
        kMenuAgain,
        kCredits,
        kBrowser,
        kChat,
    };

    void Step()
    {
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && !walk.Tap("BTN_Online", kSettle))
                return Finish();
            if (walk.OnShow("OnlineAccess") > 0)
                m_stage = Stage::kAccess;
            return;
        case Stage::kAccess:
            if (walk.OnShow("OnlineAccess") > 0)
            {
                const OnlineAccessDialogs::Status status = OnlineAccessDialogs::GetAccessStatus();
                accessState = std::max(accessState, status.state);
                if (status.subCode != 0)
                    accessSubCode = status.subCode;
                failureStarted = failureStarted || EventStarted(ScreenTapKit::ShownScene(), "MNU_Master", kFailedEvent);
                lobbyExisted = lobbyExisted || NetSetup::GetInstance() != nullptr;
            }
            if (walk.OnShow("MasterMenu") > 0)
                m_stage = Stage::kMenuAgain;
            return;
        case Stage::kMenuAgain:
            if (walk.OnShow("MasterMenu") >= kSettle && !walk.Tap("BTN_Credits", kSettle))
                return Finish();
            if (walk.OnShow("Credits") > 0)
                m_stage = Stage::kCredits;
            return;
        case Stage::kCredits:
            // No service lets the player past the access dialog: the flow itself shows the browser.
            if (walk.OnShow("Credits") == kSettle)
                ShowByFlow(kBrowserScene);
            if (walk.OnShow("Credits") > 4 * kSettle)
                return Finish();
            if (walk.OnShow("MatchBrowser") > 0)
                m_stage = Stage::kBrowser;
            return;
        case Stage::kBrowser:
        {
            const uint32_t on = walk.OnShow("MatchBrowser");
            if (on == kSettle)
            {
                const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
                matchRows = ListRows(scene, "LT_Matches");
                slotsText = ScreenTapKit::ItemText(scene, "TXT_MatchSlots");
                hostText = ScreenTapKit::ItemText(scene, "TXT_MatchHost");
            }
            if (on >= kSettle && !walk.Tap("BTN_Chat", kSettle + 1))
                return Finish();
            if (walk.OnShow("Chat") > 0)
                m_stage = Stage::kChat;
            return;
        }
        case Stage::kChat:
            if (walk.OnShow("Chat") == kSettle)
            {
                const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
                chatRows = ListRows(scene, "LT_ChatPlayers");
                playerText = ScreenTapKit::ItemText(scene, "TXT_ChatPlayer");
                const auto* line = scene != nullptr ? dynamic_cast<const cIP2_2DTextEntry*>(scene->GetItemByName("ENT_ChatLine"))
                                                    : nullptr;
                chatLine = line != nullptr ? std::string(static_cast<const char*>(line->GetText())) : "<none>";
                return Finish();
            }
            return;
        }
    }

    Stage m_stage = Stage::kMenu;
};

struct OnlineRun : ProgramRunKit::StagedRun
{
    OnlineProbe probe;
    std::vector<std::string> uiLog;
};

OnlineRun& OnlineProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<OnlineRun>(kFrameLimit);
}

long At(const std::vector<std::string>& reached, const char* name)
{
    return std::find(reached.begin(), reached.end(), name) - reached.begin();
}
} // namespace

TEST(AppOnlineAccessPathTest, TheAccessDialogEndsInItsFailureEventAndLeadsBackToAUsableMenu)
{
    OnlineRun& run = OnlineProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    const std::vector<std::string>& reached = run.probe.walk.reached;
    ASSERT_LT(At(reached, "OnlineAccess"), static_cast<long>(reached.size())) << "the access dialog was never reached";
    EXPECT_TRUE(run.probe.lobbyExisted);
    EXPECT_EQ(run.probe.accessState, 9u) << "the dialog ends in its final state";
    // The lobby asks a service the program does not reach: offline, after the retries of the
    // first half second.
    EXPECT_EQ(run.probe.accessSubCode, NetSetup::kError_Offline);
    EXPECT_TRUE(run.probe.failureStarted);
    // Back on the master menu, the next entry tapped opens its screen.
    const long access = At(reached, "OnlineAccess");
    ASSERT_LT(access + 2, static_cast<long>(reached.size()));
    EXPECT_EQ(reached[access + 1], "MasterMenu");
    EXPECT_EQ(reached[access + 2], "Credits");
}

TEST(AppOnlineAccessPathTest, TheBrowserAndTheChatFillTheirBlankFormsAndNothingWarns)
{
    OnlineRun& run = OnlineProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    std::string path;
    for (const std::string& name : run.probe.walk.reached)
        path += name + " ";
    ASSERT_TRUE(run.probe.done) << path;
    EXPECT_EQ(run.probe.walk.reached.back(), "Chat") << path;
    EXPECT_EQ(run.probe.matchRows, 0);
    // The row template is never filled: it keeps its blank.
    EXPECT_EQ(run.probe.slotsText, " ");
    EXPECT_EQ(run.probe.hostText, " ");
    EXPECT_EQ(run.probe.chatRows, 0);
    EXPECT_EQ(run.probe.playerText, " ");
    EXPECT_EQ(run.probe.chatLine, "");
    for (const std::string& line : run.uiLog)
    {
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
}
