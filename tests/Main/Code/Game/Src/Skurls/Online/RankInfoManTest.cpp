// The rank service's tier lookups the ranked screens read: the tier of a rating, the next tier
// above one, the progress between them; and the ranked-match record's confirmed points.
#include <gtest/gtest.h>

#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"

namespace
{
HuxPtr<RankInfoMan> MakeRanks()
{
    HuxRegisterClasses();
    XID_TypeIDSystem::GetInstance();
    return HuxPtr<RankInfoMan>(new RankInfoMan);
}

XID Tier(uint16_t index)
{
    return XID(g_XIDTypeNumbers.GAME_RANKING, index);
}

TEST(RankInfoManTest, TheNextTierAndTheProgressTowardsItFollowTheThresholds)
{
    HuxPtr<RankInfoMan> ranks = MakeRanks();
    EXPECT_FALSE(ranks->IsReady());
    EXPECT_EQ(ranks->GetTierForRating(500), nullptr);
    ranks->SetTables({{0, XID()}, {50, XID()}, {150, XID()}, {350, XID()}}, {});
    EXPECT_TRUE(ranks->IsReady());
    const struct
    {
        uint32_t rating;
        uint16_t tier;
        float progress;
    } cases[] = {
        {0, 0, 0.0f},       // below every threshold: no tier, no progress
        {49, 0, 0.0f},
        {50, 1, 0.0f},      // on a threshold
        {100, 1, 0.5f},
        {149, 1, 0.99f},
        {150, 2, 0.0f},
        {250, 2, 0.5f},
        {350, 3, 0.0f},     // the top tier has no next one
        {0xFFFFFFFFu, 3, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(ranks->GetTierIdForRating(c.rating).GetIndex(), c.tier);
        EXPECT_EQ(ranks->GetTierForRating(c.rating), ranks->GetTier(Tier(c.tier)));
        EXPECT_FLOAT_EQ(ranks->GetTierProgress(c.rating), c.progress);
    }
    const struct
    {
        XID id;
        uint16_t next;
    } nexts[] = {
        {Tier(1), 2}, {Tier(2), 3}, {Tier(3), 0}, {Tier(0), 0}, {Tier(4), 0},
        {XID(g_XIDTypeNumbers.GAME_RANKING_BRACKET, 1), 0},
    };
    for (const auto& c : nexts)
    {
        EXPECT_EQ(ranks->GetNextTierId(c.id).GetIndex(), c.next) << c.id.GetIndex();
        EXPECT_EQ(ranks->GetNextTier(c.id), ranks->GetTier(Tier(c.next)));
    }
    EXPECT_EQ(ranks->GetNextTierId(Tier(1)).GetType(), g_XIDTypeNumbers.GAME_RANKING);
}

// A table out of threshold order still steps to the nearest threshold above, and a rating
// still reaches the highest threshold below it.
TEST(RankInfoManTest, TheNextTierIsTheNearestThresholdAboveInAnyTableOrder)
{
    HuxPtr<RankInfoMan> ranks = MakeRanks();
    ranks->SetTables({{0, XID()}, {0, XID()}, {900, XID()}, {300, XID()}}, {});
    EXPECT_EQ(ranks->GetNextTierId(Tier(1)).GetIndex(), 3u);
    EXPECT_EQ(ranks->GetNextTierId(Tier(3)).GetIndex(), 2u);
    EXPECT_EQ(ranks->GetNextTierId(Tier(2)).GetIndex(), 0u);
    // The tier of a rating is the highest threshold it reaches, so the progress towards the
    // next one stays below 1 and the top tier has none.
    const struct
    {
        uint32_t rating;
        uint16_t tier;
        float progress;
    } cases[] = {{950, 2, 0.0f}, {900, 2, 0.0f}, {400, 3, 1.0f / 6.0f}, {299, 1, 299.0f / 300.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(ranks->GetTierIdForRating(c.rating).GetIndex(), c.tier);
        EXPECT_FLOAT_EQ(ranks->GetTierProgress(c.rating), c.progress);
    }
    ranks->SetTables({{0, XID()}, {300, XID()}, {100, XID()}, {300, XID()}}, {});
    EXPECT_EQ(ranks->GetTierIdForRating(320).GetIndex(), 3u) << "the later of equal thresholds";
    EXPECT_EQ(ranks->GetTierIdForRating(150).GetIndex(), 2u);
    int rows = 7;
    EXPECT_EQ(ranks->FillTierList(rows), 0u);
    EXPECT_EQ(rows, 7);
}

TEST(RankedMatchResultTest, ConfirmingMakesTheCurrentPointsTheSeenOnes)
{
    RankedMatchResult::Discard();
    RankedMatchResult& record = RankedMatchResult::Obtain();
    EXPECT_EQ(record.GetPoints(), 0u);
    EXPECT_EQ(record.GetWorldRank(), 0u);
    record.SetPoints(420);
    EXPECT_EQ(record.GetPreviousPoints(), 0u);
    NetRank::ConfirmPoints();
    EXPECT_EQ(record.GetPreviousPoints(), 420u);
    RankedMatchResult::Discard();
    NetRank::ConfirmPoints();
    EXPECT_EQ(RankedMatchResult::Obtain().GetPreviousPoints(), 0u) << "a fresh record confirms its 0";
    RankedMatchResult::Discard();
}
} // namespace
