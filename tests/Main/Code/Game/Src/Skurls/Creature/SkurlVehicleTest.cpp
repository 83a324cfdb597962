// The creature and vehicles: a dead vehicle or an index past the pool is refused, a driveable
// type is ridden and any other manned as a static gun, the rider follows the seat, a busy
// vehicle keeps its rider unless blasted out, and the one who leaves takes its velocity.
#include <gtest/gtest.h>

#include "Skurls/Match/Stats/StatsMan.h"
#include "../Vehicle/VehicleTestKit.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
// A tank placed at (-790, -80) facing left with its seat 12 above it; whether it is busy is set
// by the test.
class TestVehicle : public VehicleTesting::PartsVehicle
{
public:
    TestVehicle() : PartsVehicle(1)
    {
        seat = HuxScript::Datum::Load("seat", kSeat, kSeat + sizeof(kSeat) - 1);
        Place(seat.Get(), {-790.0f, -80.0f}, 0);
    }
    bool IsBusy() override { return busy; }

    static constexpr char kSeat[] = "Tank = { SkurlOffsetX = 0.0; SkurlOffsetY = 12.0; }";
    HuxPtr<HuxScript::Datum> seat;
    bool busy = false;
};

struct SkurlVehicleTest : public ::testing::Test
{
    CreatureWorld w;
    HuxPtr<VehicleMan> vehicles = w.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<TestVehicle> vehicle = VehicleTesting::PartsVehicle::Make<TestVehicle>();
    SkurlVehicleTest()
    {
        vehicles->SetVehicle(3, vehicle.Get());
        s->SetIsCurrent(true);
        w.Frame();
    }
    ~SkurlVehicleTest() override { vehicles->SetVehicle(3, nullptr); }
};
} // namespace

TEST_F(SkurlVehicleTest, ADeadVehicleOrOnePastThePoolIsRefused)
{
    vehicle->MarkDying();
    EXPECT_FALSE(s->EnterVehicle(true, 3));
    EXPECT_FALSE(s->EnterVehicle(true, 36));
    EXPECT_FALSE(s->EnterVehicle(true, 4)) << "no vehicle in that slot";
    EXPECT_EQ(s->GetVehicleIndex(), -1);
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
}

TEST_F(SkurlVehicleTest, DriveableTypesAreRiddenOthersMannedAsGuns)
{
    struct Row
    {
        uint32_t type;
        int32_t state;
    } rows[] = {{1, kSkurlState_InVehicle}, {2, kSkurlState_InVehicle}, {3, kSkurlState_InVehicle},
                {8, kSkurlState_InVehicle}, {4, kSkurlState_UsingStaticGun}, {7, kSkurlState_UsingStaticGun}};
    for (const Row& row : rows)
    {
        vehicle->SetVehicleType(row.type);
        ASSERT_TRUE(s->EnterVehicle(true, 3)) << row.type;
        EXPECT_EQ(s->GetState(), row.state) << row.type;
        EXPECT_EQ(s->GetVehicleIndex(), 3);
        EXPECT_EQ(vehicle->GetOccupantIndex(), s->GetSkurlIndex()) << "told its occupant";
        EXPECT_EQ(s->GetVehicle(), vehicle.Get());
        s->LeaveVehicle(kSkurlState_Standing);
        EXPECT_EQ(s->GetVehicleIndex(), -1) << row.type;
        EXPECT_FALSE(vehicle->HasOccupant()) << row.type;
    }
}

TEST_F(SkurlVehicleTest, TheRiderSitsOnTheSeatFacingTheVehiclesWay)
{
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(2);
    EXPECT_EQ(Bits(s->GetWorldPosition().x), Bits(-790.0f));
    EXPECT_EQ(Bits(s->GetWorldPosition().y), Bits(-68.0f));
    EXPECT_FALSE(s->IsFacingRight());
}

TEST_F(SkurlVehicleTest, ABusyVehicleIsLeftOnlyWhenBlastedOut)
{
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    vehicle->busy = true;
    s->LeaveVehicle(kSkurlState_Standing);
    EXPECT_EQ(s->GetVehicleIndex(), 3);
    EXPECT_EQ(s->GetState(), kSkurlState_InVehicle);
    s->SetState(kSkurlState_Standing);
    EXPECT_EQ(s->GetState(), kSkurlState_InVehicle) << "a state change leaves through the vehicle";
    s->LeaveVehicle(kSkurlState_Blasted);
    EXPECT_EQ(s->GetVehicleIndex(), -1);
    EXPECT_EQ(s->GetState(), kSkurlState_Blasted);
    EXPECT_FALSE(vehicle->HasOccupant()) << "let out";
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    vehicle->MarkDying();
    s->LeaveVehicle(kSkurlState_Standing);
    EXPECT_EQ(s->GetVehicleIndex(), -1) << "a dying vehicle lets its rider go";
}

