// Bodies and their manager on the paths the program takes and at the edges: a body taken out of
// the task tree and freed while the manager lives (also from inside an explosion's walk), a body
// whose loaded block names another index, a simulation's manager and copy going in either order,
// a task made to wait for a body's job, the tracked position written and read back, the tracking
// category, a resume, the class records, the tuning keys of the shipped options file read
// through the game's mounts, the hit history's bytes after a reset, resting on the water, and
// queries given a NaN radius, a line of no end and a placement far under the water.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "../Match/Stats/StatsTestKit.h"
#include "Collision/MaskTestKit.h"
#include "FixtureLand.h"
#include "PhysicsTestKit.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XT/XTTask.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
const CLSID CLSID_HookCrate = {0x6C1E7A44, 0x2B90, 0x4D3F, {0x9A, 0x57, 0x10, 0xC2, 0x8E, 0x3B, 0x61, 0xF4}};

int32_t IndexOf(const HuxPtr<TestCrate>& crate)
{
    return crate->GetPhysicsBlock().physicsIndex;
}

// A body whose explosion hook runs what the test gives it, last.
class HookCrate : public TestCrate
{
public:
    void ApplyExplosion(const ExplosionDesc&) override
    {
        if (hook)
            std::exchange(hook, nullptr)();
    }
    std::function<void()> hook;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new HookCrate); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "HookCrate", 0, sizeof(HookCrate), &CLSID_HookCrate, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestCrate::GetStaticClass(), &HookCrate::Create);
        return &record;
    }
};
} // namespace

TEST(PhysicsReviewProbeTest, ABodyTakenOutOfTheTreeAndDestroyedLeavesNoEntryBehind)
{
    PhysicsRound round;
    HuxPtr<TestCrate> kept = round.Crate();
    HuxPtr<TestCrate> gone = round.Crate();
    const int32_t index = IndexOf(gone);
    ASSERT_EQ(round.physics->GetEntity(index), gone.Get());
    // The way a spent body leaves the round: detached from its parent, then let go of.
    TaskMan::DetachChild(round.harness.root.Get(), gone.Get());
    gone.Reset();
    EXPECT_EQ(round.physics->GetEntity(index), nullptr);
    EXPECT_EQ(round.physics->GetActiveCount(), 1u);
    // Under ASan: neither the frame's walk of the active list nor the table's release meets it.
    round.harness.Frame();
    round.physics->OnDetached();
    EXPECT_EQ(kept->GetManager(), nullptr);
}

TEST(PhysicsReviewProbeTest, ABodyWhoseLoadedBlockNamesAnotherIndexStillClearsItsOwnEntry)
{
    PhysicsRound round;
    HuxPtr<TestCrate> neighbour = round.Crate();
    for (int32_t named : {5000, -1, 0})
    {
        HuxPtr<TestCrate> crate = Harness::Make<TestCrate>(CLSID_TestCrate);
        crate->Initialise();
        crate->SetCollision(kGroup_Crate, 3);
        crate->AddToCollisionGroup();
        const int32_t index = IndexOf(crate);
        std::vector<uint8_t> bytes = Saved(crate.Get());
        PhysicsEntity::Block hostile;
        std::memcpy(&hostile, bytes.data(), sizeof(hostile));
        hostile.physicsIndex = named == 0 ? IndexOf(neighbour) : named;
        std::memcpy(bytes.data(), &hostile, sizeof(hostile));
        crate->LoadSnapshot(bytes.data());
        crate.Reset();
        EXPECT_EQ(round.physics->GetEntity(index), nullptr) << named;
        EXPECT_EQ(round.physics->GetEntity(IndexOf(neighbour)), neighbour.Get()) << named;
        round.harness.Frame();
    }
}

TEST(PhysicsReviewProbeTest, APositionWrittenAsPos2ReadsBackAsPos2)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    TrackedVector2 written = {14.0f, -3.0f, 2};
    crate->SetTrackedValue(kTrackKey_Pos2, &written);
    EXPECT_EQ(crate->GetPosition().x, 14.0f);
    EXPECT_EQ(crate->GetPosition().y, 3.0f);
    TrackedVector2 read = {};
    crate->GetTrackedValue(kTrackKey_Pos2, &read);
    EXPECT_EQ(read.x, 14.0f);
    EXPECT_EQ(read.y, -3.0f);
    EXPECT_EQ(read.answered, 2);
    // A move by the body's own operations shows the same way.
    ASSERT_TRUE(crate->TryMoveTo({-6.0f, 20.0f}));
    TrackedVector2 moved = {};
    crate->GetTrackedValue(kTrackKey_Pos2, &moved);
    EXPECT_EQ(moved.x, -6.0f);
    EXPECT_EQ(moved.y, -20.0f);
}

