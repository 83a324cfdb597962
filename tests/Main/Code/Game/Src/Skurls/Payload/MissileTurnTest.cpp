// Shells and grenades in a whole turn of the game's own turn logic, with the data set's rows: a
// bazooka shell and a grenade described as a gadget describes them, fired at the other team in the
// shooter's turn. They cut the land and damage the creature through the explosion manager, the
// turn waits for the grenade's fuse before its damage phase, the run is the same twice and the
// same with the collision step threaded, and saves taken mid-flight, mid-fuse and just after the
// grenade's first bounce, each loaded into a world built afresh, run on bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence, so it takes the kit's shooter places and
// the target, on the other team, is team 1's first.
constexpr int32_t kTarget = 2;
// In the first turn (its InTurn begins at frame 122).
constexpr int kLaunch = 140;
constexpr int kFrames = 720;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t targetHealth = 0;
    int explosions = 0;
    size_t cuts = 0;
    int shellGone = 0;
    int grenadeGone = 0;
    int firstBounce = 0;
    int damagePhase = 0;
    int endingTurn = 0;
    int32_t endTeam = -1;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
          int loadFrame = 0)
{
    MissileRound r({}, threaded, true, {}, RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    MissilePayload* shell = r.Pooled(kPayload_Bazooka);
    MissilePayload* grenade = r.Pooled(kPayload_Grenade);
    Trace trace;
    float bounced = 0.0f;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            // As the launchers fill them: the shooter's team and creature, the launch time.
            PayloadSpawnDesc fired = MissileRound::Describe(kPayload_Bazooka, {kTargetX - 30.0f, 20.0f}, {0.05f, 0.2f});
            fired.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            fired.DeploymentId = 1;
            EXPECT_EQ(r.Launch(fired), shell);
            PayloadSpawnDesc thrown = MissileRound::Describe(kPayload_Grenade, {kTargetX + 25.0f, 20.0f}, {0.0f, 0.1f}, 5.0f);
            thrown.LaunchTime = fired.LaunchTime;
            thrown.DeploymentId = 2;
            EXPECT_EQ(r.Launch(thrown), grenade);
            r.payloads().RequestRetreat(kPayload_Grenade);
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (trace.shellGone == 0 && frame > kLaunch && !MissileTestKit::IsAlive(shell))
            trace.shellGone = frame;
        if (trace.grenadeGone == 0 && frame > kLaunch && !MissileTestKit::IsAlive(grenade))
            trace.grenadeGone = frame;
        if (trace.firstBounce == 0 && MissileTestKit::IsAlive(grenade) &&
            grenade->GetMissileBlock().lastBouncePosition[1] != bounced)
        {
            if (frame > kLaunch + 1)
                trace.firstBounce = frame;
            bounced = grenade->GetMissileBlock().lastBouncePosition[1];
        }
        const uint32_t state = r.round.state();
        if (trace.damagePhase == 0 &&
            (state == TurnLogic::kMainState_ApplyingDamage1 || state == TurnLogic::kMainState_ApplyingDamage2))
            trace.damagePhase = frame;
        if (trace.endingTurn == 0 && state == TurnLogic::kMainState_EndingTurn)
            trace.endingTurn = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.round.Creature(kTarget)->GetHealth();
    trace.explosions = r.explosions();
    trace.cuts = r.round.explosions->seen.size();
    trace.endTeam = r.round.turn().GetCurrentTeam();
    return trace;
}

TEST(MissileTurnTest, AShellAndAGrenadeCutTheLandAndHurtTheTargetAfterTheTurnHasWaited)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.shellGone, kLaunch) << "the shell burst";
    ASSERT_GT(run.grenadeGone, kLaunch) << "the grenade's fuse ended";
    EXPECT_LT(run.shellGone, kLaunch + 60);
    EXPECT_NEAR(run.grenadeGone - kLaunch, 300, 3) << "five seconds of fuse";
    EXPECT_GT(run.firstBounce, kLaunch) << "the grenade bounced before its fuse ended";
    EXPECT_LT(run.firstBounce, run.grenadeGone);
    EXPECT_EQ(run.explosions, 2);
    EXPECT_GE(run.cuts, 2u) << "both cut the land";
    // The retreat's three seconds ran out long before the fuse did.
    EXPECT_GT(run.endingTurn, run.grenadeGone) << "the turn did not end while the grenade burned";
    EXPECT_GT(run.damagePhase, run.grenadeGone) << "nor took its damage";
    EXPECT_LT(run.targetHealth, 100) << "the target was hurt";
}

TEST(MissileTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.targetHealth, first.targetHealth);
        EXPECT_LT(first.targetHealth, 100);
    }
}

TEST(MissileTurnTest, SavesInFlightMidFuseAndAfterABounceLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.firstBounce, kLaunch);
    const std::map<int, const char*> points = {
        {kLaunch + 3, "mid-flight"}, {plain.firstBounce, "just after a bounce"}, {kLaunch + 150, "mid-fuse"}};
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
