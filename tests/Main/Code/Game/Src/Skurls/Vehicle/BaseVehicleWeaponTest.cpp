// The vehicle weapon's side of the control state: what the vehicle reports to the weapon's
// gadget, and the moves of its simulated parts the gadget asks for, served before the record
// is written back; activation drawing the active vehicle in front of the others.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Skurls/Gadgets/GadgetMan.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
// Most tests here build a WeaponWorld, set state bits on a vehicle and call StepWeapon, which
// passes a control record to the scripted gadget manager. The manager keeps a copy of what arrived
// and then lets the test's script write requests into the live record. After the step the test
// reads the copy for the report, and the vehicle's own control state and parts for the result. The
// ready bit has to be set first, since without it no exchange takes place here. The activation
// test needs no gadget, so it uses a bare World.
constexpr XVector2f kHigh{FixtureLand::kFloorX, 300.0f};

// The game's gadget manager with a scripted current gadget: each control step records what the
// vehicle reported and writes the requests the test gives.
class ScriptedGadgetMan : public GadgetMan
{
public:
    // The copy is taken before the script runs, so reported holds only what the vehicle wrote and
    // never the test's own requests.
    void UpdateControl(ControlState& control) override
    {
        reported = control;
        ++steps;
        if (script)
            script(control);
    }
    std::function<void(ControlState&)> script;
    ControlState reported;
    int steps = 0;
};

struct WeaponWorld
{
    // Members are built in declaration order, so the World stands before the gadget manager is
    // made, and the manager's pointer goes first at the end.
    explicit WeaponWorld(Files files = {}) : w(std::move(files)), gadgets(new ScriptedGadgetMan) {}
    World w;
    HuxPtr<ScriptedGadgetMan> gadgets;
};

// Returns the position by value, so one taken before a step still holds the old place after the
// part has moved.
XVector2f PositionOf(VehiclePart* part)
{
    return part->GetPosition();
}
} // namespace

TEST(BaseVehicleWeaponTest, ActivationDrawsTheActiveVehicleInFrontAndPutsEveryOtherBack)
{
    World w;
    HuxPtr<TestVehicle> a = w.Vehicle(1, 0, kHigh);
    HuxPtr<TestVehicle> b = w.Vehicle(1, 1, {kHigh.x + 200.0f, kHigh.y});
    ASSERT_TRUE(a && b);
    const float depth = a->GetMeshDepth();
    // Raised by hand first, so the later check that b is at depth again proves a reset and not
    // merely that nobody touched it.
    b->SetMeshDepth(depth + 35.0f);
    a->SetWeaponActive(true);
    EXPECT_EQ(a->GetMeshDepth(), depth + 35.0f);
    EXPECT_EQ(b->GetMeshDepth(), depth) << "the other vehicle is put back to its default";
    EXPECT_TRUE(a->IsActive());
    // Set by hand because no gadget runs here; the check after deactivation then has a set bit to
    // see cleared.
    a->GetControlState().SetGadgetFlag(6, true);
    a->SetWeaponActive(false);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->GetControlState().TestGadgetFlag(6)) << "the firing bit goes with the weapon";
}

