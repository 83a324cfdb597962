// The walking payloads' meetings with vehicles and crates in a whole turn of the game's own turn
// logic, with the data set's rows and the game's own tank: the vehicle manager finds the live
// vehicle whose bounds hold a point, the nearest ahead before the nearest behind; a sheep released
// inside the tank ignores it for its row's time, one released in the open ignores nothing; and a
// crate a sheep walks into goes to its owner only through the owner's own crate collection, so a
// creature thrown by a blast takes nothing, and takes it once it is on its feet again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Equip/CrateTestKit.h"
#include "../../Snapshot/RealTurnKit.h"
#include "../Objects/ObjectsTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/Animals/SheepPayload.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace WholeTurnKit;

namespace
{
// The match's tank stands on the lower floor between the other team's two creatures.
const XVector2f kTankAt{1720.0f, -float(kLowerTop) + 20.0f};

struct AnimalRound
{
    AnimalRound()
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false, SchemeTestKit::BundleScripts())
    {
        // The game's tank stands on its parts' shipped masks.
        ObjectsTestKit::CarryShippedMasks(round);
        MatchSpec::SetNumVehicles(1);
        MatchSpec::SetVehicleType(0, kVehicle_Tank);
        MatchSpec::SetVehiclePosition(0, kTankAt);
        MatchSpec::SetVehicleFacing(0, 0);
        MatchSpec::SetVehicleHealth(0, 0);
        MatchSpec::SetVehicleMaxHealth(0, 0);
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        // The crate manager reads the data set's tuning: made again once the scripts are mounted.
        TaskMan::DetachChild(round.harness.root.Get(), round.harness.crates.Get());
        crates = round.harness.MakeCrates();
        round.harness.physics->windScale = 0.0f;
        round.Open();
        for (int frame = 0; frame < 400 && round.state() != TurnLogic::kMainState_InTurn; ++frame)
            round.Frame();
        EXPECT_EQ(round.state(), TurnLogic::kMainState_InTurn);
    }
    ~AnimalRound()
    {
        MatchSpec::SetNumVehicles(0);
    }
    BaseVehicle* Tank() const { return vehicles->GetVehicle(VehicleMan::SlotOf(kVehicle_Tank, 0)); }
    // A sheep as the launcher releases one: the turn's creature its owner, facing as it faces.
    SheepPayload* Release(const XVector2f& landscape, uint32_t facing, int32_t deployment)
    {
        Skurl* owner = round.Current();
        PayloadSpawnDesc spawn(kPayload_Sheep, landscape, -1);
        spawn.Direction = {facing == 1 ? 0.1f : -0.1f, 0.0f};
        spawn.Facing = facing;
        spawn.LaunchTime = TaskMan::GetInstance()->GetGameTime();
        spawn.DeploymentId = deployment;
        spawn.ShotIndex = 1;
        spawn.OwnerSkurlId = owner != nullptr ? owner->GetSkurlIndex() : -1;
        spawn.OwnerTeam = owner != nullptr ? owner->GetTeamIndex() : -1;
        return static_cast<SheepPayload*>(payloads->CreatePayload(spawn));
    }

    RealTurnKit::Round round;
    HuxPtr<CollisionMasks> masks = CrateTestKit::UseShippedMasks();
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<PayloadMan> payloads;
    CrateMan* crates = nullptr;
};

TEST(AnimalRoundTest, TheVehicleManagerFindsTheLiveVehicleWhoseBoundsHoldThePoint)
{
    AnimalRound a;
    BaseVehicle* tank = a.Tank();
    ASSERT_NE(tank, nullptr);
    ASSERT_TRUE(tank->IsAlive());
    const XVector2f at = tank->GetWorldPosition();
    EXPECT_EQ(a.vehicles->FindVehicleAt(at, 1), tank);
    EXPECT_EQ(a.vehicles->FindVehicleAt(at, 0), tank) << "either facing";
    EXPECT_EQ(a.vehicles->FindVehicleAt({at.x, at.y + 400.0f}, 1), nullptr) << "high above it";
    EXPECT_EQ(a.vehicles->FindVehicleAt({at.x - 300.0f, at.y}, 1), nullptr) << "far to its side";
}

