// Crates in a round of match type 0 on the data set, through the game's own turn, team and
// creature logic: the first turn's crate phase drops a weapon crate by parachute onto the
// floor in front of the creature that plays first, the "DropCrate" input closes its parachute
// mid-fall, it lands and settles and the phase ends; the creature walks into it and its team's
// ammunition of the drawn content rises; then a script brings a test vehicle in by a vehicle
// crate. The round runs the same twice, inline and with the collision step threaded, and from
// saves taken mid-fall and as the parachute closes, each loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "../Vehicle/VehicleWorld.h"
#include "CrateTestKit.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/VehicleCrate.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace WholeTurnKit;
using TL = TurnLogic;

namespace
{
constexpr int32_t kWalker = 0; // team 0's first, who plays first
constexpr uint32_t kWalkerTeam = 0;
constexpr uint32_t kDropNode = 7;
// The crate comes down on the floor a little right of the walker; the vehicle behind it,
// between the walker and its team-mate.
constexpr XVector2f kCrateSpot{kStartX + 30.0f, -float(kFloorTop) + 12.0f};
constexpr XVector2f kVehicleSpot{1200.0f, -float(kFloorTop) + 20.0f};
constexpr int kDropPressAfter = 40; // frames into the fall
constexpr int kWalkFrom = 10;       // frames into the turn
constexpr int kWalkFor = 90;
constexpr int kVehicleAfter = 150; // frames into the turn
constexpr int kFrames = 1200;

struct CrateRound
{
    explicit CrateRound(bool threaded)
        // Team 0, which this round's logical sequence plays first, on the floor the crate comes
        // down on; team 1 on the lower floor.
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetNumCratesPerTurn(1);
        MatchSpec::SetCrateWeaponChance(100);
        MatchSpec::SetCrateUtilityChance(0);
        MatchSpec::SetCrateHealthChance(0);
        MatchSpec::SetCrateVehicleChance(0);
        MatchSpec::InitSchemeEquip();
        for (uint32_t e = 0; e < 51; ++e)
            MatchSpec::SetSchemeEquipCrateSpawn(e, true);
        MatchSpec::EndEdit();
        UserMan::RegisterAction("DropCrate", true, true);
        // The round's crate manager reads the data set's tuning: made again once its scripts
        // are mounted and the match is described, as the round logic makes it.
        TaskMan::DetachChild(round.harness.root.Get(), round.harness.crates.Get());
        crates = round.harness.MakeCrates();
        round.harness.landscape->placements = {kCrateSpot};
        round.harness.landscape->openSky = true;
        Huxmo::GetInstance()->RegisterCreatableClass(VehicleWorld::SimulatedPart::GetStaticClass());
        Huxmo::GetInstance()->RegisterCreatableClass(VehicleWorld::TestVehicle::GetStaticClass());
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        // The test vehicle in the tank's first slot, free (no parts) until a crate brings it.
        VehicleWorld::TestVehicle::NextLayout() = VehicleWorld::PartLayout();
        vehicle = MatchHarness::Harness::Make<VehicleWorld::TestVehicle>(VehicleWorld::CLSID_TestVehicle);
        vehicle->SetVehicleType(kVehicle_Tank);
        vehicle->SetVehicleIndex(int32_t(VehicleMan::SlotOf(kVehicle_Tank, 0)));
        round.harness.root->AddChild(vehicle.Get());
        vehicle->LoadDefinition({kVehicleSpot.x, 300.0f}, 1, 0, 0);
        vehicle->DestroyParts();
        vehicles->SetVehicle(VehicleMan::SlotOf(kVehicle_Tank, 0), vehicle.Get());
    }
    ~CrateRound()
    {
        for (uint32_t i = 0; i < VehicleMan::kPooledVehicles; ++i)
            vehicles->SetVehicle(i, nullptr);
        Huxmo::GetInstance()->UnregisterCreatableClass(VehicleWorld::TestVehicle::GetStaticClass());
        Huxmo::GetInstance()->UnregisterCreatableClass(VehicleWorld::SimulatedPart::GetStaticClass());
    }
    BaseCrate* Crate() const { return crates->GetPooledCrate(BaseCrate::kCrate_Weapon, 0); }
    VehicleCrate* Carrier() const
    {
        return static_cast<VehicleCrate*>(crates->GetPooledCrate(BaseCrate::kCrate_Vehicle, 0));
    }

