// The crate manager's pools and collection: the crates it makes by class id at its start, which
// collector a crate in play goes to, and a crate's state through a snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Physics/PhysicsTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Snapshot/Snapshot.h"

namespace
{
// Teams 0 and 2 in alliance 0, team 1 in alliance 1; two creatures each.
struct CrateRound
{
    // The position in the list is the team and the value its alliance, so teams 0 and 2 are
    // allies. The creature counts are set within one edit and validated before the team logic
    // reads the match.
    explicit CrateRound(uint32_t matchType = 1)
    {
        CreatureTesting::BuildTeams({0, 1, 0}, matchType);
        MatchSpec::BeginEdit();
        for (uint32_t t = 0; t < 3; ++t)
            MatchSpec::SetTeamSkurlCount(t, 2);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        round.harness.teamLogic.Initialise();
        // The crates register with the physics, so the manager comes after its start.
        crates = round.harness.MakeCrates();
    }
    ~CrateRound() { CreatureTesting::ClearTeams(); }
    // A creature made by class id for the team, with the creature index given.
    HuxPtr<Skurl> Collector(int32_t id, int32_t team)
    {
        // The index runs across the match, two to a team, so team 2 begins at 4.
        XVector2f at{0.0f, 0.0f};
        HuxPtr<Skurl> skurl = round.harness.Attach<Skurl>(CLSID_Skurl);
        skurl->SetUp(id, team, 0, &at);
        skurl->Pause();
        return skurl;
    }
    // The first free crate of the type put into play at a world position of its own.
    BaseCrate* Spawn(int32_t alliance, uint32_t type = BaseCrate::kCrate_Weapon)
    {
        // Gives null when no crate of the type is free. The drop's x is worked out before the
        // crate counts as active: the first lands at 100, the next at 130 if the first is still in
        // play.
        BaseCrate* crate = crates->FindFreeCrate(type);
        if (crate != nullptr)
            crate->Spawn({100.0f + 30.0f * float(crates->CountActiveCrates()), 200.0f}, CrateContentList(), -1, false, true, false, false, -1.0f, false, alliance, 0);
        return crate;
    }

    PhysicsTestKit::PhysicsRound round;
    CrateMan* crates = nullptr;
};

TEST(CrateManTest, ThePoolsHoldDormantCratesOfEachBuiltKindSizedByTheMatchType)
{
    for (const uint32_t matchType : {0u, 1u})
    {
        CrateRound r(matchType);
        // Match type 0 has two crates of a kind, and type 1 fills the pool to its maximum.
        const uint32_t size = matchType == 0 ? 2u : CrateMan::kMaxPoolSize;
        ASSERT_EQ(r.crates->GetPoolSize(), size) << "match type " << matchType;
        for (uint32_t type = 0; type < BaseCrate::kCrateTypeCount; ++type)
        {
            // Types outside this range have no pooled crates, so each of their slots must give
            // null. The check below therefore works in both directions.
            const bool plain = type >= BaseCrate::kCrate_Weapon && type <= BaseCrate::kCrate_Vehicle;
            for (uint32_t slot = 0; slot < size; ++slot)
            {
                BaseCrate* crate = r.crates->GetPooledCrate(type, slot);
                ASSERT_EQ(crate != nullptr, plain) << "type " << type << " slot " << slot;
                if (crate == nullptr)
                    continue;
                EXPECT_EQ(crate->GetCrateType(), type);
                EXPECT_EQ(crate->GetCollisionGroup(), kGroup_Crate);
                // Mask ids run in step with the types: type 1 has the first crate mask, type 2 the
                // one after it.
                EXPECT_EQ(crate->GetPhysicsBlock().maskId, BaseCrate::kFirstCrateMask + type - 1);
                EXPECT_FALSE(crate->IsActive());
                EXPECT_FALSE(crate->IsCollidable()) << "dormant until a drop";
                EXPECT_GE(crate->GetPhysicsIndex(0), 0) << "registered with the physics as the crates' child";
            }
            // Slots count from 0, so the size itself is the first slot out of range: slot 2 in a
            // pool of two.
            EXPECT_EQ(r.crates->GetPooledCrate(type, size), nullptr) << "past the pool";
        }
        EXPECT_EQ(r.crates->CountActiveCrates(), 0u);
        ASSERT_NE(r.Spawn(-1), nullptr);
        EXPECT_EQ(r.crates->CountActiveCrates(), 1u);
    }
}

TEST(CrateManTest, ACrateInPlayGoesToACollectorItsAllianceAllowsAndLeavesPlay)
{
    // The answer and the effect are kept apart because they differ when the caller merely asks:
    // the call says yes, yet the crate stays in play and the collector is told nothing.
    struct Case
    {
        const char* what;
        int32_t crateAlliance;
        int32_t collectorTeam;
        bool collect;
        bool taken;     // the answer
        bool collected; // the crate left play, the collector told its kind
    };
    const Case cases[] = {
        {"any alliance", -1, 1, true, true, true},
        {"its own alliance", 0, 0, true, true, true},
        {"another team of its alliance", 0, 2, true, true, true},
        {"another alliance", 0, 1, true, false, false},
        {"only asked", -1, 0, false, true, false},
    };
    for (const Case& c : cases)
    {
        CrateRound r;
        // Twice the team number is that team's first creature: 0, 2 and 4 for teams 0, 1 and 2.
        HuxPtr<Skurl> collector = r.Collector(c.collectorTeam * 2, c.collectorTeam);
        BaseCrate* crate = r.Spawn(c.crateAlliance);
        ASSERT_NE(crate, nullptr);
        ASSERT_TRUE(crate->IsCollidable());
        EXPECT_EQ(r.crates->CollectCrate(collector.Get(), crate, c.collect), c.taken) << c.what;
        EXPECT_EQ(crate->IsActive(), !c.collected) << c.what;
        EXPECT_EQ(crate->IsCollidable(), !c.collected) << c.what;
        EXPECT_EQ(r.crates->CountActiveCrates(), c.collected ? 0u : 1u) << c.what;
        // Checked in both directions: a refused or merely asking collector must not have the
        // weapon kind recorded.
        EXPECT_EQ(collector->GetSkurlBlock().events.crateKind == int32_t(BaseCrate::kCrate_Weapon), c.collected)
            << c.what;
    }
}

TEST(CrateManTest, OnlyTheManagersOwnCratesInPlayAreCollected)
{
    CrateRound r;
    HuxPtr<Skurl> collector = r.Collector(0, 0);
    // A body of the crate group that is not one of the pools' crates.
    HuxPtr<PhysicsTestKit::TestCrate> stranger = r.round.Crate(kGroup_Crate);
    // Being in the crate group isn't enough, since the manager gives out crates from its own
    // pools.
    EXPECT_FALSE(r.crates->CollectCrate(collector.Get(), stranger.Get(), true));
    // A pooled crate out of play, and one already collected.
    EXPECT_FALSE(r.crates->CollectCrate(collector.Get(), r.crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 0), true));
    BaseCrate* crate = r.Spawn(-1);
    ASSERT_TRUE(r.crates->CollectCrate(collector.Get(), crate, true));
    EXPECT_FALSE(r.crates->CollectCrate(collector.Get(), crate, true)) << "a crate is collected once";
    // The crate dropped for this call stays in play after the refusal, which is the one counted
    // below.
    EXPECT_FALSE(r.crates->CollectCrate(nullptr, r.Spawn(-1), true)) << "nobody to collect it";
    EXPECT_EQ(r.crates->CountActiveCrates(), 1u);
    // The refusals after the successful collection left the collector's record as it was.
    EXPECT_EQ(collector->GetSkurlBlock().events.crateKind, int32_t(BaseCrate::kCrate_Weapon));
}

