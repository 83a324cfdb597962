#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "../GameTestKit.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxByteOrder.h"
#include "../Screens/HudWorldFake.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// A creature stand-in: its state follows the input source of the instant replays (as a bound
// user's actions would) and the logical random generator.
class InputDrivenEntity : public GeneralTestEntity
{
public:
    float Update(float gameTime) override
    {
        InputSource* source = ReplayMan::GetInstance()->GetSource();
        const float push = source->GetValue(0) * 3.0f + source->GetValue(1);
        GetState().value =
            GetState().value * 31 + static_cast<uint64_t>(push * 1000.0f) + LogicalRandom::GetUint() % 7;
        return GeneralTestEntity::Update(gameTime);
    }
};

// A task whose save can be made to write a byte more than its size says, as a class with a
// fault would: the save that meets it fails and its snapshot is unusable.
class MisfitTask : public TaskObject
{
public:
    uint32_t GetSnapshotSize(uint8_t flag) override { return misfit ? 0 : TaskObject::GetSnapshotSize(flag); }
    bool misfit = false;
};

float s_clock = 0.0f;
float TestClock()
{
    return s_clock;
}

class InstantReplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The entities make their sounds by class id.
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        Game::ResetPauseState();
        ClearInputActions();
        UserMan::RegisterAction("Move", true, true);
        UserMan::RegisterAction("Jump", true, true);
        UserMan::RegisterAction("Menu", false, false);
        LogicalRandom::Seed(7);
        tasks = HuxCreateObjectOf<TaskMan>();
        replays = HuxCreateObjectOf<ReplayMan>();
        root = HuxCreateObjectOf<BaseManager>();
        tasks->SetRootTask(root);
        for (int i = 0; i < 4; ++i)
            root->AddChild(HuxPtr<GeneralTestEntity>(new InputDrivenEntity));
        InstantReplay::SetClock(&TestClock);
    }
    void TearDown() override
    {
        InstantReplay::Stop();
        InstantReplay::SetClock(nullptr);
        GameSnapshot::ProcessRequests();
        GameVars::Set(nullptr);
        ClearInputActions();
        Game::ResetPauseState();
    }

    // The input of frame i of the script.
    void Input(int i)
    {
        replays->RecordInput(0, static_cast<float>(i % 3) * 0.5f);
        replays->RecordInput(1, i % 4 == 0 ? 1.0f : 0.0f);
    }
    uint32_t Frame()
    {
        tasks->Update(0.0f);
        return TaskMan::GetTreeChecksum(root);
    }
    // Records a turn of frames frames; answers the tree checksum after each.
    std::vector<uint32_t> RecordTurn(int frames)
    {
        EXPECT_EQ(replays->StartSegment(0, false), S_OK);
        std::vector<uint32_t> checksums;
        for (int i = 0; i < frames; ++i)
        {
            Input(i);
            checksums.push_back(Frame());
        }
        replays->EndSegment();
        return checksums;
    }

    struct DriverRun
    {
        bool ended = false;
        bool handedBack = false;
        uint32_t checksum = 0;
        uint32_t frames = 0;
        float time = 0.0f;
    };
    // Runs the started driver to its end, the turn logic ending the replayed turn once its
    // recorded input has run out; notes the live game in the frame the driver gives the pause
    // back after restoring it. before runs ahead of each frame.
    DriverRun RunDriver(const std::function<void(int frame, bool ended)>& before = {})
    {
        DriverRun run;
        for (int frame = 0; InstantReplay::IsRunning() && frame < 400; ++frame)
        {
            if (before)
                before(frame, run.ended);
            s_clock += 1.0f / 60.0f;
            const bool held = InstantReplay::HoldsPause();
            tasks->Update(0.0f);
            if (run.ended && held && !InstantReplay::HoldsPause())
            {
                run.handedBack = true;
                run.checksum = TaskMan::GetTreeChecksum(root);
                run.frames = tasks->GetFrameCount();
                run.time = tasks->GetGameTime();
            }
            if (!run.ended && replays->IsPlaying() && !Game::IsPaused() &&
                replays->GetSegment()->cursor == replays->GetSegment()->stream.size())
            {
                InstantReplay::RequestEnd();
                run.ended = true;
            }
        }
        return run;
    }

    HuxPtr<TaskMan> tasks;
    HuxPtr<ReplayMan> replays;
    HuxPtr<BaseManager> root;
};

