// The sequence runner driven the way the triggers drive it: which events begin, run, end and
// are cancelled for each trigger kind and frame gate, where the position goes, and how the step
// history rewinds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_EventBase.h"
#include "WorldSystem/Events/ES_EventSequence.h"
#include "WorldSystem/Json/WSJsonDocument.h"

namespace
{
using EventTestKit::EventSpec;
using EventTestKit::Log;

class ES_EventSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The functions are registered before any sequence is loaded, because an event whose pair
        // is unknown when it is read gets no function. The log is shared between tests and has to
        // be emptied here, while the system is new for each test.
        ASSERT_TRUE(system.Reset());
        EventTestKit::Register(system.GetRegistry());
        Log().clear();
    }
    // The system reads one sequence of the events.
    ES_EventSequence& Load(const std::vector<EventSpec>& events)
    {
        // The document lives only until this returns, while the sequence is run long after. The
        // returned reference points into the system, which owns the sequence.
        WSJsonDocument document;
        const std::string text = EventTestKit::SystemJson({EventTestKit::SequenceJson("S", events)});
        EXPECT_TRUE(document.Parse(text.c_str()));
        system.SerialiseIn(document.GetRoot());
        EXPECT_EQ(system.GetSequenceCount(), 1u);
        return *system.GetSequence(0);
    }
    void Send(uint32_t kind, bool gate, float time)
    {
        // Trigger takes no gate, so the gate has to be set on the system first. It stays as it was
        // set, which is why each call sets it again.
        system.SetFrameGate(gate);
        system.Trigger(kind, time);
    }

    ES_System system;
};

struct Frame
{
    uint32_t kind;
    bool gate;
};

struct RunCase
{
    const char* what;
    std::vector<EventSpec> events;
    std::vector<Frame> frames;
    // The whole expected log over all frames, in order, and below it the position after the last
    // frame. The log does not say in which frame an entry was made.
    std::vector<std::string> log;
    uint32_t position;
};

class ES_EventSequenceRunTest : public ES_EventSequenceTest, public ::testing::WithParamInterface<RunCase>
{
};

TEST_P(ES_EventSequenceRunTest, RunsTheFramesAsTheRunnerShould)
{
    const RunCase& c = GetParam();
    ES_EventSequence& sequence = Load(c.events);
    float time = 1.0f;
    // The time rises before it is passed on, so the first frame is sent at 2, the second at 3 and
    // so on.
    for (const Frame& frame : c.frames)
        Send(frame.kind, frame.gate, time += 1.0f);
    EXPECT_EQ(Log(), c.log) << c.what;
    EXPECT_EQ(sequence.GetPosition(), c.position) << c.what;
}

// The builders below take an event by value and return the changed copy, so they nest:
// Chain(Next(E("J"), 0)) is an event J of kind 1 that jumps to position 0 and goes on in the same
// call.
EventSpec E(const char* tag, uint32_t kind = 1)
{
    EventSpec e;
    e.tag = tag;
    e.kind = kind;
    return e;
}
EventSpec Chain(EventSpec e)
{
    e.chain = true;
    return e;
}
EventSpec Frames(EventSpec e)
{
    e.frame = true;
    return e;
}
// The event fails that many runs before one succeeds: with 2 it is run three times, begun once and
// ended once.
EventSpec Failing(EventSpec e, uint32_t fails)
{
    e.fails = fails;
    return e;
}
// Replaces the move to the following position once the event has ended. The number is not limited
// to the events there are.
EventSpec Next(EventSpec e, int32_t next)
{
    e.next = next;
    return e;
}

// The log of one call that comes back to the same event: 15 rounds of three entries, 45 in all. A
// chained jump to itself would never finish without that limit.
const std::vector<std::string> kJumpSelf = [] {
    std::vector<std::string> log;
    for (int i = 0; i < 15; ++i)
        log.insert(log.end(), {"begin J", "run J", "end J"});
    return log;
}();

