// The vehicle crate on a vehicle round: a pooled vehicle brought in by teleport or parachute,
// the parts' gravity as the parachute closes, the crate leaving play once the vehicle rests, the
// manager's refusals, a vehicle drop, and a loaded index that names no vehicle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Vehicle/VehicleWorld.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/VehicleCrate.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace VehicleWorld;

namespace
{
// The checks below rest on these numbers: a parachuted vehicle starts at height 400, its target
// lies 20 above the spot, and gravity scales are multiples of 1.0. The tank is the only type
// weighted for a random drop.
constexpr const char* kTuning = "Crates = {\n"
                                "    ParachuteSpawnHeight = 400.0; ParachuteDropHeight = 20.0; ParachuteDropSpeed = 2.0;\n"
                                "    PickupRadius = 24.0; MaxCratesOnLandscape = 5; CrateDropAvoidRadius_AddOn = 20;\n"
                                "    GravityResponse = 1.0;\n"
                                "    VehicleCrate = { Weightings = { Tank = 1; } }\n"
                                "}\n";
constexpr XVector2f kSpot{FixtureLand::kFloorX, FixtureLand::kFloorTop + 12.0f};

// Free pooled vehicles of the types, in their own slots, and the round's crate manager.
struct CrateWorld
{
    // The tuning is written before the crate manager is made, since the manager reads it then.
    // Each type takes the first slot of its own range, so list a type only once.
    explicit CrateWorld(const std::vector<uint32_t>& types)
    {
        world.folder.Write("Scripts/Crates.txt", kTuning);
        for (uint32_t type : types)
        {
            HuxPtr<TestVehicle> made = world.Vehicle(type, VehicleMan::SlotOf(type, 0), {FixtureLand::kFloorX, 300.0f});
            // Without its parts the vehicle is not alive and so is free for a crate to deliver;
            // left alive, it would count towards the limit on driveable vehicles.
            made->DestroyParts();
            vehicles.push_back(made);
        }
        crates = world.round.harness.MakeCrates();
    }
    // In a new world the first delivery uses slot 0; slot 1 serves as the spare.
    VehicleCrate* Crate(uint32_t slot = 0)
    {
        return static_cast<VehicleCrate*>(crates->GetPooledCrate(BaseCrate::kCrate_Vehicle, slot));
    }
    float Now() { return TaskMan::GetInstance()->GetGameTime(); }
    // Frames until the crate is in the state or the seconds are up; the game time then.
    float RunUntil(VehicleCrate* crate, int32_t state, float seconds)
    {
        const float end = Now() + seconds;
        // The state is looked at before each frame, so a crate already there costs no time. The
        // loop also ends when time runs out, so callers check the state before trusting the time
        // returned.
        while (crate->GetState() != state && Now() < end)
            world.Frame();
        return Now();
    }

    // Declared first so that it outlives the vehicle handles below.
    World world;
    std::vector<HuxPtr<TestVehicle>> vehicles;
    CrateMan* crates = nullptr;
};

TEST(VehicleCrateTest, ATeleportedVehicleHangsTwoSecondsThenLandsAndTheCrateLeavesOnceItRests)
{
    CrateWorld w({1});
    BaseVehicle* vehicle = w.crates->SpawnVehicleCrate(1, kSpot, false, 1);
    ASSERT_EQ(vehicle, w.vehicles[0].Get());
    VehicleCrate* crate = w.Crate();
    ASSERT_TRUE(crate->IsActive());
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn);
    // The crate names its vehicle by its slot in the whole vehicle pool, not by its type.
    EXPECT_EQ(crate->GetDeliveredVehicleIndex(), int32_t(VehicleMan::SlotOf(1, 0)));
    EXPECT_TRUE(vehicle->IsAlive());
    EXPECT_EQ(vehicle->GetPart(0)->GetGravityScale(), 0.0f) << "hangs while it teleports in";
    const float start = w.Now();
    // The 1.5 s lie between the two waits: an ordinary crate would have landed by now, a vehicle
    // must not have. This call is meant to run out of time.
    w.RunUntil(crate, BaseCrate::kCrateState_Landing, 1.5f);
    EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_TeleportIn) << "a vehicle waits 2 s, not a crate's 1 s";
    // Another 1.0 s allows up to about 2.5 s in all, enough to pass the 2 s wait.
    const float landed = w.RunUntil(crate, BaseCrate::kCrateState_Landing, 1.0f);
    ASSERT_EQ(crate->GetState(), BaseCrate::kCrateState_Landing);
    EXPECT_GT(landed, start + 2.0f);
    EXPECT_GT(vehicle->GetPart(0)->GetGravityScale(), 0.0f) << "the parts fall once it lands";
    // Leaving play needs both the vehicle at rest and the idle time, hence the generous limit; the
    // time returned must be over 1 s after the landing.
    const float out = w.RunUntil(crate, BaseCrate::kCrateState_OutOfPlay, 10.0f);
    ASSERT_FALSE(crate->IsActive()) << "idle, then out of play";
    EXPECT_GT(out, landed + 1.0f);
    EXPECT_TRUE(vehicle->IsAlive()) << "the vehicle stays on the landscape";
    EXPECT_TRUE(vehicle->IsAtRest());
}