TEST_F(InstantReplayTest, ATurnPlaysBackToTheSameChecksums)
{
    const std::vector<uint32_t> recorded = RecordTurn(40);
    ReplaySeg* segment = replays->GetTurnSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(segment->snapshot.IsUsable());
    EXPECT_EQ(segment->stream.back(), 0xFF);
    for (int i = 0; i < 25; ++i)
        Frame(); // the live game goes on

    ASSERT_EQ(replays->StartSegment(0, true), S_OK);
    EXPECT_TRUE(replays->IsPlaying());
    Frame(); // the restore runs at the end of this frame
    EXPECT_EQ(TaskMan::GetTreeChecksum(root), recorded[0]);
    for (size_t i = 1; i < recorded.size(); ++i)
        ASSERT_EQ(Frame(), recorded[i]) << "frame " << i;
    replays->EndSegment();
    EXPECT_EQ(replays->GetMode(), ReplayMan::kMode_Idle);
}

TEST_F(InstantReplayTest, TheStreamPairsEqualValuesAndSkipsUnmappableActions)
{
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    replays->RecordInput(0, 0.25f);
    EXPECT_TRUE(replays->GetSegment()->stream.empty()) << "nothing while the segment's save waits";
    Frame();
    replays->RecordInput(0, 0.25f);
    replays->RecordInput(1, 0.25f);
    replays->RecordInput(1, 0.25f);
    replays->RecordInput(2, 7.0f);
    replays->RecordInput(127, 1.0f);
    Frame();
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x00, 0x80, 0x3E, 0x81, 0x00, 0xFF};
    EXPECT_EQ(replays->GetSegment()->stream, expected);
    Frame();
    EXPECT_EQ(replays->GetSegment()->stream.size(), expected.size() + 1) << "an empty frame is its end mark";
}

TEST_F(InstantReplayTest, TheDriverReplaysTheTurnAndGivesTheLiveGameBack)
{
    RecordTurn(30);
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);
    const uint32_t liveFrames = tasks->GetFrameCount();
    const float liveTime = tasks->GetGameTime();

    InstantReplay::Start(0);
    EXPECT_TRUE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 1);
    const DriverRun run = RunDriver();
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_FALSE(InstantReplay::HoldsPause());
    EXPECT_EQ(Game::GetPauseCount(), 0) << "the pause count is as before Start";
    ASSERT_TRUE(run.handedBack);
    EXPECT_EQ(run.checksum, liveChecksum);
    EXPECT_EQ(run.frames, liveFrames);
    EXPECT_EQ(run.time, liveTime);
    EXPECT_EQ(replays->GetMode(), ReplayMan::kMode_Idle);
}

