// The payload manager's pools: what CreatePool builds and refuses, how handles resolve (also the
// ones a snapshot or a peer hands over), acquisition with recycling and the deployment limit,
// the lists the control-flag query keeps, readiness through chained kinds, and the 584-byte block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Physics/PhysicsTestKit.h"
#include "PayloadTestKit.h"
#include "../Physics/FixtureLand.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Render/FlameMan.h"
#include "Skurls/Render/BaseMesh.h"

using PayloadTestKit::PayloadRound;
using PayloadTestKit::TestPayload;

namespace
{
constexpr uint32_t kClusterBomb = 4;

class PayloadManCreatePoolTest : public ::testing::Test
{
protected:
    PayloadRound r;
    PayloadMan& man() { return r.payloads(); }
};

TEST_F(PayloadManCreatePoolTest, PoolsAreBuiltOnlyForRealKindsOfAPayloadClass)
{
    struct Row
    {
        uint32_t kind;
        uint32_t number;
        const CLSID* classId;
        uint32_t made;
    };
    // The rows are an ordered script against one manager. The last row needs the row that asks for
    // three payloads of kind 3 before it; moved ahead, it would build a pool of five and the sizes
    // below would no longer match.
    const Row rows[] = {
        {kPayload_None, 4, &PayloadTestKit::CLSID_TestPayload, 0},
        {kPayload_Max, 4, &PayloadTestKit::CLSID_TestPayload, 0},
        {200, 4, &PayloadTestKit::CLSID_TestPayload, 0},
        {2, 0, &PayloadTestKit::CLSID_TestPayload, 0},
        {3, 3, &PayloadTestKit::CLSID_TestPayload, 3},
        {5, 300, &PayloadTestKit::CLSID_TestPayload, PayloadMan::kMaxPoolSize},
        // A class of the right tree but not a payload makes nothing.
        {6, 2, &CLSID_BaseMesh, 0},
        // Built already: the second is refused and the first stays.
        {3, 5, &PayloadTestKit::CLSID_TestPayload, 0},
    };
    // A refused row answers 0, while a request above the limit is cut down instead of refused: 300
    // for kind 5 makes kMaxPoolSize payloads.
    for (const Row& row : rows)
        EXPECT_EQ(man().CreatePool(row.kind, row.number, true, *row.classId), row.made)
            << "kind " << row.kind << " number " << row.number;
    EXPECT_EQ(man().GetPoolSize(3), 3u);
    EXPECT_EQ(man().GetPoolSize(5), PayloadMan::kMaxPoolSize);
    for (uint32_t slot = 0; slot < 3; ++slot)
    {
        TestPayload* payload = r.Pooled(3, slot);
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->GetKind(), 3u);
        // A handle is the kind shifted up by eight bits with the slot in the low byte: kind 3,
        // slot 2 is 768 + 2 = 770. The burst test gets the slot back with a mask of 0xFF.
        EXPECT_EQ(payload->GetHandle(), 3u << 8 | slot);
        EXPECT_EQ(payload->GetExplosionDesc().payloadKind, 3u) << "the kind is in place before initialisation";
        EXPECT_FALSE(payload->GetLifeState() & DestructibleEntity::kLife_Alive) << "pooled payloads are free";
        EXPECT_NE(payload->GetFlags() & kTaskFlag_Paused, 0) << "and paused";
    }
    // 5 << 8 | 255 is 1535, the largest handle of kind 5. A slot 256 would not fit: 0x500 | 0x100
    // is 0x500 again, the handle of slot 0.
    EXPECT_EQ(r.Pooled(5, 255)->GetHandle(), 5u << 8 | 255u) << "the last slot still fits the handle's byte";
}

