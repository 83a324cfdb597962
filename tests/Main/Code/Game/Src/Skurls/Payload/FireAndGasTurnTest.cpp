// The data set's flames and gas in whole turns of the game's own turn logic, with the bundle's
// rows: a stream of flame-thrower flames launched as the gadget launches them, through the game's
// payload manager, burns holes that reach the explosion manager's land cuts and hurts the
// creature it reaches with pauses between hits; a gas grenade's burst releases poison clouds that
// poison a creature, which loses health at the turn's end. Each runs the same twice, inline and
// threaded, and from a save taken mid-burn or mid-cloud loaded into a world built afresh.
// (A cloud released over the creature stands in for one the burst would carry to it.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Payload/FirePayload.h"
#include "Skurls/Payload/PoisonPayload.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence, so it takes the kit's shooter places and
// the victim, who must not be the one whose turn it is, is team 1's first.
constexpr int32_t kVictim = 2; // team 1's first, on the lower floor at kTargetX
// In the first turn (its InTurn begins at frame 122).
constexpr int kLaunch = 140;
constexpr int kFlames = 20;
constexpr int kFlameGap = 3; // frames between two flames, as the gadget's bullet delay gives
constexpr int kBurnFrames = kLaunch + 240;
constexpr int kGasFrames = kLaunch + 600;

enum class Shot
{
    Flames,
    Gas
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int flames = 0;              // the most flames alive at once
    std::vector<int> hurtFrames; // frames at which the victim's pending damage grew
    int holes = 0;               // land cuts of a flame's size
    int clouds = 0;              // the most clouds alive at once
    int poisonedAt = 0;
    int32_t healthBeforeEnd = 0;
    int32_t healthAfterEnd = 0;
};

