// The damage base of every body: pending damage applied in one step, the frames at which a
// scheduled explosion fires, drowning on the line, the activity record given back at death, a
// simulation's copy that never reaches the activity table or the turn statistics, and the
// 44-byte block.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "../Match/Stats/StatsTestKit.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// Round registers both classes under these ids, and the harness then creates the objects by id.
const CLSID CLSID_TestBody = {0x7A20C4E1, 0x0B3D, 0x4F55, {0x91, 0x6E, 0x2D, 0xB8, 0x43, 0xF0, 0x1C, 0x7A}};
const CLSID CLSID_TestExplosions = {0x1E5B8D90, 0x6C2A, 0x4A71, {0xB0, 0x3F, 0x84, 0x19, 0xE6, 0x5D, 0x22, 0xC3}};

// A body with an explosion of its own, a settable delay and velocity, and a simulation copy
// when asked.
class CrateBody : public DestructibleEntity
{
public:
    float GetExplosionDelay() override { return delay; }
    // The numbers are chosen to be recognised in the fired description: the offset 7 comes back as
    // -7, and the radius comes back as the push range 45, not the shock range 30. Returning false
    // means the body has no explosion, so it dies without triggering one.
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f&) override
    {
        description.pushYOffset = 7.0f;
        description.shockRangeMax = 30.0f;
        description.pushRangeMax = 45.0f;
        return explodes;
    }
    XVector2f GetWorldVelocity() override { return velocity; }
    bool CanBeSimulated() override { return simulationCopy; }

    float delay = 0.0f;
    bool explodes = true;
    bool simulationCopy = false;
    XVector2f velocity = {0.0f, 0.0f};

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new CrateBody); }
    static HuxClass* GetStaticClass()
    {
        // The descriptor and the record are function statics because the record is handed out by
        // pointer and has to outlive every object made from it. The constructor passes the same
        // record to the base, so an object and its registration agree on the class.
        static constexpr HuxClassDescriptor descriptor = {
            "CrateBody", 0, sizeof(CrateBody), &CLSID_TestBody, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, DestructibleEntity::GetStaticClass(), &CrateBody::Create);
        return &record;
    }

protected:
    CrateBody() : DestructibleEntity(GetStaticClass()) {}
};

// Stands in for the explosion manager and only stores a copy of each description, so a test can
// count the explosions and read their values without any blast acting on the bodies.
class TestExplosions : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override { triggered.push_back(description); }
    std::vector<ExplosionDesc> triggered;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestExplosions); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestExplosions", 0, sizeof(TestExplosions), &CLSID_TestExplosions, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, ExplosionMan::GetStaticClass(), &TestExplosions::Create);
        return &record;
    }

protected:
    TestExplosions() : ExplosionMan(GetStaticClass()) {}
};

// One match with the test classes registered and the managers attached. The harness is declared
// first, so it is built before the pointers to attached objects and destroyed after them.
struct Round
{
    Round()
    {
        // Registration comes before the Attach calls, since those name the classes only by id.
        Huxmo::GetInstance()->RegisterCreatableClass(CrateBody::GetStaticClass());
        Huxmo::GetInstance()->RegisterCreatableClass(TestExplosions::GetStaticClass());
        activity = harness.Attach<ActivityMan>(CLSID_ActivityMan);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        explosions = harness.Attach<TestExplosions>(CLSID_TestExplosions);
    }
    ~Round()
    {
        Huxmo::GetInstance()->UnregisterCreatableClass(TestExplosions::GetStaticClass());
        Huxmo::GetInstance()->UnregisterCreatableClass(CrateBody::GetStaticClass());
    }
    // A body comes out of creation dead, and ResetDamageState makes it alive. Pass false to see
    // the untouched state, or to set something the reset depends on, such as the simulation index.
    // The pointer may be empty if attaching failed, hence the check before the reset.
    HuxPtr<CrateBody> Body(bool reset = true)
    {
        HuxPtr<CrateBody> body = harness.Attach<CrateBody>(CLSID_TestBody);
        if (body && reset)
            body->ResetDamageState();
        return body;
    }

    Harness harness;
    HuxPtr<ActivityMan> activity;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<TestExplosions> explosions;
};

uint32_t FrameCount()
{
    return TaskMan::GetInstance()->GetFrameCount();
}
} // namespace

