// A shot world's payload pools and pump on the data set's equipment: a real turn round with the
// data set's definitions and one shot world made as the program makes it; payloads spawned in
// that world as the shot tester spawns them, pumped step by step with the world's physics
// stepped after each pump, and the explosions the world reports heard through the shot tester.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>
#include <string>
#include <memory>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "AISimulationKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/BazookaPayload.h"
#include "Skurls/Payload/GrenadePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "XApp/LogicalRandom.h"
#include "XBase/Huxmo.h"

namespace
{
constexpr const char* kWorldVars = "AIMaxSimulations = { Traversal = 1; Shot = 1; Legacy = 1; } "
                                   "AIThreadedSimEnabled = { Traversal = true; Shot = true; }";
constexpr float kStep = DestructibleEntity::kLogicStep;
constexpr uint32_t kEquip_Bazooka = 0;

// The shot tester as far as the pools reach it: the explosions and spawns of the worlds, heard.
struct HeardShots : AIShotMan
{
    struct Blast
    {
        int32_t world;
        uint32_t kind;
        float x, y;
        float elapsed; // the test's clock when it went off
    };
    void OnSimulatedExplosion(const ExplosionDesc& description) override
    {
        blasts.push_back({description.GetSimulationIndex(), description.payloadKind, description.epicentre[0],
                          description.epicentre[1], clock});
    }
    void OnPayloadSpawned(int32_t world, uint32_t equip) override { spawned.push_back({world, equip}); }
    std::vector<Blast> blasts;
    std::vector<std::pair<int32_t, uint32_t>> spawned;
    float clock = 0.0f;
};

// The land's sky over the floor the creatures start on (landscape coordinates, y down).
const XVector2f kSky = {WholeTurnKit::kStartX, float(WholeTurnKit::kFloorTop) - 200.0f};
// Floor between the two creatures that start on it.
constexpr float kClearX = 1215.0f;

struct ShotWorld
{
    // shippedMasks: the data set's named masks carried in as the program reads them at boot
    // (without them a present's mask is empty and meets no land).
    explicit ShotWorld(bool shippedMasks = false)
        : round(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false,
                kWorldVars)
    {
        if (shippedMasks)
            ObjectsTestKit::CarryShippedMasks(round);
        round.Open();
        simulation->Initialise();
        simulation->SelectKind(kSimulationKind_Shot);
        payloads = AISimulationManager::GetPayloadMan(0);
        data = AIShotSimData{};
        data.world = 0;
        data.equip = kEquip_Nothing;
    }
    ~ShotWorld()
    {
        simulation->ReleaseKind(false);
        simulation->Finish();
    }
    ShotWorld(const ShotWorld&) = delete;
    ShotWorld& operator=(const ShotWorld&) = delete;

    static PayloadSpawnDesc Describe(uint32_t kind, XVector2f at = kSky, XVector2f velocity = {0.0f, 0.0f},
                                     uint32_t shotIndex = 0)
    {
        PayloadSpawnDesc description(kind, at, 0);
        description.Direction = velocity;
        description.ShotIndex = shotIndex;
        description.LaunchTime = 0.0f;
        description.Facing = 1;
        return description;
    }
    BasePayload* Spawn(const PayloadSpawnDesc& description)
    {
        simulation->BeginWorld(0);
        BasePayload* payload = payloads->CreatePayload(description);
        simulation->EndWorld(0);
        return payload;
    }
    // One test step: the pump at the test's clock, the world's bodies moved, the clock on.
    bool Step(bool physics = true)
    {
        shots->clock = data.elapsed;
        simulation->BeginWorld(0);
        const bool finished = payloads->PumpSimulation(data);
        if (physics)
            simulation->StepWorldPhysics(0);
        simulation->EndWorld(0);
        data.elapsed += kStep;
        return finished;
    }
    // Steps until the pump reports the shot over; the steps taken, at most limit.
    int RunToEnd(int limit, bool physics = true)
    {
        for (int n = 1; n <= limit; ++n)
            if (Step(physics))
                return n;
        return limit + 1;
    }
    uint32_t ActiveCount(uint32_t kind) const
    {
        uint32_t n = 0;
        const AIPayloadPool* pool = payloads->GetPool(kind);
        for (uint32_t i = 0; pool != nullptr && i < pool->GetCount(); ++i)
            n += (pool->Get(i)->GetFlags() & kTaskFlag_Paused) == 0 ? 1u : 0u;
        return n;
    }

    std::unique_ptr<HeardShots> shots{new HeardShots};
    RealTurnKit::Round round;
    HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
    AIPayloadMan* payloads = nullptr;
    AIShotSimData data;
};

TEST(AIPayloadMan, EachWorldPoolIsMadeOnceWithItsCountRecyclingAndIdsAllPausedInTheWorld)
{
    ShotWorld w;
    ASSERT_NE(w.payloads, nullptr);
    struct Row
    {
        uint32_t kind;
        uint32_t count;
        bool mayRecycle;
    };
    const Row rows[] = {
        {kPayload_Bazooka, 1, true},          {kPayload_ClusterFragment, 4, false}, {kPayload_AirStrike, 15, true},
        {kPayload_HelicopterGun, 11, false},  {kPayload_OilFire, 10, false},        {kPayload_MingVaseFragment, 6, true},
        {kPayload_StaticMortar, 1, false},    {kPayload_Sheep, 1, true},            {kPayload_Mortar, 0, false},
        {kPayload_SentryGun, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(GetPayloadKindName(row.kind));
        const AIPayloadPool* pool = w.payloads->GetPool(row.kind);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->GetCount(), row.count);
        if (row.count == 0)
            continue;
        EXPECT_EQ(pool->MayRecycle(), row.mayRecycle);
        for (uint32_t i = 0; i < pool->GetCount(); ++i)
        {
            BasePayload* payload = pool->Get(i);
            EXPECT_EQ(payload->GetKind(), row.kind);
            EXPECT_EQ(payload->GetHandle(), row.kind * 256 + i);
            EXPECT_EQ(payload->GetSimulationIndex(), 0);
            EXPECT_NE(payload->GetFlags() & kTaskFlag_Paused, 0) << i;
            EXPECT_TRUE(AIPayloadMan::IsSimulatedPayload(payload));
        }
    }
    EXPECT_EQ(w.payloads->GetPool(0), nullptr);
    EXPECT_EQ(w.payloads->GetPool(88), nullptr);
    // A payload of the match is not the world's.
    HuxPtr<TaskObject> made = CreateTaskOfKind(CLSID_BazookaPayload, BasePayload::GetStaticClass(), "test", "payload");
    ASSERT_TRUE(made);
    EXPECT_FALSE(AIPayloadMan::IsSimulatedPayload(static_cast<BasePayload*>(made.Get())));
    EXPECT_FALSE(AIPayloadMan::IsSimulatedPayload(w.round.land.Get()));
    EXPECT_FALSE(AIPayloadMan::IsSimulatedPayload(nullptr));
}

TEST(AIPayloadMan, TakingFromAPoolFailsForKindsWithoutOneAndForABusyPoolThatMayNotRecycle)
{
    ShotWorld w;
    ASSERT_NE(w.payloads, nullptr);
    BasePayload* payload = reinterpret_cast<BasePayload*>(1);
    for (const uint32_t kind : {0u, 88u, 200u, kPayload_Mortar})
    {
        EXPECT_EQ(w.payloads->TakeFromPool(kind, &payload, true), HRESULT(0x80004005)) << kind;
        EXPECT_EQ(payload, nullptr);
    }
    EXPECT_EQ(w.payloads->TakeFromPool(kPayload_TankGun, &payload, false), 0);
    EXPECT_EQ(payload, w.payloads->GetPool(kPayload_TankGun)->Get(0));
    ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_TankGun)), nullptr);
    EXPECT_EQ(w.payloads->TakeFromPool(kPayload_TankGun, &payload, true), HRESULT(0x80004005)) << "live, no recycling";
}

