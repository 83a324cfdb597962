// The bunker buster in the real world on the fixture land: it bores a thin wall and flies on out
// of it (sound and dig effect stopped), bursts inside deep land once it has bored its distance,
// bursts at once on land the match makes indestructible, bursts for a target within its gouge
// radius at the point stepped toward it (at most 100 steps), takes its bore velocity again when
// stopped dead, ends a burrow at once with a mask of no size, and turns its mesh with its flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../Physics/FixtureLand.h"
#include "../MissileTestKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Sound/BaseSound.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr float kHalfPi = 1.5707964f;

// Level flight at the launch velocity, boring on at the speed it struck with; the bounce blast
// gouges the tunnel ahead of it (its shock range as wide as its hole, so the soil breaks out to
// the whole radius), the main blast is told apart by its radius of 20.
std::string Buster(const std::string& extra, const std::string& bounce = "LandGougeRadius = 16; ShockRangeMin = 3; ShockRangeMax = 16;")
{
    return std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
           "AllowDrowning = true; BoreSpeed = 1; BurrowSound = \"Dig\"; DigPFX = \"\"; "
           "DigParticleOffset = { x = 0; y = 0; } BounceExplosion = { " + bounce + " } " +
           (extra.find("BoreDist") == std::string::npos ? "BoreDist = 1000; " : "") + extra;
}

// The buster from its pool, given the projectile's box: the fixture's masks service is built
// without the match's named mask rectangles, so its own mask has no size there.
BunkerBusterPayload* Boxed(MissileRound& r)
{
    BunkerBusterPayload* buster = r.Pooled<BunkerBusterPayload>(kPayload_BunkerBuster);
    buster->SetCollision(kGroup_Missile, 3);
    return buster;
}

struct Flight
{
    int burrowedAt = 0;
    float burrowedX = 0.0f;
    int leftAt = 0;
    int goneAt = 0;
    float leftX = 0.0f;
    float goneX = 0.0f;
    bool soundWhileBurrowing = false;
    bool soundAfterLeaving = false;
    std::vector<float> xs;
};

Flight Fly(MissileRound& r, BunkerBusterPayload* buster, int limit)
{
    Flight f;

    for (int frame = 1; frame <= limit && MissileTestKit::IsAlive(buster); ++frame)
    {
        r.round.Frame();
        const bool burrowing = buster->GetBunkerBlock().burrowing != 0;
        f.xs.push_back(buster->GetPosition().x);
        if (burrowing && f.burrowedAt == 0)
        {
            f.burrowedAt = frame;
            f.burrowedX = buster->GetPosition().x;
        }
        if (burrowing && buster->GetBurrowSound() != nullptr && buster->GetBurrowSound()->IsPlaying())
            f.soundWhileBurrowing = true;
        if (!burrowing && f.burrowedAt != 0 && f.leftAt == 0)
        {
            f.leftAt = frame;
            f.leftX = buster->GetPosition().x;
        }
        if (f.leftAt != 0 && frame > f.leftAt + 2 && buster->GetBurrowSound() != nullptr &&
            buster->GetBurrowSound()->IsPlaying())
            f.soundAfterLeaving = true;
        if (!MissileTestKit::IsAlive(buster))
        {
            f.goneAt = frame;
            f.goneX = buster->GetPosition().x;
        }
    }
    return f;
}

// The last cut of the main blast (radius 20), in world pixels.
bool MainBlastAt(MissileRound& r, float* x)
{
    for (auto it = r.round.explosions->seen.rbegin(); it != r.round.explosions->seen.rend(); ++it)
        if (it->cut.radius == 20)
        {
            *x = float(it->cut.x);
            return true;
        }
    return false;
}

// The bounce blasts' holes are blown out of the map as the program's destruction does, so the
// tunnel opens ahead of the buster as it bores.
TEST(BunkerBusterPayloadTest, ItBoresAThinWallAndFliesOnOutOfIt)
{
    MissileRound r({{"BunkerBuster", Buster("")}});
    r.round.explosions->carve = true;
    BunkerBusterPayload* buster = Boxed(r);
    // The wall stands at x 250..259 from y 0 down to the floor.
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, {200.0f, 50.0f}, {2.0f, 0.0f})), buster);
    const Flight f = Fly(r, buster, 120);
    ASSERT_GT(f.burrowedAt, 0) << "it struck the wall and burrowed";
    ASSERT_GT(f.leftAt, f.burrowedAt) << "and came out of it";
    EXPECT_GT(f.leftX, f.burrowedX) << "it moved through the wall while it bored";
    for (int32_t x = 250; x <= 259; ++x)
        EXPECT_FALSE(FixtureLand::IsLand(x, 50)) << "the tunnel is open at " << x;
    EXPECT_TRUE(f.soundWhileBurrowing);
    EXPECT_FALSE(f.soundAfterLeaving) << "the burrow sound stopped";
    EXPECT_EQ(buster->GetBunkerBlock().digEffect, -1);
    EXPECT_TRUE(MissileTestKit::IsAlive(buster)) << "it flies on";
    EXPECT_GT(buster->GetPosition().x, 300.0f);
    EXPECT_EQ(buster->GetVelocity().x, 2.0f) << "at its bore velocity";
}

