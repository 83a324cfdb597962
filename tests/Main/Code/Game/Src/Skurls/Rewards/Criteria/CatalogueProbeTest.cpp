// Probes of the catalogue at the edges its authors least expect: amounts whose sum passes the
// largest count (a loss that wraps to nothing, a heal that wraps below the start), and a
// criterion that answers the immediate question differently once its definition is read,
// removed from the service that filed it before the read.
#include <gtest/gtest.h>

#include "CatalogueTestKit.h"
#include "Skurls/Rewards/CriteriaSet.h"

using namespace CatalogueTestKit;

namespace
{
// Two of the largest hits and a small one: 2^32 in all, one past the largest count.
#define WRAPPING(event, before, after)                                                                       \
    event ": " before "2147483647" after "|" event ": " before "2147483647" after "|" event ": " before      \
          "2" after "|"
#define WON "5: i1 i0 i1 i0 b0 f10 b0|"
} // namespace

using CatalogueProbeTest = CatalogueTest;

TEST_F(CatalogueProbeTest, AmountsThatPassTheLargestCountHoldThere)
{
    RunTable({
        {"a human creature's losses never wrap back to none", "DontLoseHealth = { }",
         "2: i1|" WRAPPING("9", "i0 i0 i1 i", " i1 i5 i0") WON, "open unconfirmed clean b0/b1 0/0"},
        {"a human team's damage to a tank never wraps back to none", "DontDamageVehicles = { }",
         "2: i1|" WRAPPING("22", "i1 i0 i", " i0") WON, "open unconfirmed clean b0/b1 0/0"},
        {"a creature healed past the largest health is above its start", "EndMissionWithMoreHealth = { }",
         "2: i1|" WRAPPING("10", "i0 i", "") WON, "done confirmed dirty b1/b1 0/0"},
        {"... and keeps the health it needs",
         "FinishWithSkurlHealth = { RequiredHealth = 150; SkurlID = 0; }",
         "2: i1|" WRAPPING("10", "i0 i", "") WON, "done confirmed dirty b1/b1 0/0"},
    });
}

// The crate criterion with a time limit is filed before its definition is read, so it sits
// among the queued criteria; once read it answers immediate. Removing it must still take it
// off the list it sits in, or the next update hands an event to the deleted criterion.
TEST_F(CatalogueProbeTest, ACriterionThatTurnsImmediateAtLoadLeavesItsListWhenRemoved)
{
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kGamer);
    HuxPtr<HuxScript::Datum> timed = CriteriaTestKit::Definition("CrateCollected = { Time = 0; Count = 1; }");
    HuxPtr<HuxScript::Datum> plain = CriteriaTestKit::Definition("DontLoseHealth = { }");
    const int32_t index = criteria->AddCriterion(gamer, "Milestones", "M", 1, timed.Get(), -1);
    ASSERT_EQ(criteria->AddCriterion(gamer, "Milestones", "M", 2, plain.Get(), -1), 1);
    ASSERT_EQ(index, 0);
    CriteriaSet* set = criteria->FindSet(gamer);
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->Find(0)->IsImmediate());
    criteria->PrepareGamer(gamer);
    EXPECT_EQ(set->GetQueuedCount(), 2u);

    criteria->RemoveCriterion(gamer, uint32_t(index));
    EXPECT_EQ(set->GetQueuedCount(), 1u);
    const Cells start("i1");
    criteria->PostEvent(gamer, 2, start.List());
    const Cells won("i1 i0 i1 i0 b0 f10 b0");
    criteria->PostEvent(gamer, 5, won.List());
    // A single set is first handled by the service's second update.
    criteria->Update(0.0f);
    criteria->Update(0.0f);
    EXPECT_TRUE(criteria->IsComplete(gamer, 1, true)) << "the criterion left behind still hears the match";
}
