// Splashes from several bodies falling into the water in one frame, stepped inline or on the
// general pool, and one more queued from the logic thread by a task walked after the water
// manager: no request is left waiting at any frame's end, the pool run is the inline run frame
// by frame in its splashes, and a save at every frame around the splashes restores into a fresh scene that runs
// on as the unbroken one.
#include <gtest/gtest.h>

#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/BaseManager.h"

using namespace PhysicsTestKit;

namespace
{
constexpr int kFrames = 30;
constexpr float kWater = 160.0f;
// The frame in whose walk the late task asks for its splash.
constexpr int kLateFrame = 6;

const CLSID CLSID_LateSplasher = {0x5C21E7A4, 0x93B0, 0x4D6F, {0xA1, 0x7E, 0x2B, 0x90, 0x4F, 0xC8, 0x13, 0x6D}};

// A task walked after the water manager that asks for a splash once, on the logic thread.
class LateSplasher : public BaseManager
{
public:
    float Update(float gameTime) override
    {
        BaseManager::Update(gameTime);
        if (++frames == kLateFrame)
            if (WaterMan* water = WaterMan::Get())
                water->QueueSplash2D(1700.0f, -kWater, 0.0f, -4.0f, WaterMan::kKind_Plain, 16.0f);
        return DestructibleEntity::kLogicStep;
    }
    int frames = 0;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new LateSplasher); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "LateSplasher", 0, sizeof(LateSplasher), &CLSID_LateSplasher, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, BaseManager::GetStaticClass(), &LateSplasher::Create);
        return &record;
    }

protected:
    LateSplasher() : BaseManager(GetStaticClass()) {}
};

const char* Vars(bool threaded)
{
    return threaded ? "GameVars = { ThreadedCollision = true; WorldGravity = 0.15; "
                      "MaxSplashObjectSize = 32.0; MaxSplashScale = 1.0; }"
                    : "GameVars = { ThreadedCollision = false; WorldGravity = 0.15; "
                      "MaxSplashObjectSize = 32.0; MaxSplashScale = 1.0; }";
}

// Open water; four boxes a few pixels above it, two pairs entering together.
struct ManySplashScene
{
    explicit ManySplashScene(bool threaded) : round(Vars(threaded))
    {
        Huxmo::GetInstance()->RegisterCreatableClass(LateSplasher::GetStaticClass());
        FixtureLand::Scene::SetWater(kWater);
        land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        ocean = round.harness.Attach<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
        const float heights[] = {6.0f, 6.0f, 9.0f, 9.0f};
        for (int i = 0; i < 4; ++i)
        {
            HuxPtr<TestCrate> body = round.Crate(kGroup_Crate);
            body->SetHealth(100);
            body->SetCollideWithGroups(1u << kGroup_Land);
            body->SetPosition({1400.0f + 60.0f * float(i), kWater - heights[i]});
            body->SetVelocity({0.5f, 1.0f});
            body->StorePreviousState();
            bodies.push_back(body);
        }
        water = round.harness.Attach<WaterMan>(CLSID_WaterMan);
        late = round.harness.Attach<LateSplasher>(CLSID_LateSplasher);
    }
    ~ManySplashScene() { Huxmo::GetInstance()->UnregisterCreatableClass(LateSplasher::GetStaticClass()); }
    uint32_t Busy()
    {
        uint32_t busy = 0;
        for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
            busy += water->GetSlot(i).busy;
        return busy;
    }

    FixtureLand::Scene fixture;
    PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
    HuxPtr<OceanPhysicsEntity> ocean;
    std::vector<HuxPtr<TestCrate>> bodies;
    HuxPtr<WaterMan> water;
    HuxPtr<LateSplasher> late;
};

struct SplashRun
{
    PoolRun::Trace checksums;
    std::vector<uint32_t> queued;
    std::vector<uint32_t> busy;
};

// Frames 1..kFrames; saving as frame saveAt ends, or restoring a save that ended frame
// restoredAt and running the frames after it.
SplashRun RunScene(bool threaded, int saveAt = -1, GameSnapshot* save = nullptr, GameSnapshot* restore = nullptr,
             int restoredAt = 0)
{
    ManySplashScene scene(threaded);
    EXPECT_EQ(scene.round.physics->IsThreaded(), threaded);
    SplashRun run;
    int frame = 0;
    if (restore != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestRestore(restore), S_OK);
        scene.round.harness.Frame();
        frame = restoredAt;
        scene.late->frames = restoredAt;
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
        run.queued.push_back(scene.water->GetQueuedCount());
        run.busy.push_back(scene.Busy());
    }
    return run;
}
} // namespace

class WaterManReviewProbeTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(WaterManReviewProbeTest, SplashesFromManyBodiesAndTheLogicThreadAreAllInEveryFrameEndSave)
{
    const bool threaded = GetParam();
    const SplashRun whole = RunScene(threaded);
    uint32_t most = 0;
    for (size_t i = 0; i < whole.queued.size(); ++i)
    {
        EXPECT_EQ(whole.queued[i], 0u) << "a request waits at the end of frame " << i + 1;
        most = whole.busy[i] > most ? whole.busy[i] : most;
    }
    ASSERT_GE(most, 2u) << "two boxes enter the water in the same frame";
    EXPECT_EQ(whole.busy[size_t(kLateFrame) - 1] > 0u, true) << "the late task's splash started in its frame";

    // Every frame around the splashes: the late one and those of the boxes.
    std::vector<int> saves = {kLateFrame - 1, kLateFrame, kLateFrame + 1};
    for (size_t i = 0; i < whole.busy.size(); ++i)
        if (whole.busy[i] != 0 && int(i) + 1 != kLateFrame)
            saves.push_back(int(i) + 1);
    for (int at : saves)
    {
        if (at < 1 || at >= kFrames)
            continue;
        GameSnapshot saved;
        const SplashRun saving = RunScene(threaded, at, &saved);
        ASSERT_EQ(saved.GetLastResult(), S_OK) << "save at " << at;
        PoolRun::ExpectSame(saving.checksums, whole.checksums, "the saving run is the unbroken one");
        const SplashRun restored = RunScene(threaded, -1, nullptr, &saved, at);
        ASSERT_EQ(restored.checksums.size(), size_t(kFrames - at));
        for (size_t i = 0; i < restored.checksums.size(); ++i)
            ASSERT_EQ(restored.checksums[i], whole.checksums[size_t(at) + i])
                << "saved at " << at << ", frame " << at + 1 + int(i);
    }
}

INSTANTIATE_TEST_SUITE_P(Collision, WaterManReviewProbeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pool" : "Inline"; });

// The splashes play in the same frames whether the steps ran on the pool or inline.
TEST(WaterManPoolReviewProbeTest, ThePoolRunSplashesInTheInlineRunsFrames)
{
    const SplashRun inlineRun = RunScene(false);
    const SplashRun poolRun = RunScene(true);
    EXPECT_EQ(poolRun.busy, inlineRun.busy);
}
