// The homing missile's timeline and steering: as ("HomingDelay", "HomingPeriod", ignore distance)
// to (first steering frame, dud frame, sounds), a missile launched level with its point straight
// above it steers from the end of the delay, turns dud at delay plus period, and never homes with
// a negative delay or while the point is nearer than the ignore distance; the steering strength
// by distance and world width; and a homing velocity past the limit cut to it by bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "../MissileTestKit.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"

using MissileTestKit::Ears;
using MissileTestKit::IsAlive;
using MissileTestKit::kBlast;
using MissileTestKit::kLevelFlight;
using MissileTestKit::kSky;
using MissileTestKit::MissileRound;

namespace
{
std::string Definition(const std::string& delay, const std::string& period, const std::string& ignore)
{
    return std::string(kLevelFlight) + kBlast + "HomingDelay = " + delay + "; HomingPeriod = " + period +
           "; HomingDistIgnore = " + ignore + "; HomingMaxSpeed = 32; HomingSeekFactor = 1; "
           "LockSound = \"Test/Lock\"; DudSound = \"Test/Dud\"; TrailSound = \"Test/Trail\"; ";
}

// The launch as the homing gadget describes it: the point in world coordinates (y up).
PayloadSpawnDesc Aimed(uint32_t kind, XVector2f at, XVector2f velocity, XVector2f landscapeTarget)
{
    PayloadSpawnDesc description = MissileRound::Describe(kind, at, velocity);
    description.TargetPosition = {landscapeTarget.x, -landscapeTarget.y};
    return description;
}

struct Timeline
{
    int steers = 0; // first frame after launch whose velocity left the level line
    int dud = 0;
    size_t locks = 0;
    size_t duds = 0;
};

Timeline Fly(const std::string& definition, int frames)
{
    MissileRound r({{"HomingMissile", definition}});
    Ears ears;
    r.round.Open();
    auto* missile = r.Launch<HomingMissilePayload>(
        Aimed(kPayload_HomingMissile, kSky, {1.0f, 0.0f}, {kSky.x + 10.0f, kSky.y - 300.0f}));
    EXPECT_NE(missile, nullptr);
    Timeline t;
    if (missile == nullptr)
        return t;
    EXPECT_EQ(missile->GetHomingBlock().target[1], kSky.y - 300.0f) << "the point in landscape coordinates";
    for (int frame = 1; frame <= frames && IsAlive(missile); ++frame)
    {
        r.round.Frame();
        if (t.steers == 0 && missile->GetVelocity().y != 0.0f)
            t.steers = frame;
        if (t.dud == 0 && missile->GetHomingBlock().dud != 0)
            t.dud = frame;
    }
    t.locks = ears.Named("Test/Lock").size();
    t.duds = ears.Named("Test/Dud").size();
    return t;
}

TEST(HomingMissilePayloadTest, TheDelayAndPeriodSetWhenItSteersAndWhenItTurnsDud)
{
    struct Row
    {
        const char* what;
        const char* delay;
        const char* period;
        const char* ignore;
        int steers; // 0 never
        int dud;    // 0 never
        size_t locks;
        size_t duds;
    };
    const Row rows[] = {
        {"no delay", "0", "0.5", "1", 1, 30, 1, 1},
        {"a quarter second's delay", "0.25", "0.5", "1", 15, 45, 1, 1},
        {"no period: dud at the delay", "0.25", "0", "1", 0, 15, 0, 1},
        {"a negative delay never homes", "-1", "0.5", "1", 0, 0, 0, 0},
        {"the point nearer than the ignore distance", "0", "0.5", "1000", 0, 30, 1, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const Timeline t = Fly(Definition(row.delay, row.period, row.ignore), 80);
        // Timers count whole logic steps of a float 1/60: a boundary may fall one frame later.
        if (row.steers == 0)
            EXPECT_EQ(t.steers, 0);
        else
            EXPECT_LE(std::abs(t.steers - row.steers), 1) << t.steers;
        if (row.dud == 0)
            EXPECT_EQ(t.dud, 0);
        else
            EXPECT_LE(std::abs(t.dud - row.dud), 1) << t.dud;
        EXPECT_EQ(t.locks, row.locks);
        EXPECT_EQ(t.duds, row.duds);
    }
}

TEST(HomingMissilePayloadTest, TheSteeringStrengthFallsWithDistanceToAQuarterOfTheWorldsWidth)
{
    struct Row
    {
        float distance;
        float width;
        float k;
    };
    const Row rows[] = {{0.0f, 4096.0f, 1.0f},        {0.5f * 4096.0f, 4096.0f, 0.5f}, {0.8f * 4096.0f, 4096.0f, 0.25f},
                        {8192.0f, 4096.0f, 0.25f},    {1024.0f, 4096.0f, 0.75f},       {10.0f, 0.0f, 1.0f}};
    for (const Row& row : rows)
        EXPECT_EQ(HomingMissilePayload::SteeringStrength(row.distance, row.width), row.k)
            << row.distance << " in " << row.width;
}

TEST(HomingMissilePayloadTest, AHomingVelocityPastTheLimitIsCutToItWithoutTurning)
{
    MissileRound r({{"HomingMissile", Definition("0", "1", "1")}});
    r.round.Open();
    auto* missile = r.Launch<HomingMissilePayload>(
        Aimed(kPayload_HomingMissile, kSky, {0.0f, -40.0f}, {kSky.x, kSky.y - 3000.0f}));
    ASSERT_NE(missile, nullptr);
    r.round.Frame();
    ASSERT_TRUE(IsAlive(missile));
    EXPECT_EQ(missile->GetHomingBlock().homingVelocity[0], 0.0f);
    EXPECT_EQ(missile->GetHomingBlock().homingVelocity[1], -32.0f);
    EXPECT_EQ(missile->GetVelocity().x, 0.0f);
    EXPECT_EQ(missile->GetVelocity().y, -32.0f);
    EXPECT_EQ(missile->GetOrientationMode(), MissilePayload::kOrient_AlongFlight) << "pointing along its flight";
}

// The point comes from a peer's or a replay's spawn description, the homing velocity from a
// loaded block: where either is no number the step cannot steer, and the missile flies on as the
// physics moves it, never held where it is by a velocity the physics throws away each frame.
TEST(HomingMissilePayloadTest, APointOrAHomingVelocityThatIsNoNumberLeavesTheMissileToItsFlight)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* what;
        XVector2f target;
        float loadedVelocityX;
    };
    const Row rows[] = {
        {"a point that is no number", {nan, nan}, 0.0f},
        {"a point at infinity", {inf, -inf}, 0.0f},
        {"a loaded homing velocity that is no number", {kSky.x + 10.0f, kSky.y - 300.0f}, nan},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"HomingMissile", Definition("0", "1", "1")}});
        r.round.Open();
        auto* missile =
            r.Launch<HomingMissilePayload>(Aimed(kPayload_HomingMissile, kSky, {1.0f, 0.0f}, row.target));
        ASSERT_NE(missile, nullptr);
        if (std::isnan(row.loadedVelocityX))
        {
            r.round.Frame();
            missile->HomingBlock().homingVelocity[0] = row.loadedVelocityX;
        }
        const XVector2f start = missile->GetPosition();
        for (int frame = 0; frame < 10; ++frame)
            r.round.Frame();
        ASSERT_TRUE(IsAlive(missile));
        const XVector2f v = missile->GetVelocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
        EXPECT_GT(missile->GetPosition().x, start.x) << "it flies on";
    }
}
} // namespace
