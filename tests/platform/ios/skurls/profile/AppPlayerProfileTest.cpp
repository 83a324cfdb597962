// The player profile screen in the running program on the shipped bundle, reached as a player
// reaches it: start pressed on the title, the master menu's profile button tapped by a host
// finger. There is no online service, so the screen shows the signed-in player's own profile,
// made once the player's save is in: on a fresh save level 1 and no results; started again on the
// save that start wrote, with its profile's results and XP raised in the file, those values. Each
// is read from the screen's items; the run logs not one warning or error.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
namespace fs = std::filesystem;
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched or read: its scene loaded, entered and filled.
constexpr uint32_t kSettle = 30;

// The screen's value items, read in this order.
const char* const kItems[] = {"TXT_PlayerName",   "TXT_Level",          "TXT_XP",           "TXT_LevelProgress",
                              "TXT_RankedPlayed", "TXT_RankedWinRate",  "TXT_UnrankedPlayed", "TXT_UnrankedWinRate",
                              "TXT_FortsWon",     "TXT_TankKills"};
constexpr size_t kItemCount = std::size(kItems);
// The rest of the screen's values, which neither start changes: completions of a career not
// begun, deaths per kill with no kills, the tier (index 0: the tier table comes from the game
// server, so offline there is none), the vehicle times.
const char* const kUnchangedItems[] = {"TXT_Training",           "TXT_Campaign",          "TXT_Challenges",
                                       "TXT_RankedDeathsPerKill", "TXT_UnrankedDeathsPerKill", "TXT_HighestTier",
                                       "TXT_HelicopterKills",    "TXT_MechKills",         "TXT_TankTime",
                                       "TXT_HelicopterTime",     "TXT_MechTime"};

fs::path MainFilePath()
{
    return fs::path(ProgramRunKit::ProcessSupportFolder()) / std::to_string(static_cast<long>(Platform::kDevicePlayerCode)) /
           "MainData.dat";
}

class ProfileProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        if (m_grabbing)
        {
            frame.Take();
            m_grabbing = false;
        }
        press.Frame();
        walk.Frame();
        Step();
    }

    TitlePressKit::StartPress press;
    ScreenTapKit::Walk walk;
    bool done = false;
    // What the screen showed, by kItems.
    std::vector<std::string> shown;
    // The same for kUnchangedItems.
    std::vector<std::string> unchanged;
    // The profile service's own profile when the screen was read: there, and available.
    bool ownMade = false, ownAvailable = false;
    uint64_t serverCode = ~uint64_t(0);
    ScreenFrameKit::Frame frame;

private:
    void Step()
    {
        if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && !walk.Tap("BTN_Profile", kSettle))
            return Finish();
        if (walk.OnShow("MasterMenu") > 4 * kSettle)
            return Finish();
        const uint32_t on = walk.OnShow("PlayerProfile");
        if (on == kSettle)
            Read();
        if (on == kSettle + 2)
            Finish();
    }
    void Read()
    {
        const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
        for (const char* name : kItems)
            shown.push_back(ScreenTapKit::ItemText(scene, name));
        for (const char* name : kUnchangedItems)
            unchanged.push_back(ScreenTapKit::ItemText(scene, name));
        const ProfileMan* profiles = ProfileMan::GetInstance();
        const PlayerProfile* own = profiles != nullptr ? profiles->GetOwnProfile() : nullptr;
        ownMade = own != nullptr;
        ownAvailable = own != nullptr && own->IsAvailable();
        if (const NetServer* server = NetServer::GetInstance())
            serverCode = server->GetServerCode();
        frame.Arm();
        m_grabbing = true;
    }
    void Finish()
    {
        walk.Up();
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    bool m_grabbing = false;
};

struct ProfileRun : ProgramRunKit::StagedRun
{
    ProfileProbe probe;
    std::vector<std::string> uiLog;
};

struct Runs
{
    ProfileRun fresh;
    ProfileRun staged;
    bool stagedFile = false;
};

void Run(ProfileRun* run)
{
    UiLogCapture log;
    SteppedClockKit::DisplayFrames() = 0;
    SteppedClockKit::RunOnShippedBundle(&run->probe, kFrameLimit, run);
    run->uiLog = log.Lines();
}