TEST(DestructibleEntityTest, PendingDamageIsAppliedByTheHealthRules)
{
    struct Row
    {
        const char* name;
        int32_t health, maximum, slot0, slot1, expected;
    };
    // Damage is subtracted, so negative amounts heal: 20 with -40 pending would be 60 and is cut
    // to the maximum 50. Health 1000 is special on both sides. Starting from it, slot 0 is
    // dropped, so 30 and 5 leave 995; arriving at it from 990 with -10 escapes the maximum of 500.
    // 1000 less 1 is 999, which is no longer special and is cut to 500. A maximum of -1 means no
    // cap.
    const Row rows[] = {
        {"1000 takes only slot 1", 1000, -1, 30, 5, 995},
        {"healing is capped by the maximum", 20, 50, -40, 0, 50},
        {"healing without a maximum", 20, -1, -40, 0, 60},
        {"a total equal to the health subtracts to 0", 10, -1, 10, 0, 0},
        {"a larger total zeroes", 10, -1, 11, 0, 0},
        {"both slots add up", 50, 100, 10, 15, 25},
        {"a result of exactly 1000 is never capped", 990, 500, -10, 0, 1000},
        {"a result above the maximum other than 1000 is", 1000, 500, 0, 1, 500},
        {"slot 0 discarded at 1000 even when healing", 1000, -1, -50, 0, 1000},
        {"nothing pending", 0, -1, 0, 0, 0},
        {"a negative total at health 0 heals", 0, -1, -5, 0, 5},
    };
    Round round;
    for (const Row& row : rows)
    {
        HuxPtr<CrateBody> body = round.Body();
        ASSERT_TRUE(body);
        body->SetHealth(row.health);
        body->SetMaxHealth(row.maximum);
        body->AddPendingDamage(row.slot0, 0);
        body->AddPendingDamage(row.slot1, 1);
        // The getter sums both slots even at health 1000, where applying them ignores slot 0: the
        // first row reports 35 pending but loses only 5.
        EXPECT_EQ(body->GetPendingDamage(), row.slot0 + row.slot1) << row.name;
        body->ApplyPendingDamage();
        EXPECT_EQ(body->GetHealth(), row.expected) << row.name;
        EXPECT_FALSE(body->HasPendingDamage()) << row.name;
        EXPECT_EQ(body->GetBlock().flags & DestructibleEntity::kDamage_HealthChanged, 0) << row.name;
        // No frame has run between adding the damage and applying it, so the time still has its
        // unset value of -1.
        EXPECT_EQ(body->GetDamageTime(), -1.0f) << row.name;
    }
}

TEST(DestructibleEntityTest, AccumulatorsHoldAtTheirLimitsInsteadOfWrapping)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    body->SetHealth(5);
    body->AddPendingDamage(std::numeric_limits<int32_t>::max(), 0);
    // A second full-range amount in the same slot would wrap to a negative number, which would
    // count as healing. The slot stays at the limit, and so does the sum once slot 1 is full as
    // well.
    body->AddPendingDamage(std::numeric_limits<int32_t>::max(), 0);
    EXPECT_EQ(body->GetPendingDamageInSlot(0), std::numeric_limits<int32_t>::max());
    body->AddPendingDamage(std::numeric_limits<int32_t>::max(), 1);
    EXPECT_EQ(body->GetPendingDamage(), std::numeric_limits<int32_t>::max());
    body->ApplyPendingDamage();
    EXPECT_EQ(body->GetHealth(), 0);
}

// The time is stamped by the frame update, not by AddPendingDamage. A frame without damage leaves
// it at -1.
TEST(DestructibleEntityTest, DamageTimeIsTheFrameThatFirstSawIt)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    body->SetHealth(40);
    round.harness.Frame();
    EXPECT_EQ(body->GetDamageTime(), -1.0f);
    body->AddPendingDamage(3, 0);
    EXPECT_EQ(body->GetLastDamage(), 3);
    round.harness.Frame();
    const float seen = body->GetDamageTime();
    EXPECT_GT(seen, 0.0f);
    round.harness.Frame();
    // The 3 points are still pending, as a frame does not apply them, so this frame sees damage
    // again and must not stamp a new time. Comparing bits demands the identical value rather than
    // a close one.
    EXPECT_EQ(std::bit_cast<uint32_t>(body->GetDamageTime()), std::bit_cast<uint32_t>(seen)) << "only the first frame";
}

