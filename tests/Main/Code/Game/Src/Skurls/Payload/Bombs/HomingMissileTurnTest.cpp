// The data set's homing missile in a whole turn of the game's own turn logic, launched as the
// homing gadget describes it (the target creature's place as the point, in world coordinates):
// it climbs away from it, turns onto the point once its delay is over, bursts there, cuts the land and
// hurts the target. The run is the same twice, inline and with the collision step threaded;
// saves taken before and while it homes, loaded into a world built afresh, run on bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "../MissileTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
constexpr int32_t kTarget = 0;
constexpr int kLaunch = 140;
constexpr int kFrames = 600;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int homing = 0;
    int gone = 0;
    float aimAtLock = 0.0f; // cosine between its flight and the way to the point, as it locks on
    float aimLater = 0.0f;  // the same, twenty frames later
    float lastX = 0.0f;
    int32_t targetHealth = 0;
    std::vector<LandCut> cuts;
};

float Aim(HomingMissilePayload& missile)
{
    const XVector2f v = missile.GetVelocity();
    const XVector2f p = missile.GetPosition();
    const XVector2f t = {missile.GetHomingBlock().target[0] - p.x, missile.GetHomingBlock().target[1] - p.y};
    const float lengths = std::sqrt((v.x * v.x + v.y * v.y) * (t.x * t.x + t.y * t.y));
    return lengths > 0.0f ? (v.x * t.x + v.y * t.y) / lengths : 0.0f;
}

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({}, threaded, true);
    r.round.harness.physics->windScale = 0.0f;
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    auto* missile = r.Pooled<HomingMissilePayload>(kPayload_HomingMissile);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            PayloadSpawnDesc fired =
                MissileRound::Describe(kPayload_HomingMissile, {kTargetX - 200.0f, 20.0f}, {-0.15f, -0.45f});
            fired.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            fired.DeploymentId = 1;
            fired.TargetPosition = r.round.Creature(kTarget)->GetWorldPosition();
            EXPECT_EQ(r.Launch(fired), missile);
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame > kLaunch && IsAlive(missile))
        {
            trace.lastX = missile->GetPosition().x;
            if (trace.homing == 0 && missile->GetHomingBlock().lockSoundPlayed != 0)
            {
                trace.homing = frame;
                trace.aimAtLock = Aim(*missile);
            }
            if (trace.homing != 0 && frame == trace.homing + 20)
                trace.aimLater = Aim(*missile);
        }
        if (frame > kLaunch && trace.gone == 0 && !IsAlive(missile))
            trace.gone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.round.Creature(kTarget)->GetHealth();
    for (const SeenLandCuts::Seen& seen : r.round.explosions->seen)
        trace.cuts.push_back(seen.cut);
    return trace;
}

TEST(HomingMissileTurnTest, TheMissileTurnsOntoItsPointBurstsThereAndHurtsTheTarget)
{
    const Trace run = RunTurn(false);
    EXPECT_NEAR(run.homing - kLaunch, 30, 1) << "half a second of the row's delay";
    EXPECT_LT(run.aimAtLock, 0.5f) << "it was flying away from the point when it locked on";
    EXPECT_GT(run.aimLater, 0.9f) << "it turned onto the point";
    ASSERT_GT(run.gone, run.homing);
    ASSERT_EQ(run.cuts.size(), 1u);
    EXPECT_NEAR(float(run.cuts[0].x), kTargetX, 30.0f) << "it burst at its point";
    EXPECT_LT(run.targetHealth, 100);
}

TEST(HomingMissileTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.gone, first.gone);
    }
}

TEST(HomingMissileTurnTest, SavesBeforeAndWhileItHomesLoadIntoAWorldBuiltAfresh)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.homing, kLaunch);
    const std::map<int, const char*> points = {{kLaunch + 10, "before the lock"}, {plain.homing + 5, "homing"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.gone, first.gone);
            EXPECT_EQ(loaded.targetHealth, first.targetHealth);
        });
}
} // namespace