TEST(BunkerBusterPayloadTest, ItBurstsInsideDeepLandOnceItHasBoredItsDistance)
{
    MissileRound r({{"BunkerBuster", Buster("BoreDist = 40;")}});
    r.round.explosions->carve = true;
    FixtureLand::Fill(-1400, -250, -1100, 50);
    BunkerBusterPayload* buster = Boxed(r);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, {-1440.0f, -100.0f}, {2.0f, 0.0f})), buster);
    const Flight f = Fly(r, buster, 200);
    ASSERT_GT(f.burrowedAt, 0);
    ASSERT_GT(f.goneAt, f.burrowedAt) << "it burst";
    EXPECT_EQ(f.leftAt, 0) << "still burrowing when it burst";
    EXPECT_GT(buster->GetBunkerBlock().boredDistance, 40.0f);
    EXPECT_LT(buster->GetBunkerBlock().boredDistance, 50.0f);
    EXPECT_GT(f.goneX, -1400.0f) << "inside the block";
    EXPECT_GT(f.goneX - f.burrowedX, 40.0f) << "past its bore distance from where it struck";
    EXPECT_LT(f.goneX, -1300.0f) << "long before the block's far side";
}

TEST(BunkerBusterPayloadTest, OnIndestructibleMatchLandItBurstsAtTheFirstContact)
{
    MissileRound r({{"BunkerBuster", Buster("")}});
    MatchSpec::SetLandIndestructible(true);
    BunkerBusterPayload* buster = Boxed(r);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, {200.0f, 50.0f}, {2.0f, 0.0f})), buster);
    const Flight f = Fly(r, buster, 120);
    MatchSpec::SetLandIndestructible(false);
    EXPECT_GT(f.goneAt, 0) << "it burst";
    EXPECT_EQ(f.burrowedAt, 0) << "without boring";
    EXPECT_LT(f.goneX, 251.0f);
}

// A baked strip of land that cannot be destroyed where the buster strikes the wall sets it off
// at that first contact, as the match's land does.
TEST(BunkerBusterPayloadTest, AnIndestructibleBakedStripAheadSetsItOffAtTheFirstContact)
{
    MissileRound r({{"BunkerBuster", Buster("")}});
    WS_System* system = WS_System::GetInstance();
    if (system->GetBaker() == nullptr)
        system->Initialise(WS_System::kRunMode_Game, "data:", 0);
    ASSERT_NE(system->GetBaker(), nullptr);
    uint8_t* info = system->GetBaker()->GetLandInfo().GetData();
    ASSERT_NE(info, nullptr);
    // The strip lies a mask's height below the buster's world position at the wall's face.
    for (int32_t y = -70; y <= -50; ++y)
        for (int32_t x = 230; x <= 260; ++x)
            info[size_t(y + WS_CollisionManager::kOriginY) * WS_CollisionManager::kMapWidth +
                 size_t(x + WS_CollisionManager::kOriginX)] = 0x40;
    ASSERT_TRUE(system->GetCollisionManager()->TestBakedColumns(243, -60, 21, 4));
    BunkerBusterPayload* buster = Boxed(r);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, {200.0f, 50.0f}, {2.0f, 0.0f})), buster);
    const Flight f = Fly(r, buster, 120);
    system->GetBaker()->GetLandInfo().Clear();
    EXPECT_GT(f.goneAt, 0) << "it burst";
    EXPECT_EQ(f.burrowedAt, 0) << "without boring";
    EXPECT_LT(f.goneX, 251.0f);
}

