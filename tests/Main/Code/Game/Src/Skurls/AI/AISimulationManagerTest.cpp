// The simulation worlds: how many the settings make and what each holds, the scope around their
// steps, the phantoms a copy takes, the entity list's limit, the copy buffer's limit, a body
// the match frees, and the getters by simulation index.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "../Creature/SkurlTestKit.h"
#include "../GameTestKit.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
constexpr const char* kWorlds = "AIMaxSimulations = { Traversal = 4; Shot = 2; } "
                                "AIThreadedSimEnabled = { Traversal = true; Shot = false; }";

struct Worlds : SkurlTestKit::CreatureWorld
{
    explicit Worlds(const char* settings = kWorlds) : SkurlTestKit::CreatureWorld(false, settings)
    {
        manager->Initialise();
    }
    ~Worlds() { manager->Finish(); }
    // Four creatures on the floor, one per member of team 0.
    void MakeCreatures()
    {
        for (int32_t i = 0; i < 4; ++i)
            Creature(i, {FixtureLand::kFloorX + 40.0f * float(i), 100.0f});
    }
    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
};

TEST(AISimulationManager, TheLargestMaximumMakesTheWorldsAndTheShotWorldsHavePayloads)
{
    Worlds w;
    ASSERT_EQ(w.manager->GetWorldCount(), 4u);
    EXPECT_EQ(w.manager->GetWorldCount(kSimulationKind_Traversal), 4u);
    EXPECT_EQ(w.manager->GetWorldCount(kSimulationKind_Shot), 2u);
    EXPECT_EQ(w.manager->GetWorldCount(kSimulationKind_Legacy), 0u) << "no setting";
    EXPECT_EQ(w.manager->GetWorldCount(kSimulationKind_None), 4u);
    EXPECT_TRUE(w.manager->IsThreaded(kSimulationKind_Traversal));
    EXPECT_FALSE(w.manager->IsThreaded(kSimulationKind_Shot));
    EXPECT_FALSE(w.manager->IsThreaded(kSimulationKind_Legacy));
    for (int32_t i = 0; i < 4; ++i)
    {
        AISimulationState* world = w.manager->GetWorld(i);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->GetSimulationIndex(), i);
        // In no save and no checksum, stepped only by the AI.
        EXPECT_EQ(world->IsSnapshotEnabled(), 0);
        EXPECT_NE(world->GetFlags() & kTaskFlag_OwnerStepped, 0);
        EXPECT_EQ(AISimulationManager::GetPayloadMan(i) != nullptr, i < 2) << i;
        ASSERT_NE(world->GetPhysicsMan(), nullptr);
        EXPECT_EQ(AISimulationManager::GetPhysicsMan(i), world->GetPhysicsMan());
        EXPECT_NE(world->GetPhysicsMan(), PhysicsMan::Get());
        EXPECT_EQ(AISimulationManager::GetGadgetMan(i), world->GetGadgetMan());
        ASSERT_NE(world->GetGadgetMan(), nullptr);
        EXPECT_NE(GadgetMan::Get(), world->GetGadgetMan()) << "a world's gadget manager is not the match's";
        // Every child the world made answers its index, and is simulated without any scope.
        EXPECT_FALSE(IsSimulationScopeActive());
        for (TaskObject* child = world->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            EXPECT_EQ(child->GetSimulationIndex(), i);
            EXPECT_EQ(child->IsSimulated(), 1);
        }
        for (uint32_t p = 0; p < AISimulationState::kPhantoms; ++p)
            EXPECT_NE(world->GetPhantomSlot(p), nullptr);
    }
    EXPECT_EQ(w.manager->GetWorld(4), nullptr);
    EXPECT_EQ(w.manager->GetWorld(-1), nullptr);
}

