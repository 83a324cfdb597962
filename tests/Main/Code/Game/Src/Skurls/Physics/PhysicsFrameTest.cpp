// A whole scene of bodies through the task manager, frame by frame: on the fixture land with the
// land and ocean bodies, the splashes and sixty varied bodies (masks, groups, bounces, masses;
// climbing, magnetic, floating, sinking, skimming), an explosion at frame 200 and the water
// rising at 400. With the steps on the general pool the tree checksums agree over runs and over
// pools of 0, 1, 2 and 8 workers (each pool size in a process of its own, since the pool is
// started once per process); with them inline, over runs; and a snapshot saved at frame 300 and
// restored into a fresh scene replays the last 300 frames. The final checksums are pinned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "FixtureLand.h"
#include "PhysicsTestKit.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/Snapshot/GameSnapshot.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;

namespace
{
constexpr int kFrames = 600;
constexpr int kExplosionFrame = 200;
constexpr int kSaveFrame = 300;
constexpr int kWaterRiseFrame = 400;
constexpr int kBodies = 60;
constexpr float kWaterStart = 160.0f;
constexpr float kWaterRisen = 130.0f;

// The final tree checksums of the scene, steps on the pool and inline (the explosion pushing by
// its own fall-off, the sounds' and the splash meshes' blocks in the tree, each sound's block
// holding its queued requests and its started state as the game's sound keeps them; the
// wind a tenth of the turn's level, "WorldMaxWind" left at its default).
constexpr uint32_t kFinalThreaded = 2795495370u;
constexpr uint32_t kFinalInline = 2932461170u;

const char* Vars(bool threaded)
{
    return threaded ? "GameVars = { ThreadedCollision = true; WorldGravity = 0.15; UseNewRopePrawnReboundFix = true; "
                      "MaxSplashObjectSize = 32.0; MaxSplashScale = 1.0; }"
                    : "GameVars = { ThreadedCollision = false; WorldGravity = 0.15; UseNewRopePrawnReboundFix = true; "
                      "MaxSplashObjectSize = 32.0; MaxSplashScale = 1.0; }";
}

inline const CLSID CLSID_FrameBody = {0x71B0E5C2, 0x4F38, 0x4A9D, {0x8E, 0x27, 0xD1, 0x06, 0x5B, 0xA9, 0x3F, 0xC4}};

// A body that takes explosions as the base body does.
class FrameBody : public TestCrate
{
public:
    void ApplyExplosion(const ExplosionDesc& description) override { PhysicsEntity::ApplyExplosion(description); }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new FrameBody); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "FrameBody", 0, sizeof(FrameBody), &CLSID_FrameBody, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &FrameBody::Create);
        return &record;
    }

protected:
    FrameBody() = default;
};

inline const CLSID CLSID_FrameMagnet = {0x2D7F4A19, 0x6E03, 0x4B8C, {0xB5, 0x61, 0x0C, 0x9A, 0x37, 0xE4, 0x52, 0x8F}};

// An electromagnet that pulls towards itself within 300 pixels, the harder the nearer.
class FrameMagnet : public TestCrate
{
public:
    void GetMagnetForce(const XVector2f& worldPosition, XVector2f* force) override
    {
        const XVector2f own = GetPreviousWorldPosition();
        const float dx = own.x - worldPosition.x;
        const float dy = own.y - worldPosition.y;
        const float d = (dx < 0.0f ? -dx : dx) + (dy < 0.0f ? -dy : dy);
        if (d < 1.0f || d > 300.0f)
            return;
        force->x += dx / d * 0.05f;
        force->y += dy / d * 0.05f;
    }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new FrameMagnet); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "FrameMagnet", 0, sizeof(FrameMagnet), &CLSID_FrameMagnet, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &FrameMagnet::Create);
        return &record;
    }

protected:
    FrameMagnet() = default;
};

// The scene's own numbers, the same on every run.
struct Numbers
{
    uint32_t state = 12345u;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // In [low, high).
    float Between(float low, float high) { return low + (high - low) * float(Next() % 4096u) / 4096.0f; }
    bool OneIn(uint32_t n) { return Next() % n == 0; }
};