TEST_F(PayloadManCreatePoolTest, AKindWithoutAPoolCannotBeSpawned)
{
    man().CreatePool(1, 2, true, PayloadTestKit::CLSID_TestPayload);
    // The refused kinds are zero, a real kind that was given no pool, the end marker and a number
    // beyond it. Kind 1, which has a pool, is asked afterwards to show that the refusals come from
    // the kind and not from the manager.
    for (const uint32_t kind : {kPayload_None, kPayload_Skunk, kPayload_Max, 300u})
    {
        EXPECT_FALSE(man().CanSpawn(kind)) << kind;
        EXPECT_EQ(man().CreatePayload(PayloadRound::Describe(kind)), nullptr) << kind;
        EXPECT_EQ(man().GetPrototype(kind), nullptr) << kind;
        EXPECT_EQ(man().GetAvailableCount(kind), 0u) << kind;
    }
    EXPECT_TRUE(man().CanSpawn(1));
    EXPECT_EQ(man().GetPrototype(1), r.Pooled(1, 0));
}

TEST_F(PayloadManCreatePoolTest, HandlesResolveOnlyToTheirOwnSlotOfAPooledRealKind)
{
    man().CreatePool(1, 2, true, PayloadTestKit::CLSID_TestPayload);
    man().CreatePool(kPayload_Electromagnet, 1, false, PayloadTestKit::CLSID_TestPayload);
    struct Row
    {
        uint32_t handle;
        bool resolves;
    };
    // Read each handle as kind and slot: 1 << 8 | 2 is 258, slot 2 of a pool that ends at slot 1,
    // and 0x00FFFF00 is kind 65535, slot 0. The kind has to be checked before it can serve as an
    // index, and the slot against the size of that one pool.
    const Row rows[] = {
        {0, false},
        {1u << 8 | 0, true},
        {1u << 8 | 1, true},
        {1u << 8 | 2, false},           // past the pool
        {1u << 8 | 255, false},
        {kPayload_Max << 8 | 0, false}, // the end marker's "pool"
        {88u << 8 | 1, false},
        {0x00FFFF00u, false},           // a kind far past the table, from a corrupt snapshot
        {0xFFFFFFFFu, false},
        {2u << 8 | 0, false},           // a real kind without a pool
        {kPayload_Electromagnet << 8, true},
    };
    for (const Row& row : rows)
    {
        BasePayload* payload = man().ResolveHandle(row.handle);
        EXPECT_EQ(payload != nullptr, row.resolves) << std::hex << row.handle;
        if (payload != nullptr)
        {
            EXPECT_EQ(payload->GetHandle(), row.handle);
        }
        // Resolving and being live are separate: the handles that do resolve belong to payloads
        // still parked in their pools, so they get the same refusal and the same team answer, 4,
        // as handles that resolve to nothing.
        XVector2f at;
        EXPECT_FALSE(man().GetPayloadWorldPosition(row.handle, &at)) << "nothing is live yet";
        EXPECT_EQ(man().GetPayloadVisionTeam(row.handle), 4);
    }
    // A payload carrying another handle answers to none.
    r.Pooled(1, 1)->SetHandle(1u << 8 | 0);
    // Slot 1 now carries 256 while 257 is asked for. Finding the slot is not enough: the payload's
    // own handle has to equal the one asked.
    EXPECT_EQ(man().ResolveHandle(1u << 8 | 1), nullptr);
}

TEST_F(PayloadManCreatePoolTest, ARecyclableKindReusesTheEarliestLaunchAndAnotherFails)
{
    man().CreatePool(1, 8, true, PayloadTestKit::CLSID_TestPayload);
    man().CreatePool(kPayload_SentryGun, 8, false, PayloadTestKit::CLSID_TestPayload);
    // The smallest time sits at index 3, neither first nor last, so a search that simply took an
    // end slot would be caught. Creations fill a new pool in slot order, which is why index 3 here
    // is slot 3 below.
    const float launches[8] = {5.0f, 3.0f, 9.0f, 1.5f, 7.0f, 2.0f, 8.0f, 4.0f};
    for (const float time : launches)
        for (const uint32_t kind : {1u, uint32_t(kPayload_SentryGun)})
        {
            PayloadSpawnDesc description = PayloadRound::Describe(kind);
            description.LaunchTime = time;
            ASSERT_NE(man().CreatePayload(description), nullptr) << kind << " at " << time;
        }
    PayloadSpawnDesc ninth = PayloadRound::Describe(1);
    ninth.LaunchTime = 10.0f;
    EXPECT_EQ(man().CreatePayload(ninth), r.Pooled(1, 3)) << "the launch at 1.5 is the oldest";
    EXPECT_EQ(r.Pooled(1, 3)->GetLaunchTime(), 10.0f);
    ninth.PayloadKind = kPayload_SentryGun;
    EXPECT_EQ(man().CreatePayload(ninth), nullptr) << "sentry guns are not recycled";
    EXPECT_FALSE(man().CanSpawn(kPayload_SentryGun));
    // A full pool still counts as available when it can be recycled: eight live payloads in each
    // pool give 0 for the sentry guns and 8 for kind 1.
    EXPECT_EQ(man().GetAvailableCount(kPayload_SentryGun), 0u);
    EXPECT_EQ(man().GetAvailableCount(1), 8u);
}

