// The runs the pause menu's comparisons read: the local match against the computer started from
// the title with nothing but host input, the landscape's and the placement's seeds staged, and in
// the player's first turn, a fixed number of frames after the HUD showed it in play, a tap on the
// HUD's pause button and then on the menu's surrender (or restart) button. Each run is a process
// of its own and writes its record to the folder the ctest entries share (HUX_MATCH_RECORDS): the
// task tree's checksum every frame and the snapshot hash at every turn's start, frames counted
// from the round's first turn, and how the round ended. A restarted run writes the restarted round
// from its first turn and, beside it, the round as it played up to the restart's tap. A replayed
// run taps nothing: the game options of a bundle staged in that folder name the replay file the
// recording run of the same match wrote there, and the file plays the player's turns and the
// surrender.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/SnapshotChecksumCache.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"
#include "platform/ios/skurls/pausemenu/PauseLobbyKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr int kFrameLimit = 12000;
// The seeds both runs stage: the landscape's, and the creatures' placement, which the lobby's
// match set-up otherwise takes from the millisecond clock when Play is tapped (the round reads the
// staged one over it), so that two runs would place the creatures apart from the first turn on.
constexpr uint32_t kSeed = 4242;
constexpr const char* kStagedSeeds[] = {"RandomSeed", "PlacementSeed"};
// Frames into the player's first turn's play the pause button is tapped.
constexpr uint32_t kIntoTurn = 90;
// Frames a tap is given to take effect, and the menu to settle before its button is tapped.
constexpr uint32_t kTapEffect = 20, kMenuSettle = 40;
// Frames after the surrender by which the results have long shown.
constexpr uint32_t kGiveUp = 60 * 60;

enum class Choice
{
    Surrender,
    Restart,
    // No tap: the replay file gives the player's turns and the surrender.
    Replay,
};

class RunProbe : public TapProbe
{
public:
    explicit RunProbe(Choice choice) : m_choice(choice) {}

    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        // The seeds are staged as soon as the variables exist, long before a landscape is asked.
        for (const char* variable : kStagedSeeds)
        {
            uint32_t seed = 0;
            if (GameVars::Get() != nullptr && FAILED(GameVars::ToUint(("?" + std::string(variable)).c_str(), &seed)))
                GameVars::SetUint(variable, kSeed);
        }
        Watch();
        if (const ReplayFileMan* replays = ReplayFileMan::GetInstance(); replays != nullptr && m_firstTurnAt != 0)
            replayMode = replays->GetMode();
        if (m_step == kStarting)
        {
            if (m_starting.Frame(hands, flow, name, shownFor))
                m_step = kInTurn;
            return;
        }
        switch (m_step)
        {
        case kStarting:
            break;
        case kInTurn:
            if (m_choice == Choice::Replay)
            {
                if (m_firstTurnAt != 0)
                {
                    m_at = Now();
                    m_step = kAfter;
                }
                break;
            }
            // The player's own turn, once the HUD shows it: the surrender gives up the player's
            // team, not the computer's.
            if (m_playAt == 0 && m_firstTurnAt != 0 && InPlay() && !PauseLobbyKit::ComputersTurn() &&
                GetHudState() == kHud_InTurn)
                m_playAt = Now();
            if (m_playAt != 0 && Now() >= m_playAt + kIntoTurn && name == "HUD")
            {
                m_tapAt = Relative();
                playersTurn = !PauseLobbyKit::ComputersTurn() && GetHudState() == kHud_InTurn;
                tapState = "turn " + std::to_string(BaseTurnStats::GetTurnNumber()) + ", HUD step " +
                           std::to_string(GetHudState()) +
                           (PauseLobbyKit::ComputersTurn() ? ", the computer's" : ", the player's");
                hands.Tap(flow, "BTN_Pause");
                m_at = Now();
                m_step = kMenu;
            }
            break;
        case kMenu:
            if (Now() < m_at + kTapEffect + kMenuSettle)
                break;
            menuOpened = PauseLobbyKit::MenuOpen();
            hands.Tap(flow, m_choice == Choice::Surrender ? "BTN_Surrender" : "BTN_Restart");
            m_restartTapped = m_choice == Choice::Restart;
            m_at = Now();
            m_step = kChosen;
            break;
        case kChosen:
            if (Now() < m_at + kTapEffect)
                break;
            menuClosed = !PauseLobbyKit::MenuOpen();
            m_step = kAfter;
            break;
        case kAfter:
            if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
                record.result = " winner " + std::to_string(round->GetRoundWinner());
            if (m_choice != Choice::Restart && name == "RoundResults" && record.endFrame == 0)
            {
                record.endFrame = Relative();
                xpAtResults = OwnXP();
                if (const TaskMan* tasks = TaskMan::GetInstance())
                    m_endRoundFrame = tasks->GetFrameCount();
            }
            // The round's own frame count stands still while the menu holds the game paused, so
            // a replay, which never pauses, ends in the same round frame but earlier on screen.
            if (m_endRoundFrame != 0)
                record.result += ", round frame " + std::to_string(m_endRoundFrame);
            // As many frames of the restarted round as the fresh round played before its tap.
            if (m_choice == Choice::Restart && restartedTurn != 0 && Relative() >= m_tapAt)
                m_step = kDone;
            if (record.endFrame != 0 || Now() >= m_at + (m_choice == Choice::Replay ? 2 * kGiveUp : kGiveUp))
                m_step = kDone;
            break;
        case kDone:
            host::DisplayLink::Main().Stop();
            break;
        }
    }

    // The round as it played, and with a restart, the round as it played before the restart.
    MatchRecord::Record record, fresh;
    bool humanFirst = false, playersTurn = false, menuOpened = false, menuClosed = false;
    std::string tapState;
    // The signed-in player's own profile's XP at the round's first turn and once the results
    // show; -1 with no own profile.
    int64_t xpAtStart = -1, xpAtResults = -1;
    // The turn number the restarted round began with (0: no restart seen).
    uint32_t restartedTurn = 0;
    // What the replay service was doing once the round had begun.
    uint32_t replayMode = ReplayFileMan::kMode_Idle;
    std::shared_ptr<host::GCController> pad;