Trace RunShot(Shot shot, int frames, bool threaded, const std::map<int, GameSnapshot*>& saves = {},
          GameSnapshot* load = nullptr, int loadFrame = 0)
{
    MissileRound r({}, threaded, true, {"FlameThrower", "Poison"},
                   RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    r.round.harness.physics->windScale = 0.0f;
    r.round.Open();
    int frame = 0;
    Skurl* victim = r.round.Creature(kVictim);
    // Where the creature stands as the round opens: the shots are aimed from there in every run,
    // a run from a save included, whose creature may since have been pushed.
    const XVector2f at = victim->GetPosition();
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    Trace trace;
    int32_t pending = victim->GetPendingDamage();
    bool ended = false;
    for (; frame < frames;)
    {
        const int since = frame - kLaunch;
        if (shot == Shot::Flames && since >= 0 && since < kFlames * kFlameGap && since % kFlameGap == 0)
        {
            // From 50 pixels to the left, a little upwards, as the thrower's aim pours them.
            PayloadSpawnDesc flame =
                MissileRound::Describe(kPayload_FlameThrower, {at.x - 50.0f, at.y - 20.0f}, {4.0f, -1.0f});
            flame.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            flame.ShotIndex = uint32_t(since / kFlameGap);
            flame.DeploymentId = 1;
            r.Launch(flame);
        }
        if (shot == Shot::Gas && since == 0)
        {
            // Dropped above the creature on a short fuse: it bursts in the air over it, where the
            // clouds have room to rise.
            PayloadSpawnDesc grenade =
                MissileRound::Describe(kPayload_GasGrenade, {at.x, at.y - 50.0f}, {0.0f, 0.0f}, 0.25f);
            grenade.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            grenade.DeploymentId = 1;
            r.Launch(grenade);
            // The chain puts its clouds twice the gouge radius times their speed away (about 130
            // pixels), clear of the burst: the creature is reached by a cloud released over it
            // as the chain releases them.
            PayloadSpawnDesc cloud = MissileRound::Describe(kPayload_Poison, {at.x, at.y - 25.0f}, {0.0f, 0.0f});
            cloud.LaunchTime = grenade.LaunchTime;
            cloud.Untracked = 1;
            r.payloads().CreatePayload(cloud);
        }
        // Late in the shot the turn is cut short, so that its end comes within the run.
        if (!ended && frame > kLaunch + 300 && r.round.state() == TurnLogic::kMainState_InTurn)
        {
            r.round.ender->SetResult(kFlowResult_Over);
            ended = true;
            trace.healthBeforeEnd = victim->GetHealth();
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        trace.flames = std::max(trace.flames, int(r.AliveIn(kPayload_FlameThrower)));
        trace.clouds = std::max(trace.clouds, int(r.AliveIn(kPayload_Poison)));
        if (victim->GetPendingDamage() > pending)
            trace.hurtFrames.push_back(frame);
        pending = victim->GetPendingDamage();
        if (trace.poisonedAt == 0 && victim->IsPoisoned())
            trace.poisonedAt = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.healthAfterEnd = victim->GetHealth();
    trace.endHash = HashNow();
    // The data set's burn radii are 6, 5, 4 and 3: holes twice those.
    for (const SeenLandCuts::Seen& seen : r.round.explosions->seen)
        trace.holes += seen.cut.radius == 12 || seen.cut.radius == 10 || seen.cut.radius == 8 || seen.cut.radius == 6;
    return trace;
}

TEST(FireAndGasTurnTest, AStreamOfFlamesBurnsHolesAndHurtsTheCreatureWithPauses)
{
    const Trace run = RunShot(Shot::Flames, kBurnFrames, false);
    EXPECT_GT(run.flames, 5) << "a stream of flames";
    EXPECT_GT(run.holes, 0) << "the flames' holes reached the land";
    ASSERT_GE(run.hurtFrames.size(), 2u) << "the creature was hurt more than once";
    // One flame never hurts twice within its shortest pause (0.5 s), so twenty flames over the
    // run give far fewer hits than frames.
    EXPECT_LT(run.hurtFrames.size(), size_t(kBurnFrames - kLaunch) / 2);
}

TEST(FireAndGasTurnTest, AGasGrenadesCloudsPoisonTheCreatureWhichLosesHealthAtTheTurnsEnd)
{
    const Trace run = RunShot(Shot::Gas, kGasFrames, false);
    EXPECT_EQ(run.clouds, 7) << "the burst released the row's six clouds beside the one over the creature";
    ASSERT_GT(run.poisonedAt, 0);
    ASSERT_GT(run.healthBeforeEnd, 0) << "the turn was cut short within the run";
    // The data set's poison is 5 points; the burst's own damage is taken at the same end.
    EXPECT_LE(run.healthAfterEnd, run.healthBeforeEnd - 5) << "the turn's end took the poison";
}

TEST(FireAndGasTurnTest, BothRunTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
        for (const Shot shot : {Shot::Flames, Shot::Gas})
        {
            SCOPED_TRACE(testing::Message() << (shot == Shot::Flames ? "flames" : "gas")
                                            << (threaded ? " threaded" : " inline"));
            const int frames = kLaunch + 200;
            const Trace first = RunShot(shot, frames, threaded);
            const Trace again = RunShot(shot, frames, threaded);
            EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
            EXPECT_EQ(again.endHash, first.endHash);
            EXPECT_EQ(again.hurtFrames, first.hurtFrames);
        }
}

TEST(FireAndGasTurnTest, SavesMidBurnAndMidCloudLoadIntoAFreshWorldAndRunOnAlike)
{
    struct Row
    {
        Shot shot;
        int save;
        const char* what;
    };
    const Row rows[] = {{Shot::Flames, kLaunch + 45, "mid-stream, flames still being launched"},
                        {Shot::Flames, kLaunch + 100, "mid-burn"},
                        {Shot::Gas, kLaunch + 100, "mid-cloud"}};
    const int frames = kLaunch + 200;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        GameSnapshot saved;
        const Trace first = RunShot(row.shot, frames, false, {{row.save, &saved}});
        ASSERT_TRUE(saved.HoldsState());
        if (row.shot == Shot::Gas)
        {
            EXPECT_GT(first.clouds, 0);
        }
        const Trace loaded = RunShot(row.shot, frames, false, {}, &saved, row.save);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, row.save), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
        std::vector<int> after;
        for (int hurt : first.hurtFrames)
            if (hurt > row.save)
                after.push_back(hurt);
        EXPECT_EQ(loaded.hurtFrames, after) << "the same hits after the load";
    }
}
} // namespace