TEST(VehicleCrateTest, AClosingParachuteDropsAHelicopterHardAndATankOnItsOwnGravity)
{
    struct Case
    {
        uint32_t type;
        // The scale expected once the parachute closes: 2 x 1.0 for the helicopter, 1 x 1.0 for
        // the tank.
        float gravity;
    };
    // The test definitions' GravityResponse is 1.0.
    for (const Case& c : {Case{2, 2.0f}, Case{1, 1.0f}})
    {
        SCOPED_TRACE(c.type);
        CrateWorld w({c.type});
        BaseVehicle* vehicle = w.crates->SpawnVehicleCrate(c.type, kSpot, true, 1);
        ASSERT_NE(vehicle, nullptr);
        VehicleCrate* crate = w.Crate();
        EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_Spawn);
        // The target is the spot's height plus the tuning's ParachuteDropHeight.
        EXPECT_EQ(crate->GetCrateBlock().parachuteTarget[1], kSpot.y + 20.0f);
        EXPECT_EQ(vehicle->GetWorldPosition().y, 400.0f) << "from the drop height";
        w.world.Frame();
        EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_ParachuteFall);
        // No gravity under the parachute: the descent checked below comes from the parachute
        // alone, so the parts must not add a fall of their own.
        EXPECT_EQ(vehicle->GetPart(0)->GetGravityScale(), 0.0f);
        const float high = vehicle->GetWorldPosition().y;
        for (int i = 0; i < 10; ++i)
            w.world.Frame();
        EXPECT_EQ(crate->GetState(), BaseCrate::kCrateState_ParachuteFall);
        EXPECT_LT(vehicle->GetWorldPosition().y, high) << "lowered by the parachute";
        EXPECT_NEAR(crate->GetWorldPosition().y, vehicle->GetWorldPosition().y, 1e-3f) << "the crate follows";
        // Closes the parachute at once, well above the height at which it would close by itself.
        crate->SetDropNow();
        w.world.Frame();
        // The crate may pass through more than one state in the frame, so any state from the
        // closing on will do; this relies on the order of the state values.
        ASSERT_GE(crate->GetState(), BaseCrate::kCrateState_ParachuteClose);
        EXPECT_EQ(vehicle->GetPart(0)->GetGravityScale(), c.gravity);
        w.RunUntil(crate, BaseCrate::kCrateState_OutOfPlay, 20.0f);
        EXPECT_FALSE(crate->IsActive());
        EXPECT_TRUE(vehicle->IsAlive());
    }
}

TEST(VehicleCrateTest, TheManagerRefusesAClassAlreadyFullATypeWithNoneFreeAndAnUnknownType)
{
    // Declared before the world, so the class is already missing when the vehicle pool is made.
    const WithoutClass noHelicopter(&CLSID_HelicopterVehicle);
    CrateWorld w({1});
    EXPECT_EQ(w.crates->SpawnVehicleCrate(2, kSpot, false, 1), nullptr) << "no helicopter in the pool";
    // Types 0 and 40 name no vehicle a crate can bring; the refusal must come back as null and
    // leave the crate unused.
    EXPECT_EQ(w.crates->SpawnVehicleCrate(0, kSpot, false, 1), nullptr);
    EXPECT_EQ(w.crates->SpawnVehicleCrate(40, kSpot, false, 1), nullptr);
    EXPECT_FALSE(w.Crate()->IsActive());
    std::vector<HuxPtr<TestVehicle>> alive;
    // These four keep their parts and so count as alive. The tank stays free in its slot, so the
    // refusal that follows can only come from the count.
    for (uint32_t k = 0; k < 4; ++k)
        alive.push_back(w.world.Vehicle(3, VehicleMan::SlotOf(3, k), {FixtureLand::kFloorX + 60.0f * float(k), 300.0f}));
    EXPECT_EQ(w.crates->SpawnVehicleCrate(1, kSpot, false, 1), nullptr) << "four driveable vehicles alive";
    EXPECT_FALSE(w.Crate()->IsActive());
}