TEST(AIPayloadMan, TwentyAirStrikeBombsGetFifteenPooledBombs)
{
    ShotWorld w;
    std::set<BasePayload*> bombs;
    for (uint32_t i = 0; i < 20; ++i)
        if (BasePayload* bomb = w.Spawn(ShotWorld::Describe(kPayload_AirStrike, {kSky.x + 20.0f * float(i), kSky.y},
                                                              {0.0f, 0.0f}, i)))
            bombs.insert(bomb);
    EXPECT_EQ(bombs.size(), 15u);
    EXPECT_EQ(w.ActiveCount(kPayload_AirStrike), 15u);
}

TEST(AIPayloadMan, ASecondGrenadeWhileTheFirstIsLiveReusesIt)
{
    ShotWorld w;
    BasePayload* first = w.Spawn(ShotWorld::Describe(kPayload_Grenade));
    ASSERT_NE(first, nullptr);
    const XVector2f there = {kSky.x + 100.0f, kSky.y};
    BasePayload* second = w.Spawn(ShotWorld::Describe(kPayload_Grenade, there));
    EXPECT_EQ(second, first);
    EXPECT_EQ(w.ActiveCount(kPayload_Grenade), 1u);
    EXPECT_FLOAT_EQ(second->GetLandscapePosition().x, there.x);
    // Listed once in its world, so the world steps it once a step.
    AISimulationState* world = w.simulation->GetWorld(0);
    uint32_t listed = 0;
    for (uint32_t i = 0; i < world->GetEntityCount(); ++i)
        listed += world->GetEntity(i) == first ? 1u : 0u;
    EXPECT_EQ(listed, 1u);
}

TEST(AIPayloadMan, AVolleyOfTwelveHelicopterGunBulletsSpawnsEleven)
{
    ShotWorld w;
    uint32_t spawned = 0;
    for (uint32_t i = 0; i < 12; ++i)
        spawned += w.Spawn(ShotWorld::Describe(kPayload_HelicopterGun, {kSky.x + 10.0f * float(i), kSky.y},
                                               {1.0f, 0.0f}, i)) != nullptr ? 1u : 0u;
    EXPECT_EQ(spawned, 11u);
    ASSERT_EQ(w.shots->spawned.size(), 11u);
    EXPECT_EQ(w.shots->spawned[0], std::make_pair(0, GetEquipIndex("HelicopterGun")));
    // A twelfth exploded in place finds no bullet to take either.
    EXPECT_FALSE(w.payloads->ExplodeAt(GetEquipIndex("HelicopterGun"), kSky));
}

TEST(AIPayloadMan, ASpawnNamingAnotherWorldOrNoPooledKindMakesNothing)
{
    ShotWorld w;
    PayloadSpawnDesc elsewhere = ShotWorld::Describe(kPayload_Bazooka);
    elsewhere.SimulationIndex = 1;
    EXPECT_EQ(w.Spawn(elsewhere), nullptr);
    EXPECT_EQ(w.Spawn(ShotWorld::Describe(kPayload_Mortar)), nullptr);
    EXPECT_EQ(w.Spawn(ShotWorld::Describe(0)), nullptr);
    EXPECT_TRUE(w.shots->spawned.empty());
    // The match's payload manager hands a world's description to that world.
    w.simulation->BeginWorld(0);
    BasePayload* routed = w.round.payloads->PayloadMan::CreatePayload(ShotWorld::Describe(kPayload_Bazooka));
    w.simulation->EndWorld(0);
    EXPECT_EQ(routed, w.payloads->GetPool(kPayload_Bazooka)->Get(0));
}

TEST(AIPayloadMan, APayloadNeverAtRestIsKilledAfterTwentySecondsWithTheLineAndThePumpFinishes)
{
    ShotWorld w;
    AITestKit::TraceCatch trace;
    // A mine with no one near waits for ever.
    BasePayload* mine = w.Spawn(ShotWorld::Describe(kPayload_Mine));
    ASSERT_NE(mine, nullptr);
    const int steps = w.RunToEnd(2000, false);
    EXPECT_NEAR(float(steps) * kStep, 20.0f + 2.0f * kStep, 2.5f * kStep) << steps;
    EXPECT_NE(trace.Text().find("[AIPayloadMan::PumpSimulation] kPayload_Mine[19] simulation took too long! Payload "
                                "logic or physics issue..?"),
              std::string::npos)
        << trace.Text();
    EXPECT_NE(mine->GetLifeState(), DestructibleEntity::kLife_Alive);
}

