// The online lobby screens in the running program on the shipped bundle, with no lobby session
// running (the program has no online service yet): the shipped full and ready lobby scenes
// load, and their callbacks, sent each message the flow sends them, answer and change nothing:
// no session, no ready player, no landscape started, no fade or closing event started, the
// ready button's caption kept, and not one warning or error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/OnlineLobbyScenes.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/UiLogCapture.h"

namespace
{
constexpr int kFrameLimit = 900;
// Frames the program runs before the screens are tried: the boot's services are up.
constexpr uint64_t kSettle = 120;
// The messages the flow sends a scene callback: enter, updates and idles, hide, exit.
constexpr uint32_t kMessages[] = {1, 2, 6, 2, 6, 2, 4, 2, 3};
constexpr int32_t kFadeEvent = 10, kCloseEvent = 25;

// The button's caption: its text id, and the title shown.
std::string Caption(const cIP2_2DP* item)
{
    const auto* button = dynamic_cast<const cIP2_2DButton*>(item);
    if (button == nullptr)
        return "<no button>";
    const char* token = button->GetLocaliseTitleToken();
    return std::string(token != nullptr ? token : "") + "|" + button->GetTitle();
}

bool Started(const cIP2_2DScene* scene, const char* name, int32_t event)
{
    const cIP2_2DP* item = scene->GetItemByName(name);
    const cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
    const cIP2_2DEvent* timeline = events != nullptr ? events->GetEvent(event) : nullptr;
    return timeline != nullptr && timeline->m_active;
}

class LobbyProbe : public host::FrameSource
{
public:
    struct Screen
    {
        const char* file = nullptr;
        uint32_t (*callback)(cIP2_2DP*, uint32_t) = nullptr;
        const char* closer = nullptr;
        // Read back.
        bool loaded = false;
        std::vector<uint32_t> answers;
        bool fadeStarted = false, closeStarted = false;
        std::string captionBefore, readyCaption;
    };

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        if (done || SteppedClockKit::DisplayFrames() < kSettle || ui == nullptr || !ui->IsInitialised() ||
            cIP2_RFlowSystem::GetInstance() == nullptr)
            return;
        const NetSetup* lobby = NetSetup::GetInstance();
        lobbyExists = lobby != nullptr;
        const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
        const XString seedBefore = RLGRules::GetCurrent().GetSeedText();
        const bool busyBefore = generator != nullptr && generator->IsBusy();
        {
            UiLogCapture calls;
            for (Screen& screen : screens)
                Try(screen);
            lines = calls.Lines();
        }
        if (lobby != nullptr)
        {
            lobbyActive = lobby->IsActive();
            inSession = lobby->IsInSession();
            localReady = lobby->IsPlayerReady(lobby->GetLocalPlayerIndex());
        }
        confabActive = Platform::GetConfab().IsActive();
        generatorStarted = generator != nullptr && generator->IsBusy() && !busyBefore;
        rulesKept = RLGRules::GetCurrent().GetSeedText() == seedBefore;
        done = true;
        host::DisplayLink::Main().Stop();
    }

    Screen screens[2] = {Made("menus/onlinelobby.json", &UICallback_OnlineLobby, "MNU_Listener"),
                         Made("menus/onlinelobbyready.json", &UICallback_OnlineLobbyReady, "MNU_Master")};
    bool done = false, lobbyExists = true, lobbyActive = false, inSession = false, localReady = false;
    bool confabActive = true, generatorStarted = true, rulesKept = false;
    std::vector<std::string> lines;

private:
    static Screen Made(const char* file, uint32_t (*callback)(cIP2_2DP*, uint32_t), const char* closer)
    {
        Screen screen;
        screen.file = file;
        screen.callback = callback;
        screen.closer = closer;
        return screen;
    }
    static void Try(Screen& screen)
    {
        cIP2_RFlowScene copy;
        copy.m_MenuFilename = screen.file;
        screen.loaded = copy.Load() && copy.GetScene() != nullptr;
        if (!screen.loaded)
            return;
        cIP2_2DScene* scene = copy.GetScene();
        cIP2_2DP* ready = scene->GetItemByName("BTN_Panel_01");
        const std::string caption = Caption(ready);
        for (uint32_t message : kMessages)
        {
            screen.answers.push_back(screen.callback(scene->GetRoot(), message));
            screen.fadeStarted = screen.fadeStarted || Started(scene, "Fade_Poly", kFadeEvent);
            screen.closeStarted = screen.closeStarted || Started(scene, screen.closer, kCloseEvent);
        }
        screen.captionBefore = caption;
        screen.readyCaption = Caption(ready);
    }
};

struct LobbyRun : ProgramRunKit::StagedRun
{
    LobbyProbe probe;
    std::vector<std::string> uiLog;
};

LobbyRun& LobbyProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<LobbyRun>(kFrameLimit);
}
} // namespace

TEST(AppOnlineLobbyPathTest, TheLobbyScreensLoadAndTheirCallbacksAnswerAndChangeNothingOffline)
{
    LobbyRun& run = LobbyProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.done) << "the program's UI never came up";
    for (const LobbyProbe::Screen& screen : run.probe.screens)
    {
        SCOPED_TRACE(screen.file);
        ASSERT_TRUE(screen.loaded);
        EXPECT_EQ(screen.answers, std::vector<uint32_t>(std::size(kMessages), 1u));
        EXPECT_FALSE(screen.fadeStarted);
        EXPECT_FALSE(screen.closeStarted);
        EXPECT_EQ(screen.readyCaption.rfind("FE.Multiplayer.Ready|", 0), 0u) << screen.readyCaption;
        EXPECT_EQ(screen.readyCaption, screen.captionBefore);
    }
    // The program has no lobby service yet; one that exists runs no session.
    EXPECT_FALSE(run.probe.lobbyExists);
    EXPECT_FALSE(run.probe.lobbyActive);
    EXPECT_FALSE(run.probe.inSession);
    EXPECT_FALSE(run.probe.localReady);
    EXPECT_FALSE(run.probe.confabActive);
    EXPECT_FALSE(run.probe.generatorStarted);
    EXPECT_TRUE(run.probe.rulesKept);
    for (const std::string& line : run.probe.lines)
    {
        EXPECT_EQ(line.find("### WARNING ###"), std::string::npos) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
}