TEST(BaseVehicleWeaponTest, TheReportTellsTheGadgetTheVehiclesStateBitByBit)
{
    struct Case
    {
        const char* name;
        std::function<void(TestVehicle&)> set;
        // The bit's number as TestStatus takes it, not a mask.
        uint32_t bit;
        bool want;
    } cases[] = {
        {"always from a vehicle", [](TestVehicle&) {}, 15, true},
        {"the stepped bit cleared", [](TestVehicle& v) { v.GetControlState().SetStatus(6, true); }, 6, false},
        {"jumping", [](TestVehicle& v) { v.SetStateBit(BaseVehicle::kBit_Jumping, true); }, 3, true},
        {"falling", [](TestVehicle& v) { v.SetStateBit(BaseVehicle::kBit_Falling, true); }, 4, true},
        {"on the ground", [](TestVehicle& v) { v.SetStateBit(BaseVehicle::kBit_OnGround, true); }, 0, true},
        {"not on the ground", [](TestVehicle& v) { v.SetStateBit(BaseVehicle::kBit_OnGround, false); }, 0, false},
        {"sinking", [](TestVehicle& v) { v.SetStateBit(BaseVehicle::kBit_Sinking, true); }, 9, true},
        {"damage pending", [](TestVehicle& v) { v.DestructibleEntity::AddPendingDamage(5, 0); }, 16, true},
        {"no damage pending", [](TestVehicle&) {}, 16, false},
        {"may act without an enter animation", [](TestVehicle&) {}, 8, true},
    };
    for (const Case& c : cases)
    {
        WeaponWorld ww;
        // The two numbers differ on purpose of the check below: the reported index must be 3, the
        // second one, and 4 would fail.
        HuxPtr<TestVehicle> v = ww.w.Vehicle(4, 3, kHigh);
        ASSERT_TRUE(v);
        v->SetStateBit(BaseVehicle::kBit_WeaponReady, true);
        // Cleared for every case before its own change is applied, so a set ground bit in the
        // report can only come from the case that sets it.
        v->SetStateBit(BaseVehicle::kBit_OnGround, false);
        c.set(*v);
        v->StepWeapon(2.5f);
        // Stops the test here if no exchange took place, since reported would then hold only its
        // initial values.
        ASSERT_EQ(ww.gadgets->steps, 1) << c.name;
        EXPECT_EQ(ww.gadgets->reported.TestStatus(c.bit), c.want) << c.name;
        EXPECT_EQ(ww.gadgets->reported.time, 2.5f) << c.name;
        EXPECT_EQ(ww.gadgets->reported.vehicleIndex, 3) << c.name;
    }
}

TEST(BaseVehicleWeaponTest, TheLaunchPointIsTheVehicleMovedByTheMirroredMeshOffset)
{
    // Only the x offset is mirrored: from x = 100 the launch point is 112 when facing is 1 and 88
    // when it is 0, while y is 3 less both ways.
    for (const int32_t facing : {0, 1})
    {
        WeaponWorld ww(Files{{"Tank", "Tank = { VehicleMeshOffsetX = 12.0; VehicleMeshOffsetY = -3.0; }"}});
        HuxPtr<TestVehicle> v = ww.w.Vehicle(1, 0, kHigh, facing);
        ASSERT_TRUE(v);
        v->SetStateBit(BaseVehicle::kBit_WeaponReady, true);
        v->StepWeapon(0.0f);
        const XVector2f at = v->GetLandscapePosition();
        EXPECT_EQ(ww.gadgets->reported.position[0], at.x + (facing == 1 ? 12.0f : -12.0f)) << facing;
        EXPECT_EQ(ww.gadgets->reported.position[1], at.y - 3.0f) << facing;
        EXPECT_EQ(ww.gadgets->reported.facingRight, facing);
    }
}

TEST(BaseVehicleWeaponTest, WithoutTheReadyBitTheStepStopsUnlessTheOccupantRetreats)
{
    WeaponWorld ww;
    HuxPtr<TestVehicle> v = ww.w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    v->SetStateBit(BaseVehicle::kBit_WeaponReady, false);
    // This would leave a visible mark if it ran, so the clear status bit after the step confirms
    // that the record was not exchanged.
    ww.gadgets->script = [](ControlState& c) { c.SetStatus(20, true); };
    v->StepWeapon(0.0f);
    EXPECT_EQ(ww.gadgets->steps, 0) << "no occupant retreating: no exchange";
    EXPECT_FALSE(v->GetControlState().TestStatus(20)) << "nothing written back";
}