// The data set's unwanted present counts whole turns, and a trial has none: thrown onto the floor
// in a shot world it comes to rest there, which is where the trial sets it off (with the
// explosion a simulation always uses), and the pump finishes long before its cap.
TEST(AIPayloadMan, TheDataSetsPresentComesToRestOnTheFloorAndThePumpFinishesThere)
{
    ShotWorld w(true);
    AITestKit::TraceCatch trace;
    const XVector2f from = {kClearX, float(WholeTurnKit::kFloorTop) - 80.0f};
    PayloadSpawnDesc description = ShotWorld::Describe(kPayload_UnwantedPresent, from, {0.6f, -0.4f});
    description.FuseTime = 3.0f;
    BasePayload* present = w.Spawn(description);
    ASSERT_NE(present, nullptr);
    const int steps = w.RunToEnd(1300);
    EXPECT_LT(float(steps) * kStep, 6.0f) << "the pump ran " << float(steps) * kStep << " s";
    EXPECT_EQ(trace.Text().find("simulation took too long!"), std::string::npos) << trace.Text();
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    EXPECT_NEAR(w.shots->blasts[0].y, float(WholeTurnKit::kFloorTop), 16.0f) << "set off where it rests";
    EXPECT_GT(w.shots->blasts[0].elapsed, 1.0f) << "at rest for its lose-interest second first";
    EXPECT_EQ(w.ActiveCount(kPayload_UnwantedPresent), 0u);
}

TEST(AIPayloadMan, ASheepFusedFourPointTwoSecondsExplodesOnTheStepWhoseTimePlusAStepReachesIt)
{
    ShotWorld w;
    w.data.animalFuse = 4.2f;
    ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_Sheep, {WholeTurnKit::kStartX, float(WholeTurnKit::kFloorTop) - 10.0f})),
              nullptr);
    w.RunToEnd(400);
    ASSERT_FALSE(w.shots->blasts.empty());
    const HeardShots::Blast& blast = w.shots->blasts.front();
    EXPECT_EQ(blast.world, 0);
    EXPECT_EQ(blast.kind, kPayload_Sheep);
    EXPECT_GE(blast.elapsed + kStep, 4.2f);
    EXPECT_LT(blast.elapsed, 4.2f) << "the step before reaching it";
}

TEST(AIPayloadMan, ABazookaShellFliesToTheLandAndExplodesThereAndThePumpFinishes)
{
    ShotWorld w;
    // Clear of the creatures on the floor, which the shell would hit first.
    const XVector2f from = {kClearX, float(WholeTurnKit::kFloorTop) - 60.0f};
    BasePayload* shell = w.Spawn(ShotWorld::Describe(kPayload_Bazooka, from, {0.0f, 1.0f}));
    ASSERT_NE(shell, nullptr);
    XVector2f landscape = from;
    w.data.primaryPosition = LegacyLandscape::LandscapeToWorld(landscape);
    const int steps = w.RunToEnd(1200);
    EXPECT_LT(steps, 1200);
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    EXPECT_NEAR(w.shots->blasts[0].x, from.x, 2.0f);
    EXPECT_NEAR(w.shots->blasts[0].y, float(WholeTurnKit::kFloorTop), 12.0f);
    EXPECT_EQ(w.data.pathTracked, 1);
    EXPECT_GT(w.data.flightLength, 40.0f);
    EXPECT_EQ(w.ActiveCount(kPayload_Bazooka), 0u);
}

TEST(AIPayloadMan, ExplodingInPlaceTakesAPooledPayloadOnlyInASimulationWorld)
{
    ShotWorld w;
    const XVector2f at = {WholeTurnKit::kTargetX, float(WholeTurnKit::kLowerTop)};
    GadgetMan* worldGadgets = AISimulationManager::GetGadgetMan(0);
    ASSERT_NE(worldGadgets, nullptr);
    w.simulation->BeginWorld(0);
    EXPECT_TRUE(worldGadgets->ExplodeEquipmentAt(kEquip_Bazooka, at));
    w.simulation->EndWorld(0);
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    EXPECT_EQ(w.shots->blasts[0].world, 0);
    EXPECT_FLOAT_EQ(w.shots->blasts[0].x, at.x);
    EXPECT_FLOAT_EQ(w.shots->blasts[0].y, at.y);
    EXPECT_FALSE(w.round.gadgets->ExplodeEquipmentAt(kEquip_Bazooka, at)) << "the match's";
    EXPECT_FALSE(worldGadgets->ExplodeEquipmentAt(GetEquipIndex("Shotgun"), at)) << "no pooled kind";
    EXPECT_EQ(w.shots->blasts.size(), 1u);
}

TEST(AIPayloadMan, AResetKillsAndPutsBackEveryPayloadOfTheWorld)
{
    ShotWorld w;
    for (uint32_t i = 0; i < 5; ++i)
        ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_AirStrike, {kSky.x + 30.0f * float(i), kSky.y}, {}, i)), nullptr);
    ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_Grenade)), nullptr);
    w.payloads->DeactivateAll(true);
    EXPECT_EQ(w.ActiveCount(kPayload_AirStrike), 5u) << "kept";
    w.payloads->DeactivateAll(false);
    EXPECT_EQ(w.ActiveCount(kPayload_AirStrike), 0u);
    EXPECT_EQ(w.ActiveCount(kPayload_Grenade), 0u);
    EXPECT_TRUE(w.Step()) << "nothing active: over";
}

// The shell's launch point O is where it spawned, facing right; each row moves it to the points
// in turn (world coordinates relative to O) and counts the passes behind and back over O.
TEST(AIPayloadMan, PassesOverTheShooterAreCountedForLaunchedShellsAlone)
{
    struct Case
    {
        const char* name;
        uint32_t kind;
        uint32_t facing;
        std::vector<XVector2f> path;
        uint32_t passes;
    };
    const Case cases[] = {
        {"ahead only", kPayload_Bazooka, 1, {{10, 20}, {40, 30}}, 0},
        {"behind", kPayload_Bazooka, 1, {{-10, 20}}, 1},
        {"behind, then back over above", kPayload_Bazooka, 1, {{-10, 20}, {-20, 30}, {15, 10}}, 2},
        {"behind, then back over below", kPayload_Bazooka, 1, {{-10, 20}, {15, -10}}, 1},
        {"facing left, behind is right", kPayload_Bazooka, 0, {{10, 20}}, 1},
        {"facing none counts as left", kPayload_Bazooka, 2, {{-10, 20}}, 0},
        {"the helicopter's bullets never", kPayload_HelicopterGun, 1, {{-10, 20}, {15, 10}}, 0},
        {"a strike's bomb never", kPayload_AirStrike, 1, {{-10, 20}, {15, 10}}, 0},
    };
    ShotWorld w;
    const XVector2f launch = {WholeTurnKit::kStartX, float(WholeTurnKit::kFloorTop) - 300.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        w.payloads->DeactivateAll(false);
        w.data = AIShotSimData{};
        PayloadSpawnDesc description = ShotWorld::Describe(c.kind, launch);
        description.Facing = c.facing;
        BasePayload* payload = w.Spawn(description);
        ASSERT_NE(payload, nullptr);
        const XVector2f o = payload->GetLaunchPosition();
        w.data.primaryPosition = o;
        float length = 0.0f;
        XVector2f q = o;
        for (const XVector2f& d : c.path)
        {
            const XVector2f p = {o.x + d.x, o.y + d.y};
            payload->SetPosition({p.x, -p.y});
            w.simulation->BeginWorld(0);
            w.payloads->PumpSimulation(w.data);
            w.simulation->EndWorld(0);
            length += std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
            q = p;
        }
        EXPECT_EQ(w.data.overheadPasses, c.passes);
        EXPECT_NEAR(w.data.flightLength, length, 1e-3f);
        EXPECT_EQ(w.data.pathTracked, 1);
    }
}

