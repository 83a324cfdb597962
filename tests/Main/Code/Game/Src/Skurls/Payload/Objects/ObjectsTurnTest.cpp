// Placed objects in a whole turn of the game's own turn logic, from the data set's rows and made
// from descriptions as the gadgets and the landscape set-up make them: a mine thrown beside the
// target holds the turn until it arms, the target standing by sets it off, it ticks and blows a
// hole, and its blast sets off a row of barrels that pass it on one delay a link; on the other
// side of the level a magnet pulls a thrown mine, whose definition is magnetic. The run is the
// same twice, inline and with the collision step threaded, and saves taken while the mine ticks,
// with a barrel's explosion scheduled and mid-pull, each loaded into a world built afresh, run on
// bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "ObjectsTestKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace ObjectsTestKit;

namespace
{
constexpr int32_t kTarget = 0;
// In the first turn (its InTurn begins at frame 122).
constexpr int kLaunch = 140;
constexpr int kFrames = 560;
constexpr uint8_t kFuseSecs = 3;
// With their shipped boxes, 50 apart: the mine's push reaches only the first, each barrel's blast
// only the next.
const float kBarrelXs[] = {1680.0f, 1730.0f, 1780.0f};
// The fixture's own floor, far from every creature.
const XVector2f kMagnetAt = {MissileTestKit::kFloorX, MissileTestKit::kFloorTop - 12.0f};
const XVector2f kPulledFrom = {MissileTestKit::kFloorX + 100.0f, MissileTestKit::kFloorTop - 20.0f};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t targetHealth = 0;
    int32_t targetPending = 0;
    int explosions = 0;
    size_t cuts = 0;
    int armed = 0;
    bool busyUntilArmed = true;
    int setOff = 0;
    int mineGone = 0;
    int barrelGone[3] = {};
    int barrelScheduled[3] = {};
    int pullStarted = 0;
    float pulledX = 0.0f;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    ObjectRound r({}, threaded);
    r.round.Open();
    MatchSpec::SetMineFuseSecs(kFuseSecs);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    MinePayload* mine = r.Pooled<MinePayload>(kPayload_Mine, 0);
    MinePayload* pulled = r.Pooled<MinePayload>(kPayload_Mine, 1);
    BarrelPayload* barrels[3] = {};
    for (uint32_t i = 0; i < 3; ++i)
        barrels[i] = r.Pooled<BarrelPayload>(kPayload_OilBarrel, i);
    ElectromagnetPayload* magnet = r.Pooled<ElectromagnetPayload>(kPayload_Electromagnet, 0);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            // Landscape objects first, in slot order, as the round's set-up places them.
            for (float x : kBarrelXs)
            {
                BarrelPayload* barrel =
                    r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {x, float(kLowerTop) - 12.0f}));
                EXPECT_NE(barrel, nullptr);
                if (barrel != nullptr)
                    Hold(barrel);
            }
            PayloadSpawnDesc placed = ObjectRound::Describe(kPayload_Electromagnet, kMagnetAt);
            placed.MagnetAttract = 1;
            placed.MagnetPermanent = 1;
            EXPECT_EQ(r.Place<ElectromagnetPayload>(placed), magnet);
            Hold(magnet);
            // Thrown as the toss gadget throws them: the shooter's team, a gadget use each.
            PayloadSpawnDesc thrown = ObjectRound::Describe(kPayload_Mine, {kTargetX + 25.0f, 40.0f}, {0.5f, 0.0f});
            thrown.DeploymentId = 1;
            EXPECT_EQ(r.Place<MinePayload>(thrown), mine);
            PayloadSpawnDesc other = ObjectRound::Describe(kPayload_Mine, kPulledFrom);
            other.DeploymentId = 2;
            EXPECT_EQ(r.Place<MinePayload>(other), pulled);
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame <= kLaunch)
            continue;
        if (trace.armed == 0 && IsAlive(mine))
        {
            if (mine->IsArmed())
                trace.armed = frame;
            else
                trace.busyUntilArmed = trace.busyUntilArmed && mine->IsActivityBusy();
        }
        if (trace.setOff == 0 && IsAlive(mine) && mine->IsFuseRunning())
            trace.setOff = frame;
        if (trace.mineGone == 0 && !IsAlive(mine))
            trace.mineGone = frame;
        for (int i = 0; i < 3; ++i)
        {
            if (trace.barrelScheduled[i] == 0 && IsAlive(barrels[i]) && barrels[i]->IsExplosionScheduled())
                trace.barrelScheduled[i] = frame;
            if (trace.barrelGone[i] == 0 && !IsAlive(barrels[i]))
                trace.barrelGone[i] = frame;
        }
        if (trace.pullStarted == 0 && pulled->WasMagnetised())
            trace.pullStarted = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.round.Creature(kTarget)->GetHealth();
    trace.targetPending = r.round.Creature(kTarget)->GetPendingDamage();
    trace.explosions = r.explosions();
    trace.cuts = r.round.explosions->seen.size();
    trace.pulledX = pulled->GetPosition().x;
    return trace;
}

TEST(ObjectsTurnTest, AThrownMineArmsIsSetOffTicksAndBlowsAHoleAndARowOfBarrelsGoesOffAfterIt)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.armed, kLaunch) << "the thrown mine armed";
    EXPECT_GE(run.armed - kLaunch, 90) << "after its delay of a second and a half";
    EXPECT_TRUE(run.busyUntilArmed) << "the turn waited for it meanwhile";
    ASSERT_GT(run.setOff, 0) << "the target standing by set it off";
    EXPECT_LE(run.setOff - run.armed, 1);
    ASSERT_GT(run.mineGone, run.setOff);
    EXPECT_NEAR(run.mineGone - run.setOff, kFuseSecs * 60, 2) << "the match's fuse";
    EXPECT_GE(run.cuts, 1u) << "it blew a hole";
    // Pending until the turn's damage phase takes it from the health.
    EXPECT_LT(run.targetHealth - run.targetPending, 100) << "and hurt the target";
    ASSERT_GT(run.barrelGone[0], 0) << "its blast set the first barrel off";
    EXPECT_LE(run.barrelGone[0] - run.mineGone, 5);
    for (int i = 1; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_GT(run.barrelScheduled[i], 0) << "reached by the barrel before it";
        EXPECT_EQ(run.barrelGone[i] - run.barrelScheduled[i], 30) << "half a second later";
        EXPECT_GT(run.barrelGone[i], run.barrelGone[i - 1]);
    }
    EXPECT_GE(run.explosions, 4);
    ASSERT_GT(run.pullStarted, kLaunch) << "the magnet took hold of the other mine";
    EXPECT_LT(run.pulledX, kPulledFrom.x - 10.0f) << "and pulled it towards itself";
}

TEST(ObjectsTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.targetPending, first.targetPending);
        EXPECT_EQ(second.pulledX, first.pulledX);
        EXPECT_GT(first.barrelGone[2], 0);
    }
}

TEST(ObjectsTurnTest, SavesWhileTickingWithABarrelScheduledAndMidPullLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.setOff, 0);
    ASSERT_GT(plain.barrelScheduled[1], 0);
    ASSERT_GT(plain.pullStarted, 0);
    const std::map<int, const char*> points = {{plain.pullStarted + 10, "mid-pull"},
                                               {plain.setOff + 40, "while the mine ticks"},
                                               {plain.barrelScheduled[1] + 5, "with a barrel's explosion scheduled"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.targetPending, first.targetPending);
            EXPECT_EQ(loaded.pulledX, first.pulledX);
        });
}
} // namespace