// The driver's handshake on the shipped HUD's fades, the HUD's scene animating and updating each
// frame: the cover goes black before the recorded turn is put back, lifts once the replay plays,
// goes black again before the live game comes back and lifts before the driver ends. No step
// goes on while a fade runs, the HUD stays off until the end (the driver's last frame turns it
// on), and the live game comes back whole.
TEST_F(InstantReplayTest, TheReplayRunsBetweenTheShippedHudsFades)
{
    ResetInGameHud();
    FakeHudWorld world;
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    world.cache = cache.Get();
    InstallHudWorld(&world);
    // The UI's clock plays the scenes' animations; the HUD and the clock are put back however
    // the case ends, so that no fade is left for the next case's driver to wait on.
    cIP2_FrameClock& clock = cIP2_2DSystem::GetInstance()->GetClock();
    struct Restore
    {
        cIP2_FrameClock& clock;
        int32_t mode;
        ~Restore()
        {
            clock.SetPlayMode(mode);
            InstallHudWorld(nullptr);
            ResetInGameHud();
        }
    } restore{clock, clock.m_PlayMode};
    clock.SetPlayMode(2);
    cIP2_2DScene scene;
    const std::string path = std::string(HUX_BUNDLE_SOURCE_DIR) + "/uidata/menus/Qyv_HUD.json";
    ASSERT_TRUE(cIP2_2DSystem::GetInstance()->LoadSceneFile(path.c_str(), &scene));
    cIP2_2DP* hud = scene.GetRoot();
    const cIP2_2DP* cover = scene.GetItemByName("FullscreenFade");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(cover, nullptr);
    UICallback_InGameHUD(hud, 1);
    cache->HudEnabled = 1;
    cache->FirstTurnOpened = 1;
    world.turnInProgress = true;

    RecordTurn(30);
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);

    // What each frame showed: fade running, cover up, replay playing, HUD on.
    struct Seen
    {
        bool busy, covered, playing, hudOn;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> phases;
    double time = 0.0;
    InstantReplay::Start(0);
    const DriverRun run = RunDriver(
        [&](int, bool)
        {
            // The UI's animation steps in frames.
            time += 1.0;
            world.now = float(time / 60.0);
            scene.Update(1.0f, time);
            UICallback_InGameHUD(hud, 2);
            const Seen seen{IsHudFadeBusy(), cover->IsShown(), replays->IsPlaying(), cache->HudEnabled != 0};
            if (phases.empty() || !(phases.back() == seen))
                phases.push_back(seen);
        });
    for (int i = 0; i < 3; ++i)
    {
        scene.Update(1.0f, time += 1.0);
        UICallback_InGameHUD(hud, 2);
    }
    std::string trace;
    for (const Seen& s : phases)
        trace += std::string("[") + (s.busy ? "fade " : "") + (s.covered ? "cover " : "") + (s.playing ? "replay " : "") +
                 (s.hudOn ? "hud" : "") + "]";

    EXPECT_FALSE(InstantReplay::IsRunning()) << trace;
    ASSERT_TRUE(run.handedBack) << trace;
    EXPECT_EQ(run.checksum, liveChecksum);
    // Each change in order, one a frame or more: the live game with its HUD; the fade to black;
    // black while the recorded turn is put back; the replay under the cover; the fade from black
    // over it; the replay in sight; its end (the game held on its last frame); the fade to black;
    // black while the live game comes back; the fade from black; the live game.
    const std::vector<Seen> expected = {
        {false, false, false, true}, {true, true, false, false}, {false, true, false, false},
        {false, true, true, false},  {true, true, true, false},  {false, false, true, false},
        {false, false, false, false}, {true, true, false, false}, {false, true, false, false},
        {true, true, false, false},  {false, false, false, false},
    };
    EXPECT_TRUE(phases == expected) << trace;
    EXPECT_FALSE(IsHudFadeBusy());
    EXPECT_FALSE(cover->IsShown()) << "the cover is left over the live game";
    EXPECT_EQ(cache->HudEnabled, 1);

    UICallback_InGameHUD(hud, 3);
}

// Other requests can fill the snapshot queue in the frame the driver saves or restores the live
// game: the driver asks again in the next frame, and the live game still comes back whole.
TEST_F(InstantReplayTest, AFullSnapshotQueueDelaysTheDriverButLosesNoLiveState)
{
    RecordTurn(30);
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);
    const uint32_t liveFrames = tasks->GetFrameCount();
    GameSnapshot others[GameSnapshot::kQueueSlots];
    auto fill = [&others]
    {
        for (GameSnapshot& other : others)
            ASSERT_EQ(GameSnapshot::RequestSave(&other, kSnapshot_Hash), S_OK);
    };

    InstantReplay::Start(0);
    int fullAfterEnd = 0;
    const DriverRun run = RunDriver(
        [&](int frame, bool ended)
        {
            // Full while the live game is saved, and for the frames that restore it.
            if (frame < 3 || (ended && fullAfterEnd++ < 8))
                fill();
        });
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 0);
    ASSERT_TRUE(run.handedBack);
    EXPECT_EQ(run.checksum, liveChecksum);
    EXPECT_EQ(run.frames, liveFrames);
}

// Start holds the pause through the save, two frames to let the restored turn settle, the
// fade-in and half a second of the wall clock after it; while held, the frames keep stamping
// with an offset of 1.
TEST_F(InstantReplayTest, TheDriverSettlesTwoFramesAndWaitsHalfASecondBeforeTheTurnRuns)
{
    RecordTurn(30);
    s_clock = 0.0f;
    InstantReplay::Start(0);
    std::vector<int> held;
    std::vector<int> offsets;
    for (int frame = 0; frame < 12; ++frame)
    {
        s_clock += 0.25f;
        tasks->Update(0.0f);
        held.push_back(InstantReplay::HoldsPause() ? 1 : 0);
        offsets.push_back(TaskMan::GetFrameStampOffset());
    }
    // 1 save, 2 start, 3-4 settle, 5 fade in, 6 the half second begins, 7 waits, 8 it has passed,
    // 9 the pause is given back.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(held, expected);
    EXPECT_EQ(offsets, expected);
    EXPECT_TRUE(replays->IsPlaying());
    EXPECT_FALSE(Game::IsPaused()) << "the recorded turn runs";
}