TEST(AIPayloadMan, TheStateByteIsSavedAndDescribedWithTheWorldNeverInTheGameSnapshot)
{
    ShotWorld w;
    AIPayloadMan& payloads = *w.payloads;
    ASSERT_GE(payloads.GetSnapshotSize(0), 1u);
    std::vector<uint8_t> bytes(payloads.GetSnapshotSize(0));
    payloads.SaveSnapshot(bytes.data());
    EXPECT_EQ(bytes[0], payloads.GetState());
    const std::string described = static_cast<const char*>(payloads.DescribeSnapshot());
    char own[16];
    std::snprintf(own, sizeof own, " %08x ", Snapshot::ChecksumKeeping(&bytes[0], 1, 0, 0));
    EXPECT_EQ(described.substr(0, 10), own);
    EXPECT_EQ(w.simulation->GetWorld(0)->IsSnapshotEnabled(), 0) << "its world is out of the game's snapshot";
}
// The test payload pooled for a kind the worlds leave without a pool, in the match (the live
// deployments the limit counts) and in the world.
struct TestKindPools
{
    static constexpr uint32_t kKind = kPayload_Skunk;
    explicit TestKindPools(ShotWorld& w) : world(w)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(PayloadTestKit::TestPayload::GetStaticClass());
        PayloadTestKit::Tune() = PayloadTestKit::Tuning();
        EXPECT_EQ(w.round.payloads->CreatePool(kKind, 8, true, PayloadTestKit::CLSID_TestPayload), 8u);
        w.payloads->CreatePool(kKind, 2, true, PayloadTestKit::CLSID_TestPayload);
    }
    ~TestKindPools()
    {
        PayloadTestKit::Tune() = PayloadTestKit::Tuning();
        Huxmo::GetInstance()->UnregisterCreatableClass(PayloadTestKit::TestPayload::GetStaticClass());
    }
    TestKindPools(const TestKindPools&) = delete;
    TestKindPools& operator=(const TestKindPools&) = delete;
    // The match's live deployments of the kind raised to n, each its own.
    void LiveInMatch(uint32_t n)
    {
        while (live < n)
        {
            PayloadSpawnDesc description(kKind, {kSky.x + 40.0f * float(live), kSky.y}, -1);
            description.ShotIndex = 1;
            description.DeploymentId = int32_t(100 + live);
            ASSERT_NE(world.round.payloads->PayloadMan::CreatePayload(description), nullptr) << live;
            ++live;
        }
        ASSERT_EQ(world.round.payloads->CountDeployments(kKind), n);
    }
    ShotWorld& world;
    uint32_t live = 0;
};

TEST(AIPayloadMan, TheMatchsLiveDeploymentsLimitATakeUnlessRecyclingIsAskedOrTheClassIsExempt)
{
    struct Case
    {
        int32_t limitClass;
        uint32_t live;
        bool recycle;
        bool taken;
    };
    // In rising order of live deployments: the match's payloads only ever grow.
    const Case cases[] = {
        {3, 0, false, true},  {-1, 0, false, true}, {-1, 1, false, false}, {-1, 1, true, true},
        {0, 5, false, true},  {0, 6, false, false}, {0, 6, true, true},    {3, 6, false, true},
    };
    ShotWorld w;
    TestKindPools pools(w);
    ASSERT_EQ(w.payloads->GetPool(TestKindPools::kKind)->GetCount(), 2u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("class " + std::to_string(c.limitClass) + ", live " + std::to_string(c.live) +
                     (c.recycle ? ", recycling" : ""));
        pools.LiveInMatch(c.live);
        PayloadTestKit::Tune().limitClass = c.limitClass;
        BasePayload* payload = nullptr;
        const HRESULT status = w.payloads->TakeFromPool(TestKindPools::kKind, &payload, c.recycle);
        EXPECT_EQ(status, c.taken ? 0 : HRESULT(0x80004005));
        EXPECT_EQ(payload != nullptr, c.taken);
    }
}

TEST(AIPayloadMan, TheGadgetsControlQueryReachesTheActivePooledPayloadsAlone)
{
    ShotWorld w;
    TestKindPools pools(w);
    const AIPayloadPool* pool = w.payloads->GetPool(TestKindPools::kKind);
    ASSERT_NE(w.Spawn(ShotWorld::Describe(TestKindPools::kKind)), nullptr);
    PayloadInputQuery query = {0.0f, {1, 1, 1, 1}};
    w.payloads->ForEachActivePayload(&query);
    EXPECT_EQ(static_cast<PayloadTestKit::TestPayload*>(pool->Get(0))->asked, 1);
    EXPECT_EQ(static_cast<PayloadTestKit::TestPayload*>(pool->Get(1))->asked, 0) << "paused in its pool";
    EXPECT_EQ(query.flags[0], 0);
    w.payloads->ForEachActivePayload(nullptr);
}

TEST(AIPayloadMan, APoolWhoseClassIsNotBuiltStaysEmptyAndSaysSoOnce)
{
    ShotWorld w;
    AITestKit::TraceCatch trace;
    const CLSID unknown = {0x0BADC0DE, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};
    w.payloads->CreatePool(kPayload_SuperSheep, 3, true, unknown);
    w.payloads->CreatePool(kPayload_SuperSheep, 3, true, unknown);
    EXPECT_EQ(w.payloads->GetPool(kPayload_SuperSheep)->GetCount(), 0u);
    size_t lines = 0;
    for (const std::string& line : trace.lines)
        lines += line.find("kPayload_SuperSheep") != std::string::npos ? 1u : 0u;
    EXPECT_EQ(lines, 1u) << trace.Text();
    w.payloads->CreatePool(0, 3, true, CLSID_BazookaPayload);
    w.payloads->CreatePool(88, 3, true, CLSID_BazookaPayload);
    EXPECT_EQ(w.payloads->GetPool(0), nullptr);
}
// What a shot left behind, to hold two runs of it to each other.
struct ShotTrace
{
    std::vector<std::vector<float>> blasts;
    float flightLength = 0.0f;
    uint32_t passes = 0;
    std::vector<float> rest;
    int steps = 0;
    std::vector<uint8_t> worldDraws;
    bool matchDrawsKept = false;
    bool operator==(const ShotTrace&) const = default;
};