TEST_F(SkurlVehicleTest, TheOneWhoLeavesTakesTheVehiclesVelocity)
{
    // The vehicle keeps its last move (world pixels, up positive) times the frame time; the
    // creature takes that move back as its landscape velocity (pixels a frame, down positive).
    constexpr float kFrame = 1.0f / 60.0f;
    vehicle->SetVelocity({3.0f * kFrame, 6.0f * kFrame});
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    s->LeaveVehicle(kSkurlState_Falling);
    EXPECT_EQ(Bits(s->GetVelocity().x), Bits(3.0f * kFrame / kFrame));
    EXPECT_EQ(Bits(s->GetVelocity().y), Bits(-(6.0f * kFrame) / kFrame));
    vehicle->SetStateBit(BaseVehicle::kBit_OnGround, true);
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    s->LeaveVehicle(kSkurlState_Falling);
    EXPECT_EQ(Bits(s->GetVelocity().y), Bits(0.0f)) << "a grounded vehicle gives no vertical part";
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    s->LeaveVehicle(kSkurlState_Blasted);
    EXPECT_EQ(Bits(s->GetVelocity().x), Bits(0.0f)) << "blasted out: the blast's velocity, not the vehicle's";
}

TEST_F(SkurlVehicleTest, AnOccupantLeavesFirst)
{
    HuxPtr<Skurl> other = w.Creature(1, {FixtureLand::kFloorX + 40.0f, 100.0f});
    // The vehicle finds its occupant through the creature manager.
    w.world.round.harness.skurls->bodies = {HuxPtr<BaseEntity>(s.Get()), HuxPtr<BaseEntity>(other.Get())};
    w.Frame();
    ASSERT_TRUE(other->EnterVehicle(true, 3));
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    EXPECT_EQ(other->GetVehicleIndex(), -1);
    EXPECT_EQ(other->GetState(), kSkurlState_Standing);
    EXPECT_EQ(vehicle->GetOccupantIndex(), s->GetSkurlIndex());
    EXPECT_EQ(s->GetSkurlBlock().vehicleHadOccupant, 1);
}

TEST_F(SkurlVehicleTest, TheSimulationPlacementsAreRefusedForARealCreature)
{
    EXPECT_FALSE(s->PlaceInSimulation({0.0f, 0.0f}, {0.0f, 0.0f}, 1, -1, 0));
    EXPECT_FALSE(s->PlaceInSimulationVehicle(VehiclePlacement{}, 3));
    EXPECT_EQ(s->GetVehicleIndex(), -1);
}

// The match statistics time the current creature in its vehicle (and in the helicopter); the
// turn's end stops them for a creature that got out in the last frame, before any update ran.
TEST_F(SkurlVehicleTest, TheStatisticsTimeTheRideAndTheTurnsEndStopsThemOnceTheRiderIsOut)
{
    HuxPtr<StatsMan> stats = w.world.round.harness.Attach<StatsMan>(CLSID_StatsMan);
    ASSERT_TRUE(stats);
    const StatsMan::Block& block = stats->GetBlock();
    constexpr uint32_t kAir = 1, kVehicle = 3;
    vehicle->SetVehicleType(2);
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(150);
    EXPECT_EQ(block.stopwatches[kVehicle].running, 1u);
    EXPECT_EQ(block.stopwatches[kAir].running, 1u);
    s->LeaveVehicle(kSkurlState_Falling);
    s->OnTurnEnd();
    EXPECT_EQ(block.stopwatches[kVehicle].running, 0u);
    EXPECT_EQ(block.stopwatches[kAir].running, 0u);
    EXPECT_GE(block.turn[8], 2u) << "seconds in vehicles";
    EXPECT_GE(block.turn[14], 2u) << "seconds in helicopters";
}

// Out of the helicopter and into a vehicle of another type between two frames: the helicopter's
// stopwatch stops there, so the ride that follows is counted as vehicle time only; and a creature
// that is not the current one times nothing, in a vehicle or out of it.
TEST_F(SkurlVehicleTest, TheHelicoptersStopwatchStopsWhenTheRiderChangesToAnotherVehicle)
{
    HuxPtr<StatsMan> stats = w.world.round.harness.Attach<StatsMan>(CLSID_StatsMan);
    ASSERT_TRUE(stats);
    const StatsMan::Block& block = stats->GetBlock();
    constexpr uint32_t kAir = 1, kVehicle = 3;
    vehicle->SetVehicleType(2);
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(10);
    ASSERT_EQ(block.stopwatches[kAir].running, 1u);
    s->LeaveVehicle(kSkurlState_Falling);
    vehicle->SetVehicleType(1);
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(150);
    EXPECT_EQ(block.stopwatches[kVehicle].running, 1u);
    EXPECT_EQ(block.stopwatches[kAir].running, 0u) << "no helicopter under the rider";
    EXPECT_EQ(block.turn[14], 0u) << "seconds in helicopters";

    s->LeaveVehicle(kSkurlState_Falling);
    w.Frame();
    s->SetIsCurrent(false);
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(10);
    s->OnTurnEnd();
    EXPECT_EQ(block.stopwatches[kVehicle].running, 0u) << "only the current creature is timed";
}