TEST(AISimulationManager, TheRealMatchAnswersForMinusOneAndEveryIndexOutOfRange)
{
    Worlds w;
    for (int32_t index : {-1, 16, 1000, -7})
    {
        EXPECT_EQ(AISimulationManager::GetPhysicsMan(index), PhysicsMan::Get()) << index;
        EXPECT_EQ(AISimulationManager::GetGadgetMan(index), GadgetMan::Get()) << index;
        EXPECT_EQ(AISimulationManager::GetPayloadMan(index), nullptr) << index;
        EXPECT_EQ(AISimulationManager::FindWorld(index), nullptr) << index;
    }
    EXPECT_EQ(AISimulationManager::GetPayloadMan(3), nullptr) << "above the shot worlds";
    w.manager->Finish();
    EXPECT_EQ(AISimulationManager::FindWorld(0), nullptr) << "let go at round end";
    EXPECT_EQ(AISimulationManager::GetPhysicsMan(0), nullptr);
    EXPECT_EQ(AISimulationManager::GetGadgetMan(0), nullptr);
}

// A count from the options sizes the worlds: more than the getters address is held to 16.
TEST(AISimulationManager, AWorldCountAboveSixteenIsHeldToSixteenAndLogged)
{
    Worlds w("AIMaxSimulations = { Shot = 17; Traversal = 4000000000; }");
    EXPECT_EQ(w.manager->GetWorldCount(), 16u);
    EXPECT_EQ(w.manager->GetWorldCount(kSimulationKind_Shot), 16u);
    EXPECT_TRUE(GameTestKit::Logged("AIMaxSimulations.Shot = 17 is more than 16; held to 16")) << GameTestKit::Log().text;
}

// Threaded worlds step on the pool without the scope; one world of an inline kind, and every
// world at once, step inside it.
TEST(AISimulationManager, TheScopeFollowsTheKindsThreading)
{
    Worlds w;
    w.MakeCreatures();
    Skurl* real = w.creatures[0].Get();
    w.manager->SelectKind(kSimulationKind_Traversal);
    w.manager->BeginWorld(0);
    EXPECT_FALSE(IsSimulationScopeActive()) << "threaded";
    EXPECT_TRUE(w.manager->GetWorld(0)->IsInUse());
    EXPECT_EQ(real->IsSimulated(), 0);
    w.manager->BeginWorld(-1);
    EXPECT_TRUE(IsSimulationScopeActive());
    EXPECT_EQ(real->IsSimulated(), 1) << "every task while the scope is set";
    w.manager->EndWorld(1);
    EXPECT_TRUE(IsSimulationScopeActive()) << "a threaded world's end keeps the scope";
    w.manager->EndWorld(-1);
    EXPECT_FALSE(IsSimulationScopeActive());
    EXPECT_FALSE(w.manager->GetWorld(0)->IsInUse());
    w.manager->ReleaseKind(false);

    w.manager->SelectKind(kSimulationKind_Shot);
    w.manager->BeginWorld(1);
    EXPECT_TRUE(IsSimulationScopeActive()) << "inline";
    w.manager->EndWorld(1);
    EXPECT_FALSE(IsSimulationScopeActive());
    w.manager->ReleaseKind(false);
}