private:
    enum Step
    {
        kStarting,
        kInTurn,
        kMenu,
        kChosen,
        kAfter,
        kDone
    };

    // The checksum every frame and the hash at each turn's start, from the round's first turn on
    // (the front end's first-turn mark going up); after the restart's tap, the restarted round's
    // first turn (the mark going up again, or the turn number going back) starts the count anew.
    void Watch()
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        const bool opened = cache != nullptr && cache->FirstTurnOpened != 0;
        const bool roundBegan = opened && !m_opened;
        m_opened = opened;
        const uint32_t turn = BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetTurnNumber() : 0;
        const bool began = roundBegan || (turn != 0 && turn != m_turn);
        const bool wentBack = turn != 0 && turn < m_turn;
        m_turn = turn;
        if ((roundBegan || wentBack) && m_restartTapped && restartedTurn == 0)
        {
            fresh = record;
            fresh.lastFrame = m_tapAt;
            record = MatchRecord::Record{};
            restartedTurn = turn;
            m_firstTurnAt = 0;
        }
        if ((roundBegan || (began && m_firstTurnAt == 0 && restartedTurn != 0)) && m_firstTurnAt == 0)
            m_firstTurnAt = Now();
        if (m_firstTurnAt != 0 && xpAtStart < 0)
            xpAtStart = OwnXP();
        if (m_firstTurnAt == 0)
            return;
        if (TaskMan* tasks = TaskMan::GetInstance(); tasks != nullptr && tasks->GetRootTask() != nullptr)
        {
            const SnapshotChecksumCache::Scope cached(&m_checksumCache);
            record.checksums.push_back({Relative(), std::to_string(TaskMan::GetTreeChecksum(tasks->GetRootTask()))});
        }
        if (began)
        {
            GameSnapshot snapshot;
            record.turns.push_back({Relative(), std::to_string(turn) + " " +
                                                    std::to_string(snapshot.Save(kSnapshot_ReplayFileCheck) == S_OK
                                                                       ? snapshot.GetHash()
                                                                       : 0u)});
        }
        record.lastFrame = Relative();
    }

    void FillLobby()
    {
        PauseLobbyKit::SeatPlayerAgainstComputer();
        const NetSetup& lobby = NetSetup::GetLobby();
        humanFirst = lobby.GetNumPlayers() == 2 && !lobby.IsPlayerAI(0);
    }

    static bool InPlay()
    {
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        return turn != nullptr && turn->IsTurnInProgress() && !turn->IsInHotSeat();
    }
    static int64_t OwnXP()
    {
        const ProfileMan* profiles = ProfileMan::GetInstance();
        const PlayerProfile* own = profiles != nullptr ? profiles->GetOwnProfile() : nullptr;
        return own != nullptr ? int64_t(own->GetXP()) : -1;
    }
    static uint64_t Now() { return SteppedClockKit::DisplayFrames(); }
    uint32_t Relative() const { return uint32_t(Now() - m_firstTurnAt + 1); }

    Choice m_choice;
    LocalLobbyKit::StartSteps m_starting{ComputerMatchKit::LevelRules(), [this] { FillLobby(); }};
    Step m_step = kStarting;
    uint64_t m_at = 0, m_firstTurnAt = 0, m_playAt = 0;
    uint32_t m_tapAt = 0;
    uint32_t m_turn = 0, m_endRoundFrame = 0;
    bool m_opened = false, m_restartTapped = false;
    SnapshotChecksumCache m_checksumCache;
};