class Scene
{
public:
    explicit Scene(bool threaded) : round(Vars(threaded))
    {
        Huxmo::GetInstance()->RegisterCreatableClass(FrameMagnet::GetStaticClass());
        Huxmo::GetInstance()->RegisterCreatableClass(FrameBody::GetStaticClass());
        FixtureLand::Scene::SetWater(kWaterStart);
        land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        ocean = round.harness.Attach<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
        water = round.harness.Attach<WaterMan>(CLSID_WaterMan);
        Numbers n;
        for (int i = 0; i < 2; ++i)
        {
            HuxPtr<FrameMagnet> magnet = Make<FrameMagnet>(CLSID_FrameMagnet, kGroup_Electromagnet, 3);
            magnet->SetPinned(true);
            magnet->SetPosition({i == 0 ? -700.0f : 820.0f, 70.0f});
            magnet->StorePreviousState();
            magnets.push_back(magnet);
        }
        const int32_t groups[] = {kGroup_Crate, kGroup_Mine, kGroup_Skurl, kGroup_Crate, kGroup_Vehicle, kGroup_Giblet};
        for (int i = 0; i < kBodies; ++i)
        {
            const int32_t group = groups[n.Next() % 6u];
            HuxPtr<FrameBody> body = Make<FrameBody>(CLSID_FrameBody, group, n.OneIn(4) ? 4u : 3u);
            uint32_t with = (1u << kGroup_Land) | (1u << kGroup_Crate) | (1u << kGroup_Mine);
            if (!n.OneIn(3))
                with |= (1u << kGroup_Skurl) | (1u << kGroup_Vehicle);
            body->SetHealth(100);
            body->SetMaxHealth(100);
            body->SetMass(n.Between(0.5f, 3.0f));
            body->SetBounce(n.Between(0.0f, 0.9f));
            body->SetVerticalBounce(n.Between(0.0f, 0.8f));
            body->SetFrictionScale(n.Between(0.5f, 1.5f));
            body->SetAirDrag(n.Between(0.97f, 1.0f));
            body->SetWindFactor(n.Between(0.0f, 1.0f));
            body->SetCanClimb(n.OneIn(4));
            body->SetElasticWalls(n.OneIn(6));
            body->SetNoWallRebound(n.OneIn(6));
            body->SetMagnetic(n.OneIn(3));
            body->SetSpinRadius(n.OneIn(2) ? 0.0f : 8.0f);
            if (n.OneIn(5))
            {
                body->SetFloatsOnWater(true);
                with |= 1u << kGroup_OceanCollidable;
            }
            body->SetCollideWithGroups(with);
            float x = n.Between(-980.0f, 1080.0f);
            float y = n.Between(-120.0f, 60.0f);
            float vx = n.Between(-6.0f, 6.0f);
            float vy = n.Between(-4.0f, 2.0f);
            if (i % 10 == 9)
            {
                // Skimmers: fast and flat just over the water, beyond the land.
                x = i % 20 == 9 ? -1300.0f : 1400.0f;
                y = kWaterStart - 2.0f;
                vx = i % 20 == 9 ? -11.0f : 11.0f;
                vy = 0.5f;
            }
            for (int up = 0; up < 400 && body->IsPositionBlocked({x, y}); ++up)
                y -= 1.0f;
            body->SetPosition({x, y});
            body->SetVelocity({vx, vy});
            body->StorePreviousState();
            bodies.push_back(body);
        }
        round.turn->ChooseWind(1, 3);
    }
    ~Scene()
    {
        Huxmo::GetInstance()->UnregisterCreatableClass(FrameBody::GetStaticClass());
        Huxmo::GetInstance()->UnregisterCreatableClass(FrameMagnet::GetStaticClass());
    }
    // Made by class id under the round, initialised, collidable, in its group.
    template <class T> HuxPtr<T> Make(const CLSID& id, int32_t group, uint32_t mask)
    {
        HuxPtr<T> body = round.harness.Attach<T>(id);
        body->Initialise();
        body->SetCollision(group, mask);
        body->SetCollidable(true);
        body->AddToCollisionGroup();
        return body;
    }