TEST(DestructibleEntityTest, AScheduledExplosionFiresAtItsFrameThenKills)
{
    struct Row
    {
        const char* name;
        float delay;
        int64_t ahead;
    };
    const float step = DestructibleEntity::kLogicStep;
    // The delay is rounded up to whole logic steps: 10.5 steps wait 11 frames, and the next float
    // above two steps already waits 3. Zero, negative and NaN delays all give the current frame,
    // so the explosion goes off at the next update.
    const Row rows[] = {
        {"no delay", 0.0f, 0},
        {"a negative delay", -3.0f, 0},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
        {"exactly two steps", 2.0f * step, 2},
        {"slightly more than two", std::nextafter(2.0f * step, 1.0f), 3},
        {"ten and a half", 10.5f * step, 11},
    };
    for (const Row& row : rows)
    {
        // A new round for each row keeps the list of triggered explosions empty at the start, so
        // exactly one entry is expected below.
        Round round;
        HuxPtr<CrateBody> body = round.Body();
        body->delay = row.delay;
        // The velocity has length 5, so its unit direction is 3/5 and 4/5, the 0.6 and 0.8
        // expected below.
        body->velocity = {3.0f, 4.0f};
        const uint32_t now = FrameCount();
        ASSERT_TRUE(body->ScheduleExplosion()) << row.name;
        EXPECT_EQ(body->GetExplosionFrame(), int64_t(now) + row.ahead) << row.name;
        EXPECT_FALSE(body->ScheduleExplosion()) << row.name << ": one at a time";
        int frames = 0;
        // The limit of 20 ends the loop if the body never explodes; the longest row needs about 11
        // frames.
        while (!body->IsDead() && frames < 20)
        {
            round.harness.Frame();
            ++frames;
        }
        EXPECT_TRUE(body->IsDead()) << row.name;
        EXPECT_GE(int64_t(FrameCount()), body->GetExplosionFrame()) << row.name;
        EXPECT_EQ(body->GetLifeState(), DestructibleEntity::kLife_Dying) << row.name;
        EXPECT_FALSE(body->IsExplosionScheduled()) << row.name << ": Kill cancels it";
        ASSERT_EQ(round.explosions->triggered.size(), 1u) << row.name;
        const ExplosionDesc& fired = round.explosions->triggered[0];
        EXPECT_EQ(fired.pushYOffset, -7.0f) << row.name << ": into landscape orientation";
        EXPECT_EQ(fired.radius, 45.0f) << row.name;
        EXPECT_EQ(fired.direction[0], 0.6f) << row.name;
        EXPECT_EQ(fired.direction[1], 0.8f) << row.name;
        EXPECT_EQ(fired.simulationIndex, -1) << row.name;
    }
}

TEST(DestructibleEntityTest, AHugeDelayWaitsWithoutOverflowing)
{
    Round round;
    // Neither delay fits a frame number once divided by the step. A wrapped result could be
    // negative and fire at once, so the test wants a frame far in the future and a body still
    // alive after two updates.
    for (float delay : {1e30f, std::numeric_limits<float>::infinity()})
    {
        HuxPtr<CrateBody> body = round.Body();
        body->delay = delay;
        ASSERT_TRUE(body->ScheduleExplosion());
        EXPECT_GT(body->GetExplosionFrame(), 1000000000) << delay;
        round.harness.Frames(2);
        EXPECT_FALSE(body->IsDead()) << delay;
    }
}

TEST(DestructibleEntityTest, AStillBodyExplodesDownwardsAndOneWithoutAnExplosionDiesQuietly)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    ASSERT_TRUE(body->ScheduleExplosion());
    round.harness.Frame();
    ASSERT_EQ(round.explosions->triggered.size(), 1u);
    // A zero velocity has no direction to normalise, so the explosion falls back to (0, -1).
    EXPECT_EQ(round.explosions->triggered[0].direction[0], 0.0f);
    EXPECT_EQ(round.explosions->triggered[0].direction[1], -1.0f);

    HuxPtr<CrateBody> dud = round.Body();
    dud->explodes = false;
    ASSERT_TRUE(dud->ScheduleExplosion());
    round.harness.Frame();
    EXPECT_TRUE(dud->IsDead());
    // The count is still the one from the first body: the dud went through its schedule and died,
    // but nothing was triggered for it.
    EXPECT_EQ(round.explosions->triggered.size(), 1u);
}

