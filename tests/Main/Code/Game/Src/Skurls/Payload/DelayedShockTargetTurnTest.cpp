// The rocket, the battery and the target in a whole turn of the game's own turn logic, with the
// data set's rows: a rocket placed with no turns to wait over the fixture's far floor, a target
// standing on the lower floor between the two creatures of the other team, and a battery thrown
// beside the first of them. The battery's chain runs creature, target, creature; the target is
// destroyed and leaves the registry; the turn ends once the world is quiet, its end launches the
// rocket and the damage phase waits for it to burst. The run is the same twice, inline and with
// the collision step threaded, and saves taken while the rocket waits and between two reveals,
// each loaded into a world built afresh, run on bit for bit.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "DelayedShockTargetKit.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/ES_EntityManager.h"

using namespace DelayedShockTargetKit;
using namespace WholeTurnKit;

namespace
{
constexpr int kLaunch = 140;
constexpr int kFrames = 900;
constexpr float kTargetPayloadX = 1740.0f;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t health[4] = {};
    uint32_t links = 0;
    int32_t linked[3] = {-1, -1, -1};
    int firstReveal = 0;
    int secondReveal = 0;
    int batteryGone = 0;
    int targetGone = 0;
    bool targetRegistered = false;
    int endingTurn = 0;
    int rocketLaunched = 0;
    int damagePhase = 0;
    int rocketGone = 0;
    // The frame the run began at, and the small explosions (the battery's end effect among them)
    // spawned by each frame.
    int startFrame = 0;
    std::map<int, size_t> smallExplosionsBy;
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    auto r = MakeRound({}, threaded);
    HuxPtr<SeenEffects> effects{new SeenEffects};
    ObjectsTestKit::CarryShippedMasks(r->round);
    r->round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    auto* rocket = r->Pooled<W1RocketPayload>(kPayload_W1Rocket);
    auto* battery = r->Pooled<DodgyPhoneBatteryPayload>(kPayload_DodgyPhoneBattery);
    auto* target = r->Pooled<TargetPayload>(kPayload_Target);
    ES_EntityManager::SetActive(true);
    XID id(TargetPayload::kType_Target, 3);
    if (load != nullptr && IsAlive(target))
        ES_EntityManager::Register(id, target);
    Trace trace;
    trace.startFrame = frame;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            const float now = TaskMan::GetInstance()->GetGameTime();
            PayloadSpawnDesc placed = MissileRound::Describe(kPayload_W1Rocket, {MissileTestKit::kFloorX, -150.0f},
                                                             {0.0f, 6.0f}, 0.0f);
            placed.LaunchTime = now;
            EXPECT_EQ(r->Launch<W1RocketPayload>(placed), rocket);
            PayloadSpawnDesc standing = MissileRound::Describe(kPayload_Target, {kTargetPayloadX, 60.0f}, {0.0f, 0.0f});
            standing.PlaceOnGround = 1;
            standing.ScriptObjectId = 3;
            standing.LaunchTime = now;
            EXPECT_EQ(r->Launch<TargetPayload>(standing), target);
            ES_EntityManager::Register(id, target);
            PayloadSpawnDesc thrown =
                MissileRound::Describe(kPayload_DodgyPhoneBattery, {kTargetX + 20.0f, 40.0f}, {0.0f, 0.0f});
            thrown.LaunchTime = now;
            thrown.DeploymentId = 1;
            EXPECT_EQ(r->Launch<DodgyPhoneBatteryPayload>(thrown), battery);
            r->payloads().RequestRetreat(kPayload_DodgyPhoneBattery);
        }
        const int32_t revealedBefore = battery->GetShockBlock().linksRevealed;
        r->round.Frame();
        ++frame;
        trace.checksums.push_back(r->round.harness.checksums.back());
        trace.smallExplosionsBy[frame] = effects->Count("PFX_SmallExplosion");
        if (frame <= kLaunch)
            continue;
        if (IsAlive(battery))
        {
            const DodgyPhoneBatteryPayload::Block& b = battery->GetShockBlock();
            trace.links = b.linksFound;
            for (int k = 0; k < 3; ++k)
                trace.linked[k] = b.linkEntity[k];
            if (b.linksRevealed == 1 && revealedBefore == 0)
                trace.firstReveal = frame;
            if (b.linksRevealed == 2 && revealedBefore == 1)
                trace.secondReveal = frame;
        }
        else if (trace.batteryGone == 0)
            trace.batteryGone = frame;
        if (trace.targetGone == 0 && !IsAlive(target))
            trace.targetGone = frame;
        const uint32_t state = r->round.state();
        if (trace.endingTurn == 0 && state == TurnLogic::kMainState_EndingTurn)
            trace.endingTurn = frame;
        if (trace.rocketLaunched == 0 && rocket->GetRocketBlock().launched != 0)
            trace.rocketLaunched = frame;
        if (trace.damagePhase == 0 && state == TurnLogic::kMainState_ApplyingDamage1)
            trace.damagePhase = frame;
        if (trace.rocketGone == 0 && trace.rocketLaunched != 0 && !IsAlive(rocket))
            trace.rocketGone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    for (int32_t c = 0; c < 4; ++c)
        trace.health[c] = r->round.Creature(c)->GetHealth();
    trace.targetRegistered = ES_EntityManager::Find(id) != nullptr;
    ES_EntityManager::Clear();
    return trace;
}