TEST_F(InstantReplayTest, PlayingATurnWithoutASegmentChangesNothing)
{
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    Frame();
    ReplaySeg* recording = replays->GetSegment();
    ASSERT_NE(recording, nullptr);
    for (uint32_t turn : {1u, 3u, 6u, 40u})
    {
        EXPECT_EQ(replays->StartSegment(turn, true), static_cast<HRESULT>(0x80004005)) << turn;
        EXPECT_EQ(replays->GetSegment(), recording) << turn;
        EXPECT_TRUE(replays->IsRecording()) << turn;
    }
    Input(1);
    Frame();
    replays->EndSegment();
    EXPECT_EQ(replays->GetMode(), ReplayMan::kMode_Idle);
    EXPECT_EQ(replays->GetTurnSegment(), recording);
    ASSERT_GT(recording->stream.size(), 2u) << "the recording was ended, not dropped";
    EXPECT_EQ(recording->stream.back(), 0xFF);
}

TEST_F(InstantReplayTest, ASkipEndsTheReplayAndTheLiveGameComesBack)
{
    RecordTurn(200);
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);
    InstantReplay::Start(0);
    for (int i = 0; i < 20; ++i)
    {
        s_clock += 0.1f;
        tasks->Update(0.0f);
    }
    ASSERT_TRUE(replays->IsPlaying());
    ASSERT_FALSE(Game::IsPaused()) << "the recorded turn runs";
    replays->RequestSkip();
    tasks->Update(0.0f);
    uint32_t backChecksum = 0;
    for (int i = 0; i < 10 && InstantReplay::IsRunning(); ++i)
    {
        const bool held = InstantReplay::HoldsPause();
        tasks->Update(0.0f);
        if (held && !InstantReplay::HoldsPause())
            backChecksum = TaskMan::GetTreeChecksum(root);
    }
    EXPECT_FALSE(InstantReplay::IsRunning()) << "a skip ends the replay within a few frames";
    EXPECT_EQ(Game::GetPauseCount(), 0);
    EXPECT_EQ(backChecksum, liveChecksum);
}

TEST_F(InstantReplayTest, WithoutARecordedTurnTheDriverStopsAndGivesThePauseBack)
{
    InstantReplay::Start(0);
    for (int i = 0; i < 5; ++i)
        tasks->Update(0.0f);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 0);
    InstantReplay::RequestEnd();
    EXPECT_EQ(Game::GetPauseCount(), 0) << "an idle driver takes no pause level";
}

// Without the live game saved nothing could bring it back: the driver ends the replay before
// the turn's snapshot is restored, and the live game goes on as it was.
TEST_F(InstantReplayTest, AFailedLiveSaveEndsTheReplayBeforeItTouchesTheLiveGame)
{
    HuxPtr<MisfitTask> misfit(new MisfitTask);
    root->AddChild(misfit);
    RecordTurn(30);
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);
    const uint32_t liveFrames = tasks->GetFrameCount();

    misfit->misfit = true;
    InstantReplay::Start(0);
    bool played = false;
    for (int i = 0; i < 10 && InstantReplay::IsRunning(); ++i)
    {
        tasks->Update(0.0f);
        played = played || replays->IsPlaying();
    }
    EXPECT_FALSE(played) << "the turn's snapshot was never restored";
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 0);
    EXPECT_EQ(TaskMan::GetTreeChecksum(root), liveChecksum);
    EXPECT_EQ(tasks->GetFrameCount(), liveFrames);
}

// A segment whose save did not complete is no turn to play: playing its input would change the
// live game for good.
TEST_F(InstantReplayTest, ASegmentWhoseSaveFailedIsNotPlayed)
{
    HuxPtr<MisfitTask> misfit(new MisfitTask);
    root->AddChild(misfit);
    misfit->misfit = true;
    RecordTurn(10);
    ReplaySeg* segment = replays->GetTurnSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(segment->snapshot.IsUsable());
    misfit->misfit = false;
    EXPECT_EQ(replays->StartSegment(0, true), E_FAIL);
    EXPECT_FALSE(replays->IsPlaying());
}

