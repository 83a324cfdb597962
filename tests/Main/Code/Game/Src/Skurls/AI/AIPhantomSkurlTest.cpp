// The phantom creature: the crates it notes during a trial, its place outside the consistency
// checks, and how it passes crates as the active creature.
#include <gtest/gtest.h>

#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "Skurls/AI/AIPhantomSkurl.h"

namespace
{
struct PhantomWorld : SkurlTestKit::CreatureWorld
{
    // Team 0 and team 1 in alliances of their own.
    PhantomWorld()
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetNumAlliances(2);
        for (uint32_t team = 0; team < 2; ++team)
        {
            MatchSpec::SetAllianceTeamCount(team, 1);
            MatchSpec::SetAllianceTeam(team, 0, team);
        }
        MatchSpec::Validate();
        MatchSpec::EndEdit();
    }
    HuxPtr<AIPhantomSkurl> Phantom(int32_t id, XVector2f at)
    {
        HuxPtr<AIPhantomSkurl> phantom = world.round.harness.Attach<AIPhantomSkurl>(CLSID_AIPhantomSkurl);
        if (phantom)
            phantom->SetUp(id, (id / 4) % 2, id % 4, &at);
        return phantom;
    }
};

TEST(AIPhantomSkurl, CollectedCratesAddUpUntilTheNextMoveOrARestore)
{
    PhantomWorld w;
    HuxPtr<AIPhantomSkurl> phantom = w.Phantom(0, {FixtureLand::kFloorX, 100.0f});
    ASSERT_TRUE(phantom);
    phantom->SetSimulationIndex(0);
    EXPECT_TRUE(phantom->IsSimulationCopy());
    EXPECT_EQ(phantom->IsDesyncChecked(), 0);

    std::vector<uint8_t> saved(phantom->GetSnapshotSize(0));
    phantom->SaveSnapshot(saved.data());
    phantom->OnCrateCollected(3);
    phantom->OnCrateCollected(1);
    EXPECT_EQ(phantom->GetCollectedCrateBits(), 3u) << "health, then weapon";
    EXPECT_TRUE(phantom->PlaceInSimulation(phantom->GetWorldPosition(), {0.0f, 0.0f}, 1, -1, 0));
    EXPECT_EQ(phantom->GetCollectedCrateBits(), 0u) << "the next move starts from nothing";

    phantom->OnCrateCollected(5);
    EXPECT_EQ(phantom->GetCollectedCrateBits(), 16384u);
    phantom->PreSnapshotLoad();
    phantom->LoadSnapshot(saved.data());
    phantom->PostSnapshotLoad();
    EXPECT_EQ(phantom->GetCollectedCrateBits(), 0u) << "restored";
}

TEST(AIPhantomSkurl, CrateKindsGiveTheirHazardBits)
{
    const uint32_t bits[] = {0, 2, 4, 1, 2048, 16384, 0};
    for (int32_t kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(AIPhantomSkurl::CrateKindToBits(kind), bits[kind]) << kind;
    EXPECT_EQ(AIPhantomSkurl::CrateKindToBits(-1), 0u);
}

// Against a group-8 body: as the active creature the phantom passes one of no alliance or its
// own; otherwise it answers as a creature (which stops at them).
TEST(AIPhantomSkurl, AsTheActiveCreatureItPassesCratesOfNoAllianceOrItsOwn)
{
    PhantomWorld w;
    const float y = 100.0f;
    HuxPtr<AIPhantomSkurl> phantom = w.Phantom(0, {FixtureLand::kFloorX, y});
    HuxPtr<Skurl> ally = w.Creature(1, {FixtureLand::kFloorX + 40.0f, y});
    HuxPtr<Skurl> enemy = w.Creature(4, {FixtureLand::kFloorX + 80.0f, y});
    // A team the match does not have: no alliance.
    HuxPtr<Skurl> none = w.world.round.harness.Attach<Skurl>(CLSID_Skurl);
    XVector2f at{FixtureLand::kFloorX + 160.0f, 100.0f};
    if (none)
        none->SetUp(9, 3, 0, &at);
    ASSERT_TRUE(phantom && ally && enemy && none);
    ASSERT_EQ(none->GetAllianceIndex(), -1);
    ASSERT_EQ(phantom->GetAllianceIndex(), 0);
    ASSERT_EQ(ally->GetAllianceIndex(), 0);
    ASSERT_EQ(enemy->GetAllianceIndex(), 1);
    struct Case
    {
        Skurl* other;
        int32_t group;
        bool active;
        bool ignores;
    };
    const Case cases[] = {
        {none.Get(), kGroup_Crate, true, true},    {ally.Get(), kGroup_Crate, true, true},
        {enemy.Get(), kGroup_Crate, true, false},  {none.Get(), kGroup_Crate, false, false},
        {ally.Get(), kGroup_Crate, false, false},  {ally.Get(), kGroup_Mine, true, false},
    };
    for (const Case& c : cases)
    {
        w.Physics()->ChangeGroup(c.other, c.group);
        ASSERT_EQ(c.other->GetCollisionGroup(), c.group);
        phantom->SetActive(c.active);
        EXPECT_EQ(phantom->IgnoresCollisionWith(c.other), c.ignores)
            << "alliance " << c.other->GetAllianceIndex() << " group " << c.group << " active " << c.active;
    }
    // A real creature does not pass its own crates.
    w.Physics()->ChangeGroup(ally.Get(), kGroup_Crate);
    enemy->SetActive(true);
    HuxPtr<Skurl> mate = w.Creature(5, {FixtureLand::kFloorX + 120.0f, y});
    w.Physics()->ChangeGroup(mate.Get(), kGroup_Crate);
    EXPECT_FALSE(enemy->IgnoresCollisionWith(mate.Get()));
}
} // namespace
