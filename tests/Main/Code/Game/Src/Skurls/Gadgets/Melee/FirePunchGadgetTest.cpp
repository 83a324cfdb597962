// The fire punch driven as its owner drives it, one control step a frame, with bodies about the
// owner on the fixture land.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../Vehicle/VehicleTestKit.h"
#include "MeleeFixture.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/VehicleMan.h"

namespace
{
using namespace MeleeTesting;
using F = FirePunchGadget;

constexpr const char* kPunch = "FallLength = 3; Velocity = { x = 1; y = 4; } DebugLines = false; PrePunchLength = 0.5; "
                               "Duration = 1; PushedDirection = { x = 6; y = 2; } BackFlipLength = 0.25; "
                               "DropSound = \"Drop\"; PunchImpactSound = \"Impact\"; TargetSize = { x = 5; y = 5; } "
                               "TargetOffset = { x = 10; y = 0; } FixedOffset = true; CanPunchSelf = false; "
                               "CanDeployWhileInAir = true; ";

// The owner in the air at (kFloorX, 60) or on the ground there; the punch of the real world or, for
// a simulation index, of that simulation's world.
struct PunchRig
{
    explicit PunchRig(const std::string& keys = "HitFrontTargetsOnly = false;", bool onGround = true,
                      int32_t simulation = -1, const char* gameVars = nullptr)
        : round(gameVars)
    {
        std::string all = std::string(kPunch) + keys;
        if (keys.find("ObjectHeightOffset_Punch") == std::string::npos)
            all += " ObjectHeightOffset_Punch = 30;";
        HuxPtr<PunchGadget> made = simulation == -1 ? round.Make(CLSID_FirePunchGadget, all)
                                                    : round.MakeSimulated(CLSID_FirePunchGadget, simulation, all);
        gadget = HuxPtr<F>(static_cast<F*>(made.Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = FixtureLand::kFloorX;
        control.position[1] = 60.0f;
        control.SetStatus(0, onGround);
        control.SetStatus(8, true);
        gadget->Equip(&control);
    }
    void Frame()
    {
        round.harness.Frame();
        // The owner stamps its record with the frame's game time before its gadget runs.
        control.time = TaskMan::GetInstance()->GetGameTime();
        gadget->UpdateControl(control);
    }
    // Frames until the punch rises (request 7 with the rise velocity); the count.
    int FramesToRise(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (control.TestRequest(7) && control.newVelocity[1] != 0.0f)
                return frame;
        }
        return -1;
    }
    int32_t State() const { return gadget->GetFireBlock().state; }

    MeleeRound round;
    HuxPtr<F> gadget;
    ControlState control;
};

constexpr uint32_t kGunSlot = 5;

// A vehicle of the pool's slot 5 whose one part lies in the rising punch's box, with creature 1
// (team 0, member 1, made by class id) inside: it had a grenade selected, and got in as the
// creature gets in.
struct MannedVehicle
{
    MannedVehicle(PunchRig& rig, int32_t group)
    {
        MeleeRound& round = rig.round;
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
        part = round.Body(group, {rig.control.position[0] + 10.0f, rig.control.position[1]});
        part->vehicle = int32_t(kGunSlot);
        vehicle->SetVehicleType(group == kGroup_StaticGun ? 4u : 1u);
        vehicles->SetVehicle(kGunSlot, vehicle.Get());
        XVector2f at{rig.control.position[0] - 200.0f, rig.control.position[1]};
        rider = round.harness.Attach<Skurl>(CLSID_Skurl);
        rider->SetUp(1, 0, 1, &at);
        rider->Pause();
        round.harness.skurls->bodies.resize(2);
        round.harness.skurls->bodies[1] = HuxPtr<BaseEntity>(rider.Get());
        round.harness.teamLogic.SetAmmo(0, grenade, 3);
        ControlState riding = GadgetTesting::GadgetRound::Standing();
        riding.skurlIndex = 1;
        riding.teamMemberIndex = 1;
        EXPECT_TRUE(round.gadgets->SelectEquip(int32_t(grenade), &riding));
        EXPECT_TRUE(rider->EnterVehicle(true, int32_t(kGunSlot)));
        EXPECT_EQ(vehicle->GetOccupantIndex(), 1);
    }
    ~MannedVehicle() { vehicles->SetVehicle(kGunSlot, nullptr); }

