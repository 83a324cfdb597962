// Damage reaching a vehicle: the stage its meshes show by the health left against the stage
// factors, the occupant's share, and the turn a hit on the driven vehicle ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../Match/Harness/FakeLog.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Drives a vehicle through the ways damage reaches it and reads back the state that results.
// Pending damage, queued explosions and part contacts are fed straight into the vehicle's own
// calls, with no frame run in between, so each check sees the effect of that call alone. Each test
// builds its own World, and the case tables make a new World or place the vehicle again, so that
// one case cannot colour the next. Where a test needs definition values, it hands them to World as
// text before the vehicle is made.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// Placed afresh at full health 100 with the stage factors 1.0, 0.75, 0.5, 0.25, 0.0.
void PlaceWithFactors(TestVehicle& v)
{
    // A health and maximum of 0 take the definition's maximum, 100 here. The stage cases lean on
    // this to start over: 40 damage still pending from the first case would make the second one's
    // 80 come to 120 and use up all the health.
    v.LoadDefinition(kHigh, 1, 0, 0);
    // The factors fall, and the stage shown is the last one whose factor is not below the health
    // left. With 60 of 100 left, 0.6 is under 0.75 but over 0.5, so stage 1 shows; 0.2 is under
    // 0.25, so stage 3 shows.
    const float factors[BaseVehicle::kStageCount] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (uint32_t s = 0; s < BaseVehicle::kStageCount; ++s)
        v.MutableBlock().stages[s].healthFactor = factors[s];
}
} // namespace

TEST(BaseVehicleDamageTest, TheStageFollowsTheHealthLeftAndNeverReachesTheWreckFromDamage)
{
    struct Case
    {
        int32_t before; // the stage shown before the hit
        int32_t damage;
        int32_t want;
    } cases[] = {
        {0, 40, 1},  // 60 left
        {0, 80, 3},  // 20 left
        {0, 25, 1},  // 75 left: a factor's own value shows the stage below it
        {0, 10, 0},  // 90 left
        {2, 100, 2}, // 0 left: kept until the vehicle is killed
        {2, 0, 2},   // nothing pending changes nothing
        {3, 10, 0},  // back to the stage the health shows
    };
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetMaxHealth(), 100);
    for (const Case& c : cases)
    {
        PlaceWithFactors(*v);
        // Set by hand so that it can disagree with the health. A hit may then move the stage back,
        // as from 3 to 0 with 90 left, while a damage of 0 leaves even a disagreeing stage alone.
        v->SetDamageStage(c.before);
        v->AddPendingDamage(c.damage, 0);
        EXPECT_EQ(v->GetDamageStage(), c.want) << c.damage << " from stage " << c.before;
    }
    PlaceWithFactors(*v);
    v->AddPendingDamage(100, 0);
    v->Kill();
    EXPECT_TRUE(v->IsWreck()) << "the wreck comes from the kill";
    EXPECT_TRUE(v->IsDead());
}

TEST(BaseVehicleDamageTest, TheOccupantLosesItsShareOfEveryHitAndAtLeastOne)
{
    struct Case
    {
        const char* fraction;
        float amount;
        uint32_t want;
    } cases[] = {{"0.0", 10.0f, 1}, {"0.5", 25.0f, 12}, {"0.75", 100.0f, 75}, {"0.25", 1.0f, 1}, {"1.0", 0.0f, 1}};
    // The share is the product cut down to a whole number, then raised to 1 if it is less: 0.5 of
    // 25 is 12.5 and costs 12, while 0.25 of 1 is cut to 0 and costs 1. Even an amount of 0 costs
    // 1.
    for (const Case& c : cases)
    {
        World w(Files{{"Tank", std::string("Tank = { OccupantDamage = ") + c.fraction + "; }"}});
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetOccupantDamage(c.amount), c.want) << c.fraction << " of " << c.amount;
    }
}