// A pool may be as large as the manager allows: a burst of one launch time twice its size hands
// out each slot once more, the slots past the 64th too, and never one slot again and again.
TEST_F(PayloadManCreatePoolTest, ABurstOverALargePoolRecyclesEverySlotOnce)
{
    constexpr uint32_t kSize = 100;
    ASSERT_EQ(man().CreatePool(1, kSize, true, PayloadTestKit::CLSID_TestPayload), kSize);
    std::vector<uint32_t> uses(kSize, 0);
    // The first 100 launches fill the free slots and the next 100 must recycle. A recycled payload
    // gets launch time 6.0 again, so the time cannot tell it from those not yet retaken, and the
    // manager has to remember which slots it has handed out. No frame passes in the loop, so that
    // memory must last for the whole burst.
    for (uint32_t shot = 0; shot < 2 * kSize; ++shot)
    {
        PayloadSpawnDesc description = PayloadRound::Describe(1);
        description.LaunchTime = 6.0f;
        BasePayload* payload = man().CreatePayload(description);
        ASSERT_NE(payload, nullptr) << shot;
        ++uses[payload->GetHandle() & 0xFFu];
    }
    for (uint32_t slot = 0; slot < kSize; ++slot)
        EXPECT_EQ(uses[slot], 2u) << "slot " << slot;
}

TEST_F(PayloadManCreatePoolTest, ANegativeLimitClassAllowsOneDeploymentUnlessALaterShot)
{
    PayloadTestKit::Tune().limitClass = -1;
    man().CreatePool(28, 3, true, PayloadTestKit::CLSID_TestPayload);
    EXPECT_EQ(PayloadMan::GetDeploymentLimit(-1), 1u);
    EXPECT_EQ(PayloadMan::GetDeploymentLimit(0), 6u);
    struct Row
    {
        int32_t deployment;
        uint32_t shot;
        bool made;
    };
    // With a limit of one, deployment 1 takes it. Deployment 2 is refused as a first shot but made
    // with shot index 1, which skips the limit. Deployment 1 is then refused too, although one of
    // the three slots is still free; that is also why the available count below is 0.
    const Row rows[] = {{1, 0, true}, {2, 0, false}, {2, 1, true}, {1, 0, false}};
    for (const Row& row : rows)
    {
        PayloadSpawnDesc description = PayloadRound::Describe(28);
        description.DeploymentId = row.deployment;
        description.ShotIndex = row.shot;
        EXPECT_EQ(man().CreatePayload(description) != nullptr, row.made)
            << "deployment " << row.deployment << " shot " << row.shot;
    }
    EXPECT_EQ(man().CountDeployments(28), 2u);
    EXPECT_EQ(man().GetAvailableCount(28), 0u) << "the limit is reached";
}