struct Run : ProgramRunKit::StagedRun
{
    explicit Run(Choice choice) : probe(choice) {}
    RunProbe probe;
};

// The replay the recording run writes and the replayed run plays, under the staged bundle's root.
constexpr const char* kReplayName = "surrender_replay";

// The bundle the replay runs share, in the records' folder: the shipped one linked entry by entry
// but for the game options, which are the shipped ones with the variable naming the replay. A
// recording run stages it afresh; a replayed run keeps the replay the recording left in it.
std::filesystem::path StageReplayBundle(const char* variable, bool afresh)
{
    const std::filesystem::path bundle = MatchRecord::Folder() / "replay_bundle";
    if (afresh)
        std::filesystem::remove_all(bundle);
    const std::string line = std::string(variable) + " = \"" + kReplayName + "\";";
    if (!StagingKit::LinkBundleWithOptions(host::NSBundle::mainBundle().bundlePath(), bundle, line,
                                           MatchRecord::Folder()))
        return {};
    return bundle;
}

// One run, signed in on the title with a pad, its record written under the name; on the bundle
// given (the shipped one when empty), the replay service's mode in the round left in replayMode.
void RunAndRecord(Choice choice, const char* name, const std::filesystem::path& bundle = {},
                  uint32_t* replayMode = nullptr)
{
    ASSERT_FALSE(MatchRecord::Folder().empty()) << "HUX_MATCH_RECORDS names no folder";
    Run run(choice);
    host::GCController::DisconnectAll();
    run.probe.pad = host::GCController::Make("Player", false, false, true);
    host::GCController::Connect(run.probe.pad);
    run.probe.press = TitlePressKit::StartPress(TitlePressKit::By::kPad);
    run.probe.press.UsePad(run.probe.pad);
    SteppedClockKit::DisplayFrames() = 0;
    {
        const LocalLobbyKit::SmallerPhoneScreen screen;
        if (bundle.empty())
            SteppedClockKit::RunOnShippedBundle(&run.probe, kFrameLimit, &run);
        else
            SteppedClockKit::RunOnBundle(bundle.string(), &run.probe, kFrameLimit, &run);
    }
    run.probe.press.Release();
    host::GCController::DisconnectAll();
    std::filesystem::create_directories(MatchRecord::Folder());
    MatchRecord::Write(MatchRecord::Folder() / (std::string(name) + ".rec"), run.probe.record);
    if (choice == Choice::Restart)
        MatchRecord::Write(MatchRecord::Folder() / (std::string(name) + "_fresh.rec"), run.probe.fresh);
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RunProbe& p = run.probe;
    if (replayMode != nullptr)
        *replayMode = p.replayMode;
    EXPECT_TRUE(p.humanFirst);
    if (choice == Choice::Replay)
    {
        EXPECT_NE(p.record.endFrame, 0u) << "the replay never reached the results";
        return;
    }
    EXPECT_TRUE(p.playersTurn) << "the pause was tapped outside the player's turn: " << p.tapState;
    EXPECT_TRUE(p.menuOpened);
    EXPECT_TRUE(p.menuClosed);
    if (choice == Choice::Surrender)
    {
        EXPECT_NE(p.record.endFrame, 0u) << "no results after the surrender";
        // The local match lost earns the signed-in player the shipped options' unranked loss XP.
        ASSERT_GE(p.xpAtStart, 0) << "no own profile in the match";
        EXPECT_EQ(p.xpAtResults - p.xpAtStart, 50);
    }
    else
        EXPECT_EQ(p.restartedTurn, 1u) << "the restart did not go back to the round's first turn";
}
} // namespace