TEST(DestructibleEntityTest, ABodyOnTheDrowningLineDrownsAndIsRemovedTheFrameAfter)
{
    Round round;
    const float line = LandscapeMan::GetDrowningLine(true);
    HuxPtr<CrateBody> above = round.Body();
    above->SetHealth(80);
    // The line is a landscape y, which grows downwards, so the world position is its negative. One
    // float step towards zero puts this body just above the line, while the other lies exactly on
    // it and must drown.
    above->SetWorldPosition({0.0f, -std::nextafter(line, 0.0f)});
    HuxPtr<CrateBody> body = round.Body();
    body->SetHealth(80);
    body->AddPendingDamage(30, 0);
    body->RegisterActivity();
    ASSERT_EQ(round.activity->GetCount(), 1u);
    body->SetWorldPosition({12.0f, -line});

    round.harness.Frame();
    EXPECT_FALSE(above->IsDead());
    EXPECT_EQ(body->GetLifeState(), DestructibleEntity::kLife_Dying);
    // 80 health less the 30 already in slot 0 puts 50 into slot 1. Together the slots equal the
    // health, so the drowning takes all of it without counting the earlier damage twice.
    EXPECT_EQ(body->GetPendingDamageInSlot(1), 50) << "the health less what was pending";
    EXPECT_EQ(body->GetPendingDamageInSlot(0), 30);
    EXPECT_EQ(round.activity->GetCount(), 0u) << "a drowner gives its record back";
    EXPECT_FALSE(body->HasActivity());

    // Drowning takes two updates: the first leaves the body dying with its damage pending, the
    // second makes it dead and pauses it.
    round.harness.Frame();
    EXPECT_EQ(body->GetLifeState(), DestructibleEntity::kLife_Dead);
    EXPECT_EQ(body->GetBlock().flags & 0x06, 0);
    EXPECT_NE(body->GetFlags() & kTaskFlag_Paused, 0) << "a removed body is paused";

    // At 1000 only slot 1 counts as pending.
    HuxPtr<CrateBody> special = round.Body();
    special->SetHealth(1000);
    special->AddPendingDamage(400, 0);
    special->SetWorldPosition({0.0f, -line - 5.0f});
    round.harness.Frame();
    // Subtracting slot 0 here would give 600, and the body would survive with 400, because slot 0
    // is dropped when the damage is applied at health 1000.
    EXPECT_EQ(special->GetPendingDamageInSlot(1), 1000);
}

TEST(DestructibleEntityTest, KillOnlyTouchesALivingBody)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    body->RegisterActivity();
    body->SetActivityState(true);
    EXPECT_TRUE(body->IsActivityBusy());
    ASSERT_TRUE(body->ScheduleExplosion());
    body->Kill();
    EXPECT_TRUE(body->IsDead());
    EXPECT_EQ(body->GetLifeState(), DestructibleEntity::kLife_Dying);
    EXPECT_FALSE(body->IsExplosionScheduled());
    EXPECT_FALSE(round.activity->IsAnyActive());
    EXPECT_FALSE(body->ScheduleExplosion()) << "a dying body cannot be scheduled";
    // The record registered after death serves as a probe: a Kill that ran again would give it
    // back and bring the count to 0.
    body->RegisterActivity();
    body->Kill();
    EXPECT_EQ(round.activity->GetCount(), 1u) << "no second Kill";
}

TEST(DestructibleEntityTest, ASimulationCopyNeverReachesTheActivityTableOrTheTurnStatistics)
{
    Round round;
    round.turn->SetAttackMade(true);
    // The body is taken without a reset because the copy flag and the index must be set first;
    // ResetDamageState looks at them and leaves a simulation copy dead.
    HuxPtr<CrateBody> copy = round.Body(false);
    copy->simulationCopy = true;
    copy->SetSimulationIndex(2);
    copy->ResetDamageState();
    EXPECT_TRUE(copy->IsDead()) << "stays dead";
    EXPECT_EQ(copy->GetLifeState(), DestructibleEntity::kLife_Dead);
    copy->RegisterActivity();
    copy->SetActivityState(true);
    copy->AddPendingDamage(25, 0);
    copy->ApplyDamage(10, 0, 2);
    // Damage passed to ApplyDamage with simulation index 2 stays out of the slots, so the total is
    // 25 and not 35. The direct AddPendingDamage call does fill the slot, yet reports nothing to
    // the turn statistics.
    EXPECT_EQ(copy->GetPendingDamage(), 25) << "simulated damage is not pending here";
    EXPECT_EQ(round.activity->GetCount(), 0u);
    EXPECT_FALSE(round.turn->WasDamageDealt());
    round.harness.Frames(2);
    EXPECT_TRUE(copy->IsDead());

    HuxPtr<CrateBody> real = round.Body();
    real->AddPendingDamage(0, 0);
    EXPECT_FALSE(round.turn->WasDamageDealt()) << "no damage, no report";
    // Index -1 marks real damage, and a single point is enough to be reported.
    real->ApplyDamage(1, 0, -1);
    EXPECT_TRUE(round.turn->WasDamageDealt());
}

