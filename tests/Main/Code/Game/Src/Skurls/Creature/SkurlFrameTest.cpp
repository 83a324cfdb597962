// Five creatures on the fixture land for 600 frames through the task manager: one walking to
// and fro on the floor, one jumping forward over and over (a second press now and then, with
// aftertouch), one dropped from high above twice (fall damage), one walking up the slope with
// backflips, and one using its weapons (a shotgun handed to its gadget and aimed again, a
// grenade put away while waiting to fire, which ends the use with a retreat). The tree
// checksums agree frame by frame over two runs with the steps on the pool and inline, and over
// pools of 1 and 8 workers (each pool size in a process of its own, since the pool is started
// once per process); a snapshot saved mid-jump at frame 300 and restored into a fresh scene
// gives the same last 300 frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "SkurlTestKit.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"

using namespace SkurlTestKit;

namespace
{
constexpr int kFrames = 600;
constexpr int kSaveFrame = 300;
constexpr int kDropAgainFrame = 420;

class Scene
{
public:
    explicit Scene(bool threaded) : w(threaded, "", false)
    {
        walker = w.Creature(0, {FixtureLand::kFloorX - 100.0f, 100.0f});
        jumper = w.Creature(1, {FixtureLand::kStepX - 150.0f, 100.0f});
        faller = w.Creature(4, {FixtureLand::kFloorX + 150.0f, 100.0f});
        climber = w.Creature(5, {FixtureLand::kSlopeX, 100.0f});
        shooter = w.Creature(6, {FixtureLand::kWallX - 70.0f, 100.0f});
        shooter->SkurlBlock().currentEquip = 1;
        weapons = w.world.round.harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        payloads = w.world.round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        walker->SetIsCurrent(true);
        Drop();
    }
    void Drop()
    {
        faller->SetPositionXY(FixtureLand::kFloorX + 150.0f, -500.0f);
        faller->StorePreviousState();
    }
    // The frame's inputs, before it runs.
    void Inputs(int i)
    {
        walker->SetHeld((i / 120) % 2 == 0 ? Skurl::kRight : Skurl::kLeft, true);
        walker->SetWalkScale(0.8f);
        // The jumper turns before each jump, so it jumps to and fro over the step.
        if (i % 90 == 85)
        {
            jumper->SetHeld((i / 90) % 2 == 0 ? Skurl::kRight : Skurl::kLeft, true);
            jumper->SetWalkScale(0.1f);
        }
        if (i % 90 == 0)
            jumper->OnJumpPrimary();
        if (i % 180 == 95)
            jumper->OnJumpPrimary();
        jumper->SetAftertouchDirection(i % 200 < 100 ? 0.5f : -0.5f);
        climber->SetHeld((i / 150) % 2 == 0 ? Skurl::kRight : Skurl::kLeft, true);
        climber->SetWalkScale(1.0f);
        if (i % 150 == 140)
            climber->OnJumpSecondary();
        if (i == kDropAgainFrame)
            Drop();
        if (i % 100 == 10)
        {
            shooter->SetState(kSkurlState_Standing);
            shooter->SelectLegacyWeapon(i % 200 == 10 ? 7 : 4);
            shooter->OnFirePressed();
        }
        if (i % 200 == 130)
        {
            shooter->OnFireReleased();
            shooter->SelectLegacyWeapon(0);
        }
        if (i % 100 >= 40 && i % 100 < 60)
            shooter->SetHeld(Skurl::kUp, true);
    }

    CreatureWorld w;
    HuxPtr<Skurl> walker, jumper, faller, climber, shooter;
    HuxPtr<LegacyWeaponData> weapons;
    HuxPtr<PayloadMan> payloads;
};

using PoolRun::ExpectSame;
using PoolRun::Trace;

Trace RunScene(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* restore = nullptr)
{
    Scene scene(threaded);
    EXPECT_EQ(scene.w.Physics()->IsThreaded(), threaded);
    const int first = restore != nullptr ? kSaveFrame : 0;
    if (restore != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestRestore(restore), S_OK);
    }
    for (int i = first; i < kFrames; ++i)
    {
        if (restore == nullptr || i != first)
            scene.Inputs(i);
        if (save != nullptr && i == kSaveFrame)
        {
            EXPECT_EQ(scene.jumper->GetState(), kSkurlState_Jumping) << "saved mid-jump";
            EXPECT_EQ(GameSnapshot::RequestSave(save, kSnapshot_ReplayFileCheck), S_OK);
        }
        scene.w.Frame();
    }
    // Everyone did something.
    EXPECT_GT(scene.faller->GetPendingDamage() + (scene.faller->GetHealth() == 0 ? 1 : 0), 0)
        << "the falls hurt";
    for (Skurl* s : {scene.walker.Get(), scene.jumper.Get(), scene.climber.Get()})
        EXPECT_LT(s->GetPosition().y, 100.0f) << s->GetSkurlIndex() << " still on the land";
    EXPECT_TRUE(scene.w.world.round.turn->IsRetreatRequested()) << "the grenade's use ended";
    // Three shotgun uses aimed up for 20 frames each.
    EXPECT_EQ(Bits(scene.shooter->GetAimValue()), Bits(0.5f + 60.0f / 128.0f)) << "the shotgun aimed again";
    return scene.w.world.round.harness.checksums;
}

Trace RunInProcessWithPool(uint32_t workers)
{
    return PoolRun::InChild("SkurlFrameTest.DISABLED_PoolRun", "HUX_SKURL_FRAME_POOL",
                            "HUX_SKURL_FRAME_TRACE", workers);
}
} // namespace

// Run by the test below in a process of its own.
TEST(SkurlFrameTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_SKURL_FRAME_POOL", "HUX_SKURL_FRAME_TRACE");
    ASSERT_FALSE(path.empty());
    const Trace trace = RunScene(true);
    PoolRun::WriteTrace(path, trace);
}

TEST(SkurlFrameTest, ThreadedFramesAgreeOverRunsAndPoolSizes)
{
    const Trace here = RunScene(true);
    ASSERT_EQ(here.size(), size_t(kFrames));
    ExpectSame(RunScene(true), here, "a second run");
    for (uint32_t workers : {1u, 8u})
        ExpectSame(RunInProcessWithPool(workers), here, ("a pool of " + std::to_string(workers)).c_str());
    for (size_t i = 60; i < here.size(); i += 60)
        EXPECT_NE(here[i], here[i - 60]) << i;
}

TEST(SkurlFrameTest, InlineFramesAgreeOverRuns)
{
    const Trace here = RunScene(false);
    ASSERT_EQ(here.size(), size_t(kFrames));
    ExpectSame(RunScene(false), here, "a second run");
}

TEST(SkurlFrameTest, ASnapshotSavedMidJumpGivesTheSameLastFrames)
{
    for (bool threaded : {true, false})
    {
        GameSnapshot save;
        const Trace whole = RunScene(threaded, &save);
        const Trace restored = RunScene(threaded, nullptr, &save);
        ASSERT_EQ(restored.size(), size_t(kFrames - kSaveFrame));
        for (size_t i = 0; i < restored.size(); ++i)
            ASSERT_EQ(restored[i], whole[kSaveFrame + i])
                << "threaded " << threaded << ", frame " << kSaveFrame + i;
    }
}