TEST(AISimulationManager, ACreatureCopiedTwiceHasOnePhantomAndAFourthTakesTheThird)
{
    Worlds w;
    w.MakeCreatures();
    PhysicsMan* match = w.Physics();
    w.manager->SelectKind(kSimulationKind_Shot);
    AISimulationState* world = w.manager->GetWorld(0);
    PhysicsMan* table = world->GetPhysicsMan();
    const auto indexOf = [](Skurl* s) { return s->GetPhysicsBlock().physicsIndex; };

    EXPECT_EQ(w.manager->CopySkurlIntoWorld(w.creatures[0].Get(), 0), 0);
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(w.creatures[0].Get(), 0), 0) << "the same phantom";
    EXPECT_EQ(world->GetPhantomCount(), 1u);
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(w.creatures[1].Get(), 0), 1);
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(w.creatures[2].Get(), 0), 2);
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(w.creatures[3].Get(), 0), 2) << "a fourth takes the third";
    EXPECT_EQ(world->GetPhantomCount(), 3u);
    AIPhantomSkurl* third = world->GetPhantom(2);
    EXPECT_EQ(third->GetSkurlIndex(), 3);
    EXPECT_EQ(AISimulationManager::FindPhantom(0, 3), third);
    EXPECT_EQ(AISimulationManager::FindPhantom(0, 2), nullptr);
    EXPECT_EQ(AISimulationManager::FindSkurl(0, 0), world->GetPhantom(0));
    EXPECT_EQ(AISimulationManager::FindPhantom(-1, 0), nullptr);
    EXPECT_EQ(w.manager->GetPhantom(0, 3), nullptr);

    // The world's table holds the phantoms in their creatures' slots; the creature left by the
    // third phantom has its own slot back, and the match's table is as it was.
    EXPECT_EQ(table->GetEntity(indexOf(w.creatures[0].Get())), world->GetPhantom(0));
    EXPECT_EQ(table->GetEntity(indexOf(w.creatures[3].Get())), third);
    EXPECT_EQ(table->GetEntity(indexOf(w.creatures[2].Get())), w.creatures[2].Get());
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(match->GetEntity(indexOf(w.creatures[i].Get())), w.creatures[i].Get());
    EXPECT_EQ(third->GetWorldPosition().x, w.creatures[3]->GetWorldPosition().x);

    w.manager->ReleaseKind(false);
    EXPECT_EQ(world->GetPhantomCount(), 0u);
    EXPECT_EQ(table->GetEntity(indexOf(w.creatures[0].Get())), w.creatures[0].Get()) << "given back";
}

TEST(AISimulationManager, TheFortyThirdEntityIsRefusedAndNamed)
{
    Worlds w;
    w.MakeCreatures();
    AISimulationState* world = w.manager->GetWorld(1);
    for (uint32_t i = 0; i < AISimulationState::kMaxEntities; ++i)
        EXPECT_TRUE(w.manager->AddEntity(w.creatures[i % 4].Get(), 1)) << i;
    EXPECT_FALSE(w.manager->AddEntity(w.creatures[0].Get(), 1));
    EXPECT_EQ(world->GetEntityCount(), 42u);
    const std::string line = std::string("AISimulationState::AddEntity() - Too many entities! ") +
                             static_cast<const char*>(w.creatures[0]->GetDebugName()) + " entity will not be simulated.";
    EXPECT_TRUE(GameTestKit::Logged(line)) << GameTestKit::Log().text;
    EXPECT_FALSE(w.manager->AddEntity(w.creatures[0].Get(), 9)) << "no such world";
    w.manager->ClearWorldEntities(1);
    EXPECT_EQ(world->GetEntityCount(), 0u);
}

// A body the match frees while a kind holds the worlds leaves their tables too (under ASan a
// step would otherwise read freed memory).
TEST(AISimulationManager, ABodyTheMatchFreesLeavesEveryWorldsTable)
{
    Worlds w;
    w.MakeCreatures();
    w.manager->SelectKind(kSimulationKind_Traversal);
    const int32_t index = w.creatures[1]->GetPhysicsBlock().physicsIndex;
    for (int32_t i = 0; i < 4; ++i)
        ASSERT_EQ(w.manager->GetWorld(i)->GetPhysicsMan()->GetEntity(index), w.creatures[1].Get());
    w.manager->AddEntity(w.creatures[1].Get(), 0);
    TaskMan::DetachChild(w.world.round.harness.root.Get(), w.creatures[1].Get());
    w.creatures[1].Reset();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(w.manager->GetWorld(i)->GetPhysicsMan()->GetEntity(index), nullptr) << i;
    EXPECT_EQ(w.manager->GetWorld(0)->GetEntityCount(), 0u);
    w.manager->StepWorldPhysics(0);
    w.manager->ReleaseKind(false);
}