// A shell and a sheep fired together and pumped to the end, the steps inline or each on a
// worker thread while the main thread holds every world begun.
ShotTrace RunShot(bool threaded)
{
    ShotWorld w;
    ShotTrace trace;
    w.simulation->GetWorld(0)->SeedRandom(1234u);
    const LogicalRandomState before = *LogicalRandom::GetState();
    w.data.animalFuse = 3.0f;
    const XVector2f from = {kClearX, float(WholeTurnKit::kFloorTop) - 80.0f};
    XVector2f landscape = from;
    w.data.primaryPosition = LegacyLandscape::LandscapeToWorld(landscape);
    EXPECT_NE(w.Spawn(ShotWorld::Describe(kPayload_Bazooka, from, {0.5f, 1.0f})), nullptr);
    EXPECT_NE(w.Spawn(ShotWorld::Describe(kPayload_Sheep, {from.x + 20.0f, float(WholeTurnKit::kFloorTop) - 10.0f})),
              nullptr);
    for (trace.steps = 1; trace.steps < 2000; ++trace.steps)
    {
        bool finished = false;
        if (threaded)
        {
            w.simulation->BeginAllWorlds();
            std::thread job([&] {
                w.shots->clock = w.data.elapsed;
                finished = w.payloads->PumpSimulation(w.data);
                w.simulation->GetWorld(0)->StepPhysics();
                w.data.elapsed += kStep;
            });
            job.join();
            w.simulation->EndAllWorlds();
        }
        else
            finished = w.Step();
        if (finished)
            break;
    }
    for (const HeardShots::Blast& blast : w.shots->blasts)
        trace.blasts.push_back({float(blast.kind), blast.x, blast.y, blast.elapsed});
    trace.flightLength = w.data.flightLength;
    trace.passes = w.data.overheadPasses;
    trace.rest = {w.data.primaryPosition.x, w.data.primaryPosition.y};
    const LogicalRandomState& draws = w.simulation->GetWorld(0)->GetRandomState();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&draws);
    trace.worldDraws.assign(bytes, bytes + sizeof draws);
    trace.matchDrawsKept = std::memcmp(LogicalRandom::GetState(), &before, sizeof before) == 0;
    return trace;
}

TEST(AIPayloadMan, AShotPumpedInlineAndOnAWorkerEndsTheSameAndLeavesTheMatchsDrawsAlone)
{
    const ShotTrace inlined = RunShot(false);
    const ShotTrace threaded = RunShot(true);
    ASSERT_EQ(inlined.blasts.size(), 2u) << "the shell and the sheep";
    EXPECT_EQ(inlined.blasts[0][0], float(kPayload_Bazooka));
    EXPECT_EQ(inlined.blasts[1][0], float(kPayload_Sheep));
    EXPECT_TRUE(inlined.matchDrawsKept);
    EXPECT_TRUE(inlined == threaded) << inlined.steps << " " << threaded.steps;
}
// The program's reset between two trials (the kind released, its worlds reset) with one payload
// of every pooled kind still out: each is back in its pool, the next trial's pump meets nothing,
// and a pool that may not recycle hands out all its payloads again.
TEST(AIPayloadMan, EveryPooledKindStillOutAtAWorldResetIsBackInItsPoolForTheNextTrial)
{
    ShotWorld w;
    std::vector<uint32_t> kinds;
    for (uint32_t kind = 1; kind < AIPayloadMan::kKindCount; ++kind)
        if (!w.payloads->GetPool(kind)->IsEmpty())
            kinds.push_back(kind);
    ASSERT_EQ(kinds.size(), 32u);
    uint32_t spawned = 0;
    for (size_t i = 0; i < kinds.size(); ++i)
        spawned += w.Spawn(ShotWorld::Describe(kinds[i], {kSky.x - 320.0f + 20.0f * float(i), kSky.y - 100.0f},
                                               {0.2f, -0.4f}, 1)) != nullptr
                       ? 1u
                       : 0u;
    EXPECT_GE(spawned, 20u);
    for (int n = 0; n < 30; ++n)
        w.Step();
    w.simulation->ReleaseKind(false);
    for (const uint32_t kind : kinds)
        EXPECT_EQ(w.ActiveCount(kind), 0u) << GetPayloadKindName(kind);
    w.simulation->SelectKind(kSimulationKind_Shot);
    w.data = AIShotSimData{};
    EXPECT_TRUE(w.Step()) << "nothing of the last trial is pumped";
    uint32_t bullets = 0;
    for (uint32_t i = 0; i < 12; ++i)
        bullets += w.Spawn(ShotWorld::Describe(kPayload_HelicopterGun, {kSky.x + 10.0f * float(i), kSky.y},
                                               {1.0f, 0.0f}, i)) != nullptr ? 1u : 0u;
    EXPECT_EQ(bullets, 11u);
}

// A fuse or a launch that is not a number still ends the shot: the 20 s rule holds.
TEST(AIPayloadMan, AShotWithAFuseOrLaunchThatIsNotANumberStillEndsAfterTwentySeconds)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        uint32_t kind;
        float fuse;       // the description's
        float animalFuse; // the record's
        XVector2f velocity;
    };
    const Case cases[] = {
        {"grenade, fuse NaN", kPayload_Grenade, nan, 3.0f, {0.0f, 0.0f}},
        {"dynamite, fuse NaN", kPayload_Dynamite, nan, 3.0f, {0.0f, 0.0f}},
        {"sheep, animal fuse NaN", kPayload_Sheep, -1.0f, nan, {0.0f, 0.0f}},
        {"shell, launch NaN", kPayload_Bazooka, -1.0f, 3.0f, {nan, nan}},
    };
    ShotWorld w;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        w.payloads->DeactivateAll(false);
        w.data = AIShotSimData{};
        w.data.animalFuse = c.animalFuse;
        PayloadSpawnDesc description =
            ShotWorld::Describe(c.kind, {kClearX, float(WholeTurnKit::kFloorTop) - 10.0f}, c.velocity);
        description.FuseTime = c.fuse;
        if (w.Spawn(description) == nullptr)
            continue;
        const int steps = w.RunToEnd(1400);
        EXPECT_LE(float(steps) * kStep, 20.0f + 4.0f * kStep) << steps;
    }
}

