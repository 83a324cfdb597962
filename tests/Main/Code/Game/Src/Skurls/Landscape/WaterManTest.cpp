// Splashes: the scale by object size, the sound by kind and speed, sixteen slots for seventeen
// requests, the same slots whatever thread queued first, a slot without an animation freed on
// the next update, and the snapshot block left out of network games.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "../Sound/SoundRecord.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseMesh.h"

using namespace MatchHarness;

namespace
{
// Runs splash requests through WaterMan in a small harness world and checks what comes out: slots,
// meshes, sounds and snapshot size. Requests only collect in a queue until Update, which empties
// it, gives slots to as many as fit and plays their sounds, so the splash tests queue first,
// update once and then read the results. The harness supplies the game variables that the scale is
// computed from, and the sound record stands beside the water so that a test can match what was
// heard with what was queued.
struct SplashWorld
{
    explicit SplashWorld(const char* vars = "GameVars = { MaxSplashObjectSize = 32.0; MaxSplashScale = 2.0; }")
        : harness(Options(vars))
    {
        water = harness.Attach<WaterMan>(CLSID_WaterMan);
    }
    static HarnessOptions Options(const char* vars)
    {
        HarnessOptions options;
        options.gameVars = vars;
        return options;
    }
    uint32_t Busy() const
    {
        // The sum serves as a count because a taken slot holds 1 in its busy field; sixteen taken
        // slots therefore give 16.
        uint32_t busy = 0;
        for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
            busy += water->GetSlot(i).busy;
        return busy;
    }
    Harness harness;
    // The splashes' sounds, with the size each gives as its volume.
    SoundKit::SoundRecord sounds;
    HuxPtr<WaterMan> water;
};
} // namespace