TEST(PhysicsReviewProbeTest, TheShippedOptionsGiveTheTuningAndTheirValuesAreThePresets)
{
    struct Values
    {
        float gravity, friction, maxWind, spinSpeed, maxRopeSpeed;
        bool threaded, reboundFix;
        float ropeDrag, ropeBounce, ropeLimit, ropeLimitRoping, bodyFriction;
    };
    auto read = [](PhysicsRound& round) {
        round.physics->Initialise();
        HuxPtr<TestCrate> crate = round.Crate();
        const PhysicsMan::Block& b = round.physics->GetBlock();
        Values v = {b.gravity, b.friction, b.maxWind, b.spinSpeed, b.maxRopeSpeed,
                    round.physics->IsThreaded(), round.physics->UsesNewReboundFix(), 0, 0, 0, 0, 0};
        v.ropeDrag = crate->GetRopeDrag();
        v.ropeBounce = crate->GetRopeBounce();
        v.ropeLimit = crate->GetPhysicsBlock().ropeLimit;
        crate->UseRopeLimitRoping();
        v.ropeLimitRoping = crate->GetPhysicsBlock().ropeLimit;
        v.bodyFriction = crate->GetPhysicsBlock().friction;
        return v;
    };
    PhysicsRound shipped;
    Values file;
    {
        MaskTestKit::MountedBundle bundle;
        ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
        file = read(shipped);
    }
    EXPECT_EQ(file.gravity, 0.15f);
    EXPECT_EQ(file.friction, 0.6f);
    EXPECT_EQ(file.maxWind, 0.1f);
    EXPECT_EQ(file.spinSpeed, 0.02f);
    EXPECT_EQ(file.maxRopeSpeed, 12.0f);
    EXPECT_TRUE(file.threaded);
    EXPECT_TRUE(file.reboundFix);
    EXPECT_EQ(file.ropeDrag, 0.99f);
    EXPECT_EQ(file.ropeBounce, 0.3f);
    EXPECT_EQ(file.ropeLimit, 90.0f / 180.0f) << "degrees over 180";
    EXPECT_EQ(file.ropeLimitRoping, 120.0f / 180.0f);
    EXPECT_EQ(file.bodyFriction, 0.6f);

    // Without any of the keys every field keeps its preset: the shipped value (the pool aside).
    PhysicsRound bare("GameVars = { }");
    const Values preset = read(bare);
    EXPECT_EQ(preset.gravity, file.gravity);
    EXPECT_EQ(preset.friction, file.friction);
    EXPECT_EQ(preset.maxWind, file.maxWind);
    EXPECT_EQ(preset.spinSpeed, file.spinSpeed);
    EXPECT_EQ(preset.maxRopeSpeed, file.maxRopeSpeed);
    EXPECT_FALSE(preset.threaded) << "without the key the steps run inline";
    EXPECT_EQ(preset.reboundFix, file.reboundFix) << "UseNewRopePrawnReboundFix";
    EXPECT_EQ(preset.ropeDrag, file.ropeDrag);
    EXPECT_EQ(preset.ropeBounce, file.ropeBounce);
    EXPECT_EQ(preset.ropeLimit, file.ropeLimit);
    EXPECT_EQ(preset.ropeLimitRoping, file.ropeLimitRoping);
    EXPECT_EQ(preset.bodyFriction, file.bodyFriction);
}

TEST(PhysicsReviewProbeTest, TheHitHistoryInTheBlockHoldsItsResetValues)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate(kGroup_Crate, 3, false);
    const std::vector<uint8_t> made = Saved(crate.Get());
    constexpr size_t kHistory = 744;
    EXPECT_EQ(At<int32_t>(made, kHistory), -1) << "turn";
    EXPECT_EQ(made[kHistory + 4], 1) << "applies";
    // The 25 keyed entries and the scratch one after them, 24 bytes each.
    for (size_t entry = 0; entry < 26; ++entry)
    {
        const size_t at = kHistory + 8 + entry * 24;
        EXPECT_EQ(At<int32_t>(made, at), -1) << "source id of " << entry;
        EXPECT_EQ(At<uint32_t>(made, at + 4), 0u) << "hit count of " << entry;
        EXPECT_EQ(At<float>(made, at + 8), -1.0f) << "last hit time of " << entry;
        EXPECT_EQ(At<float>(made, at + 12), 0.0f) << entry;
        EXPECT_EQ(At<float>(made, at + 16), 0.0f) << entry;
        EXPECT_EQ(At<uint32_t>(made, at + 20), 0u) << "degrade, limited and their padding of " << entry;
    }
    EXPECT_EQ(kHistory + 8 + 26 * 24, 1376u) << "the last damage source follows";
    EXPECT_EQ(crate->PhysicsBlock().history.RegisterHit(ExplosionDesc(), 1, 0.0f), 1.0f);
}

