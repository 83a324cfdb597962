// The player's save as the program keeps it on the device, over three runs of the program in one
// process on the shipped bundle, each signing the host player in on the title as a player does.
// The first run finds no save: it writes the data set's defaults as "MainData" and then writes
// back a change the player makes (the music volume, the selected team). The second run reads
// that file: the same bytes held in memory, nothing dirty, the change in the services, the
// gamer's criteria made ready, the profile service's XP tables read whole from the data set,
// and no error; with no server code it has no own profile, and a local match's end, told as
// the round logic tells it, writes nothing. The third runs over that file cut short by one byte:
// the player plays on the defaults and the file lies on disk as it was, even after a save is
// asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "Skurls/Catalogue/ContentPacks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/CriteriaSet.h"
#include "XBase/XDefaultStorage.h"
#include "XSound/XAudioManager.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 1800;
constexpr float kChangedVolume = 0.25f;
constexpr uint32_t kEarnedXP = 140;
constexpr const char* kSecondTeam = "Second Squad";

fs::path MainFilePath()
{
    return fs::path(ProgramRunKit::ProcessSupportFolder()) / std::to_string(static_cast<long>(Platform::kDevicePlayerCode)) /
           "MainData.dat";
}

// The banks the audio kit holds; -1 without the audio manager.
int32_t KitBankCount()
{
    XAudioManager* audio = XAudioManager::GetAudioManager();
    int32_t count = -1;
    if (audio != nullptr)
        audio->GetStudioSystem().GetBankCount(&count);
    return count;
}

// What the content-pack mount did on the booted program with the platform's answer (no pack).
struct PackMount
{
    bool done = false;
    bool answered = false;
    uint32_t pages = 99;
    int32_t banksBefore = -1;
    int32_t banksAfter = -2;
    bool dlcMounted = true;
    size_t packs = 99;
};

// The profile service's cached profiles: how many were changed at the idle point, and how many
// an update since has taken the change in (a cached profile's step recomputes a changed record
// and clears its mark); the game server's open requests.
struct CachedSteps
{
    uint32_t profiles = 0;
    uint32_t stepped = 0;
    uint32_t openRequestsAtIdle = 99;
    uint32_t openRequestsAfter = 99;
};