TEST(VehicleCrateTest, AVehicleDropDrawsTheListPlacesTheVehicleAndDeliversIt)
{
    CrateWorld w({1});
    MatchSpec::BeginEdit();
    MatchSpec::SetNumCratesPerTurn(1);
    // With the other three chances at 0 and the vehicle's at 100, the draw can only give a vehicle
    // crate.
    MatchSpec::SetCrateWeaponChance(0);
    MatchSpec::SetCrateUtilityChance(0);
    MatchSpec::SetCrateHealthChance(0);
    MatchSpec::SetCrateVehicleChance(100);
    MatchSpec::EndEdit();
    // The fake landscape hands out the places pushed onto it and keeps the last request, so the
    // test can see what the manager asked for.
    MatchHarness::FakeLandscapeMan* land = w.world.round.harness.MakeLandscape();
    land->placements.push_back(kSpot);
    ASSERT_EQ(w.crates->DropCrate(), uint32_t(BaseCrate::kCrate_Vehicle));
    EXPECT_EQ(land->lastRequest.CollisionGroup, int32_t(kGroup_Vehicle));
    EXPECT_EQ(land->lastRequest.AvoidGroups, 0u);
    const XVector2f extents = w.vehicles[0]->GetCollisionExtents();
    // The place asked for is a tenth wider than the vehicle itself.
    EXPECT_FLOAT_EQ(land->lastRequest.Size[0], extents.x * 1.1f);
    EXPECT_EQ(land->lastRequest.VehicleBuildingsOnly, 1) << "a tank is driveable";
    EXPECT_TRUE(w.Crate()->IsActive());
    EXPECT_TRUE(w.vehicles[0]->IsAlive());
    // With the only tank alive, the list holds nothing that may come: nothing drops.
    land->placements.push_back(kSpot);
    // A place is on offer again, so 0 here means that no vehicle was free and not that no room was
    // found.
    EXPECT_EQ(w.crates->DropCrate(), 0u);
    // Slot 0 still holds the first delivery, so slot 1 is where a second crate would have shown
    // up.
    EXPECT_FALSE(w.crates->GetPooledCrate(BaseCrate::kCrate_Vehicle, 1)->IsActive());
}

TEST(VehicleCrateTest, ALoadedCrateFollowsItsVehicleAndOneNamingNoVehicleLeavesPlay)
{
    // Made before the world, so the sniper's slot stays empty although its number is within the
    // pool.
    const WithoutClass noSniper(&CLSID_StaticSniper);
    CrateWorld w({1});
    ASSERT_NE(w.crates->SpawnVehicleCrate(1, kSpot, false, 1), nullptr);
    VehicleCrate* saved = w.Crate();
    std::vector<uint8_t> bytes(saved->GetSnapshotSize(0));
    ASSERT_EQ(saved->SaveSnapshot(bytes.data()), bytes.size());
    // A second pooled crate takes the first one's bytes, so whatever it shows afterwards came from
    // the snapshot.
    VehicleCrate* fresh = w.Crate(1);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->LoadSnapshot(bytes.data()), bytes.size());
    fresh->PostSnapshotLoad();
    EXPECT_TRUE(fresh->IsActive());
    EXPECT_EQ(fresh->GetDeliveredVehicleIndex(), saved->GetDeliveredVehicleIndex());
    EXPECT_EQ(fresh->GetSnapshotChecksum(), saved->GetSnapshotChecksum());
    // The index leads the snapshot.
    // A slot in range whose type the pool could not make (the static sniper's, taken out).
    for (int32_t index : {40, -7, int32_t(VehicleMan::SlotOf(7, 0))})
    {
        SCOPED_TRACE(index);
        std::vector<uint8_t> bad = bytes;
        // Overwrites only the leading index; the rest still describes an active crate in the
        // middle of a delivery.
        std::memcpy(bad.data(), &index, sizeof(index));
        VehicleCrate* loaded = w.Crate(1);
        ASSERT_EQ(loaded->LoadSnapshot(bad.data()), bad.size());
        // Loading alone accepts the bytes and leaves the crate active. The vehicle is looked up in
        // PostSnapshotLoad, which takes the crate out of play and sets the index to -1 when there
        // is none.
        ASSERT_TRUE(loaded->IsActive());
        loaded->PostSnapshotLoad();
        EXPECT_FALSE(loaded->IsActive());
        EXPECT_EQ(loaded->GetDeliveredVehicleIndex(), -1);
    }
}
} // namespace

