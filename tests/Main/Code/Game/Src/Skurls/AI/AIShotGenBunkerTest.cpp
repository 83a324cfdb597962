// The strikes tested as they start: a bunker buster walks the target list, bursts under a
// target it can bore to, records nothing under more land than it bores (or when it bores
// nothing at all) and holds off over its own side; a Donkey takes every creature in the
// column it falls down as hit.
#include <gtest/gtest.h>

#include <cmath>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Match/MatchSpec.h"

using AIShotGenWorldKit::kFloorBottomY;
using AIShotGenWorldKit::kFloorTopY;

// A fresh world per row gets one launch node and two targets. Next takes one target per call and
// returns false while it has one to try, so two calls yield false and the third yields true.
TEST(AIShotGenBunker, TheLandAboveTheTargetAgainstTheBoreDecidesWhatIsRecorded)
{
    struct Row
    {
        const char* what;
        const char* definition; // empty: the data set's (it bores 120)
        float y;                // the target's height under the slope (x 1350, land 45 thick)
        float land;             // the record's land amount
        bool filed;             // the candidate took its id
    };
    // The bore is compared with the land over the target: 45 of land is under the data set's 120,
    // so 45 is recorded and the candidate filed, while 45 against a bore of 10 leaves the amount
    // at 0 and the id at 0.
    const Row rows[] = {
        {"under the slope, within the bore", "", kFloorBottomY - 5.0f, 45.0f, true},
        {"in the open, nothing above", "", kFloorTopY + 40.0f, 0.0f, true},
        {"under more land than the bore", "BoreDist = 10;", kFloorBottomY - 5.0f, 0.0f, false},
        {"a bore of 0 bores nothing", "BoreDist = 0;", kFloorBottomY - 5.0f, 0.0f, false},
        {"a negative bore bores nothing", "Gadget = { BoreDist = -4; }", kFloorBottomY - 5.0f, 0.0f, false},
    };
    const uint32_t equip = GetEquipIndex("BunkerBuster");
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        // Stays null for a row that keeps the data set's definition. Being declared after the
        // world, it is destroyed before it at the end of each pass, so no row's definition object
        // outlives its row.
        std::unique_ptr<AIShotGenWorldKit::RowDefinition> own;
        if (row.definition[0] != '\0')
            own = std::make_unique<AIShotGenWorldKit::RowDefinition>(equip, row.definition);
        w.Place(w.Self()->GetWorldPosition());
        // Both targets are bare points with no entity, 1 apart in x so that the checks can tell
        // which one a call took.
        w.shots->AddTarget(nullptr, {1350.0f, row.y});
        w.shots->AddTarget(nullptr, {1351.0f, row.y});
        ASSERT_FALSE(w.Next(equip));
        EXPECT_NEAR(w.Job().GetSimData().bunkerLand, row.land, 1.0f);
        EXPECT_EQ(w.Shot().id != 0, row.filed);
        // Target and rest position are checked for refused rows as well: a refusal still leaves
        // them set on the shot.
        EXPECT_EQ(w.Shot().targetPosition.x, 1350.0f);
        EXPECT_EQ(w.Shot().restPosition.y, row.y) << "it rests at the target";
        if (!row.filed)
        {
            EXPECT_TRUE(w.shots->blasts.empty()) << "nothing explodes";
        }
        // A target that records nothing does not end the walk; the next call moves on to the
        // second one.
        ASSERT_FALSE(w.Next(equip)) << "the second target";
        EXPECT_EQ(w.Shot().targetPosition.x, 1351.0f);
        EXPECT_TRUE(w.Next(equip)) << "past the last target";
    }
}