    RealTurnKit::Round round;
    HuxPtr<CollisionMasks> masks = CrateTestKit::UseShippedMasks();
    CrateMan* crates = nullptr;
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<VehicleWorld::TestVehicle> vehicle;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> crateStates;
    int dropped = 0;   // the first frame the crate is in play
    int closing = 0;   // the first frame its parachute closes
    int settled = 0;   // the first frame it is idle
    int inTurn = 0;    // the first frame of the first turn's InTurn
    int collected = 0; // the first frame it is out of play again
    int delivered = 0; // the frame the vehicle crate leaves play
    int32_t content = -1;
    uint32_t equip = 50;
    int32_t ammoBefore = -1;
    int32_t ammoAfter = -1;
    bool vehicleAlive = false;
    XVector2f vehicleAt{0.0f, 0.0f};
    uint32_t endHash = 0;
};

// From the round's opening to kFrames, saving at the frames asked; or, given a snapshot, a round
// built afresh, loaded at its frame and run on from there. The script's moments are the trace's
// own events, which a loaded run finds in its restored state.
Trace RunRound(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
               int loadFrame = 0, const Trace* known = nullptr)
{
    CrateRound c(threaded);
    RealTurnKit::Round& r = c.round;
    r.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    Trace trace;
    std::vector<uint8_t> ammoAtTurn;
    if (known != nullptr)
    {
        // Events before the load are the unbroken run's.
        trace.dropped = known->dropped < loadFrame ? known->dropped : 0;
        trace.closing = known->closing < loadFrame ? known->closing : 0;
    }
    r.EndInputFrames([&] {
        if (trace.dropped != 0 && frame == trace.dropped + kDropPressAfter)
            InputKit::Send(kDropNode, kPress, "DropCrate", 1.0f);
        if (trace.inTurn == 0)
            return;
        const int t = frame - trace.inTurn;
        if (t == kWalkFrom)
            InputKit::Send(kNode_Skurl, kPress, "SkurlRight", 1.0f);
        if (t == kWalkFrom + kWalkFor)
            InputKit::Send(kNode_Skurl, kRelease, "SkurlRight", 0.0f);
        if (t == kVehicleAfter)
        {
            EXPECT_EQ(c.crates->SpawnVehicleCrate(kVehicle_Tank, kVehicleSpot, false, 1), c.vehicle.Get());
        }
    });
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        BaseCrate* crate = c.Crate();
        const int32_t state = crate != nullptr ? crate->GetState() : -1;
        trace.crateStates.push_back(state);
        if (trace.dropped == 0 && state > 0)
            trace.dropped = frame;
        if (trace.closing == 0 && state == BaseCrate::kCrateState_ParachuteClose)
            trace.closing = frame;
        if (trace.settled == 0 && state == BaseCrate::kCrateState_Idle)
            trace.settled = frame;
        if (trace.inTurn == 0 && r.state() == TL::kMainState_InTurn)
        {
            trace.inTurn = frame;
            for (uint32_t e = 0; e < 78; ++e)
                ammoAtTurn.push_back(r.teams->GetAmmo(kWalkerTeam, e));
        }
        if (trace.dropped != 0 && trace.collected == 0 && state == 0 && crate->GetCollectedContent() >= 0)
        {
            trace.collected = frame;
            trace.content = crate->GetCollectedContent();
            trace.equip = GetContentEquipment(uint32_t(trace.content));
            trace.ammoAfter = r.teams->GetAmmo(kWalkerTeam, trace.equip);
            trace.ammoBefore = trace.equip < ammoAtTurn.size() ? ammoAtTurn[trace.equip] : -1;
        }
        const VehicleCrate* carrier = c.Carrier();
        if (trace.delivered == 0 && trace.inTurn != 0 && frame > trace.inTurn + kVehicleAfter && carrier != nullptr &&
            !carrier->IsActive())
            trace.delivered = frame;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.vehicleAlive = c.vehicle->IsAlive();
    trace.vehicleAt = c.vehicle->GetWorldPosition();
    trace.endHash = HashNow();
    return trace;
}