// The shared buffer takes a copy only when it fits.
struct OversizedTask : TaskObject
{
    uint32_t GetSnapshotSize(uint8_t) override { return AISimulationState::kCopyBufferSize + 1; }
};

TEST(AISimulationManager, ACopyLargerThanTheBufferIsRefusedAndLogged)
{
    Worlds w;
    HuxPtr<OversizedTask> big(new OversizedTask);
    HuxPtr<OversizedTask> copy(new OversizedTask);
    EXPECT_FALSE(AISimulationState::CopyThroughBuffer(*big, *copy, "fixture"));
    EXPECT_TRUE(GameTestKit::Logged("AISimulationState: the fixture measures 102401 bytes")) << GameTestKit::Log().text;
    w.MakeCreatures();
    AISimulationState* world = w.manager->GetWorld(0);
    EXPECT_EQ(AISimulationState::CopyThroughBuffer(*w.creatures[0], *world->GetPhantomSlot(0), "creature"), true);
}

struct OversizedSkurl : Skurl
{
    OversizedSkurl() : Skurl(Skurl::GetStaticClass()) {}
    uint32_t GetSnapshotSize(uint8_t) override { return AISimulationState::kCopyBufferSize + 1; }
};

// A creature refused by the buffer takes no phantom: neither a free one, counted in use though
// never copied, nor the third, whose creature it would leave half replaced.
TEST(AISimulationManager, ACreatureTheBufferRefusesTakesNoPhantom)
{
    Worlds w;
    w.MakeCreatures();
    HuxPtr<OversizedSkurl> big(new OversizedSkurl);
    w.manager->SelectKind(kSimulationKind_Traversal);
    AISimulationState* world = w.manager->GetWorld(0);
    const uint32_t before = world->GetPhantomCount();
    ASSERT_LT(before, 3u);
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(big.Get(), 0), -1);
    EXPECT_EQ(world->GetPhantomCount(), before) << "a free phantom stays free";
    for (int32_t i = 0; i < 4 && world->GetPhantomCount() < 3; ++i)
        w.manager->CopySkurlIntoWorld(w.creatures[size_t(i)].Get(), 0);
    ASSERT_EQ(world->GetPhantomCount(), 3u);
    const int32_t third = world->GetPhantom(2)->GetSkurlIndex();
    const XVector2f at = world->GetPhantom(2)->GetWorldPosition();
    EXPECT_EQ(w.manager->CopySkurlIntoWorld(big.Get(), 0), -1);
    EXPECT_EQ(world->GetPhantom(2)->GetSkurlIndex(), third) << "the third still stands for its creature";
    EXPECT_EQ(std::bit_cast<uint64_t>(world->GetPhantom(2)->GetWorldPosition()), std::bit_cast<uint64_t>(at));
    EXPECT_TRUE(GameTestKit::Logged("AISimulationState: the creature measures 102401 bytes")) << GameTestKit::Log().text;
    w.manager->ReleaseKind(false);
}
} // namespace

namespace
{
// The processor's switch around its equipment choice reaches every world's gadget manager, and
// the match's manager keeps its own.
TEST(AISimulationManager, TheWorldGadgetFlagSwitchesEveryWorldsGadgetControlAndNotTheMatchs)
{
    Worlds w;
    GadgetMan* match = GadgetMan::Get();
    for (const bool on : {false, true, false})
    {
        SCOPED_TRACE(on);
        w.manager->SetWorldGadgetFlag(on);
        for (int32_t i = 0; i < int32_t(w.manager->GetWorldCount()); ++i)
        {
            ASSERT_NE(AISimulationManager::GetGadgetMan(i), nullptr);
            EXPECT_EQ(AISimulationManager::GetGadgetMan(i)->IsControlEnabled(), on) << i;
        }
        if (match != nullptr)
        {
            EXPECT_TRUE(match->IsControlEnabled());
        }
    }
}
} // namespace