// Request 9 looks 100 below the landing place: nothing there cancels the move and says so.
TEST(BaseVehicleWeaponTest, AMoveWithALandingCheckOverEmptyAirMovesNobodyAndSetsStatusBit5)
{
    struct Case
    {
        const char* name;
        XVector2f target; // landscape
        bool place;       // request 10
        bool moves;
    } cases[] = {
        {"nothing within 100 below", {FixtureLand::kFloorX + 40.0f, -250.0f}, true, false},
        {"the floor 100 below, placed", {FixtureLand::kFloorX + 40.0f, 10.0f}, true, true},
        {"the floor 100 below, tried", {FixtureLand::kFloorX + 40.0f, 10.0f}, false, true},
    };
    // Each case gets a fresh world, so a move or a cancelled request cannot carry over into the
    // next.
    for (const Case& c : cases)
    {
        WeaponWorld ww;
        HuxPtr<TestVehicle> v = ww.w.Vehicle(1, 0, kHigh);
        ASSERT_TRUE(v);
        v->SetStateBit(BaseVehicle::kBit_WeaponReady, true);
        VehiclePart* part = v->Simulated(0);
        ASSERT_NE(part, nullptr);
        const XVector2f before = PositionOf(part);
        const float* rigidPrev = v->GetPart(0)->GetPreviousPositionRef();
        const float* partPrev = part->GetPreviousPositionRef();
        // Midpoint of the previous positions of rigid part 0 and the simulated part. It is worked
        // out before the step, so the expected place does not depend on what the step does to
        // those positions.
        const XVector2f mean{(rigidPrev[0] + partPrev[0]) / 2.0f, (rigidPrev[1] + partPrev[1]) / 2.0f};
        ww.gadgets->script = [&](ControlState& s)
        {
            s.SetRequest(8, true);
            s.SetRequest(9, true);
            // The last two cases differ only in this request, and both must end at the same place.
            s.SetRequest(10, c.place);
            s.targetPosition[0] = c.target.x;
            s.targetPosition[1] = c.target.y;
        };
        v->StepWeapon(0.0f);
        const ControlState& after = v->GetControlState();
        EXPECT_EQ(after.TestStatus(5), !c.moves) << c.name;
        EXPECT_FALSE(after.TestRequest(8)) << c.name << ": served or cancelled, never left";
        EXPECT_FALSE(after.TestRequest(9)) << c.name;
        const XVector2f now = PositionOf(part);
        if (!c.moves)
        {
            EXPECT_EQ(now.x, before.x) << c.name;
            EXPECT_EQ(now.y, before.y) << c.name;
            continue;
        }
        // The part ends at the target less its old offset from the midpoint. With before 110, mean
        // 100 and target 540 the offset is 10 and the part must be at 530.
        EXPECT_EQ(now.x, c.target.x - (before.x - mean.x)) << c.name;
        EXPECT_EQ(now.y, c.target.y - (before.y - mean.y)) << c.name;
        EXPECT_EQ(v->GetWorldPosition().x, c.target.x) << c.name << ": the vehicle follows the request";
        // Requests are in landscape coordinates, whose y runs opposite to the world's: a target y
        // of 10 puts the vehicle at world y -10.
        EXPECT_EQ(v->GetWorldPosition().y, -c.target.y) << c.name;
    }
}

TEST(BaseVehicleWeaponTest, TheGadgetsValueWordsSwitchTheSimulatedPartsGravityAndVelocity)
{
    WeaponWorld ww;
    HuxPtr<TestVehicle> v = ww.w.Vehicle(1, 0, kHigh);
    ASSERT_TRUE(v);
    v->SetStateBit(BaseVehicle::kBit_WeaponReady, true);
    SimulatedPart* part = v->Simulated(0);
    ASSERT_NE(part, nullptr);
    ww.gadgets->script = [](ControlState& s)
    {
        // Flag 7 and request 7 are separate bits in separate words: the cleared flag takes gravity
        // off the simulated part, and the request hands it newVelocity.
        s.SetGadgetFlag(7, false);
        s.SetRequest(7, true);
        s.newVelocity[0] = 3.0f;
        s.newVelocity[1] = -2.0f;
    };
    v->StepWeapon(0.0f);
    EXPECT_FALSE(part->HasGravity());
    EXPECT_TRUE(v->GetPart(0)->HasGravity()) << "a rigid part is left alone";
    EXPECT_EQ(part->GetVelocity().x, 3.0f);
    EXPECT_EQ(part->GetVelocity().y, -2.0f);
    EXPECT_FALSE(v->GetControlState().TestRequest(7)) << "served once";
}
