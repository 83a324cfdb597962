// A source's connection change, as the raw input reports and the user layer takes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "InputTestKit.h"

namespace
{
using InputTestKit::BootedInput;

// A step of a sequence: a report, a reassignment, or a take with what it must yield.
struct Step
{
    enum Kind
    {
        kConnect,
        kDisconnect,
        kReassign,
        kTake,
    } kind;
    int32_t argument = -1;
    bool pending = false;
    bool connected = false;
    bool reassigned = false;
};

Step Take(bool pending, bool connected, bool reassigned, int32_t argument)
{
    return Step{Step::kTake, argument, pending, connected, reassigned};
}

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

// Named in the test's output by its case name.
void PrintTo(const Sequence& c, std::ostream* out)
{
    *out << c.name;
}

class InputSourceConnectionTest : public BootedInput, public ::testing::WithParamInterface<Sequence>
{
};

TEST_P(InputSourceConnectionTest, TheTakesYieldTheChangesAsReported)
{
    InputSource pad("GamePad0", GamePad());
    uint32_t step = 0;
    for (const Step& s : GetParam().steps)
    {
        ++step;
        switch (s.kind)
        {
        case Step::kConnect:
            pad.SetConnected(true);
            break;
        case Step::kDisconnect:
            pad.SetConnected(false);
            break;
        case Step::kReassign:
            pad.MarkReassigned(s.argument);
            break;
        case Step::kTake:
        {
            bool connected = !s.connected;
            bool reassigned = !s.reassigned;
            int32_t argument = 1234;
            EXPECT_EQ(pad.TakeConnectionChange(&connected, &reassigned, &argument), s.pending) << "step " << step;
            EXPECT_EQ(connected, s.connected) << "step " << step;
            EXPECT_EQ(reassigned, s.reassigned) << "step " << step;
            EXPECT_EQ(argument, s.argument) << "step " << step;
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputSourceConnectionTest,
    ::testing::Values(
        Sequence{"NothingReported", {Take(false, false, false, -1)}},
        Sequence{"Connected", {Step{Step::kConnect}, Take(true, true, false, -1), Take(false, true, false, -1)}},
        // Connected and gone again before the take: whoever holds it now may be someone else.
        Sequence{"ConnectedThenGone",
                 {Step{Step::kConnect}, Step{Step::kDisconnect}, Take(true, false, true, -1),
                  Take(false, false, false, -1)}},
        Sequence{"TheSameStateTwice",
                 {Step{Step::kConnect}, Step{Step::kConnect}, Take(true, true, false, -1)}},
        Sequence{"Reassigned",
                 {Step{Step::kConnect}, Take(true, true, false, -1), Step{Step::kReassign, 5},
                  Take(true, true, true, 5), Take(false, true, false, -1)}},
        Sequence{"ReassignedThenReported",
                 {Step{Step::kReassign, 2}, Step{Step::kDisconnect}, Take(true, false, true, 2)}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });
} // namespace