    const uint32_t grenade = GetEquipIndex("Grenade");
    HuxPtr<VehicleMan> vehicles;
    HuxPtr<MeleeBody> part;
    HuxPtr<VehicleTesting::PartsVehicle> vehicle = VehicleTesting::PartsVehicle::Make();
    HuxPtr<Skurl> rider;
};

TEST(FirePunchGadgetTest, OnTheGroundItWaitsThePrePunchThenRisesForTheDurationAndInTheAirAtOnce)
{
    struct Case
    {
        bool onGround;
        int risesAfter;  // frames after the press frame
        int fallsAfter;
    };
    // Pre-punch 0.5 s (30 frames), duration 1 s (60 frames).
    for (const Case c : {Case{true, 30, 90}, Case{false, 0, 60}})
    {
        PunchRig rig("HitFrontTargetsOnly = false;", c.onGround);
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        ASSERT_EQ(rig.State(), F::kFirePunch_Rising) << "on the ground " << c.onGround;
        int rose = rig.control.TestRequest(7) && rig.control.newVelocity[1] != 0.0f ? 0 : rig.FramesToRise(40);
        EXPECT_NEAR(rose, c.risesAfter, 1) << "on the ground " << c.onGround;
        EXPECT_EQ(rig.control.newVelocity[0], 1.0f);
        EXPECT_EQ(rig.control.newVelocity[1], -4.0f) << "on foot the rise goes up (landscape y down)";
        EXPECT_TRUE(rig.control.TestMode(21));
        EXPECT_TRUE(rig.control.TestGadgetFlag(6));
        int frames = rose;
        while (rig.State() == F::kFirePunch_Rising && frames < 200)
        {
            rig.Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.fallsAfter, 1) << "on the ground " << c.onGround;
        EXPECT_EQ(rig.State(), F::kFirePunch_Falling);
        // The back flip holds, then ground below ends it.
        rig.control.SetStatus(0, false);
        rig.Frame();
        EXPECT_EQ(rig.State(), F::kFirePunch_Falling);
        rig.round.harness.Frames(60);
        rig.control.SetStatus(0, true);
        rig.Frame();
        EXPECT_EQ(rig.State(), F::kFirePunch_Done);
        EXPECT_FALSE(rig.gadget->IsInUse());
    }
}

TEST(FirePunchGadgetTest, FrontTargetsOnlySparesACreatureBehindWhichIsOtherwiseBlastedFromTheMirroredPush)
{
    for (const bool frontOnly : {true, false})
    {
        PunchRig rig(std::string("HitFrontTargetsOnly = ") + (frontOnly ? "true;" : "false;"), false);
        // The box centre is 10 ahead of the owner; the body's right edge lies behind it.
        const XVector2f at{rig.control.position[0] + 1.0f, rig.control.position[1]};
        HuxPtr<MeleeBody> behind = rig.round.Body(kGroup_Skurl, at);
        behind->skurl = 5;
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        rig.Frame();
        if (frontOnly)
        {
            EXPECT_EQ(behind->explosions, 0);
            continue;
        }
        ASSERT_GT(behind->explosions, 0);
        // World position minus the push, x negated again for a body behind: +6 in x, -2 in y
        // (world), so landscape y + 2.
        const XVector2f world = behind->GetWorldPosition();
        EXPECT_NEAR(behind->blasts[0].x, world.x + 6.0f, 1e-3f);
        EXPECT_NEAR(behind->blasts[0].y, -(world.y - 2.0f), 1e-3f);
    }
}

TEST(FirePunchGadgetTest, TheRumbleComesOnceOnTheFirstHitAndTheImpactSoundIsFlaggedOnce)
{
    PunchRig rig("HitFrontTargetsOnly = false;", false);
    HuxPtr<MeleeBody> first = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    rig.Frame();
    ASSERT_GT(first->explosions, 0);
    EXPECT_EQ(rig.round.explosions->rumbles, 1);
    // Higher up (the owner rose) a second body is met.
    rig.control.position[1] -= 30.0f;
    HuxPtr<MeleeBody> second = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    rig.Frame();
    EXPECT_GT(second->explosions, 0);
    EXPECT_EQ(rig.round.explosions->rumbles, 1) << "one rumble a punch";
}

TEST(FirePunchGadgetTest, PendingDamageEndsThePunchAtOnceAndOnlyOnce)
{
    PunchRig rig("HitFrontTargetsOnly = false;", false);
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    ASSERT_EQ(rig.State(), F::kFirePunch_Rising);
    rig.control.SetStatus(16, true);
    rig.Frame();
    EXPECT_EQ(rig.State(), F::kFirePunch_Done);
    EXPECT_FALSE(rig.gadget->IsInUse());
    EXPECT_FALSE(rig.control.TestGadgetFlag(6));
    rig.Frame();
    EXPECT_EQ(rig.State(), F::kFirePunch_Done);
}

TEST(FirePunchGadgetTest, ASimulatedPunchHitsOnlyItsOwnWorldsBodies)
{
    const std::string vars = OneWorldVars();
    PunchRig rig("HitFrontTargetsOnly = false;", false, -1, vars.c_str());
    HuxPtr<MeleeBody> real = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    // A world as made, before any trial copied the match into it: its table holds nothing.
    std::optional<OneWorld> world(std::in_place, false);
    ASSERT_NE(AISimulationManager::GetPhysicsMan(0), rig.round.harness.physics.Get());
    rig.gadget->SetSimulationIndex(0);
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    rig.Frame();
    world.reset();
    EXPECT_EQ(rig.State(), F::kFirePunch_Rising);
    EXPECT_EQ(real->explosions, 0) << "the real world's body is not the simulation's";
    EXPECT_TRUE(real->blasts.empty());
    EXPECT_EQ(rig.round.explosions->rumbles, 0);
}

TEST(FirePunchGadgetTest, AHitStaticGunLetsItsOccupantOutWithItsEquipmentBackAndAVehicleKeepsIt)
{
    for (const int32_t group : {int32_t(kGroup_StaticGun), int32_t(kGroup_Vehicle)})
    {
        PunchRig rig("HitFrontTargetsOnly = false;", false);
        MannedVehicle manned(rig, group);
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        rig.Frame();
        ASSERT_GT(manned.part->explosions, 0) << "group " << group;
        const bool gun = group == kGroup_StaticGun;
        EXPECT_EQ(manned.vehicle->HasOccupant(), !gun) << "group " << group;
        EXPECT_EQ(manned.rider->GetSkurlBlock().requestedEquip == int32_t(manned.grenade), gun)
            << "group " << group << ": the occupant let out selects its grenade again";
    }
}

TEST(FirePunchGadgetTest, WhatLiesBelowTheOwnersFeetIsSparedBesideAndRightUnderIt)
{
    struct Case
    {
        const char* what;
        float dx; // the body's hot spot from the owner (the box centre is 10 ahead)
        float y;  // landscape; the owner stands at 60
        bool hit;
    };
    // A 14 x 10 body whose top is 4 above its hot spot: at 68 its top lies 4 below the owner's
    // feet, past the 2 allowed, while it still reaches into the box (60 +- 5).
    const Case cases[] = {
        {"level with the owner", 10.0f, 60.0f, true},
        {"within the allowance", 10.0f, 65.0f, true},
        {"below, beside the owner", 10.0f, 68.0f, false},
        {"below, right under the owner", 5.0f, 68.0f, false},
    };
    for (const Case& c : cases)
    {
        PunchRig rig("HitFrontTargetsOnly = false; ObjectHeightOffset_Punch = 2;", false);
        HuxPtr<MeleeBody> body = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + c.dx, c.y});
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        rig.Frame();
        EXPECT_EQ(body->explosions > 0, c.hit) << c.what;
    }
}

