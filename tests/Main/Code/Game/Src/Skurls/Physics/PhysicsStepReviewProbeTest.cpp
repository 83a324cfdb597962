// The threaded step against the task tree's edits: a body let go of during the frame's walk,
// after its manager queued its job on the general pool (which runs the jobs only after the walk).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../Explosion/BlastKit.h"
#include "LandWorld.h"
#include "PhysicsTestKit.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;

namespace
{
const CLSID CLSID_WalkHookCrate = {0x3F7C2D19, 0x8E41, 0x4B6A, {0xB2, 0x05, 0x7D, 0x91, 0xC4, 0x6E, 0x28, 0xA3}};

// A body whose update runs what the test gives it, once, in the walk.
class WalkHookCrate : public TestCrate
{
public:
    float Update(float gameTime) override
    {
        if (hook)
            std::exchange(hook, nullptr)();
        return TestCrate::Update(gameTime);
    }
    std::function<void()> hook;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new WalkHookCrate); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "WalkHookCrate", 0, sizeof(WalkHookCrate), &CLSID_WalkHookCrate, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &WalkHookCrate::Create);
        return &record;
    }
};

struct ThreadedRound : PhysicsRound
{
    ThreadedRound() : PhysicsRound("GameVars = { ThreadedCollision = true; }")
    {
        Huxmo::GetInstance()->RegisterCreatableClass(WalkHookCrate::GetStaticClass());
    }
    ~ThreadedRound() { Huxmo::GetInstance()->UnregisterCreatableClass(WalkHookCrate::GetStaticClass()); }
    // After the manager in the walk, in the tree's order.
    HuxPtr<WalkHookCrate> Hook()
    {
        HuxPtr<WalkHookCrate> crate = harness.Attach<WalkHookCrate>(CLSID_WalkHookCrate);
        crate->Initialise();
        crate->SetCollision(kGroup_Crate, 3);
        crate->SetCollidable(true);
        crate->AddToCollisionGroup();
        return crate;
    }
};
} // namespace

TEST(PhysicsStepReviewProbeTest, ABodyLetGoOfInTheWalkAfterItsJobWasQueuedIsNotReachedFreed)
{
    ThreadedRound round;
    ASSERT_TRUE(round.physics->IsThreaded());
    HuxPtr<TestCrate> gone = round.Crate();
    gone->SetVelocity({1.0f, 0.0f});
    HuxPtr<WalkHookCrate> hook = round.Hook();
    // The test keeps no reference: the detach is the body's last.
    TestCrate* raw = gone.Get();
    const int32_t index = raw->GetPhysicsBlock().physicsIndex;
    gone.Reset();
    hook->hook = [&] { TaskMan::DetachChild(round.harness.root.Get(), raw); };
    // Under ASan: the pool's batch, run after the walk, must not meet the freed body or its job.
    round.harness.Frame();
    EXPECT_EQ(round.physics->GetEntity(index), nullptr);
    round.harness.Frame();
}

TEST(PhysicsStepReviewProbeTest, ABodyTakenOutInTheWalkButStillHeldIsNotSteppedByItsQueuedJob)
{
    ThreadedRound round;
    HuxPtr<TestCrate> held = round.Crate();
    held->SetVelocity({1.0f, 0.0f});
    const XVector2f before = held->GetPosition();
    HuxPtr<WalkHookCrate> hook = round.Hook();
    hook->hook = [&] { TaskMan::DetachChild(round.harness.root.Get(), held.Get()); };
    round.harness.Frame();
    // Out of the tree is out of the world: the job queued before the detach does nothing.
    EXPECT_EQ(held->GetManager(), nullptr);
    EXPECT_EQ(held->GetPosition().x, before.x);
    EXPECT_EQ(held->GetPosition().y, before.y);
}

TEST(PhysicsStepReviewProbeTest, ShockDamageRoundsHalfUpAtTheFloatsEdges)
{
    struct Row
    {
        float shock;
        int32_t damage;
    };
    // The float just below 0.5 is not a half; a whole number stays itself however large.
    for (const Row& row : {Row{0.49999997f, 0}, Row{8388609.0f, 8388609}, Row{16777215.0f, 16777215},
                           Row{2.5f, 3}, Row{1.5f, 2}})
    {
        LandWorld world;
        HuxPtr<TestCrate> body = world.Box(-2000.5f, 10.5f);
        body->SetHealth(100);
        ExplosionDesc blast;
        BlastKit::FlatShock(blast, row.shock);
        body->ApplyExplosionHit(blast);
        EXPECT_EQ(body->GetPendingDamage(), row.damage) << row.shock;
    }
}
