// The mission target from the data set's row in the real turn round: where it is put (down to
// a free spot, to the world's bottom over a column solid to it, or high for a parachute), its
// fall, landing and rest, what may push it, the one hit that destroys it and takes it out of
// the event registry once, the same for a restored target already destroyed, and its block.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../Physics/FixtureLand.h"
#include "DelayedShockTargetKit.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "WorldSystem/ES_EntityManager.h"

using namespace DelayedShockTargetKit;

namespace
{
using Target = TargetPayload;

// The round, with the named collision masks the shipped game options give (the target's too).
std::unique_ptr<MissileRound> Round()
{
    auto r = MakeRound();
    ObjectsTestKit::CarryShippedMasks(r->round);
    return r;
}

Target* Spawn(MissileRound& r, XVector2f at, uint8_t onGround, uint8_t parachute, int32_t scriptId = 7)
{
    PayloadSpawnDesc spawn = MissileRound::Describe(kPayload_Target, at, {0.0f, 0.0f});
    spawn.PlaceOnGround = onGround;
    spawn.ParachuteIn = parachute;
    spawn.ScriptObjectId = scriptId;
    return r.Launch<Target>(spawn);
}

// The spawner's registration, as missions look the target up.
struct Registered
{
    explicit Registered(Target* target) : id(Id(target))
    {
        ES_EntityManager::SetActive(true);
        ES_EntityManager::Register(id, target);
    }
    ~Registered() { ES_EntityManager::Clear(); }
    static XID Id(Target* target)
    {
        XID id;
        id.SetFull(target->GetEventId());
        return id;
    }
    XID id;
};

TEST(TargetPayloadTest, PlacedOnTheGroundItGoesDownToTheFirstFreeSpotOrToTheWorldsBottom)
{
    auto r = Round();
    // Inside the lower floor (its top 80, 20 deep): the first free spot is just below it.
    Target* inFloor = Spawn(*r, {1700.0f, 85.0f}, 1, 0);
    ASSERT_NE(inFloor, nullptr);
    const float freeY = inFloor->GetPosition().y;
    EXPECT_GT(freeY, 85.0f);
    EXPECT_FALSE(inFloor->IsPositionBlocked({1700.0f, freeY}));
    EXPECT_TRUE(inFloor->IsPositionBlocked({1700.0f, freeY - 1.0f})) << "the first free spot";
    EXPECT_EQ(inFloor->GetTargetBlock().state, Target::kState_Resting);
    EXPECT_EQ(std::string(inFloor->GetRequestedClip()), "Idle");

    // A column solid to the world's bottom ends the search there.
    const float bottom = -LandscapeMan::GetWorldBounds().bottom;
    FixtureLand::Fill(1000, 150, 1040, int32_t(bottom) + 40);
    Target* inColumn = Spawn(*r, {1020.0f, 160.0f}, 1, 0, 8);
    ASSERT_NE(inColumn, nullptr);
    EXPECT_EQ(inColumn->GetPosition().y, bottom);
    EXPECT_EQ(inColumn->GetPosition().x, 1020.0f);
}

TEST(TargetPayloadTest, ParachutedItStartsHighFallsWithoutBounceLandsAndRestsTheFrameAfter)
{
    auto r = Round();
    Target* target = Spawn(*r, {1700.0f, 10.0f}, 0, 1);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetPosition().x, 1700.0f);
    EXPECT_EQ(target->GetPosition().y, Target::kParachuteHeight);
    EXPECT_EQ(target->GetTargetBlock().state, Target::kState_Falling);
    EXPECT_EQ(std::string(target->GetRequestedClip()), "Fall");
    EXPECT_EQ(target->GetPhysicsBlock().bounce, 0.0f);
    // The fixture's land lies far above that height: the fall onto it is taken from just above the floor.
    target->SetPosition({1700.0f, 40.0f});
    target->StorePreviousState();
    int landed = 0;
    for (int f = 0; f < 200 && landed == 0; ++f)
    {
        r->Frames(1);
        if (target->GetTargetBlock().state == Target::kState_Landed)
            landed = f;
    }
    ASSERT_GT(landed, 0);
    EXPECT_EQ(std::string(target->GetRequestedClip()), "Land");
    r->Frames(1);
    EXPECT_EQ(target->GetTargetBlock().state, Target::kState_Resting);
    EXPECT_EQ(std::string(target->GetRequestedClip()), "Idle");
    EXPECT_FALSE(target->IsActivityBusy()) << "a target never holds the turn";
}

