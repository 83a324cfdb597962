// A shot test's record of what its explosions hit: one slot per body with its damage and push,
// 64 bodies at most (the 65th lost, logged only for creatures, vehicles and guns), a push alone
// kept as a hit of no damage, repeated hits summed in one slot, and the reset a test starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Explosion/BlastKit.h"
#include "../Physics/LandWorld.h"
#include "AITestKit.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Explosion/ExplosionDesc.h"

using namespace PhysicsTestKit;

namespace
{
// A record of world 0 as a test starts it.
AIShotSimData FreshRecord()
{
    // The world is set by hand because Reset leaves it as it is.
    AIShotSimData data;
    data.world = 0;
    data.Reset();
    return data;
}

ExplosionDesc Blast(float damage)
{
    ExplosionDesc blast;
    blast.SetSimulationIndex(0);
    // The damage has to reach the record unchanged wherever a body stands, because the tests
    // compare exact sums from boxes 100 apart.
    BlastKit::FlatShock(blast, damage);
    return blast;
}

// The number of slots holding a body.
uint32_t Held(const AIShotSimData& data)
{
    // Walks all the slots instead of stopping at the first empty one, so a body stored after a gap
    // is counted too.
    uint32_t n = 0;
    for (DestructibleEntity* entity : data.entities)
        n += entity != nullptr ? 1u : 0u;
    return n;
}
} // namespace

TEST(AIShotSimData, AResetRecordHoldsNothingAndTheLaunchDefaults)
{
    AIShotSimData data;
    // The fields are given other values first, so the checks show what Reset changes and that the
    // world stays at 3.
    data.world = 3;
    data.testState = 4;
    data.landVolume = 12.0f;
    data.Reset();
    EXPECT_EQ(data.world, 3u) << "the world is the job's";
    EXPECT_EQ(data.testState, 0u);
    EXPECT_EQ(Held(data), 0u);
    EXPECT_EQ(data.landVolume, 0.0f);
    EXPECT_EQ(data.equip, 50u);
    EXPECT_EQ(data.facing, 1u);
    EXPECT_EQ(data.fuseTime, 3.0f);
    // Slot 0 is a real slot, so "no creature followed" needs a value outside the range.
    EXPECT_EQ(data.followUpSlot, -1);
    // The largest finite float, so the first real distance compared with it is the smaller one.
    EXPECT_EQ(data.closestToShooter, 3.4028235e38f);
    EXPECT_EQ(data.closestToFriend, 3.4028235e38f);
    EXPECT_EQ(data.firstRecorded, 0);
}

TEST(AIShotSimData, TheSixtyFifthCreatureIsLostWithTheLineAndTheSixtyFifthDrumSilently)
{
    struct Row
    {
        const char* name;
        int32_t group;
        bool logged;
    };
    for (const Row& row : {Row{"creatures", kGroup_Skurl, true}, Row{"oil drums", kGroup_OilDrum, false},
                           Row{"vehicles", kGroup_Vehicle, true}})
    {
        SCOPED_TRACE(row.name);
        // A new world for each group, since the 65 boxes go to the same places each time.
        LandWorld world;
        AITestKit::TraceCatch traces;
        AIShotSimData data = FreshRecord();
        std::vector<HuxPtr<TestCrate>> bodies;
        for (int i = 0; i < 65; ++i)
            bodies.push_back(world.Box(-2000.5f + float(i) * 20.0f, 10.5f, 1u << kGroup_Land, row.group));
        const ExplosionDesc blast = Blast(10.0f);
        // The order of the calls decides who is lost: bodies 0 to 63 take slots 0 to 63 and body
        // 64 finds none left.
        for (const HuxPtr<TestCrate>& body : bodies)
            data.RecordHit(body.Get(), blast);
        EXPECT_EQ(Held(data), 64u);
        EXPECT_EQ(data.FindSlot(bodies[64].Get()), -1);
        EXPECT_EQ(data.FindSlot(bodies[63].Get()), 63);
        const std::string line = "AIShotSimData ran out of entities - LOSING recorded hit to '" +
                                 std::string(static_cast<const char*>(bodies[64]->GetDebugName())) + "'!\n";
        EXPECT_EQ(traces.Text().find(line) != std::string::npos, row.logged) << traces.Text();
        // Searches for the bare phrase, because the full line above would also be missing if only
        // the name in it differed.
        if (!row.logged)
        {
            EXPECT_EQ(traces.Text().find("ran out of entities"), std::string::npos);
        }
    }
}

TEST(AIShotSimData, APushAloneIsAHitOfNoDamageAndNothingAtAllIsNone)
{
    LandWorld world;
    HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f, 1u << kGroup_Land, kGroup_Skurl);
    AIShotSimData data = FreshRecord();
    ExplosionDesc nothing = Blast(0.0f);
    // Zero damage is not enough for an empty hit: a push left in the description would still be
    // recorded, as the second half of this test shows.
    nothing.pushForceNear = nothing.pushForceFar = 0.0f;
    data.RecordHit(body.Get(), nothing);
    EXPECT_EQ(Held(data), 0u) << "no damage and no push";

    ExplosionDesc push = Blast(0.0f);
    BlastKit::PushOn(push, *body, {5.0f, -2.0f});
    data.RecordHit(body.Get(), push);
    // Slot 0 also proves that the empty blast took no slot. ASSERT stops the test here, so the
    // slot is not read if the body is missing.
    ASSERT_EQ(data.FindSlot(body.Get()), 0);
    EXPECT_EQ(data.damage[0], 0.0f);
    EXPECT_NEAR(data.push[0].x, 5.0f, 1e-4f);
    // The blast was given a y of -2 and the record holds +2, so the sign is turned on the way in
    // while x stays 5.
    EXPECT_NEAR(data.push[0].y, 2.0f, 1e-4f) << "world units: y up";
}

TEST(AIShotSimData, RepeatedHitsOnOneBodyAddUpInItsSlot)
{
    LandWorld world;
    HuxPtr<TestCrate> a = world.Box(-2000.5f, 10.5f, 1u << kGroup_Land, kGroup_Skurl);
    HuxPtr<TestCrate> b = world.Box(-1900.5f, 10.5f, 1u << kGroup_Land, kGroup_Skurl);
    AIShotSimData data = FreshRecord();
    data.RecordHit(a.Get(), Blast(30.0f));
    data.RecordHit(b.Get(), Blast(20.0f));
    // The hit on b comes between the two on a, so the sum 30 + 15 = 45 depends on finding a's slot
    // again and not on reusing the last one.
    data.RecordHit(a.Get(), Blast(15.0f));
    EXPECT_EQ(Held(data), 2u);
    EXPECT_EQ(data.damage[0], 45.0f);
    EXPECT_EQ(data.damage[1], 20.0f);
    EXPECT_EQ(data.shooterHit, 0) << "neither is the world's creature";
}

TEST(AIShotSimData, AHitOnAVehicleMarksTheFirstExplosionRecordedWithoutCarvedLand)
{
    LandWorld world;
    HuxPtr<TestCrate> tank = world.Box(-2000.5f, 10.5f, 1u << kGroup_Land, kGroup_Vehicle);
    AIShotSimData data = FreshRecord();
    // Set to 1 so that the hit has something to clear. firstRecorded goes the other way, from the
    // 0 that Reset leaves to 1.
    data.firstCarvedLand = 1;
    data.RecordHit(tank.Get(), Blast(30.0f));
    EXPECT_EQ(data.firstRecorded, 1);
    EXPECT_EQ(data.firstCarvedLand, 0);
}