void ExpectSameRound(const Trace& unbroken, const Trace& run, int from)
{
    EXPECT_EQ(FirstDifferingFrame(unbroken.checksums, run.checksums, from), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(run.endHash, unbroken.endHash);
    EXPECT_EQ(run.settled, unbroken.settled);
    EXPECT_EQ(run.collected, unbroken.collected);
    EXPECT_EQ(run.content, unbroken.content);
    EXPECT_EQ(run.ammoAfter, unbroken.ammoAfter);
    EXPECT_EQ(run.vehicleAlive, unbroken.vehicleAlive);
    EXPECT_EQ(run.delivered, unbroken.delivered);
}

TEST(CrateRoundTest, TheCratePhaseDropsASettlingCrateTheCreatureWalksIntoItAndAVehicleArrives)
{
    const Trace run = RunRound(false);
    ASSERT_GT(run.dropped, 0) << "the first turn's crate phase drops a crate";
    EXPECT_LE(run.crateStates[size_t(run.dropped - 1)], BaseCrate::kCrateState_ParachuteFall) << "by parachute";
    ASSERT_GT(run.closing, run.dropped);
    EXPECT_LE(run.closing, run.dropped + kDropPressAfter + 2) << "the drop input closes the parachute mid-fall";
    ASSERT_GT(run.settled, run.closing) << "it lands and settles";
    ASSERT_GT(run.inTurn, run.settled) << "the phase ends only once the crate is idle";
    ASSERT_GT(run.collected, run.inTurn + kWalkFrom) << "the walker reaches it";
    EXPECT_LT(run.collected, run.inTurn + kWalkFrom + kWalkFor);
    ASSERT_GE(run.content, 0);
    EXPECT_NE(run.equip, 50u) << "a weapon of the data set's list";
    ASSERT_GE(run.ammoBefore, 0);
    EXPECT_GT(run.ammoAfter, run.ammoBefore) << "the team's ammunition of it rose";
    ASSERT_GT(run.delivered, run.inTurn + kVehicleAfter) << "the vehicle crate leaves once its vehicle rests";
    EXPECT_TRUE(run.vehicleAlive) << "the vehicle stays on the landscape";
    EXPECT_NEAR(run.vehicleAt.x, kVehicleSpot.x, 4.0f);
}

TEST(CrateRoundTest, TheRoundRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunRound(threaded);
        const Trace again = RunRound(threaded);
        ASSERT_GT(first.collected, 0);
        ExpectSameRound(first, again, 0);
    }
}

TEST(CrateRoundTest, SavesMidFallAndAsTheParachuteClosesLoadIntoAFreshWorldAndRunOnBitForBit)
{
    const Trace plain = RunRound(false);
    ASSERT_GT(plain.closing, 0);
    const int midFall = plain.dropped + kDropPressAfter / 2;
    const int closing = plain.closing;
    GameSnapshot fall;
    GameSnapshot close;
    const Trace saved = RunRound(false, {{midFall, &fall}, {closing, &close}});
    ASSERT_TRUE(fall.HoldsState());
    ASSERT_TRUE(close.HoldsState());
    ExpectSameRound(plain, saved, 0);
    for (const auto& [at, snapshot] : std::map<int, GameSnapshot*>{{midFall, &fall}, {closing, &close}})
    {
        SCOPED_TRACE(at == midFall ? "mid-fall" : "as the parachute closes");
        const Trace loaded = RunRound(false, {}, snapshot, at, &plain);
        ExpectSameRound(plain, loaded, at);
    }
}
} // namespace