std::vector<uint8_t> ReadDisk()
{
    std::ifstream in(MainFilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a run found once the player was in and the save manager had nothing left to do.
struct Seen
{
    bool reached = false;
    std::vector<uint8_t> disk;
    std::vector<uint8_t> memory;
    bool dirty = true;
    bool maySave = false;
    float music = -1.0f;
    std::string team;
    bool criteriaReady = false;
    // The "Profile" section's XP; "-" when missing.
    std::string profileXP;
    // Whether the booted profile service had an own profile.
    bool ownProfile = true;
    // The profile service's XP amounts in the order of their keys, and its level brackets.
    std::vector<uint32_t> xpRewards;
    std::vector<uint32_t> xpRequired;
};

enum class Change
{
    // A local match's end told as the round logic tells it: its result, then its save.
    kLocalMatchEnd,
    // A new volume and another of the player's teams selected, then a save asked for.
    kVolumeAndTeam,
    // A new volume, then a save asked for.
    kVolume,
};

class SaveProbe : public host::FrameSource
{
public:
    explicit SaveProbe(Change change) : change(change), press(TitlePressKit::By::kPad) {}

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        const bool signedIn = press.Frame();
        SaveGameMan* saves = SaveGameMan::GetInstance();
        if (!signedIn || saves == nullptr)
            return;
        const uint32_t user = UserMan::GetPrimaryUser();
        const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(user).GetGamerHandle();
        if (!saves->HasGamer(gamer) || !saves->IsIdle())
            return;
        if (!atIdle.reached)
        {
            Take(&atIdle, *saves, gamer, user);
            if (change == Change::kLocalMatchEnd)
            {
                MarkCachedProfiles();
                MountNoPacks();
                RoundServices::Get().Tell(RoundServices::kNotice_ProfileMatchStats, 0);
                RoundServices::Get().Tell(RoundServices::kNotice_ProfileSaveRequest, 0);
                return;
            }
            MakeChange(gamer, user);
            SaveGameMan::RequestSave();
            asked = !saves->IsIdle();
            return;
        }
        if (!afterChange.reached)
        {
            Take(&afterChange, *saves, gamer, user);
            if (change != Change::kLocalMatchEnd)
                host::DisplayLink::Main().Stop();
            return;
        }
        // A few more frames for the profile service's updates.
        if (++framesAfter == kStepFrames)
        {
            CountStepped();
            host::DisplayLink::Main().Stop();
        }
    }
    static constexpr int kStepFrames = 30;
    int framesAfter = 0;

    void MarkCachedProfiles()
    {
        const ProfileMan* profiles = ProfileMan::GetInstance();
        for (uint32_t slot = 0; profiles != nullptr && slot < ProfileMan::kCachedProfiles; ++slot)
            if (PlayerProfile* cached = profiles->GetCachedProfile(slot))
            {
                cached->AddXP(1);
                steps.profiles += cached->IsDirty() ? 1u : 0u;
            }
        const NetServer* server = NetServer::GetInstance();
        steps.openRequestsAtIdle = server != nullptr ? server->CountOpenRequests() : 99;
    }
    void CountStepped()
    {
        const ProfileMan* profiles = ProfileMan::GetInstance();
        for (uint32_t slot = 0; profiles != nullptr && slot < ProfileMan::kCachedProfiles; ++slot)
            if (const PlayerProfile* cached = profiles->GetCachedProfile(slot))
                steps.stepped += cached->IsDirty() ? 0u : 1u;
        const NetServer* server = NetServer::GetInstance();
        steps.openRequestsAfter = server != nullptr ? server->CountOpenRequests() : 99;
    }
    // As the automatic start path mounts them: the platform's list asked for, then mounted.
    void MountNoPacks()
    {
        const HuxPlatform::Gopher answer = RequestContentPackList();
        packs.answered = answer.GetResult() == HuxPlatform::kResult_Success;
        packs.pages = answer.GetAnswerCount();
        packs.banksBefore = KitBankCount();
        MountContentPacks(answer);
        packs.banksAfter = KitBankCount();
        XString resolved;
        IXStorage* storage = GetDefaultStorage();
        packs.dlcMounted = storage != nullptr && SUCCEEDED(storage->ResolvePath("dlc:", &resolved, nullptr));
        packs.packs = ResourceGroups::GetPacks().size();
        packs.done = true;
    }

    void MakeChange(const HuxPlatform::Gamer& gamer, uint32_t user)
    {
        SaveData::SetMusicVolume(gamer.GetGamerCode(), kChangedVolume);
        // The game server knows the signed-in player once its save is in: its own profile earns
        // XP and is saved into the gamer's save data, which the save below writes out.
        if (ProfileMan* profiles = ProfileMan::GetInstance())
        {
            profiles->UpdateScheduled(0.0f);
            if (PlayerProfile* own = profiles->GetOwnProfile())
                own->AddXP(kEarnedXP);
            profiles->SaveOwnProfile();
        }
        if (change != Change::kVolumeAndTeam)
            return;
        UserTeamMan* teams = UserTeamMan::GetInstance();
        const UserTeam* selected = teams->GetSelectedTeam(user);
        // The defaults select their one team: the player makes a second one and picks it.
        if (selected == nullptr)
            return;
        UserTeam second = *selected;
        second.SetTeamName(kSecondTeam);
        if (!teams->AddTeam(second))
            return;
        chosenTeam = kSecondTeam;
        teams->SelectTeam(user, chosenTeam.c_str());
        teams->Save(user, false);
    }

    static void Take(Seen* seen, const SaveGameMan& saves, const HuxPlatform::Gamer& gamer, uint32_t user)
    {
        const uint64_t code = gamer.GetGamerCode();
        seen->reached = true;
        seen->disk = ReadDisk();
        SaveData::SaveMainFile(code, &seen->memory);
        SaveData::MakeMainFileImage(&seen->memory);
        seen->dirty = SaveData::IsDirty(code);
        seen->maySave = saves.MaySave(gamer);
        seen->music = SaveData::GetMusicVolume(code);
        const UserTeam* team = UserTeamMan::GetInstance()->GetSelectedTeam(user);
        seen->team = team != nullptr ? static_cast<const char*>(team->GetTeamName()) : "";
        const CriteriaMan* criteria = CriteriaMan::GetInstance();
        const CriteriaSet* set = criteria != nullptr ? criteria->FindSet(gamer) : nullptr;
        seen->criteriaReady = set != nullptr && set->IsPrepared();
        const HuxScript::Datum* xp = SaveData::FindMainDataEntry(code, "Profile.current_xp");
        seen->profileXP = xp != nullptr ? xp->GetValueText() : "-";
        const ProfileMan* profiles = ProfileMan::GetInstance();
        seen->ownProfile = profiles != nullptr && profiles->GetOwnProfile() != nullptr;
        if (profiles == nullptr)
            return;
        for (uint32_t key = 0; key < ProfileMan::XPRewardCount; ++key)
            seen->xpRewards.push_back(profiles->GetXPReward(static_cast<ProfileMan::XPReward>(key)));
        seen->xpRequired = profiles->GetXPRequired();
    }

    const Change change;
    TitlePressKit::StartPress press;
    Seen atIdle, afterChange;
    CachedSteps steps;
    PackMount packs;
    bool asked = false;
    std::string chosenTeam;
};

struct SaveRun : ProgramRunKit::StagedRun
{
    explicit SaveRun(Change change) : probe(change) {}
    SaveProbe probe;
    std::vector<std::string> uiLog;
    // The file as it lay before the run.
    std::vector<uint8_t> before;

    // The save manager's error lines.
    std::vector<std::string> SaveErrors() const
    {
        std::vector<std::string> errors;
        for (const std::string& line : ProgramRunKit::Lines(nslog))
            if (line.find("SaveGameMan:") != std::string::npos)
                errors.push_back(line);
        return errors;
    }
};

void Run(SaveRun* run)
{
    run->before = ReadDisk();
    UiLogCapture log;
    host::GCController::DisconnectAll();
    std::shared_ptr<host::GCController> pad = host::GCController::Make("Player", false, false, true);
    host::GCController::Connect(pad);
    run->probe.press.UsePad(pad);
    SteppedClockKit::DisplayFrames() = 0;
    SteppedClockKit::RunOnShippedBundle(&run->probe, kFrameLimit, run);
    run->probe.press.Release();
    run->uiLog = log.Lines();
    host::GCController::DisconnectAll();
}

struct Runs
{
    SaveRun first{Change::kVolumeAndTeam};
    SaveRun second{Change::kLocalMatchEnd};
    SaveRun third{Change::kVolume};
    std::vector<uint8_t> cut;
};

// The three runs in their order, made once and kept to the process's end.
const Runs& RunAll()
{
    static Runs* runs = []
    {
        auto* made = new Runs;
        std::error_code ignored;
        fs::remove_all(MainFilePath().parent_path(), ignored);
        Run(&made->first);
        Run(&made->second);
        made->cut = ReadDisk();
        if (!made->cut.empty())
        {
            made->cut.pop_back();
            std::ofstream(MainFilePath(), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(made->cut.data()), static_cast<std::streamsize>(made->cut.size()));
        }
        Run(&made->third);
        return made;
    }();
    return *runs;
}
} // namespace

