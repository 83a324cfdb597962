// The air-dropped payloads in a whole turn of the game's own turn logic with the data set's rows:
// an air-strike bomb, a carpet bomb and a bunker buster dropped as the bomb drop describes them
// and a holy hand grenade thrown beside the target. The bombs burst, the carpet bomb bounces,
// the buster starts its burrow and the grenade sounds its fanfare before it goes off; the run is
// the same twice and the same with the collision step threaded, and saves taken mid-burrow and
// between two carpet bounces, each loaded into a world built afresh, run on bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
constexpr int32_t kTarget = 0;
// In the first turn (its InTurn begins at frame 122).
constexpr int kLaunch = 140;
constexpr int kFrames = 600;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t targetHealth = 0;
    int explosions = 0;
    int strikeGone = 0;
    int firstCarpetBounce = 0;
    int secondCarpetBounce = 0;
    int burrowed = 0;
    int grenadeGone = 0;
    size_t fanfares = 0;
};

PayloadSpawnDesc Dropped(uint32_t kind, XVector2f at, XVector2f velocity, int32_t deployment)
{
    PayloadSpawnDesc spawn = MissileRound::Describe(kind, at, velocity);
    spawn.LaunchTime = TaskMan::GetInstance()->GetGameTime();
    spawn.DeploymentId = deployment;
    return spawn;
}

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({}, threaded, true);
    // The fixture's masks service has no named rectangles: the buster takes the projectile box.
    r.Pooled(kPayload_BunkerBuster)->SetCollision(kGroup_Missile, 3);
    MissileTestKit::Ears ears;
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    MissilePayload* strike = r.Pooled(kPayload_AirStrike);
    auto* carpet = r.Pooled<CarpetBombPayload>(kPayload_CarpetBomb);
    auto* buster = r.Pooled<BunkerBusterPayload>(kPayload_BunkerBuster);
    MissilePayload* grenade = r.Pooled(kPayload_HolyHandGrenade);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            EXPECT_EQ(r.Launch(Dropped(kPayload_AirStrike, {kTargetX - 5.0f, -60.0f}, {0.0f, 3.0f}, 1)), strike);
            EXPECT_EQ(r.Launch(Dropped(kPayload_CarpetBomb, {kTargetX - 120.0f, -40.0f}, {0.0f, 2.0f}, 1)), carpet);
            EXPECT_EQ(r.Launch(Dropped(kPayload_BunkerBuster, {kTargetX + 150.0f, -20.0f}, {0.0f, 3.0f}, 1)), buster);
            EXPECT_EQ(r.Launch(Dropped(kPayload_HolyHandGrenade, {kTargetX + 60.0f, 20.0f}, {0.5f, 0.0f}, 2)), grenade);
        }
        const uint32_t bouncesBefore = carpet->GetBouncesLeft();
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (trace.strikeGone == 0 && frame > kLaunch && !MissileTestKit::IsAlive(strike))
            trace.strikeGone = frame;
        if (frame > kLaunch + 1 && MissileTestKit::IsAlive(carpet) && carpet->GetBouncesLeft() < bouncesBefore)
        {
            if (trace.firstCarpetBounce == 0)
                trace.firstCarpetBounce = frame;
            else if (trace.secondCarpetBounce == 0)
                trace.secondCarpetBounce = frame;
        }
        if (trace.burrowed == 0 && frame > kLaunch && buster->GetBunkerBlock().burrowing != 0)
            trace.burrowed = frame;
        if (trace.grenadeGone == 0 && frame > kLaunch && !MissileTestKit::IsAlive(grenade))
            trace.grenadeGone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.round.Creature(kTarget)->GetHealth();
    trace.explosions = r.explosions();
    trace.fanfares = ears.Named("Skurls/Weapons/HolyHandGrenadeFanfare").size();
    return trace;
}

TEST(AirDroppedTurnTest, TheDroppedBombsBurstBounceAndBoreAndTheGrenadeSoundsItsFanfare)
{
    const Trace run = RunTurn(false);
    EXPECT_GT(run.strikeGone, kLaunch) << "the air-strike bomb burst";
    EXPECT_LT(run.strikeGone, kLaunch + 120);
    EXPECT_GT(run.firstCarpetBounce, kLaunch) << "the carpet bomb bounced";
    EXPECT_GT(run.secondCarpetBounce, run.firstCarpetBounce) << "and bounced again";
    EXPECT_GT(run.burrowed, kLaunch) << "the buster started its burrow";
    EXPECT_GT(run.grenadeGone, kLaunch) << "the grenade went off";
    EXPECT_EQ(run.fanfares, 1u);
    EXPECT_GE(run.explosions, 4);
}

TEST(AirDroppedTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.targetHealth, first.targetHealth);
    }
}

TEST(AirDroppedTurnTest, SavesMidBurrowAndBetweenTwoCarpetBouncesLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.burrowed, kLaunch);
    ASSERT_GT(plain.secondCarpetBounce, plain.firstCarpetBounce + 1);
    const std::map<int, const char*> points = {{plain.burrowed + 2, "mid-burrow"},
                                               {plain.firstCarpetBounce + 1, "between two carpet bounces"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.targetHealth, first.targetHealth);
        });
}
} // namespace
