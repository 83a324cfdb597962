// Trials in a simulation world against the match: a phantom walking into a real creature and a
// crate the world's table shares with the match, and blasts set off in the world over them,
// leave every real body's snapshot bytes and the tree's checksum as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateDesc.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

namespace
{
std::vector<uint8_t> Bytes(TaskObject* task)
{
    std::vector<uint8_t> bytes(task->GetSnapshotSize(0));
    task->SaveSnapshot(bytes.data());
    return bytes;
}

struct Match : SkurlTestKit::CreatureWorld
{
    Match() : SkurlTestKit::CreatureWorld(false, "AIMaxSimulations = { Traversal = 2; Shot = 1; }")
    {
        manager->Initialise();
        walker = Creature(0, {FixtureLand::kFloorX, 100.0f});
        other = Creature(1, {FixtureLand::kFloorX + 40.0f, 100.0f});
        for (Skurl* creature : {walker.Get(), other.Get()})
        {
            creature->SetMaxHealth(100);
            creature->SetHealth(100);
        }
        CrateMan* crates = world.round.harness.MakeCrates();
        crate = crates != nullptr ? crates->FindFreeCrate(BaseCrate::kCrate_Health) : nullptr;
        // Held in the walk's path: the fixture land has no crate masks to stand it on.
        if (crate != nullptr &&
            crate->Spawn({FixtureLand::kFloorX + 30.0f, -84.0f}, CrateContentList(), -1, false, true, false, false,
                         -1.0f, false, -1, 0))
        {
            crate->SetPinned(true);
            // The fixture reads no crate definitions: the reach a shipped crate has.
            const_cast<CrateDesc&>(crate->GetDesc()).pickupRadius = 20.0f;
        }
        Frames(90);
        walker->SetActive(true);
    }
    ~Match() { manager->Finish(); }
    // The match's bodies and the walked tree, as a save and the desync check see them.
    std::vector<std::vector<uint8_t>> State()
    {
        return {Bytes(walker.Get()), Bytes(other.Get()), Bytes(crate), Bytes(Physics())};
    }
    uint32_t TreeChecksum() { return TaskMan::GetTreeChecksum(world.round.harness.root.Get()); }

    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
    HuxPtr<Skurl> walker;
    HuxPtr<Skurl> other;
    BaseCrate* crate = nullptr;
};

// Five trials of 120 steps each: walks and jumps right into the other creature and the crate
// (neither copied into the world, so the world's table holds the match's bodies), the other
// creature copied in for the last two, and a blast in the world over both every 40 steps.
TEST(AISimulationIsolation, TrialsIntoCreaturesACrateAndBlastsLeaveTheMatch)
{
    Match m;
    ASSERT_NE(m.crate, nullptr);
    ASSERT_TRUE(m.crate->IsActive());
    const std::vector<std::vector<uint8_t>> before = m.State();
    const uint32_t checksum = m.TreeChecksum();
    const LogicalRandomState draws = *LogicalRandom::GetState();
    const int32_t kinds[] = {kAIMove_WalkRight, kAIMove_JumpRight, kAIMove_WalkRight, kAIMove_FlipRight,
                             kAIMove_WalkRight};
    for (int trial = 0; trial < 5; ++trial)
    {
        SCOPED_TRACE(trial);
        m.manager->SelectKind(kSimulationKind_Traversal);
        m.manager->ClearWorldEntities(0);
        m.manager->CopySkurlIntoWorld(m.walker.Get(), 0);
        if (trial >= 3)
            m.manager->CopySkurlIntoWorld(m.other.Get(), 0);
        AIMoveTest test;
        test.world = 0;
        test.startPosition = m.walker->GetWorldPosition();
        test.startFacing = 1;
        ASSERT_TRUE(AISkurlMan::StartSimulatedMove(test, kinds[trial]));
        for (int step = 0; step < 120; ++step)
        {
            m.manager->BeginWorld(0);
            AISkurlMan::StepSimulation(test);
            if (step % 40 == 20)
            {
                ExplosionDesc blast(m.other->GetPosition());
                blast.SetSimulationIndex(0);
                blast.shockRangeMin = 0.0f;
                blast.shockRangeMax = 80.0f;
                blast.shockDamageNear = blast.shockDamageFar = 30.0f;
                blast.pushRangeMin = 0.0f;
                blast.pushRangeMax = 80.0f;
                blast.pushForceNear = blast.pushForceFar = 6.0f;
                blast.ComputeRadius();
                m.manager->GetPhysicsMan(0)->ApplyExplosion(blast);
            }
            m.manager->EndWorld(0);
        }
        Skurl* phantom = m.manager->GetCurrentSkurl(0);
        ASSERT_NE(phantom, nullptr);
        EXPECT_NE(phantom->GetWorldPosition().x, test.startPosition.x) << "the trial moved its phantom";
        if (kinds[trial] == kAIMove_WalkRight)
        {
            const AIPhantomSkurl* walked = dynamic_cast<const AIPhantomSkurl*>(phantom);
            ASSERT_NE(walked, nullptr);
            EXPECT_EQ(walked->GetCollectedCrateBits(), AIPhantomSkurl::CrateKindToBits(int32_t(BaseCrate::kCrate_Health)))
                << "the walk reached the crate";
        }
        AISkurlMan::ReleaseSimulatedControls(test);
        m.manager->ReleaseKind(false);
        const std::vector<std::vector<uint8_t>> after = m.State();
        const char* names[] = {"the walked creature", "the other creature", "the crate", "the match's physics"};
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << names[i] << " untouched";
        EXPECT_EQ(m.TreeChecksum(), checksum);
        EXPECT_EQ(std::memcmp(LogicalRandom::GetState(), &draws, sizeof(draws)), 0) << "the match's draws untouched";
    }
    EXPECT_TRUE(m.crate->IsActive()) << "the crate still in play";
}
} // namespace