TEST(PhysicsReviewProbeTest, ANaNRadiusFindsNothingWhereANegativeOneFindsAll)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    crate->SetPosition({400.0f, 0.0f});
    crate->StorePreviousState();
    const struct
    {
        float radius;
        bool found;
    } rows[] = {{-1.0f, true}, {std::numeric_limits<float>::quiet_NaN(), false}, {10.0f, false},
                {std::numeric_limits<float>::infinity(), true}};
    for (const auto& row : rows)
    {
        const PhysicsEntity* found =
            round.physics->FindEntityInRadius({0.0f, 0.0f}, 0xFFFFFFFFu, nullptr, nullptr, row.radius);
        EXPECT_EQ(found != nullptr, row.found) << row.radius;
    }
}

TEST(PhysicsReviewProbeTest, ALineWithoutAnEndIsWalkedOnlyAsFarAsItsPointsMove)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    crate->SetPosition({0.0f, 500.0f});
    crate->StorePreviousState();
    // Past 2^24 steps a float count stands still: the walk ends there (a group with nobody in
    // it keeps each point's test cheap).
    XVector2f endless = {std::numeric_limits<float>::infinity(), 0.0f};
    EXPECT_EQ(round.physics->FindEntityAlongLine({0.0f, 0.0f}, &endless, 1u << kGroup_Mine), nullptr);
    // A line that reaches the body (a point without a mask) finds it where it lies.
    XVector2f down = {0.0f, -1000.0f};
    EXPECT_EQ(round.physics->FindEntityAlongLine({0.0f, 0.0f}, &down, 1u << kGroup_Crate), crate.Get());
    EXPECT_EQ(down.y, -500.0f);
}

TEST(PhysicsReviewProbeTest, AFloaterPlacedFarUnderTheWaterIsPlacedWithoutHanging)
{
    FixtureLand::Scene scene;
    PhysicsRound round;
    HuxPtr<OceanPhysicsEntity> ocean = Harness::Make<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
    ocean->Initialise();
    HuxPtr<TestCrate> crate = round.Crate();
    crate->SetFloatsOnWater(true);
    // Where one pixel up no longer changes y, the climb cannot get anywhere: it ends.
    crate->PlaceAtWorldPosition({-3000.0f, -1e9f}, 0u);
    EXPECT_TRUE(std::isfinite(crate->GetPosition().y));
    EXPECT_EQ(crate->GetCollideWithGroups(), 0u);
    // Just under the surface it climbs out as before.
    FixtureLand::Scene::SetWater(1500.0f);
    crate->PlaceAtWorldPosition({-3000.0f, -1600.0f}, 0u);
    EXPECT_LE(crate->GetPosition().y, 1500.0f);
    EXPECT_GT(crate->GetPosition().y, 1400.0f);
}

TEST(PhysicsReviewProbeTest, AFloaterRestsOnTheWaterOnlyWhenTheOceanIsBelowIt)
{
    FixtureLand::Scene scene;
    PhysicsRound round;
    HuxPtr<OceanPhysicsEntity> ocean = Harness::Make<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
    ocean->Initialise();
    HuxPtr<LandPhysicsEntity> land = Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
    land->Initialise();
    FixtureLand::Scene::SetWater(1500.0f);
    HuxPtr<TestCrate> crate = round.Crate();
    crate->SetCollideWithGroups(0x12345u);
    const float bottom = -crate->GetCollisionMask()->GetWorldRect(0.0f, 0.0f).bottom;
    struct Row
    {
        const char* name;
        bool floats;
        XVector2f at;
        bool resting;
    };
    const Row rows[] = {
        {"on the surface", true, {-3000.0f, 1500.0f - 1.0f - bottom}, true},
        {"high above it", true, {-3000.0f, 1000.0f}, false},
        {"on the floor, not the water", true, {FixtureLand::kFloorX, FixtureLand::kFloorTop - 1.0f - bottom}, false},
        {"a body that does not float", false, {-3000.0f, 1500.0f - 1.0f - bottom}, false},
    };
    for (const Row& row : rows)
    {
        crate->SetFloatsOnWater(row.floats);
        crate->SetCollideWithGroups(0x12345u);
        crate->SetPosition(row.at);
        crate->StorePreviousState();
        crate->PhysicsBlock().restState = 1;
        EXPECT_EQ(crate->IsRestingOnWater(), row.resting) << row.name;
        EXPECT_EQ(crate->GetCollideWithGroups(), 0x12345u) << row.name << ": the groups come back";
        EXPECT_EQ(crate->GetPhysicsBlock().restState, row.resting || !row.floats ? 1 : 0)
            << row.name << ": a miss wakes a floater";
    }
}

