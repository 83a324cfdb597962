// The harness itself: while it lives the program's creation by class id makes its fakes, and
// the game's classes again after it; the same script gives the same log and the same tree
// checksums every time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FakeLog.h"
#include "PausedLog.h"
#include "MatchHarness.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/BaseTurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Sound/BaseSound.h"

using namespace MatchHarness;

namespace
{
template <class T> bool MakesA(const CLSID& classId)
{
    HuxPtr<TaskObject> made = Harness::Make<TaskObject>(classId);
    return made && dynamic_cast<T*>(made.Get()) != nullptr;
}

TEST(MatchHarnessTest, AFakeIsWhatTheClassIdMakesWhileTheHarnessLives)
{
    {
        Harness harness;
        ASSERT_TRUE(harness.started);
        EXPECT_TRUE(MakesA<FakeLandscapeMan>(CLSID_LandscapeMan));
        EXPECT_TRUE(MakesA<FakeCommentaryMan>(CLSID_CommentaryMan));
        EXPECT_TRUE(MakesA<FakeSkurlMan>(CLSID_SkurlMan));
        EXPECT_TRUE(MakesA<FakePhysicsMan>(CLSID_PhysicsMan));
        EXPECT_TRUE(MakesA<FakeSound>(CLSID_BaseSound));
        EXPECT_EQ(PhysicsMan::Get(), harness.physics.Get()) << "published as the round publishes it";
        EXPECT_EQ(TeamLogic::Get(), &harness.teamLogic);
        ASSERT_NE(GameState::Get(), nullptr);
        EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_InMatch));
    }
    EXPECT_TRUE(MakesA<LandscapeMan>(CLSID_LandscapeMan));
    EXPECT_FALSE(MakesA<FakeLandscapeMan>(CLSID_LandscapeMan)) << "the game's class again";
    EXPECT_FALSE(MakesA<FakeSound>(CLSID_BaseSound));
    EXPECT_TRUE(MakesA<BaseSound>(CLSID_BaseSound));
    EXPECT_EQ(PhysicsMan::Get(), nullptr);
    EXPECT_EQ(TeamLogic::Get(), nullptr);
    EXPECT_EQ(GameState::Get(), nullptr);
}

// A round's worth of turn flow: the turn pair made by class id, turns ended and the wind chosen
// each turn, the match left at the end.
struct ScriptRun
{
    std::string log;
    std::vector<uint32_t> checksums;
};

ScriptRun RunScript()
{
    HarnessOptions options;
    options.ai = true;
    Harness harness(options);
    harness.skurls->current = new FakeSkurl;
    harness.skurls->current->x = 1500.0f;
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    HuxPtr<BaseTurnLogic> logic = harness.Attach<BaseTurnLogic>(CLSID_BaseTurnLogic);
    logic->SetEnder(ender.Get());
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    for (int turn = 0; turn < 4; ++turn)
    {
        ender->SetResult(kFlowResult_None);
        stats->IncrementTurnNumber();
        stats->ChooseWind(0, 0);
        stats->EndOfHotSeatRequested(turn % 2 == 0);
        harness.Frames(3);
        ender->SetResult(kFlowResult_Over);
        harness.Frame();
    }
    GameState::Get()->Request(kGameState_FrontEnd);
    ender->SetResult(kFlowResult_None);
    harness.Frame();
    Record("result %d", ender->GetResult());
    return {Text(), harness.checksums};
}

// The fake sound records each request and then keeps it as the game's sound does: queued in its
// block, so that a sound loaded from a save into a world built afresh answers as the saved one.
TEST(MatchHarnessTest, TheFakeSoundAnswersFromItsBlockAfterALoad)
{
    Harness harness;
    HuxPtr<BaseSound> saved;
    saved.Attach(BaseSound::Create("Skurls/Weapons/Loop", harness.root.Get()));
    ASSERT_NE(dynamic_cast<FakeSound*>(saved.Get()), nullptr);
    saved->PlayAt(5.0f, 6.0f, 0);
    EXPECT_TRUE(saved->IsPlaying()) << "a play queued";
    harness.Frame();
    EXPECT_EQ(saved->GetBlock().started, 1) << "and run";
    std::vector<uint8_t> bytes(saved->GetSnapshotSize(0));
    ASSERT_EQ(saved->SaveSnapshot(bytes.data()), bytes.size());

    struct Case
    {
        const char* what;
        bool stopped;
        bool playing;
    };
    for (const Case& c : {Case{"loaded as saved", false, true}, Case{"then stopped by its next update", true, false}})
    {
        HuxPtr<BaseSound> loaded;
        loaded.Attach(BaseSound::Create("", harness.root.Get()));
        ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size()) << c.what;
        loaded->PostSnapshotLoad();
        if (c.stopped)
        {
            loaded->Stop(kSoundStop_FadeOut);
            loaded->Update(0.0f);
        }
        EXPECT_EQ(loaded->IsPlaying(), c.playing) << c.what;
        EXPECT_EQ(loaded->GetBlock().position[0], 5.0f) << c.what;
    }
    EXPECT_EQ(LinesWith("Sound(Skurls/Weapons/Loop).Play").size(), 1u);
    EXPECT_EQ(LinesWith("Sound(Skurls/Weapons/Loop).Stop(1)").size(), 1u);
}