TEST(CrateManTest, ACrateSavesItsStateBeforeItsBodyAndALoadPutsItBackIntoPlay)
{
    CrateRound r;
    BaseCrate* crate = r.Spawn(1);
    ASSERT_NE(crate, nullptr);
    std::vector<uint8_t> bytes(crate->GetSnapshotSize(0));
    // The snapshot holds more than the crate's own block, as the state of its body follows.
    ASSERT_GT(bytes.size(), sizeof(BaseCrate::CrateBlock));
    ASSERT_EQ(crate->SaveSnapshot(bytes.data()), bytes.size());
    // The buffer starts as zeros, so finding the fill value proves that the save wrote these bytes
    // itself. Fixed padding keeps the checksum below repeatable.
    for (const uint32_t pad : {7u, 38u, 39u, 69u, 70u, 71u})
        EXPECT_EQ(bytes[pad], 0xCD) << "padding " << pad;
    char head[16];
    // The checksum covers the leading saved block and not the body's bytes after it. A space,
    // eight hex digits and a space make the ten characters compared, and with the ending null they
    // fit the buffer.
    std::snprintf(head, sizeof(head), " %08x ", Snapshot::Checksum(bytes.data(), sizeof(BaseCrate::SavedBlock)));
    EXPECT_EQ(std::string(static_cast<const char*>(crate->DescribeSnapshot())).substr(0, 10), head);
    HuxPtr<Skurl> collector = r.Collector(2, 1);
    // Takes the crate out of play so that the load has something to undo. Creature 2 belongs to
    // team 1, whose alliance the crate allows.
    ASSERT_TRUE(r.crates->CollectCrate(collector.Get(), crate, true));
    ASSERT_FALSE(crate->IsActive());
    ASSERT_EQ(crate->LoadSnapshot(bytes.data()), bytes.size());
    EXPECT_TRUE(crate->IsActive());
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Idle);
    EXPECT_EQ(crate->GetAllianceIndex(), 1);
    // The crate alone was loaded, not the manager, so the manager's count has to follow the
    // crate's restored state.
    EXPECT_EQ(r.crates->CountActiveCrates(), 1u);
}
} // namespace