TEST(AIPayloadMan, ExplodingInPlaceForAnEquipmentPastTheTableFindsNothing)
{
    ShotWorld w;
    for (const uint32_t equip : {uint32_t(kEquipCount), 4000000000u, uint32_t(kEquip_Nothing)})
        EXPECT_FALSE(w.payloads->ExplodeAt(equip, kSky)) << equip;
    EXPECT_TRUE(w.shots->blasts.empty());
}

// Fire gets a moment only: at rest it is put out once t passes 0.1 s, moving once t passes 6 s.
TEST(AIPayloadMan, AFireIsPutOutPastATenthOfASecondAtRestAndPastSixSecondsMoving)
{
    struct Case
    {
        const char* name;
        XVector2f velocity;
        float outAfter;
    };
    const Case cases[] = {
        {"at rest", {0.0f, 0.0f}, 0.1f},
        {"moving", {0.5f, 0.0f}, 6.0f},
    };
    ShotWorld w;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        w.payloads->DeactivateAll(false);
        w.data = AIShotSimData{};
        BasePayload* fire = w.Spawn(ShotWorld::Describe(kPayload_OilFire, kSky, c.velocity, 1));
        ASSERT_NE(fire, nullptr);
        float lastAlive = -1.0f;
        float out = -1.0f;
        for (int n = 0; n < 800 && out < 0.0f; ++n)
        {
            const float t = w.data.elapsed;
            // A flame stirs itself as it burns: held to the case's speed as the pump looks.
            fire->SetVelocity(c.velocity);
            w.Step(false);
            if (fire->GetLifeState() == DestructibleEntity::kLife_Alive)
                lastAlive = t;
            else
                out = t;
        }
        EXPECT_GT(out, c.outAfter);
        EXPECT_LE(out, c.outAfter + kStep * 1.01f);
        EXPECT_LE(lastAlive, c.outAfter);
    }
}

// A shot the pump calls over leaves nothing active: the world's next trial (only its lists
// emptied, as a job starting on it does) gets every pooled payload again.
TEST(AIPayloadMan, AShotThePumpCallsOverLeavesItsWorldsPoolsWholeForTheNextTrial)
{
    ShotWorld w;
    ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_Mine)), nullptr);
    for (uint32_t i = 0; i < 11; ++i)
        ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_HelicopterGun, {kSky.x + 10.0f * float(i), kSky.y},
                                              {1.0f, 0.0f}, i)),
                  nullptr);
    EXPECT_LT(w.RunToEnd(1400), 1400);
    for (const uint32_t kind : {kPayload_Mine, kPayload_HelicopterGun})
        EXPECT_EQ(w.ActiveCount(kind), 0u) << GetPayloadKindName(kind);
    w.simulation->ClearWorldEntities(0);
    w.data = AIShotSimData{};
    uint32_t bullets = 0;
    for (uint32_t i = 0; i < 11; ++i)
        bullets += w.Spawn(ShotWorld::Describe(kPayload_HelicopterGun, {kSky.x + 10.0f * float(i), kSky.y},
                                               {1.0f, 0.0f}, i)) != nullptr ? 1u : 0u;
    EXPECT_EQ(bullets, 11u);
}

// A class of the right registry but the wrong role makes no pool. Its kind is one no other test
// pools: the missing class is said once a process, and the test of that line pools its own kind.
TEST(AIPayloadMan, APoolOfAClassThatIsNoPayloadStaysEmpty)
{
    ShotWorld w;
    w.payloads->CreatePool(kPayload_ClusterBombMk2, 2, true, CLSID_AIPayloadMan);
    EXPECT_EQ(w.payloads->GetPool(kPayload_ClusterBombMk2)->GetCount(), 0u);
}

// A cluster bomb's shot in a world, live and then exploded: the match (its snapshot, its
// payload lists) is as it was. (The round's match manager here is the harness's, which makes no
// fragments; the routing of chained spawns to the world is held by the spawn tests above.)
TEST(AIPayloadMan, AClusterShotInAWorldLeavesTheMatchAsItWas)
{
    ShotWorld w;
    const uint32_t before = WholeTurnKit::HashNow();
    PayloadSpawnDesc description =
        ShotWorld::Describe(kPayload_ClusterBomb, {kClearX, float(WholeTurnKit::kFloorTop) - 40.0f}, {0.0f, 0.5f});
    description.FuseTime = 0.5f;
    BasePayload* bomb = w.Spawn(description);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetPhysicsMan(), AISimulationManager::GetPhysicsMan(0)) << "the world's physics";
    for (int n = 0; n < 10; ++n)
        w.Step();
    EXPECT_EQ(WholeTurnKit::HashNow(), before) << "live in the world";
    EXPECT_LT(w.RunToEnd(1400), 1400);
    ASSERT_EQ(w.shots->blasts.size(), 1u);
    EXPECT_EQ(w.shots->blasts[0].kind, kPayload_ClusterBomb);
    EXPECT_EQ(w.round.payloads->GetListedPayloadCount(), 0u);
    EXPECT_EQ(WholeTurnKit::HashNow(), before) << "over";
}

// A world's pools are the world's bodies alone: making them takes no entry of the match's
// table, none of them is listed there, each moves in its world's physics without an index of
// its own, and spawning and stepping them leaves the match's lists as they were.
TEST(AIPayloadMan, AWorldsPoolsTakeNoSlotOfTheMatchsTableAndSpawnsLeaveItsListsAlone)
{
    RealTurnKit::Round round(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                             false, kWorldVars);
    round.Open();
    PhysicsMan* match = PhysicsMan::Get();
    ASSERT_NE(match, nullptr);
    const uint32_t entries = match->GetEntityCount();
    std::unique_ptr<HeardShots> shots(new HeardShots);
    HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
    simulation->Initialise();
    AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(0);
    ASSERT_NE(payloads, nullptr);
    EXPECT_EQ(match->GetEntityCount(), entries) << "no entry of the match's table taken";
    std::set<const PhysicsEntity*> pooled;
    for (uint32_t kind = 1; kind < AIPayloadMan::kKindCount; ++kind)
        for (uint32_t i = 0; i < payloads->GetPool(kind)->GetCount(); ++i)
        {
            BasePayload* payload = payloads->GetPool(kind)->Get(i);
            pooled.insert(payload);
            EXPECT_EQ(payload->GetPhysicsIndex(0), -1) << GetPayloadKindName(kind);
            EXPECT_EQ(payload->GetPhysicsMan(), AISimulationManager::GetPhysicsMan(0)) << GetPayloadKindName(kind);
        }
    ASSERT_GT(pooled.size(), 100u);
    for (uint32_t at = 0; at < match->GetEntityCount(); ++at)
        EXPECT_EQ(pooled.count(match->GetEntity(int32_t(at))), 0u) << at;
    simulation->SelectKind(kSimulationKind_Shot);
    std::vector<uint8_t> lists(sizeof(PhysicsMan::Block));
    std::memcpy(lists.data(), &match->GetBlock(), lists.size());
    simulation->BeginWorld(0);
    for (uint32_t i = 0; i < 11; ++i)
        EXPECT_NE(payloads->CreatePayload(ShotWorld::Describe(kPayload_HelicopterGun, {kSky.x + 10.0f * float(i), kSky.y},
                                                              {1.0f, 0.5f}, i)),
                  nullptr);
    AIShotSimData data{};
    data.world = 0;
    for (int n = 0; n < 30; ++n)
    {
        payloads->PumpSimulation(data);
        simulation->StepWorldPhysics(0);
        data.elapsed += kStep;
    }
    simulation->EndWorld(0);
    EXPECT_EQ(std::memcmp(lists.data(), &match->GetBlock(), lists.size()), 0) << "the match's lists and groups";
    EXPECT_EQ(match->GetEntityCount(), entries);
    simulation->ReleaseKind(false);
    simulation->Finish();
}

