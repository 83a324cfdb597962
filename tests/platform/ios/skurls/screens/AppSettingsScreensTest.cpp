// The settings and leaderboard screens in the running program on the shipped bundle, reached as
// a player reaches them: start pressed on the title, then the master menu's entries tapped by a
// host finger. On the settings screen the pure-touch row, tapped, stores the touch scheme in the
// front end's cache and its label is the row's own; the German language, tapped, is the game's
// language with its table loaded and the screen's title drawn in German, and the default one
// puts it back; Back saves the settings, and a second start of the program in the same support
// folder signs the player in on the touch scheme; back on the master menu, the leaderboards open
// on the service's board, which has no rows yet, and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/LeaderboardScenes.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched: its scene loaded and entered.
constexpr uint32_t kSettle = 30;
// Frames after a tap before what it did is read.
constexpr uint32_t kAfterTap = 10;
// The title's place and size on the settings screen, in the scenes' centred units.
constexpr float kTitleX = 0.0f, kTitleY = 370.0f, kTitleWidth = 900.0f, kTitleHeight = 80.0f;
// No scheme read yet.
constexpr uint32_t kUnread = 99;

// The player's save folder in the process's support folder.
std::filesystem::path PlayerSaveFolder()
{
    return std::filesystem::path(ProgramRunKit::ProcessSupportFolder()) /
           std::to_string(static_cast<long>(Platform::kDevicePlayerCode));
}

// The touch scheme in the signed-in player's save data.
uint32_t SavedScheme()
{
    return SaveData::GetControlScheme(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer(), kUnread);
}

bool SavesIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves != nullptr && saves->IsIdle();
}

// The pixels of the title's box that differ between two frames; -1 when either is missing.
long TitlePixelsDiffering(const ScreenFrameKit::Frame& a, const ScreenFrameKit::Frame& b)
{
    if (a.pixels.empty() || a.width != b.width || a.height != b.height)
        return -1;
    long differing = 0;
    for (float y = kTitleY - kTitleHeight / 2.0f; y <= kTitleY + kTitleHeight / 2.0f; y += 1.0f)
        for (float x = kTitleX - kTitleWidth / 2.0f; x <= kTitleX + kTitleWidth / 2.0f; x += 1.0f)
        {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (p != nullptr && q != nullptr && !std::equal(p, p + 3, q))
                ++differing;
        }
    return differing;
}

class SettingsProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (done)
            return;
        if (m_grabbed != nullptr)
        {
            m_grabbed->Take();
            m_grabbed = nullptr;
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
    uint32_t frames = 0;
    bool done = false;
    // Read back: the touch scheme before and after the tap, the row's label; the leaderboard's
    // rows, its no-rows text and the screen's read state.
    int32_t schemeBefore = -1, schemeAfter = -1;
    // The game's language after the German tap and after the default one, by the game
    // variable and the application, and a title of the table loaded after each.
    int32_t germanVariable = -1, defaultVariable = -1;
    uint32_t germanApp = 99, defaultApp = 99;
    std::string germanTitle, defaultTitle;
    // The screen as drawn before the German tap, after it and after the default one.
    ScreenFrameKit::Frame englishFrame, germanFrame, defaultFrame;
    // The touch scheme in the save data after the tap, and once the save asked for by Back is
    // done on the master menu.
    uint32_t savedSchemeAfterTap = kUnread, savedSchemeAfterBack = kUnread;
    std::string pureTouchLabel, noEntriesText;
    int32_t boardRows = -1;
    size_t serviceRows = 99;
    uint32_t boardState = 99;
    bool boardItemsFound = false;

private:
    enum class Stage
    {
        kMenu,
        kSettings,
        kMenuAgain,
        kLeaderboards,
    };

    static NUI_Cache* Cache() { return NUI_Cache::GetInstance(); }

    void Step()
    {
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && !walk.Tap("BTN_Settings", kSettle))
                return Finish();
            if (walk.OnShow("Settings") > 0)
                m_stage = Stage::kSettings;
            return;
        case Stage::kSettings:
        {
            const uint32_t on = walk.OnShow("Settings");
            if (on == kSettle && Cache() != nullptr)
                schemeBefore = Cache()->ControlScheme;
            if (on >= kSettle && !walk.Tap("BTN_PureTouch", kSettle))
                return Finish();
            if (on == kSettle + kAfterTap)
            {
                if (Cache() != nullptr)
                    schemeAfter = Cache()->ControlScheme;
                savedSchemeAfterTap = SavedScheme();
                const auto* row = dynamic_cast<const cIP2_2DButton*>(
                    ScreenTapKit::ShownScene()->GetItemByName("BTN_PureTouch"));
                pureTouchLabel = row != nullptr ? row->GetLocaliseTitleToken() : "";
            }
            // Each frame is taken the frame after it is asked for, before the next tap.
            if (on == kSettle + kAfterTap - 2)
                Grab(&englishFrame);
            if (on == kSettle + 2 * kAfterTap - 2)
                Grab(&germanFrame);
            if (on == kSettle + 3 * kAfterTap - 2)
                Grab(&defaultFrame);
            if (on >= kSettle + kAfterTap && !walk.Tap("BTN_LanguageGerman", kSettle + kAfterTap + 1))
                return Finish();
            if (on == kSettle + 2 * kAfterTap)
                ReadLanguage(&germanVariable, &germanApp, &germanTitle);
            if (on >= kSettle + 2 * kAfterTap && !walk.Tap("BTN_LanguageDefault", kSettle + 2 * kAfterTap + 1))
                return Finish();
            if (on == kSettle + 3 * kAfterTap)
                ReadLanguage(&defaultVariable, &defaultApp, &defaultTitle);
            if (on >= kSettle + 3 * kAfterTap && !walk.Tap("BTN_Back", kSettle + 3 * kAfterTap + 1))
                return Finish();
            if (walk.OnShow("MasterMenu") > 0)
                m_stage = Stage::kMenuAgain;
            return;
        }
        case Stage::kMenuAgain:
            // The leaderboards wait until the save Back asked for is written.
            if (savedSchemeAfterBack == kUnread && walk.OnShow("MasterMenu") >= kSettle && SavesIdle())
            {
                savedSchemeAfterBack = SavedScheme();
                m_leaveAt = walk.OnShow("MasterMenu") + 1;
            }
            if (m_leaveAt != 0 && walk.OnShow("MasterMenu") > 0 && !walk.Tap("BTN_Leaderboards", m_leaveAt))
                return Finish();
            if (walk.OnShow("Leaderboards") > 0)
                m_stage = Stage::kLeaderboards;
            return;
        case Stage::kLeaderboards:
            if (walk.OnShow("Leaderboards") >= 2 * kSettle)
            {
                ReadBoard();
                return Finish();
            }
            return;
        }
    }
    static void ReadLanguage(int32_t* variable, uint32_t* app, std::string* title)
    {
        GameVars::ToInt("GameLanguage", variable);
        if (const GameApp* game = GameApp::GetGameInstance())
            *app = game->GetLanguageIndex();
        *title = Gui::Translate("FE.Settings.Title");
    }
    void ReadBoard()
    {
        const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
        const auto* list = scene != nullptr ? dynamic_cast<const cIP2_2DList*>(scene->GetItemByName("LT_LeaderboardEntries"))
                                            : nullptr;
        const auto* none = scene != nullptr ? dynamic_cast<const cIP2_2DTxt*>(scene->GetItemByName("TXT_NoEntries"))
                                            : nullptr;
        boardItemsFound = list != nullptr && none != nullptr && scene->GetItemByName("DD_Leaderboard") != nullptr;
        boardRows = list != nullptr ? list->GetEntryCount() : -1;
        noEntriesText = none != nullptr ? none->GetText() : "";
        if (const NetLeaderboards* service = NetLeaderboards::GetInstance())
            serviceRows = service->GetEntries().size();
        boardState = LeaderboardScreen::GetBoardState();
    }

    void Grab(ScreenFrameKit::Frame* frame)
    {
        frame->Arm();
        m_grabbed = frame;
    }

    Stage m_stage = Stage::kMenu;
    ScreenFrameKit::Frame* m_grabbed = nullptr;
    uint32_t m_leaveAt = 0;
};

// A second start of the program: the player signed in on the title and the saves read, the
// touch scheme the front end took from them.
class FreshStartProbe : public host::FrameSource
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
        if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && SavesIdle())
        {
            if (const NUI_Cache* cache = NUI_Cache::GetInstance())
                cachedScheme = cache->ControlScheme;
            savedScheme = SavedScheme();
            Finish();
        }
    }
    void Finish()
    {
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    TitlePressKit::StartPress press;
    ScreenTapKit::Walk walk;
    bool done = false;
    int32_t cachedScheme = -1;
    uint32_t savedScheme = kUnread;
};

struct SettingsRun : ProgramRunKit::StagedRun
{
    SettingsProbe probe;
    std::vector<std::string> uiLog;
};

struct FreshStartRun : ProgramRunKit::StagedRun
{
    FreshStartProbe probe;
};

// The settings run from no save, then the fresh start over what it saved, made once; the
// player's save goes after them, so that the process's other runs start from none.
struct Runs
{
    SettingsRun* settings = nullptr;
    FreshStartRun freshStart;
};

const Runs& SettingsPrograms()
{
    static Runs* runs = []
    {
        auto* made = new Runs;
        std::error_code ignored;
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        made->settings = &SteppedClockKit::RunOnceOnShippedBundleLogged<SettingsRun>(kFrameLimit);
        SteppedClockKit::DisplayFrames() = 0;
        SteppedClockKit::RunOnShippedBundle(&made->freshStart.probe, kFrameLimit, &made->freshStart);
        if (!made->freshStart.probe.done)
            made->freshStart.probe.Finish();
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        return made;
    }();
    return *runs;
}

