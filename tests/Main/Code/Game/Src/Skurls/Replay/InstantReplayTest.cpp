#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/GamePause.h"
#include "Skurls/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"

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
        Game::ResetPauseState();
        ClearInputActions();
        RegisterInputAction("Move", true);
        RegisterInputAction("Jump", true);
        RegisterInputAction("Menu", false);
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
    int frames = 0;
    bool ended = false;
    bool handedBack = false;
    uint32_t backChecksum = 0;
    uint32_t backFrames = 0;
    float backTime = 0.0f;
    while (InstantReplay::IsRunning() && frames < 400)
    {
        s_clock += 1.0f / 60.0f;
        const bool held = InstantReplay::HoldsPause();
        tasks->Update(0.0f);
        ++frames;
        // The frame in which the driver gives the pause back after restoring the live game.
        if (ended && held && !InstantReplay::HoldsPause())
        {
            handedBack = true;
            backChecksum = TaskMan::GetTreeChecksum(root);
            backFrames = tasks->GetFrameCount();
            backTime = tasks->GetGameTime();
        }
        // The turn logic ends the replayed turn once its recorded input has run out.
        if (!ended && replays->IsPlaying() && !Game::IsPaused() &&
            replays->GetSegment()->cursor == replays->GetSegment()->stream.size())
        {
            InstantReplay::RequestEnd();
            ended = true;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(InstantReplay::IsRunning());
    EXPECT_FALSE(InstantReplay::HoldsPause());
    EXPECT_EQ(Game::GetPauseCount(), 0) << "the pause count is as before Start";
    ASSERT_TRUE(handedBack);
    EXPECT_EQ(backChecksum, liveChecksum);
    EXPECT_EQ(backFrames, liveFrames);
    EXPECT_EQ(backTime, liveTime);
    EXPECT_EQ(replays->GetMode(), ReplayMan::kMode_Idle);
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
        DecisionCase{"BlastedToDeath",
                     kThresholds,
                     {Event(1, 5, 2000), Event(1, 5, 501), Event(7, 5, 0)},
                     false,
                     true},
        DecisionCase{"BlastedAlive", kThresholds, {Event(1, 5, 2000), Event(1, 5, 501)}, false, false},
        DecisionCase{"LongFlightHits", kThresholds, {Event(2, 0, 4000), Event(6, 1, 20)}, false, true},
        DecisionCase{"ShortFlightHits", kThresholds, {Event(2, 0, 3999), Event(6, 1, 20)}, false, false},
        DecisionCase{"Notable", kThresholds, {Event(3, 9, 0)}, false, true},
        DecisionCase{"TeamFirst", kThresholds, {Event(5, 9, 0)}, false, true}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });
} // namespace