TEST(AppSaveTest, AFirstRunWritesTheDefaultsAndThenThePlayersChange)
{
    const SaveRun& run = RunAll().first;
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_TRUE(run.before.empty()) << "no save before the first run";
    const Seen& idle = run.probe.atIdle;
    ASSERT_TRUE(idle.reached) << "the player was never in with the save manager idle\n" << run.nslog;
    ASSERT_EQ(idle.disk.size(), SaveData::kMainFileImageSize);
    EXPECT_EQ(idle.disk, idle.memory) << "the defaults in memory are what was written";
    EXPECT_FALSE(idle.dirty);
    EXPECT_TRUE(idle.maySave);
    EXPECT_FLOAT_EQ(idle.music, SaveData::kDefaultVolume);

    EXPECT_TRUE(run.probe.asked) << "the save asked for runs";
    ASSERT_FALSE(run.probe.chosenTeam.empty()) << "the defaults select a team, and a second one is picked";
    const Seen& changed = run.probe.afterChange;
    ASSERT_TRUE(changed.reached);
    EXPECT_NE(changed.disk, idle.disk);
    EXPECT_EQ(changed.disk, changed.memory) << "the change is on disk";
    EXPECT_FALSE(changed.dirty);
    EXPECT_FLOAT_EQ(changed.music, kChangedVolume);
    EXPECT_EQ(changed.team, run.probe.chosenTeam);
    EXPECT_TRUE(idle.ownProfile) << "the signed-in gamer's own profile, made once its save is in";
    EXPECT_EQ(idle.profileXP, "0") << "the defaults' profile";
    EXPECT_EQ(changed.profileXP, std::to_string(kEarnedXP)) << "the own profile's XP is saved";
    EXPECT_TRUE(run.SaveErrors().empty()) << run.nslog;
}