TEST(TargetPayloadTest, OnlyFlamesPushIt)
{
    struct Case
    {
        int32_t group;
        bool pushes;
    };
    const Case cases[] = {{kGroup_Skurl, false}, {kGroup_SkurlMoving, false}, {kGroup_Missile, false},
                          {kGroup_OilDrum, false}, {kGroup_Flames, true}, {kGroup_BarrelFlames, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        auto r = Round();
        Target* target = Spawn(*r, {1700.0f, 40.0f}, 0, 0);
        ASSERT_NE(target, nullptr);
        target->SetVelocity({0.0f, 0.0f});
        auto hitter = r->Body(c.group, {1690.0f, 40.0f});
        hitter->SetPinned(false);
        hitter->SetVelocity({4.0f, 0.0f});
        const uint32_t queued = hitter->GetPhysicsBlock().queuedCount;
        const bool answer = target->OnHitBy(hitter.Get(), 4, false);
        // A push is the body's response: the hitter queues the collision it trades velocity in.
        EXPECT_EQ(answer, c.pushes);
        EXPECT_EQ(hitter->GetPhysicsBlock().queuedCount, queued + (c.pushes ? 1u : 0u));
        EXPECT_EQ(target->GetVelocity().x, 0.0f) << "nothing moves it at once";
    }
}

TEST(TargetPayloadTest, OnePointOfDamageDestroysItTheNextUpdateAndItLeavesTheRegistryOnce)
{
    auto r = Round();
    MissileTestKit::Ears ears;
    Target* target = Spawn(*r, {1700.0f, 40.0f}, 0, 0, 0x12345);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetEventId(), (13023u << 16) | 0x2345u);
    Registered registered(target);
    ASSERT_EQ(ES_EntityManager::Find(registered.id), target);
    r->Frames(3);
    EXPECT_EQ(ES_EntityManager::Find(registered.id), target) << "standing, it stays";
    target->ApplyDamage(1, 0, -1);
    r->Frames(1);
    EXPECT_EQ(target->GetHealth(), 0);
    EXPECT_EQ(ES_EntityManager::Find(registered.id), target) << "destroyed on the update after";
    r->Frames(1);
    EXPECT_EQ(ES_EntityManager::Find(registered.id), nullptr);
    EXPECT_EQ(target->GetEventId(), 0u);
    EXPECT_EQ(target->GetTargetBlock().state, Target::kState_Destroyed);
    // A later owner of the id is not dropped by this target again.
    int other = 0;
    ES_EntityManager::Register(registered.id, &other);
    const int before = r->explosions();
    r->FramesUntilGone(target, 60);
    EXPECT_FALSE(IsAlive(target));
    EXPECT_EQ(r->explosions(), before + 1) << "it bursts";
    EXPECT_EQ(ES_EntityManager::Find(registered.id), &other);
    EXPECT_EQ(ears.Named("Skurls/Weapons/Explosion").size(), 1u);
}

TEST(TargetPayloadTest, ARestoredTargetAlreadyDestroyedLeavesTheRegistry)
{
    auto r = Round();
    Target* target = Spawn(*r, {1700.0f, 40.0f}, 0, 0, 9);
    ASSERT_NE(target, nullptr);
    Registered registered(target);
    target->PostSnapshotLoad();
    EXPECT_EQ(ES_EntityManager::Find(registered.id), target) << "alive, it stays";
    target->Kill();
    target->PostSnapshotLoad();
    EXPECT_EQ(ES_EntityManager::Find(registered.id), nullptr);
    EXPECT_EQ(target->GetEventId(), 0u);
}

// The sinking rate takes the fraction of (x + y) / 256 in [0, 1): just below a whole number a
// sum below zero once rounded it up to 1, past the rate's top of 0.85.
TEST(TargetPayloadTest, ItsSinkingRateDependsOnTheSpawnPointAndStaysBelowItsTop)
{
    const std::pair<XVector2f, float> cases[] = {{{1700.0f, -1700.0f}, 0.8f},
                                                 {{1700.0f, -1572.0f}, 0.8f + 0.5f / 20.0f},
                                                 {{-1e-7f, 0.0f}, 0.8f},
                                                 {{-64.0f, 0.0f}, 0.8f + 0.75f / 20.0f}};
    for (const auto& [at, drag] : cases)
    {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        auto r = Round();
        Target* target = Spawn(*r, at, 0, 0);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetPhysicsBlock().waterDrag, drag);
        EXPECT_LT(target->GetPhysicsBlock().waterDrag, 0.85f);
    }
}

TEST(TargetPayloadTest, ItsBlockIsFourBytesAndRoundTrips)
{
    auto r = Round();
    Target* target = Spawn(*r, {1700.0f, 10.0f}, 0, 1);
    ASSERT_NE(target, nullptr);
    const std::vector<uint8_t> saved = PayloadTestKit::Save(*target);
    EXPECT_EQ(PayloadTestKit::At<int32_t>(saved, 0), Target::kState_Falling);
    EXPECT_STREQ(target->GetSnapshotFieldName(3), "TargetPayload");
    char lead[16];
    std::snprintf(lead, sizeof(lead), " %08x ", Snapshot::Checksum(saved.data(), 4));
    EXPECT_EQ(std::string(target->DescribeSnapshot()).rfind(lead, 0), 0u);
    target->TargetBlock().state = Target::kState_Destroyed;
    EXPECT_EQ(target->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(target->GetTargetBlock().state, Target::kState_Falling);
}
} // namespace