// Positions follow from the events that ended. In the first case only the last frame is of kind 3,
// so A ends there and B, of kind 1, gets no frame: position 1. Three chained events finish at 3,
// one past the last. A jump to 7 among two events is kept as 7, and the second frame finds nothing
// to run. In the failing case B is of kind 2 so that it cannot run in the frame that ends A.
INSTANTIATE_TEST_SUITE_P(
    Frames, ES_EventSequenceRunTest,
    ::testing::Values(
        RunCase{"a kind-3 event ignores the other kinds; the one behind it waits",
                {E("A", 3), E("B", 1)},
                {{1, false}, {2, false}, {4, true}, {5, false}, {3, false}},
                {"begin A", "run A", "end A"},
                1},
        RunCase{"a failing condition runs again without a second begin, then ends",
                {Failing(E("A"), 2), E("B", 2)},
                {{1, false}, {1, false}, {1, false}},
                {"begin A", "run A", "run A", "run A", "end A"},
                1},
        RunCase{"a frame-flag event is begun but not run with the gate clear, then runs on trigger 4",
                {Frames(E("A", 1))},
                {{1, false}, {4, true}},
                {"begin A", "run A", "end A"},
                1},
        RunCase{"a kind-4 event waits for the gate",
                {E("A", 4)},
                {{4, false}, {4, true}},
                {"begin A", "run A", "end A"},
                1},
        RunCase{"chained A and B run C in the same call",
                {Chain(E("A")), Chain(E("B")), E("C")},
                {{1, false}},
                {"begin A", "run A", "end A", "begin B", "run B", "end B", "begin C", "run C", "end C"},
                3},
        RunCase{"without the chain flag only A runs",
                {E("A"), E("B"), E("C")},
                {{1, false}},
                {"begin A", "run A", "end A"},
                1},
        RunCase{"a chaining jump to itself runs 15 times in one call",
                {Chain(Next(E("J"), 0))},
                {{1, false}},
                kJumpSelf,
                0},
        RunCase{"a next position beyond the events leaves it idle",
                {Next(E("A"), 7), E("B")},
                {{1, false}, {1, false}},
                {"begin A", "run A", "end A"},
                7},
        RunCase{"an event without a trigger kind blocks the sequence for good",
                {E("A", 0), E("B")},
                {{1, false}, {2, false}, {3, false}, {4, true}, {5, false}},
                {},
                0}));

TEST_F(ES_EventSequenceTest, APausedSequenceRunsNothingAndGoesOnWhereItWas)
{
    ES_EventSequence& sequence = Load({E("A"), E("B")});
    sequence.SetPaused(true);
    // The gate is open and every kind from 1 to 5 is sent, so only the pause can be holding A
    // back. The triggers sent meanwhile are not saved up: after the pause one trigger runs A
    // alone.
    for (uint32_t kind = 1; kind <= 5; ++kind)
        Send(kind, true, 1.0f);
    EXPECT_TRUE(Log().empty());
    sequence.SetPaused(false);
    Send(1, false, 2.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"begin A", "run A", "end A"}));
}

TEST_F(ES_EventSequenceTest, BlockedTriggersRunNothingOfAnyKind)
{
    Load({E("A", 1), E("B", 2)});
    system.SetTriggersBlocked(true);
    // Goes one past each end of the kinds 1 to 5 used elsewhere, with the gate open, so that no
    // value slips by the block.
    for (uint32_t kind = 0; kind <= 6; ++kind)
        Send(kind, true, 1.0f);
    EXPECT_TRUE(Log().empty());
}

TEST_F(ES_EventSequenceTest, TheTwentySixthStepOverwritesTheFirstEntry)
{
    // A returns to position 0 each time, so each trigger ends it once and records one step. The
    // history holds 25: the steps at times 1 to 25 fill entries 0 to 24, and the one at 26 goes
    // into entry 0. The next write is then at 1, where the step of time 2 still stands.
    ES_EventSequence& sequence = Load({Next(E("A"), 0)});
    for (int i = 0; i < 26; ++i)
        Send(1, false, float(i + 1));
    EXPECT_EQ(sequence.GetWriteIndex(), 1u);
    EXPECT_EQ(sequence.GetStep(0).time, 26.0f);
    EXPECT_EQ(sequence.GetStep(1).time, 2.0f);
}