TEST(AppSaveTest, ASecondRunReadsWhatTheFirstWroteAndWritesNothing)
{
    const Runs& runs = RunAll();
    const SaveRun& run = runs.second;
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Seen& idle = run.probe.atIdle;
    ASSERT_TRUE(idle.reached) << run.nslog;
    EXPECT_EQ(run.before, runs.first.probe.afterChange.disk);
    EXPECT_EQ(idle.disk, run.before) << "nothing written: the gamer read clean";
    EXPECT_EQ(idle.memory, run.before) << "the data in memory is the file's";
    EXPECT_FALSE(idle.dirty);
    EXPECT_TRUE(idle.maySave);
    EXPECT_FLOAT_EQ(idle.music, kChangedVolume);
    EXPECT_EQ(idle.team, runs.first.probe.chosenTeam) << "the selected team comes from the save";
    EXPECT_TRUE(idle.criteriaReady) << "the load readies the gamer's criteria";
    EXPECT_EQ(idle.profileXP, std::to_string(kEarnedXP)) << "the profile read back from the file";
}

// The booted profile service reads every XP amount and level of the data set and holds the
// signed-in gamer's own profile; a local match's end told with no match running earns nothing,
// so the save it asks for finds nothing new to write.
TEST(AppSaveTest, TheProfileServiceReadsTheXPTablesAndALocalMatchEndChangesNoSave)
{
    const Runs& runs = RunAll();
    const SaveRun& run = runs.second;
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Seen& idle = run.probe.atIdle;
    ASSERT_TRUE(idle.reached) << run.nslog;
    ASSERT_EQ(idle.xpRewards.size(), static_cast<size_t>(ProfileMan::XPRewardCount));
    for (uint32_t key = 0; key < ProfileMan::XPRewardCount; ++key)
        EXPECT_NE(idle.xpRewards[key], 0u) << ProfileMan::kXPRewardKeys[key] << ": the data set gives every key";
    EXPECT_EQ(idle.xpRewards[ProfileMan::TrainingMissionBronze], 100u);
    EXPECT_EQ(idle.xpRewards[ProfileMan::Multiplayer4P1st], 500u);
    EXPECT_EQ(idle.xpRewards[ProfileMan::MultiplayerUnrankedDraw], 100u);
    ASSERT_EQ(idle.xpRequired.size(), 29u) << "the data set's 29 levels";
    EXPECT_EQ(idle.xpRequired.front(), 500u);
    EXPECT_EQ(idle.xpRequired.back(), 7500u);
    EXPECT_TRUE(std::is_sorted(idle.xpRequired.begin(), idle.xpRequired.end()));
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_EQ(line.find("is undefined"), std::string::npos) << line;

    EXPECT_TRUE(idle.ownProfile);
    const Seen& ended = run.probe.afterChange;
    ASSERT_TRUE(ended.reached) << run.nslog;
    EXPECT_TRUE(ended.ownProfile);
    EXPECT_EQ(ended.disk, run.before) << "nothing written";
    EXPECT_EQ(ended.memory, run.before);
    EXPECT_FALSE(ended.dirty);
    EXPECT_EQ(ended.profileXP, idle.profileXP);
}

