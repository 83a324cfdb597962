// The match statistics' 28-byte block: its fields at their offsets and a new block's values.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "StatsTestKit.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
TEST(BaseMatchStatsTest, TheBlockHoldsItsFieldsInOrder)
{
    Harness harness;
    HuxPtr<BaseMatchStats> match = harness.Attach<BaseMatchStats>(CLSID_BaseMatchStats);
    ASSERT_TRUE(match);
    EXPECT_EQ(BaseMatchStats::GetInstance(), match.Get());
    std::vector<uint8_t> bytes = Saved(match.Get());
    // The 28 bytes of the block and one more, which the comparison with the fresh block leaves
    // out.
    ASSERT_EQ(bytes.size(), 29u);
    std::vector<uint8_t> fresh(28, 0);
    // Four bytes of 0xFF are -1 as a 32-bit integer.
    fresh[16] = fresh[17] = fresh[18] = fresh[19] = 0xFF;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 28), fresh) << "winner -1, all else 0";
    match->SetWinner(2);
    match->SetMatchTime(61.5f);
    match->SetRewindFailed(true);
    bytes = Saved(match.Get());
    EXPECT_EQ(At<int32_t>(bytes, 16), 2);
    EXPECT_EQ(At<uint32_t>(bytes, 20), std::bit_cast<uint32_t>(61.5f));
    EXPECT_EQ(bytes[25], 1) << "rewind failed";
    // The three flags lie side by side at 24 to 26, so setting the middle one must leave both
    // neighbours false.
    EXPECT_TRUE(match->HasRewindFailed());
    EXPECT_FALSE(match->IsMatchOver());
    EXPECT_FALSE(match->IsRewindRequested());
    EXPECT_EQ(match->GetRoundsWon(3), 0);
    // Offset 16, just past the alliances' wins, holds the winner set to 2 above; the 0 shows that
    // index 4 is not read from there.
    EXPECT_EQ(match->GetRoundsWon(4), 0) << "outside the alliances";
    // A load carries every field back.
    bytes[0] = 2;
    // Byte 24 is the match-over flag and 26 the rewind request, both still 0 in the saved bytes.
    bytes[24] = 1;
    bytes[26] = 1;
    EXPECT_EQ(match->LoadSnapshot(bytes.data()), 29u);
    EXPECT_EQ(match->GetRoundsWon(0), 2);
    EXPECT_TRUE(match->IsMatchOver());
    EXPECT_TRUE(match->IsRewindRequested());
}
} // namespace