TEST(DelayedShockTargetTurnTest, TheBatteryShocksCreatureTargetCreatureAndTheTurnEndLaunchesTheRocket)
{
    const Trace run = RunTurn(false);
    EXPECT_EQ(run.links, 3u) << "creature, target, creature";
    EXPECT_GT(run.firstReveal, kLaunch);
    EXPECT_GT(run.secondReveal, run.firstReveal);
    EXPECT_GT(run.batteryGone, run.secondReveal);
    EXPECT_GT(run.targetGone, run.batteryGone) << "its one point of damage destroys it";
    EXPECT_FALSE(run.targetRegistered) << "and it left the registry";
    EXPECT_GT(run.endingTurn, run.batteryGone) << "the battery held the turn";
    EXPECT_GE(run.rocketLaunched, run.endingTurn) << "the turn end launched the rocket";
    EXPECT_GE(run.damagePhase, run.rocketLaunched);
    EXPECT_GT(run.rocketGone, run.rocketLaunched) << "and the rocket burst";
    EXPECT_EQ(run.health[0], 100 - 25) << "Shock1";
    EXPECT_EQ(run.health[1], 100 - 15) << "Shock3";
}

TEST(DelayedShockTargetTurnTest, TheTurnRunsTheSameTwiceAndTheSameWithTheCollisionStepThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.health[0], first.health[0]);
        EXPECT_EQ(second.health[1], first.health[1]);
    }
}

void SaveAndLoad(const std::map<int, const char*>& points)
{
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.health[0], first.health[0]);
            EXPECT_EQ(loaded.health[1], first.health[1]);
            EXPECT_EQ(loaded.rocketGone, first.rocketGone);
            EXPECT_EQ(loaded.targetRegistered, first.targetRegistered) << "the destroyed target left the registry";
            // The battery's chain after the load shows what the one that ran on showed.
            const int from = loaded.startFrame;
            EXPECT_EQ(loaded.smallExplosionsBy.at(kFrames),
                      first.smallExplosionsBy.at(kFrames) - first.smallExplosionsBy.at(from));
        });
}

TEST(DelayedShockTargetTurnTest, SavesWhileTheRocketWaitsAndBetweenTwoRevealsLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.secondReveal, plain.firstReveal + 1);
    SaveAndLoad({{kLaunch + 20, "while the rocket waits"}, {plain.firstReveal + 1, "between two reveals"}});
}

// By then the battery is spent: its block is carried as it was saved, as the rocket's is.
TEST(DelayedShockTargetTurnTest, ASaveWhileTheRocketFliesLoadsIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.rocketGone, plain.rocketLaunched + 5);
    SaveAndLoad({{plain.rocketLaunched + 5, "while the rocket flies"}});
}
} // namespace