// A run stopped in the middle of a shot, twice in one process: the world goes with a cluster
// bomb and bullets still flying (no end of the world, no release of the kind), and
// the next round's pools move in the next round's world, never a manager the first let go.
TEST(AIPayloadMan, AWorldStoppedWithItsPayloadsInFlightGoesAndTheNextRoundsMoveInTheirOwnWorld)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                             false, kWorldVars);
        r.Open();
        std::unique_ptr<HeardShots> shots(new HeardShots);
        HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
        simulation->Initialise();
        simulation->SelectKind(kSimulationKind_Shot);
        AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(0);
        ASSERT_NE(payloads, nullptr);
        PhysicsMan* own = AISimulationManager::GetPhysicsMan(0);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(own, PhysicsMan::Get());
        simulation->BeginWorld(0);
        PayloadSpawnDesc bomb =
            ShotWorld::Describe(kPayload_ClusterBomb, {kClearX, float(WholeTurnKit::kFloorTop) - 40.0f}, {0.0f, 0.5f});
        bomb.FuseTime = 3.0f;
        ASSERT_NE(payloads->CreatePayload(bomb), nullptr);
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_NE(payloads->CreatePayload(ShotWorld::Describe(kPayload_HelicopterGun,
                                                                  {kSky.x + 10.0f * float(i), kSky.y}, {1.0f, 0.5f}, i)),
                      nullptr);
        AIShotSimData data{};
        data.world = 0;
        for (int n = 0; n < 5; ++n)
        {
            payloads->PumpSimulation(data);
            simulation->StepWorldPhysics(0);
            data.elapsed += kStep;
        }
        EXPECT_EQ(payloads->GetPool(kPayload_ClusterBomb)->Get(0)->GetFlags() & kTaskFlag_Paused, 0) << "in flight";
        for (uint32_t kind : {kPayload_ClusterBomb, kPayload_HelicopterGun})
            for (uint32_t i = 0; i < payloads->GetPool(kind)->GetCount(); ++i)
            {
                BasePayload* payload = payloads->GetPool(kind)->Get(i);
                EXPECT_EQ(payload->GetPhysicsMan(), own) << GetPayloadKindName(kind) << " " << i;
                EXPECT_EQ(payload->GetPhysicsIndex(0), -1) << GetPayloadKindName(kind) << " " << i;
            }
        // Stopped here: the world still begun and in use, its payloads live.
        simulation = HuxPtr<AISimulationManager>();
        EXPECT_EQ(AISimulationManager::GetPayloadMan(0), nullptr);
        EXPECT_EQ(AISimulationManager::GetPhysicsMan(0), nullptr);
        r.harness.Frames(3);
    }
}

// The match's payloads are the match's, with the worlds made and a world's scope open or not:
// each pooled payload of the round has its own entry in the match's table and moves in the
// match's physics, and a pool the match makes inside a world's scope is the match's as well.
TEST(AIPayloadMan, TheMatchsPayloadsMadeWithAWorldOpenOrNotKeepTheirEntriesInTheMatchsTable)
{
    ShotWorld w;
    PhysicsMan* match = PhysicsMan::Get();
    ASSERT_NE(match, nullptr);
    uint32_t unpooled = 1;
    while (unpooled < AIPayloadMan::kKindCount && w.round.payloads->GetPoolSize(unpooled) != 0)
        ++unpooled;
    ASSERT_LT(unpooled, AIPayloadMan::kKindCount) << "a kind the round made no pool of";
    w.simulation->BeginWorld(0);
    EXPECT_EQ(w.round.payloads->CreatePool(unpooled, 3, true, CLSID_GrenadePayload), 3u);
    w.simulation->EndWorld(0);
    uint32_t checked = 0;
    for (uint32_t kind = 1; kind < PayloadMan::kPoolCount; ++kind)
        for (uint32_t slot = 0; slot < w.round.payloads->GetPoolSize(kind); ++slot)
        {
            BasePayload* payload = w.round.payloads->GetPooledPayload(kind, slot);
            ASSERT_NE(payload, nullptr);
            EXPECT_EQ(payload->GetSimulationIndex(), -1) << GetPayloadKindName(kind) << " " << slot;
            EXPECT_EQ(payload->GetPhysicsMan(), match) << GetPayloadKindName(kind) << " " << slot;
            const int32_t index = payload->GetPhysicsIndex(0);
            ASSERT_GE(index, 0) << GetPayloadKindName(kind) << " " << slot;
            EXPECT_EQ(match->GetEntity(index), payload) << GetPayloadKindName(kind) << " " << slot;
            ++checked;
        }
    EXPECT_GE(checked, 13u);
    EXPECT_EQ(w.round.payloads->GetPoolSize(unpooled), 3u);
}