TEST(AnimalRoundTest, ASheepReleasedInsideTheTankIgnoresItAndOneReleasedInTheOpenIgnoresNothing)
{
    AnimalRound a;
    BaseVehicle* tank = a.Tank();
    ASSERT_NE(tank, nullptr);
    const int32_t index = a.vehicles->IndexOf(tank);
    ASSERT_GE(index, 0);
    const XVector2f world = tank->GetWorldPosition();
    SheepPayload* inside = a.Release({world.x, -world.y}, 0, 1);
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->IsIgnoringVehicle(index)) << "released in the tank, it does not meet the tank";
    SheepPayload* open = a.Release({world.x - 300.0f, -world.y - 60.0f}, 1, 2);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->IsIgnoringVehicle(index));
    // The row's time passes.
    for (int frame = 0; frame < 90; ++frame)
        a.round.Frame();
    EXPECT_FALSE(inside->IsIgnoringVehicle(index)) << "after its row's second";
}

TEST(AnimalRoundTest, ACrateASheepReachesGoesToItsOwnerOnlyWhileTheOwnerMayTakeIt)
{
    AnimalRound a;
    Skurl* owner = a.round.Current();
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(a.crates, nullptr);
    // A crate on the floor ahead of the owner, well away from it.
    const XVector2f feet = owner->GetLandscapePosition();
    const XVector2f crateWorld{feet.x + 90.0f, -feet.y + 30.0f};
    BaseCrate* crate = a.crates->SpawnCrate(BaseCrate::kCrate_Weapon, crateWorld, true, 0, 1, false, true, -1.0f, false,
                                            false, false, -1, 0);
    ASSERT_NE(crate, nullptr);
    for (int frame = 0; frame < 60; ++frame)
        a.round.Frame();
    const uint32_t active = a.crates->CountActiveCrates();
    ASSERT_GE(active, 1u);
    // A blast at the owner's feet throws it.
    ExplosionDesc blast;
    blast.SetPosition({feet.x - 6.0f, feet.y + 2.0f});
    blast.pushRangeMin = 0.0f;
    blast.pushRangeMax = 30.0f;
    blast.pushForceNear = blast.pushForceFar = 6.0f;
    blast.SetSimulationIndex(-1);
    blast.ComputeRadius();
    a.round.explosions->TriggerExplosion(blast);
    int thrownAt = -1;
    for (int frame = 0; frame < 30 && thrownAt < 0; ++frame)
    {
        a.round.Frame();
        if (owner->GetState() == kSkurlState_Blasted)
            thrownAt = frame;
    }
    ASSERT_GE(thrownAt, 0) << "the blast threw the owner";
    const XVector2f at = crate->GetLandscapePosition();
    SheepPayload* first = a.Release({at.x, at.y - 4.0f}, 1, 3);
    ASSERT_NE(first, nullptr);
    a.round.Frame();
    a.round.Frame();
    EXPECT_EQ(owner->GetState(), kSkurlState_Blasted) << "still in the air";
    EXPECT_EQ(a.crates->CountActiveCrates(), active) << "a thrown creature takes no crate";
    // On its feet again, its sheep takes the crate for it.
    for (int frame = 0; frame < 400 && owner->GetState() != kSkurlState_Standing; ++frame)
        a.round.Frame();
    ASSERT_EQ(owner->GetState(), kSkurlState_Standing);
    const XVector2f still = crate->GetLandscapePosition();
    SheepPayload* second = a.Release({still.x, still.y - 4.0f}, 1, 4);
    ASSERT_NE(second, nullptr);
    a.round.Frame();
    a.round.Frame();
    EXPECT_EQ(a.crates->CountActiveCrates(), active - 1) << "taken for the owner";
}
} // namespace
