// A rider that gets out of the tank on the fixture floor: it drops out of the seat, comes to rest
// on its feet on the floor and walks on the next input; the tank lets it go and stays.
#include <gtest/gtest.h>

#include <cmath>

#include "Skurls/Creature/Skurl.h"
#include "TankWorld.h"

namespace
{
// The tank on the floor with the round's creature in it, its drive taken.
struct Ride
{
    Ride()
    {
        tank = r.Tank(TankWorld::OnFloor());
        if (!tank)
            return;
        MatchHarness::Harness::SetGameVars(TankWorld::RiderVars().c_str());
        XVector2f start{FixtureLand::kFloorX + 200.0f, FixtureLand::kFloorTop - 20.0f};
        rider = r.world.round.harness.Attach<Skurl>(CLSID_Skurl);
        if (!rider)
            return;
        rider->SetUp(0, 0, 0, &start);
        r.world.round.harness.skurls->bodies = {HuxPtr<BaseEntity>(rider.Get())};
        r.Frames(30);
        rider->SetActive(true);
        seated = rider->EnterVehicle(true, 0);
        TankWorld::Round::Activate(*tank);
        r.Frames(5);
    }
    bool Ready() const { return tank && rider && seated && rider->GetState() == kSkurlState_InVehicle; }
    // Frames until the rider stands still on something, at most limit; the frames taken.
    int UntilStanding(int limit)
    {
        int frames = 0;
        for (; frames < limit; ++frames)
        {
            if (rider->GetState() == kSkurlState_Standing && !rider->IsMoving(0.01f) && Supported())
                break;
            r.Frames(1);
        }
        return frames;
    }
    bool Supported()
    {
        const XVector2f at = rider->GetPosition();
        return rider->FindCollisionAt({at.x, at.y + 1.0f}) != nullptr;
    }

    TankWorld::Round r;
    HuxPtr<TankVehicle> tank;
    HuxPtr<Skurl> rider;
    bool seated = false;
};

// The way out lands it on its feet whatever state it leaves into: a fall out of the seat first.
TEST(TankRiderLeave, TheRiderDropsOutOfTheSeatAndStandsOnTheFloor)
{
    for (int32_t state : {kSkurlState_Standing, kSkurlState_Falling})
    {
        SCOPED_TRACE(Skurl::GetStateName(state));
        Ride ride;
        ASSERT_TRUE(ride.Ready());
        const XVector2f tankAt = ride.tank->GetWorldPosition();
        const XVector2f seat = ride.rider->GetPosition();
        ride.rider->LeaveVehicle(state);
        EXPECT_EQ(ride.rider->GetVehicleIndex(), -1);
        EXPECT_EQ(ride.tank->GetOccupantIndex(), -1) << "the tank lets it go";
        EXPECT_FALSE(ride.rider->IsPinned());
        ride.r.Frames(3);
        EXPECT_GT(ride.rider->GetPosition().y, seat.y) << "it drops: the seat holds it no more";
        const int frames = ride.UntilStanding(300);
        EXPECT_LT(frames, 300) << "at rest on its feet, not curled up in the air";
        EXPECT_EQ(ride.rider->GetState(), kSkurlState_Standing);
        EXPECT_TRUE(ride.Supported());
        EXPECT_LT(std::fabs(ride.rider->GetPosition().x - seat.x), 20.0f) << "where it got out";
        EXPECT_LT(std::fabs(ride.rider->GetWorldPosition().y - tankAt.y), 20.0f) << "down on the floor";
        EXPECT_FLOAT_EQ(ride.tank->GetWorldPosition().x, tankAt.x) << "the tank stays";
    }
}

// Out of the tank and at rest, the rider walks on the next input, either way.
TEST(TankRiderLeave, TheRiderWalksOnTheNextInput)
{
    for (int32_t direction : {1, -1})
    {
        SCOPED_TRACE(direction);
        Ride ride;
        ASSERT_TRUE(ride.Ready());
        ride.rider->LeaveVehicle(kSkurlState_Standing);
        ASSERT_LT(ride.UntilStanding(300), 300);
        const float before = ride.rider->GetPosition().x;
        for (int frame = 0; frame < 40; ++frame)
        {
            ride.rider->SetHeld(direction > 0 ? Skurl::kRight : Skurl::kLeft, true);
            ride.rider->SetWalkScale(1.0f);
            ride.r.Frames(1);
        }
        EXPECT_GT((ride.rider->GetPosition().x - before) * float(direction), 4.0f) << "it walked";
        EXPECT_EQ(ride.rider->GetVehicleIndex(), -1) << "and did not get back in";
    }
}
} // namespace