namespace
{
uint64_t Bits(const XVector2f& at)
{
    return (uint64_t(std::bit_cast<uint32_t>(at.x)) << 32) | std::bit_cast<uint32_t>(at.y);
}
} // namespace

// Made by class id and hung under the round, the manager holds its worlds as its children: they
// join neither the round's snapshot nor its tree checksum, and the frame never steps them; only
// the AI does. Detached at the round's end, it lets every world go.
TEST(AISimulationManager, UnderTheRoundItsWorldsAreNeitherSavedNorCheckedAndSteppedOnlyByTheAI)
{
    SkurlTestKit::CreatureWorld w(false, kWorlds);
    MatchHarness::Harness& harness = w.world.round.harness;
    HuxPtr<Skurl> real = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    w.Frames(30);
    real->SetActive(true);
    const uint32_t sizeWithout = harness.tasks->MeasureSnapshotSize(0);
    const uint64_t layoutWithout = harness.tasks->GetSnapshotLayout(0);
    HuxPtr<AISimulationManager> manager = harness.Attach<AISimulationManager>(CLSID_AISimulationManager);
    ASSERT_TRUE(manager);
    EXPECT_EQ(AISimulationManager::GetInstance(), manager.Get());
    ASSERT_EQ(manager->GetWorldCount(), 4u);
    // The worlds are the manager's children, in index order.
    int32_t index = 0;
    for (TaskObject* child = manager->GetFirstChild(); child != nullptr; child = child->GetNextSibling(), ++index)
        EXPECT_EQ(child, manager->GetWorld(index)) << index;
    EXPECT_EQ(index, 4);
    EXPECT_EQ(manager->IsSnapshotEnabled(), 0);
    EXPECT_EQ(harness.tasks->MeasureSnapshotSize(0), sizeWithout) << "the worlds are in no snapshot";
    EXPECT_EQ(harness.tasks->GetSnapshotLayout(0), layoutWithout);

    // A phantom held in the air: the frame passes it, the world's steps drop it.
    manager->SelectKind(kSimulationKind_Traversal);
    ASSERT_EQ(manager->CopySkurlIntoWorld(real.Get(), 0), 0);
    Skurl* phantom = manager->GetCurrentSkurl(0);
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->GetDebugName(), real->GetDebugName()) << "named as the creature it stands for";
    const XVector2f up{real->GetWorldPosition().x, real->GetWorldPosition().y + 80.0f};
    ASSERT_TRUE(phantom->PlaceInSimulation(up, {0.0f, 0.0f}, 1, -1, 0));
    const uint64_t placed = Bits(phantom->GetWorldPosition());
    EXPECT_EQ(TaskMan::GetTreeChecksum(manager.Get()), 0u);
    w.Frames(30);
    EXPECT_EQ(Bits(phantom->GetWorldPosition()), placed) << "the frame never steps a world";
    const uint32_t framedSum = TaskMan::GetTreeChecksum(harness.root.Get());
    AIMoveTest test;
    test.world = 0;
    for (int step = 0; step < 30; ++step)
    {
        manager->BeginWorld(0);
        AISkurlMan::StepSimulation(test);
        manager->EndWorld(0);
    }
    EXPECT_NE(Bits(phantom->GetWorldPosition()), placed) << "the AI's steps move it";
    EXPECT_EQ(TaskMan::GetTreeChecksum(harness.root.Get()), framedSum) << "and the tree's checksum never sees it";
    EXPECT_EQ(TaskMan::GetTreeChecksum(manager.Get()), 0u);

    // The round's end.
    TaskMan::DetachChild(harness.root.Get(), manager.Get());
    EXPECT_EQ(manager->GetWorldCount(), 0u);
    EXPECT_EQ(manager->GetFirstChild(), nullptr);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(AISimulationManager::FindWorld(i), nullptr) << i;
    EXPECT_EQ(harness.tasks->MeasureSnapshotSize(0), sizeWithout);
    manager.Reset();
    EXPECT_EQ(AISimulationManager::GetInstance(), nullptr);
}
