// The vehicle's frame over the fixture land, on a test vehicle made by class id with a rigid
// part and simulated parts: the rest test, the wake-up every sixteenth settled frame, the second
// pass's order by facing, the collision-ignore timer's edges, how busy a vehicle keeps the turn
// and how fast its meshes turn.
#include <gtest/gtest.h>

#include <bit>

#include "HuxScript/Datum.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseMesh.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Above the fixture floor (landscape top 100, world y -100), 40 pixels up.
constexpr XVector2f kAbove{FixtureLand::kFloorX, -60.0f};

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// One rigid and one simulated part, both at the middle of a vehicle standing high over the floor.
HuxPtr<TestVehicle> TwoPartVehicle(World& w)
{
    PartLayout layout;
    layout.rigid = {{0.0f, 0.0f}};
    layout.simulated = {{0.0f, 0.0f}};
    return w.Vehicle(1, 0, {FixtureLand::kFloorX, 300.0f}, 1, layout);
}
} // namespace

TEST(BaseVehicleStepTest, AVehicleDropsOntoTheFloorAndComesToRest)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kAbove);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->GetPartCount(), 2u);
    EXPECT_FALSE(v->GetPart(0)->IsRigid() == false) << "the rigid part first";
    bool fell = false;
    for (int frame = 0; frame < 240 && !(fell && v->IsAtRest()); ++frame)
    {
        w.Frame();
        fell = fell || v->GetWorldPosition().y < kAbove.y - 5.0f;
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(v->IsAtRest());
    EXPECT_TRUE(v->IsOnGround());
    SimulatedPart* wheel = v->Simulated(0);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->IsPartPinned()) << "pinned once at rest";
    const XVector2f rested = wheel->GetPosition();
    w.round.harness.Frames(20);
    EXPECT_EQ(Bits(wheel->GetPosition().y), Bits(rested.y)) << "the pinned part stays";
    EXPECT_TRUE(v->IsAtRest());
}

TEST(BaseVehicleStepTest, AVehicleOfRigidPartsIsAtRestAndOnTheGroundEvenInTheAir)
{
    World w;
    PartLayout rigidOnly;
    rigidOnly.rigid = {{0.0f, 0.0f}, {12.0f, 0.0f}};
    rigidOnly.simulated = {};
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, {FixtureLand::kFloorX, 300.0f}, 1, rigidOnly);
    ASSERT_TRUE(v);
    v->StepParts(0.0f);
    EXPECT_TRUE(v->IsAtRest());
    EXPECT_TRUE(v->IsOnGround());
    EXPECT_FALSE(v->IsFalling());
}

TEST(BaseVehicleStepTest, ASettledVehicleWakesItsPartsOnTheSixteenthSettledFrameAndEverySixteenthAfter)
{
    World w;
    HuxPtr<TestVehicle> v = TwoPartVehicle(w);
    ASSERT_TRUE(v);
    SimulatedPart* part = v->Simulated(0);
    // A part hanging still where its target is, pinned without gravity.
    part->Pin(part->GetWorldPosition());
    std::vector<int> wakes;
    bool releasedBeforeFirstWake = false;
    for (int frame = 1; frame <= 40; ++frame)
    {
        const bool due = v->IsSettled() && v->GetRestCheckCounter() == 0;
        v->StepParts(0.0f);
        if (due)
            wakes.push_back(frame);
        if (wakes.empty() && !part->IsPartPinned())
            releasedBeforeFirstWake = true;
        if (wakes.size() == 1 && wakes[0] == frame)
        {
            EXPECT_FALSE(part->IsPartPinned()) << "released on the wake-up";
            EXPECT_EQ(part->GetGravityScale(), 1.0f) << "its gravity given back";
        }
    }
    EXPECT_FALSE(releasedBeforeFirstWake);
    // Frame 1 finds it at rest; frames 2 to 17 are its first sixteen settled frames.
    EXPECT_EQ(wakes, (std::vector<int>{17, 33}));
}

TEST(BaseVehicleStepTest, APartFortyOneAwayFromItsTargetKeepsTheVehicleFromRest)
{
    for (const float away : {39.0f, 40.0f, 41.0f})
    {
        World w;
        HuxPtr<TestVehicle> v = TwoPartVehicle(w);
        ASSERT_TRUE(v);
        // The target is the mean of both parts: the simulated part lies half their gap from it.
        VehiclePart* rigid = v->GetPart(0);
        SimulatedPart* part = v->Simulated(0);
        rigid->SetPosition({FixtureLand::kFloorX, -300.0f});
        part->SetPosition({FixtureLand::kFloorX + 2.0f * away, -300.0f});
        rigid->StorePreviousState();
        part->StorePreviousState();
        v->StepParts(0.0f);
        EXPECT_EQ(v->IsAtRest(), away <= 40.0f) << away;
    }
}