TEST(PhysicsReviewProbeTest, AResumedBodyStoresItsPreviousStateOnlyInANetworkGame)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    for (bool network : {false, true})
    {
        MatchSpec::SetNetworkGameOverride(network);
        crate->SetPosition({0.0f, 0.0f});
        crate->StorePreviousState();
        crate->Pause();
        crate->SetPosition({12.0f, -4.0f});
        crate->Resume();
        EXPECT_EQ(crate->GetPreviousPositionRef()[0], network ? 12.0f : 0.0f) << network;
        EXPECT_EQ(crate->GetPreviousPositionRef()[1], network ? -4.0f : 0.0f) << network;
    }
    MatchSpec::SetNetworkGameOverride(false);
}

TEST(PhysicsReviewProbeTest, ABodysTrackingCategoryIsItsCollisionGroup)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate(kGroup_Mine);
    Trackable* tracked = Trackable::Find(crate->GetHandle());
    ASSERT_EQ(tracked, static_cast<Trackable*>(crate.Get()));
    EXPECT_EQ(tracked->GetTrackCategory(), uint32_t(kGroup_Mine));
    round.physics->ChangeGroup(crate.Get(), kGroup_Crate);
    EXPECT_EQ(tracked->GetTrackCategory(), uint32_t(kGroup_Crate));
}

TEST(PhysicsReviewProbeTest, ATaskMadeToWaitForABodysStepIsLetGoOfInlineAndOnThePool)
{
    for (const char* vars : {"GameVars = { ThreadedCollision = false; }", "GameVars = { ThreadedCollision = true; }"})
    {
        PhysicsRound round(vars);
        HuxPtr<TestCrate> crate = round.Crate();
        XTTask after;
        crate->AddJobDependent(&after);
        EXPECT_EQ(after.GetPendingCount(), 1) << vars << ": it waits for the body's job";
        EXPECT_EQ(crate->GetJob()->GetDependentCount(), 1) << vars;
        round.harness.Frame();
        EXPECT_EQ(after.GetPendingCount(), 0) << vars << ": the step ran and let it go";
        EXPECT_EQ(crate->GetJob()->GetDependentCount(), 0) << vars;
    }
}

TEST(PhysicsReviewProbeTest, TheClassRecordsMakeTheBodiesAndTheManagerButNoBase)
{
    // The start-up registration as the program runs it (the harness stands its own manager
    // under the manager's id; the game's record is looked up by name).
    PhysicsRound round;
    const struct
    {
        const char* name;
        const CLSID* id;
        bool made;
    } rows[] = {{"LandPhysicsEntity", &CLSID_LandPhysicsEntity, true},
                {"OceanPhysicsEntity", &CLSID_OceanPhysicsEntity, true},
                {"PhysicsMan", &CLSID_PhysicsMan, true},
                {"PhysicsEntity", &CLSID_PhysicsEntity, false},
                {"DestructibleEntity", &CLSID_DestructibleEntity, false}};
    for (const auto& row : rows)
    {
        HuxClass* record = Huxmo::GetInstance()->FindClassByName(row.name);
        ASSERT_NE(record, nullptr) << row.name;
        ASSERT_NE(record->GetClassId(), nullptr) << row.name;
        EXPECT_EQ(std::memcmp(record->GetClassId(), row.id, sizeof(CLSID)), 0) << row.name;
        if (row.id == &CLSID_PhysicsMan)
            continue;
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(row.id);
        EXPECT_EQ(made != nullptr, row.made) << row.name;
        if (made != nullptr)
        {
            auto* task = dynamic_cast<TaskObject*>(static_cast<IXSerializable*>(made));
            ASSERT_NE(task, nullptr) << row.name;
            EXPECT_STREQ(SnapshotClassName(task->GetClass()), row.name);
            made->Release();
        }
    }
    // The ocean is a land body underneath, as its record says.
    HuxPtr<OceanPhysicsEntity> ocean = Harness::Make<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
    EXPECT_NE(dynamic_cast<LandPhysicsEntity*>(ocean.Get()), nullptr);
}