// A creature box within the gouge radius: the blast is where stepping one unit at a time from the
// buster first comes within the shock range's minimum of the box, or 100 steps on.
TEST(BunkerBusterPayloadTest, ATargetWithinTheGougeRadiusSetsItOffAtTheSteppedPoint)
{
    struct Row
    {
        float gouge;
        float shockMin;
        float gap;
        // Steps from the buster to the blast: the gap less the shock range's minimum, rounded up.
        float steps;
    };
    const Row rows[] = {{30.0f, 3.0f, 20.0f, 17.0f}, {30.0f, 0.5f, 28.0f, 28.0f}, {300.0f, 0.5f, 200.0f, 100.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "gouge " << row.gouge << " gap " << row.gap);
        MissileRound r({{"BunkerBuster", Buster("", "LandGougeRadius = " + std::to_string(row.gouge) +
                                                         "; ShockRangeMin = " + std::to_string(row.shockMin) + "; ShockRangeMax = 6;")}});
        const XVector2f at = {-800.0f, -300.0f};
        BunkerBusterPayload* buster = Boxed(r);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, at, {0.0f, 0.0f})), buster);
        // The box's near face lies the gap to the right of the buster.
        auto target = r.Body(kGroup_Skurl, {at.x + 1000.0f, at.y});
        ASSERT_TRUE(target);
        const float halfWidth = target->GetCollisionExtents().x / 2.0f;
        target->SetPosition({at.x + row.gap + halfWidth, at.y});
        target->StorePreviousState();
        EXPECT_EQ(r.FramesUntilGone(buster, 5), 1);
        r.Frames(3);
        float x = 0.0f;
        ASSERT_TRUE(MainBlastAt(r, &x));
        EXPECT_EQ(x, std::trunc(at.x + row.steps)) << "the blast point";
    }
}

TEST(BunkerBusterPayloadTest, StoppedDeadItTakesItsBoreVelocityAgain)
{
    MissileRound r({{"BunkerBuster", Buster("")}});
    BunkerBusterPayload* buster = Boxed(r);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, MissileTestKit::kSky, {0.0f, 0.0f})), buster);
    buster->BunkerBlock().boreVelocity[0] = 1.5f;
    buster->BunkerBlock().boreVelocity[1] = 0.25f;
    r.Frames(1);
    EXPECT_EQ(buster->GetVelocity().x, 1.5f);
    EXPECT_EQ(buster->GetVelocity().y, 0.25f);
}

// With no size to step by, the look-ahead's count would have no end: the burrow ends at once.
TEST(BunkerBusterPayloadTest, AMaskOfNoWidthOrHeightEndsTheBurrowAtOnce)
{
    for (const int axis : {0, 1})
    {
        SCOPED_TRACE(axis);
        MissileRound r({{"BunkerBuster", Buster("")}});
        BunkerBusterPayload* buster = Boxed(r);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, MissileTestKit::kSky, {1.0f, 0.0f})), buster);
        buster->BunkerBlock().halfMask[axis] = 0.0f;
        buster->BunkerBlock().burrowing = 1;
        r.Frames(1);
        EXPECT_EQ(buster->GetBunkerBlock().burrowing, 0u);
    }
}

TEST(BunkerBusterPayloadTest, TheMeshTurnsWithTheFlight)
{
    struct Row
    {
        float x;
        float y;
        float turn;
    };
    // Landscape y points down.
    const Row rows[] = {{1.0f, 0.0f, 3.1415927f - kHalfPi},
                        {-1.0f, 0.0f, -kHalfPi},
                        {0.0f, 1.0f, 0.0f},
                        {0.0f, -1.0f, -3.1415927f}};
    for (const Row& row : rows)
        EXPECT_NEAR(BunkerBusterPayload::MeshRotation(row.x, row.y), row.turn, 1e-6f) << row.x << ", " << row.y;
}
} // namespace

// A block from a save or a peer may hold anything: no number, infinities and huge reaches in the
// burrow's sizes, velocity and distances step the buster without a fault and leave it to die.
TEST(BunkerBusterPayloadTest, AHostileLoadedBlockStepsWithoutAFault)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Row
    {
        float half;
        float gouge;
        float bore;
        float bored;
        float last;
    };
    const Row rows[] = {{nan, 16.0f, 1.0f, 0.0f, 0.0f}, {7.0f, nan, nan, nan, nan},   {inf, inf, inf, 0.0f, inf},
                        {-7.0f, -16.0f, -1.0f, -5.0f, 0.0f}, {7.0f, 3e38f, 3e38f, 0.0f, -3e38f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.half << " " << row.gouge << " " << row.bore);
        MissileRound r({{"BunkerBuster", Buster("")}});
        BunkerBusterPayload* buster = Boxed(r);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_BunkerBuster, MissileTestKit::kSky, {0.0f, 0.0f})), buster);
        auto& block = buster->BunkerBlock();
        block.burrowing = 1;
        block.halfMask[0] = block.halfMask[1] = row.half;
        block.gougeRadius = row.gouge;
        block.gougeRadiusSquared = row.gouge * row.gouge;
        block.boreVelocity[0] = block.boreVelocity[1] = row.bore;
        block.boredDistance = row.bored;
        block.lastCounted[0] = block.lastCounted[1] = row.last;
        r.Frames(3);
        SUCCEED();
    }
}