    // The scene's own events at frame i, before that frame runs.
    void Events(int i)
    {
        if (i == kExplosionFrame)
        {
            ExplosionDesc blast;
            blast.epicentre[0] = 40.0f;
            blast.epicentre[1] = 60.0f;
            blast.shockRangeMax = 600.0f;
            blast.pushRangeMax = 600.0f;
            blast.ComputeRadius();
            blast.shockDamageNear = blast.shockDamageFar = 30.0f;
            blast.pushForceNear = 8.0f;
            blast.pushForceFar = 2.0f;
            blast.pushSpeedLimit = 9.0f;
            round.physics->ApplyExplosion(blast);
        }
        if (i == kWaterRiseFrame)
            FixtureLand::Scene::SetWater(kWaterRisen);
    }

    FixtureLand::Scene fixture;
    PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
    HuxPtr<OceanPhysicsEntity> ocean;
    HuxPtr<WaterMan> water;
    std::vector<HuxPtr<FrameMagnet>> magnets;
    std::vector<HuxPtr<FrameBody>> bodies;
};

using PoolRun::ExpectSame;
using PoolRun::Trace;

// Frames 0..kFrames - 1, saving at kSaveFrame when asked; or, with a snapshot to restore, a
// frame that ends restoring it (where the saving frame ended) and the frames after it.
Trace RunScene(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* restore = nullptr)
{
    Scene scene(threaded);
    EXPECT_EQ(scene.round.physics->IsThreaded(), threaded);
    const int first = restore != nullptr ? kSaveFrame : 0;
    if (restore != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestRestore(restore), S_OK);
    }
    for (int i = first; i < kFrames; ++i)
    {
        if (restore == nullptr || i != first)
            scene.Events(i);
        if (save != nullptr && i == kSaveFrame)
        {
            EXPECT_EQ(GameSnapshot::RequestSave(save, kSnapshot_ReplayFileCheck), S_OK);
        }
        scene.round.harness.Frame();
    }
    return scene.round.harness.checksums;
}

Trace RunInProcessWithPool(uint32_t workers)
{
    return PoolRun::InChild("PhysicsFrameTest.DISABLED_PoolRun", "HUX_PHYSICS_FRAME_POOL",
                            "HUX_PHYSICS_FRAME_TRACE", workers);
}
} // namespace

// Run by the test below in a process of its own.
TEST(PhysicsFrameTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_PHYSICS_FRAME_POOL", "HUX_PHYSICS_FRAME_TRACE");
    ASSERT_FALSE(path.empty());
    const Trace trace = RunScene(true);
    PoolRun::WriteTrace(path, trace);
}

TEST(PhysicsFrameTest, ThreadedFramesAgreeOverRunsAndPoolSizes)
{
    const Trace here = RunScene(true);
    ASSERT_EQ(here.size(), size_t(kFrames));
    ExpectSame(RunScene(true), here, "a second run");
    for (uint32_t workers : {0u, 1u, 2u, 8u})
        ExpectSame(RunInProcessWithPool(workers), here, ("a pool of " + std::to_string(workers)).c_str());
    EXPECT_EQ(here.back(), kFinalThreaded);
    // The bodies did move: no two frames a second apart agree.
    for (size_t i = 60; i < here.size(); i += 60)
        EXPECT_NE(here[i], here[i - 60]) << i;
}

TEST(PhysicsFrameTest, InlineFramesAgreeOverRuns)
{
    const Trace here = RunScene(false);
    ExpectSame(RunScene(false), here, "a second run");
    EXPECT_EQ(here.back(), kFinalInline);
}

TEST(PhysicsFrameTest, ASnapshotRestoredIntoAFreshSceneReplaysTheRest)
{
    for (bool threaded : {true, false})
    {
        GameSnapshot saved;
        const Trace whole = RunScene(threaded, &saved);
        ASSERT_EQ(saved.GetLastResult(), S_OK);
        const Trace rest = RunScene(threaded, nullptr, &saved);
        ASSERT_EQ(rest.size(), size_t(kFrames - kSaveFrame));
        // The restoring frame ends where the saving frame ended; the frames after it follow.
        for (size_t i = 0; i < rest.size(); ++i)
            ASSERT_EQ(rest[i], whole[size_t(kSaveFrame) + i]) << threaded << " frame " << kSaveFrame + i;
    }
}