SettingsRun& SettingsProgram()
{
    return *SettingsPrograms().settings;
}

long At(const std::vector<std::string>& reached, const char* name)
{
    return std::find(reached.begin(), reached.end(), name) - reached.begin();
}
} // namespace

TEST(AppSettingsScreensTest, TheMasterMenuLeadsToTheSettingsAndBackAndOnToTheLeaderboards)
{
    SettingsRun& run = SettingsProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    const std::vector<std::string>& reached = run.probe.walk.reached;
    ASSERT_LT(At(reached, "Leaderboards"), static_cast<long>(reached.size())) << "the leaderboards were never reached";
    EXPECT_LT(At(reached, "MasterMenu"), At(reached, "Settings"));
    EXPECT_LT(At(reached, "Settings"), At(reached, "Leaderboards"));
    EXPECT_EQ(reached.back(), "Leaderboards");
    // Nothing on the way warns: the screens, their items and their fields are all found.
    for (const std::string& line : run.uiLog)
    {
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
}

// The tap commits the row: the scheme the front end keeps (and saves with the settings) is the
// pure-touch one, and the row shows its own label.
TEST(AppSettingsScreensTest, TappingThePureTouchRowStoresTheTouchScheme)
{
    SettingsRun& run = SettingsProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_EQ(run.probe.schemeBefore, 0) << "the virtual pad until chosen otherwise";
    EXPECT_EQ(run.probe.schemeAfter, 1);
    EXPECT_EQ(run.probe.pureTouchLabel, "FE.ControlScheme.PureTouch");
}

// Each language row reloads the table of its language, which translates the screen's title.
TEST(AppSettingsScreensTest, TheLanguageRowsMakeTheirLanguageTheGamesAndReloadItsTable)
{
    SettingsRun& run = SettingsProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_EQ(run.probe.germanVariable, 4);
    EXPECT_EQ(run.probe.germanApp, 4u);
    EXPECT_EQ(run.probe.germanTitle, "Einstellungen");
    EXPECT_EQ(run.probe.defaultVariable, 0);
    EXPECT_EQ(run.probe.defaultApp, 0u);
    EXPECT_EQ(run.probe.defaultTitle, "Settings");
}

// The reload reaches the screen: the title is drawn anew in the table's words, in German after
// the German row and in English again after the default one.
TEST(AppSettingsScreensTest, TheLanguageRowsRedrawTheTitleInTheirLanguage)
{
    SettingsRun& run = SettingsProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const SettingsProbe& probe = run.probe;
    ASSERT_FALSE(probe.englishFrame.pixels.empty());
    ASSERT_FALSE(probe.germanFrame.pixels.empty());
    ASSERT_FALSE(probe.defaultFrame.pixels.empty());
    // A word of 13 letters over one of 8: hundreds of pixels of the box change.
    EXPECT_GT(TitlePixelsDiffering(probe.englishFrame, probe.germanFrame), 200);
    EXPECT_GT(TitlePixelsDiffering(probe.germanFrame, probe.defaultFrame), 200);
    EXPECT_EQ(TitlePixelsDiffering(probe.englishFrame, probe.defaultFrame), 0);
}

// The row changes only the front end's copy; Back writes it into the save, which is on disk:
// the next start reads the touch scheme back.
TEST(AppSettingsScreensTest, BackSavesTheTouchSchemeAndAFreshStartReadsItBack)
{
    const Runs& runs = SettingsPrograms();
    const SettingsRun& run = *runs.settings;
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_EQ(run.probe.savedSchemeAfterTap, 0u) << "the tap alone saves nothing";
    EXPECT_EQ(run.probe.savedSchemeAfterBack, 1u);
    const FreshStartRun& fresh = runs.freshStart;
    ASSERT_EQ(fresh.result, 0) << fresh.nslog;
    ASSERT_TRUE(fresh.probe.done) << "the second start never reached the master menu with its saves read";
    EXPECT_EQ(fresh.probe.savedScheme, 1u);
    EXPECT_EQ(fresh.probe.cachedScheme, 1) << "the front end plays on the saved scheme";
}

// The least service has no rows: the list stays empty, the screen is not in its error state,
// and the no-rows title shows its translated text.
TEST(AppSettingsScreensTest, TheLeaderboardsShowTheServicesEmptyBoard)
{
    SettingsRun& run = SettingsProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.boardItemsFound);
    EXPECT_EQ(run.probe.serviceRows, 0u);
    EXPECT_EQ(run.probe.boardRows, 0);
    EXPECT_NE(run.probe.boardState, LeaderboardScreen::kState_Error);
    EXPECT_EQ(run.probe.noEntriesText, "No scores yet");
}