namespace
{
// A trial starts from the world as its preparation leaves it: the world's physics and the
// creature's phantom after a used trial (a walk with blasts, then released) match a new world's.
TEST(AISimulationIsolation, AUsedWorldIsPreparedAsANewOne)
{
    Match m;
    auto prepared = [&m]
    {
        m.manager->SelectKind(kSimulationKind_Traversal);
        m.manager->ClearWorldEntities(0);
        m.manager->CopySkurlIntoWorld(m.walker.Get(), 0);
        Skurl* phantom = m.manager->GetCurrentSkurl(0);
        EXPECT_NE(phantom, nullptr);
        std::vector<std::vector<uint8_t>> state = {Bytes(m.manager->GetPhysicsMan(0))};
        if (phantom != nullptr)
            state.push_back(Bytes(phantom));
        return state;
    };
    const std::vector<std::vector<uint8_t>> fresh = prepared();
    AIMoveTest test;
    test.world = 0;
    test.startPosition = m.walker->GetWorldPosition();
    test.startFacing = 1;
    ASSERT_TRUE(AISkurlMan::StartSimulatedMove(test, kAIMove_FlipRight));
    for (int step = 0; step < 90; ++step)
    {
        m.manager->BeginWorld(0);
        AISkurlMan::StepSimulation(test);
        m.manager->EndWorld(0);
    }
    AISkurlMan::ReleaseSimulatedControls(test);
    m.manager->ReleaseKind(false);
    const std::vector<std::vector<uint8_t>> used = prepared();
    ASSERT_EQ(used.size(), fresh.size());
    EXPECT_EQ(used[0], fresh[0]) << "the world's physics";
    if (used.size() > 1)
    {
        EXPECT_EQ(used[1], fresh[1]) << "the phantom";
    }
    m.manager->ReleaseKind(false);
}
} // namespace