// The tree changed between the turn's save and the replay (an entity joined): the restore is
// refused whole, and the driver ends the replay instead of running the recorded input on the
// live game.
TEST_F(InstantReplayTest, ARefusedRestoreOfTheTurnEndsTheReplayWithTheLiveGameKept)
{
    RecordTurn(30);
    root->AddChild(HuxPtr<GeneralTestEntity>(new InputDrivenEntity));
    for (int i = 0; i < 10; ++i)
        Frame();
    const uint32_t liveChecksum = TaskMan::GetTreeChecksum(root);
    const uint32_t liveFrames = tasks->GetFrameCount();

    InstantReplay::Start(0);
    for (int i = 0; i < 10 && InstantReplay::IsRunning(); ++i)
        tasks->Update(0.0f);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 0);
    EXPECT_EQ(replays->GetMode(), ReplayMan::kMode_Idle);
    EXPECT_EQ(TaskMan::GetTreeChecksum(root), liveChecksum) << "no recorded input ran on the live game";
    EXPECT_EQ(tasks->GetFrameCount(), liveFrames);
}

// The tree changed during the replay: the live game cannot be restored into it. The driver
// still finishes and gives the pause back, and answers the refusal.
TEST_F(InstantReplayTest, ARefusedRestoreOfTheLiveGameIsReported)
{
    RecordTurn(30);
    InstantReplay::Start(0);
    EXPECT_EQ(InstantReplay::GetRestoreResult(), S_OK);
    HuxPtr<GeneralTestEntity> joined;
    const DriverRun run = RunDriver(
        [&](int, bool ended)
        {
            if (ended && !joined)
            {
                joined = HuxPtr<GeneralTestEntity>(new InputDrivenEntity);
                root->AddChild(joined);
            }
        });
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(Game::GetPauseCount(), 0);
    EXPECT_EQ(InstantReplay::GetRestoreResult(), E_INVALIDARG);
}

// The first recorded frame captures the GUI's per-user block (byte 0 marks it held); events are
// 28-byte records in recording order.
TEST_F(InstantReplayTest, ASegmentHoldsTheGuiBlockAndTwentyEightByteEvents)
{
    EXPECT_EQ(ReplayGuiState::kBlockSize, 26548u);
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    Frame();
    EXPECT_EQ(replays->GetSegment()->guiState, nullptr) << "not while the segment's save waits";
    const float killedAt = tasks->GetGameTime();
    replays->RecordKill(3, 0xABCD, 1, 0x1122334455667788ull);
    Frame();
    ASSERT_NE(replays->GetSegment()->guiState, nullptr);
    EXPECT_EQ(replays->GetSegment()->guiState[0], 1);
    replays->RecordDamage(4, 25, 0x99ull);
    ASSERT_EQ(replays->GetSegment()->events.size(), 2u);
    uint8_t bytes[2 * 28];
    std::memcpy(bytes, replays->GetSegment()->events.data(), sizeof(bytes));
    EXPECT_EQ(HuxLoadLE32(bytes + 0), 7u);
    EXPECT_EQ(HuxLoadLE32(bytes + 4), 3u);
    EXPECT_EQ(HuxLoadLE32(bytes + 8), 0xABCDu) << "a kill keeps its extra value";
    EXPECT_EQ(HuxLoadLE32(bytes + 12), 1u);
    EXPECT_EQ(HuxLoadLE32(bytes + 16), std::bit_cast<uint32_t>(killedAt));
    EXPECT_EQ(HuxLoadLE64(bytes + 20), 0x1122334455667788ull);
    EXPECT_EQ(HuxLoadLE32(bytes + 28), 6u) << "the next record 28 bytes on";
    EXPECT_EQ(HuxLoadLE32(bytes + 28 + 12), 25u);
    EXPECT_EQ(HuxLoadLE64(bytes + 28 + 20), 0x99ull);
    replays->EndSegment();
}

struct DecisionCase
{
    const char* name;
    const char* variables;
    std::vector<ReplayEvent> events;
    bool requested;
    bool expected;
};

class ReplayDecisionTest : public InstantReplayTest, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(ReplayDecisionTest, TheTurnsEventsDecide)
{
    const DecisionCase& c = GetParam();
    const std::string text = std::string("GameVars = { ") + c.variables + " }";
    HuxPtr<HuxScript::Datum> variables =
        HuxScript::Datum::Load("vars", text.data(), text.data() + text.size());
    ASSERT_TRUE(variables);
    GameVars::Set(variables);
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    Frame();
    replays->GetSegment()->events = c.events;
    replays->EndSegment();
    if (c.requested)
        replays->RequestReplay();
    EXPECT_EQ(replays->ShouldAutoReplay(0), c.expected);
}