TEST_F(PayloadManCreatePoolTest, AFullCollisionGroupRefusesTheCreationAndLeavesThePool)
{
    man().CreatePool(1, 2, true, PayloadTestKit::CLSID_TestPayload);
    std::vector<HuxPtr<PhysicsTestKit::TestCrate>> held;
    Huxmo::GetInstance()->RegisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
    // The room is asked for on each pass, so the test needs no number for the group's capacity,
    // and the bound of 200 ends the loop should the group never report that it is full.
    while (r.round.harness.physics->CanAdd(kGroup_Missile))
    {
        HuxPtr<PhysicsTestKit::TestCrate> crate =
            MatchHarness::Harness::Make<PhysicsTestKit::TestCrate>(PhysicsTestKit::CLSID_TestCrate);
        ASSERT_TRUE(crate);
        crate->Initialise();
        crate->SetCollision(kGroup_Missile, 3);
        crate->AddToCollisionGroup();
        held.push_back(crate);
        ASSERT_LE(held.size(), 200u);
    }
    EXPECT_EQ(man().CreatePayload(PayloadRound::Describe(1)), nullptr);
    // A refused creation leaves no trace in the bookkeeping: nothing is listed, the last handle is
    // still 0 and slot 0 is still free for the next attempt.
    EXPECT_EQ(man().GetListedPayloadCount(), 0u);
    EXPECT_EQ(man().GetLastPayload(), 0u);
    EXPECT_FALSE(r.Pooled(1, 0)->GetLifeState() & DestructibleEntity::kLife_Alive);
    Huxmo::GetInstance()->UnregisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
}