TEST(PhysicsReviewProbeTest, AnExplosionHookThatTakesBodiesOutOfTheTreeLeavesTheWalkOnItsWay)
{
    PhysicsRound round;
    Huxmo::GetInstance()->RegisterCreatableClass(HookCrate::GetStaticClass());
    HuxPtr<HookCrate> first = round.harness.Attach<HookCrate>(CLSID_HookCrate);
    Huxmo::GetInstance()->UnregisterCreatableClass(HookCrate::GetStaticClass());
    ASSERT_TRUE(first);
    first->SetCollision(kGroup_Crate, 3);
    first->SetCollidable(true);
    first->AddToCollisionGroup();
    HuxPtr<TestCrate> next = round.Crate();
    HuxPtr<TestCrate> last = round.Crate();
    ASSERT_EQ(round.physics->GetActiveEntity(0), first.Get());
    TaskObject* root = round.harness.root.Get();
    HookCrate* self = first.Get();
    TestCrate* after = next.Get();
    first.Reset();
    next.Reset();
    // The hook takes the next body and then its own out of the tree: both are freed at once.
    self->hook = [root, self, after] {
        TaskMan::DetachChild(root, after);
        TaskMan::DetachChild(root, self);
    };
    ExplosionDesc description;
    description.radius = 100.0f;
    round.physics->ApplyExplosion(description);
    EXPECT_EQ(last->explosions, 1) << "the walk goes on past the gone ones";
    EXPECT_EQ(round.physics->GetActiveCount(), 3u) << "the last one keeps its slot";
    EXPECT_EQ(round.physics->GetActiveEntity(0), nullptr);
    EXPECT_EQ(round.physics->GetActiveEntity(1), nullptr);
    round.harness.Frame();
}

TEST(PhysicsReviewProbeTest, ASimulationsManagerAndItsCopyGoInEitherOrderReachingNothingFreed)
{
    for (bool managerFirst : {true, false})
    {
        PhysicsRound round;
        HuxPtr<TestCrate> world = round.Crate();
        HuxPtr<TestCrate> spent = round.Crate();
        HuxPtr<PhysicsMan> simulation = Harness::Make<PhysicsMan>(CLSID_PhysicsMan);
        ASSERT_TRUE(simulation);
        simulation->SetSimulationIndex(1);
        const std::vector<uint8_t> block = Saved(round.physics);
        simulation->LoadSnapshot(block.data());
        simulation->CopyEntityTable(*round.physics);
        // A copy as its simulation makes it: its world named before it initialises in the tree.
        AISimulationManager::SetPhysicsMan(1, simulation.Get());
        HuxPtr<TestCrate> copy = Harness::Make<TestCrate>(CLSID_TestCrate);
        copy->simulationCopy = true;
        copy->SetSimulationIndex(1);
        copy->SetPhysicsIndex(IndexOf(world));
        round.harness.root->AddChild(copy.Get());
        AISimulationManager::SetPhysicsMan(1, nullptr);
        ASSERT_EQ(copy->GetManager(), simulation.Get());
        simulation->RebindEntity(copy.Get());
        ASSERT_EQ(simulation->GetEntity(IndexOf(world)), copy.Get());
        // Under ASan: neither order reads a freed manager or body.
        if (managerFirst)
        {
            // A world body freed since the copy of the table: the going manager's table still
            // names it.
            TaskMan::DetachChild(round.harness.root.Get(), spent.Get());
            spent.Reset();
            simulation->OnDetached();
            simulation.Reset();
        }
        else
        {
            simulation->RestoreWorldEntities(false);
        }
        TaskMan::DetachChild(round.harness.root.Get(), copy.Get());
        copy.Reset();
        simulation.Reset();
        EXPECT_EQ(world->GetManager(), round.physics) << managerFirst;
        EXPECT_EQ(round.physics->GetEntity(IndexOf(world)), world.Get()) << managerFirst;
    }
}