constexpr const char* kThresholds =
    "Replay_EnableAutoReplays = true; Replay_MinNumKilledSkurls = 2; Replay_HighValueDamage = 50; "
    "Replay_SkurlBlastedTheshold = 2.5; Replay_WeaponTravelTheshold = 4.0; Replay_WeaponTravelDamage = 20;";

constexpr const char* kShippedSeconds =
    "Replay_EnableAutoReplays = true; Replay_MinNumKilledSkurls = 2; Replay_HighValueDamage = 40; "
    "Replay_SkurlBlastedTheshold = 1.0; Replay_WeaponTravelTheshold = 3.0; Replay_WeaponTravelDamage = 25;";

ReplayEvent Event(uint32_t type, uint32_t index, uint32_t value)
{
    return ReplayEvent{type, index, 0, value, 0.0f, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ReplayDecisionTest,
    ::testing::Values(
        DecisionCase{"NothingHappened", kThresholds, {}, false, false},
        DecisionCase{"NoKillsNeeded",
                     "Replay_EnableAutoReplays = true; Replay_MinNumKilledSkurls = 0;",
                     {},
                     false,
                     true},
        DecisionCase{
            "Disabled", "Replay_EnableAutoReplays = false; Replay_MinNumKilledSkurls = 0;", {}, false, false},
        DecisionCase{"Requested", "Replay_EnableAutoReplays = false;", {}, true, true},
        DecisionCase{"TwoKills", kThresholds, {Event(7, 1, 0), Event(7, 2, 0)}, false, true},
        DecisionCase{"OneKill", kThresholds, {Event(7, 1, 0)}, false, false},
        DecisionCase{"KillFlag", kThresholds, {Event(7, 1, 1)}, false, true},
        DecisionCase{"RandomStrikeVetoes", kThresholds, {Event(7, 1, 1), Event(8, 0, 0)}, false, false},
        DecisionCase{"HighDamage", kThresholds, {Event(6, 3, 30), Event(6, 3, 21)}, false, true},
        DecisionCase{"LowDamage", kThresholds, {Event(6, 3, 30), Event(6, 4, 21)}, false, false},
        // Blasted and travel events count whole seconds, as the creatures and payloads record them.
        DecisionCase{"BlastedToDeath", kThresholds, {Event(1, 5, 2), Event(1, 5, 1), Event(7, 5, 0)}, false, true},
        DecisionCase{"BlastedAlive", kThresholds, {Event(1, 5, 2), Event(1, 5, 1)}, false, false},
        DecisionCase{"BlastedBrieflyToDeath", kThresholds, {Event(1, 5, 2), Event(7, 5, 0)}, false, false},
        DecisionCase{"LongFlightHits", kThresholds, {Event(2, 0, 4), Event(6, 1, 20)}, false, true},
        DecisionCase{"ShortFlightHits", kThresholds, {Event(2, 0, 3), Event(6, 1, 20)}, false, false},
        // The shipped options' seconds, with two kills needed so that one kill does not decide.
        DecisionCase{"OneSecondBlastedToDeath", kShippedSeconds, {Event(1, 5, 1), Event(7, 5, 0)}, false, false},
        DecisionCase{"TwoSecondsBlastedToDeath", kShippedSeconds, {Event(1, 5, 2), Event(7, 5, 0)}, false, true},
        DecisionCase{"TwoSecondFlightHits", kShippedSeconds, {Event(2, 0, 2), Event(6, 1, 30)}, false, false},
        DecisionCase{"ThreeSecondFlightHits", kShippedSeconds, {Event(2, 0, 3), Event(6, 1, 30)}, false, true},
        DecisionCase{"FourSecondFlightHits", kShippedSeconds, {Event(2, 0, 4), Event(6, 1, 30)}, false, true},
        DecisionCase{"ThreeSecondFlightGrazes", kShippedSeconds, {Event(2, 0, 3), Event(6, 1, 24)}, false, false},
        DecisionCase{"ThreeSecondFlightMisses", kShippedSeconds, {Event(2, 0, 3)}, false, false},
        DecisionCase{"Notable", kThresholds, {Event(3, 9, 0)}, false, true},
        DecisionCase{"TeamFirst", kThresholds, {Event(5, 9, 0)}, false, true}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });
} // namespace