TEST_F(ES_EventSequenceTest, ARewindCancelsTheLaterStepsAndReturnsToTheFirstOfThem)
{
    // The steps are at 1 from position 0, at 2 from 1 and at 3 from 2. Going back to 1.5 undoes
    // the last two, cancelling B before C, and returns to position 1, where the earliest undone
    // step began. D was current but never begun, so it gets no cancel.
    ES_EventSequence& sequence = Load({E("A"), E("B"), E("C"), E("D")});
    Send(1, false, 1.0f);
    Send(1, false, 2.0f);
    Send(1, false, 3.0f);
    ASSERT_EQ(sequence.GetPosition(), 3u);
    Log().clear();
    system.RewindTo(1.5f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"cancel B", "cancel C"}));
    EXPECT_EQ(sequence.GetPosition(), 1u);
    EXPECT_EQ(sequence.GetWriteIndex(), 1u);
    Log().clear();
    // The cancelled event starts over with a new begin.
    Send(1, false, 4.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"begin B", "run B", "end B"}));
}

// A step taken from an idle position (a jump past the end, then "Set Sequence Position" back)
// names no event: the rewind cancels only what exists.
TEST_F(ES_EventSequenceTest, ARewindOverAnIdlePositionCancelsNoEvent)
{
    ES_EventSequence& sequence = Load({Next(E("A"), 9)});
    Send(1, false, 1.0f);
    ASSERT_TRUE(sequence.IsIdle());
    // Setting the position records a step with its time, as the end of an event does. The history
    // now has three: at 1 from 0, at 2 from 9 and at 3 from 0.
    sequence.SetPosition(0, 2.0f);
    sequence.SetPosition(9, 3.0f);
    Log().clear();
    // Steps at 2 (from 9) and 3 (from 0) are undone: only the one from 0 names an event.
    system.RewindTo(1.5f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"cancel A"}));
    // The earliest undone step left from 9, so the sequence is idle again, and only the step at
    // time 1 remains.
    EXPECT_EQ(sequence.GetPosition(), 9u);
    EXPECT_EQ(sequence.GetWriteIndex(), 1u);
}

TEST_F(ES_EventSequenceTest, StopCancelsTheCurrentEventAndRewindsToTheStart)
{
    // B fails its first run, so at the stop it has begun and not ended. A has ended already and is
    // not cancelled, although its step is in the history.
    ES_EventSequence& sequence = Load({E("A"), Failing(E("B"), 5)});
    Send(1, false, 1.0f);
    Send(1, false, 2.0f);
    // Paused beforehand to show that the stop also lifts the pause.
    sequence.SetPaused(true);
    Log().clear();
    system.StopEverySequence();
    EXPECT_EQ(Log(), (std::vector<std::string>{"cancel B"}));
    EXPECT_EQ(sequence.GetPosition(), 0u);
    EXPECT_FALSE(sequence.IsPaused());
    EXPECT_EQ(sequence.GetWriteIndex(), 0u);
    EXPECT_EQ(sequence.GetStep(0).time, 0.0f);
}

// Events whose pair the registry does not know keep their places: the jump to position 2 lands
// on C, and the unknown event at 1 blocks without running.
TEST_F(ES_EventSequenceTest, AnUnknownFunctionKeepsItsPlace)
{
    // Written by hand because the middle event names the pair 14004 and 77, which is not
    // registered. Its m_eEventType is 1, so the third trigger below is held up by the missing
    // function and not by the kind.
    const std::string text =
        "{\"ES_System\":{\"EventSequencesCount\":1,\"EventSequence[0]\":{\"ES_EventSequence\":{\"EventCount\":3,"
        "\"Event[0]\":" + EventTestKit::EventJson(Next(E("A"), 2)) +
        ",\"Event[1]\":{\"Type\":14004,\"Index\":77,\"ES_EventBase\":{\"m_eEventType\":1}},"
        "\"Event[2]\":" + EventTestKit::EventJson(Next(E("C"), 1)) + "}}}}";
    WSJsonDocument document;
    ASSERT_TRUE(document.Parse(text.c_str()));
    system.SerialiseIn(document.GetRoot());
    ES_EventSequence& sequence = *system.GetSequence(0);
    ASSERT_EQ(sequence.GetEventCount(), 3u);
    EXPECT_EQ(sequence.GetEvent(1)->GetFunction(), nullptr);
    // A at 0 jumps to 2, C at 2 jumps to 1, and the third trigger finds the event without a
    // function and leaves the position at 1. Had the unknown event been dropped, C would be at 1
    // and the jump to 2 would run nothing.
    Send(1, false, 1.0f);
    Send(1, false, 2.0f);
    Send(1, false, 3.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"begin A", "run A", "end A", "begin C", "run C", "end C"}));
    EXPECT_EQ(sequence.GetPosition(), 1u);
}
} // namespace