TEST(BaseVehicleDamageTest, AHitOnTheDrivenVehicleEndsTheTurnAndDeactivatesItAndOnAnIdleOneDoesNot)
{
    for (const bool driven : {true, false})
    {
        World w;
        HuxPtr<BaseTurnEnder> ender = w.round.harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        ASSERT_TRUE(ender);
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        v->SetOccupantIndex(0);
        v->SetStateBit(BaseVehicle::kBit_Active, driven);
        // Read before the hit, so the idle case holds whatever result the ender starts with.
        const int32_t before = ender->GetResult();
        v->AddPendingDamage(10, 0);
        EXPECT_EQ(ender->GetResult(), driven ? 3 : before) << driven;
        EXPECT_EQ(w.round.turn->IsDamagePending(), driven);
        EXPECT_FALSE(v->IsActive()) << "deactivated";
        // The hit is only noted as pending in both cases; ending the turn neither uses it up nor
        // drops it.
        EXPECT_EQ(v->GetPendingDamage(), 10);
    }
}

namespace
{
// Owner and serial together identify an explosion, so two calls with the same serial describe the
// same one. Damage falls from 60 near to 0 at a range of 200, which gives parts at different
// distances different damage.
ExplosionDesc Blast(uint32_t serial, const XVector2f& landscape)
{
    ExplosionDesc d(landscape);
    d.idOwner = 1;
    d.idSerial = serial;
    d.shockRangeMin = 0.0f;
    d.shockRangeMax = 200.0f;
    d.shockDamageNear = 60.0f;
    d.shockDamageFar = 0.0f;
    d.ComputeRadius();
    return d;
}

// Counts the slots that hold a valid id, wherever they stand in the queue.
uint32_t QueuedCount(const TestVehicle& v)
{
    uint32_t n = 0;
    for (const ExplosionDesc& d : v.GetVehicleBlock().queued)
        n += d.IsIdValid() ? 1u : 0u;
    return n;
}
} // namespace

TEST(BaseVehicleDamageTest, OneExplosionOverThreePartsIsQueuedOnceAtItsLargestDamageAndASeventeenthIsDropped)
{
    World w;
    PartLayout three;
    three.rigid = {{0.0f, 20.0f}};
    // The parts are stacked 20 apart in y, so a blast offset in y reaches each at its own
    // distance.
    three.simulated = {{0.0f, 0.0f}, {0.0f, -20.0f}};
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh, 1, three);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->GetPartCount(), 3u);
    const XVector2f at = v->GetLandscapePosition();
    const ExplosionDesc blast = Blast(1, {at.x, at.y + 70.0f});
    float damage[3];
    for (uint32_t i = 0; i < 3; ++i)
        damage[i] = blast.ComputeShockDamage(v->GetPart(i));
    ASSERT_TRUE(damage[0] != damage[1] && damage[1] != damage[2]) << "the parts stand at different distances";
    // The middle hit is the largest: the order the parts report in must not matter.
    const uint32_t order[3] = {2, 0, 1};
    float largest = 0.0f;
    for (uint32_t i : order)
    {
        v->QueueExplosionOnPart(v->GetPart(i), blast);
        largest = damage[i] > largest ? damage[i] : largest;
    }
    EXPECT_EQ(QueuedCount(*v), 1u);
    // Equality is exact because the queue must keep one part's computed damage as it is, neither a
    // sum nor an average of the three.
    EXPECT_EQ(v->GetVehicleBlock().queuedDamage[0], largest);
    // Serial 1 already holds a slot, so these sixteen make seventeen different explosions: serials
    // 2 to 16 fill the other fifteen slots and 17 finds none.
    for (uint32_t serial = 2; serial <= 17; ++serial)
        v->QueueExplosionOnPart(v->GetPart(0), Blast(serial, {at.x, at.y + 70.0f}));
    EXPECT_EQ(QueuedCount(*v), 16u) << "the seventeenth different explosion is dropped";
    // The last slot still holds serial 16, so a full queue turns the newcomer away and overwrites
    // nothing.
    EXPECT_EQ(v->GetVehicleBlock().queued[15].idSerial, 16u);
}

