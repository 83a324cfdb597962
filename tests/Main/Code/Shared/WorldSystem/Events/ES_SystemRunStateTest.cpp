// The sequences' run state that a snapshot carries beside the loaded script: positions, pause
// marks, histories and started functions come back as saved, so a rewind for an instant replay
// that the player skips leaves the script where the live game had it; a block of another
// script is skipped, and a cut one changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Json/WSJsonDocument.h"

namespace
{
using EventTestKit::EventSpec;

EventSpec E(const char* tag, uint32_t fails = 0)
{
    EventSpec e;
    e.tag = tag;
    e.fails = fails;
    return e;
}

class ES_SystemRunStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.Reset());
        EventTestKit::Register(system.GetRegistry());
        Load({EventTestKit::SequenceJson("A", {E("a0"), E("a1"), E("a2", 3), E("a3")}),
              EventTestKit::SequenceJson("B", {E("b0"), E("b1")})});
        EventTestKit::Log().clear();
    }
    void Load(const std::vector<std::string>& sequences)
    {
        WSJsonDocument document;
        ASSERT_TRUE(document.Parse(EventTestKit::SystemJson(sequences).c_str()));
        system.SerialiseIn(document.GetRoot());
    }
    // Position, paused, write index and started of every event of every sequence.
    std::string State() const
    {
        std::string state;
        for (uint32_t s = 0; s < system.GetSequenceCount(); ++s)
        {
            const ES_EventSequence& sequence = *system.GetSequence(s);
            state += std::to_string(sequence.GetPosition()) + (sequence.IsPaused() ? "p" : "") + "/" +
                     std::to_string(sequence.GetWriteIndex()) + ":";
            for (uint32_t e = 0; e < sequence.GetEventCount(); ++e)
                state += sequence.GetEvent(e)->GetFunction()->IsStarted() ? "S" : "-";
            for (uint32_t h = 0; h < ES_EventSequence::kHistorySize; ++h)
                state += "," + std::to_string(sequence.GetStep(h).time);
            state += ";";
        }
        return state;
    }

    ES_System system;
};

TEST_F(ES_SystemRunStateTest, ASkippedReplayGoesBackToTheLiveState)
{
    for (int i = 1; i <= 3; ++i)
        system.Trigger(1, float(i));
    system.GetSequence(1)->SetPaused(true);
    const std::string live = State();
    std::vector<uint8_t> saved;
    system.WriteRunState(saved);

    // The replay rewinds to before the play it shows; skipped, the live state comes back.
    system.RewindTo(1.5f);
    ASSERT_NE(State(), live);
    ASSERT_TRUE(system.ReadRunState(saved.data(), saved.size()));
    EXPECT_EQ(State(), live);
    // a2 was begun and waits: the next trigger runs it without a second begin.
    EventTestKit::Log().clear();
    system.Trigger(1, 4.0f);
    EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"run a2"}));
}

TEST_F(ES_SystemRunStateTest, AnotherScriptsBlockIsSkippedAndACutOneChangesNothing)
{
    system.Trigger(1, 1.0f);
    std::vector<uint8_t> saved;
    system.WriteRunState(saved);
    system.Trigger(1, 2.0f);
    const std::string now = State();
    for (size_t cut = 0; cut < saved.size(); ++cut)
    {
        EXPECT_FALSE(system.ReadRunState(saved.data(), cut)) << cut;
        ASSERT_EQ(State(), now) << cut;
    }
    // The same counts of sequences but other event counts: skipped whole.
    Load({EventTestKit::SequenceJson("A", {E("a0")}), EventTestKit::SequenceJson("B", {E("b0"), E("b1")})});
    system.Trigger(1, 1.0f);
    const std::string other = State();
    EXPECT_TRUE(system.ReadRunState(saved.data(), saved.size()));
    EXPECT_EQ(State(), other);
}
// A save taken while an event waits (begun, failing), read into a world built afresh with the
// same script: from there both play the same, line for line.
TEST_F(ES_SystemRunStateTest, ASaveTakenWhileAnEventWaitsPlaysOnTheSameInAFreshWorld)
{
    for (int i = 1; i <= 3; ++i)
        system.Trigger(1, float(i));
    std::vector<uint8_t> saved;
    system.WriteRunState(saved);
    EventTestKit::Log().clear();
    for (int i = 4; i <= 9; ++i)
        system.Trigger(1, float(i));
    const std::vector<std::string> unbroken = EventTestKit::Log();

    ES_System fresh;
    ASSERT_TRUE(fresh.Reset());
    EventTestKit::Register(fresh.GetRegistry());
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(EventTestKit::SystemJson({EventTestKit::SequenceJson("A", {E("a0"), E("a1"), E("a2", 3), E("a3")}),
                                                         EventTestKit::SequenceJson("B", {E("b0"), E("b1")})})
                                   .c_str()));
    fresh.SerialiseIn(document.GetRoot());
    ASSERT_TRUE(fresh.ReadRunState(saved.data(), saved.size()));
    EventTestKit::Log().clear();
    for (int i = 4; i <= 9; ++i)
        fresh.Trigger(1, float(i));
    EXPECT_EQ(EventTestKit::Log(), unbroken);
    std::vector<uint8_t> a, b;
    system.WriteRunState(a);
    fresh.WriteRunState(b);
    EXPECT_EQ(a, b);
}
} // namespace