TEST_F(PayloadManCreatePoolTest, TheControlQueryAsksALiveWeaponPayloadOnceAndDropsItWhenGone)
{
    man().CreatePool(1, 2, true, PayloadTestKit::CLSID_TestPayload);
    ASSERT_TRUE(IsWeaponEquip(PayloadTestKit::Tune().equip));
    BasePayload* made = man().CreatePayload(PayloadRound::Describe(1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(man().GetListedPayloadCount(), 1u);
    EXPECT_EQ(man().GetManagerBlock().weaponList[0], made->GetHandle());
    // The flags start at 1, so the 0 expected in the first of them has to come from the query.
    PayloadInputQuery query{0.0f, {1, 1, 1, 1}};
    man().GetControlFlags(&query);
    EXPECT_EQ(static_cast<TestPayload*>(made)->asked, 1) << "listed twice, asked once";
    EXPECT_EQ(query.flags[0], 0);
    made->Kill();
    // This query must not ask the dead payload, so its count stays at 1, and once it returns both
    // lists and both last handles have let go of the payload.
    man().GetControlFlags(&query);
    EXPECT_EQ(static_cast<TestPayload*>(made)->asked, 1);
    EXPECT_EQ(man().GetListedPayloadCount(), 0u);
    EXPECT_EQ(man().GetManagerBlock().weaponList[0], 0u);
    EXPECT_EQ(man().GetLastPayload(), 0u);
    EXPECT_EQ(man().GetLastWeaponPayload(), 0u);
}

TEST_F(PayloadManCreatePoolTest, AKindThatChainsBackToItselfIsAnsweredWithoutEndlessRecursion)
{
    // The kind names itself as its chained kind, so a readiness check that follows the chain comes
    // back to its own question and would never end unless the walk is bounded.
    r.Define("ChainedPayloadID = \"kPayload_ClusterBomb\"; ChainedPayloads = 2;");
    man().CreatePool(kClusterBomb, 1, true, PayloadTestKit::CLSID_TestPayload);
    ASSERT_EQ(r.Pooled(kClusterBomb, 0)->GetChainedKind(0), kClusterBomb);
    EXPECT_TRUE(man().IsPayloadKindReady(kClusterBomb));
    ASSERT_NE(man().CreatePayload(PayloadRound::Describe(kClusterBomb)), nullptr);
    EXPECT_FALSE(man().IsPayloadKindReady(kClusterBomb)) << "a live payload keeps its kind busy";
    // Kind 1 has no pool in this test and is ready all the same, so this answer does not depend on
    // a pool.
    EXPECT_TRUE(man().IsPayloadKindReady(1)) << "the bazooka is always ready";
}

TEST_F(PayloadManCreatePoolTest, FlamesAreRegisteredWithTheFlameManagerMadeUnderThePayloads)
{
    FlameMan* flames = FlameMan::GetInstance();
    ASSERT_NE(flames, nullptr) << "made by class id as the manager starts";
    // Set before the pool is built, because the payloads are registered during that step: three
    // flames are counted with nothing launched.
    PayloadTestKit::Tune().flame = true;
    man().CreatePool(20, 3, false, PayloadTestKit::CLSID_TestPayload);
    ASSERT_EQ(flames->GetFlameCount(), 3u);
    EXPECT_EQ(flames->GetFlame(2), r.Pooled(20, 2));
}

TEST_F(PayloadManCreatePoolTest, EquipmentFiguresComeFromThePrototypeOfItsPayloadKind)
{
    const uint32_t bazooka = PayloadTestKit::Tune().equip;
    const uint32_t mine = GetEquipIndex("Mine");
    r.Define("ShockRangeMax = 30; PushRangeMax = 45; ShockDamageMax = 50;");
    PayloadTestKit::Tune().triggerRadius = 70.0f;
    // Without a pool there is no prototype to read, and the two figures say so differently: 0 for
    // the explosion radius, kNoTriggerRadius for the trigger radius.
    EXPECT_EQ(man().GetEquipExplosionRadius(bazooka), 0.0f) << "no pool yet";
    EXPECT_EQ(man().GetEquipTriggerRadius(mine), PayloadMan::kNoTriggerRadius);
    man().CreatePool(GetEquipPayloadKind(bazooka), 1, true, PayloadTestKit::CLSID_TestPayload);
    man().CreatePool(GetEquipPayloadKind(mine), 1, true, PayloadTestKit::CLSID_TestPayload);
    EXPECT_EQ(man().GetEquipExplosionRadius(bazooka), 45.0f) << "the larger reach";
    EXPECT_EQ(man().GetEquipMaxDamage(bazooka), 50.0f);
    EXPECT_EQ(man().GetEquipTriggerRadius(mine), 70.0f);
    // Both pools are built under the same tuned trigger radius of 70, so the bazooka's answer
    // comes from its sort of equipment and not from a missing value.
    EXPECT_EQ(man().GetEquipTriggerRadius(bazooka), PayloadMan::kNoTriggerRadius) << "only sentry guns and mines";
    EXPECT_EQ(man().GetMaxTriggerRadius(), 70.0f);
    // The gadget manager's blast figures for an equipment with a payload are the payload's.
    GadgetMan& gadgets = *r.round.gadgets;
    EXPECT_EQ(gadgets.GetBlastReach(int32_t(bazooka)), 45.0f);
    EXPECT_EQ(gadgets.GetBlastDamage(int32_t(bazooka)), 50.0f);
}

TEST_F(PayloadManCreatePoolTest, TheRoundAndTurnHooksReachEveryPooledOrEveryLivePayload)
{
    man().CreatePool(1, 2, true, PayloadTestKit::CLSID_TestPayload);
    man().CreatePool(2, 1, true, PayloadTestKit::CLSID_TestPayload);
    // One payload is launched and two stay parked, which separates the hooks that visit whole
    // pools from those that visit live payloads.
    ASSERT_NE(man().CreatePayload(PayloadRound::Describe(2)), nullptr);
    TestPayload* pooled[3] = {r.Pooled(1, 0), r.Pooled(1, 1), r.Pooled(2, 0)};
    GadgetMan& gadgets = *r.round.gadgets;
    gadgets.OnPayloadsRoundStart();
    gadgets.OnKnockoutCycle();
    gadgets.OnPayloadsRoundEvent(1);
    gadgets.OnTurnEnding();
    RoundServices round;
    round.Tell(RoundServices::kNotice_PayloadsEndUse, 0);
    TurnServices turn;
    // The answer tells whether a payload acts at the turn's end: false at first, true once the
    // kit's payload is told to act. The live payload is asked both times, which gives the 2
    // expected below.
    EXPECT_FALSE(turn.RunTurnEndActions());
    PayloadTestKit::Tune().actsAtTurnEnd = true;
    EXPECT_TRUE(turn.RunTurnEndActions());
    for (const TestPayload* payload : pooled)
    {
        const bool live = payload == pooled[2];
        EXPECT_EQ(payload->triggered, 1) << "every pooled payload hears of the play start";
        EXPECT_EQ(payload->turnsPassed, 1) << "and of the turn passing on";
        EXPECT_EQ(payload->roundEnds, live ? 1 : 0) << "the round's close reaches the live one alone";
        EXPECT_EQ(payload->turnEndAsked, live ? 2 : 0) << "and so does the turn end";
    }
}

TEST_F(PayloadManCreatePoolTest, APlacementInsideTheLandTriesStraightUpAndDownBeforeTheOffset)
{
    // A block of land x 2000..2100, y 500..700, away from the round's own land.
    FixtureLand::Fill(2000, 500, 2100, 700);
    man().CreatePool(1, 1, true, PayloadTestKit::CLSID_TestPayload);
    const CollisionMask* mask = r.Pooled(1, 0)->GetCollisionMask();
    ASSERT_NE(mask, nullptr);
    const float h = float(mask->GetHeight());
    ASSERT_GT(h, 2.0f);
    struct Row
    {
        float y;
        float offsetY;
        bool fits;
        float minY;
        float maxY;
    };
    // Rows grow downward here and a positive offset moves up: 600 - 250 = 350, above the block's
    // top at 500. For y 501 the offset point would be 401, which lies outside the allowed range
    // for a mask less than 99 rows high, so the fit has to come from the short move up. The
    // failing row must leave the position at 600.
    const Row rows[] = {
        {400.0f, 0.0f, true, 400.0f, 400.0f},            // in the air: stays
        {500.0f + 1.0f, 100.0f, true, 500.0f - h, 501.0f}, // just inside the top: straight up first
        {600.0f, 0.0f, false, 600.0f, 600.0f},           // deep inside, no offset
        {600.0f, 250.0f, true, 350.0f - h, 350.0f + h},  // deep inside: the offset point
    };
    for (const Row& row : rows)
    {
        PayloadSpawnDesc description = PayloadRound::Describe(1, {2050.0f, row.y});
        description.PlacementOffset = {0.0f, row.offsetY};
        EXPECT_EQ(man().CheckPlacement(&description), row.fits) << "y " << row.y << " offset " << row.offsetY;
        EXPECT_EQ(description.Position.x, 2050.0f);
        EXPECT_GE(description.Position.y, row.minY) << "y " << row.y << " offset " << row.offsetY;
        EXPECT_LE(description.Position.y, row.maxY) << "y " << row.y << " offset " << row.offsetY;
    }
    FixtureLand::Clear(2000, 500, 2100, 700);
}

// The question refreshes the asking payload's overlap list for where it stands; a pooled payload
// that stands somewhere new (a trial asks while the match holds it parked) keeps its list and
// the keys it was made for: the question leaves the match's snapshot as it was.
TEST_F(PayloadManCreatePoolTest, APlacementQuestionLeavesThePooledPayloadAsItWas)
{
    FixtureLand::Fill(2000, 500, 2100, 700);
    man().CreatePool(1, 1, true, PayloadTestKit::CLSID_TestPayload);
    TestPayload* payload = r.Pooled(1, 0);
    ASSERT_NE(payload, nullptr);
    // The position is written straight into the block, so it need not agree with the one the
    // overlap list was made for. A question that refreshed that list and kept the result would
    // show in the cached values compared below.
    payload->PhysicsBlock().position[0] = 2050.0f;
    payload->PhysicsBlock().position[1] = 300.0f;
    const PhysicsEntity::Block before = payload->GetPhysicsBlock();
    // 400 fits as it stands and 600 has to go through the offset to 350, so both ways through the
    // question are covered.
    for (const float y : {400.0f, 600.0f})
    {
        PayloadSpawnDesc description = PayloadRound::Describe(1, {2050.0f, y});
        description.PlacementOffset = {0.0f, 250.0f};
        EXPECT_TRUE(man().CheckPlacement(&description)) << "y " << y;
    }
    const PhysicsEntity::Block& after = payload->GetPhysicsBlock();
    EXPECT_EQ(after.overlapCount, before.overlapCount);
    EXPECT_EQ(after.cachedGroups, before.cachedGroups);
    EXPECT_EQ(after.cachedMaskId, before.cachedMaskId);
    EXPECT_EQ(after.cachedPosition[0], before.cachedPosition[0]);
    EXPECT_EQ(after.cachedPosition[1], before.cachedPosition[1]);
    EXPECT_EQ(std::memcmp(after.overlap, before.overlap, sizeof before.overlap), 0);
    FixtureLand::Clear(2000, 500, 2100, 700);
}

TEST(PayloadKindsTest, NamesAndLookUps)
{
    struct Row
    {
        uint32_t kind;
        const char* name;
    };
    const Row names[] = {{0, "kPayload_None"},  {1, "kPayload_Bazooka"},  {87, "kPayload_StaticFlameThrower"},
                         {88, "kPayload_Max"},  {89, "[unknown payload]"}, {0xFFFFFFFFu, "[unknown payload]"}};
    for (const Row& row : names)
        EXPECT_STREQ(GetPayloadKindName(row.kind), row.name) << row.kind;
    // The look-up ignores case but wants the whole name: bazooka without its prefix gives 88. A
    // failed look-up and the name kPayload_Max answer alike, so 88 cannot be read as a match.
    const Row finds[] = {{1, "kpayload_bazooka"}, {88, "kPayload_Max"}, {88, "bazooka"}, {88, ""}, {0, "KPAYLOAD_NONE"}};
    for (const Row& row : finds)
        EXPECT_EQ(FindPayloadKind(row.name), row.kind) << row.name;
    EXPECT_EQ(FindPayloadKind(nullptr), kPayload_Max);
    EXPECT_FALSE(IsRealPayloadKind(0));
    EXPECT_FALSE(IsRealPayloadKind(88));
    EXPECT_TRUE(IsRealPayloadKind(87));
}

TEST(PayloadManBlockTest, TheBlockOf584BytesRoundTripsWithItsFieldsAtTheirOffsets)
{
    // These outlive the inner scope: the first round is gone before the second is built, so the
    // snapshot has to stand without the payloads it was taken from.
    std::vector<uint8_t> saved;
    PayloadMan::Block block{};
    uint32_t checksum = 0;
    {
        PayloadRound r;
        PayloadMan& man = r.payloads();
        man.CreatePool(1, 3, true, PayloadTestKit::CLSID_TestPayload);
        BasePayload* a = man.CreatePayload(PayloadRound::Describe(1));
        BasePayload* b = man.CreatePayload(PayloadRound::Describe(1));
        ASSERT_TRUE(a != nullptr && b != nullptr);
        saved.resize(man.GetSnapshotSize(0));
        ASSERT_GE(saved.size(), 584u);
        ASSERT_EQ(man.SaveSnapshot(saved.data()), saved.size());
        auto word = [&](size_t offset) {
            uint32_t value = 0;
            std::memcpy(&value, saved.data() + offset, 4);
            return value;
        };
        // The two payloads take slots 0 and 1, handles 256 and 257. The second is the last
        // payload, and the live list holds both in launch order with a 0 after them.
        EXPECT_EQ(word(0), 1u << 8 | 1) << "last payload";
        EXPECT_EQ(word(4), 1u << 8 | 1) << "last weapon payload";
        EXPECT_EQ(word(8), 1u << 8 | 0) << "live list";
        EXPECT_EQ(word(12), 1u << 8 | 1);
        EXPECT_EQ(word(16), 0u);
        // The live list begins at 8 and the weapon list at 264, 256 bytes apart or room for 64
        // handles; the random table follows after another 256, at 520.
        EXPECT_EQ(word(264), 1u << 8 | 0) << "weapon list";
        float random = 0.0f;
        std::memcpy(&random, saved.data() + 520, 4);
        EXPECT_EQ(random, man.GetRandom(0)) << "random table";
        // From 520 to the end at 584 there are 64 bytes, room for 16 floats, and the index wraps
        // round there: 17 reads entry 1.
        EXPECT_EQ(man.GetRandom(17), man.GetRandom(1));
        block = man.GetManagerBlock();
        checksum = man.GetSnapshotChecksum();
    }
    // Into a manager built afresh: the same bytes.
    PayloadRound fresh;
    // This test builds no pool in the new manager, yet the snapshot has the same size and loads
    // whole, so the block does not depend on the pools being there.
    ASSERT_EQ(fresh.payloads().GetSnapshotSize(0), saved.size());
    EXPECT_EQ(fresh.payloads().LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&fresh.payloads().GetManagerBlock(), &block, 584), 0);
    EXPECT_EQ(fresh.payloads().GetSnapshotChecksum(), checksum);
}
} // namespace