TEST(BaseVehicleDamageTest, AContactSoundsItsSpeedAboveTheThresholdAndAHeldVehicleShowsNoCollideEffect)
{
    struct Case
    {
        float speed;
        bool heard;
        float velocity;
    } cases[] = {{1.0f, false, 0.0f}, {10.0f, true, 0.5f}, {30.0f, true, 1.0f}};
    for (const Case& c : cases)
    {
        World w(Files{{"Tank", "Tank = { ImpactSound = \"Skurls/Tank/Hit\"; BaseImpactSound = \"Skurls/Tank/Base\"; }"}});
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        BaseVehicle::ParticleSlot& dust = v->MutableBlock().events[BaseVehicle::kEvent_CollideBottom];
        // An event without an effect name never starts, so without this the dust count would stay
        // 0 at any speed.
        std::snprintf(dust.effect, sizeof dust.effect, "%s", "Dust");
        VehiclePart* part = v->GetPart(0);
        // The contact is judged by the part's velocity from before it, so the case writes its
        // speed there and needs no real fall.
        float* previous = part->GetPreviousVelocityRef();
        previous[0] = 0.0f;
        previous[1] = c.speed;
        v->OnPartImpact(part, nullptr, 3);
        BaseSound* base = v->GetSound(BaseVehicle::kSound_BaseImpact);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->IsPlaying(), c.heard) << c.speed;
        EXPECT_FALSE(v->GetSound(BaseVehicle::kSound_Impact)->IsPlaying()) << "upright: the base sound";
        EXPECT_EQ(dust.pending, c.heard ? 1 : 0) << c.speed;
        if (c.heard)
        {
            EXPECT_STREQ(base->GetBlock().parameterName, "Velocity");
            EXPECT_EQ(base->GetBlock().parameterValue, c.velocity) << c.speed;
        }
        // Overturned and held: the body's sound, and the impact animation in place of the dust.
        base->Stop(1);
        dust.pending = 0;
        // An angle of 3.0 radians is about 172 degrees, nearly upside down, which moves the
        // contact from the base sound to the body's.
        v->SetBodyAngle(3.0f);
        v->SetStateBit(BaseVehicle::kBit_Held, true);
        v->OnPartImpact(part, nullptr, 3);
        EXPECT_EQ(v->GetSound(BaseVehicle::kSound_Impact)->IsPlaying(), c.heard) << c.speed;
        EXPECT_EQ(dust.pending, 0) << c.speed;
    }
}

TEST(BaseVehicleDamageTest, ASinkingVehicleSuppressesItsExplosionAndItsDescriptionComesFromItsMainPart)
{
    World w(Files{{"Tank", "Tank = { DeathDelaySecs = 0.5; }"}});
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetExplosionDelay(), 0.5f);
    ExplosionDesc d;
    ASSERT_TRUE(v->FillExplosionDesc(d, {10.0f, 20.0f}));
    EXPECT_EQ(d.sourceValue, v->GetPart(0)->GetPhysicsBlock().physicsIndex);
    EXPECT_EQ(d.attackerCreature, -1) << "no occupant";
    EXPECT_EQ(d.epicentre[0], 10.0f);
    v->Sink();
    EXPECT_TRUE(v->IsExplosionSuppressed());
    EXPECT_FALSE(v->ScheduleExplosion()) << "a sinking vehicle does not explode";
    // Sinking must leave gravity on for all the parts, not just the main one.
    for (uint32_t i = 0; i < v->GetPartCount(); ++i)
        EXPECT_TRUE(v->GetPart(i)->HasGravity()) << i;
}

TEST(BaseVehicleDamageTest, AScheduledExplosionIsAnnouncedOnceWithTheVehiclesTypeAndAComputerCopysIsNot)
{
    for (const int32_t simulation : {-1, 0})
    {
        World w(Files{{"Tank", "Tank = { DeathDelaySecs = 0.25; }"}});
        w.round.harness.commentary->text = "%VehicleType% is scrap";
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        // A copy the computer player steps (made alive in the real world, then moved to its own).
        v->SetSimulationIndex(simulation);
        // Cleared after the vehicle is made, so that only lines from the scheduling are counted.
        MatchHarness::ClearLog();
        EXPECT_TRUE(v->ScheduleExplosion()) << simulation;
        const std::string expected = "CommentaryMan.AddMessage(" +
                                     std::string(static_cast<const char*>(GetVehicleTypeDisplayName(1))) +
                                     " is scrap, 0)";
        const std::vector<std::string> said = MatchHarness::LinesWith("CommentaryMan.AddMessage");
        // Comparing the whole list also proves that the line was said only once.
        if (simulation == -1)
            EXPECT_EQ(said, std::vector<std::string>{expected});
        else
            EXPECT_TRUE(said.empty()) << "a computer player's copy says nothing";
        EXPECT_FALSE(v->ScheduleExplosion()) << "scheduled once";
    }
}
