// The creature tracker as the program makes it (by class id, under a round's tree): moved
// marks by the frame, nearest-creature queries and their filters, empty answers past the
// table, the refused seventeenth creature, and its snapshot block.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "CreatureFixture.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Snapshot/Snapshot.h"

namespace
{
using namespace CreatureTesting;
using MatchHarness::Harness;
using MatchHarness::HarnessOptions;

// Checks the table of creatures that the speech manager and others ask for positions, teams and
// nearest neighbours. Add puts a test creature into the next slot, a harness frame lets the
// tracker compare positions with those it stored, and the queries then answer by slot number.
// Questions about the current creature go through the turn stats, which name its slot. The
// alliances set up here decide who counts as an enemy, and a slot without a creature gives an
// empty answer.
class SkurlTrackerTest : public ::testing::Test
{
protected:
    SkurlTrackerTest() : harness(Plain()) {}
    void SetUp() override
    {
        // Teams 0 and 1 allied (alliance 0), team 2 alone (alliance 1).
        BuildTeams({0, 0, 1});
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        tracker = harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
        ASSERT_TRUE(tracker);
    }
    void TearDown() override { ClearTeams(); }
    TestCreature* Add(int32_t team, XVector2f at)
    {
        // The id is the list's size before the push, so ids and tracker slots run side by side
        // from 0.
        creatures.push_back(HuxPtr<TestCreature>(new TestCreature(int32_t(creatures.size()), team, at)));
        tracker->Add(creatures.back().Get());
        return creatures.back().Get();
    }

    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<SkurlTracker> tracker;
    std::vector<HuxPtr<TestCreature>> creatures;
};

TEST(SkurlTrackerRoundTest, TheCreatureManagerMakesItAsItsFirstChild)
{
    HarnessOptions options = Plain();
    // Keeps the harness from making a creature manager of its own, so that the one attached below
    // is the one under test.
    options.skurls = false;
    Harness harness(options);
    // The game's own manager behind its class id, not the harness's fake.
    MatchHarness::ClassSwap game(SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass());
    HuxPtr<SkurlMan> skurls = harness.Attach<SkurlMan>(CLSID_SkurlMan);
    ASSERT_TRUE(skurls);
    ASSERT_NE(skurls->GetTracker(), nullptr);
    // The tracker is expected ahead of any other child, and the static Get must find this same
    // one.
    EXPECT_EQ(skurls->GetFirstChild(), skurls->GetTracker());
    EXPECT_EQ(SkurlTracker::Get(), skurls->GetTracker());
    EXPECT_EQ(skurls->GetTracker()->GetCount(), 0u);
}

TEST_F(SkurlTrackerTest, AMoveCountsFromASquaredLengthAboveOneTenth)
{
    // The stored position starts at (0, 0), so the first frame sees a squared move of 10 * 10 + 10
    // * 10 = 200.
    TestCreature* walker = Add(0, {10.0f, 10.0f});
    harness.Frame();
    EXPECT_TRUE(tracker->HasMoved(0)) << "from (0, 0) to where it stands";
    harness.Frame();
    EXPECT_FALSE(tracker->HasMoved(0)) << "standing still";
    struct Row
    {
        float step;
        bool moved;
    };
    // The limit lies on the squared length: 0.3 gives 0.09 and does not count, 0.4 gives 0.16 and
    // does. Squared, the step of -0.4 counts just like the one forward.
    for (const Row& row : {Row{0.3f, false}, Row{0.4f, true}, Row{0.0f, false}, Row{-0.4f, true}})
    {
        walker->at.x += row.step;
        harness.Frame();
        EXPECT_EQ(tracker->HasMoved(0), row.moved) << row.step;
    }
    walker->at = {900.0f, -50.0f};
    harness.Frame();
    EXPECT_TRUE(tracker->HasMoved(0));
    harness.Frame();
    EXPECT_FALSE(tracker->HasMoved(0)) << "at rest after the big move";
}

TEST_F(SkurlTrackerTest, NearestIsTheLowestSlotOnTiesAndOnlyLivingCreatures)
{
    // From the origin, creatures 1 and 2 are both 10 away, 4 is 40 away and 3 is 50 away. The
    // enemy answer is therefore 2 although the allied creature 1 is just as near, and the team
    // mate is 4.
    Add(0, {0.0f, 0.0f});
    Add(1, {10.0f, 0.0f});
    Add(2, {-10.0f, 0.0f});
    Add(2, {0.0f, 50.0f});
    Add(0, {0.0f, -40.0f});
    EXPECT_EQ(tracker->FindNearest({0.0f, 0.0f}), 0);
    EXPECT_EQ(tracker->FindNearest({0.0f, 1.0f}), 0);
    EXPECT_EQ(tracker->FindNearestEnemy(0), 2) << "team 1 is allied";
    EXPECT_EQ(tracker->FindNearestTeamMate(0), 4);
    EXPECT_EQ(tracker->FindNearestOfTeam(0, 1), 1);
    EXPECT_EQ(tracker->FindNearestOfTeam(0, 0), 4) << "never the asking creature";
    // Both lie exactly 5 away, and the lower slot wins.
    EXPECT_EQ(tracker->FindNearest({5.0f, 0.0f}), 0) << "slots 0 and 1 equally near";

    creatures[0]->SetHealth(0);
    creatures[0]->Kill();
    // Slots 1 and 2 tie at 10 once creature 0 is out, so the lower one answers again.
    EXPECT_EQ(tracker->FindNearest({0.0f, 0.0f}), 1) << "a dying creature is never answered";
    // Killed on land the creature stays as its gravestone: alive to the entity base, dead to
    // everyone who asks.
    EXPECT_TRUE(tracker->IsAlive(0));
    EXPECT_TRUE(creatures[0]->IsDead());
    EXPECT_EQ(tracker->FindNearestEnemy(0), 2) << "a dead creature still asks from where it lies";
    EXPECT_EQ(tracker->FindNearestTeamMate(1), -1) << "team 1 has no other creature";
    // Creature 4 is the last one living in its team and does not count itself, so nobody is left.
    EXPECT_EQ(tracker->FindNearestOfTeam(4, 0), -1);
    EXPECT_EQ(tracker->FindFirstLivingOfTeam(0), 4);
    EXPECT_EQ(tracker->CountLivingOfTeam(0), 1);
    // Team 3 is a valid index without creatures and counts 0, while team 4 lies past the teams and
    // gives -1. A caller can tell the two apart by the count, but not by the first living
    // creature, which is -1 for both.
    EXPECT_EQ(tracker->CountLivingOfTeam(3), 0);
    EXPECT_EQ(tracker->FindFirstLivingOfTeam(3), -1);
    EXPECT_EQ(tracker->FindFirstLivingOfTeam(4), -1);
    EXPECT_EQ(tracker->CountLivingOfTeam(4), -1);
}

TEST_F(SkurlTrackerTest, EveryQueryPastTheTableOrOnNoCreatureIsEmpty)
{
    TestCreature* only = Add(2, {3.0f, 4.0f});
    only->name = "Ann";
    EXPECT_EQ(tracker->GetTeam(0), 2);
    EXPECT_EQ(tracker->GetAlliance(0), 1);
    EXPECT_EQ(tracker->GetName(0), "Ann");
    EXPECT_EQ(tracker->GetHealth(0), 100);
    // Slots 1 and 15 are inside the table but empty, 16 is the first one past it, and the last
    // value is what a creature index of -1 becomes as an unsigned slot.
    for (uint32_t slot : {1u, 15u, 16u, uint32_t(-1)})
    {
        EXPECT_EQ(tracker->GetPosition(slot).x, 0.0f) << slot;
        EXPECT_EQ(tracker->GetVelocity(slot).y, 0.0f) << slot;
        EXPECT_EQ(tracker->GetCollisionExtents(slot).x, 0.0f) << slot;
        EXPECT_FALSE(tracker->HasMoved(slot)) << slot;
        EXPECT_FALSE(tracker->IsAlive(slot)) << slot;
        EXPECT_FALSE(tracker->IsInBuilding(slot)) << slot;
        EXPECT_FALSE(tracker->IsInVehicle(slot)) << slot;
        // Zero health, an empty name and -1 for team and alliance are the empty answers. Callers
        // use -1 as "none", since 0 is a real team.
        EXPECT_EQ(tracker->GetHealth(slot), 0) << slot;
        EXPECT_EQ(tracker->GetName(slot), "") << slot;
        EXPECT_EQ(tracker->GetTeam(slot), -1) << slot;
        EXPECT_EQ(tracker->GetAlliance(slot), -1) << slot;
        EXPECT_EQ(tracker->GetPoser(slot), nullptr) << slot;
        EXPECT_EQ(tracker->FindNearestEnemy(slot), -1) << slot;
        EXPECT_EQ(tracker->FindNearestTeamMate(slot), -1) << slot;
        EXPECT_EQ(tracker->FindNearestOfTeam(slot, 2), -1) << slot;
    }
    // No current creature, or one past the table: nothing is read.
    for (int32_t current : {-1, 16, 5})
    {
        turn->SetCurrentSkurl(current);
        EXPECT_EQ(tracker->GetCurrentTeam(), -1) << current;
        EXPECT_EQ(tracker->GetCurrentPosition().x, 0.0f) << current;
    }
    turn->SetCurrentSkurl(0);
    EXPECT_EQ(tracker->GetCurrentTeam(), 2);
    EXPECT_EQ(tracker->GetCurrentPosition().y, 4.0f);
}

TEST_F(SkurlTrackerTest, ASeventeenthCreatureIsRefused)
{
    // Fills all 16 slots, spread over the three teams.
    for (int32_t i = 0; i < 16; ++i)
        Add(i % 3, {float(i), 0.0f});
    HuxPtr<TestCreature> extra(new TestCreature(16, 0, {0.0f, 0.0f}));
    EXPECT_FALSE(tracker->Add(extra.Get()));
    // The refusal must leave the count as it was. One too high, and anything that runs up to the
    // count would read past the table.
    EXPECT_EQ(tracker->GetCount(), 16u);
    EXPECT_EQ(tracker->GetEntity(16), nullptr);
    // One frame over the full table after the refusal, with no check of its own beyond getting
    // through it.
    harness.Frame();
}

TEST_F(SkurlTrackerTest, TheBlockLiesAtItsOffsetsAndComesBack)
{
    Add(0, {1.5f, -2.0f});
    Add(2, {7.0f, 8.0f});
    // The frame stores the positions and sets the moved marks: from (0, 0) to (1.5, -2) is a
    // squared 6.25, well above the limit.
    harness.Frame();
    creatures[1]->at = {7.0f, 8.0f};
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    const uint32_t size = tracker->GetSnapshotSize(0);
    // The 148 bytes are a count of 4, then 16 positions of 8 bytes from offset 4, then 16 moved
    // marks from offset 132.
    ASSERT_EQ(size, plain->GetSnapshotSize(0) + 148);
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(tracker->SaveSnapshot(bytes.data()), size);
    EXPECT_EQ(ReadAt<uint32_t>(bytes, 0), 2u);
    // Compared as bits, because a snapshot has to bring back the exact value.
    EXPECT_EQ(std::bit_cast<uint32_t>(ReadAt<float>(bytes, 4)), std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(std::bit_cast<uint32_t>(ReadAt<float>(bytes, 8)), std::bit_cast<uint32_t>(-2.0f));
    EXPECT_EQ(std::bit_cast<uint32_t>(ReadAt<float>(bytes, 12)), std::bit_cast<uint32_t>(7.0f));
    EXPECT_EQ(std::bit_cast<uint32_t>(ReadAt<float>(bytes, 16)), std::bit_cast<uint32_t>(8.0f));
    EXPECT_EQ(bytes[132], 1);
    EXPECT_EQ(bytes[133], 1);
    // The third slot was never filled, so its mark is clear.
    EXPECT_EQ(bytes[134], 0);
    // Offset 147 is the last byte of the tracker's own block, ahead of the base entity's part.
    EXPECT_STREQ(tracker->GetSnapshotFieldName(147), "SkurlTracker");

    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(bytes.data(), 148));
    EXPECT_EQ(std::string(static_cast<const char*>(tracker->DescribeSnapshot())).substr(0, 10), text);

    // No creature was ever added to this tracker, so its count of 2 comes from the bytes alone.
    HuxPtr<SkurlTracker> other = harness.Attach<SkurlTracker>(CLSID_SkurlTracker);
    ASSERT_EQ(other->LoadSnapshot(bytes.data()), size);
    EXPECT_EQ(other->GetCount(), 2u);
    EXPECT_EQ(other->GetSnapshotChecksum(), tracker->GetSnapshotChecksum());
}
} // namespace
