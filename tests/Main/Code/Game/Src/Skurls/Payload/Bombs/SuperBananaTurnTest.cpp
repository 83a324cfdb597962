// The data set's super banana bomb in a whole turn of the game's own turn logic: launched over the
// target as the launcher describes it, it bursts on the first press of fire routed to the payload
// node and its bananas go off together on the second, cutting the land and hurting the target.
// The run is the same twice, inline and with the collision step threaded; saves taken with the
// bomb in flight and between the two presses, loaded into a world built afresh, run on bit for
// bit and the same presses act.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../Animals/AnimalTestKit.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
constexpr int32_t kTarget = 0;
constexpr int kLaunch = 140;
constexpr int kFirstPress = kLaunch + 30;
constexpr int kSecondPress = kFirstPress + 25;
constexpr int kFrames = 420;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int bombGone = 0;
    uint32_t bananas = 0;
    int bananasGone = 0;
    int explosions = 0;
    size_t cuts = 0;
    int32_t targetHealth = 0;
};

uint32_t AliveBananas(MissileRound& r)
{
    return r.AliveIn(kPayload_SuperBananaFragment);
}

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    MissileRound r({}, threaded, true);
    AnimalTestKit::Buttons buttons(r.round);
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    auto* bomb = r.Pooled<SuperBananaBombPayload>(kPayload_SuperBananaBomb);
    Trace trace;
    for (; frame < kFrames;)
    {
        if (frame == kLaunch)
        {
            // The row launches at 12 times the direction: up and over toward the target.
            PayloadSpawnDesc fired =
                MissileRound::Describe(kPayload_SuperBananaBomb, {kTargetX - 60.0f, 30.0f}, {0.1f, -0.3f});
            fired.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            fired.DeploymentId = 1;
            EXPECT_EQ(r.Launch(fired), bomb);
        }
        if (frame == kFirstPress || frame == kSecondPress)
            buttons.Press("SkurlFireWeapon");
        if (frame == kFirstPress + 1 || frame == kSecondPress + 1)
            buttons.Release("SkurlFireWeapon");
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (frame > kLaunch && trace.bombGone == 0 && !IsAlive(bomb))
        {
            trace.bombGone = frame;
            trace.bananas = AliveBananas(r);
        }
        if (trace.bananas != 0 && trace.bananasGone == 0 && AliveBananas(r) == 0)
            trace.bananasGone = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions();
    trace.cuts = r.round.explosions->seen.size();
    trace.targetHealth = r.round.Creature(kTarget)->GetHealth();
    return trace;
}

TEST(SuperBananaTurnTest, TheFirstPressBurstsTheBombAndTheSecondSetsOffItsBananas)
{
    const Trace run = RunTurn(false);
    EXPECT_EQ(run.bombGone, kFirstPress + 1) << "the press set it off in that frame";
    EXPECT_EQ(run.bananas, 5u) << "the row's five bananas";
    EXPECT_EQ(run.bananasGone, kSecondPress + 1) << "the second press set every banana off";
    EXPECT_EQ(run.explosions, 6);
    EXPECT_GE(run.cuts, 6u) << "each cut the land";
    EXPECT_LT(run.targetHealth, 100) << "the bananas hurt the target";
}

TEST(SuperBananaTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace second = RunTurn(threaded);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, second.checksums, 0), 0);
        EXPECT_EQ(second.endHash, first.endHash);
        EXPECT_EQ(second.bananasGone, first.bananasGone);
        EXPECT_EQ(first.bananasGone, kSecondPress + 1);
    }
}

TEST(SuperBananaTurnTest, SavesInFlightAndBetweenThePressesLoadIntoAWorldBuiltAfreshWhoseBananasHearTheButton)
{
    const std::map<int, const char*> points = {{kLaunch + 10, "the bomb in flight"},
                                               {kFirstPress + 10, "between the presses"}};
    PayloadTestKit::SaveAtEachPointAndLoad(
        points,
        [](const std::map<int, GameSnapshot*>& saves, GameSnapshot* load, int loadFrame) {
            return RunTurn(false, saves, load, loadFrame);
        },
        [](const Trace& first, const Trace& loaded) {
            EXPECT_EQ(loaded.bananasGone, kSecondPress + 1) << "the loaded bananas heard the second press";
            EXPECT_EQ(loaded.targetHealth, first.targetHealth);
        });
}
} // namespace