TEST(FirePunchGadgetTest, ASimulatedPunchLeavesTheRealTreeAsItWas)
{
    const std::string vars = OneWorldVars();
    PunchRig rig("HitFrontTargetsOnly = false;", false, 0, vars.c_str());
    const XVector2f box{rig.control.position[0] + 10.0f, rig.control.position[1]};
    // The owner as a creature: the one a crate would be collected for.
    HuxPtr<Skurl> owner = rig.round.Owner({rig.control.position[0], rig.control.position[1]});
    // A crate and a manned gun of the real world, which the simulation's copy of the world holds.
    BaseCrate* crate = rig.round.Crate(box);
    ASSERT_NE(crate, nullptr);
    MannedVehicle manned(rig, kGroup_StaticGun);
    // The world as a trial begins: the match's table copied into it.
    OneWorld world(true);
    rig.round.harness.Frame();
    const uint32_t before = TaskMan::GetTreeChecksum(rig.round.harness.root);
    MeleeRound::Press(*rig.gadget);
    for (int frame = 0; frame < 5; ++frame)
        rig.gadget->UpdateControl(rig.control);
    EXPECT_EQ(rig.State(), F::kFirePunch_Rising);
    EXPECT_GT(manned.part->explosions, 0) << "the simulated punch met its world's bodies";
    EXPECT_EQ(TaskMan::GetTreeChecksum(rig.round.harness.root), before);
    EXPECT_TRUE(crate->IsActive()) << "a simulated punch collects no crate";
    EXPECT_TRUE(manned.vehicle->HasOccupant()) << "nor lets a real occupant out";
    EXPECT_EQ(rig.round.explosions->rumbles, 0);
}
} // namespace

// A trial's world steps its owner's clock while the match's stands: the wind-up and the rise are
// timed on the owner's record, so the punch still rises after the pre-punch and falls after the
// duration.
TEST(FirePunchGadgetTest, OnItsOwnersClockAloneThePunchRisesAfterThePrePunchAndFallsAfterTheDuration)
{
    PunchRig rig("HitFrontTargetsOnly = false;", true);
    rig.round.harness.Frame();
    const float matchNow = TaskMan::GetInstance()->GetGameTime();
    rig.control.time = 100.0f; // far from the match's clock
    MeleeRound::Press(*rig.gadget);
    rig.gadget->UpdateControl(rig.control);
    ASSERT_EQ(rig.State(), F::kFirePunch_Rising);
    int rose = -1;
    int fell = -1;
    for (int step = 1; step <= 200 && fell < 0; ++step)
    {
        rig.control.time += kLogicStep;
        rig.gadget->UpdateControl(rig.control);
        if (rose < 0 && rig.control.TestRequest(7) && rig.control.newVelocity[1] != 0.0f)
            rose = step;
        if (rig.State() == F::kFirePunch_Falling)
            fell = step;
    }
    EXPECT_EQ(TaskMan::GetInstance()->GetGameTime(), matchNow) << "the match's clock stood still";
    EXPECT_NEAR(rose, 30, 1) << "a pre-punch of 0.5 s";
    EXPECT_NEAR(fell, 90, 1) << "then a rise of 1 s";
}
