// The mission script through an instant replay that the player skips: the replay plays the
// recorded turn again from its start, which sends the script's triggers again, and the skip gives
// the live game back. The script must stand where the live game had it, not where the replay
// stopped: events the live game had passed do not run a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"

namespace
{
// Sends the turn trigger every frame of play, as the turn logic does in InTurn.
class TriggeringEntity : public GeneralTestEntity
{
public:
    float Update(float gameTime) override
    {
        const TaskMan* tasks = TaskMan::GetInstance();
        if (!Game::IsPaused())
            ES_System::GetInstance()->Trigger(ES_System::kTrigger_Turn, tasks != nullptr ? tasks->GetGameTime() : 0.0f);
        return GeneralTestEntity::Update(gameTime);
    }
};

float s_clock = 0.0f;
float TestClock()
{
    return s_clock;
}

EventTestKit::EventSpec Waits(const std::string& tag, uint32_t fails)
{
    EventTestKit::EventSpec e;
    e.tag = tag;
    e.fails = fails;
    return e;
}

class InstantReplayEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        Game::ResetPauseState();
        ClearInputActions();
        UserMan::RegisterAction("Move", true, true);
        LogicalRandom::Seed(7);
        // The world's part of a snapshot carries the script's run state.
        ASSERT_TRUE(WS_System::GetInstance()->Initialise(3, "data:", 0));
        ASSERT_TRUE(events.Reset());
        EventTestKit::Register(events.GetRegistry());
        std::vector<EventTestKit::EventSpec> a, b;
        for (int i = 0; i < 60; ++i)
            a.push_back(Waits("a" + std::to_string(i), 4));
        for (int i = 0; i < 30; ++i)
            b.push_back(Waits("b" + std::to_string(i), 9));
        WSJsonDocument document;
        ASSERT_TRUE(document.Parse(
            EventTestKit::SystemJson({EventTestKit::SequenceJson("A", a), EventTestKit::SequenceJson("B", b)}).c_str()));
        events.SerialiseIn(document.GetRoot());
        EventTestKit::Log().clear();

        tasks = HuxCreateObjectOf<TaskMan>();
        replays = HuxCreateObjectOf<ReplayMan>();
        root = HuxCreateObjectOf<BaseManager>();
        tasks->SetRootTask(root);
        root->AddChild(HuxPtr<GeneralTestEntity>(new TriggeringEntity));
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
        events.Clear();
    }

    // Positions of every sequence and which of its events are started.
    std::string ScriptState() const
    {
        std::string state;
        for (uint32_t s = 0; s < events.GetSequenceCount(); ++s)
        {
            const ES_EventSequence& sequence = *events.GetSequence(s);
            state += std::to_string(sequence.GetPosition()) + ":";
            for (uint32_t e = 0; e < sequence.GetEventCount(); ++e)
                state += sequence.GetEvent(e)->GetFunction()->IsStarted() ? "S" : "-";
            state += ";";
        }
        return state;
    }
    size_t Ends(const std::string& tag) const
    {
        size_t n = 0;
        for (const std::string& line : EventTestKit::Log())
            n += line == "end " + tag ? 1 : 0;
        return n;
    }

    ES_System events;
    HuxPtr<TaskMan> tasks;
    HuxPtr<ReplayMan> replays;
    HuxPtr<BaseManager> root;
};

TEST_F(InstantReplayEventsTest, ASkippedReplayLeavesTheScriptWhereTheLiveGameHadIt)
{
    ASSERT_EQ(replays->StartSegment(0, false), S_OK);
    for (int i = 0; i < 150; ++i)
    {
        replays->RecordInput(0, float(i % 3) * 0.5f);
        tasks->Update(0.0f);
    }
    replays->EndSegment();
    const std::string live = ScriptState();
    ASSERT_EQ(events.GetSequence(0)->GetPosition(), 30u);
    ASSERT_EQ(Ends("a29"), 1u);

    InstantReplay::Start(0);
    for (int i = 0; i < 40; ++i)
    {
        s_clock += 0.1f;
        tasks->Update(0.0f);
    }
    ASSERT_TRUE(replays->IsPlaying());
    ASSERT_FALSE(Game::IsPaused()) << "the recorded turn runs";
    ASSERT_LT(events.GetSequence(0)->GetPosition(), 30u) << "the replay plays the script from the turn's start";
    replays->RequestSkip();
    std::string back;
    for (int i = 0; i < 12 && InstantReplay::IsRunning(); ++i)
    {
        const bool held = InstantReplay::HoldsPause();
        tasks->Update(0.0f);
        if (held && !InstantReplay::HoldsPause())
            back = ScriptState();
    }
    ASSERT_FALSE(InstantReplay::IsRunning());
    EXPECT_EQ(back, live);

    // Play goes on from the live state: the next event to end is a30, and none passed ends again.
    EventTestKit::Log().clear();
    for (int i = 0; i < 10; ++i)
        tasks->Update(0.0f);
    EXPECT_EQ(Ends("a29"), 0u);
    EXPECT_EQ(Ends("a30"), 1u);
}
} // namespace