TEST(DestructibleEntityTest, ResetGivesBackTheRecordAndStartsAlive)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body(false);
    EXPECT_TRUE(body->IsDead()) << "made dead";
    body->ResetDamageState();
    body->RegisterActivity();
    // Any level other than the default of 2 will do, so that the reset can be seen to restore it.
    body->SetActivityInterest(9);
    ASSERT_EQ(round.activity->GetCount(), 1u);
    body->ResetDamageState();
    EXPECT_EQ(round.activity->GetCount(), 0u);
    EXPECT_FALSE(body->IsDead());
    EXPECT_TRUE(body->IsShown());
    EXPECT_EQ(body->GetActivityInterest(), 2);
    EXPECT_EQ(body->GetBlock().flags, DestructibleEntity::kDamage_Reset | DestructibleEntity::kDamage_Alive);
}

// The description depends on having an activity record: without one it reads as none whatever
// level was asked for. With one, 0 and 12 are the ends of the named range, and -1 and 13 fall just
// outside it.
TEST(DestructibleEntityTest, InterestLevelsAreNamed)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    EXPECT_STREQ(static_cast<const char*>(body->GetDebugDescription()), "kInterest_None");
    body->SetActivityInterest(11);
    EXPECT_EQ(body->GetActivityInterest(), 2) << "without a record the level is not kept";
    body->RegisterActivity();
    const struct
    {
        int32_t level;
        const char* name;
    } rows[] = {{0, "kInterest_Offscreen"}, {7, "kInterest_SkurlAiming"}, {12, "kInterest_Max"},
                {13, "[unknown interest id]"}, {-1, "[unknown interest id]"}};
    for (const auto& row : rows)
    {
        body->SetActivityInterest(row.level);
        EXPECT_STREQ(static_cast<const char*>(body->GetDebugDescription()), row.name) << row.level;
    }
}

TEST(DestructibleEntityTest, HealthFractionWithoutAMaximumIsWholeOrNothing)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    const struct
    {
        int32_t health, maximum;
        float fraction;
    } rows[] = {{50, 100, 0.5f}, {30, -1, 1.0f}, {-4, 0, 1.0f}, {0, -1, 0.0f}, {0, 0, 0.0f}, {0, 80, 0.0f}};
    for (const auto& row : rows)
    {
        body->SetHealth(row.health);
        body->SetMaxHealth(row.maximum);
        EXPECT_EQ(std::bit_cast<uint32_t>(body->GetHealthFraction()), std::bit_cast<uint32_t>(row.fraction))
            << row.health << "/" << row.maximum;
    }
}

TEST(DestructibleEntityTest, PositionIsTrackedAsPos2AndRotationAsThreeZeros)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body();
    // Tracked positions are in world coordinates, so y -3 reads as 3 in landscape coordinates. The
    // last member counts the components already answered: an empty record is filled and marked 2,
    // while one that holds a value is left alone.
    TrackedVector2 written = {14.0f, -3.0f, 2};
    body->SetTrackedValue(kTrackKey_Pos2, &written);
    EXPECT_EQ(body->GetLandscapePosition().y, 3.0f);
    TrackedVector2 position = {};
    body->GetTrackedValue(kTrackKey_Pos2, &position);
    EXPECT_EQ(position.x, 14.0f);
    EXPECT_EQ(position.y, -3.0f);
    EXPECT_EQ(position.answered, 2);
    TrackedVector2 held = {1.0f, 1.0f, 1};
    body->GetTrackedValue(kTrackKey_Pos2, &held);
    EXPECT_EQ(held.x, 1.0f) << "a record that holds a value is not touched";
    TrackedVector3 rotation = {5.0f, 5.0f, 5.0f, 0};
    body->GetTrackedValue(kTrackKey_Rot3, &rotation);
    EXPECT_EQ(rotation.x + rotation.y + rotation.z, 0.0f);
    // Unlike the position, the rotation answers with 1 although it writes three components.
    EXPECT_EQ(rotation.answered, 1);
}