TEST(PauseMenuRunRecord, SurrenderFirst)
{
    RunAndRecord(Choice::Surrender, "surrender_first");
}

TEST(PauseMenuRunRecord, SurrenderSecond)
{
    RunAndRecord(Choice::Surrender, "surrender_second");
}

TEST(PauseMenuRunRecord, Restart)
{
    RunAndRecord(Choice::Restart, "restart");
}

// The first run's match again, recorded: its replay file is written into the bundle it ran on.
TEST(PauseMenuReplay, TheSurrenderIsRecorded)
{
    ASSERT_FALSE(MatchRecord::Folder().empty()) << "HUX_MATCH_RECORDS names no folder";
    MatchRecord::FreshPath("replay_recorded");
    const std::filesystem::path bundle = StageReplayBundle("ReplayRecord", true);
    ASSERT_FALSE(bundle.empty());
    uint32_t mode = ReplayFileMan::kMode_Idle;
    RunAndRecord(Choice::Surrender, "replay_recorded", bundle, &mode);
    EXPECT_EQ(mode, uint32_t(ReplayFileMan::kMode_Recording));
    EXPECT_TRUE(std::filesystem::is_regular_file(bundle / (std::string(kReplayName) + ".qyvr")));
}

// A process of its own plays that file from the same start, tapping nothing: the player's turns
// and the surrender come from the file, and the round ends as the recorded one did, and as the
// first run's did. The runs count frames from the front end's first-turn mark, which a run may see
// a frame apart from another while their rounds agree frame for frame (the recording run sees it
// one frame later than the plain one), and a replay never stands in the paused menu; so the turns
// are compared from the second on, by their state's hash, and the end by the winner and the
// round's own frame at the results.
TEST(PauseMenuReplay, ItsReplayEndsWithTheSameSurrender)
{
    ASSERT_FALSE(MatchRecord::Folder().empty()) << "HUX_MATCH_RECORDS names no folder";
    const std::filesystem::path bundle = StageReplayBundle("ReplayPlayback", false);
    ASSERT_TRUE(std::filesystem::is_regular_file(bundle / (std::string(kReplayName) + ".qyvr")))
        << "no replay (its recording entry did not run?)";
    MatchRecord::FreshPath("replay_played");
    uint32_t mode = ReplayFileMan::kMode_Idle;
    RunAndRecord(Choice::Replay, "replay_played", bundle, &mode);
    EXPECT_EQ(mode, uint32_t(ReplayFileMan::kMode_Playing));
    const MatchRecord::Record played = MatchRecord::Load("replay_played");
    ASSERT_GE(played.turns.size(), 2u) << "the replay never left its first turn";
    for (const char* name : {"replay_recorded", "surrender_first"})
    {
        SCOPED_TRACE(name);
        const MatchRecord::Record recorded = MatchRecord::Load(name);
        ASSERT_TRUE(recorded.read) << "no record (its entry did not run?)";
        ASSERT_NE(recorded.endFrame, 0u);
        ASSERT_EQ(played.turns.size(), recorded.turns.size());
        for (size_t turn = 1; turn < recorded.turns.size(); ++turn)
            EXPECT_EQ(played.turns[turn].text, recorded.turns[turn].text) << "turn " << turn;
        EXPECT_EQ(played.result, recorded.result);
    }
}