TEST(BaseVehicleStepTest, TheSecondPassRunsLastPartFirstWhenFacingRight)
{
    for (const int32_t facing : {0, 1})
    {
        World w;
        PartLayout layout;
        layout.rigid = {};
        layout.simulated = {{-10.0f, 0.0f}, {10.0f, 0.0f}};
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, {FixtureLand::kFloorX, 300.0f}, facing, layout);
        ASSERT_TRUE(v);
        std::string steps;
        v->Simulated(0)->tag = 'a';
        v->Simulated(1)->tag = 'b';
        v->Simulated(0)->steps = v->Simulated(1)->steps = &steps;
        v->StepParts(0.0f);
        EXPECT_EQ(steps, facing == 1 ? "ba" : "ab") << "facing " << facing;
    }
}

TEST(BaseVehicleStepTest, TheCollisionIgnoreTimerStartsOnAnEdgeAndOnMovingOnlyUnderAnotherVehicle)
{
    struct Case
    {
        const char* what;
        bool jump;
        bool otherOnTop;
        bool starts;
    } cases[] = {
        {"moving off with nobody on top", false, false, false},
        {"moving off under another vehicle", false, true, true},
        {"jumping", true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World w;
        PartLayout layout;
        layout.rigid = {};
        const XVector2f at{FixtureLand::kFloorX, 300.0f};
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, at, 1, layout);
        ASSERT_TRUE(v);
        HuxPtr<TestVehicle> top;
        if (c.otherOnTop)
            top = w.Vehicle(3, 1, {at.x, at.y + 10.0f}, 1, layout);
        // Driven this turn.
        w.round.turn->SetCurrentSkurl(5);
        v->SetOccupantIndex(5);
        v->Update(0.0f);
        ASSERT_FALSE(v->IsCollisionIgnoreActive());
        if (c.jump)
            v->Simulated(0)->jumping = true;
        else
            v->Simulated(0)->moving = true;
        v->Update(1.0f / 60.0f);
        EXPECT_EQ(v->IsCollisionIgnoreActive(), c.starts);
        EXPECT_EQ(Bits(v->GetCollisionIgnoreTimer()), Bits(c.starts ? 0.5f - 1.0f / 60.0f : 0.0f));
    }
}

TEST(BaseVehicleStepTest, AnOccupiedVehicleKeepsTheTurnBusyUntilItRestsAndAnEmptyOneNever)
{
    // The levels the game options name; without them every level is None, which holds nothing.
    constexpr const char* kVars = "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; "
                                  "Interest = { VehicleCurrentMoving = \"SkurlMoving\"; "
                                  "VehicleNotCurrentMoving = \"Medium\"; } }";
    for (const bool occupied : {false, true})
    {
        World w({}, false, kVars);
        HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kAbove);
        EXPECT_EQ(v->GetActivityInterestLevel(1), 6) << "Medium";
        ASSERT_TRUE(v);
        if (occupied)
            v->SetOccupantIndex(2);
        bool busyWhileFalling = false;
        int frame = 0;
        for (; frame < 240 && !(v->IsAtRest() && frame > 5); ++frame)
        {
            w.Frame();
            busyWhileFalling = busyWhileFalling || v->IsActivityBusy();
        }
        ASSERT_TRUE(v->IsAtRest()) << "occupied " << occupied;
        EXPECT_EQ(busyWhileFalling, occupied);
        w.Frame();
        EXPECT_FALSE(v->IsActivityBusy()) << "at rest, occupied " << occupied;
    }
}

TEST(BaseVehicleStepTest, AMeshRotateTimeOfOneSecondTurnsTheMeshAtMostPiOver120AFrame)
{
    World w;
    HuxPtr<TestVehicle> v = w.Vehicle(2, 0, {FixtureLand::kFloorX, 300.0f});
    ASSERT_TRUE(v);
    HuxPtr<BaseMesh> mesh = MatchHarness::Harness::Make<BaseMesh>(CLSID_BaseMesh);
    ASSERT_TRUE(mesh);
    const float step = (1.0f / 60.0f) * (3.14159265358979f / 2.0f) / 1.0f;
    v->SetBodyAngle(1.0f);
    v->UpdateMeshRotation(mesh.Get());
    EXPECT_EQ(Bits(v->GetMeshAngle()), Bits(step));
    EXPECT_EQ(Bits(mesh->GetRotation()[2]), Bits(step)) << "the mesh shows the block's angle";
    v->UpdateMeshRotation(mesh.Get());
    EXPECT_EQ(Bits(v->GetMeshAngle()), Bits(step + step));
    // Within one step of the body angle it arrives.
    v->SetBodyAngle(v->GetMeshAngle() + step * 0.5f);
    v->UpdateMeshRotation(mesh.Get());
    EXPECT_EQ(Bits(v->GetMeshAngle()), Bits(v->GetBodyAngle()));
}