TEST(DestructibleEntityTest, TheBlockHoldsEachFieldAtItsOffset)
{
    Round round;
    HuxPtr<CrateBody> body = round.Body(false);
    std::vector<uint8_t> made = Saved(body.Get());
    ASSERT_GE(made.size(), 44u);
    EXPECT_EQ(made[0], 0);
    // Each offset from 12 on is the first byte of a field that creation leaves unwritten, so the
    // fill pattern still shows. The activity id at 32 and the interest at 36 are set from the
    // start, to -1 and 2.
    for (size_t at : {1, 2, 3, 12, 16, 20, 24, 28, 40})
        EXPECT_EQ(made[at], 0xCD) << "fill at " << at;
    EXPECT_EQ(At<int32_t>(made, 32), -1);
    EXPECT_EQ(At<int32_t>(made, 36), 2);

    // Every field gets a value of its own, so two swapped offsets would show up in the saved
    // bytes.
    body->ResetDamageState();
    body->SetWorldPosition({1.5f, -2.5f});
    body->SetHealth(70);
    body->SetMaxHealth(90);
    body->AddPendingDamage(4, 0);
    body->AddPendingDamage(6, 1);
    body->RegisterActivity();
    body->SetActivityInterest(9);
    // A delay of one second lies several steps ahead, so the explosion is still scheduled after
    // the single frame below. With no delay that frame would kill the body and cancel it.
    body->delay = 1.0f;
    ASSERT_TRUE(body->ScheduleExplosion());
    body->SetLatestDamaged(true);
    round.harness.Frame();
    const std::vector<uint8_t> saved = Saved(body.Get());
    EXPECT_EQ(saved[0], 0x01 | 0x02 | 0x10);
    for (size_t at : {1, 2, 3})
        EXPECT_EQ(saved[at], 0xCD) << "bytes 1-3 stay the fill through a reset";
    EXPECT_EQ(At<float>(saved, 4), 1.5f);
    EXPECT_EQ(At<float>(saved, 8), -2.5f);
    EXPECT_EQ(At<int32_t>(saved, 12), 70);
    EXPECT_EQ(At<int32_t>(saved, 16), 90);
    EXPECT_EQ(At<int32_t>(saved, 20), 4);
    EXPECT_EQ(At<int32_t>(saved, 24), 6);
    EXPECT_EQ(At<float>(saved, 28), body->GetDamageTime());
    EXPECT_GT(At<float>(saved, 28), 0.0f);
    EXPECT_EQ(At<int32_t>(saved, 32), body->GetBlock().activityId);
    EXPECT_GE(At<int32_t>(saved, 32), 0);
    EXPECT_EQ(At<int32_t>(saved, 36), 9);
    EXPECT_EQ(At<int32_t>(saved, 40), body->GetExplosionFrame());

    // Save, load into a dying copy, save: the same bytes, and the life state follows the flags.
    HuxPtr<CrateBody> other = round.Body();
    other->Kill();
    // LoadSnapshot takes a bare pointer with no length, so the sizes have to match before the
    // bytes are handed over.
    ASSERT_EQ(Saved(other.Get()).size(), saved.size());
    other->LoadSnapshot(saved.data());
    // Must follow the load, because it brings the life state into line with the loaded flags; the
    // Kill above makes sure the two differ beforehand.
    other->PostSnapshotLoad();
    EXPECT_EQ(Saved(other.Get()), saved);
    EXPECT_EQ(other->GetLifeState(), DestructibleEntity::kLife_Alive);
    EXPECT_EQ(other->GetSnapshotChecksum(), body->GetSnapshotChecksum());

    EXPECT_STREQ(body->GetSnapshotFieldName(0), "CrateBody");
    // The block covers offsets 0 to 43. From 44 on the query passes to the base class, whose own
    // offsets start again at 0.
    EXPECT_STREQ(body->GetSnapshotFieldName(43), "CrateBody");
    EXPECT_STREQ(body->GetSnapshotFieldName(44), body->BaseEntity::GetSnapshotFieldName(0));
    EXPECT_EQ(body->GetSnapshotSize(0), 44u + body->BaseEntity::GetSnapshotSize(0));
}
