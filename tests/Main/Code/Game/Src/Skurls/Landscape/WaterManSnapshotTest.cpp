// A splash queued by a physics step on the general pool and a snapshot taken as that frame ends:
// the request the step queued after the walk is started before the frame is over, so the save
// holds it, and a fresh scene restored from the save runs on through the unbroken run's frames.
#include <gtest/gtest.h>

#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/Snapshot/GameSnapshot.h"

using namespace PhysicsTestKit;

namespace
{
constexpr int kFrames = 40;
constexpr float kWater = 160.0f;

constexpr const char* kVars = "GameVars = { ThreadedCollision = true; WorldGravity = 0.15; "
                              "MaxSplashObjectSize = 32.0; MaxSplashScale = 1.0; }";

// Open water (no land at x 1500) and a box falling into it from a few pixels above.
struct SplashScene
{
    SplashScene() : round(kVars)
    {
        FixtureLand::Scene::SetWater(kWater);
        land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        ocean = round.harness.Attach<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
        water = round.harness.Attach<WaterMan>(CLSID_WaterMan);
        body = round.Crate(kGroup_Crate);
        body->SetHealth(100);
        body->SetCollideWithGroups(1u << kGroup_Land);
        body->SetPosition({1500.0f, kWater - 6.0f});
        body->SetVelocity({0.5f, 1.0f});
        body->StorePreviousState();
    }
    bool Splashing()
    {
        for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
            if (water->GetSlot(i).busy != 0)
                return true;
        return water->GetQueuedCount() != 0;
    }

    FixtureLand::Scene fixture;
    PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
    HuxPtr<OceanPhysicsEntity> ocean;
    HuxPtr<WaterMan> water;
    HuxPtr<TestCrate> body;
};

struct SplashRun
{
    PoolRun::Trace checksums;
    int firstSplashFrame = -1; // the frame (1..) after which a splash was queued or playing
    std::vector<uint32_t> queuedAtFrameEnd;
};

// Frames 1..kFrames, saving as frame saveAt ends; or, given a snapshot, a frame that ends
// restoring it and the frames after it (numbered from restoredAt + 1).
SplashRun RunScene(int saveAt = -1, GameSnapshot* save = nullptr, GameSnapshot* restore = nullptr, int restoredAt = 0)
{
    SplashScene scene;
    EXPECT_TRUE(scene.round.physics->IsThreaded());
    SplashRun run;
    int frame = 0;
    if (restore != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestRestore(restore), S_OK);
        scene.round.harness.Frame();
        frame = restoredAt;
    }
    while (frame < kFrames)
    {
        ++frame;
        if (save != nullptr && frame == saveAt)
        {
            EXPECT_EQ(GameSnapshot::RequestSave(save, kSnapshot_ReplayFileCheck), S_OK);
        }
        scene.round.harness.Frame();
        run.checksums.push_back(scene.round.harness.checksums.back());
        run.queuedAtFrameEnd.push_back(scene.water->GetQueuedCount());
        if (run.firstSplashFrame == -1 && scene.Splashing())
            run.firstSplashFrame = frame;
    }
    return run;
}
} // namespace

TEST(WaterManSnapshotTest, ASplashQueuedOnThePoolIsInTheFrameEndSaveAndTheRestoredSceneRunsOn)
{
    const SplashRun whole = RunScene();
    ASSERT_GT(whole.firstSplashFrame, 1) << "the box falls into the water during the run";
    ASSERT_LT(whole.firstSplashFrame, kFrames - 5);
    for (size_t i = 0; i < whole.queuedAtFrameEnd.size(); ++i)
        EXPECT_EQ(whole.queuedAtFrameEnd[i], 0u) << "no request waits at the end of frame " << i + 1;

    // The frame in which the step queued the splash ends with the save.
    const int at = whole.firstSplashFrame;
    GameSnapshot saved;
    const SplashRun saving = RunScene(at, &saved);
    ASSERT_EQ(saved.GetLastResult(), S_OK);
    PoolRun::ExpectSame(saving.checksums, whole.checksums, "the saving run is the unbroken one");

    const SplashRun restored = RunScene(-1, nullptr, &saved, at);
    ASSERT_EQ(restored.checksums.size(), size_t(kFrames - at));
    for (size_t i = 0; i < restored.checksums.size(); ++i)
        ASSERT_EQ(restored.checksums[i], whole.checksums[size_t(at) + i]) << "frame " << at + 1 + int(i);
}
