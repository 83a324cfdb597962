// A reviewer's probes of the aimed gadgets: a simulated gadget asks for nothing on screen, and an
// equip starts the sequence's times afresh whatever the last use left in them.
#include <gtest/gtest.h>

#include "GadgetFixture.h"
#include "Skurls/Gadgets/AngledGadget.h"

namespace
{
using namespace GadgetTesting;

// A simulation index of -1 stands for the real world and other values used here for a simulation.
// The result is null if the attach fails.
HuxPtr<AngledGadget> MakeAngled(GadgetRound& round, int32_t simulation)
{
    HuxPtr<AngledGadget> gadget = round.harness.Attach<AngledGadget>(CLSID_AngledGadget);
    if (gadget)
    {
        gadget->Pause();
        gadget->SetSimulationIndex(simulation);
    }
    return gadget;
}

TEST(AngledGadgetProbeTest, OnlyTheRealWorldsGadgetAsksForItsMeshesShotsAndHides)
{
    // Each row gives the exact request bits expected after the equip, the shot, the unequip and
    // the load, compared as whole values so that a stray bit fails too.
    struct Row
    {
        const char* name;
        int32_t simulation;
        uint8_t equip, shot, unequip, load;
        int32_t muzzleVehicle;
    };
    // In the real world the shot's value still contains the load bit, because no render update
    // runs between the equip and the shot and the requests add up.
    const Row rows[] = {
        {"real world", -1, AngledGadget::kPresent_Load,
         AngledGadget::kPresent_Load | AngledGadget::kPresent_Shot, AngledGadget::kPresent_HideUnequipped,
         AngledGadget::kPresent_HideAfterLoad, 3},
        {"simulation", 1, 0, 0, 0, 0, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GadgetRound round;
        HuxPtr<AngledGadget> gadget = MakeAngled(round, row.simulation);
        ASSERT_TRUE(gadget);
        gadget->SetUp(
            0, Definition("MuzzleHux = { Mesh = \"Flash\"; } CartridgeHux = { Mesh = \"Shell\"; }").Get());
        ControlState control = GadgetRound::Standing();
        // The index differs from the -1 a gadget starts with, so the row can tell whether the shot
        // stored the owner's vehicle.
        control.vehicleIndex = 3;
        gadget->Equip(&control);
        EXPECT_EQ(gadget->GetPresentation(), row.equip);
        gadget->ShowShot(control);
        EXPECT_EQ(gadget->GetPresentation(), row.shot);
        EXPECT_EQ(gadget->GetMuzzleVehicle(), row.muzzleVehicle);
        // The render update uses up the load and shot requests; without it they would still be set
        // when the unequip's value is compared.
        gadget->RenderUpdate(0.0f);
        gadget->Unequip(&control);
        EXPECT_EQ(gadget->GetPresentation(), row.unequip);
        gadget->RenderUpdate(0.0f);
        gadget->PostSnapshotLoad();
        EXPECT_EQ(gadget->GetPresentation(), row.load);
    }
}

TEST(AngledGadgetProbeTest, AnEquipStartsTheSequencesTimesAfresh)
{
    GadgetRound round;
    HuxPtr<AngledGadget> gadget = MakeAngled(round, -1);
    gadget->SetUp(0, Definition("ResetDelaySecs = 2; WeaponShutdownDelay = 3;").Get());
    ControlState control = GadgetRound::Standing();
    // The times follow from this: the shot at 5 with a reset delay of 2 gives a next shot time of
    // 7, and the shutdown entered at 5 with a delay of 3 ends at 8.
    control.time = 5.0f;
    gadget->Equip(&control);
    gadget->SetStateDeadline(7.0f);
    gadget->OnShot(control);
    gadget->SetState(&control, AngledGadget::kState_Shutdown);
    ASSERT_EQ(gadget->GetNextShotTime(), 7.0f);
    ASSERT_EQ(gadget->GetShutdownTime(), 8.0f);
    gadget->Unequip(&control);
    // The second equip uses the same control, still at time 5, so the zeros below come from the
    // equip and not from a different clock.
    gadget->Equip(&control);
    EXPECT_EQ(gadget->GetAngleState(), AngledGadget::kState_Ready);
    EXPECT_EQ(gadget->GetStateDeadline(), 0.0f);
    EXPECT_EQ(gadget->GetNextShotTime(), 0.0f);
    EXPECT_EQ(gadget->GetShutdownTime(), 0.0f);
}
} // namespace
