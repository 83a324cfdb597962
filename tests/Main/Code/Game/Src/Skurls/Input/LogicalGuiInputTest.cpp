// The input router's end of an input frame: once a logic frame every node's handlers, enabled or
// not, hear it in the routing chain's order of ticks, and not while the game is paused. The unit
// also takes in the turn logic's services beside the router, which both name the nodes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "Skurls/Flow/GamePause.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "LogicalGuiInputTickHold.h"
#include "Skurls/Match/Flow/TurnServices.h"

namespace
{
struct Heard
{
    std::vector<std::string> events;
};

struct Listener
{
    Heard* heard;
    std::string name;
};

int32_t OnEvent(void* context, int32_t kind, int32_t action, float)
{
    const Listener& l = *static_cast<Listener*>(context);
    l.heard->events.push_back(l.name + " " + std::to_string(kind) + " " + std::to_string(action));
    return 0;
}

// One handler a node, each named for its node, taken off again at the end.
struct EveryNode
{
    EveryNode()
    {
        for (uint32_t node = 0; node < kNodeCount; ++node)
        {
            listeners[node] = {&heard, "node" + std::to_string(node)};
            LogicalGuiInput::RegisterHandler("TickTest", int32_t(node), OnEvent, &listeners[node]);
            LogicalGuiInput::AddHandlerToNode(node, "TickTest", int32_t(node));
        }
    }
    ~EveryNode()
    {
        for (uint32_t node = 0; node < kNodeCount; ++node)
            LogicalGuiInput::UnregisterHandler("TickTest", int32_t(node), &listeners[node]);
        Game::ResetPauseState();
        LogicalGuiInputTickHold::Release();
    }
    Heard heard;
    Listener listeners[kNodeCount];
};
} // namespace

TEST(LogicalGuiInputTest, EachLogicFrameEndsTheInputFrameOnEveryNodeInTheTickOrder)
{
    EveryNode nodes;
    LogicalGuiInput::DisableNode(kNode_Gadget);
    LogicalGuiInput::Update();
    const std::vector<std::string> want = {"node0 -1 -1", "node1 -1 -1", "node5 -1 -1", "node3 -1 -1",
                                           "node6 -1 -1", "node7 -1 -1", "node4 -1 -1", "node2 -1 -1"};
    EXPECT_EQ(nodes.heard.events, want);
    LogicalGuiInput::EnableNode(kNode_Gadget);
}

TEST(LogicalGuiInputTest, APausedGameHearsNoEndOfFrameAndAHeldTickWaitsForItsStepper)
{
    EveryNode nodes;
    Game::Pause();
    LogicalGuiInput::Update();
    LogicalGuiInput::EndInputFrame();
    EXPECT_TRUE(nodes.heard.events.empty());
    Game::Unpause();

    LogicalGuiInputTickHold::Hold();
    LogicalGuiInput::Update();
    EXPECT_TRUE(nodes.heard.events.empty()) << "the stepper ends the frame itself";
    LogicalGuiInput::EndInputFrame();
    EXPECT_EQ(nodes.heard.events.size(), size_t(kNodeCount));
    LogicalGuiInputTickHold::Release();
    LogicalGuiInput::Update();
    EXPECT_EQ(nodes.heard.events.size(), size_t(2 * kNodeCount));
}

// The turn logic routes its nodes by the router's own numbers.
TEST(LogicalGuiInputTest, TheTurnServicesNameTheRoutersNodes)
{
    static_assert(kNode_Game == 0 && kNode_Turn == 1 && kNode_CameraMan == 2 && kNode_CrateMan == 7);
    static_assert(kNode_Skurl == 3 && kNode_Gadget == 4 && kNode_Payload == 5 && kNode_Vehicle == 6);
    SUCCEED() << "one unit holds both headers";
}

namespace
{
int s_exitOwner = 0;

int32_t NoInput(void*, int32_t, int32_t, float) { return 0; }

// Runs at the process's exit after every static made later than its registration is gone, as the
// camera of a match still running at the exit takes its handler out.
void LeaveRoutingAtExit()
{
    if (!LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, "ExitProbe", 7))
        _exit(3);
    LogicalGuiInput::UnregisterHandler("ExitProbe", 7, &s_exitOwner);
    _exit(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, "ExitProbe", 7) ? 4 : 0);
}
} // namespace

// The routing outlives the exit's teardown: a handler registered after the exit handler that
// takes it out was set up is still on its node there, and leaves it.
TEST(LogicalGuiInputExit, AHandlerLeavesTheRoutingDuringTheProcessExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&LeaveRoutingAtExit);
            LogicalGuiInput::RegisterHandler("ExitProbe", 7, &NoInput, &s_exitOwner);
            LogicalGuiInput::AddHandlerToNode(kNode_CameraMan, "ExitProbe", 7);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
