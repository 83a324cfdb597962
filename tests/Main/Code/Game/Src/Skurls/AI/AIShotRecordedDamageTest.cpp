// What a shot test's record does to its world once the payloads are at rest: a creature riding
// a vehicle is hurt through the vehicle, which the world's copy of it takes; a crate or an oil
// drum of the match that a blast reached bursts in the world alone, what it lets go (the
// drum's fire, the crate's chained payloads) spawned in the world's pools, the match's crate,
// drum and payload lists as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Snapshot/WholeTurnKit.h"
#include "../Vehicle/TankWorld.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateDesc.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Payload/Objects/BarrelPayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"

namespace
{
constexpr const char* kShotWorld = " AIMaxSimulations = { Traversal = 1; Shot = 1; Legacy = 1; } "
                                   "AIThreadedSimEnabled = { Traversal = false; Shot = false; } ";

// The record of one test in world 0 that reached one entity with the damage.
AIShotSimData Reached(DestructibleEntity* entity, float damage)
{
    AIShotSimData data{};
    data.Reset();
    data.world = 0;
    data.entities[0] = entity;
    data.damage[0] = damage;
    data.elapsed = 1.5f;
    return data;
}

uint32_t ActiveIn(const AIPayloadPool* pool)
{
    uint32_t n = 0;
    for (uint32_t i = 0; pool != nullptr && i < pool->GetCount(); ++i)
        n += (pool->Get(i)->GetFlags() & kTaskFlag_Paused) == 0 ? 1u : 0u;
    return n;
}

std::string TankWorldVars()
{
    std::string vars = TankWorld::kVars;
    vars.insert(vars.find('{') + 1, kShotWorld);
    return vars;
}

// The creature whose turn it is rides the match's tank; the shot world holds copies of both,
// the creature's copy seated in the tank's, as a test's shooter placed at a vehicle node is.
struct RiderInAWorld
{
    RiderInAWorld()
    {
        tank = r.Tank();
        if (!tank)
            return;
        XVector2f seat{FixtureLand::kFloorX + 200.0f, FixtureLand::kFloorTop - 20.0f};
        rider = r.world.round.harness.Attach<Skurl>(CLSID_Skurl);
        rider->SetUp(0, 0, 0, &seat);
        rider->SetMaxHealth(100);
        rider->SetHealth(50);
        r.world.round.harness.skurls->bodies = {HuxPtr<BaseEntity>(rider.Get())};
        r.Frames(30);
        rider->SetActive(true);
        rider->EnterVehicle(true, 0);
        r.Frames(5);
        MatchHarness::Harness::SetGameVars(TankWorldVars().c_str());
        manager = AISimulationKit::MakeManager();
        shots = std::make_unique<AIShotMan>(manager.Get());
        manager->SelectKind(kSimulationKind_Shot);
        const int32_t slot = manager->CopySkurlIntoWorld(rider.Get(), 0);
        manager->CopyVehicleIntoWorld(tank.Get(), 0);
        phantom = slot >= 0 ? manager->GetPhantom(0, uint32_t(slot)) : nullptr;
        copy = AISimulationManager::FindVehicle(0, 0);
        if (phantom != nullptr && !phantom->IsInVehicle())
        {
            phantom->PlaceInSimulation(tank->GetWorldPosition(), {0.0f, 0.0f}, 1, 0, 0);
            phantom->EnterVehicle(true, 0);
        }
    }
    ~RiderInAWorld()
    {
        shots.reset();
        if (manager)
        {
            manager->ReleaseKind(false);
            manager->Finish();
        }
    }
    TankWorld::Round r;
    HuxPtr<TankVehicle> tank;
    HuxPtr<Skurl> rider;
    HuxPtr<AISimulationManager> manager;
    std::unique_ptr<AIShotMan> shots;
    Skurl* phantom = nullptr;
    BaseVehicle* copy = nullptr;
};
} // namespace