TEST(WaterManTest, TheScaleFollowsTheObjectsSize)
{
    SplashWorld world;
    ASSERT_EQ(WaterMan::Get(), world.water.Get());
    struct Row
    {
        int32_t kind;
        float size;
        float scale;
    };
    // With a full size of 32 and a full scale of 2, size 16 gives 16 / 32 * 2 = 1. Size 1 would
    // give 0.0625 and is raised to the floor of 0.2, while size 1000 is cut to 2. A skimming
    // object counts at three quarters of its size: 12 / 32 * 2 = 0.75.
    const Row rows[] = {
        {WaterMan::kKind_Plain, 16.0f, 1.0f},     {WaterMan::kKind_Plain, 1.0f, 0.2f},
        {WaterMan::kKind_Plain, 1000.0f, 2.0f},   {WaterMan::kKind_Creature, 32.0f, 2.0f},
        {WaterMan::kKind_Skim, 16.0f, 2.0f * (16.0f * 0.75f / 32.0f)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(world.water->GetSplashScale(row.kind, row.size), row.scale) << row.kind << " " << row.size;

    SplashWorld noSize("GameVars = { MaxSplashObjectSize = 0.0; MaxSplashScale = 2.0; WaterSkimScale = 0.5; }");
    EXPECT_EQ(noSize.water->GetSplashScale(WaterMan::kKind_Plain, 3.0f), 2.0f) << "no size to divide by: full";
}

TEST(WaterManTest, TheSoundIsNamedByKindAndAsLoudAsTheObjectIsFast)
{
    SplashWorld world;
    BaseTurnStats::SetWaterLevel(false, -150.0f);
    struct Row
    {
        int32_t kind;
        float vx, vy;
        const char* name;
        float value;
    };
    // The volume is the speed over 20, held between 0.1 and 1. Speed 1 would give 0.05 and is
    // raised to 0.1; (6, 8) has length 10 and gives 0.5; speed 30 is cut to 1. The fall of -20
    // shows that the length counts, not the sign.
    const Row rows[] = {
        {0, 1.0f, 0.0f, "Skurls/Weapons/Splash", 0.1f},
        {1, 6.0f, 8.0f, "Skurls/Weapons/BounceWater", 0.5f},
        {2, 0.0f, -20.0f, "Skurls/Weapons/SkurlSplash", 1.0f},
        {0, 30.0f, 0.0f, "Skurls/Weapons/Splash", 1.0f},
    };
    for (const Row& row : rows)
    {
        world.sounds.Clear();
        world.water->QueueSplash2D(40.0f, -120.0f, row.vx, row.vy, row.kind, 10.0f);
        // The request makes no sound until this update starts it. The record is cleared
        // beforehand, so exactly one sound belongs to this row.
        world.water->Update(0.0f);
        ASSERT_EQ(world.sounds.plays.size(), 1u);
        EXPECT_EQ(world.sounds.plays[0].name, row.name);
        EXPECT_EQ(world.sounds.plays[0].volume, row.value) << row.vx << " " << row.vy;
        EXPECT_EQ(world.sounds.plays[0].position.y, -120.0f) << "the sound plays where the object was";
    }
    // The mesh sits on the surface, whatever the height asked for.
    BaseMesh* mesh = world.water->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetPosition()[0], 40.0f);
    // The request was made at height -120, but the mesh takes the water level of -150 set above;
    // only its x comes from the request.
    EXPECT_EQ(mesh->GetPosition()[1], -150.0f);
    EXPECT_STREQ(mesh->GetMeshName(), "BG_Splash_01");
}

TEST(WaterManTest, SeventeenRequestsStartSixteenAndAnAnimationlessSlotIsFreedNextUpdate)
{
    SplashWorld world;
    for (int i = 0; i < 17; ++i)
        world.water->QueueSplash(float(i), 0.0f, 0.0f, 5.0f, 0.0f, WaterMan::kKind_Plain, 10.0f);
    // The queue has no limit of sixteen: all seventeen wait here, and the surplus one is lost only
    // when the update finds no free slot for it.
    EXPECT_EQ(world.water->GetQueuedCount(), 17u);
    world.water->Update(0.0f);
    EXPECT_EQ(world.water->GetQueuedCount(), 0u);
    EXPECT_EQ(world.Busy(), 16u);
    EXPECT_EQ(world.sounds.plays.size(), 16u) << "the seventeenth is dropped without a sound";
    for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
        EXPECT_TRUE(world.water->GetMesh(i)->IsVisible());
    // These meshes have no clips loaded: no animation to wait for.
    world.water->Update(0.0f);
    // A passed time of zero is enough to free them, so what ends these splashes is the absence of
    // a clip and not a timer.
    EXPECT_EQ(world.Busy(), 0u);
    for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
        EXPECT_FALSE(world.water->GetMesh(i)->IsVisible());
}

TEST(WaterManTest, RequestsFromEightThreadsTakeTheSameSlotsInAnyOrder)
{
    std::vector<float> requests;
    // 7 and 16 share no factor, so the sixteen values are all different, running from -8 to 7 in
    // mixed order. Equal values would hide two requests that had changed slots.
    for (int i = 0; i < 16; ++i)
        requests.push_back(float((i * 7) % 16) - 8.0f);
    auto slotsAfter = [&](bool threads, uint32_t seed) {
        SplashWorld world;
        std::vector<float> order = requests;
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        if (threads)
        {
            std::vector<std::thread> pool;
            for (size_t t = 0; t < 8; ++t)
                pool.emplace_back([&, t] {
                    // Thread t takes entries t and t + 8, so the eight threads cover the sixteen
                    // requests once without sharing an entry.
                    for (size_t i = t; i < order.size(); i += 8)
                        world.water->QueueSplash2D(order[i], 0.0f, 1.0f, 0.0f, WaterMan::kKind_Plain, 8.0f);
                });
            for (std::thread& thread : pool)
                thread.join();
        }
        else
        {
            for (float x : order)
                world.water->QueueSplash2D(x, 0.0f, 1.0f, 0.0f, WaterMan::kKind_Plain, 8.0f);
        }
        world.water->Update(0.0f);
        std::vector<float> xs;
        for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
            xs.push_back(world.water->GetMesh(i)->GetPosition()[0]);
        return xs;
    };
    // The reference run is shuffled too, with its own seed. A match therefore means that the slots
    // follow from the requests themselves and not from the order in which they arrived.
    const std::vector<float> inline_ = slotsAfter(false, 1);
    for (uint32_t seed = 2; seed < 6; ++seed)
        EXPECT_EQ(slotsAfter(true, seed), inline_) << seed;
}

TEST(WaterManTest, TheSlotsAreTheSnapshotBlockOutsideNetworkGames)
{
    SplashWorld world;
    const uint32_t own = world.water->GetSnapshotSize(0);
    EXPECT_GE(own, 320u);
    EXPECT_TRUE(world.water->GetMesh(0)->IsSnapshotEnabled());
    MatchSpec::BeginEdit();
    MatchSpec::SetNetworkGame(true);
    MatchSpec::EndEdit();
    ASSERT_TRUE(MatchSpec::IsNetworkGame());
    // Initialise is run again because the match became a network game after the water was
    // attached; the block and the meshes' snapshot flags are checked against the new setting only
    // after it.
    world.water->Initialise();
    EXPECT_EQ(world.water->GetSnapshotSize(0), 0u);
    for (uint32_t i = 0; i < WaterMan::kSlotCount; ++i)
        EXPECT_EQ(world.water->GetMesh(i)->IsSnapshotEnabled(), 0);
}