// A cluster bomb fused in a world lets its fragments go in that world, through the match's own
// payload manager as the program routes them: each fragment a pooled one of the world, moved by
// the world's physics without an index, and the match as it was.
TEST(AIPayloadMan, AClusterBombFusedInAWorldLetsItsFragmentsGoInThatWorld)
{
    ShotWorld w;
    HuxPtr<PayloadMan> real;
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        real = w.round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    ASSERT_TRUE(real);
    ASSERT_EQ(PayloadMan::Get(), real.Get());
    const uint32_t before = WholeTurnKit::HashNow();
    PayloadSpawnDesc bomb =
        ShotWorld::Describe(kPayload_ClusterBomb, {kClearX, float(WholeTurnKit::kFloorTop) - 60.0f}, {0.0f, -0.3f});
    bomb.FuseTime = 0.3f;
    bomb.EquipDatum = GetEquipDatum(GetEquipIndex("ClusterBomb"));
    ASSERT_NE(w.Spawn(bomb), nullptr);
    uint32_t fragments = 0;
    for (int n = 0; n < 200 && fragments == 0; ++n)
    {
        w.Step();
        fragments = w.ActiveCount(kPayload_ClusterFragment);
    }
    EXPECT_GT(fragments, 0u);
    const AIPayloadPool* pool = w.payloads->GetPool(kPayload_ClusterFragment);
    for (uint32_t i = 0; i < pool->GetCount(); ++i)
    {
        EXPECT_EQ(pool->Get(i)->GetPhysicsMan(), AISimulationManager::GetPhysicsMan(0)) << i;
        EXPECT_EQ(pool->Get(i)->GetPhysicsIndex(0), -1) << i;
    }
    EXPECT_LT(w.RunToEnd(1400), 1400);
    EXPECT_GT(w.shots->blasts.size(), 1u) << "the fragments went off in the world";
    EXPECT_EQ(real->CountDeployments(kPayload_ClusterFragment), 0u) << "none in the match";
    EXPECT_EQ(WholeTurnKit::HashNow(), before);
}

// The match saved while its world holds live payloads: the save is the one taken before they
// were spawned, byte for byte, and loaded into a round built afresh it runs on to the frames of
// the unbroken run, which went on with the world's payloads pumped between its frames.
TEST(AIPayloadMan, AMatchSavedWhileItsWorldHoldsLivePayloadsLoadsIntoAFreshRoundToTheSameFrames)
{
    constexpr int kFramesOn = 40;
    GameSnapshot mid;
    std::vector<uint32_t> unbroken;
    {
        ShotWorld w;
        GameSnapshot before;
        ASSERT_EQ(before.Save(kSnapshot_ReplayFileCheck), S_OK);
        PayloadSpawnDesc bomb =
            ShotWorld::Describe(kPayload_ClusterBomb, {kClearX, float(WholeTurnKit::kFloorTop) - 40.0f}, {0.0f, 0.5f});
        bomb.FuseTime = 0.2f;
        ASSERT_NE(w.Spawn(bomb), nullptr);
        ASSERT_NE(w.Spawn(ShotWorld::Describe(kPayload_Grenade, kSky, {1.0f, 0.0f})), nullptr);
        for (int n = 0; n < 12; ++n)
            w.Step();
        ASSERT_EQ(mid.Save(kSnapshot_ReplayFileCheck), S_OK);
        ASSERT_EQ(mid.GetSize(), before.GetSize()) << "nothing of the world's payloads";
        EXPECT_EQ(std::memcmp(mid.GetBuffer(), before.GetBuffer(), mid.GetSize()), 0);
        for (int n = 0; n < kFramesOn; ++n)
        {
            w.round.harness.Frame();
            w.Step();
            unbroken.push_back(WholeTurnKit::HashNow());
        }
    }
    ShotWorld fresh;
    ASSERT_EQ(mid.Restore(), S_OK);
    std::vector<uint32_t> loaded;
    for (int n = 0; n < kFramesOn; ++n)
    {
        fresh.round.harness.Frame();
        loaded.push_back(WholeTurnKit::HashNow());
    }
    EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(unbroken, loaded, 0), 0);
}

// The program's own path, twice in one process: the round's computer team brings the AI
// service (by class id) with its worlds; each shot world has its pools, its payloads numbered
// for it; a spawn through the match's manager reaches the world; the service's end gives the
// worlds and the definitions' loads back, and the next round starts the same.
TEST(AIPayloadManRound, EachRoundsServiceMakesItsShotWorldsPoolsAndGivesItAllBack)
{
    constexpr const char* kRoundVars = "AIMaxSimulations = { Traversal = 4; Shot = 2; Legacy = 1; } "
                                       "AIThreadedSimEnabled = { Traversal = true; Shot = true; }";
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                             std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false, kRoundVars);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
        MatchSpec::EndEdit();
        r.Open();
        const int32_t loads = GetEquipDefinitionLoadCount();
        {
            HuxPtr<AIMan> ai;
            {
                MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
                ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
            }
            ASSERT_TRUE(ai);
            // Beside the service, under the round (the harness's root stands for it), as the
            // round makes it.
            HuxPtr<AISimulationManager> simulation = r.harness.Attach<AISimulationManager>(CLSID_AISimulationManager);
            ASSERT_TRUE(simulation);
            for (int32_t world = 0; world < 2; ++world)
            {
                SCOPED_TRACE("world " + std::to_string(world));
                AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(world);
                ASSERT_NE(payloads, nullptr);
                EXPECT_EQ(payloads->GetSimulationIndex(), world);
                const AIPayloadPool* bullets = payloads->GetPool(kPayload_HelicopterGun);
                ASSERT_EQ(bullets->GetCount(), 11u);
                for (uint32_t i = 0; i < bullets->GetCount(); ++i)
                {
                    EXPECT_EQ(bullets->Get(i)->GetSimulationIndex(), world);
                    EXPECT_NE(bullets->Get(i)->GetFlags() & kTaskFlag_Paused, 0);
                }
            }
            EXPECT_EQ(AISimulationManager::GetPayloadMan(2), nullptr) << "a traversal world fires nothing";
            simulation->SelectKind(kSimulationKind_Shot);
            simulation->BeginWorld(1);
            PayloadSpawnDesc description(kPayload_Bazooka, kSky, 1);
            description.LaunchTime = 0.0f;
            BasePayload* shell = r.payloads->PayloadMan::CreatePayload(description);
            simulation->EndWorld(1);
            EXPECT_NE(shell, nullptr);
            EXPECT_EQ(shell, AISimulationManager::GetPayloadMan(1)->GetPool(kPayload_Bazooka)->Get(0));
            simulation->ReleaseKind(false);
            ai->FinishSimulations();
            TaskMan::DetachChild(r.harness.root.Get(), simulation.Get());
            EXPECT_EQ(AISimulationManager::GetPayloadMan(0), nullptr);
            EXPECT_EQ(AISimulationManager::GetPayloadMan(1), nullptr);
        }
        EXPECT_EQ(GetEquipDefinitionLoadCount(), loads) << "the worlds' loads given back";
    }
}
} // namespace
