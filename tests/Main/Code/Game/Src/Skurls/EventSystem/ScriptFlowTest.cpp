// The flow functions in a running script: "Jump" goes on at its index within the same trigger
// (past the last event the sequence idles), "Restart" puts the sequence back at its first event,
// which runs at the next trigger of its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFunctionKit.h"

using namespace ScriptFunctionKit;

namespace
{
constexpr uint16_t kFlow = ES_AvatarRegistrySystem::kType_Flow;

std::string Jump(int32_t to)
{
    return EventJson(kFlow, 1, 1, {{"NextIndex", "int32", std::to_string(to)}});
}

std::vector<std::string> Runs()
{
    std::vector<std::string> runs;
    for (const std::string& line : EventTestKit::Log())
        if (line.rfind("run ", 0) == 0)
            runs.push_back(line.substr(4));
    return runs;
}

TEST(ScriptFlowTest, AJumpGoesOnAtItsIndexInTheSameTriggerAndPastTheLastEventTheSequenceIdles)
{
    {
        Script s({SequenceJson("Skip", {RecordJson("A"), Jump(3), RecordJson("B"), RecordJson("C")})});
        s.Trigger(1);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"A"}));
        s.Trigger(1);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"A", "C"})) << "B is jumped over, C runs in the jump's trigger";
    }
    {
        Script s({SequenceJson("Away", {RecordJson("A"), Jump(7), RecordJson("B")})});
        for (int i = 0; i < 3; ++i)
            s.Trigger(1);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"A"}));
        EXPECT_TRUE(s.Sequence().IsIdle());
    }
}

TEST(ScriptFlowTest, ARestartAsTheLastEventRunsTheSequenceFromItsStartAtTheNextTrigger)
{
    Script s({SequenceJson("Loop", {RecordJson("A"), RecordJson("B"), EventJson(kFlow, 2, 1)})});
    s.Trigger(1);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A"}));
    s.Trigger(1);
    s.Trigger(1);
    EXPECT_EQ(s.Sequence().GetPosition(), 0u) << "restarted";
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A", "B"})) << "the runner stops after the restart";
    s.Trigger(2);
    EXPECT_EQ(Runs().size(), 2u) << "another trigger kind runs nothing";
    s.Trigger(1);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"A", "B", "A"}));
}
} // namespace
