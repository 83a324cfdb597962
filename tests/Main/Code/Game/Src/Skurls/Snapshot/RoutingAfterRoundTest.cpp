// The input routing outlives a round: what a round's owners put on its nodes goes with them, so
// that a snapshot taken after the round closed (a test's tree of its own, the next round before
// it builds its nodes) holds no handler of a round that is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RealTurnKit.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
// The stream's byte-order mark, then each node's enabled byte and handler count, and nothing else.
constexpr size_t kEmptyRouting = 2 + kNodeCount * (1 + 4);

std::vector<uint8_t> SaveRouting()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    EXPECT_EQ(LogicalGuiInput::SaveSnapshot(&writer), S_OK);
    writer.Detach();
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

bool TurnHandlersOnTheirNodes()
{
    return LogicalGuiInput::IsHandlerOnNode(kNode_Game, "TurnLogic", int32_t(TurnLogic::kHandler_Ignore)) ||
           LogicalGuiInput::IsHandlerOnNode(kNode_Turn, "TurnLogic", int32_t(TurnLogic::kHandler_Replay));
}

TEST(RoutingAfterRoundTest, TheTurnLogicDetachedTakesItsHandlersOffTheNodes)
{
    RealTurnKit::Round r;
    r.Open();
    ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Game, "TurnLogic", int32_t(TurnLogic::kHandler_Ignore)));
    ASSERT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Turn, "TurnLogic", int32_t(TurnLogic::kHandler_Replay)));
    // As the round's close detaches its tasks.
    TaskMan::DetachChild(r.harness.root.Get(), r.logic.Get());
    EXPECT_FALSE(TurnHandlersOnTheirNodes());
}

TEST(RoutingAfterRoundTest, ARoundClosedLeavesNoHandlerOnAnyNode)
{
    {
        RealTurnKit::Round r;
        r.Open();
        r.harness.Frames(30);
        ASSERT_TRUE(TurnHandlersOnTheirNodes());
    }
    EXPECT_FALSE(TurnHandlersOnTheirNodes());
    EXPECT_EQ(SaveRouting().size(), kEmptyRouting) << static_cast<const char*>(LogicalGuiInput::ToString());
}
} // namespace
