// The creature and vehicles: a dead vehicle or an index past the pool is refused, a driveable
// type is ridden and any other manned as a static gun, the rider follows the seat, a busy
// vehicle keeps its rider unless blasted out, and the one who leaves takes its velocity.
#include <gtest/gtest.h>

#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
// A vehicle as the creature sees one: what it answers is set by the test, what it is told is
// kept.
class TestVehicle : public BaseVehicle
{
public:
    uint32_t GetStateBits() const override { return alive ? 1u : 2u; }
    uint32_t GetPartCount() const override { return 0; }
    PhysicsEntity* GetPart(uint32_t) const override { return nullptr; }
    uint32_t GetVehicleType() const override { return type; }
    int32_t GetOccupantIndex() override { return occupant != nullptr ? occupant->GetSkurlIndex() : -1; }
    Skurl* GetOccupant() override { return occupant; }
    void SetOccupant(Skurl* skurl) override { occupant = skurl; }
    void ReleaseOccupant() override
    {
        occupant = nullptr;
        ++released;
    }
    bool IsBusy() override { return busy; }
    bool IsDying() override { return dying; }
    bool IsOnGround() override { return onGround; }
    XVector2f GetWorldVelocity() override { return velocity; }
    XVector2f GetWorldPosition() override { return position; }
    XVector2f GetSeatOffset() override { return {0.0f, 12.0f}; }
    bool IsFacingRight() override { return false; }

    bool alive = true;
    bool busy = false;
    bool dying = false;
    bool onGround = false;
    uint32_t type = 1;
    Skurl* occupant = nullptr;
    int released = 0;
    XVector2f velocity{0.0f, 0.0f};
    XVector2f position{-790.0f, -80.0f};
};

struct SkurlVehicleTest : public ::testing::Test
{
    CreatureWorld w;
    HuxPtr<VehicleMan> vehicles = w.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    TestVehicle vehicle;
    SkurlVehicleTest()
    {
        vehicles->SetVehicle(3, &vehicle);
        s->SetIsCurrent(true);
        w.Frame();
    }
    ~SkurlVehicleTest() override { vehicles->SetVehicle(3, nullptr); }
};
} // namespace

TEST_F(SkurlVehicleTest, ADeadVehicleOrOnePastThePoolIsRefused)
{
    vehicle.alive = false;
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
        vehicle.type = row.type;
        ASSERT_TRUE(s->EnterVehicle(true, 3)) << row.type;
        EXPECT_EQ(s->GetState(), row.state) << row.type;
        EXPECT_EQ(s->GetVehicleIndex(), 3);
        EXPECT_EQ(vehicle.occupant, s.Get()) << "told its occupant";
        EXPECT_EQ(s->GetVehicle(), &vehicle);
        s->LeaveVehicle(kSkurlState_Standing);
        EXPECT_EQ(s->GetVehicleIndex(), -1) << row.type;
        EXPECT_EQ(vehicle.occupant, nullptr) << row.type;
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
    vehicle.busy = true;
    s->LeaveVehicle(kSkurlState_Standing);
    EXPECT_EQ(s->GetVehicleIndex(), 3);
    EXPECT_EQ(s->GetState(), kSkurlState_InVehicle);
    s->SetState(kSkurlState_Standing);
    EXPECT_EQ(s->GetState(), kSkurlState_InVehicle) << "a state change leaves through the vehicle";
    s->LeaveVehicle(kSkurlState_Blasted);
    EXPECT_EQ(s->GetVehicleIndex(), -1);
    EXPECT_EQ(s->GetState(), kSkurlState_Blasted);
    EXPECT_EQ(vehicle.released, 1);
    vehicle.dying = true;
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    s->LeaveVehicle(kSkurlState_Standing);
    EXPECT_EQ(s->GetVehicleIndex(), -1) << "a dying vehicle lets its rider go";
}

TEST_F(SkurlVehicleTest, TheOneWhoLeavesTakesTheVehiclesVelocity)
{
    // World pixels a second, up positive; the creature's landscape pixels a frame, down positive.
    vehicle.velocity = {60.0f, 120.0f};
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    s->LeaveVehicle(kSkurlState_Falling);
    EXPECT_EQ(Bits(s->GetVelocity().x), Bits(60.0f / 60.0f));
    EXPECT_EQ(Bits(s->GetVelocity().y), Bits(-120.0f / 60.0f));
    vehicle.onGround = true;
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
    w.Frame();
    ASSERT_TRUE(other->EnterVehicle(true, 3));
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    EXPECT_EQ(other->GetVehicleIndex(), -1);
    EXPECT_EQ(other->GetState(), kSkurlState_Standing);
    EXPECT_EQ(vehicle.occupant, s.Get());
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
    vehicle.type = 2;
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
    vehicle.type = 2;
    ASSERT_TRUE(s->EnterVehicle(true, 3));
    w.Frames(10);
    ASSERT_EQ(block.stopwatches[kAir].running, 1u);
    s->LeaveVehicle(kSkurlState_Falling);
    vehicle.type = 1;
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