// The damage recorded on the rider is held against the vehicle's health, not the rider's: at
// the vehicle's health the world's tank dies, short of it nothing does, though the damage
// passes the rider's own health; the match's tank and rider are untouched either way.
TEST(AIShotRecordedDamage, ACreatureInAVehicleDiesWithItsVehicleWhenTheDamageReachesTheVehiclesHealth)
{
    struct Row
    {
        const char* name;
        int32_t belowVehicle; // damage = the copy's health minus this
        bool killed;
    };
    const Row rows[] = {
        {"at the vehicle's health", 0, true},
        {"one short of it", 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        RiderInAWorld w;
        ASSERT_TRUE(w.tank);
        ASSERT_NE(w.phantom, nullptr);
        ASSERT_NE(w.copy, nullptr);
        ASSERT_NE(w.copy, w.tank.Get());
        ASSERT_TRUE(w.phantom->IsInVehicle()) << "seated in the world's tank";
        ASSERT_EQ(w.phantom->GetVehicle(), w.copy);
        const int32_t health = w.copy->GetHealth();
        ASSERT_GT(health - 1, w.phantom->GetHealth()) << "the rows tell the two healths apart";
        const int32_t tankHealth = w.tank->GetHealth();
        AIShotSimData data = Reached(w.phantom, float(health - row.belowVehicle));
        w.manager->BeginWorld(0);
        w.shots->ApplyRecordedDamage(data);
        w.manager->EndWorld(0);
        // A killed vehicle is a wreck.
        EXPECT_EQ(w.copy->IsWreck(), row.killed);
        EXPECT_EQ(w.phantom->GetLifeState(), DestructibleEntity::kLife_Alive)
            << "its own health does not count";
        EXPECT_FALSE(w.tank->IsWreck());
        EXPECT_EQ(w.tank->GetHealth(), tankHealth);
        EXPECT_EQ(w.rider->GetLifeState(), DestructibleEntity::kLife_Alive);
    }
}

namespace
{
// The match's oil drum on the lower floor and a crate held over it, the shot world made after
// them.
struct BurstWorld
{
    BurstWorld() : r({}, false, RealTurnKit::DefaultPlacements(), kShotWorld)
    {
        drum = r.Place<BarrelPayload>(
            ObjectsTestKit::ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
        CrateMan* crates = r.round.harness.MakeCrates();
        crate = crates != nullptr ? crates->FindFreeCrate(BaseCrate::kCrate_Health) : nullptr;
        const XVector2f over{kLowerFloorX + 120.0f, 40.0f - float(WholeTurnKit::kLowerTop)};
        if (crate != nullptr &&
            crate->Spawn(over, CrateContentList(), -1, false, true, false, false, -1.0f, false, -1, 0))
        {
            crate->SetPinned(true);
            // The fixture reads no crate definitions: a crate that lets go two fires.
            CrateDesc& desc = const_cast<CrateDesc&>(crate->GetDesc());
            desc.chainedPayloadId = "kPayload_OilFire";
            desc.chainedPayloads = 2;
            desc.chainedPower = 50.0f;
        }
        manager = AISimulationKit::MakeManager();
        shots = std::make_unique<AIShotMan>(manager.Get());
        manager->SelectKind(kSimulationKind_Shot);
    }
    ~BurstWorld()
    {
        shots.reset();
        manager->ReleaseKind(false);
        manager->Finish();
    }
    void Apply(DestructibleEntity* entity)
    {
        AIShotSimData data = Reached(entity, 1.0f);
        manager->BeginWorld(0);
        shots->ApplyRecordedDamage(data);
        manager->EndWorld(0);
    }
    uint32_t WorldFires() const
    {
        return ActiveIn(AISimulationManager::GetPayloadMan(0)->GetPool(kPayload_OilFire));
    }

    static constexpr float kLowerFloorX = ObjectsTestKit::kLowerFloorX;
    static constexpr float kBarrelY = float(WholeTurnKit::kLowerTop) - 12.0f;
    ObjectsTestKit::ObjectRound r;
    BarrelPayload* drum = nullptr;
    BaseCrate* crate = nullptr;
    HuxPtr<AISimulationManager> manager;
    std::unique_ptr<AIShotMan> shots;
};
} // namespace

TEST(AIShotRecordedDamage, AReachedOilDrumBurstsInTheWorldAndItsFireBurnsThereNotInTheMatch)
{
    BurstWorld w;
    ASSERT_NE(w.drum, nullptr);
    ASSERT_NE(AISimulationManager::GetPayloadMan(0), nullptr);
    const int32_t health = w.drum->GetHealth();
    const uint32_t matchFires = w.r.payloads().CountDeployments(kPayload_OilFire);
    const uint32_t before = WholeTurnKit::HashNow();
    w.Apply(w.drum);
    EXPECT_GT(w.WorldFires(), 0u) << "the drum's fire, in the world's pool";
    EXPECT_EQ(w.r.payloads().CountDeployments(kPayload_OilFire), matchFires) << "none in the match";
    EXPECT_EQ(w.drum->GetLifeState(), DestructibleEntity::kLife_Alive);
    EXPECT_EQ(w.drum->GetHealth(), health);
    EXPECT_EQ(WholeTurnKit::HashNow(), before) << "the match's snapshot as it was";
}

TEST(AIShotRecordedDamage, AReachedCrateBurstsInTheWorldAndLetsGoItsPayloadsThereWhileTheMatchsStaysInPlay)
{
    BurstWorld w;
    ASSERT_NE(w.crate, nullptr);
    const int32_t state = w.crate->GetState();
    ASSERT_NE(state, int32_t(BaseCrate::kCrateState_OutOfPlay));
    const uint32_t before = WholeTurnKit::HashNow();
    w.Apply(w.crate);
    EXPECT_EQ(w.WorldFires(), 2u) << "the crate's two chained payloads, in the world";
    EXPECT_EQ(w.crate->GetState(), state) << "the match's crate stays in play";
    EXPECT_EQ(w.r.payloads().CountDeployments(kPayload_OilFire), 0u);
    EXPECT_EQ(WholeTurnKit::HashNow(), before);
}