TEST(AppSaveTest, ARunThatReadsItsSaveLogsNoErrorOrWarning)
{
    const SaveRun& run = RunAll().second;
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_TRUE(run.SaveErrors().empty()) << run.nslog;
    for (const std::string& line : run.uiLog)
    {
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
    }
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
}

TEST(AppSaveTest, ASaveCutByOneByteIsLeftAsItLiesAndThePlayerPlaysOnTheDefaults)
{
    const Runs& runs = RunAll();
    const SaveRun& run = runs.third;
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(runs.cut.empty());
    EXPECT_EQ(run.before, runs.cut);
    const Seen& idle = run.probe.atIdle;
    ASSERT_TRUE(idle.reached) << run.nslog;
    EXPECT_FALSE(idle.maySave);
    EXPECT_FLOAT_EQ(idle.music, SaveData::kDefaultVolume) << "the defaults are played on";
    EXPECT_EQ(idle.disk, runs.cut);
    const Seen& changed = run.probe.afterChange;
    ASSERT_TRUE(changed.reached);
    EXPECT_EQ(changed.disk, runs.cut) << "a save asked for writes nothing over it";
    EXPECT_TRUE(changed.dirty) << "the change is kept in memory";
    const std::vector<std::string> errors = run.SaveErrors();
    ASSERT_EQ(errors.size(), 1u) << run.nslog;
    EXPECT_NE(errors[0].find(std::to_string(Platform::kDevicePlayerCode)), std::string::npos) << errors[0];
}

// The booted profile service steps each of its eight cached profiles at every update (each takes
// in the change it was given), and none of them asks the game server anything: no
// player is opened in them and no login is done.
TEST(AppSaveTest, TheBootedProfileServiceStepsItsEightCachedProfilesWithoutARequest)
{
    const SaveRun& run = RunAll().second;
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.afterChange.reached) << run.nslog;
    const CachedSteps& steps = run.probe.steps;
    EXPECT_EQ(steps.profiles, ProfileMan::kCachedProfiles);
    EXPECT_EQ(steps.stepped, ProfileMan::kCachedProfiles);
    EXPECT_EQ(steps.openRequestsAtIdle, 0u);
    EXPECT_EQ(steps.openRequestsAfter, 0u);
}

// The platform reports no content pack: the mount on the booted program mounts nothing and
// loads no bank again (the run logs no error or warning, above).
TEST(AppSaveTest, TheBootedProgramMountsNoPackWhenThePlatformReportsNone)
{
    const SaveRun& run = RunAll().second;
    ASSERT_EQ(run.result, 0) << run.nslog;
    const PackMount& packs = run.probe.packs;
    ASSERT_TRUE(packs.done) << run.nslog;
    EXPECT_TRUE(packs.answered) << "the list comes back at once";
    EXPECT_EQ(packs.pages, 0u);
    EXPECT_EQ(packs.banksAfter, packs.banksBefore);
    EXPECT_FALSE(packs.dlcMounted);
    EXPECT_EQ(packs.packs, 0u);
}