// The first target lies 3 across and 40 below the shooter, the second far from both creatures, so
// only the first is held back.
TEST(AIShotGenBunker, OverTheShootersOwnSideNothingIsSetUp)
{
    AIShotGenWorldKit::World w;
    const XVector2f self = w.Self()->GetWorldPosition();
    w.Place(self);
    // Below the shooter's feet, and far from anyone.
    w.shots->AddTarget(nullptr, {self.x + 3.0f, self.y - 40.0f});
    w.shots->AddTarget(nullptr, {600.0f, -300.0f});
    const uint32_t equip = GetEquipIndex("MegaBunkerBuster");
    // A held-back target still uses up a call: Next returns false, with launch node -1 and id 0
    // marking the empty result.
    ASSERT_FALSE(w.Next(equip)) << "started";
    EXPECT_EQ(w.Shot().launchNode, -1) << "nothing to score";
    EXPECT_EQ(w.Shot().id, 0u);
    EXPECT_EQ(w.Job().GetSimData().bunkerLand, 0.0f);
    ASSERT_FALSE(w.Next(equip));
    EXPECT_EQ(w.Shot().launchNode, 0) << "the far target is tried";
    EXPECT_NE(w.Shot().id, 0u);
}

// The same target as the first row of the bore table, where 45 of land is recorded. Here the
// amount stays 0, yet the candidate takes an id, unlike one under more land than the bore.
TEST(AIShotGenBunker, OnIndestructibleLandTheBusterUnderLandRecordsNothing)
{
    AIShotGenWorldKit::World w;
    w.Place(w.Self()->GetWorldPosition());
    w.shots->AddTarget(nullptr, {1350.0f, kFloorBottomY - 5.0f});
    MatchSpec::SetLandIndestructible(true);
    const bool done = w.Next(GetEquipIndex("BunkerBuster"));
    // The flag is static and outlives this test, so it is cleared before the first assertion,
    // which would return early on failure and leave it set for later tests.
    MatchSpec::SetLandIndestructible(false);
    ASSERT_FALSE(done);
    EXPECT_NE(w.Shot().id, 0u) << "tried and logged";
    EXPECT_EQ(w.Job().GetSimData().bunkerLand, 0.0f);
    EXPECT_TRUE(w.shots->blasts.empty());
}

TEST(AIShotGenBunker, ADonkeyRecordsEveryCreatureInTheColumnOfItsTarget)
{
    AIShotGenWorldKit::World w;
    Skurl* self = w.Self();
    Skurl* enemy = w.Other(true);
    ASSERT_NE(self, nullptr);
    ASSERT_NE(enemy, nullptr);
    const XVector2f start = self->GetWorldPosition();
    w.Place(start);
    const XVector2f at = enemy->GetWorldPosition();
    w.shots->AddTarget(enemy, {at.x, at.y - 50.0f});
    // No entity is named here, yet the shooter is expected among the hits below: they come from
    // who stands in the column, not from the target's entity.
    w.shots->AddTarget(nullptr, {start.x, start.y - 30.0f});
    const uint32_t donkey = GetEquipIndex("Donkey");

    ASSERT_FALSE(w.Next(donkey));
    const AIShotSimData& first = w.Job().GetSimData();
    EXPECT_NE(w.Shot().id, 0u);
    EXPECT_EQ(w.Shot().targetEntity, enemy);
    EXPECT_EQ(w.Shot().launchPosition.x, start.x) << "from where the creature stands";
    ASSERT_NE(first.entities[0], nullptr);
    EXPECT_EQ(first.entities[0]->GetSkurlIndex(), enemy->GetSkurlIndex());
    EXPECT_EQ(first.damage[0], 70.0f) << "the data set's blast at its most";
    EXPECT_EQ(first.entities[1], nullptr) << "no one else stands in that column";
    // The shooter is outside the enemy's column, so its distance keeps the marker for none.
    EXPECT_EQ(first.closestToShooter, AIShotSimData::kNoDistance);

    ASSERT_FALSE(w.Next(donkey));
    const AIShotSimData& second = w.Job().GetSimData();
    ASSERT_NE(second.entities[0], nullptr);
    EXPECT_EQ(second.entities[0]->GetSkurlIndex(), self->GetSkurlIndex());
    // The target shares the shooter's x, so the squared distance is 0 + 30 * 30 = 900.
    EXPECT_EQ(second.closestToShooter, 900.0f) << "30 above the target, squared";
    EXPECT_TRUE(w.Next(donkey)) << "past the last target";
}