TEST(MatchHarnessTest, OneScriptGivesOneLogTwice)
{
    const ScriptRun first = RunScript();
    const ScriptRun second = RunScript();
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.checksums.size(), 17u);
    EXPECT_NE(first.log.find("AIMan.FrameUpdate"), std::string::npos);
    EXPECT_NE(first.log.find("result 4"), std::string::npos) << first.log;
    // The turns' wind changes what the tree holds.
    EXPECT_NE(first.checksums.front(), first.checksums.back());
}

// Each frame's kept checksum is the tree's hashed afresh, though most of each frame's blocks are
// taken from the frame before: while turns change the tree's state, and after a task joins the
// middle of the tree and shifts every block after it.
class JoiningEntity : public GeneralTestEntity
{
};

TEST(MatchHarnessTest, EachKeptChecksumIsTheTreesHashedAfresh)
{
    HarnessOptions options;
    options.ai = true;
    Harness harness(options);
    harness.skurls->current = new FakeSkurl;
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    HuxPtr<BaseTurnLogic> logic = harness.Attach<BaseTurnLogic>(CLSID_BaseTurnLogic);
    logic->SetEnder(ender.Get());
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    HuxPtr<JoiningEntity> joining(new JoiningEntity);
    std::vector<uint32_t> afresh;
    for (int frame = 0; frame < 16; ++frame)
    {
        if (frame % 4 == 0)
        {
            ender->SetResult(kFlowResult_None);
            stats->IncrementTurnNumber();
            stats->ChooseWind(0, 0);
        }
        if (frame % 4 == 3)
            ender->SetResult(kFlowResult_Over);
        if (frame == 6)
            round->AddChild(joining.Get());
        if (frame >= 6)
            joining->GetState().value += uint32_t(frame);
        harness.Frame();
        afresh.push_back(TaskMan::GetTreeChecksum(harness.root));
    }
    EXPECT_EQ(harness.checksums, afresh);
    EXPECT_NE(harness.checksums[5], harness.checksums[6]) << "the joining task counts";
    EXPECT_GT(harness.checksumCache.GetReused(), harness.checksumCache.GetHashed())
        << "most blocks are not hashed again";
}

// A paused log keeps no line, nested pauses hold until the outer one ends, and the log goes on
// as before after them.
TEST(MatchHarnessTest, APausedLogRecordsNothingUntilTheLastPauseEnds)
{
    ClearLog();
    Record("before %d", 1);
    {
        PausedLog outer;
        {
            PausedLog inner;
            Record("inner");
        }
        Record("outer");
    }
    Record("after");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"before 1", "after"}));
    ClearLog();
}

// Simulation worlds searched on several workers ask the payload manager for their pieces at
// once: the fake keeps every description, each whole.
TEST(MatchHarnessTest, TheFakePayloadManagerAskedFromManyThreadsAtOnceKeepsEveryDescription)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 400;
    Harness harness;
    ASSERT_TRUE(harness.started);
    HuxPtr<FakePayloadMan> payloads = harness.Attach<FakePayloadMan>(CLSID_PayloadMan);
    ASSERT_TRUE(payloads);
    {
        PausedLog quiet;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&payloads, t] {
                for (int i = 0; i < kEach; ++i)
                    payloads->CreatePayload(PayloadSpawnDesc(1, XVector2f(float(i), 0.0f), t));
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    ASSERT_EQ(payloads->created.size(), size_t(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const PayloadSpawnDesc& d : payloads->created)
    {
        ASSERT_GE(d.SimulationIndex, 0);
        ASSERT_LT(d.SimulationIndex, kThreads);
        EXPECT_EQ(d.Position.x, float(next[size_t(d.SimulationIndex)]++)) << "each thread's in its order";
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
}
} // namespace