// The main file the first start wrote, its profile's values replaced as a player's results would
// have raised them; false when the file or a value is missing.
bool StageResults()
{
    std::ifstream in(MainFilePath(), std::ios::binary);
    std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (image.size() < 4)
        return false;
    uint32_t length = 0;
    for (uint32_t i = 0; i < 4; ++i)
        length |= uint32_t(image[image.size() - 4 + i]) << (8 * i);
    if (length > image.size() - 4)
        return false;
    std::string text(image.begin(), image.begin() + length);
    const struct
    {
        const char* key;
        const char* value;
    } values[] = {{"current_xp", "600"},        {"ranked_won_games", "2"},   {"ranked_lost_games", "2"},
                  {"ranked_draws", "1"},        {"unranked_won_games", "3"}, {"unranked_lost_games", "1"},
                  {"online_forts_won", "4"}};
    for (const auto& v : values)
    {
        const std::regex pattern(std::string("(\\b") + v.key + "\\s*=\\s*\"?)[0-9]+");
        std::smatch found;
        if (!std::regex_search(text, found, pattern))
            return false;
        const size_t digits = size_t(found.position(0) + found.length(1));
        text.replace(digits, size_t(found.length(0) - found.length(1)), v.value);
    }
    std::vector<uint8_t> staged(text.begin(), text.end());
    SaveData::MakeMainFileImage(&staged);
    std::ofstream(MainFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(staged.data()), static_cast<std::streamsize>(staged.size()));
    return true;
}

const Runs& RunBoth()
{
    static Runs* runs = []
    {
        auto* made = new Runs;
        std::error_code ignored;
        fs::remove_all(MainFilePath().parent_path(), ignored);
        Run(&made->fresh);
        made->stagedFile = StageResults();
        Run(&made->staged);
        fs::remove_all(MainFilePath().parent_path(), ignored);
        return made;
    }();
    return *runs;
}

std::string Path(const ProfileRun& run)
{
    std::string path;
    for (const std::string& name : run.probe.walk.reached)
        path += name + " ";
    return path;
}

void ExpectShown(const ProfileRun& run, const std::vector<std::string>& expected)
{
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    ASSERT_EQ(run.probe.shown.size(), kItemCount) << "the profile screen was not read: " << Path(run);
    EXPECT_EQ(run.nslog.find("SaveGameMan"), std::string::npos) << "the save read and written as it is";
    EXPECT_TRUE(run.probe.ownMade) << "no own profile";
    EXPECT_TRUE(run.probe.ownAvailable);
    EXPECT_EQ(run.probe.serverCode, Platform::kDevicePlayerCode) << "the server code of the signed-in gamer";
    for (size_t i = 0; i < kItemCount; ++i)
        EXPECT_EQ(run.probe.shown[i], expected[i]) << kItems[i];
    const char* const unchanged[] = {"0.00%", "0.00%", "0.00%", "-", "-", "0", "0", "0", "00:00:00", "00:00:00", "00:00:00"};
    ASSERT_EQ(run.probe.unchanged.size(), std::size(kUnchangedItems));
    for (size_t i = 0; i < std::size(kUnchangedItems); ++i)
        EXPECT_EQ(run.probe.unchanged[i], unchanged[i]) << kUnchangedItems[i];
}
} // namespace

TEST(AppPlayerProfileTest, AFreshSaveShowsTheOwnProfileAtLevelOneWithNoResults)
{
    // Win rates of no games write nothing: the items keep the dash they showed before.
    ExpectShown(RunBoth().fresh, {Platform::kDevicePlayerName, "1", "0/500", "0%", "0", "-", "0", "-", "0", "0"});
}

TEST(AppPlayerProfileTest, ASavedProfilesResultsAndXPAreShownAfterAFreshStart)
{
    const Runs& runs = RunBoth();
    ASSERT_TRUE(runs.stagedFile) << "the first start wrote no profile to stage";
    // 600 XP: past level 1's 500, 100 of level 2's 750. Ranked 2 won of 5, unranked 3 of 4.
    ExpectShown(runs.staged, {Platform::kDevicePlayerName, "2", "600/1250", "13%", "5", "40.00%", "4", "75.00%", "4", "0"});
}

// Read back from the device: the two starts' frames differ where the level and XP values stand,
// and not where the vehicle records both show the same noughts.
TEST(AppPlayerProfileTest, TheFramesDifferWhereTheLevelAndXPStand)
{
    const Runs& runs = RunBoth();
    ASSERT_FALSE(runs.fresh.probe.frame.pixels.empty()) << "no frame was read back";
    ASSERT_FALSE(runs.staged.probe.frame.pixels.empty()) << "no frame was read back";
    const float values[4] = {-600.0f, 290.0f, 0.0f, 420.0f};
    const float records[4] = {100.0f, 290.0f, 940.0f, 420.0f};
    EXPECT_GT(ScreenFrameKit::ChangedShareIn(runs.fresh.probe.frame, runs.staged.probe.frame, values), 0.01f);
    EXPECT_LT(ScreenFrameKit::ChangedShareIn(runs.fresh.probe.frame, runs.staged.probe.frame, records), 0.002f);
}

TEST(AppPlayerProfileTest, NothingWarns)
{
    const Runs& runs = RunBoth();
    for (const ProfileRun* run : {&runs.fresh, &runs.staged})
        for (const std::string& line : run->uiLog)
        {
            EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
            EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
            EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
        }
}
