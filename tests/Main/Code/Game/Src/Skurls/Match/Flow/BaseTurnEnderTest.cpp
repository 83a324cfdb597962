// The turn ender ends the turns for good once the game asks to leave the match, and the turn
// logic makes the round's turn statistics and steps the computer player; both keep the
// allocator's fill in their reserved byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/BaseTurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace MatchHarness;

namespace
{
// A request to leave only takes hold in the ender's update, so the result is read both before and
// after the frame.
TEST(BaseTurnEnderTest, LeavingTheMatchEndsTheTurnsOnTheNextUpdateForGood)
{
    Harness harness;
    HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    ASSERT_TRUE(ender);
    EXPECT_EQ(BaseTurnEnder::GetInstance(), ender.Get()) << "published";
    harness.Frames(2);
    EXPECT_EQ(ender->GetResult(), kFlowResult_None) << "the match is what the game asks for";
    ender->SetResult(kFlowResult_Over);
    ender->SetResult(kFlowResult_Over);
    EXPECT_EQ(ender->GetResult(), kFlowResult_Over) << "twice in a turn changes nothing";
    // Puts the ender back to undecided; with Over still set, the request below would leave the
    // result as it is.
    ender->SetResult(kFlowResult_None);

    GameState::Get()->Request(kGameState_FrontEnd);
    EXPECT_EQ(ender->GetResult(), kFlowResult_None) << "nothing before the update";
    harness.Frame();
    EXPECT_EQ(ender->GetResult(), kFlowResult_Ended);
    // The result is read after a further frame, so what counts is that clearing it cannot bring
    // the turns back while the game is leaving.
    ender->SetResult(kFlowResult_None);
    harness.Frame();
    EXPECT_EQ(ender->GetResult(), kFlowResult_Ended) << "0 after 4 stays 4";
}

// A turn already over when the game leaves keeps its result: the ender decides only while no end
// is set (3, or 1 and 4, which count as ends).
TEST(BaseTurnEnderTest, AnEndAlreadySetIsKeptWhenTheGameLeaves)
{
    // Draw and Over come back unchanged, while Restart does not count as an end and is replaced by
    // Ended.
    for (const int32_t set : {kFlowResult_Draw, kFlowResult_Over, kFlowResult_Restart})
    {
        // Built anew in each pass, so no ender starts with the result set in the pass before.
        Harness harness;
        HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        ender->SetResult(set);
        GameState::Get()->Request(kGameState_FrontEnd);
        harness.Frame();
        EXPECT_EQ(ender->GetResult(), set == kFlowResult_Restart ? kFlowResult_Ended : set) << set;
    }
}

TEST(BaseTurnEnderTest, ItsSnapshotPartIsTheReservedByteThenTheResult)
{
    Harness harness;
    HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    // Byte 0 is the reserved one and bytes 1 to 4 hold the result.
    ASSERT_EQ(ender->GetSnapshotSize(0), 6u);
    uint8_t bytes[6] = {};
    ASSERT_EQ(ender->SaveSnapshot(bytes), 6u);
    EXPECT_EQ(bytes[0], 0xCD);
    // The OR is zero only if all four bytes are, whatever their order.
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3] | bytes[4], 0) << "result 0";
    // The reserved byte's checksum, then the flow ender's text.
    const uint8_t reserved = 0xCD;
    const int32_t result = 0;
    char expected[32];
    // Each part brings its own spaces around eight hex digits, so two spaces stand between the
    // sums; the text takes 20 characters and its terminator.
    std::snprintf(expected, sizeof(expected), " %08x  %08x ", Snapshot::Checksum(&reserved, 1),
                  Snapshot::Checksum(&result, 4));
    EXPECT_EQ(std::string(ender->DescribeSnapshot()), expected);
    // The parts' checksums are added, which is not the same as one checksum run over the five
    // bytes together.
    EXPECT_EQ(ender->GetSnapshotChecksum(), Snapshot::Checksum(&reserved, 1) + Snapshot::Checksum(&result, 4));
}

TEST(BaseTurnLogicTest, ItMakesTheTurnStatisticsAsItsChildAndStepsTheComputerPlayer)
{
    HarnessOptions options;
    options.ai = true;
    Harness harness(options);
    HuxPtr<BaseTurnEnder> ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    HuxPtr<BaseTurnLogic> logic = harness.Attach<BaseTurnLogic>(CLSID_BaseTurnLogic);
    ASSERT_TRUE(logic);
    logic->SetEnder(ender.Get());
    EXPECT_EQ(logic->GetState(), kFlowState_EnderSet);
    // The test never makes the statistics itself, so an instance here must come from attaching the
    // logic.
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(logic->GetFirstChild(), stats) << "its child";
    EXPECT_FALSE(logic->IsInProgress());
    // Drops the lines logged during set-up, so two frames must give exactly two steps.
    ClearLog();
    harness.Frames(2);
    EXPECT_EQ(LinesWith("AIMan.FrameUpdate").size(), 2u) << Text();
    // Takes the computer player away while the logic stays attached; its next update has to cope
    // with none.
    harness.ai.Reset();
    ClearLog();
    harness.Frame();
    EXPECT_TRUE(LinesWith("AIMan").empty()) << "no computer player, no step";

    ASSERT_EQ(logic->GetSnapshotSize(0), 10u);
    std::vector<uint8_t> bytes(10);
    ASSERT_EQ(logic->SaveSnapshot(bytes.data()), 10u);
    EXPECT_EQ(bytes[0], 0xCD) << "the reserved byte";
    int32_t state = 0;
    // The state starts at offset 1, which is not aligned for an int32_t, hence the copy.
    std::memcpy(&state, &bytes[1], 4);
    EXPECT_EQ(state, kFlowState_EnderSet);
    for (uint32_t offset = 0; offset < 9; ++offset)
        EXPECT_STREQ(logic->GetSnapshotFieldName(offset), "BaseTurnLogic") << offset;
}

// Switched off, a task writes nothing.
TEST(BaseTurnLogicTest, WithSnapshotsOffNothingIsWritten)
{
    struct QuietTurnLogic : BaseTurnLogic
    {
        int32_t IsSnapshotEnabled() override { return 0; }
    };
    Harness harness;
    HuxPtr<QuietTurnLogic> logic(new QuietTurnLogic);
    // Larger than the 10 bytes the logic takes with snapshots on, so an unwanted write would stay
    // inside the array and show in the returned count.
    uint8_t bytes[16] = {};
    EXPECT_EQ(logic->GetSnapshotSize(0), 0u);
    EXPECT_EQ(logic->SaveSnapshot(bytes), 0u);
    EXPECT_EQ(logic->LoadSnapshot(bytes), 0u);
}
} // namespace
