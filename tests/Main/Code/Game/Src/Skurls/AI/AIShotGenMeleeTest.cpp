// The melee family on the whole-turn land with the data set's bat and prod: a place next to an
// enemy inside the swing's reach box is swung in its world and the blow lands on the enemy's
// copy; at each place the search's own entries come first, then the place facing left, then
// facing right; a place next to a friend, one out of reach or one with no enemy flagged is
// passed over.
#include <gtest/gtest.h>

#include <string>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
using AIShotGenWorldKit::World;

// The swing's presses reach the world's gadget only out of the hot seat.
void LeaveHotSeat()
{
    if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        stats->SetInHotSeat(false);
}

// The slot of the job's record that holds the creature's copy, -1 when none.
int32_t RecordedSlot(World& w, Skurl* creature)
{
    const AIShotSimData& record = w.Job().GetSimData();
    for (uint32_t i = 0; i < AIShotSimData::kEntitySlots; ++i)
        if (Skurl* body = dynamic_cast<Skurl*>(record.entities[i]);
            body != nullptr && body->GetSkurlIndex() == creature->GetSkurlIndex())
            return int32_t(i);
    return -1;
}
} // namespace

TEST(AIShotGenMelee, ASwingAtAnEnemyInsideTheReachBoxLandsOnItsCopyInTheWorld)
{
    struct Row
    {
        const char* equip;
        bool damages; // the prod only pushes
    };
    for (const Row& row : {Row{"BaseballBat", true}, Row{"Prod", false}})
    {
        SCOPED_TRACE(row.equip);
        World w;
        LeaveHotSeat();
        AIShotGenWorldKit::Lines lines;
        Skurl* enemy = w.Other(true);
        ASSERT_NE(enemy, nullptr);
        w.Place(w.Self()->GetWorldPosition()); // 0: nothing next to it
        // 1: left of the enemy by the box's offset (12): the box centres on it.
        const int32_t beside = w.PlaceBeside(enemy, -12.0f);
        const uint32_t equip = GetEquipIndex(row.equip);
        ASSERT_FALSE(w.Next(equip));
        ASSERT_EQ(w.shots->started.size(), 1u);
        const AIShot& shot = w.shots->started[0].shot;
        EXPECT_EQ(shot.launchNode, beside);
        EXPECT_EQ(shot.targetEntity, enemy);
        EXPECT_EQ(shot.facing, 1) << "the enemy is to the right";
        EXPECT_EQ(shot.followUp, 1);
        EXPECT_NE(shot.id, 0u);
        EXPECT_GT(w.shots->started[0].elapsed, 0.0f) << "swung in its world";
        EXPECT_FALSE(lines.Mentions("hanged")) << lines.all.back();
        const int32_t slot = RecordedSlot(w, enemy);
        ASSERT_GE(slot, 0) << "the blow is recorded on the enemy";
        const AIShotSimData& record = w.Job().GetSimData();
        if (row.damages)
        {
            EXPECT_GT(record.damage[slot], 0.0f);
        }
        EXPECT_GT(record.push[slot].x, 0.0f) << "pushed away from the swing, to the right";
        EXPECT_EQ(RecordedSlot(w, w.Self()), -1) << "not the swinger";
    }
}

TEST(AIShotGenMelee, AtEachPlaceTheSearchsEntriesComeFirstThenFacingLeftThenFacingRight)
{
    World w;
    LeaveHotSeat();
    Skurl* enemy = w.Other(true);
    ASSERT_NE(enemy, nullptr);
    w.shots->AddTarget(enemy, enemy->GetWorldPosition());
    const int32_t beside = w.PlaceBeside(enemy, -12.0f);
    const XVector2f place{w.NodeAt(beside).x, w.NodeAt(beside).y};
    // One entry of the search at the place: a swing from a step further left, worth 5.
    AIMoveNode& node = w.NodeAt(beside);
    node.options[0].Reset();
    node.options[0].target = 0;
    node.options[0].equip = GetEquipIndex("BaseballBat");
    node.options[0].value = 5.0f;
    node.options[0].facing = 1;
    node.options[0].count = 1;
    node.options[0].from[0] = place.x - 2.0f;
    node.options[0].from[1] = place.y;
    node.optionCount = 1;
    const uint32_t bat = GetEquipIndex("BaseballBat");
    struct Step
    {
        const char* what;
        int32_t entryCursor;
        int32_t facingStage;
        float movementValue;
        float launchX;
    };
    const Step steps[] = {
        {"the entry, either facing", 0, -1, 5.0f, place.x - 2.0f},
        {"the place facing left", 0, 0, -1.0f, place.x},
        {"the place facing right", 0, 1, -1.0f, place.x},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_FALSE(w.Next(bat));
        EXPECT_EQ(w.shots->GetCursor(3), step.entryCursor);
        EXPECT_EQ(w.shots->GetCursor(0), step.facingStage);
        EXPECT_EQ(w.shots->GetCursor(2), beside);
        const AIShot& shot = w.shots->started.back().shot;
        EXPECT_EQ(shot.movementValue, step.movementValue);
        EXPECT_EQ(shot.launchPosition.x, step.launchX);
        EXPECT_EQ(shot.facing, 1);
        EXPECT_EQ(shot.targetEntity, enemy);
    }
    EXPECT_TRUE(w.Next(bat)) << "past the last place";
    EXPECT_EQ(w.shots->started.size(), 3u);
}

TEST(AIShotGenMelee, APlaceWithNoEnemyInReachIsPassedOver)
{
    struct Row
    {
        const char* what;
        bool enemy;
        float dx;
        bool flagged;
    };
    const Row rows[] = {
        {"a friend next to it", false, -12.0f, true},
        {"the enemy past the box", true, -60.0f, true},
        {"the enemy to the left, past the box", true, 42.0f, true},
        {"nothing flagged", true, -12.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        World w;
        LeaveHotSeat();
        Skurl* creature = w.Other(row.enemy);
        ASSERT_NE(creature, nullptr);
        const int32_t node = w.PlaceBeside(creature, row.dx);
        if (!row.flagged)
            w.NodeAt(node).hazardBits = 0;
        EXPECT_TRUE(w.Next(GetEquipIndex("BaseballBat")));
        EXPECT_TRUE(w.shots->started.empty());
    }
}
